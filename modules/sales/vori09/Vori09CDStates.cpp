// Which fields of the return line that becomes current a person may edit,
// the names of its gift-certificate columns, the lock on a line already
// handed on, the line number followed on data change, and the framework
// hooks that wire the two kinds of sub-lines of a line.
#include <exception>

#include "framework/base/BaseCF.h"
#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "modules/sales/vori09/Vori09CDOther.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

using plat::WideView;
using plat::data::Field;
namespace vo = vori09other;

namespace {

// What is left of the customer's contract line the return line names: rows
// of [quantity, used, limited]; every value is bound.
constexpr char16_t kStContractLineQuery[] =
    u"SELECT TS001, TS002, TS003, TS004, TS025, TS007, TS055, TR008, TS044 FROM $$REPTR REPTR "
    u"LEFT JOIN $$REPTS REPTS ON TS001 = TR001 AND TS002 = TR002 WHERE TR006 = :TR006 AND TS004 = :TS004 "
    u"AND TR008 = :TR008 AND TR001 = :TR001 AND TR002 = :TR002 AND TS003 = :TS003";

}  // namespace

// ---- Framework hooks ----------------------------------------------------------------------

void TdmVori09::DataModuleCreate(plat::Component* Sender) {
  TdmDouble::DataModuleCreate(Sender);
  // Each line carries two kinds of sub-lines: its gift certificates and its
  // serial ranges.
  CreateDualFoot = true;
}

void TdmVori09::SetKeyFromMain() {
  TdmDouble::SetKeyFromMain();
  if (TVori09FormContract* w = Win())
    if (TfrmSimpleBody* serials = w->Foot2Window()) serials->SetKeyFromParentDataSet();
}

bool TdmVori09::OpenMainDataSet() { return TdmDouble::OpenMainDataSet(); }

void TdmVori09::dsBody1DataChange(plat::Component* Sender, Field* Changed) {
  TdmDouble::dsBody1DataChange(Sender, Changed);
  if (Sw().G_Valid7 || !cdsBody1->Active()) return;
  const WideString line = vo::LineText(*this, u"TJ003");
  if (line == FTJ003) return;
  FTJ003Old = FTJ003;
  FTJ003 = line;
}

// ---- The line that becomes current ------------------------------------------------------------

void TdmVori09::cdsBody1AfterScroll(plat::data::DataSet* DataSet) {
  TdmDouble::cdsBody1AfterScroll(DataSet);
  if (!cdsBody1->Active()) return;
  SetLineColumnReadOnly(u"TJ049", vo::LineText(*this, u"MC030C") == u"N");
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid4) return;

  MoneyFieldValidate = true;
  const TDataPhase phase = DoubleContract() ? DoubleContract()->DataPhase() : dpBrowse;
  const bool editing = phase == dpEdit || phase == dpInsert;
  if (editing) CheckFTJ004();

  const WideString item = vo::LineText(*this, u"TJ004");
  const WideString kind = vo::LineText(*this, u"INVMB122C");
  // A line without quantity, item or warehouse keeps the captions it finds.
  if ((kind == u"2" || kind == u"4" || kind == u"6") && vo::LineNumber(*this, u"TJ007") > 0 && !item.empty() &&
      !vo::LineText(*this, u"TJ013").empty())
    ShowFootCaptions();

  SetLineColumnReadOnly(u"TJ063", vo::LineText(*this, u"TJ062") != u"Y");
  // A lot the delivery line brought is the lot that comes back.
  const bool deliveredLot = vo::DeliveredLot(*this);
  SetLineColumnReadOnly(u"TJ014", !vo::LotControlled(*this) || deliveredLot);

  for (WideView name : {u"TJ093", u"TJ094", u"TJ095", u"TJ096", u"TJ057", u"TJ056"}) SetLineColumnReadOnly(name, true);
  Field* itemField = cdsBody1->FieldByName(u"TJ004");
  Variant control;
  if (GetCheckData(itemField, u"INVMB", u"29", plat::VarArrayOf({Variant(item)}), control) &&
      vo::AnswerFound(control)) {
    // A lot of the lot master keeps the dates it has there.
    if (vo::LineText(*this, u"TJ014C1") == u"N")
      for (WideView name : {u"TJ096", u"TJ057", u"TJ056"}) SetLineColumnReadOnly(name, false);
    if (!vo::HeadText(*this, u"TI004").empty()) {
      RefreshCustomerAcceptance();
      Variant own;
      const bool customerRule =
          GetCheckData(itemField, u"COPVU", u"01",
                       plat::VarArrayOf({Variant(vo::AcceptanceCustomer(*this, FCOPMA150 == u"Y")), Variant(item)}),
                       own) &&
          vo::AnswerFound(own);
      // The item's acceptance control is the one the acceptance rules read.
      const bool period = customerRule ? vo::AnswerText(own, 4) == u"Y" : vo::AnswerText(control, 58) == u"Y";
      for (WideView name : {u"TJ093", u"TJ094", u"TJ095"}) SetLineColumnReadOnly(name, !period);
    }
  }

  SetLineColumnReadOnly(u"TJ089", vo::LineText(*this, u"TJ090").empty());
  SetLineColumnReadOnly(u"TJ091", vo::LineText(*this, u"TJ092").empty());

  // A line already handed on keeps what it handed on and stays.
  Variant handedOn;
  const bool locked =
      GetCheckData(itemField, u"COPUW", u"01",
                   plat::VarArrayOf({Variant(vo::LineText(*this, u"TJ001")), Variant(vo::LineText(*this, u"TJ002")),
                                     Variant(vo::LineText(*this, u"TJ003"))}),
                   handedOn) &&
      vo::AnswerFound(handedOn);
  if (locked) {
    for (WideView name : {u"TJ004", u"TJ007", u"TJ008", u"TJ011", u"TJ059"}) SetLineColumnReadOnly(name, true);
    sw.FCanDelBody = false;
  } else {
    SetLineColumnReadOnly(u"TJ004", false);
    SetLineColumnReadOnly(u"TJ008", false);
    const auto* window = dynamic_cast<const TfrmBase*>(Owner());
    const bool priceLocked = window && window->PriceReadOnly && window->FPriceFields.find(u"TJ011") != WideString::npos;
    SetLineColumnReadOnly(u"TJ011", priceLocked);
    SetLineColumnReadOnly(u"TJ059", false);
    sw.FCanDelBody = true;
  }
  if (locked || !editing) return;
  SetLineColumnReadOnly(u"TJ007", vo::LineText(*this, u"TJ030") == u"2");

  // A contract line whose rest is limited fixes the quantity.
  const WideString customer = vo::HeadText(*this, u"TI004");
  if (!sw.aShow || customer.empty() || vo::LineText(*this, u"TJ133").empty() || vo::LineText(*this, u"TJ134").empty() ||
      vo::LineText(*this, u"TJ132").empty())
    return;
  const Variant rows = Brain->GetCounter(
      u"SimpleSql",
      plat::VarArrayOf(
          {Variant(kStContractLineQuery), Variant(u"TS007,TS055,TS044"),
           plat::VarArrayOf({Variant(customer), Variant(item), Variant(vo::LineText(*this, u"TJ131")),
                             Variant(vo::LineText(*this, u"TJ133")), Variant(vo::LineText(*this, u"TJ134")),
                             Variant(vo::LineText(*this, u"TJ132"))})}));
  if (vo::AnswerRows(rows) < 1) return;
  const Variant first = rows[plat::VarArrayLowBound(rows, 1)];
  const int base = plat::VarIsArray(first) ? plat::VarArrayLowBound(first, 1) : 0;
  if (vo::AnswerText(first, base + 2) == u"N" && vo::AnswerNumber(first, base) > vo::AnswerNumber(first, base + 1))
    SetLineColumnReadOnly(u"TJ007", true);
}
