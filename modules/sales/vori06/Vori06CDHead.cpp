#include "modules/sales/vori06/Vori06CD.h"
