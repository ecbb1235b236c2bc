#include "faxlist/Chronologie.h"
