// A new sales return filled from a sales delivery: the command's refusals
// through its ribbon button, and the copy itself on a return whose type,
// number, date and customer were typed into the window, saved through the
// window and read back from the database file (header COPTI, lines COPTJ,
// serial ranges COPTZ).
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Bars.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;

// The seeded delivery 2301-20240320001 of C001: line 0001 3 PCS of A001 at
// 10 with the serials SN0001 to SN0003, line 0002 2 PCS of the lot-managed
// DL01 at 20 from the lot L2403.
constexpr char16_t kDeliveryNumber[] = u"20240320001";

class Vori09CopyTest : public returntest::Vori09Test {
 protected:
  // A new return of 2401 for C001 on 2024-03-20, typed as a person types
  // it, then filled from the delivery.
  void CopyIntoNewReturn(plat::WideView number = kDeliveryNumber) {
    TypeReturnHeader(u"2401", u"20240300001", u"2024/03/20", u"C001");
    form->CopyFromCOPTG(plat::VarArrayOf({Variant(u"2301"), Variant(plat::WideString(number))}));
  }
  // The return saved with the second save button, as a new one is.
  void SaveReturn() {
    Do(ModalStep::Click(u"btnSave2"));
    ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(MessageTexts());
    ASSERT_EQ(form->DataPhase(), dpBrowse);
  }
  // The lines of the return being entered, as the data module holds them,
  // each line's fields joined by "|".
  Names Lines(std::initializer_list<const char16_t*> fields) const {
    Names out;
    plat::data::ClientDataSet* body = dm->cdsBody1;
    const plat::data::Bookmark at = body->GetBookmark();
    for (body->First(); !body->Eof(); body->Next()) {
      std::string line;
      for (const char16_t* field : fields)
        line += (line.empty() ? "" : "|") + plat::U8(body->FieldByName(field)->AsString());
      out.push_back(line);
    }
    if (body->BookmarkValid(at)) body->GotoBookmark(at);
    return out;
  }
  Names HeadFields(std::initializer_list<const char16_t*> fields) const {
    Names out;
    for (const char16_t* field : fields) out.push_back(Head(field));
    return out;
  }
  // The stored rows of the return saved last, by its number.
  Names Stored(const std::string& table, const std::string& columns, const std::string& prefix,
               const std::string& order) {
    return StoredRows("SELECT " + columns + " FROM " + table + " WHERE " + prefix + "001 = '2401' AND " + prefix +
                      "002 = '" + Head(u"TI002") + "' ORDER BY " + order);
  }
};

// The main road: the serials taken over on the person's word, every header
// value and line the delivery gives, and what the save stores of them.
TEST_F(Vori09CopyTest, TheDeliveryFillsTheNewReturnAndIsSavedWithItsLinesAndSerials) {
  SetParameter("PSMMA009", "Y");
  Answer(u"C100044", plat::ui::mrOk);
  StartWithSystems(u"PSM");
  CopyIntoNewReturn();
  EXPECT_EQ(MessageTexts(), (Names{"C100044 是否一併複製銷貨單的產品序號？"}));
  EXPECT_EQ(form->FTG001, plat::WideString(u"2301"));
  EXPECT_EQ(form->FTG002, plat::WideString(kDeliveryNumber));
  EXPECT_TRUE(form->G_Valid3);
  EXPECT_TRUE(form->G_Valid11);
  EXPECT_EQ(HeadFields({u"TI004", u"TI005", u"TI006", u"TI007", u"TI008", u"TI009", u"TI012", u"TI013", u"TI014",
                        u"TI015", u"TI017", u"TI020", u"TI021", u"TI023", u"TI036", u"TI039", u"TI046", u"TI047",
                        u"TI049", u"TI055", u"TI056", u"TI057", u"TI081", u"TI088", u"TI106", u"TI122", u"TI125"}),
            (Names{"C001",
                   "D01",
                   "S001",
                   "01",
                   "NTD",
                   "1",
                   "2",
                   "2",
                   "",
                   "04595257",
                   "",
                   "三月退貨",
                   "台北示範客戶股份有限公司",
                   "備註一",
                   "0.05",
                   "P01",
                   "台北市信義路1號",
                   "三樓",
                   "陳先生",
                   "N",
                   "採購部",
                   "林小姐",
                   "1",
                   "-5",
                   "02-2345-6789",
                   "TW",
                   "信義區"}));
  EXPECT_TRUE(dm->cdsMain->FieldByName(u"TI014")->ReadOnly());
  EXPECT_EQ(HeadFields({u"TI108", u"TI109"}), (Names{"Y", ""}));
  EXPECT_EQ(Lines({u"TJ003", u"TJ004", u"TJ007", u"TJ011", u"TJ012", u"TJ031", u"TJ032", u"TJ014", u"TJ014C1", u"TJ096",
                   u"TJ057", u"TJ056", u"TJ041", u"TJ042", u"TJ069", u"MB178C"}),
            (Names{"0001|A001|3|10|30|30|2||N||||EF11223344|20240318|3|SN0003",
                   "0002|DL01|2|20|40|40|2|L2403|Y|20240831|20240601|20240301|EF11223344|20240318|0|"}));
  EXPECT_EQ(HeadFields({u"TI010", u"TI011"}), (Names{"70", "4"}));

  SaveReturn();
  EXPECT_EQ(
      Stored("COPTI", "TI004, TI008, TI010, TI011, TI013, TI015, TI021, TI036, TI046, TI088, TI122", "TI", "TI002"),
      Names{"C001|NTD|70.0|4.0|2|04595257|台北示範客戶股份有限公司|0.05|台北市信義路1號|-5.0|TW"});
  EXPECT_EQ(Stored("COPTJ", "TJ003, TJ004, TJ007, TJ012, TJ015, TJ016, TJ017, TJ041, TJ069", "TJ", "TJ003"),
            (Names{"0001|A001|3.0|30.0|2301|20240320001|0001|EF11223344|3.0",
                   "0002|DL01|2.0|40.0|2301|20240320001|0002|EF11223344|0.0"}));
  EXPECT_EQ(Stored("COPTZ", "TZ003, TZ004, TZ005, TZ006, TZ008, TZ009, TZ010, TZ011", "TZ", "TZ003, TZ004"),
            Names{"0001|SN0001|SN0003|3.0|SN|4|SN****|A001"});
}

// The whole road as a person takes it: the copy command's dialog names the
// delivery, the return filled from it is saved and confirmed, and its
// invoice data change after the confirm; header, lines and serials read
// back from the database file.
TEST_F(Vori09CopyTest, ADeliveryCopiedThroughTheCommandIsSavedConfirmedAndItsInvoiceDataChanged) {
  SetParameter("PSMMA009", "Y");
  Answer(u"C100044", plat::ui::mrOk);
  UseHostTransactionManager();
  StartWithSystems(u"PSM");
  AddReturn();
  Type(u"edTI001", u"2401");
  Type(u"edTI034", u"2024/03/25");
  Type(u"edTI004", u"C001");
  driver.ScriptModal(u"frmVori09DF", {ModalStep::Type(u"ed001", u"2301"), ModalStep::Type(u"ed002", kDeliveryNumber),
                                      ModalStep::Click(u"btnOK")});
  Do(ModalStep::Click(u"btnCopy"));
  EXPECT_EQ(Lines({u"TJ004", u"TJ007", u"TJ041", u"TJ069"}), (Names{"A001|3|EF11223344|3", "DL01|2|EF11223344|0"}));
  SaveReturn();

  ASSERT_TRUE(form->btnConfirm->Enabled());
  Do(ModalStep::Click(u"btnConfirm"));
  EXPECT_EQ(Stored("COPTI", "TI004, TI019, TI034", "TI", "TI002"), Names{"C001|Y|20240325"});
  EXPECT_EQ(Stored("COPTJ", "TJ003, TJ004, TJ007, TJ021, TJ015 || '-' || TJ016 || '-' || TJ017", "TJ", "TJ003"),
            (Names{"0001|A001|3.0|Y|2301-20240320001-0001", "0002|DL01|2.0|Y|2301-20240320001-0002"}));
  EXPECT_EQ(Stored("COPTZ", "TZ003, TZ004, TZ005", "TZ", "TZ003, TZ004"), Names{"0001|SN0001|SN0003"});

  ASSERT_TRUE(form->btnReConfirm->Enabled());
  driver.ScriptModal(u"frmVori09DF", {ModalStep::Type(u"edTI021", u"台北示範客戶(退貨)"), ModalStep::Click(u"btnOK")});
  Do(ModalStep::Click(u"btnReConfirm"));
  EXPECT_EQ(Stored("COPTI", "TI019, TI021", "TI", "TI002"), Names{"Y|台北示範客戶(退貨)"});
}

// The command refuses, in this order, a return with lines, one without its
// type or number and a multi-party-trade return without its flow; a return
// that passes them opens the dialog, whose cancel takes nothing over.
TEST_F(Vori09CopyTest, TheCommandRefusesAReturnWithLinesOrWithoutItsKeysOrFlowAndACancelTakesNothing) {
  // Numbered by hand, the type leaves the number to the person.
  db->Execute(u"UPDATE CMSMQ SET MQ004 = '4' WHERE MQ001 = '2401'");
  Start(u"TI001 <> N''");
  AddReturn();
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Names messages;
  };
  // What is typed into the header reaches its field when the person
  // leaves the edit; the ribbon's button takes no focus.
  auto typeHeader = [&](std::initializer_list<std::pair<const char16_t*, const char16_t*>> edits) {
    for (const auto& [edit, text] : edits) Type(edit, text);
    Do(ModalStep::Focus(u"edTI034"));
  };
  const Case cases[] = {
      {"no type", [] {}, {"E000003 銷退單別 不可空白！"}},
      {"no number",
       [&] {
         typeHeader({{u"edTI001", u"2401"}});
       },
       {"E000003 銷退單號 不可空白！"}},
      {"a multi-party-trade return without its flow",
       [&] {
         typeHeader({{u"edTI001", u"2901"}, {u"edTI002", u"20240300001"}});
       },
       {"E000003 流程代號 不可空白！"}},
      {"the dialog cancelled",
       [&] {
         typeHeader({{u"edTI001", u"2401"}, {u"edTI002", u"20240300001"}, {u"edTI004", u"C001"}});
       },
       {}},
      {"a line being typed",
       [&] {
         EnterLines();
         TypeLine(u"A001", u"1");
       },
       {"E100160 單身已有資料，不可複製前置單據！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const std::size_t seen = driver.Dialogs().size();
    Do(ModalStep::Click(u"btnCopy"));
    EXPECT_EQ(MessageTexts(seen), c.messages);
    EXPECT_EQ(form->FTG002, plat::WideString());
    EXPECT_FALSE(form->G_Valid11);
    EXPECT_TRUE(form->G_Valid7);
  }
  // The line typed was posted before the command looked at the lines.
  EXPECT_EQ(Lines({u"TJ004", u"TJ007"}), Names{"A001|1"});
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsBrowse);
}

// A delivery the header lookup does not find leaves the return as it was
// and says nothing; a delivery without lines to return fills the header
// only.
TEST_F(Vori09CopyTest, AnUnknownDeliveryChangesNothingAndOneWithoutLinesFillsOnlyTheHeader) {
  Start(u"TI001 <> N''");
  CopyIntoNewReturn(u"20249999999");
  EXPECT_EQ(HeadFields({u"TI004", u"TI020", u"TI088", u"TI122"}), (Names{"C001", "", "0", ""}));
  EXPECT_TRUE(dm->cdsBody1->IsEmpty());
  EXPECT_EQ(MessageTexts(), Names{});
  EXPECT_TRUE(form->G_Valid3);

  db->Execute(u"UPDATE COPTH SET TH020 = 'N' WHERE TH001 = '2301' AND TH002 = '20240320001'");
  form->CopyFromCOPTG(plat::VarArrayOf({Variant(u"2301"), Variant(kDeliveryNumber)}));
  EXPECT_EQ(HeadFields({u"TI020", u"TI088", u"TI122"}), (Names{"三月退貨", "-5", "TW"}));
  EXPECT_TRUE(dm->cdsBody1->IsEmpty());
  EXPECT_EQ(MessageTexts(), Names{});
}

// Items off sale on the return's date: a return type that refuses them
// takes no line of them and names their delivery lines; one that allows
// them takes every line and names the return lines.
TEST_F(Vori09CopyTest, ItemsOffSaleAreLeftOutAndNamedOrTakenAndNamedByTheReturnType) {
  struct Case {
    const char* what;
    const char16_t* refuses;  // MQ040 of the return type
    std::vector<const char16_t*> stopped;
    Names lines, messages;
  };
  const Case cases[] = {
      {"one refused", u"N", {u"DL01"}, {"0001|A001"}, {"W100131 下列序號的品號不在有效日期內：0002"}},
      {"both refused", u"N", {u"A001", u"DL01"}, {}, {"W100131 下列序號的品號不在有效日期內：0001,0002"}},
      {"allowed", u"Y", {u"DL01"}, {"0001|A001", "0002|DL01"}, {"W100131 下列序號的品號不在有效日期內：0002"}},
      {"all on sale", u"Y", {}, {"0001|A001", "0002|DL01"}, {}},
  };
  Start(u"TI001 <> N''");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->Execute(u"UPDATE CMSMQ SET MQ040 = ? WHERE MQ001 = '2401'", {Variant(c.refuses)});
    db->Execute(u"UPDATE INVMB SET MB031 = '' WHERE MB001 IN ('A001', 'DL01')");
    for (const char16_t* item : c.stopped)
      db->Execute(u"UPDATE INVMB SET MB031 = '20240301' WHERE MB001 = ?", {Variant(item)});
    const std::size_t seen = driver.Dialogs().size();
    CopyIntoNewReturn();
    EXPECT_EQ(Lines({u"TJ003", u"TJ004"}), c.lines);
    EXPECT_EQ(MessageTexts(seen), c.messages);
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// What the delivery line still holds after the other returns: the quantity,
// amount and tax the server counts, a remainder taken whole priced from its
// amount (and the delivery's discount), nothing left giving no serials, and
// more taken than delivered a negative line.
TEST_F(Vori09CopyTest, TheLineTakesWhatIsStillReturnableAndTheRemaindersPriceFromItsAmount) {
  struct Case {
    const char* what;
    double returned, amount, tax;  // what another stored return took of line 0001
    double discount;               // the delivery line's discount rate TH025
    bool ordered;                  // the delivery line delivered the order line 2201-20240201901-0001 (90 %)
    std::string line;              // TJ007|TJ031|TJ032|TJ012|TJ011|TJ069
    int serialRanges;
  };
  const Case cases[] = {
      {"nothing returned yet", 0, 0, 0, 1, false, "3|30|2|30|10|3", 1},
      {"the remainder", 1, 9, 0, 1, false, "2|21|2|21|10.5|3", 1},
      {"the remainder at the delivery's discount", 1, 9, 0, 0.5, true, "2|21|2|21|21|3", 1},
      {"the remainder at the order's discount", 1, 9, 0, 0, true, "2|21|2|21|11.67|3", 1},
      {"all returned", 3, 30, 2, 1, false, "0|0|0|0|10|0", 0},
      {"more returned than delivered", 5, 50, 3, 1, false, "-2|-20|-1|-20|10|3", 1},
  };
  SetParameter("PSMMA009", "Y");
  Answer(u"C100044", plat::ui::mrOk);
  StartWithSystems(u"PSM");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->Execute(u"DELETE FROM COPTJ WHERE TJ002 = '20240300090'");
    db->Execute(
        u"UPDATE COPTH SET TH025 = ?, TH014 = ?, TH015 = ?, TH016 = ? WHERE TH001 = '2301' AND TH002 = "
        u"'20240320001' AND TH003 = '0001'",
        {Variant(c.discount), Variant(c.ordered ? u"2201" : u""), Variant(c.ordered ? u"20240201901" : u""),
         Variant(c.ordered ? u"0001" : u"")});
    if (c.returned != 0)
      db->Execute(
          u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007, TJ008, TJ030, "
          u"TJ021, TJ015, TJ016, TJ017, TJ031, TJ032, TJ033, TJ034) VALUES ('DEMO', 'DEMO', '20240319', 1, '2401', "
          u"'20240300090', '0001', 'A001', ?, 'PCS', '1', 'N', '2301', '20240320001', '0001', ?, ?, ?, ?)",
          {Variant(c.returned), Variant(c.amount), Variant(c.tax), Variant(c.amount), Variant(c.tax)});
    CopyIntoNewReturn();
    dm->cdsBody1->First();
    EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TJ004")->AsString()), "A001");
    EXPECT_EQ(Lines({u"TJ007", u"TJ031", u"TJ032", u"TJ012", u"TJ011", u"TJ069"}).front(), c.line);
    dm->cdsBody1->First();
    EXPECT_EQ(dm->cdsFoot2->RecordCount(), c.serialRanges);
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// The line's amount holds its tax for a tax-included return, and for a
// tax-added one whose type prices with tax; otherwise it is the untaxed
// amount.
TEST_F(Vori09CopyTest, TheLinesAmountHoldsTheTaxByTheTaxTypeAndTheTypesPricing) {
  struct Case {
    const char16_t *taxType, *withTax;  // the delivery's TG017, the return type's MQ070
    std::string amounts;                // TJ012|TJ031|TJ032 of line 0001
  };
  const Case cases[] = {
      {u"1", u"N", "32|30|2"},
      {u"2", u"Y", "32|30|2"},
      {u"2", u"N", "30|30|2"},
      {u"4", u"Y", "30|30|2"},
  };
  Start(u"TI001 <> N''");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.taxType) + plat::U8(c.withTax));
    db->Execute(u"UPDATE COPTG SET TG017 = ? WHERE TG001 = '2301' AND TG002 = '20240320001'", {Variant(c.taxType)});
    db->Execute(u"UPDATE CMSMQ SET MQ070 = ? WHERE MQ001 = '2401'", {Variant(c.withTax)});
    CopyIntoNewReturn();
    EXPECT_EQ(Head(u"TI013"), plat::U8(c.taxType));
    EXPECT_EQ(Lines({u"TJ012", u"TJ031", u"TJ032"}).front(), c.amounts);
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// A delivery without an invoice of its own gives each line its receivable's
// invoice; a line no receivable billed has none.
TEST_F(Vori09CopyTest, ADeliveryWithoutAnInvoiceGivesEachLineItsReceivablesInvoice) {
  db->Execute(u"UPDATE COPTG SET TG014 = '', TG021 = '' WHERE TG001 = '2301' AND TG002 = '20240320001'");
  db->Execute(
      u"INSERT INTO ACRTA (COMPANY, CREATOR, CREATE_DATE, FLAG, TA001, TA002, TA023, TA036, TA038, TA049) VALUES "
      u"('DEMO', 'DEMO', '20240319', 1, '6101', 'AR-0090', '2', 'GH55667788', '20240319', 'Y')");
  db->Execute(
      u"INSERT INTO ACRTB (COMPANY, CREATOR, CREATE_DATE, FLAG, TB001, TB002, TB003, TB005, TB006, TB007) VALUES "
      u"('DEMO', 'DEMO', '20240319', 1, '6101', 'AR-0090', '0001', '2301', '20240320001', '0001')");
  Start(u"TI001 <> N''");
  CopyIntoNewReturn();
  EXPECT_EQ(Lines({u"TJ003", u"TJ041", u"TJ042", u"TJ073"}), (Names{"0001|GH55667788|20240319|Y", "0002|||N"}));
  SaveReturn();
  EXPECT_EQ(Stored("COPTJ", "TJ003, TJ041, TJ042", "TJ", "TJ003"), (Names{"0001|GH55667788|20240319", "0002||"}));
}

// An older database's header lookup has no pick-up address fields: those
// the return holds stay as they are.
TEST_F(Vori09CopyTest, AnOlderDatabaseLeavesThePickupAddressFieldsAsTheyAre) {
  SetDBVersion("HXDB15.0.0030");
  Start(u"TI001 <> N''");
  TypeReturnHeader(u"2401", u"20240300001", u"2024/03/20", u"C001");
  SetFieldByString(dm->cdsMain->FieldByName(u"TI122"), u"JP", false);
  form->CopyFromCOPTG(plat::VarArrayOf({Variant(u"2301"), Variant(kDeliveryNumber)}));
  EXPECT_EQ(HeadFields({u"TI020", u"TI088", u"TI122", u"TI123", u"TI124", u"TI125"}),
            (Names{"三月退貨", "-5", "JP", "", "", ""}));
  EXPECT_EQ(Lines({u"TJ004"}), (Names{"A001", "DL01"}));
}

// Serials are taken over only where the serial system is on, the company
// keeps serials and the person agrees; otherwise no line counts any.
TEST_F(Vori09CopyTest, SerialsAreTakenOverOnlyWhenTheSerialSystemIsOnAndThePersonAgrees) {
  struct Case {
    const char* what;
    const char16_t* systems;
    const char* parameter;  // PSMMA009
    Names messages;
  };
  const Case cases[] = {
      {"the serial system off", u"PSM=N", "Y", {}},
      {"the company keeps no serials", u"PSM", "N", {}},
      {"declined", u"PSM", "Y", {"C100044"}},
  };
  // Where the question is asked, the person declines.
  Answer(u"C100044", plat::ui::mrCancel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetParameter("PSMMA009", c.parameter);
    StartWithSystems(c.systems);
    const std::size_t seen = driver.Dialogs().size();
    CopyIntoNewReturn();
    Names shown;
    for (const std::string& m : MessageTexts(seen)) shown.push_back(m.substr(0, 7));
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(Lines({u"TJ004", u"TJ069", u"MB178C"}), (Names{"A001|0|", "DL01|0|"}));
    dm->cdsBody1->First();
    EXPECT_EQ(dm->cdsFoot2->RecordCount(), 0);
  }
}

// A line without a lot of its own dates it from the return's date by the
// item's shelf life and re-inspection period in the item's unit; a unit the
// dates cannot be counted in leaves them empty. A return type that numbers
// lots gives the line a lot of the expiry date or of the return's date.
TEST_F(Vori09CopyTest, ALineWithoutALotIsDatedByTheItemsShelfLifeInItsUnitAndNumberedByTheReturnType) {
  struct Case {
    const char16_t* unit;  // MB164 of DL01: a shelf life of 6, a re-inspection after 3
    const char16_t* lots;  // MQ094 of the return type, with two digits of serial
    std::string lot;       // TJ014
    std::string dates;     // TJ096|TJ057|TJ056
  };
  const Case cases[] = {
      {u"1", u"N", "", "20240326|20240323|20240320"},
      {u"2", u"N", "", "20240920|20240620|20240320"},
      {u"3", u"N", "", "20300320|20270320|20240320"},
      {u"7", u"N", "", "||"},
      {u"2", u"1", "2024092001", "20240920|20240620|20240320"},
      {u"2", u"2", "2024032001", "20240920|20240620|20240320"},
  };
  db->Execute(u"UPDATE COPTH SET TH017 = '' WHERE TH001 = '2301' AND TH002 = '20240320001' AND TH003 = '0002'");
  Start(u"TI001 <> N''");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.unit) + plat::U8(c.lots));
    db->Execute(u"UPDATE INVMB SET MB164 = ? WHERE MB001 = 'DL01'", {Variant(c.unit)});
    db->Execute(u"UPDATE CMSMQ SET MQ094 = ?, MQ095 = '2' WHERE MQ001 = '2401'", {Variant(c.lots)});
    CopyIntoNewReturn();
    dm->cdsBody1->Last();
    EXPECT_EQ(Line(u"TJ004") + "|" + Line(u"TJ014") + "|" + Line(u"TJ014C1"), "DL01|" + c.lot + "|N");
    EXPECT_EQ(Line(u"TJ096") + "|" + Line(u"TJ057") + "|" + Line(u"TJ056"), c.dates);
    Do(ModalStep::Click(u"btnCancel"));
  }
}

// The lines of a copy are posted with their checks quiet; the save after
// the copy posts the current line again, so its checks run: a line another
// return took the rest of in the meantime is refused. Once a save ran, a
// later save of the return posts no line again.
TEST_F(Vori09CopyTest, TheSaveAfterACopyChecksTheCurrentLineOnceAndALaterSaveLeavesTheLinesAlone) {
  Start(u"TI001 <> N''");
  CopyIntoNewReturn();
  db->Execute(
      u"INSERT INTO COPTJ (COMPANY, CREATOR, CREATE_DATE, FLAG, TJ001, TJ002, TJ003, TJ004, TJ007, TJ008, TJ030, "
      u"TJ021, TJ015, TJ016, TJ017) VALUES ('DEMO', 'DEMO', '20240319', 1, '2401', '20240300090', '0001', 'DL01', 2, "
      u"'PCS', '1', 'N', '2301', '20240320001', '0002')");
  const Names before = StoredRows("SELECT COUNT(*) FROM COPTI");
  const std::size_t seen = driver.Dialogs().size();
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_EQ(MessageTexts(seen), (Names{"E101031 超過銷貨單可退數量！可退數量：0，可退贈/備品量：0"}));
  EXPECT_EQ(form->DataPhase(), dpInsert);
  EXPECT_EQ(StoredRows("SELECT COUNT(*) FROM COPTI"), before);
  EXPECT_TRUE(form->G_Valid11);

  db->Execute(u"DELETE FROM COPTJ WHERE TJ002 = '20240300090'");
  SaveReturn();
  EXPECT_FALSE(form->G_Valid11);
  const std::string lines = "TJ003, FLAG, IFNULL(MODIFIER, ''), IFNULL(MODI_DATE, '')";
  const Names saved = Stored("COPTJ", lines, "TJ", "TJ003");
  ASSERT_EQ(saved.size(), 2u);

  Do(ModalStep::Click(u"btnEdit"));
  TypeOnPage(u"edTI023", u"改過的備註");
  Do(ModalStep::Click(u"btnOK"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(Stored("COPTI", "TI023", "TI", "TI002"), Names{"改過的備註"});
  EXPECT_EQ(Stored("COPTJ", lines, "TJ", "TJ003"), saved);
}

// The line takes its item's picking units, and its picking quantities are
// worked out from the quantity taken back.
TEST_F(Vori09CopyTest, TheLineTakesItsItemsPickingUnitsWithTheQuantitiesInThem) {
  db->Execute(u"UPDATE INVMB SET MB157 = 'BOX', MB158 = 'PCS' WHERE MB001 = 'A001'");
  db->Execute(u"UPDATE COPTH SET TH008 = 15 WHERE TH001 = '2301' AND TH002 = '20240320001' AND TH003 = '0001'");
  Start(u"TI001 <> N''");
  CopyIntoNewReturn();
  EXPECT_EQ(Lines({u"TJ004", u"TJ007", u"TJ090", u"TJ092", u"TJ089", u"TJ091"}),
            (Names{"A001|15|BOX|PCS|1|3", "DL01|2|||0|0"}));
  SaveReturn();
  EXPECT_EQ(Stored("COPTJ", "TJ003, TJ090, TJ092, TJ089, TJ091", "TJ", "TJ003"),
            (Names{"0001|BOX|PCS|1.0|3.0", "0002|||0.0|0.0"}));
}

// Where the CRM contracts reach the return, a line takes the delivery
// line's CRM item, serial, asset and contract.
TEST_F(Vori09CopyTest, WhereTheCrmContractsReachTheReturnTheLineTakesTheDeliveryLinesCrmData) {
  SetParameter("SYS089", "Y");
  SetParameter("CRMVER", "9.1.15");
  db->Execute(
      u"UPDATE COPTH SET TH144 = 'CRM-A001', TH145 = 'SN-77', TH146 = 'AS-0001', TH081 = 'K001', TH148 = '0002', "
      u"TH149 = 'KT', TH150 = 'K-2024-01' WHERE TH001 = '2301' AND TH002 = '20240320001' AND TH003 = '0001'");
  StartWithSystems(u"EQU");
  ASSERT_TRUE(form->aShow);
  CopyIntoNewReturn();
  EXPECT_EQ(Lines({u"TJ004", u"TJ128", u"TJ129", u"TJ130", u"TJ131", u"TJ132", u"TJ133", u"TJ134"}),
            (Names{"A001|CRM-A001|SN-77|AS-0001|K001|0002|KT|K-2024-01", "DL01|||||||"}));
}

// A line whose value a rule fails on ends the copy: the failure reaches
// the caller after the switches are back and the lines skipped so far are
// named, and the line it stopped on stays in the return as far as it got.
TEST_F(Vori09CopyTest, AFailingLineEndsTheCopyWithTheSwitchesBackAndTheSkippedLinesNamed) {
  db->Execute(u"UPDATE CMSMQ SET MQ040 = 'N' WHERE MQ001 = '2401'");
  db->Execute(u"UPDATE INVMB SET MB031 = '20240301' WHERE MB001 = 'A001'");
  // A unit the item has no factor for: its price cannot be asked.
  db->Execute(u"UPDATE COPTH SET TH009 = 'DZ' WHERE TH001 = '2301' AND TH002 = '20240320001' AND TH003 = '0002'");
  Start(u"TI001 <> N''");
  TypeReturnHeader(u"2401", u"20240300001", u"2024/03/20", u"C001");
  std::string failure;
  try {
    form->CopyFromCOPTG(plat::VarArrayOf({Variant(u"2301"), Variant(kDeliveryNumber)}));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  EXPECT_EQ(failure, "CopUnitPrice: item DL01 has no factor for the unit \"DZ\"");
  EXPECT_EQ(MessageTexts(), Names{"W100131 下列序號的品號不在有效日期內：0001"});
  EXPECT_TRUE(form->G_Valid3);
  EXPECT_FALSE(form->FCopyFromCOPTG);
  EXPECT_EQ(dm->cdsBody1->State(), plat::data::dsInsert);
  EXPECT_EQ(Line(u"TJ004") + "|" + Line(u"TJ008"), "DL01|PCS");
}

}  // namespace
