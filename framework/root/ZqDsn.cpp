/*
 * Runs one modal dialog that asks for a storage scope or for the settings to delete, and leaves
 * the answer in public members. SetupWindow clears those members and preselects radio buttons;
 * ShowZqN then picks the page by form type, narrows the controls by design right and copies the
 * choice out after OK. On cancel it returns false with the members untouched, so callers read them
 * only after true.
 */
#include "framework/root/ZqDsn.h"

#include "platform/object/ClassBuilder.h"
#include "platform/object/Resources.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"

using plat::WideString;
using plat::WideView;

const plat::ClassInfo& TZqNForm::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TZqNForm>(u"TZqNForm", TZqForm::StaticClass()).Register();
  return info;
}

// The translator comes from the owner only when that owner is itself a ZqFormCore; the cast yields
// null for others, and the step is skipped. rgCheckForP is not preset here because ShowZqN does so
// for right "P".
void TZqNForm::SetupWindow() {
  if (auto* owner = dynamic_cast<ZqFormCore*>(Owner())) SetTranslator(owner->Translator());
  rgCheck->SetItemIndex(0);
  rgCheck2->SetItemIndex(0);
  rgCheck3->SetItemIndex(0);
  ZqNCheckDP = false;
  ZqNCheckDC = false;
  ZqNCheckDS = false;
  ZqNCheckDPA = false;
  ZqNCheckS.clear();
  if (DDCenter) DDCenter->SetDDObject(FLanguage, u"Class", u"", 0, nullptr, this);
}

bool TZqNForm::ShowZqN(WideView xDesignPower, WideView xFormName, WideView xFormType, WideView xPC) {
  if (ZqConverter) ZqConverter->FormTranslate(*this);
  SetCaption(xFormName);

  if (xFormType == u"S") {
    pcZqN->SetActivePage(tbsStore);
    if (xDesignPower == u"C") {
      rgCheck->SetEnabled(true);
    } else if (xDesignPower == u"P") {
      rgCheck->SetVisible(false);
      rgCheckForP->SetVisible(true);
      rgCheckForP->SetItemIndex(0);
    } else if (xDesignPower == u"S") {
      rgCheck->SetVisible(false);
      rgCheck3->SetVisible(true);
      rgCheck3->SetItemIndex(0);
    }
    if (ShowModal() != plat::ui::mrOk) return false;
    // Codes follow button order, not numeric order: the second button (index 1) gives "4" and the
    // third gives "2". Reordering the radio items without this table would store under the wrong
    // scope.
    static const char16_t* const kScopes[] = {u"1", u"4", u"2", u"3"};
    const plat::ui::RadioGroup* group = xDesignPower == u"P"   ? rgCheckForP
                                        : xDesignPower == u"C" ? rgCheck
                                        : xDesignPower == u"S" ? rgCheck3
                                                               : nullptr;
    // With a right other than P, C or S there is no group, and with no button selected the index
    // is negative; ZqNCheckS then keeps its earlier value.
    if (group && group->ItemIndex() >= 0 && group->ItemIndex() < static_cast<int>(group->Items().Count()))
      ZqNCheckS = kScopes[group->ItemIndex()];
    return true;
  }

  if (xFormType == u"U") {
    pcZqN->SetActivePage(tbsStore);
    rgCheck2->SetVisible(true);
    rgCheck->SetVisible(false);
    // Right "C" is pinned to the first button, so its answer is "1".
    if (xDesignPower == u"C") {
      rgCheck2->SetItemIndex(0);
      rgCheck2->SetEnabled(false);
    }
    if (ShowModal() != plat::ui::mrOk) return false;
    if (rgCheck2->ItemIndex() == 0)
      ZqNCheckS = u"1";
    else if (rgCheck2->ItemIndex() == 1)
      ZqNCheckS = u"2";
    return true;
  }

  if (xFormType == u"D") {
    pcZqN->SetActivePage(tbsDelete);
    if (xDesignPower == u"C" || xDesignPower == u"S") {
      gbDelete->SetEnabled(true);
      if (xPC.substr(0, 1) != u"Y") {
        chkPersonal->SetEnabled(false);
        chkPersonal->SetChecked(false);
      } else {
        chkPersonal->SetChecked(true);
      }
      // An xPC shorter than two characters counts as having no company settings. For "YN" the
      // personal box is ticked, while the company box is cleared and disabled.
      if (xPC.size() < 2 || xPC.substr(1, 1) != u"Y") {
        chkCompany->SetEnabled(false);
        chkCompany->SetChecked(false);
        chkAllCompany->SetEnabled(false);
        chkAllCompany->SetChecked(false);
      } else {
        chkCompany->SetChecked(true);
      }
    } else if (xDesignPower == u"P") {
      chkPersonal->SetChecked(true);
      chkCompany->SetChecked(false);
      chkCompany->SetEnabled(false);
      chkAllCompany->SetChecked(false);
      chkAllCompany->SetEnabled(false);
    }
    // Runs after the branches above and overrides the enabled state they gave this box.
    chkAllCompany->SetEnabled(xDesignPower == u"S" || xDesignPower == u"N");
    if (ShowModal() != plat::ui::mrOk) return false;
    ZqNCheckDC = chkCompany->Checked();
    ZqNCheckDP = chkPersonal->Checked();
    ZqNCheckDS = chkAllCompany->Checked();
    ZqNCheckDPA = chkPersonalAllCompany->Checked();
    return true;
  }
  return false;
}
