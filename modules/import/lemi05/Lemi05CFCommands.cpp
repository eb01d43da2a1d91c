// The customs declaration's inquiries: the supplier, the purchase order,
// the receipt, the prepayment and the import expenses of the declaration
// open in their own programs through the shell, and the drill-through
// entry of the receipt program opens the receipt of the current line or
// batch. None of them checks or changes the declaration: a missing line
// goes as an empty value, and what the programs answer is not read.
#include "modules/import/ImportRules.h"
#include "modules/import/lemi05/Lemi05CF.h"
#include "modules/sales/SalesCommands.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

namespace {

// " TABLE.FIELD =" and the value as a quoted literal, its quotes doubled.
WideString Cmd05Equals(plat::WideView column, const WideString& value) {
  return u" " + WideString(column) + u" =" + QuoteWideStr(value, u'\'');
}

}  // namespace

WideString TfrmLemi05::CommandValue(plat::WideView Name) const {
  TdmLemi05* m = dm();
  if (!m) return WideString();
  plat::data::ClientDataSet* ds = Name.substr(0, 2) == u"TI"   ? m->cdsBody1
                                  : Name.substr(0, 2) == u"TP" ? m->cdsFoot
                                                               : m->cdsMain;
  if (!ds->Active() || ds->IsEmpty()) return WideString();
  return FieldTextOf(ds, Name);
}

void TfrmLemi05::btnROQI01Click(plat::Component*) {
  importrules::StartInquiry(FBrain, u"ROQI01", Cmd05Equals(u"PURMA.MA001", CommandValue(u"TG006")));
}

void TfrmLemi05::btnROQI07Click(plat::Component*) {
  importrules::StartInquiry(FBrain, u"ROQI07",
                            Cmd05Equals(u"PURTC.TC001", CommandValue(u"TI004")) + u" and" +
                                Cmd05Equals(u"PURTC.TC002", CommandValue(u"TI005")));
}

void TfrmLemi05::btnROQI09Click(plat::Component*) {
  importrules::StartInquiry(FBrain, u"ROQI09",
                            Cmd05Equals(u"PURTG.TG001", CommandValue(u"TI007")) + u" and" +
                                Cmd05Equals(u"PURTG.TG002", CommandValue(u"TI008")));
}

void TfrmLemi05::btnLEMI02Click(plat::Component*) {
  importrules::StartInquiry(FBrain, u"LEMI02",
                            Cmd05Equals(u"IPSTA.TA001", CommandValue(u"TI011")) + u" and" +
                                Cmd05Equals(u"IPSTA.TA002", CommandValue(u"TI012")));
}

void TfrmLemi05::btnLEMI07Click(plat::Component*) {
  importrules::StartInquiry(FBrain, u"LEMI07",
                            Cmd05Equals(u"IPSTL.TL004", CommandValue(u"TG001")) + u" and" +
                                Cmd05Equals(u"IPSTL.TL005", CommandValue(u"TG002")));
}

// ---- The drill-through entry of the receipt program -------------------------------------------

void TfrmLemi05::MyPopupHandlerDoOther(plat::Component* Sender) {
  const auto* item = dynamic_cast<const plat::ui::BarItem*>(Sender);
  const int index = item && btnReFresh ? btnReFresh->ItemLinks().IndexOfItem(item) : -1;
  FDrill.FDoProId = index >= 0 ? GetListRec(static_cast<std::size_t>(index)) : WideString();
  WideString condition;
  if (FDrill.FDoProId == u"ROQI09") {
    // A line of several batches was received batch by batch: the current
    // batch names its receipt.
    const bool batches = CommandValue(u"TI061") == u"Y";
    condition = Cmd05Equals(u"PURTG.TG001", CommandValue(batches ? u"TP008" : u"TI007")) + u" And" +
                Cmd05Equals(u"PURTG.TG002", CommandValue(batches ? u"TP009" : u"TI008"));
    if (FBrain) {
      Variant result;
      FBrain->CallWork(u"ROQI09", Variant(condition), salescmd::Action(0, 255), result, true);
    }
  }
  FDrill.FCondMappingList = condition;
  TfrmSingle::MyPopupHandlerDoOther(Sender);
}
