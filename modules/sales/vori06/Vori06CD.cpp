#include "modules/sales/vori06/Vori06CD.h"

#include "platform/data/ClientDataSet.h"
#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TdmVori06, TdmDouble);

TdmVori06::TdmVori06(plat::Component* AOwner) : TdmDouble(AOwner) {}

TVori06Switches& TdmVori06::Sw() {
  if (TVori06FormContract* w = Win()) return w->Switches();
  FNoWindow = TVori06Switches{};
  return FNoWindow;
}

void TdmVori06::DefaultData() { TdmDouble::DefaultData(); }

void TdmVori06::DefaultBodyData() { TdmDouble::DefaultBodyData(); }

void TdmVori06::Validate_CMSMF() { TdmDouble::Validate_CMSMF(); }

void TdmVori06::cdsMainAfterScroll(plat::data::DataSet* DataSet) { TdmDouble::cdsMainAfterScroll(DataSet); }

void TdmVori06::ClearFootRows() {}

// The port fields, packing, stock and promotion rules come with the order's
// later rules; until then these change nothing.
void TdmVori06::SetTC020TC021() {}
void TdmVori06::DefaultTD030TD031() {}
double TdmVori06::GetBodyTD024() { return 0; }
void TdmVori06::SetReadOnlyState() {}
void TdmVori06::checkOnHand() {}
void TdmVori06::ClearPromoteSalesNum() {}
void TdmVori06::SetTD088State() {}
