// A new export order filled from a whole export quotation as a person does
// it: the export copy button, the dialog's type and number, OK. What the
// header and the lines take, the price kind of each line, the item's sale
// dates against the order's date, the shelf life by the item's lot
// control, the packages in each unit mode and the dialog's type check.
#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06EF.h"
#include "platform/ui/StdCtrls.h"
#include "tests/modules/sales/Vori06CopySupport.h"

namespace {

using copytest::CopyTest;
using formstest::Names;
using salestest::ModalStep;

class CopyExportTest : public CopyTest {
 protected:
  std::string CopyExport(const char16_t* number = u"E0001") {
    return Copy({ModalStep::Type(u"ed001", u"2102"), ModalStep::Type(u"ed002", number), ModalStep::Click(u"btnOK")},
                u"btnEPSTS", u"frmVori06EF");
  }
};

// Export quotation 2102-E0001 of C002 into an export order of 2203.
TEST_F(CopyExportTest, AWholeExportQuotationFillsTheHeaderAndTakesEachLinesPriceKind) {
  StartOrder(u"2203");
  ASSERT_EQ(CopyExport(), "click btnEPSTS");
  const std::pair<const char16_t*, std::string> head[] = {
      {u"TC004", "C002"},
      {u"TC004C1", "美國客戶"},
      {u"TC005", "D02"},
      {u"TC005C1", "外銷部"},
      {u"TC006", "S002"},
      {u"TC006C1", "李業務"},
      {u"TC008", "USD"},
      {u"TC009", "30.8"},
      {u"TC010", "1 Main St, Springfield"},
      {u"TC013", "CIF"},
      {u"TC042", "P02"},
      {u"TC014", "貨到付款"},
      {u"TC015", "出口報價備註"},
      {u"TC016", "3"},
      {u"TC018", "Mr. Smith"},
      {u"TC019", "2"},
      {u"TC150", "TWKHH"},
      {u"TC020", "高雄港"},
      {u"TC151", "USLAX"},
      {u"TC021", "LOS ANGELES"},
      {u"TC023", "B01"},
      {u"TC024C1", "公證公司"},
      {u"TC025", "T02"},
      {u"TC026", "0.05"},
      {u"TC027", "N"},
      {u"TC032", "C002"},
      {u"TC034", "SM01"},
      {u"TC035", "Springfield"},
      {u"TC036", "BK01"},
      {u"TC037", "INVOICE REMARK"},
      {u"TC038", "PACKING REMARK"},
      {u"TC053", "Demo Trading Inc."},
      {u"TC094", "+1-555-0100"},
      {u"TC099", "2"},
      {u"TC116", "1"},
      {u"TC065", "smith@example.com"},
      {u"TC121", "3"},
      {u"TC148", "ORDER REMARK"},
      {u"TC152", "FOB"},
      {u"TC152C", "船上交貨"},
  };
  for (const auto& [name, value] : head) EXPECT_EQ(HeadText(name), value) << plat::U8(name);
  // The port names came with their codes and are kept from the person.
  EXPECT_TRUE(dm->cdsMain->FieldByName(u"TC020")->ReadOnly());
  EXPECT_TRUE(dm->cdsMain->FieldByName(u"TC021")->ReadOnly());
  EXPECT_TRUE(form->G_Valid7);
  EXPECT_TRUE(form->G_Valid2);
  // The price of kind 1, 2 and 3, none for kind 9; no discount; the item's
  // export packing; delivered ten lead days after the order.
  EXPECT_EQ(Lines({u"TD003", u"TD004", u"TD007", u"TD008", u"TD010", u"TD011", u"TD012", u"TD026", u"TD011C1", u"TD029",
                   u"TD030", u"TD031", u"TD013", u"TD020", u"TD017", u"TD018", u"TD019", u"TD128"}),
            (Names{"0001|A001|W01|10|BOX|3.1|31|1|N|P01|12|1.2|20250330|FOB|2102|E0001|0001|1",
                   "0002|A001|W01|10|BOX|3.2|32|1|N|P01|12|1.2|20250330|CIF|2102|E0001|0002|1",
                   "0003|A001|W01|10|BOX|3.3|33|1|N|P01|12|1.2|20250330|C&F|2102|E0001|0003|1",
                   "0004|A001|W01|10|BOX|0|0|1|N|P01|12|1.2|20250330||2102|E0001|0004|1"}));
  // The type refuses items not on sale: the lines come for the order's date.
  EXPECT_EQ(Queries(u"EPSTS"), Names{"EPSTS 03 2102,E0001"});
  EXPECT_EQ(Queries(u"EPSTT"), Names{"EPSTT 04 2102,E0001,20250320,20250320"});
  // The export rate of the date.
  const Names rates = OperationCalls(u"ExchangeRate");
  ASSERT_FALSE(rates.empty());
  EXPECT_EQ(rates.back(), "USD|E|20250320");

  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_EQ(StoredRows("SELECT TD003, TD011, TD017, TD018, TD019 FROM COPTD WHERE TD001 = '2203' ORDER BY TD003"),
            (Names{"0001|3.1|2102|E0001|0001", "0002|3.2|2102|E0001|0002", "0003|3.3|2102|E0001|0003",
                   "0004|0.0|2102|E0001|0004"}));
}

// Where the document type warns, an item not yet on sale or stopped on the
// order's date names the line; one that starts selling that day does not.
TEST_F(CopyExportTest, TheItemsSaleDatesAgainstTheOrdersDateNameTheLines) {
  struct Case {
    const char16_t *from, *until;
    bool named;
  };
  const Case cases[] = {
      {u"20250320", u"", false},
      {u"20250321", u"", true},
      {u"", u"20250320", true},
      {u"", u"20250321", false},
  };
  db->Execute(u"UPDATE CMSMQ SET MQ040 = 'Y' WHERE MQ001 = '2203'");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.from) + "-" + plat::U8(c.until));
    db->Execute(u"UPDATE INVMB SET MB030 = ?, MB031 = ? WHERE MB001 = 'A001'", {Variant(c.from), Variant(c.until)});
    StartOrder(u"2203");
    const std::size_t from = driver.Dialogs().size();
    ASSERT_EQ(CopyExport(), "click btnEPSTS");
    EXPECT_EQ(Queries(u"EPSTT"), Names{"EPSTT 03 2102,E0001"});
    Names named;
    for (const std::string& m : Shown(from))
      if (m.rfind("W100131", 0) == 0) named.push_back(m);
    EXPECT_EQ(named, c.named ? Names{"W100131: 下列序號的品號不在有效日期內：0001,0002,0003,0004"} : Names{});
  }
}

// The shelf life a line takes: none for an item without lot control, the
// export quotation's (here the item's) where the customer has no setting
// of its own and the item accepts one; lot control "W" counts as "Y".
TEST_F(CopyExportTest, TheShelfLifeFollowsTheItemsLotControlAndAcceptance) {
  struct Case {
    const char16_t *lot, *accepts;
    std::string life;  // life|unit|editable
  };
  const Case cases[] = {
      {u"N", u"Y", "0|1|N"},
      {u"W", u"Y", "30|2|Y"},
      {u"Y", u"Y", "30|2|Y"},
      {u"Y", u"N", "0|1|N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.lot) + plat::U8(c.accepts));
    db->Execute(u"UPDATE INVMB SET MB022 = ?, MB160 = ?, MB161 = 30, MB162 = '2' WHERE MB001 = 'A001'",
                {Variant(c.lot), Variant(c.accepts)});
    StartOrder(u"2203");
    ASSERT_EQ(CopyExport(), "click btnEPSTS");
    dm->cdsBody1->First();
    EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TD095")->AsString()) + "|" +
                  plat::U8(dm->cdsBody1->FieldByName(u"TD096")->AsString()) + "|" +
                  (form->gdBody1DBBTV->GetColumnByFieldName(u"TD095")->Editing() ? "Y" : "N"),
              c.life);
  }
}

// The packages come as the export quotation counted them in unit mode 3;
// in any other mode the line has none.
TEST_F(CopyExportTest, PackagesAreTakenOverInUnitModeThreeOnly) {
  db->Execute(u"UPDATE EPSTS SET TS027 = 'CTN', TS028 = 2, TS029 = 1 WHERE TS002 = 'E0001' AND TS003 = '0001'");
  struct Case {
    const char* mode;
    std::string line;  // unit|packages|loose|gift packages|loose gift
  };
  const Case cases[] = {{"3", "CTN|2|0|1|0"}, {"1", "|0|0|0|0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetParameter("SYS024", c.mode);
    StartOrder(u"2203");
    ASSERT_EQ(CopyExport(), "click btnEPSTS");
    EXPECT_EQ(Lines({u"TD036", u"TD032", u"TD033", u"TD034", u"TD035"}).at(0), c.line);
  }
}

// The type must be an export quotation's document type ("B5", asked with
// the user); F2 on it lists the export quotations of the order's customer.
TEST_F(CopyExportTest, TheDialogTakesOnlyAnExportQuotationsTypeAndPicksAmongThem) {
  StartOrder(u"2203");
  const std::size_t from = driver.Dialogs().size();
  std::string wrongType;
  picker->Rows(Variant(plat::VarArray::Of({Variant(plat::VarArrayOf({Variant(u"2102"), Variant(u"E0001")}))})));
  EXPECT_EQ(Copy({ModalStep::Type(u"ed001", u"2101"), ModalStep::Call([&](plat::ui::Form& f) {
                    wrongType = plat::U8(plat::ui::PerformModalStep(f, ModalStep::Focus(u"ed002")));
                  }),
                  ModalStep::Type(u"ed001", u""), ModalStep::Key(plat::ui::VK_F2), ModalStep::Click(u"btnOK")},
                 u"btnEPSTS", u"frmVori06EF"),
            "click btnEPSTS");
  EXPECT_EQ(wrongType, "refused: focus ed002");
  EXPECT_EQ(Shown(from).at(0), "E100007: 單別不存在，或不是訂單的單別！");
  bool askedKind = false;
  for (const auto& call : shellTask->Validator().CallsTo(u"CheckValue"))
    if (plat::VarToStr(call.argsIn[0]) == u"CMSMQ" && plat::VarToStr(call.argsIn[1]) == u"01")
      askedKind = plat::VarToStr(plat::VarArrayItem(call.argsIn[3], 1)) == u"B5" &&
                  plat::VarToStr(plat::VarArrayItem(call.argsIn[3], 2)) == u"DEMO";
  EXPECT_TRUE(askedKind);
  ASSERT_FALSE(picker->Requests().empty());
  EXPECT_EQ(plat::U8(picker->Requests().back().mainKind) + " " + plat::U8(picker->Requests().back().subKind),
            "EPSTS 04");
  // The picked export quotation is copied.
  EXPECT_EQ(Lines({u"TD018"}), (Names{"E0001", "E0001", "E0001", "E0001"}));
}

}  // namespace
