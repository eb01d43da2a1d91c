// The shipping invoice's line rules, typed into the window's body grid.
#include "tests/modules/import/Lemi04Support.h"
