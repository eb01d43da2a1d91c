// The sales return VORI09 as the host starts it from vori09c.so, against
// the SQLite application server on the database its seed list makes: a
// person's return typed and saved, the defaults of a new return and line,
// the window's set-up by system list, parameters and database version, and
// the window operations the return's rules call.
#include "modules/sales/vori09/Vori09EF.h"
#include "platform/core/DateTime.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;
using returntest::Vori09Test;

class Vori09RoadTest : public Vori09Test {};

TEST_F(Vori09RoadTest, APersonEntersAReturnOfOneLineAndSavesIt) {
  Start(u"TI001 <> N''");
  TypeReturnHeader();
  EnterLines();

  TypeLine(u"A001", u"2");
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(form->DataPhase(), dpBrowse);
  EXPECT_EQ(Messages(), Names{});
  EXPECT_EQ(StoredRows("SELECT TI001, TI002, TI034, TI004, TI007, TI008, TI033, TI012, TI013, TI019, TI036 FROM COPTI "
                       "WHERE TI002 = '0001'"),
            (Names{"2401|0001|20240320|C001|01|NTD|202403|2|2|N|0.05"}));
  EXPECT_EQ(StoredRows("SELECT TJ001, TJ002, TJ003, TJ004, TJ007, TJ030, TJ021 FROM COPTJ WHERE TJ002 = '0001'"),
            (Names{"2401|0001|0001|A001|2.0|1|N"}));
}

// The serial ranges of a line typed into the docked serial window: a new
// range continues the item's prefix and digits with one serial, the line
// counts its ranges' serials, and the ranges are stored under the line.
TEST_F(Vori09RoadTest, APersonTypesASerialRangeUnderALineAndTheSavedReturnHoldsIt) {
  // The company manages serials, the host has the product-serial system.
  SetParameter("PSMMA009", "Y");
  StartWithSystems(u"PSM");
  TypeReturnHeader();
  EnterLines();
  TypeLine(u"A001", u"2");
  // The item's serial settings, as the item rule will bring them.
  SetFieldByString(dm->cdsBody1->FieldByName(u"MB174C"), u"SN", false);
  SetFieldByString(dm->cdsBody1->FieldByName(u"MB175C"), u"3", false);
  TfrmVori09EF& serials = *form->Foot2;
  Do(ModalStep::Pin(u"frmVori09EFDockPanel"));
  Do(ModalStep::Focus(u"frmVori09EF.DBGrid"));
  Do(ModalStep::Click(u"frmVori09EF.btnRedact_Dock"));
  Do(ModalStep::Focus(u"frmVori09EF.DBGrid"));
  ASSERT_TRUE(serials.Redact());
  EXPECT_EQ(TypeIntoSubDetailCell(serials, u"TZ004", u"SN001").rfind("refused", 0), std::string::npos);
  EXPECT_EQ(TypeIntoSubDetailCell(serials, u"TZ005", u"SN002").rfind("refused", 0), std::string::npos);
  EXPECT_EQ(TypeIntoSubDetailCell(serials, u"TZ006", u"2").rfind("refused", 0), std::string::npos);
  Do(ModalStep::Click(u"frmVori09EF.btnSave_Dock"));
  EXPECT_EQ(Line(u"TJ069"), "2");
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(StoredRows("SELECT TZ001, TZ002, TZ003, TZ004, TZ005, TZ006, TZ008, TZ009, TZ011 FROM COPTZ"),
            (Names{"2401|0001|0001|SN001|SN002|2.0|SN|3|A001"}));
  EXPECT_EQ(StoredRows("SELECT TJ069 FROM COPTJ WHERE TJ002 = '0001'"), (Names{"2.0"}));
}

}  // namespace

namespace {

using plat::ui::ModalStep;
using returntest::Names;
using returntest::Vori09Test;

class Vori09DefaultsTest : public Vori09Test {};

// A new return's date waits for the month to open for entry, compared as
// texts with SYS011; its invoice kind follows SYS026 and its tax rate is
// SYS004 as a percentage.
TEST_F(Vori09DefaultsTest, ANewReturnIsDatedByTheOpenMonthAndTakesTheCompanysInvoiceKindAndTaxRate) {
  struct Case {
    const char* what;
    std::string openMonth;  // SYS011; "today" and "today's date" stand for this month
    std::string invoiceKinds;
    bool dated;
    std::string invoiceKind;
  };
  const Case cases[] = {
      {"the month is open", "today", "1", true, "2"},
      {"a later month opens first", "999912", "", false, "A"},
      {"a full date sorts after its month", "today's date", "2", false, "A"},
      {"no first month", "", "1", true, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string today = plat::U8(plat::FormatDateTime(u"yyyymmdd", plat::Today()));
    SetParameter("SYS011", c.openMonth == "today"          ? today.substr(0, 6)
                           : c.openMonth == "today's date" ? today
                                                           : c.openMonth);
    SetParameter("SYS026", c.invoiceKinds);
    Start(u"TI001 <> N''");
    AddReturn();
    EXPECT_EQ(Head(u"TI034"), c.dated ? today : "");
    // The factory follows a date only.
    EXPECT_EQ(Head(u"TI007"), c.dated ? "01" : "");
    EXPECT_EQ(Head(u"TI012"), c.invoiceKind);
    EXPECT_DOUBLE_EQ(dm->cdsMain->FieldByName(u"TI036")->AsFloat(), 0.05);
    EXPECT_EQ(Shown(u"edTI036"), "5.00%");
    EXPECT_EQ(Head(u"TI008"), "NTD");
    // The invoice is the invoice program's: empty and read-only.
    EXPECT_EQ(Head(u"TI014"), "");
    EXPECT_TRUE(dm->cdsMain->FieldByName(u"TI014")->ReadOnly());
    EXPECT_TRUE(dm->cdsMain->FieldByName(u"TI017")->ReadOnly());
    EXPECT_TRUE(dm->Fbeforepost_Call);
    Do(ModalStep::Click(u"btnCancel"));
  }
}

TEST_F(Vori09DefaultsTest, ANewReturnsFixedValuesAndItsSwitchesByTheSystemList) {
  struct Case {
    const char16_t* systems;
    std::string allowance;  // TI061
  };
  for (const Case& c : {Case{u"EIN", "Y"}, Case{u"EIN=N", "N"}}) {
    SCOPED_TRACE(plat::U8(c.systems));
    StartWithSystems(c.systems);
    AddReturn();
    Names values;
    for (const char16_t* name :
         {u"TI013", u"TI016", u"TI018", u"TI019", u"TI026", u"TI027", u"TI031", u"TI032", u"TI043", u"TI044", u"TI051",
          u"TI053", u"TI055", u"TI067", u"TI081", u"TI085", u"TI087", u"TI108", u"TI010", u"TI088", u"TI094"})
      values.push_back(plat::U8(name) + "=" + Head(name));
    EXPECT_EQ(values, (Names{"TI013=2", "TI016=0", "TI018=N", "TI019=N", "TI026=1", "TI027=1", "TI031=N",
                             "TI032=N", "TI043=N", "TI044=N", "TI051=1", "TI053=N", "TI055=N", "TI067=N",
                             "TI081=1", "TI085=5", "TI087=N", "TI108=N", "TI010=0", "TI088=0", "TI094=0"}));
    EXPECT_EQ(Head(u"TI061"), c.allowance);
  }
}

// A new line's defaults: the header's bonded code and project, the
// allowance sign-back date where SYS099 asks for it, and the columns later
// databases carry.
TEST_F(Vori09DefaultsTest, ANewLineTakesTheHeadersProjectTheSignBackDateAndTheColumnsOfItsDatabase) {
  struct Case {
    const char* what;
    std::string version;
    std::string signBack;  // SYS099
    std::string optionAttribute, itemTaxType, signBackDate;
  };
  const Case cases[] = {
      {"the newest database", "HXDB16.0.0040", "Y", "0", "1", "20240320"},
      {"between the option attribute and the item tax type", "HXDB15.0.0025", "N", "0", "", ""},
      {"before both", "HXDB15.0.0010", "Y", "", "", "20240320"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDBVersion(c.version);
    SetParameter("SYS099", c.signBack);
    Start(u"TI001 <> N''");
    TypeReturnHeader();
    TypeOnPage(u"edTI058", u"PJ01");
    Do(ModalStep::Focus(u"gdBody1"));
    ASSERT_TRUE(IsDataSetEditing(dm->cdsBody1));
    Names line;
    for (const char16_t* name :
         {u"TJ021", u"TJ022", u"TJ007", u"TJ024", u"TJ030", u"TJ037", u"TJ028", u"TJ046", u"TJ062", u"TJ063", u"TJ064",
          u"TJ070", u"TJ073", u"TJ094", u"TJ087", u"TJ088", u"TJ014C1"})
      line.push_back(Line(name));
    EXPECT_EQ(line, (Names{"N", "N", "0", "N", "1", "N", "PJ01", "1", "N", "0", "0", "N", "N", "1", "3", "0", "N"}));
    EXPECT_EQ(Line(u"TJ112"), c.optionAttribute);
    EXPECT_EQ(Line(u"TJ055"), c.itemTaxType);
    EXPECT_EQ(Line(u"TJ078"), c.signBackDate);
    EXPECT_FALSE(dm->FTH004);
  }
}

// The header scroll names the sub-line fields after the current line's
// item kind: stored-value cards ("6") or gift certificates.
TEST_F(Vori09DefaultsTest, TheSubLineCaptionsFollowTheCurrentLinesItemKind) {
  db->Execute(
      u"INSERT INTO COPTI (COMPANY, CREATOR, CREATE_DATE, FLAG, TI001, TI002, TI034, TI004, TI008) VALUES "
      u"('DEMO', 'DEMO', '20240105', 1, '2401', '20240100001', '20240105', 'C001', 'NTD')");
  db->Execute(
      u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007) VALUES "
      u"('DEMO', 'DEMO', '20240105', 1, '2401', '20240100001', '0001', 'A001', 1)");
  Start(u"TI001 <> N''");
  Do(ModalStep::Click(u"btnEdit"));
  auto captions = [this] {
    Names out;
    for (const char16_t* name : {u"TV007", u"TV008", u"TV005", u"TV005C"})
      out.push_back(plat::U8(dm->cdsFoot->FieldByName(name)->DisplayLabel()));
    return out;
  };
  const Names certificate{"起始禮券序號", "截止禮券序號", "面額", "面額總值"};
  EXPECT_EQ(captions(), certificate);
  dm->cdsBody1->Edit();
  SetFieldByString(dm->cdsBody1->FieldByName(u"INVMB122C"), u"6", false);
  dm->cdsMainAfterScroll(dm->cdsMain);
  EXPECT_EQ(captions(), (Names{"起始儲值卡序號", "截止儲值卡序號", "儲值金額", "儲值總額"}));
  SetFieldByString(dm->cdsBody1->FieldByName(u"INVMB122C"), u"", false);
  dm->cdsMainAfterScroll(dm->cdsMain);
  EXPECT_EQ(captions(), certificate);
  dm->cdsBody1->Cancel();
}

}  // namespace
