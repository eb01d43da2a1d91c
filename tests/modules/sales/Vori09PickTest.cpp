// The return window's pick keys as a person presses them: F2 on each header
// field and line column opens its pick window with what it hands over and
// writes the picked row back through the return's fields; F11 on the lot
// opens the lot window of the document date; F3 opens the second windows
// (a lot from a coding rule among them) and F4 on the item takes over
// delivery lines. The shell's pick windows are scripted
// (formstest::ScriptedPicker) and every window asked for is read back from
// the shell.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/dbui/DBControls.h"
#include "platform/winsys/WinSys.h"
#include "tests/framework/DocumentPickSupport.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;
using Fields = std::vector<std::pair<const char16_t*, std::string>>;

class Vori09PickTest : public formstest::DocumentPickTest<returntest::Vori09Test, u'J'> {
 protected:
  // The key on the column of the field in the current line of the body grid.
  void PressOnLine(plat::WideView field, plat::WideView key) override {
    plat::dbui::GridColumn* column = form->gdBody1DBBTV->GetColumnByFieldName(field);
    ASSERT_NE(column, nullptr) << plat::U8(field);
    // A click on another cell ends the typing in the cell being edited.
    plat::dbui::GridInplaceEdit* editor = form->gdBody1->IsEditing() ? form->gdBody1->InplaceEditor() : nullptr;
    if (form->ActiveControl() != form->gdBody1 && !(editor && editor->Column() == column))
      Do(ModalStep::Focus(u"gdBody1"));
    form->gdBody1DBBTV->SetFocusedColumn(column);
    Key(key);
  }
  // Header and line values as the document type's, the customer's and the
  // item's rules give them.
  void Settings(std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
    for (const auto& [name, value] : values) {
      plat::data::DataSet* ds = name[1] == u'J' ? dm->cdsBody1 : dm->cdsMain;
      SetFieldByString(ds->FieldByName(name), value, false);
    }
  }
  // The return of C001 dated 2024-03-20 being added, its first line of the
  // item typed with the quantity and left open.
  void StartWithLine(plat::WideView item = u"A001", plat::WideView systems = u"") {
    StartWithSystems(systems);
    TypeReturnHeader();
    EnterLines();
    TypeLine(item, u"1");
  }
};

// ---- The header -------------------------------------------------------------------------------

TEST_F(Vori09PickTest, F2OnEachHeaderFieldPicksWithItsValuesAndWritesThePickBack) {
  // The group's edit is shown where the company keeps owner groups.
  SetParameter("SYS077", "Y");
  StartWithSystems(u"");
  TypeReturnHeader();
  auto first = [&] { picker->Offered({1}); };
  auto row = [&](std::initializer_list<const char16_t*> columns) { picker->Rows(PickedRows({PickedRow(columns)})); };
  PhraseAnswers(u"退貨");
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240321"));
  const Case cases[] = {
      {"the return type, among the return and trade-return types of the user",
       u"edTI001",
       first,
       {"CMSMQ 65 [24,29,1,DEMO] '2401'"},
       {{u"TI001", "2401"}}},
      {"the document date, from the date window", u"edTI034", nullptr, {}, {{u"TI034", "20240321"}}},
      {"the customer, its code handed over", u"edTI004", first, {"COPMA 01 'C001' 'C001'"}, {{u"TI004", "C001"}}},
      {"the department", u"edTI005", first, {"CMSME 01 '' 'D01'"}, {{u"TI005", "D01"}}},
      {"the salesperson", u"edTI006", [&] { row({u"S002"}); }, {"CMSMK 01 [3,3] 'S001'"}, {{u"TI006", "S002"}}},
      {"the collector, among the same",
       u"edTI022",
       [&] { row({u"S001"}); },
       {"CMSMK 01 [3,3] 'S002'"},
       {{u"TI022", "S001"}}},
      {"the factory", u"edTI007", first, {"CMSMB 01 '' '01'"}, {{u"TI007", "01"}}},
      {"the currency", u"edTI008", first, {"CMSMF 01 '' 'NTD'"}, {{u"TI008", "NTD"}}},
      {"the rate, among the currency's", u"edTI009", [&] { row({u"1"}); }, {"CMSMG 02 'NTD' '1'"}, {{u"TI009", "1"}}},
      {"the employee", u"edTI030", first, {"CMSMV 01 '' ''"}, {{u"TI030", "S001"}}},
      {"the payment terms of sales", u"edTI039", [&] { row({u"P02"}); }, {"CMSNA 01 [2] 'P01'"}, {{u"TI039", "P02"}}},
      {"the group the data belongs to", u"edDataGroup", first, {"ADMME 01 '' 'G01'"}, {{u"DataGroup", "G01"}}},
      {"the project, among the customer's", u"edTI058", first, {"PCSMD 22 [C001] ''"}, {{u"TI058", "PJ01"}}},
      {"a remark, from the phrases", u"edTI020", nullptr, {}, {{u"TI020", "退貨"}}},
      {"the first of the three remarks", u"edTI023", nullptr, {}, {{u"TI023", "退貨"}}},
      {"the third", u"edTI025", nullptr, {}, {{u"TI025", "退貨"}}},
      // The flow of a plain return is locked: the key is taken, nothing opens.
      {"the flow of a plain return", u"edTI042", first, {}, {{u"TI042", ""}}},
  };
  for (const Case& c : cases) Press(c);
  EXPECT_EQ(shellTask->Phrase().CallCount(u"GetPhrase2"), 3);
}

// Nothing picked writes nothing: the code windows and the date and phrase
// windows that answer nothing leave the fields as they were.
TEST_F(Vori09PickTest, ACancelledHeaderPickLeavesEveryFieldAsItWas) {
  StartWithSystems(u"");
  TypeReturnHeader();
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u""));
  PhraseAnswers(u"");
  const char16_t* fields[] = {u"TI004", u"TI005", u"TI006", u"TI008", u"TI009", u"TI034",
                              u"TI020", u"TI046", u"TI047", u"TI049", u"TI058"};
  std::vector<std::string> before;
  for (const char16_t* f : fields) before.push_back(Head(f));
  for (const char16_t* edit :
       {u"edTI004", u"edTI005", u"edTI006", u"edTI008", u"edTI009", u"edTI034", u"edTI020", u"edTI046", u"edTI058"})
    PressOnHead(edit, u"F2");
  EXPECT_EQ(AskedCount(), 7u);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Head(fields[i]), before[i]) << plat::U8(fields[i]);
  EXPECT_EQ(form->DataPhase(), dpInsert);
}

// The pick-up address fills the address, its contact, department and
// receiver; the business number and the full name only where the return
// has none; the mail address only where the e-invoice goes by the
// value-added centre, whose window lists the addresses with a mail.
TEST_F(Vori09PickTest, F2OnThePickUpAddressWritesThePickedAddress) {
  StartWithSystems(u"EIN");
  TypeReturnHeader();
  const std::string number = Head(u"TI015"), fullName = Head(u"TI021");
  ASSERT_FALSE(number.empty());
  ASSERT_FALSE(fullName.empty());
  struct Address {
    const char* what;
    bool einCheck, ein7;
    const char16_t* systems;
    const char16_t* centre;  // MA155C
    bool emptyNames;         // the business number and the full name cleared first
    Names asked;
    Fields after;
  };
  const Fields warehouse{
      {u"TI046", "新北市五股區工業路2號"}, {u"TI047", "倉庫"}, {u"TI049", ""}, {u"TI056", "倉管課"}, {u"TI057", ""}};
  const Address cases[] = {
      {"no e-invoice by the centre",
       false,
       false,
       u"EIN",
       u"Y",
       false,
       {"COPMD 01 [C001] ''"},
       {{u"TI015", number}, {u"TI021", fullName}, {u"TI104", ""}}},
      {"the centre's \"Y\" without the e-invoice system",
       true,
       false,
       u"",
       u"Y",
       false,
       {"COPMD 01 [C001] ''"},
       {{u"TI104", ""}}},
      {"the centre's \"Y\" with the e-invoice system",
       true,
       false,
       u"EIN",
       u"Y",
       false,
       {"COPMD 04 [C001] ''"},
       {{u"TI104", "wh@example.com"}}},
      {"the newer e-invoice and the centre's \"3\"",
       false,
       true,
       u"",
       u"3",
       true,
       {"COPMD 04 [C001] ''"},
       {{u"TI015", "24536806"}, {u"TI021", "台北示範客戶股份有限公司五股倉"}, {u"TI104", "wh@example.com"}}},
      {"the newer e-invoice and the centre's \"Y\"",
       false,
       true,
       u"EIN",
       u"Y",
       false,
       {"COPMD 01 [C001] ''"},
       {{u"TI104", ""}}},
  };
  for (const Address& c : cases) {
    SCOPED_TRACE(c.what);
    form->FCREATE_EINCHECK = c.einCheck;
    form->F_CREATE_EIN_7 = c.ein7;
    form->FSysList = SysListOf(c.systems);
    Settings({{u"MA155C", c.centre}, {u"TI104", u""}, {u"TI046", u""}});
    if (c.emptyNames) Settings({{u"TI015", u""}, {u"TI021", u""}});
    picker->Offered({2});
    Press({c.what, u"edTI046", nullptr, c.asked, warehouse});
    for (const auto& [field, value] : c.after) EXPECT_EQ(Head(field), value) << plat::U8(field);
  }
}

// A multi-party-trade return opens its flow; a carrier and the designated
// date, on edits a company's form design places on the header, open theirs.
TEST_F(Vori09PickTest, TheFlowOfATradeReturnTheCarrierAndTheDesignatedDateArePicked) {
  StartWithSystems(u"");
  TypeReturnHeader(u"2901", u"20240300001");
  ASSERT_FALSE(dm->cdsMain->FieldByName(u"TI042")->ReadOnly());
  auto* page = dynamic_cast<plat::ui::WinControl*>(form->FindComponent(u"edTI042"))->Parent();
  for (const auto& [name, field] : {std::pair{u"edTI100", u"TI100"}, std::pair{u"edTI101", u"TI101"}}) {
    auto* edit = plat::Create<plat::dbui::DBTextEdit>(form);
    edit->SetName(name);
    edit->SetParent(page);
    edit->SetDataSource(dynamic_cast<plat::data::DataSource*>(dm->FindComponent(u"dsMain")));
    edit->SetDataField(field);
  }
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240325"));
  const Case cases[] = {
      {"the flow, among every flow", u"edTI042", [&] { picker->Offered({1}); }, {"MTPMA 01 '' ''"}, {{u"TI042", "01"}}},
      {"the carrier and its name, its code handed over",
       u"edTI100",
       [&] { picker->Offered({3}); },
       {"PURMA 02 [] ''"},
       {{u"TI100", "T01"}, {u"TI100C", "陸運公司"}}},
      {"the designated date", u"edTI101", nullptr, {}, {{u"TI101", "20240325"}}},
  };
  for (const Case& c : cases) Press(c);
}

// F2 and F11 in browse open nothing; F11 on the header or on a line column
// other than the lot opens nothing; a locked header field takes the key.
TEST_F(Vori09PickTest, ThePickKeysOpenNothingInBrowseOffTheLotOrOnALockedField) {
  StartWithLine(u"R001");
  PressOnHead(u"edTI004", u"F11");
  for (const char16_t* column : {u"TJ004", u"TJ013", u"TJ007"}) PressOnLine(column, u"F11");
  EXPECT_EQ(AskedCount(), 0u);
  dm->cdsMain->FieldByName(u"TI005")->SetReadOnly(true);
  PressOnHead(u"edTI005", u"F2");
  EXPECT_EQ(AskedCount(), 0u);
  dm->cdsMain->FieldByName(u"TI005")->SetReadOnly(false);
  // A read-only lot takes F11 as F2.
  dm->cdsBody1->FieldByName(u"TJ014")->SetReadOnly(true);
  PressOnLine(u"TJ014", u"F11");
  PressOnLine(u"TJ014", u"F2");
  EXPECT_EQ(AskedCount(), 0u);
  EXPECT_FALSE(form->F11CALL);
  dm->cdsBody1->FieldByName(u"TJ014")->SetReadOnly(false);
  // Saved, the return is browsed.
  Settings({{u"TJ014", u"L-OLD"}});
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  ASSERT_EQ(form->DataPhase(), dpBrowse);
  PressOnHead(u"edTI004", u"F2");
  PressOnLine(u"TJ014", u"F2");
  PressOnLine(u"TJ014", u"F11");
  EXPECT_EQ(AskedCount(), 0u);
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsBrowse);
}

// ---- The lines ----------------------------------------------------------------------------------

TEST_F(Vori09PickTest, F2OnEachLineColumnPicksWithTheLinesValuesAndWritesThePickBack) {
  StartWithLine();
  auto first = [&] { picker->Offered({1}); };
  auto row = [&](std::initializer_list<const char16_t*> columns) {
    return [this, columns = std::vector<const char16_t*>(columns)] {
      std::vector<Variant> v;
      for (const char16_t* c : columns) v.emplace_back(plat::WideString(c));
      picker->Rows(PickedRows({Variant(plat::VarArray::Of(std::move(v)))}));
    };
  };
  PhraseAnswers(u"外箱破損");
  shellTask->InputDate().Returns(u"ShowInputDay", Variant(u"20240318"));
  const Case cases[] = {
      {"the unit, among the item's", u"TJ008", row({u"BOX"}), {"INVMD 01 [A001,A001] 'BOX'"}, {{u"TJ008", "BOX"}}},
      {"the warehouse, among the factory's", u"TJ013", row({u"W05"}), {"CMSMC 01 '01' 'W01'"}, {{u"TJ013", "W05"}}},
      // The warehouse's placeholder location cleared, every location is offered.
      {"the location, among the warehouse's",
       u"TJ049",
       [&] {
         Settings({{u"TJ049", u""}});
         first();
       },
       {"CMSPC 02 [W05] ''"},
       {{u"TJ049", "L-01"}}},
      {"the return reason", u"TJ052", first, {"QMSMH 01 '' ''"}, {{u"TJ052", "R01"}}},
      {"a remark, from the phrases", u"TJ023", nullptr, {}, {{u"TJ023", "外箱破損"}}},
      {"the invoice date, from the date window", u"TJ042", nullptr, {}, {{u"TJ042", "20240318"}}},
      {"the allowance's sign-back date", u"TJ078", nullptr, {}, {{u"TJ078", "20240318"}}},
      // Without a delivery, among the customer's invoices up to the return's date.
      {"the invoice of a line without its delivery",
       u"TJ041",
       first,
       {"COPTG 09 [C001,2,NTD,2,20240320] ''"},
       {{u"TJ041", "AB12345678"}}},
      {"the invoice of a line whose delivery has no number",
       u"TJ041",
       [&] {
         Settings({{u"TJ015", u"2301"}});
       },
       {"COPTG 09 [C001,2,NTD,2,20240320] 'AB12345678'"},
       {}},
  };
  for (const Case& c : cases) Press(c);
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert) << "no key posted the line";
}

// The document type's item-validity control, the return's nature, the
// line's invoice and the database version choose the item, delivery and
// order windows and what they are handed; the unit mode of big and small
// units has no unit window.
TEST_F(Vori09PickTest, TheTypeTheInvoiceAndTheVersionChooseTheItemSourceAndOrderWindows) {
  struct LineCase {
    const char16_t* validity;  // MQ040C
    const char16_t* nature;    // TI001C2
    const char16_t* invoice;   // TJ041
    Names asked;
  };
  struct Version {
    const char* tag;
    std::vector<LineCase> lines;
  };
  const std::string head = "C001,NTD,2,2,20240320,A001";
  const Version versions[] = {
      {"HXDB15.0.0030",
       {{u"N",
         u"24",
         u"",
         {"INVMB 46 [20240320,20240320] 'A001' several", "COPTH 63 [" + head + ",,20240320,20240320,Y,Y,Y,N,03,03] ''",
          "COPTD 59 [C001,NTD,2,20240320,A001,20240320,20240320,N,03,03] ''"}},
        {u"Y",
         u"24",
         u"",
         {"INVMB 47 'A001' 'A001' several", "COPTH 64 [" + head + ",,Y,Y,Y,N,03,03] ''",
          "COPTD 58 [C001,NTD,2,20240320,A001,N,03,03] ''"}},
        // A line invoice always asks for the deliveries of that invoice.
        {u"N",
         u"24",
         u"AB12345678",
         {"INVMB 46 [20240320,20240320] 'A001' several",
          "COPTH 42 [" + head + ",AB12345678,20240320,20240320,Y,Y,Y,N] ''",
          "COPTD 59 [C001,NTD,2,20240320,A001,20240320,20240320,N,03,03] ''"}},
        {u"Y",
         u"24",
         u"AB12345678",
         {"INVMB 47 'A001' 'A001' several", "COPTH 43 [" + head + ",AB12345678,Y,Y,Y,N] ''",
          "COPTD 58 [C001,NTD,2,20240320,A001,N,03,03] ''"}},
        // A trade return hands over its flow, whatever the version.
        {u"N",
         u"29",
         u"",
         {"INVMB 46 [20240320,20240320] 'A001' several", "COPTH 30 [" + head + ",,,20240320,20240320,Y] ''",
          "COPTD 59 [C001,NTD,2,20240320,A001,20240320,20240320,N,03,03] ''"}},
        {u"Y",
         u"29",
         u"AB12345678",
         {"INVMB 47 'A001' 'A001' several", "COPTH 31 [" + head + ",AB12345678,,Y] ''",
          "COPTD 58 [C001,NTD,2,20240320,A001,N,03,03] ''"}}}},
      {"HXDB15.0.0020",
       {{u"N",
         u"24",
         u"",
         {"INVMB 08 [20240320,20240320] 'A001' several", "COPTH 63 [" + head + ",,20240320,20240320,Y,Y,Y,N,03,03] ''",
          "COPTD 59 [C001,NTD,2,20240320,A001,20240320,20240320,N,03,03] ''"}},
        {u"Y",
         u"24",
         u"",
         {"INVMB 01 'A001' 'A001' several", "COPTH 64 [" + head + ",,Y,Y,Y,N,03,03] ''",
          "COPTD 58 [C001,NTD,2,20240320,A001,N,03,03] ''"}}}},
      {"HXDB15.0.0019",
       {{u"N",
         u"24",
         u"",
         {"INVMB 08 [20240320,20240320] 'A001' several", "COPTH 42 [" + head + ",,20240320,20240320,Y,Y,Y,N] ''",
          "COPTD 41 [C001,NTD,2,20240320,A001,20240320,20240320,N] ''"}},
        {u"Y",
         u"24",
         u"",
         {"INVMB 01 'A001' 'A001' several", "COPTH 43 [" + head + ",,Y,Y,Y,N] ''",
          "COPTD 40 [C001,NTD,2,20240320,A001,N] ''"}},
        {u"Y",
         u"29",
         u"",
         {"INVMB 01 'A001' 'A001' several", "COPTH 31 [" + head + ",,,Y] ''",
          "COPTD 40 [C001,NTD,2,20240320,A001,N] ''"}}}},
  };
  for (const Version& v : versions) {
    SCOPED_TRACE(v.tag);
    SetDBVersion(v.tag);
    if (std::string(v.tag) == "HXDB15.0.0019") SetParameter("SYS024", "2");
    StartWithLine();
    Settings({{u"TI109", u"03"}, {u"TI001C4", u"Y"}, {u"MQ070C", u"N"}});
    for (const LineCase& l : v.lines) {
      SCOPED_TRACE(plat::U8(l.validity) + " " + plat::U8(l.nature) + " " + plat::U8(l.invoice));
      Settings({{u"MQ040C", l.validity}, {u"TI001C2", l.nature}, {u"TJ041", l.invoice}});
      const std::size_t from = AskedCount();
      for (const char16_t* column : {u"TJ004", u"TJ015", u"TJ018"}) PressOnLine(column, u"F2");
      EXPECT_EQ(Asked(from), l.asked);
      EXPECT_EQ(Line(u"TJ004"), "A001") << "nothing picked, the item stays";
      EXPECT_TRUE(form->G_Valid);
    }
    const std::size_t from = AskedCount();
    PressOnLine(u"TJ008", u"F2");
    EXPECT_EQ(Asked(from).size(), std::string(v.tag) == "HXDB15.0.0019" ? 0u : 1u) << "the unit window";
  }
}

// Several items picked at once fill the line F2 was pressed on and a new
// line each, every one posted and a new empty line left after them; one
// item fills the line alone. Each item's rules bring its names and its own
// warehouse over the one the line had, and the window's columns its lot
// management.
TEST_F(Vori09PickTest, SeveralItemsPickedOnTheItemFillALineEach) {
  StartWithSystems(u"");
  TypeReturnHeader();
  EnterLines();
  Settings({{u"TJ013", u"W05"}});
  picker->Offered({1, 2, 3});
  PressOnLine(u"TJ004", u"F2");
  EXPECT_EQ(Asked(), (Names{"INVMB 46 [20240320,20240320] '' several"}));
  EXPECT_EQ(BodyLines({u"TJ003", u"TJ004", u"TJ005", u"TJ006", u"TJ013"}),
            (Names{"0001|A001|標準品|10x10|W01", "0002|A002|大小單位品||W01", "0003|A003|定重品||W02", "0004||||W02"}));
  ASSERT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 3);
  EXPECT_TRUE(form->G_Valid);
  // The lot-managed R001, by its place among the items on sale that day.
  const Names onSale = StoredRows(
      "SELECT MB001 FROM INVMB WHERE (MB030 = '' OR MB030 <= '20240320') AND (MB031 = '' OR MB031 > '20240320') "
      "ORDER BY MB001");
  const auto r001 = std::find(onSale.begin(), onSale.end(), "R001");
  ASSERT_NE(r001, onSale.end());
  picker->Offered({static_cast<int>(r001 - onSale.begin()) + 1});
  PressOnLine(u"TJ004", u"F2");
  ASSERT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(dm->cdsBody1->RecordCount(), 3);
  EXPECT_EQ(BodyLines({u"TJ003", u"TJ004", u"TJ005", u"TJ013"}).back(), "0004|R001|批號品|W05");
  EXPECT_EQ(Line(u"TJ014C"), "Y");
}

// The customer's item number window is filtered by what the person has
// typed into the cell; the picked number's item fills the line first, and
// the number is written with the customer-item rule held off.
TEST_F(Vori09PickTest, TheCustomerItemNumberPickedFillsTheItemThenTheNumber) {
  StartWithSystems(u"");
  TypeReturnHeader();
  EnterLines();
  Settings({{u"MQ040C", u"Y"}});
  form->gdBody1DBBTV->SetFocusedColumn(form->gdBody1DBBTV->GetColumnByFieldName(u"TJ029"));
  Key(u"C");
  Key(u"R");
  ASSERT_TRUE(form->gdBody1->IsEditing());
  picker->Offered({1});
  PressOnLine(u"TJ029", u"F2");
  EXPECT_EQ(Asked(), (Names{"COPMG 06 [C001,20240320,20240320] 'cr'"}));
  EXPECT_EQ(Line(u"TJ029"), "CR-001");
  EXPECT_EQ(Line(u"TJ004"), "R001");
  EXPECT_EQ(Line(u"TJ005"), "批號品");
  EXPECT_TRUE(form->G_Valid);
  // Items no longer sold are left out where the document type controls it.
  Settings({{u"MQ040C", u"N"}});
  PressOnLine(u"TJ029", u"F2");
  EXPECT_EQ(Asked(1), (Names{"COPMG 05 [C001,20240320,20240320,20240320,20240320] 'CR-001'"}));
  EXPECT_EQ(Line(u"TJ029"), "CR-001");
}

// The delivery line picked links the return line as the keys typed do:
// its data and what is still returnable come with it; the order line
// picked links the line to the order line.
TEST_F(Vori09PickTest, TheDeliveryAndOrderLinesPickedLinkTheLine) {
  StartWithSystems(u"");
  TypeReturnHeader();
  EnterLines();
  Settings({{u"MQ040C", u"Y"}});
  picker->Rows(PickedRows({PickedRow({u"2301", u"20240310001", u"0001"})}));
  PressOnLine(u"TJ015", u"F2");
  EXPECT_EQ(Line(u"TJ015") + "|" + Line(u"TJ016") + "|" + Line(u"TJ017"), "2301|20240310001|0001");
  EXPECT_EQ(Line(u"TJ004"), "A001");
  EXPECT_EQ(Line(u"TJ007"), "6");
  EXPECT_EQ(Line(u"TJ041"), "AB12345678");
  dm->cdsBody1->Post();
  Key(u"Down");
  picker->Offered({1});
  PressOnLine(u"TJ018", u"F2");
  EXPECT_EQ(Asked(1), (Names{"COPTD 58 [C001,NTD,2,20240320,,N,,] ''"}));
  EXPECT_EQ(Line(u"TJ018") + "|" + Line(u"TJ019") + "|" + Line(u"TJ020"), "2201|20240201901|0001");
  EXPECT_EQ(Line(u"TJ004"), "A001");
}

// The lot window by the company's lot source (sys123), the type's lot
// check (MQ088C), the item's lot management and the customer's lot
// selection; F11 asks the window of the same row that knows the document
// date. The windows by location fill the location too.
TEST_F(Vori09PickTest, TheLotWindowFollowsTheLotSourceTheCheckAndTheCustomersSelection) {
  struct Lot {
    const char16_t* checked;    // MQ088C
    const char16_t* managed;    // TJ014C
    const char16_t* selection;  // the customer's lot selection
    Names asked;                // F2, then F11
  };
  struct Source {
    const char* sys123;
    std::vector<Lot> lots;
    Fields after;  // the first lot picked by the last window
  };
  const Source sources[] = {
      {"Y",
       {{u"Y", u"Y", u"1", {"INVMU 11 [R001,W05,01] ''", "INVMU 13 [R001,W05,01,20240320] ''"}},
        {u"Y", u"T", u"2", {"INVMU 11 [R001,W05,01] ''", "INVMU 13 [R001,W05,01,20240320] ''"}},
        {u"Y", u"Y", u"3", {"INVMU 12 [R001,W05,01,20240601] ''", "INVMU 16 [R001,W05,01,20240601,20240320] ''"}},
        {u"N", u"Y", u"1", {"INVME 01 'R001' ''", "INVME 05 [R001,20240320] ''"}},
        {u"Y", u"W", u"1", {}},
        {u"Y", u"N", u"1", {}},
        {u"Y", u"Y", u"4", {}},
        {u"", u"Y", u"1", {}},
        {u"Y", u"Y", u"1", {"INVMU 11 [R001,W05,01] ''", "INVMU 13 [R001,W05,01,20240320] ''"}}},
       {{u"TJ014", "20240320007"}, {u"TJ049", "L01"}}},
      {"N",
       {{u"Y", u"Y", u"2", {"INVMF 10 [R001,W05] ''", "INVMF 36 [R001,W05,01,20240320] ''"}},
        {u"Y", u"Y", u"3", {"INVMF 13 [R001,W05,20240601] ''", "INVMF 42 [R001,W05,01,20240601,20240320] ''"}},
        {u"N", u"N", u"9", {"INVME 01 'R001' ''", "INVME 05 [R001,20240320] ''"}}},
       {{u"TJ014", "20240320007"}}},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.sys123);
    SetParameter("sys123", s.sys123);
    StartWithLine(u"R001");
    ASSERT_EQ(Line(u"TJ013"), "W05");
    for (const Lot& l : s.lots) {
      SCOPED_TRACE(plat::U8(l.checked) + " " + plat::U8(l.managed) + " " + plat::U8(l.selection));
      Settings({{u"MQ088C", l.checked}, {u"TJ014C", l.managed}, {u"TJ095", u"20240601"}, {u"TJ014", u""}});
      dm->FCOPMA149 = l.selection;
      const std::size_t from = AskedCount();
      PressOnLine(u"TJ014", u"F2");
      PressOnLine(u"TJ014", u"F11");
      EXPECT_EQ(Asked(from), l.asked);
      EXPECT_FALSE(form->F11CALL);
    }
    // The last row's F11 window picks its first lot.
    picker->Offered({1});
    PressOnLine(u"TJ014", u"F11");
    for (const auto& [field, value] : s.after) EXPECT_EQ(Line(field), value) << plat::U8(field);
    EXPECT_FALSE(form->F11CALL);
  }
}

// ---- F3 and F4 ------------------------------------------------------------------------------

// F3 on the project lists every open project, on the pick-up address asks
// the address service and splits a long answer over the address's two
// lines; on the line it picks the item from the customer's price list (the
// row's names, units and price stand), the customer's item number as F2
// does, and the location by the type's setting.
TEST_F(Vori09PickTest, F3OpensTheSecondWindowOfTheProjectTheAddressAndTheLineColumns) {
  auto address = plat::com::DispatchTable::Create();
  const plat::WideString longAddress =
      u"新北市五股區五權路一段一二三巷四五號六樓之七新北市五股區五權路一段一二三巷四五號六樓之七新北市五股區五權路一段"
      u"一二三巷四五號六樓之七新北市五股區工業區";
  ASSERT_GT(longAddress.size(), 72u);
  address->Returns(u"PopupAddress", plat::VarArrayOf({Variant(longAddress), Variant(u"248")}));
  plat::winsys::RegisterFactory(u"MerrowC.Class1", [&] { return plat::DispatchPtr(address); });
  StartWithSystems(u"");
  TypeReturnHeader();
  picker->Offered({1});
  PressOnHead(u"edTI058", u"F3");
  PressOnHead(u"edTI046", u"F3");
  plat::winsys::UnregisterFactory(u"MerrowC.Class1");
  EXPECT_EQ(Asked(), (Names{"PCSMD 23 [C001] ''"}));
  EXPECT_EQ(Head(u"TI058"), "PJ01");
  EXPECT_EQ(Head(u"TI046"), plat::U8(longAddress.substr(0, 72)));
  EXPECT_EQ(Head(u"TI047"), plat::U8(longAddress.substr(72)));
  EnterLines();
  Press({"the item from the customer's price list, on a new line",
         u"TJ004",
         [&] { picker->Offered({2}); },
         {"COPMB 04 [C001,NTD,20240320,20240320,20240320,20240320] ''"},
         {{u"TJ004", "A001"}, {u"TJ008", "DZ"}, {u"TJ011", "60"}, {u"TJ005", "標準品"}, {u"TJ014C", "N"}}},
        u"F3");
  EXPECT_TRUE(form->G_Valid);
  // The line's item typed over: R001 in W05, whose locations hold lots.
  TypeLine(u"R001", u"1");
  ASSERT_EQ(Line(u"TJ013"), "W05");
  const Case cases[] = {
      {"the location among the warehouse's, where the type lists them",
       u"TJ049",
       [&] {
         Settings({{u"MQ010C", u"1"}, {u"TJ049", u""}});
         picker->Offered({1});
       },
       {"CMSPC 03 [W05] ''"},
       {{u"TJ049", "L-01"}}},
      {"the location with its lot, where the type does not list them",
       u"TJ049",
       [&] {
         Settings({{u"MQ010C", u"0"}, {u"TJ049", u""}});
         picker->Offered({3});
       },
       {"INVMU 01 [R001,W05] ''"},
       {{u"TJ049", "L-01"}, {u"TJ014", "L-OLD"}, {u"TJ096", "20240630"}}},
      {"the customer's item number, as F2 picks it",
       u"TJ029",
       [&] { picker->Offered({1}); },
       {"COPMG 05 [C001,20240320,20240320,20240320,20240320] 'CR-001'"},
       {{u"TJ029", "CR-001"}, {u"TJ004", "R001"}}},
  };
  for (const Case& c : cases) Press(c, u"F3");
  EXPECT_TRUE(form->G_Valid);
}

// F3 on the lot asks the code-window service for a coding rule: a rule
// without "*" is the lot; the first run of "*" is the running number, which
// follows the item's highest lot of the rule; a rule used up is refused and
// leaves the lot empty. No rule chosen, no service or an item without lots
// write nothing.
TEST_F(Vori09PickTest, F3OnTheLotMakesTheNextNumberOfTheChosenCodingRule) {
  auto codes = plat::com::DispatchTable::Create();
  plat::WideString rule;
  std::vector<Variant> asked;
  codes->On(u"ShowTree", [&](std::vector<Variant>& args) {
    asked = args;
    return Variant(rule);
  });
  plat::winsys::RegisterFactory(u"LorvexC.Class1", [&] { return plat::DispatchPtr(codes); });
  Answer(u"WA00011", plat::ui::mrOk);
  StartWithLine(u"R001");
  struct Rule {
    const char16_t* rule;
    std::string lot;
    Names messages;
  };
  const Rule rules[] = {
      {u"L-OLD", "L-OLD", {}},
      // R001's highest lot of eleven characters from 2024032 is 20240321999.
      {u"2024032****", "20240322000", {"WA00011"}},
      {u"X2024****Y", "X20240001Y", {"WA00011"}},
      {u"X20**A**", "X2001A**", {"WA00011"}},
      {u"Z****", "", {"E100106"}},
  };
  for (const Rule& r : rules) {
    SCOPED_TRACE(plat::U8(r.rule));
    rule = r.rule;
    Settings({{u"TJ014", u"L-OLD"}});
    const std::size_t seen = driver.Dialogs().size();
    PressOnLine(u"TJ014", u"F3");
    EXPECT_EQ(Line(u"TJ014"), r.lot);
    Names shown;
    for (std::size_t i = seen; i < driver.Dialogs().size(); ++i)
      shown.push_back(plat::U8(driver.Dialogs()[i].request.code));
    EXPECT_EQ(shown, r.messages);
    EXPECT_TRUE(form->G_Valid2);
  }
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(plat::VarToStr(plat::VarArrayItem(asked[0], 0)), u"9");
  EXPECT_EQ(plat::VarToStr(plat::VarArrayItem(asked[0], 3)), u"L-OLD") << "the lot the rule replaces";
  // No rule chosen; an item without lot management; no service.
  rule = u"";
  Settings({{u"TJ014", u"L-OLD"}});
  PressOnLine(u"TJ014", u"F3");
  rule = u"Q****";
  Settings({{u"TJ014C", u"N"}});
  PressOnLine(u"TJ014", u"F3");
  EXPECT_EQ(codes->CallCount(u"ShowTree"), 6);
  Settings({{u"TJ014C", u"Y"}});
  plat::winsys::UnregisterFactory(u"LorvexC.Class1");
  PressOnLine(u"TJ014", u"F3");
  EXPECT_EQ(Line(u"TJ014"), "L-OLD");
}

// F4 on the item takes over the delivery lines picked, a return line each,
// with the window the version, the line's invoice and the type's validity
// control choose; the item's tax type comes from the column after the
// delivery's member fields. F4 off the item opens nothing.
TEST_F(Vori09PickTest, F4OnTheItemTakesOverTheDeliveryLinesPicked) {
  struct TakeOver {
    const char16_t* validity;  // MQ040C
    const char16_t* invoice;   // TJ041
    std::string asked;
  };
  struct Version {
    const char* tag;
    std::vector<TakeOver> cases;
  };
  const Version versions[] = {
      {"HXDB15.0.0030",
       {{u"N", u"", "COPTH 59 [C001,NTD,2,2,20240320,,20240320,20240320,,Y,Y,Y,N,03,03] 'A001' several"},
        {u"Y", u"", "COPTH 60 [N,C001,NTD,2,2,20240320,,,Y,Y,Y,N,03,03] 'A001' several"},
        {u"N", u"AB00000001",
         "COPTH 62 [C001,NTD,2,2,20240320,,20240320,20240320,AB00000001,,Y,Y,Y,N,03,03] 'A001' several"},
        {u"Y", u"AB00000001", "COPTH 61 [C001,NTD,2,2,20240320,,AB00000001,,Y,Y,Y,N,03,03] 'A001' several"}}},
      {"HXDB15.0.0019",
       {{u"N", u"", "COPTH 38 [C001,NTD,2,2,20240320,,20240320,20240320,,,Y,Y,Y,N] 'A001' several"},
        {u"Y", u"", "COPTH 39 [N,C001,NTD,2,2,20240320,,,Y,Y,Y,N] 'A001' several"},
        {u"N", u"AB00000001", "COPTH 41 [C001,NTD,2,2,20240320,,20240320,20240320,AB00000001,,Y,Y,Y,N] 'A001' several"},
        {u"Y", u"AB00000001", "COPTH 40 [C001,NTD,2,2,20240320,,AB00000001,,Y,Y,Y,N] 'A001' several"}}},
  };
  for (const Version& v : versions) {
    SCOPED_TRACE(v.tag);
    SetDBVersion(v.tag);
    StartWithLine();
    Settings({{u"TI109", u"03"}, {u"TI001C4", u"Y"}, {u"MQ070C", u"N"}});
    for (const TakeOver& c : v.cases) {
      SCOPED_TRACE(plat::U8(c.validity) + " " + plat::U8(c.invoice));
      Settings({{u"MQ040C", c.validity}, {u"TJ041", c.invoice}});
      const std::size_t from = AskedCount();
      PressOnLine(u"TJ004", u"F4");
      EXPECT_EQ(Asked(from), Names{c.asked});
      EXPECT_TRUE(form->G_Valid6);
      EXPECT_FALSE(form->G_Valid7);
    }
    const std::size_t from = AskedCount();
    PressOnLine(u"TJ007", u"F4");
    // The line names no order line and its invoice no date: the order
    // check and the invoice are off again before the person leaves the
    // line for the header.
    Settings({{u"TI001C4", u"N"}, {u"TJ041", u""}});
    PressOnHead(u"edTI004", u"F4");
    EXPECT_EQ(AskedCount(), from);
  }
  // Two delivery lines of C001 taken over on the newest database: the
  // current line and a new one, and a third left open.
  SetDBVersion("HXDB15.0.0030");
  StartWithSystems(u"");
  TypeReturnHeader();
  // A three-copy invoice, which may carry the tax-free line taken over.
  Settings({{u"TI012", u"3"}});
  EnterLines();
  Settings({{u"MQ040C", u"Y"}});
  auto row = [](const char16_t* type, const char16_t* number, const char16_t* line, const char16_t* taxType) {
    std::vector<Variant> columns(31, Variant(u""));
    columns[8] = Variant(type);
    columns[9] = Variant(number);
    columns[10] = Variant(line);
    columns[30] = Variant(taxType);
    return Variant(plat::VarArray::Of(std::move(columns)));
  };
  picker->Rows(PickedRows({row(u"2301", u"20240310001", u"0001", u"1"), row(u"2301", u"20240310001", u"0002", u"2")}));
  PressOnLine(u"TJ004", u"F4");
  EXPECT_EQ(BodyLines({u"TJ003", u"TJ004", u"TJ015", u"TJ016", u"TJ017"}),
            (Names{"0001|A001|2301|20240310001|0001", "0002|DL01|2301|20240310001|0002", "0003||||"}));
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  dm->cdsBody1->First();
  EXPECT_EQ(Line(u"TJ055"), "1");
  dm->cdsBody1->Next();
  EXPECT_EQ(Line(u"TJ055"), "2");
}

}  // namespace
