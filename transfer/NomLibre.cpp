#include "transfer/NomLibre.h"
