// The quotation's header: the defaults of a new quotation and the rules of
// its fields.
#include "modules/sales/vori05/Vori05CD.h"

#include "platform/data/Field.h"

using plat::data::Field;

void TdmVori05::DefaultData() { TdmDouble::DefaultData(); }
void TdmVori05::cdsMainTA001Validate(Field*) {}
void TdmVori05::cdsMainTA002Validate(Field*) {}
void TdmVori05::cdsMainTA004Validate(Field*) {}
void TdmVori05::cdsMainTA005Validate(Field*) {}
void TdmVori05::cdsMainTA007Validate(Field*) {}
void TdmVori05::cdsMainTA008Validate(Field*) {}
void TdmVori05::cdsMainTA013Validate(Field*) {}
void TdmVori05::cdsMainTA014Validate(Field*) {}
void TdmVori05::cdsMainTA022Validate(Field*) {}
void TdmVori05::cdsMainTA024Validate(Field*) {}
void TdmVori05::cdsMainTA026Validate(Field*) {}
void TdmVori05::cdsMainTA064Validate(Field*) {}
void TdmVori05::cdsMainDataGroupValidate(Field*) {}
void TdmVori05::cdsMainBeforePost(plat::data::DataSet* DataSet) { TdmDouble::cdsMainBeforePost(DataSet); }
bool TdmVori05::IsNeedCOPTA022() { return false; }
void TdmVori05::ShowTA028Title() {}
