#include "modules/import/lemi05/Lemi05CF.h"
#include "platform/dbui/DBControls.h"

void TfrmLemi05::SetupWindow() {
  FirstFocus = edTG001;
  EditFocus = edTG003;
  FRequiredFields =
      u"cdsMain:TG003,TG005,TG006,TG016,TG017,TG058,TG065;cdsBody1:TI004,TI005,TI006,TI010;cdsHand:TH004,TH006,TH007";
  SetCfmCodeField(u"TG037");
  SetCfmCodeBodyField(u"TI025");
  SetCfmDateField(u"TG041");
  SetCfmUserField(u"TG042");
  SetOrvaField(u"TG047");
  if (TdmLemi05* m = dm()) {
    m->SetIsBodySeq(true);
    m->SeqField = u"TG002";
    m->SeqDateField = u"TG003";
    m->SetRememberField(u"TG001,TG005,TG003");
  }
}
