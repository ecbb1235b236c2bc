#include "transfer/Transfert.h"
