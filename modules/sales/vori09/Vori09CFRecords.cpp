// The return's record operations: the refusals of edit and delete, the
// clean-ups after a delete, the ribbon's states and the confirm gate.
#include "modules/sales/vori09/Vori09CF.h"
