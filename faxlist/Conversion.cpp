#include "faxlist/Conversion.h"
