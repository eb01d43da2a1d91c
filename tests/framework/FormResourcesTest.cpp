// Every window of the form tree is built from its resources, by class name,
// with each member bound to its component and each handler to its event.
#include <gtest/gtest.h>

#include <functional>

#include "FormsTestSupport.h"
#include "framework/dialogs/StatusForm.h"
#include "framework/dialogs/ZqDialogCF.h"
#include "framework/qbe/UserDefOptCF.h"
#include "framework/root/DesignDialogs.h"
#include "framework/root/FArray.h"
#include "framework/root/MsgCF.h"
#include "framework/root/ZqDsn.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Gauges.h"
#include "platform/ui/Grids.h"
#include "platform/ui/HintStyle.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"

namespace formstest {
namespace {

using plat::Component;
using plat::ui::Form;

// The base fixture points the resource folder at the source tree's window resources and, at
// teardown, fails if a window is left open.
class FormResourcesTest : public FormsTest {};

// Each row of the table names a class, how it is created and what to expect. The loop builds the
// window by class name, makes the checks common to all rows and then runs the row's own. A further
// window needs only a further row.
TEST_F(FormResourcesTest, EveryWindowIsBuiltFromItsResourcesWithItsMembersBound) {
  UseLanguage("CHT", "");
  TfrmTestOwner::StaticClass();
  // Declared outside the loop, so it outlives the dialogs created with it as their owner.
  plat::Owned<TfrmTestOwner> owner(plat::Create<TfrmTestOwner>(nullptr));
  struct Window {
    // Calling it yields the class description, whose name is then handed to CreateComponent.
    const plat::ClassInfo& (*cls)();
    bool owned;
    const char16_t* name;
    // Not compared for an owned descendant of TfrmZqDialog, which shows its owner's caption
    // instead.
    const char16_t* caption;
    // Each check casts the form to a concrete class without a runtime test, so the cast must name
    // the same class as the row's cls; the compiler does not notice a mismatch.
    std::function<void(Form&)> check;
  };
  const std::vector<Window> windows = {
      {&TZqForm::StaticClass, false, u"ZqForm", u"ZqForm",
       [](Form& f) {
         auto& w = static_cast<TZqForm&>(f);
         // References between components must end at the very objects bound to the members, so
         // pointers are compared and not names.
         EXPECT_EQ(w.dxRibbon1->GetBarManager(), w.dxBarManager1);
         EXPECT_EQ(w.dxRibbon1->ColorSchemeName(), u"Colorful");
         EXPECT_EQ(w.RbTabOften->GetRibbon(), w.dxRibbon1);
         EXPECT_EQ(w.dxBarManager1->SkinName(), u"Office2013White");
         EXPECT_EQ(w.ZqHintStyleController->HintStyleClassName(), u"TcxHintStyle");
         EXPECT_EQ(w.ZqHintStyleController->SkinName(), u"Office2013White");
         EXPECT_NE(w.ZqConverter, nullptr);
         EXPECT_NE(w.DDCenter, nullptr);
         EXPECT_TRUE(w.OnShow.Assigned() && w.OnPaint.Assigned() && w.OnResize.Assigned() && w.OnActivate.Assigned());
       }},
      {&TfrmMsgCF::StaticClass, false, u"frmMsgCF", u"訊息視窗",
       [](Form& f) {
         auto& w = static_cast<TfrmMsgCF&>(f);
         EXPECT_EQ(w.meMsg->ScrollBars(), plat::ui::ssVertical);
         EXPECT_EQ(w.btnOK->GetModalResult(), plat::ui::mrOk);
         // The parent shows that the nesting of the controls is restored too, not just the binding
         // of the member.
         EXPECT_EQ(w.btnOK->Parent(), w.PnlBottom);
       }},
      {&TfrmZqDialog::StaticClass, true, u"frmZqDialog", u"",
       [](Form& f) {
         EXPECT_TRUE(f.OnKeyDown.Assigned());
         EXPECT_TRUE(f.OnKeyPress.Assigned());
         EXPECT_TRUE(f.OnDestroy.Assigned());
       }},
      {&TnonCxZqForm::StaticClass, false, u"nonCxZqForm", u"nonCxZqForm",
       [](Form& f) {
         auto& w = static_cast<TnonCxZqForm&>(f);
         EXPECT_EQ(w.GetPosition(), plat::ui::poScreenCenter);
         EXPECT_EQ(f.FindComponent(u"dxRibbon1"), nullptr) << "the plain window has no ribbon";
       }},
      {&TfrmStatus::StaticClass, false, u"frmStatus", u"批次作業進度顯示",
       [](Form& f) {
         auto& w = static_cast<TfrmStatus&>(f);
         EXPECT_EQ(w.Bevel1->Shape(), plat::ui::bsTopLine);
         EXPECT_TRUE(w.OnDestroy.Assigned());
       }},
      {&TZqNForm::StaticClass, true, u"ZqNForm", u"設定存入使用者",
       [](Form& f) {
         auto& w = static_cast<TZqNForm&>(f);
         EXPECT_EQ(w.tbsStore->GetPageControl(), w.pcZqN);
         EXPECT_EQ(w.tbsDelete->GetPageControl(), w.pcZqN);
         EXPECT_EQ(w.rgCheck3->Items().Count(), 4u);
         EXPECT_EQ(w.chkPersonalAllCompany->Caption(), u"個人(其餘公司別)");
         EXPECT_EQ(w.btnOK->Caption(), u"確定");
         EXPECT_EQ(w.btnCancel->Caption(), u"取消");
       }},
      {&TCaptionForm::StaticClass, false, u"CaptionForm", u"欄位名稱",
       [](Form& f) { EXPECT_FALSE(static_cast<TCaptionForm&>(f).edCaptionO->Enabled()); }},
      {&TAlignmentFormI::StaticClass, false, u"AlignmentFormI", u"對齊方式",
       [](Form& f) { EXPECT_EQ(static_cast<TAlignmentFormI&>(f).HorizontalAlignment->Items().Count(), 6u); }},
      {&TSizeFormI::StaticClass, false, u"SizeFormI", u"大小",
       [](Form& f) {
         auto& w = static_cast<TSizeFormI&>(f);
         EXPECT_EQ(w.SizeWidth->Text(), u"0");
         EXPECT_EQ(w.SizeWidth->Parent(), w.HorizontalSize);
         EXPECT_TRUE(w.SizeWidth->OnEnter.Assigned());
       }},
      {&TfrmFArray::StaticClass, true, u"frmFArray", u"",
       [](Form& f) {
         auto& w = static_cast<TfrmFArray&>(f);
         // These are the values as designed. The pick functions set up the grid again for their
         // data, so FArrayTest sees other numbers, such as two columns of 80 for a single pair of
         // values.
         EXPECT_EQ(w.StringGrid1->DefaultColWidth(), 70);
         EXPECT_EQ(w.StringGrid1->ColCount(), 3);
         EXPECT_EQ(w.StringGrid1->FixedRows(), 0);
         // The same 53 is a term of the window height that FArrayTest expects for twelve rows.
         EXPECT_EQ(w.Panel2->Height(), 53);
         EXPECT_EQ(w.ZqClass(), zqLIBs);
         EXPECT_TRUE(w.OnClose.Assigned());
       }},
      {&TfrmUserDefOpt::StaticClass, true, u"frmUserDefOpt", u"使用者自訂條件",
       [](Form& f) {
         auto& w = static_cast<TfrmUserDefOpt&>(f);
         EXPECT_EQ(w.UserCbo01->Style(), plat::ui::csDropDownList);
         EXPECT_EQ(w.Userlbl03->FocusControl(), w.Usered01);
         EXPECT_EQ(w.UserbtnCancel->GetModalResult(), plat::ui::mrCancel);
         EXPECT_EQ(w.ZqClass(), zqUcClasses);
       }},
  };
  for (const Window& w : windows) {
    const plat::ClassInfo& info = w.cls();
    SCOPED_TRACE(U8(info.Name()));
    Component* c = plat::CreateComponent(info.Name(), w.owned ? owner.get() : nullptr);
    // Frees the window at the end of its pass, and also when the ASSERT below returns, so it does
    // not count as a form left open.
    plat::Owned<Component> keep(c);
    // An ASSERT, because the next line dereferences the result. A failure ends the whole test, and
    // the rows after this one are not checked.
    ASSERT_NE(c->AsForm(), nullptr);
    Form& f = *c->AsForm();
    // Addresses are compared, not names: the built object must report the very description that
    // StaticClass() returned.
    EXPECT_EQ(&f.Class(), &info);
    EXPECT_EQ(f.Name(), w.name);
    if (w.owned && info.InheritsFrom(u"TfrmZqDialog"))
      EXPECT_EQ(f.Caption(), owner->Caption()) << "a dialog takes its owner's caption";
    else
      EXPECT_EQ(f.Caption(), w.caption);
    EXPECT_TRUE(f.OnCreate.Assigned());
    w.check(f);
  }
}

}  // namespace
}  // namespace formstest
