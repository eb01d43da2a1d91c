#include "modules/sales/vori09/Vori09EF.h"

#include "framework/kernel/Product_Series.h"
#include "modules/sales/vori09/Vori09Contract.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TfrmVori09EF, TfrmSimpleBody);

using plat::data::Field;

TVori09FormContract* TfrmVori09EF::Win() const { return dynamic_cast<TVori09FormContract*>(Owner()); }

void TfrmVori09EF::DefaultSimpleBodyData() {
  TfrmSimpleBody::DefaultSimpleBodyData();
  plat::data::DataSet* line = ParentDataSet();
  plat::data::ClientDataSet* ranges = SimpleBodyDataSet();
  if (!line || !ranges) return;
  // The serials go on after the greatest one the line's ranges end on
  // (compared as texts, as serials of one width are).
  WideString greatest;
  if (plat::data::ClientDataSet* copy = SimpleBodyClone(); copy && copy->Active())
    GetMaxFieldValue(copy, u"TZ005", greatest);
  SetFieldByString(line->FieldByName(u"MB178C"), greatest, false);
  SetFieldByString(ranges->FieldByName(u"TZ008"), line->FieldByName(u"MB174C")->AsWideString(), false);
  SetFieldByString(ranges->FieldByName(u"TZ009"), line->FieldByName(u"MB175C")->AsWideString(), false);
  SetFieldByVariant(ranges->FieldByName(u"TZ006"), Variant(1.0), true);
  SetFieldByString(ranges->FieldByName(u"TZ011"), line->FieldByName(u"TJ004")->AsWideString(), false);
}

void TfrmVori09EF::onSimpleBodySumTotal() {
  TfrmSimpleBody::onSimpleBodySumTotal();
  TVori09FormContract* w = Win();
  plat::data::DataSet* line = ParentDataSet();
  plat::data::ClientDataSet* copy = SimpleBodyClone();
  if (!w || !w->Switches().G_Valid3 || !line || !copy || !copy->Active()) return;
  // The copy holds every range of the line, the one just posted with them.
  double total = 0;
  Field* quantity = copy->FindField(u"TZ006");
  if (!quantity) return;
  for (copy->First(); !copy->Eof(); copy->Next()) total += quantity->AsFloat();
  SetFieldByVariant(line->FieldByName(u"TJ069"), Variant(total), true);
}
