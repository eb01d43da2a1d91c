// The shipping invoice's save: the confirmed delivery dates carried towards
// the order lines, by the module parameter MB008.
#include "tests/modules/import/Lemi04Support.h"
