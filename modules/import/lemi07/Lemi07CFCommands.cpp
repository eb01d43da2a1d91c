// The import expense window's drill-through commands of the group "應用":
// the supplier and the customs declaration of the current line, opened
// through the shell. Neither checks or changes the document: a missing
// line goes as an empty value, and what the programs answer is not read.
#include "modules/import/ImportRules.h"
#include "modules/import/lemi07/Lemi07CF.h"
#include "platform/data/ClientDataSet.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/TextUtils.h"

WideString TfrmLemi07::CommandEquals(plat::WideView Column, const WideString& Value) {
  return u" " + WideString(Column) + u" =" + QuoteWideStr(Value, u'\'');
}

WideString TfrmLemi07::CommandValue(plat::WideView Name) const {
  TdmLemi07* m = dm();
  if (!m) return WideString();
  plat::data::ClientDataSet* ds = Name.substr(0, 2) == u"TL" ? m->cdsBody1 : m->cdsMain;
  if (!ds->Active() || ds->IsEmpty()) return WideString();
  return FieldTextOf(ds, Name);
}

void TfrmLemi07::btnROQI01Click(plat::Component*) {
  importrules::StartInquiry(FBrain, u"ROQI01", CommandEquals(u"PURMA.MA001", CommandValue(u"TJ004")));
}

void TfrmLemi07::btnLEMI05Click(plat::Component*) {
  // The garment edition keeps its declarations in a program of its own.
  importrules::StartInquiry(FBrain, InGarmentMode() ? u"HOJI50" : u"LEMI05",
                            CommandEquals(u"IPSTG.TG001", CommandValue(u"TL004")) + u" and" +
                                CommandEquals(u"IPSTG.TG002", CommandValue(u"TL005")));
}
