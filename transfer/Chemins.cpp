#include "transfer/Chemins.h"
