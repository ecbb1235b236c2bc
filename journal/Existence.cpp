#include "journal/Existence.h"
