// The volume, tax-data, redemption and bill-of-lading dialogs of the
// customs declaration, as a person reaches them: the size boxes typed into,
// and the header corrections of a confirmed declaration made through their
// commands and read back from the database file.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/StdCtrls.h"
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

class Lemi05DialogsTest : public Lemi05Test {
 protected:
  // The confirmed declaration A201-HEAD with its tax data (a certificate
  // number of the fourteen characters the uniform invoices ask), redemption
  // date and bill of lading, and one line.
  void StoreDeclaration() {
    StoreRow(u"IPSTG", {{u"TG001", Variant(u"A201")},
                        {u"TG002", Variant(u"HEAD")},
                        {u"TG003", Variant(u"20240320")},
                        {u"TG005", Variant(u"01")},
                        {u"TG006", Variant(u"T02")},
                        {u"TG065", Variant(u"1")},
                        {u"TG017", Variant(u"NTD")},
                        {u"TG037", Variant(u"Y")},
                        {u"TG041", Variant(u"20240321")},
                        {u"TG058", Variant(u"202403")},
                        {u"TG060", Variant(u"TP000000000001")},
                        {u"TG016", Variant(u"20240318")},
                        {u"TG007", Variant(u"BL-1")},
                        {u"TG014", Variant(u"CY1")}});
    StoreRow(u"IPSTI", {{u"TI001", Variant(u"A201")},
                        {u"TI002", Variant(u"HEAD")},
                        {u"TI003", Variant(u"0001")},
                        {u"TI004", Variant(u"3301")},
                        {u"TI005", Variant(u"HEAD")},
                        {u"TI006", Variant(u"0001")},
                        {u"TI010", Variant(u"ITEM-A")},
                        {u"TI025", Variant(u"Y")},
                        {u"TI054", Variant(50.0)}});
  }
  // "TG058|TG060|TG016|TG007|TG014" as stored.
  std::string StoredHead() {
    const auto rows = StoredRows("SELECT TG058, TG060, TG016, TG007, TG014 FROM IPSTG WHERE TG002 = 'HEAD'");
    return rows.empty() ? "" : rows.front();
  }
  // The volume dialog opened by F2 on the line's volume, with the person's
  // steps; true when OK wrote the cubic feet into the line's volume.
  bool MeasureVolume(std::vector<ModalStep> steps, double& volume) {
    driver.ScriptModal(u"frmLemi05DF", std::move(steps));
    Do(ModalStep::Focus(u"gdBody1"));
    form->gdBody1DBBTV->SetFocusedColumn(form->gdBody1DBBTV->GetColumnByFieldName(u"TI036"));
    plat::data::Field* field = dm->cdsBody1->FieldByName(u"TI036");
    const double before = field->AsFloat();
    Key(u"F2");
    volume = field->AsFloat();
    return volume != before;
  }
};

// A size box takes up to six characters of digits and points, backspace
// at any length; the three sizes in centimetres give cubic feet, and a
// size that is no number keeps the dialog open.
TEST_F(Lemi05DialogsTest, TheVolumeDialogTurnsCentimetresIntoCubicFeet) {
  StartWithSystems();
  AddDeclaration();
  // A header a line can be typed under.
  TypeOnPage(u"edTG001", u"A201");
  TypeOnPage(u"edTG003", u"2024/03/20");
  TypeOnPage(u"edTG005", u"01");
  TypeOnPage(u"edTG006", u"S01");
  TypeOnPage(u"edTG065", u"1");
  std::string typed;
  auto boxText = [&typed](const char16_t* box) {
    return ModalStep::Call([&typed, box](plat::ui::Form& f) {
      typed += plat::U8(dynamic_cast<plat::ui::Edit*>(f.FindComponent(box))->Text()) + ";";
    });
  };
  double volume = 0;
  EXPECT_TRUE(
      MeasureVolume({ModalStep::Focus(u"ed031"), ModalStep::Text(u"1234567"), boxText(u"ed031"), ModalStep::Text(u"\b"),
                     boxText(u"ed031"), ModalStep::Focus(u"ed032"), ModalStep::Text(u"1a,2.5-"), boxText(u"ed032"),
                     ModalStep::Type(u"ed031", u"100"), ModalStep::Type(u"ed032", u"50"),
                     ModalStep::Type(u"ed033", u"40"), ModalStep::Click(u"btnOK")},
                    volume));
  EXPECT_EQ(typed, "123456;12345;12.5;");
  EXPECT_NEAR(volume, 7.063, 0.001);

  EXPECT_FALSE(
      MeasureVolume({ModalStep::Type(u"ed031", u"100"), ModalStep::Type(u"ed032", u""),
                     ModalStep::Type(u"ed033", u"40"), ModalStep::Click(u"btnOK"), ModalStep::Click(u"btnCancel")},
                    volume));
}

// Each correction writes the header straight to the server on OK, with
// the window left in browse on the confirmed declaration, read-only as
// before. The tax data's year-month and the redemption date must stay
// filled: emptied, OK is refused with E 000003 naming the field, the dialog
// stays open and its Cancel gives up what was typed. The bill of lading
// takes an empty number; the redemption date takes the date picker's date
// (F2). A write the server refuses is told, and the
// dialog stays open for its Cancel.
TEST_F(Lemi05DialogsTest, TheHeaderCorrectionsWriteStraightToTheServer) {
  StoreDeclaration();
  StartWithSystems(u"", u"TG002 = N'HEAD'");
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240325"));
  struct Case {
    const char* why;
    const char16_t* command;
    const char16_t* dialog;
    std::vector<ModalStep> steps;
    std::vector<std::string> told;  // message texts
    std::string stored;
    bool refusedByServer = false;
  } cases[] = {
      {"tax data without its year-month",
       u"btnTaxEdit",
       u"frmLemi05GF",
       {ModalStep::Type(u"edTG060", u"TP000000000002"), ModalStep::Type(u"edTG058", u""), ModalStep::Click(u"btnOK"),
        ModalStep::Click(u"btnCancel")},
       {"E000003 申報年月 不可空白！"},
       "202403|TP000000000001|20240318|BL-1|CY1"},
      {"tax data",
       u"btnTaxEdit",
       u"frmLemi05GF",
       {ModalStep::Type(u"edTG060", u"TP000000000002"), ModalStep::Click(u"btnOK")},
       {},
       "202403|TP000000000002|20240318|BL-1|CY1"},
      {"redemption without its date",
       u"btnTG016Edit",
       u"frmLemi05IF",
       {ModalStep::Type(u"edTG016", u""), ModalStep::Click(u"btnOK"), ModalStep::Click(u"btnCancel")},
       {"E000003 押匯日期 不可空白！"},
       "202403|TP000000000002|20240318|BL-1|CY1"},
      {"redemption date from the date picker",
       u"btnTG016Edit",
       u"frmLemi05IF",
       {ModalStep::Focus(u"edTG016"), ModalStep::Key(plat::ui::VK_F2), ModalStep::Click(u"btnOK")},
       {},
       "202403|TP000000000002|20240325|BL-1|CY1"},
      {"bill of lading given up",
       u"btnTG007Edit",
       u"frmLemi05JF",
       {ModalStep::Type(u"edTG014", u"CY9"), ModalStep::Focus(u"edTG008"), ModalStep::Key(plat::ui::VK_F2),
        ModalStep::Click(u"btnCancel")},
       {},
       "202403|TP000000000002|20240325|BL-1|CY1"},
      {"bill of lading without its number",
       u"btnTG007Edit",
       u"frmLemi05JF",
       {ModalStep::Type(u"edTG007", u""), ModalStep::Type(u"edTG014", u"CY2"), ModalStep::Click(u"btnOK")},
       {},
       "202403|TP000000000002|20240325||CY2"},
      {"bill of lading the server refuses",
       u"btnTG007Edit",
       u"frmLemi05JF",
       {ModalStep::Type(u"edTG014", u"CY3"), ModalStep::Click(u"btnOK"), ModalStep::Click(u"btnCancel")},
       {" locked", "E000008 資料存檔失敗！"},
       "202403|TP000000000002|20240325||CY2",
       true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::size_t from = driver.Dialogs().size();
    if (c.refusedByServer)
      db->Execute(u"CREATE TRIGGER refuse_head BEFORE UPDATE ON IPSTG BEGIN SELECT RAISE(ABORT, 'locked'); END");
    driver.ScriptModal(c.dialog, std::move(c.steps));
    RunCommand(c.command);
    if (c.refusedByServer) db->Execute(u"DROP TRIGGER refuse_head");
    EXPECT_EQ(MessageTexts(from), c.told);
    EXPECT_EQ(StoredHead(), c.stored);
    // The window shows what is stored; its line is untouched.
    EXPECT_EQ(
        Head(u"TG058") + "|" + Head(u"TG060") + "|" + Head(u"TG016") + "|" + Head(u"TG007") + "|" + Head(u"TG014"),
        c.stored);
    EXPECT_EQ(form->DataPhase(), dpBrowse);
    EXPECT_EQ(dm->cdsMain->ChangeCount(), 0);
    EXPECT_EQ(Number(u"TI054"), 50);
    EXPECT_TRUE(dm->cdsMain->ReadOnly());
    EXPECT_TRUE(dm->cdsBody1->ReadOnly());
  }
}

}  // namespace
}  // namespace importtest
