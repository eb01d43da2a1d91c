// The serial window docked under the lines of the header/body demonstration
// program TSTM02, as a person works it: a new document's line typed with a
// serial range under it, stored under the number the server gave the
// document; the serial grid while a new line is typed; the press and the
// release of the dock's edit button; a serial window of a Traditional-
// Chinese window shown on a Simplified-Chinese interface. Rows are read back
// from the database file.
#include <gtest/gtest.h>

#include <string>

#include "framework/root/CodeConverter.h"
#include "modules/demo/Tstm02SerialCF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "tests/modules/demo/Tstm02Support.h"

using demotest::Names;
using plat::U8;

namespace {

class Tstm02SubTest : public demotest::DoubleDemoTest {
 protected:
  TfrmTstm02Serial* Serials() const { return dynamic_cast<TfrmTstm02Serial*>(form->FootForm()); }
  plat::data::ClientDataSet* Foot() const {
    return dynamic_cast<plat::data::ClientDataSet*>(dm->FindComponent(u"cdsFoot"));
  }
  // The data source the serial grid shows; none while it is detached.
  plat::data::DataSource* SerialGridSource() const {
    auto* controller = dynamic_cast<plat::dbui::DBDataController*>(&Serials()->DBGridDBBTV->DataController());
    return controller ? controller->DataSource() : nullptr;
  }
  Names StoredSerials(const std::string& where) {
    return StoredRows("SELECT TR001, TR002, TR003, TR004, TR005, TR006 FROM TSTTR WHERE " + where +
                      " ORDER BY TR002, TR003, TR004");
  }
};

TEST_F(Tstm02SubTest, ANewDocumentsLineAndItsSerialRangeAreStoredUnderTheNumberTheServerGave) {
  Start();
  ASSERT_NE(Serials(), nullptr);
  ASSERT_NE(Foot(), nullptr);
  Do("click btnAdd");
  // A number already stored: the server gives the document the next one.
  for (const char* step :
       {"type edTP001=SD01", "type edTP002=20240100001", "type edTP003=20240320", "type edTP004=C002"})
    Do(step);
  Do("focus gdBody1");
  ASSERT_EQ(Body()->State(), plat::data::dsInsert);
  // While the new line is typed, the serial grid shows none of the rows.
  EXPECT_EQ(SerialGridSource(), nullptr);
  Do("key Right");
  Do("key Right");
  Do("type gdBody1=ITEM-A");
  Do("key Tab");
  Do("type gdBody1=1");
  Do("key Tab");
  Do("type gdBody1=100");

  // Entering the serial grid posts the line and shows its rows again; the
  // edit mode starts the first range.
  Do("pin frmTstm02SerialDockPanel");
  Do("focus frmTstm02Serial.DBGrid");
  EXPECT_EQ(Body()->State(), plat::data::dsBrowse);
  EXPECT_EQ(SerialGridSource(), Serials()->SimpleBodySource());
  Do("click frmTstm02Serial.btnRedact_Dock");
  ASSERT_TRUE(Serials()->Redact());
  ASSERT_EQ(Foot()->State(), plat::data::dsInsert);
  // The range takes the line's keys: the typed number, which the server
  // will not keep.
  EXPECT_EQ(U8(Serials()->GetBodyKeyValues(u"|")), "SD01|20240100001|0001|");
  Do("type frmTstm02Serial.DBGrid=SN0201");
  Do("key Tab");
  Do("type frmTstm02Serial.DBGrid=SN0203");
  Do("key Tab");
  Do("type frmTstm02Serial.DBGrid=3");
  Do("click frmTstm02Serial.btnSave_Dock");
  EXPECT_FALSE(Serials()->Redact());
  EXPECT_DOUBLE_EQ(Body()->FieldByName(u"TQ005")->AsFloat(), 3) << "the line's quantity is its ranges'";

  Answer(u"I000006", plat::ui::mrOk);
  Do("click btnOK");
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(DialogCodes());
  EXPECT_EQ(form->FFixedSeq, u"20240100002");
  EXPECT_EQ(StoredLines("20240100002"), (Names{"SD01|20240100002|0001|ITEM-A|3|100|300"}));
  EXPECT_EQ(StoredSerials("TR002 = '20240100002'"), (Names{"SD01|20240100002|0001|SN0201|SN0203|3"}));
  EXPECT_EQ(StoredSerials("TR001 LIKE '~%' OR TR002 LIKE '~%'"), Names{}) << "no range keeps a mark";
  // The stored document the typed number named keeps its own ranges.
  EXPECT_EQ(StoredSerials("TR002 = '20240100001'").size(), 3u);
}

TEST_F(Tstm02SubTest, ReleasingTheDockEditButtonEndsAPressWhoseClickWasNotHandled) {
  Start();
  TfrmTstm02Serial* serials = Serials();
  ASSERT_NE(serials, nullptr);
  Do("click btnEdit");
  Do("pin frmTstm02SerialDockPanel");
  // A press and its release: the click opened the edit mode, the release
  // only ends the press.
  Do("click frmTstm02Serial.btnRedact_Dock");
  ASSERT_TRUE(serials->Redact());
  EXPECT_EQ(serials->ControlRedact_Dock_Status(), 1);
  serials->btnRedact_DockMouseUp(serials->btnRedact_Dock);
  EXPECT_EQ(serials->ControlRedact_Dock_Status(), 0);
  EXPECT_TRUE(serials->Redact());

  // A release with no click handled: a button left down runs the click,
  // one left up ends the edit mode.
  struct Case {
    const char* name;
    bool down, redactBefore, redactAfter;
  } cases[] = {
      {"up, editing", false, true, false},
      {"up, resting", false, false, false},
      {"down, resting", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serials->SetRedact(c.redactBefore);
    ASSERT_EQ(serials->Redact(), c.redactBefore);
    serials->btnRedact_Dock->SetDown(c.down);
    serials->btnRedact_DockMouseUp(serials->btnRedact_Dock);
    serials->btnRedact_Dock->SetDown(false);
    EXPECT_EQ(serials->Redact(), c.redactAfter);
    EXPECT_EQ(serials->ControlRedact_Dock_Status(), 0);
    EXPECT_EQ(form->btnOK->Enabled(), !c.redactAfter) << "the document's save follows the edit mode";
  }
}

TEST_F(Tstm02SubTest, ASerialWindowTakesItsMainWindowsCodePagesAndTranslatesItsTexts) {
  Start();
  // A Traditional-Chinese window on a Simplified-Chinese interface.
  form->SetLanguage(u"CHT");
  form->ZqConverter->SetCodePages(u"CHT", u"936", u"950", u"950");
  form->ZqConverter->SetTranslator(plat::Variant(u"translator"));
  // The docked one steps aside for a dialog of the same window.
  Serials()->SetName(u"frmDockedSerial");
  auto* dialog = plat::Create<TfrmTstm02Serial>(form);
  dialog->SetName(u"frmSerialDialog");
  ASSERT_NE(dialog->ZqConverter, nullptr);
  EXPECT_EQ(dialog->ZqConverter->UIChangeType(), cctBig5ToGB);
  EXPECT_EQ(U8(plat::VarToStr(dialog->ZqConverter->Translator())), "translator");
  // Its caption, the program's Traditional-Chinese name, reads in the
  // interface's characters.
  const plat::WideString traditional = dialog->Caption();
  EXPECT_NE(U8(traditional).find("销货单示范作业"), std::string::npos) << U8(traditional);
  dialog->Free();
}

}  // namespace
