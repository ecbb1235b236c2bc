#include "journal/EInOutError.h"
