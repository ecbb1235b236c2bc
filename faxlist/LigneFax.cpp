#include "faxlist/LigneFax.h"
