// A quotation line's item, quantities, units, dates and customer item, and
// its checks before it is posted.
#include "modules/sales/vori05/Vori05CD.h"

#include "platform/data/Field.h"

using plat::data::Field;

void TdmVori05::DefaultBodyData() { TdmDouble::DefaultBodyData(); }
void TdmVori05::cdsBody1TB004Validate(Field*) {}
void TdmVori05::cdsBody1TB004Change(Field*) {}
void TdmVori05::cdsBody1TB004SetText(Field* Sender, const WideString& Text) { Sender->SetAsWideString(Text); }
void TdmVori05::cdsBody1TB007Validate(Field*) {}
void TdmVori05::cdsBody1TB008Validate(Field*) {}
void TdmVori05::cdsBody1TB013Validate(Field*) {}
void TdmVori05::cdsBody1TB015Validate(Field*) {}
void TdmVori05::cdsBody1TB016Validate(Field*) {}
void TdmVori05::cdsBody1TB017Validate(Field*) {}
void TdmVori05::cdsBody1TB018Validate(Field*) {}
void TdmVori05::cdsBody1TB022Validate(Field*) {}
void TdmVori05::cdsBody1TB023Validate(Field*) {}
void TdmVori05::cdsBody1TB052Validate(Field*) {}
void TdmVori05::cdsBody1TB053Validate(Field*) {}
void TdmVori05::cdsBody1TB054Validate(Field*) {}
void TdmVori05::cdsBody1TB055Validate(Field*) {}
void TdmVori05::cdsBody1AfterScroll(plat::data::DataSet* DataSet) { TdmDouble::cdsBody1AfterScroll(DataSet); }
void TdmVori05::cdsBody1BeforePost(plat::data::DataSet* DataSet) { TdmDouble::cdsBody1BeforePost(DataSet); }
void TdmVori05::CheckTB004() {}
void TdmVori05::KillBodyBody() {}
