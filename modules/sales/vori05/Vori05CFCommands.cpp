// The quotation's inquiry commands: other programs and pick windows that
// help to quote a price. None of them checks or changes the quotation: a
// missing customer or line goes as an empty value, and what the programs
// and pick windows answer is not read.
#include "modules/sales/SalesCommands.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/Control.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"

namespace {

// A field of the dataset's current row; empty without one.
WideString Cmd05Value(plat::data::ClientDataSet* ds, plat::WideView name) {
  if (!ds || !ds->Active() || ds->IsEmpty()) return WideString();
  plat::data::Field* f = ds->FindField(name);
  return f ? f->AsWideString() : WideString();
}

WideString Cmd05EditText(const plat::ui::Control* edit) { return edit ? edit->Text() : WideString(); }

// The program opened through the shell with its where text, no command of
// its own.
void Cmd05Open(TBrokers* brain, plat::WideView program, const WideString& where) {
  if (!brain) return;
  Variant result;
  brain->CallWork(program, Variant(where), salescmd::Action(0, 4), result, true);
}

}  // namespace

void TfrmVori05::BTNVORI01Click(plat::Component*) {
  Cmd05Open(FBrain, u"VORI01", salescmd::Equals(u"COPMA.MA001", Cmd05EditText(edTA004)));
}

void TfrmVori05::BTNYEFI18Click(plat::Component*) {
  TdmVori05* m = dm();
  Cmd05Open(FBrain, u"YEFI18", salescmd::Equals(u"INVMB.MB001", Cmd05Value(m ? m->cdsBody1 : nullptr, u"TB004")));
}

void TfrmVori05::BTNYEFQ01Click(plat::Component*) {
  TdmVori05* m = dm();
  Cmd05Open(FBrain, u"YEFQ01", salescmd::Equals(u"INVMB.MB001", Cmd05Value(m ? m->cdsBody1 : nullptr, u"TB004")));
}

void TfrmVori05::btnVORQ02Click(plat::Component*) {
  TdmVori05* m = dm();
  Cmd05Open(FBrain, u"VORQ02", salescmd::Equals(u"INVMB.MB001", Cmd05Value(m ? m->cdsBody1 : nullptr, u"TB004")));
}

void TfrmVori05::BTNCOPTH01Click(plat::Component*) {
  TdmVori05* m = dm();
  F2openWin(u"COPTH", u"01",
            plat::VarArrayOf({Variant(Cmd05EditText(edTA004)), Variant(Cmd05Value(m ? m->cdsBody1 : nullptr, u"TB004")),
                              Variant(Cmd05EditText(edTA007))}),
            u"", false, false, u"", 0);
}

void TfrmVori05::BTNCOPTB01Click(plat::Component*) {
  TdmVori05* m = dm();
  F2openWin(
      u"COPTB", u"01",
      plat::VarArrayOf({Variant(Cmd05EditText(edTA004)), Variant(Cmd05Value(m ? m->cdsBody1 : nullptr, u"TB004"))}),
      u"", false, false, u"", 0);
}

void TfrmVori05::BTNCOPMB02Click(plat::Component*) {
  TdmVori05* m = dm();
  const Variant customer(Cmd05EditText(edTA004)), currency(Cmd05EditText(edTA007));
  const Variant date(Cmd05Value(m ? m->cdsMain : nullptr, u"TA013"));
  // Where the price-control tables exist and are in use, the customer's
  // prices are kept there.
  if (FDBVersion >= kQuotePriceControlTag && IsSysInUse(FSysList, u"PCC"))
    F2openWin(u"PCCMH", u"01", plat::VarArrayOf({customer, currency, date, date, Variant(u"")}), u"", false, false, u"",
              0);
  else
    F2openWin(u"COPMB", u"02", plat::VarArrayOf({customer, currency, date, date}), u"", false, false, u"", 0);
}
