// A return line's item, unit, price and returned quantity, typed into the
// body grid of the return window as a person types them, against the
// SQLite application server with the sales and return seeds; what a save
// stored is read back from the database file.
#include <string>
#include <vector>

#include "modules/sales/vori09/Vori09EF.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;
using returntest::Vori09LineTest;

// The main road: the item brings its name, sales unit, warehouse, the
// customer's number and price (C001 buys A001 at 110 a BOX in 2024), the
// quantity the amount, and the saved line holds them.
TEST_F(Vori09LineTest, AnItemBringsItsDataAndPriceAndTheQuantityTheAmountAndTheLineIsSaved) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  EXPECT_EQ(Line(u"TJ005"), "標準品");
  EXPECT_EQ(Line(u"TJ006"), "10x10");
  EXPECT_EQ(Line(u"TJ008"), "BOX");
  EXPECT_EQ(Line(u"TJ036"), "CTN");
  EXPECT_EQ(Line(u"TJ013"), "W01");
  EXPECT_EQ(Line(u"TJ013C"), "成品倉");
  EXPECT_EQ(Line(u"TJ029"), "CA-001");
  EXPECT_EQ(Number(u"TJ011"), 110);
  // W01 keeps no storage locations; the item no lots.
  EXPECT_EQ(Line(u"TJ049"), "");
  EXPECT_FALSE(Editable(u"TJ049"));
  EXPECT_FALSE(Editable(u"TJ014"));
  EXPECT_TRUE(dm->FTH004);
  struct Case {
    const char16_t* quantity;
    double amount;
  };
  for (const Case& c : {Case{u"3", 330}, Case{u"0", 0}, Case{u"-2", 0}, Case{u"2", 220}}) {
    SCOPED_TRACE(plat::U8(c.quantity));
    ASSERT_EQ(Cell(u"TJ007", c.quantity), "");
    EXPECT_EQ(Number(u"TJ011"), 110);
    EXPECT_EQ(Number(u"TJ012"), c.amount);
  }
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(Messages(), Names{});
  // The lines of the return saved, under the number the window gave it:
  // the seed stores another return of the same type.
  const std::string number = Head(u"TI002");
  ASSERT_FALSE(number.empty());
  EXPECT_EQ(StoredRows("SELECT TJ004, TJ005, TJ006, TJ007, TJ008, TJ011, TJ012, TJ013, TJ029 FROM COPTJ "
                       "WHERE TJ001 = '2401' AND TJ002 = '" +
                       number + "'"),
            (Names{"A001|標準品|10x10|2.0|BOX|110.0|220.0|W01|CA-001"}));
}

// An item the rules refuse leaves the line without it; an item no longer
// sold is only a warning where the document type allows it.
TEST_F(Vori09LineTest, AnUnknownOrNoLongerSoldItemIsRefusedOrWarnedByTheDocumentType) {
  StartLines();
  struct Case {
    const char16_t *item, *documentType;
    plat::ui::ModalResult answer;
    const char* result;
    Names messages;
  };
  const Case cases[] = {
      {u"NOPE", u"Y", plat::ui::mrOk, "refused", {"E000001"}},
      {u"A006", u"N", plat::ui::mrOk, "refused", {"E100640"}},
      {u"A006", u"Y", plat::ui::mrCancel, "refused", {"W100130"}},
      {u"A006", u"Y", plat::ui::mrOk, "", {"W100130"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item) + " " + plat::U8(c.documentType));
    Settings({{u"MQ040C", c.documentType}});
    if (c.messages == Names{"W100130"}) driver.AddRule(plat::ui::MessageRule{std::nullopt, u"W100130", c.answer, true});
    NewMessages();
    EXPECT_EQ(Cell(u"TJ004", c.item), c.result);
    EXPECT_EQ(NewMessages(), c.messages);
    EXPECT_EQ(Line(u"TJ004"), c.result == std::string() ? plat::U8(c.item) : "");
  }
}

// Lot and shelf-life defaults of the item: a lot-managed item's dates from
// the document date (30 days of shelf life end 29 days after it, none on
// the date itself), its acceptance period, storage location and serial
// settings; an item without lots locks the lot and its dates.
TEST_F(Vori09LineTest, TheItemGivesTheLotItsDatesTheAcceptancePeriodAndTheStorageLocation) {
  StartLines();
  struct Case {
    const char16_t* item;
    Names values;  // TJ014 TJ096 TJ057 TJ056 TJ093 TJ094 TJ095 TJ013 TJ049 TJ013C2 MB174C MB175C MB660C
    bool lotEditable, acceptanceEditable;
  };
  const Case cases[] = {
      {u"R001",
       {"********************", "20240418", "20240329", "20240320", "90", "1", "20240617", "W05", "L01", "冷藏區A",
        "RS", "4", "2"},
       true,
       true},
      {u"R002", {"", "20240320", "20240419", "20240320", "0", "1", "", "W02", "", "", "", "", "1"}, true, false},
      {u"A001", {"", "", "", "", "0", "1", "", "W01", "", "", "", "", "1"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item));
    ASSERT_EQ(Cell(u"TJ004", c.item), "");
    Names values;
    for (const char16_t* name : {u"TJ014", u"TJ096", u"TJ057", u"TJ056", u"TJ093", u"TJ094", u"TJ095", u"TJ013",
                                 u"TJ049", u"TJ013C2", u"MB174C", u"MB175C", u"MB660C"})
      values.push_back(Line(name));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(Editable(u"TJ014"), c.lotEditable);
    EXPECT_EQ(Editable(u"TJ095"), c.acceptanceEditable);
    EXPECT_EQ(Editable(u"TJ049"), std::u16string(c.item) == u"R001");
  }
  EXPECT_EQ(Messages(), Names{});
}

// The acceptance period of the customer's head office, where the customer
// follows it: C006 takes C005's two months for R001. The customer rule
// brings the head office and that C006 follows it.
TEST_F(Vori09LineTest, ACustomerFollowingItsHeadOfficeTakesTheHeadOfficesAcceptancePeriod) {
  StartWithSystems(u"");
  TypeReturnHeader(u"2401", u"20240300001", u"2024/03/20", u"C006");
  ASSERT_EQ(Head(u"MA065C"), "C005");
  ASSERT_EQ(Head(u"TI004C4"), "Y");
  EnterLines();
  ASSERT_EQ(Cell(u"TJ004", u"R001"), "");
  EXPECT_EQ(dm->FCOPMA150, u"Y");
  EXPECT_EQ(Line(u"TJ093"), "2");
  EXPECT_EQ(Line(u"TJ094"), "2");
  EXPECT_EQ(Line(u"TJ095"), "20240520");
}

// Automatic lot numbers of a document type that numbers lots: the next
// serial of the base date's day, the first of a day, none once the day's
// serials are used up, the date alone without serial digits, and the
// expiry date as the base where the type says so.
TEST_F(Vori09LineTest, AnAutomaticLotNumberIsTheNextFreeSerialOfItsBaseDate) {
  struct Case {
    const char16_t *date, *baseDate, *digits;
    const char* lot;
  };
  const Case cases[] = {
      {u"2024/03/20", u"", u"3", "20240320008"},  // after 20240320007
      {u"2024/03/21", u"", u"3", ""},             // 20240321999 is the day's last
      {u"2024/03/22", u"", u"3", "20240322001"},
      {u"2024/03/22", u"", u"", "20240322"},
      {u"2024/03/20", u"1", u"3", "20240418001"},  // the expiry date's day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.date) + " " + plat::U8(c.baseDate) + " " + plat::U8(c.digits));
    StartLines(u"", c.date);
    Settings({{u"MQ094C", c.baseDate}, {u"MQ095C", c.digits}});
    dm->FMQ094 = true;
    ASSERT_EQ(Cell(u"TJ004", u"R001"), "");
    EXPECT_EQ(Line(u"TJ014"), c.lot);
    EXPECT_FALSE(dm->FAutoLotNo);
    EXPECT_EQ(Messages(), Names{});
  }
}

// The lot number's prefix in each of the company's date formats; the two
// years counted from 1911 differ in their padding.
TEST_F(Vori09LineTest, TheLotPrefixFollowsTheCompanysDateFormat) {
  StartLines();
  struct Case {
    int format;
    const char16_t* date;
    const char* prefix;
  };
  const Case cases[] = {
      {1, u"20240305", "20240305"}, {2, u"20240305", "03052024"}, {3, u"20240305", "05032024"},
      {4, u"20240305", "1130305"},  {5, u"20240305", "1130305"},  {4, u"19500305", "390305"},
      {5, u"19500305", "0390305"},  {9, u"20240305", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    dm->SetDateType(c.format);
    EXPECT_EQ(plat::U8(dm->GetLotno(dm->cdsBody1->FieldByName(u"TJ004"), u"R001", c.date, u"0")), c.prefix);
  }
  dm->SetDateType(1);
}

// A lot typed by hand: a known lot brings and locks its dates (a closed
// one asks first), a new one asks and unlocks them.
TEST_F(Vori09LineTest, ATypedLotBringsTheLotMastersDatesOrIsTakenAsANewLot) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"R001"), "");
  struct Case {
    const char16_t* lot;
    const char16_t* asked;
    plat::ui::ModalResult answer;
    const char* result;
    Names dates;  // TJ014C1 TJ096 TJ057 TJ056
    bool datesEditable;
  };
  const Case cases[] = {
      {u"L-OLD", u"", plat::ui::mrOk, "", {"Y", "20240630", "20240301", "20240101"}, false},
      {u"L-NEW", u"W A00011", plat::ui::mrOk, "", {"N", "20240630", "20240301", "20240101"}, true},
      {u"L-NEW2", u"W A00011", plat::ui::mrCancel, "refused", {"N", "20240630", "20240301", "20240101"}, true},
      // The closed lot's expiry comes before the question, while the line
      // still holds a new lot: the expiry's rule works out the others from
      // it (re-inspection 20 days before; made 30 days before, the month's
      // end carried over, and a day on), and Cancel leaves them.
      {u"L-SHUT", u"W A00012", plat::ui::mrCancel, "refused", {"N", "20240531", "20240511", "20240601"}, true},
      {u"L-SHUT", u"W A00012", plat::ui::mrOk, "", {"Y", "20240531", "20240201", "20231201"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.lot) + " " + plat::U8(c.asked));
    const WideString before = dm->cdsBody1->FieldByName(u"TJ014")->AsString();
    if (*c.asked) driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(c.asked + 2), c.answer, true});
    NewMessages();
    EXPECT_EQ(Cell(u"TJ014", c.lot), c.result);
    EXPECT_EQ(NewMessages(), *c.asked ? Names{std::string(1, char(c.asked[0])) + plat::U8(c.asked + 2)} : Names{});
    EXPECT_EQ(Line(u"TJ014"), plat::U8(*c.result ? before : WideString(c.lot)));
    EXPECT_EQ((Names{Line(u"TJ014C1"), Line(u"TJ096"), Line(u"TJ057"), Line(u"TJ056")}), c.dates);
    EXPECT_EQ(Editable(u"TJ096"), c.datesEditable);
  }
}

// The customer's own item numbers: one gives its item and stays as typed,
// one outside its validity is refused, an unknown one only warns.
TEST_F(Vori09LineTest, ACustomerItemNumberGivesItsItemAndIsCheckedForItsValidity) {
  StartLines();
  struct Case {
    const char16_t* code;
    plat::ui::ModalResult answer;
    const char *result, *item;
    Names messages;
  };
  const Case cases[] = {
      {u"CA-001B", plat::ui::mrOk, "", "A001", {}},                  // A001 has CA-001 too, which does not replace it
      {u"CR-LATE", plat::ui::mrOk, "refused", "A001", {"E103143"}},  // valid from April
      {u"CR-END", plat::ui::mrOk, "refused", "A001", {"E103143"}},   // valid until the document date
      {u"ZZZ", plat::ui::mrCancel, "refused", "A001", {"W000004"}},
      {u"ZZZ", plat::ui::mrOk, "", "A001", {"W000004"}},
      {u"CR-001", plat::ui::mrOk, "", "R001", {}},
      // The item it gives is refused: so is the number, and the item rules
      // look numbers up again.
      {u"CA-006", plat::ui::mrOk, "refused", "R001", {"E100640"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.code));
    Settings({{u"MQ040C", std::u16string(c.code) == u"CA-006" ? u"N" : u"Y"}});
    const std::string before = Line(u"TJ029");
    if (c.messages == Names{"W000004"}) driver.AddRule(plat::ui::MessageRule{std::nullopt, u"W000004", c.answer, true});
    NewMessages();
    EXPECT_EQ(Cell(u"TJ029", c.code), c.result);
    EXPECT_EQ(NewMessages(), c.messages);
    EXPECT_EQ(Line(u"TJ029"), *c.result ? before : plat::U8(c.code));
    EXPECT_EQ(Line(u"TJ004"), c.item);
    EXPECT_TRUE(form->G_Valid12);
  }
}

// The warehouse: its name and storage location, the placeholder location
// where the item has no default one, an unknown warehouse refused once the
// line has an item and taken silently before.
TEST_F(Vori09LineTest, TheWarehouseGivesItsNameAndStorageLocationAndAnUnknownOneIsRefusedOnceThereIsAnItem) {
  StartLines();
  EXPECT_EQ(Cell(u"TJ013", u"W99"), "");
  EXPECT_EQ(Messages(), Names{});
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  struct Case {
    const char16_t* warehouse;
    const char* result;
    Names values;  // TJ013 TJ013C TJ049 TJ013C2
    bool locationEditable;
  };
  const Case cases[] = {
      {u"W05", "", {"W05", "儲位倉", "**********", "一般區"}, true},
      {u"W99", "refused", {"W05", "儲位倉", "**********", "一般區"}, true},
      {u"W02", "", {"W02", "原料倉", "", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.warehouse));
    EXPECT_EQ(Cell(u"TJ013", c.warehouse), c.result);
    EXPECT_EQ((Names{Line(u"TJ013"), Line(u"TJ013C"), Line(u"TJ049"), Line(u"TJ013C2")}), c.values);
    EXPECT_EQ(Editable(u"TJ049"), c.locationEditable);
  }
  EXPECT_EQ(Messages(), Names{"E000001"});
}

// A line of type "2" carries no quantities: they go to 0 and lock, and
// come back editable with type "1"; the name follows the item's setting.
TEST_F(Vori09LineTest, ALineOfTypeTwoCarriesNoQuantitiesAndAFixedNameStaysLocked) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A005"), "");
  EXPECT_FALSE(Editable(u"TJ005"));
  ASSERT_EQ(Cell(u"TJ007", u"3"), "");
  ASSERT_EQ(Cell(u"TJ030", u"2"), "");
  for (const char16_t* name : {u"TJ007", u"TJ047", u"TJ048", u"TJ035"}) {
    SCOPED_TRACE(plat::U8(name));
    EXPECT_EQ(Number(name), 0);
    EXPECT_FALSE(Editable(name));
  }
  ASSERT_EQ(Cell(u"TJ030", u"1"), "");
  EXPECT_TRUE(Editable(u"TJ007"));
  EXPECT_TRUE(dm->cdsBody1->FieldByName(u"TJ013")->Required());
}

// A line with serial ranges made type "2" asks first: Cancel keeps the
// ranges (and tells the serial rules so), OK deletes them.
TEST_F(Vori09LineTest, ALineWithSerialRangesMadeTypeTwoAsksWhetherToDeleteThem) {
  SetParameter("PSMMA009", "Y");
  StartLines(u"PSM");
  ASSERT_EQ(Cell(u"TJ004", u"R001"), "");
  ASSERT_EQ(Cell(u"TJ007", u"2"), "");
  TfrmVori09EF& serials = *form->Foot2;
  Do(ModalStep::Pin(u"frmVori09EFDockPanel"));
  Do(ModalStep::Focus(u"frmVori09EF.DBGrid"));
  Do(ModalStep::Click(u"frmVori09EF.btnRedact_Dock"));
  Do(ModalStep::Focus(u"frmVori09EF.DBGrid"));
  ASSERT_EQ(TypeIntoSubDetailCell(serials, u"TZ004", u"RS0001").rfind("refused", 0), std::string::npos);
  ASSERT_EQ(TypeIntoSubDetailCell(serials, u"TZ005", u"RS0002").rfind("refused", 0), std::string::npos);
  Do(ModalStep::Click(u"frmVori09EF.btnSave_Dock"));
  ASSERT_FALSE(dm->cdsFoot2->IsEmpty());
  Do(ModalStep::Focus(u"gdBody1"));
  struct Case {
    plat::ui::ModalResult answer;
    bool kept;
  };
  for (const Case& c : {Case{plat::ui::mrCancel, true}, Case{plat::ui::mrOk, false}}) {
    SCOPED_TRACE(c.kept);
    form->G_Valid9 = true;
    ASSERT_EQ(Cell(u"TJ030", u"1"), "");
    driver.AddRule(plat::ui::MessageRule{std::nullopt, u"C102633", c.answer, true});
    NewMessages();
    ASSERT_EQ(Cell(u"TJ030", u"2"), "");
    EXPECT_EQ(NewMessages(), Names{"C102633"});
    EXPECT_EQ(dm->cdsFoot2->IsEmpty(), !c.kept);
    EXPECT_EQ(form->G_Valid9, !c.kept);
  }
}

// The unit price gives the amount; with the amount rules on, a line
// without a price takes it from its amount, and a price is never replaced
// by one.
TEST_F(Vori09LineTest, PriceAndAmountFollowEachOther) {
  StartLines();
  ASSERT_EQ(Cell(u"TJ004", u"A001"), "");
  ASSERT_EQ(Cell(u"TJ007", u"3"), "");
  ASSERT_EQ(Cell(u"TJ011", u"50"), "");
  EXPECT_EQ(Number(u"TJ012"), 150);
  // The amount rules of a line the person edits (set on each line by the
  // line's field states).
  dm->MoneyFieldValidate = true;
  ASSERT_EQ(Cell(u"TJ012", u"999"), "");
  EXPECT_EQ(Number(u"TJ011"), 50);
  ASSERT_EQ(Cell(u"TJ011", u"0"), "");
  ASSERT_EQ(Cell(u"TJ012", u"300"), "");
  EXPECT_EQ(Number(u"TJ011"), 100);
  EXPECT_TRUE(form->G_Valid);
}

// The price the server is asked for: the tax code of the return's tax
// type and the document type (prices including tax, 5 %), a tax-free item
// without tax from the database that knows it, the project's own price
// only where project prices are in use.
TEST_F(Vori09LineTest, ThePriceIsAskedWithTheReturnsTaxCodeAndTheProjectWhereItsSystemIsInUse) {
  struct Case {
    const char* what;
    std::string version;
    const char16_t *systems, *taxType, *taxIncluded, *item, *project;
    double price;
  };
  const Case cases[] = {
      {"tax added", "HXDB16.0.0040", u"", u"2", u"N", u"A001", u"", 110},
      // the currency's unit prices keep two decimals
      {"tax included", "HXDB16.0.0040", u"", u"1", u"N", u"A001", u"", 115.5},
      {"tax added, prices with tax", "HXDB16.0.0040", u"", u"2", u"Y", u"A001", u"", 115.5},
      {"zero rate", "HXDB16.0.0040", u"", u"3", u"Y", u"A001", u"", 110},
      {"a tax-free item", "HXDB16.0.0040", u"", u"1", u"N", u"A005", u"", 50},
      {"a tax-free item before its tax kind", "HXDB15.0.0020", u"", u"1", u"N", u"A005", u"", 52.5},
      {"the project's price", "HXDB16.0.0040", u"PCC", u"2", u"N", u"A001", u"PJ01", 90},
      {"project prices not in use", "HXDB16.0.0040", u"PCC=N", u"2", u"N", u"A001", u"PJ01", 110},
      {"a database before project prices", "HXDB16.0.0030", u"PCC", u"2", u"N", u"A001", u"PJ01", 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDBVersion(c.version);
    StartWithSystems(c.systems);
    TypeReturnHeader();
    // A new line takes the return's project.
    if (*c.project) TypeOnPage(u"edTI058", c.project);
    Settings({{u"MQ040C", u"Y"}, {u"TI013", c.taxType}, {u"MQ070C", c.taxIncluded}});
    EnterLines();
    ASSERT_EQ(Cell(u"TJ004", c.item), "");
    EXPECT_DOUBLE_EQ(Number(u"TJ011"), c.price);
  }
}

// The price floor the line's save check warns of: a price-controlled item
// below 80 % of the customer's price (A004: 50 for C001) and of its
// standard price (30); an item without control never warns; Cancel stops.
TEST_F(Vori09LineTest, AnAmountBelowThePriceFloorWarnsAndCancelStops) {
  StartLines();
  // The header's currency rule gives the local currency's rate.
  ASSERT_EQ(dm->cdsMain->FieldByName(u"TI009")->AsFloat(), 1);
  struct Case {
    const char16_t *item, *price;
    plat::ui::ModalResult answer;
    Names messages;
    bool stopped;
  };
  const Case cases[] = {
      {u"A004", u"45", plat::ui::mrOk, {}, false},                      // 450 of 400 and 240
      {u"A004", u"39", plat::ui::mrOk, {"W100118"}, false},             // 390
      {u"A004", u"20", plat::ui::mrOk, {"W100118", "W100115"}, false},  // 200
      {u"A004", u"39", plat::ui::mrCancel, {"W100118"}, true},
      {u"A001", u"1", plat::ui::mrOk, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.item) + " " + plat::U8(c.price));
    ASSERT_EQ(Cell(u"TJ004", c.item), "");
    ASSERT_EQ(Cell(u"TJ007", u"10"), "");
    ASSERT_EQ(Cell(u"TJ011", c.price), "");
    for (const std::string& message : c.messages)
      driver.AddRule(plat::ui::MessageRule{std::nullopt, plat::W(message), c.answer, true});
    NewMessages();
    bool stopped = false;
    try {
      dm->CheckTJ012Price();
    } catch (const plat::AbortError&) {
      stopped = true;
    }
    EXPECT_EQ(stopped, c.stopped);
    EXPECT_EQ(NewMessages(), c.messages);
  }
}

}  // namespace
