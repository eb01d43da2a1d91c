// The import expense document's variant window as the host starts it from
// lemmi07c: the document window on the variant's data module under the
// variant's caption, with the document window's set-up and states, and
// picks that stay shut while browsing.
#include <string>

#include "modules/import/lemi07/LEMMI07CD.h"
#include "modules/import/lemi07/LEMMI07CF.h"
#include "platform/dbui/DBControls.h"
#include "tests/modules/import/Lemi07Support.h"

namespace importtest {
namespace {

using plat::Variant;

using Lemmi07Test = Lemi07WindowBed<Lemi07TestOf<TfrmLEMMI07, TdmLEMMI07>>;

// The document is stored before the window starts and is then found by StepTo. One pass through
// edit, cancel and add shows how the window's state differs between a stored document and a new
// one.
TEST_F(Lemmi07Test, TheVariantStartsOnTheVariantsModuleWithTheDocumentWindowsSetUpAndStates) {
  StoreDocument(u"20240320001", {{u"TJ019", Variant(u"5")}});
  StoreExpense(u"20240320001", u"0001");
  StartInGarmentMode();
  ASSERT_NE(form->Hand, nullptr);
  EXPECT_EQ(form->Hand->SimpleBodyDataSet(), dm->cdsHand);
  EXPECT_NE(dynamic_cast<TdmLEMMI07*>(form->dm()), nullptr);
  // The framework's caption from the program, in place of the form's own.
  EXPECT_EQ(plat::U8(form->Caption()).rfind("進口費用單建立作業(LEMMI07)", 0), 0u) << plat::U8(form->Caption());
  // TL007 stands in this list under its dataset's name, and the next check ties its edit mask to
  // the module's percent mask.
  EXPECT_EQ(plat::U8(dm->NumberFields[4].Text()), "cdsMain:TJ027;CdsBody1:TL007");
  EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TL007")->EditMask()), plat::U8(dm->PercentFieldEditMask()));
  EXPECT_TRUE(Shows(u"TI069C"));

  StepTo(u"TJ002", u"20240320001");
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  // FOpenWindows tells the two states apart: false while a stored document is edited, true once a
  // new one is added. edTJ008 follows it, off here and on below.
  EXPECT_FALSE(form->FOpenWindows);
  EXPECT_EQ(Enabled(u"edTJ004") + "," + Enabled(u"edTJ008"), "off,off");
  Do(ModalStep::Click(u"btnCancel"));

  AddDocument();
  EXPECT_TRUE(form->FOpenWindows);
  EXPECT_EQ(Enabled(u"edTJ008"), "on");
}

TEST_F(Lemmi07Test, InBrowseThePickKeysOpenNothingAndSayNothing) {
  StoreDocument(u"20240320001");
  StoreDocumentLine(u"20240320001", u"0001",
                    {{u"TL004", Variant(u"A201")}, {u"TL005", Variant(u"X0001")}, {u"TL006", Variant(u"0001")}});
  StartWithSystems();
  StepTo(u"TJ002", u"20240320001");
  PhraseAnswers(u"急件");
  // Counted after the window has started and stepped to the document, so only a dialog raised by
  // the keys below can change the number.
  const std::size_t dialogs = driver.Dialogs().size();
  for (const char16_t* key : {u"F2", u"F3", u"F4"}) {
    SCOPED_TRACE(plat::U8(key));
    Press({"the remark", u"edTJ015", nullptr, {}, {{u"TJ015", ""}}}, key);
    Press({"the declaration of the line", u"TL004", nullptr, {}, {{u"TL004", "A201"}}}, key);
    // A key that opened nothing could still have put the line into edit, so the dataset's state is
    // checked after each key.
    EXPECT_FALSE(IsDataSetEditing(dm->cdsBody1));
  }
  EXPECT_EQ(Phrases(), 0);
  EXPECT_EQ(driver.Dialogs().size(), dialogs);
  EXPECT_EQ(form->DataPhase(), dpBrowse);

  // Edited, the picks are the document window's.
  Do(ModalStep::Click(u"btnEdit"));
  ASSERT_EQ(form->DataPhase(), dpEdit);
  Press({"the declaration of the line", u"TL004", nullptr, {"IPSTI 04 [01,A201,X0001,1] 'A201' several"}, {}}, u"F2");
  EXPECT_TRUE(IsDataSetEditing(dm->cdsBody1));
  // The phrase answer set before the loop is still waiting and now fills the remark, so the empty
  // results above came from browsing and not from a missing answer.
  Press({"the remark", u"edTJ015", nullptr, {}, {{u"TJ015", "急件"}}}, u"F2");
}

TEST_F(Lemmi07Test, TheSalesOrdersReservedEditorOpensNoPick) {
  StartWithSystems();
  TypeHeader();
  // The added editor is bound to TJ015, the field edTJ015 also fills, so the field itself cannot
  // explain why the keys do nothing here.
  auto* edit = plat::Create<plat::dbui::DBTextEdit>(form);
  edit->SetName(u"Vori06PF_me01");
  edit->SetParent(form->edTJ022->Parent());
  edit->SetDataSource(dynamic_cast<plat::data::DataSource*>(dm->FindComponent(u"dsMain")));
  edit->SetDataField(u"TJ015");
  PhraseAnswers(u"急件");
  for (const char16_t* key : {u"F2", u"F4"})
    Press({"the remark on the reserved editor", u"Vori06PF_me01", nullptr, {}, {{u"TJ015", ""}}}, key);
  EXPECT_EQ(Phrases(), 0);
  // The same answer and document state give a pick on edTJ015, and the count goes from 0 to 1.
  Press({"the remark on its own edit", u"edTJ015", nullptr, {}, {{u"TJ015", "急件"}}}, u"F2");
  EXPECT_EQ(Phrases(), 1);
}

}  // namespace
}  // namespace importtest
