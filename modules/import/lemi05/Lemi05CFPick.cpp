#include "modules/import/lemi05/Lemi05CF.h"
