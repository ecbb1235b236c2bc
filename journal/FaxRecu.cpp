#include "journal/FaxRecu.h"
