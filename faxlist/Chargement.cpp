#include "faxlist/Chargement.h"
