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
