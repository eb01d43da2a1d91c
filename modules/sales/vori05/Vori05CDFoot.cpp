// The quantity breaks of a quotation line: their field rules and the
// check before a break is posted.
#include "modules/sales/vori05/Vori05CD.h"

#include "platform/data/Field.h"

using plat::data::Field;

void TdmVori05::cdsFootTK004Validate(Field*) {}
void TdmVori05::cdsFootTK005Validate(Field*) {}
void TdmVori05::cdsFootTK006Validate(Field*) {}
void TdmVori05::cdsFootBeforePost(plat::data::DataSet*) {}
