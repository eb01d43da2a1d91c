// The sales return's tax and totals as a person meets them: lines typed
// with their amounts, the header's tax type, rate and currency chosen, each
// line split into untaxed amount and tax in the return's and in local
// currency, a tax corrected by hand, and the totals the header shows and
// the save stores.
#include <string>
#include <vector>

#include "platform/dbui/DBControls.h"
#include "platform/dbui/EditProperties.h"
#include "platform/ui/PageControls.h"
#include "tests/modules/sales/Vori09Support.h"

namespace {

using plat::ui::ModalStep;
using returntest::Names;

class Vori09TaxTest : public returntest::Vori09Test {
 protected:
  // A return of C001 (NTD, amounts without decimals, 5 %) of the type,
  // with a line of A001 worth 1050 and a line of the tax-exempt A005 worth
  // 200, which brings its tax type with it.
  void ReturnOfTwoLines(plat::WideView type) {
    TypeReturnHeader(type);
    // A three-copy invoice, which may carry the tax-free line.
    ChooseOnPage(u"cboTI012", u"3");
    EnterLines();
    TypeLine(u"A001", u"1");
    TypeIntoCell(0, u"TJ012", u"1050");
    Key(u"Down");
    TypeIntoCell(1, u"TJ004", u"A005");
    TypeIntoCell(1, u"TJ007", u"2");
    TypeIntoCell(1, u"TJ012", u"200");
    EXPECT_EQ(Line(u"TJ055"), "2");
  }
  std::string Totals() const {
    std::string out;
    for (const char16_t* name : {u"TI010", u"TI011", u"TI011C", u"TI037", u"TI038", u"TI038C", u"TI096", u"TI097",
                                 u"TI098", u"TI099", u"TI029"})
      out += (out.empty() ? "" : "|") + Head(name);
    return out;
  }
  Names Split() const { return BodyLines({u"TJ012", u"TJ031", u"TJ032", u"TJ033", u"TJ034"}); }
};

// Each tax type splits the lines as it says; a tax-free item bears no tax
// whatever the type; prices that include tax are split so under type "2"
// too; the header totals every line and the taxable and tax-free amounts.
TEST_F(Vori09TaxTest, TheHeadersTaxTypeSplitsEveryLineAndTheHeaderTotalsThem) {
  Start(u"TI001 = N'none'");
  ReturnOfTwoLines(u"2403");
  struct Case {
    const char* what;
    const char16_t* type;     // the document type: 2402's prices include tax
    const char16_t* taxType;  // TI013
    std::string first, totals;
  };
  const Case cases[] = {
      {"tax included", u"2403", u"1", "1050|1000|50|1000|50", "1200|50|1250|1200|50|1250|1000|200|1000|200|3"},
      // 52.5 rounds half away from zero to the currency's no decimals.
      {"tax added", u"2403", u"2", "1050|1050|53|1050|53", "1250|53|1303|1250|53|1303|1050|200|1050|200|3"},
      {"tax added on prices with tax", u"2402", u"2", "1050|1000|50|1000|50",
       "1200|50|1250|1200|50|1250|1000|200|1000|200|3"},
      {"zero rated", u"2402", u"3", "1050|1050|0|1050|0", "1250|0|1250|1250|0|1250|1250|0|1250|0|3"},
      {"tax exempt", u"2402", u"4", "1050|1050|0|1050|0", "1250|0|1250|1250|0|1250|0|1250|0|1250|3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (Head(u"TI001") != plat::U8(c.type)) TypeOnPage(u"edTI001", c.type);
    ChooseOnPage(u"cboTI013", c.taxType);
    const Names split = Split();
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0], c.first);
    EXPECT_EQ(split[1], "200|200|0|200|0");
    EXPECT_EQ(Totals(), c.totals);
  }

  // In another currency the local amounts follow the rate of the day, in
  // the local currency's decimals.
  ChooseOnPage(u"cboTI013", u"1");
  TypeOnPage(u"edTI008", u"USD");
  TypeOnPage(u"edTI002", u"R0003");
  EXPECT_EQ(Head(u"TI009"), "30.5");
  EXPECT_EQ(Split(), (Names{"1050|1000|50|30500|1525", "200|200|0|6100|0"}));
  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  // The seed holds a saved return of its own; only this one is read.
  EXPECT_EQ(StoredRows("SELECT TI013, TI010, TI011, TI037, TI038, TI096, TI097, TI098, TI099, TI029 FROM COPTI "
                       "WHERE TI001 = '2402' AND TI002 = 'R0003'"),
            (Names{"1|1200.0|50.0|36600.0|1525.0|30500.0|6100.0|1000.0|200.0|3.0"}));
  EXPECT_EQ(StoredRows("SELECT TJ003, TJ012, TJ031, TJ032, TJ033, TJ034 FROM COPTJ "
                       "WHERE TJ001 = '2402' AND TJ002 = 'R0003' ORDER BY TJ003"),
            (Names{"0001|1050.0|1000.0|50.0|30500.0|1525.0", "0002|200.0|200.0|0.0|6100.0|0.0"}));
}

// A tax corrected by hand: on an amount that holds its tax the untaxed
// amount takes the difference, and in the local currency the same; on an
// amount without tax the untaxed amounts stay.
TEST_F(Vori09TaxTest, ATaxCorrectedByHandMovesTheDifferenceOnlyWhereTheAmountHoldsTheTax) {
  Start(u"TI001 = N'none'");
  ReturnOfTwoLines(u"2402");
  TypeOnPage(u"edTI002", u"R0004");
  ChooseOnPage(u"cboTI013", u"2");
  ASSERT_EQ(Split()[0], "1050|1000|50|1000|50");
  TypeIntoCell(0, u"TJ032", u"49");
  Key(u"Down");
  EXPECT_EQ(Split()[0], "1050|1001|49|1001|49");
  TypeIntoCell(0, u"TJ034", u"47");
  Key(u"Down");
  EXPECT_EQ(Split()[0], "1050|1001|49|1003|47");

  TypeOnPage(u"edTI001", u"2403");
  ChooseOnPage(u"cboTI013", u"1");
  ChooseOnPage(u"cboTI013", u"2");
  ASSERT_EQ(Split()[0], "1050|1050|53|1050|53");
  TypeIntoCell(0, u"TJ032", u"60");
  Key(u"Down");
  EXPECT_EQ(Split()[0], "1050|1050|60|1050|60");
  TypeIntoCell(0, u"TJ034", u"61");
  Key(u"Down");
  EXPECT_EQ(Split()[0], "1050|1050|60|1050|61");
  EXPECT_TRUE(dm->MoneyFieldValidate);
}

// The total quantity counts whole units only where quantities are written
// in units and small units; before the item tax types the header keeps no
// taxable and tax-free amounts, and a tax-free item is taxed as any other.
// The second line's A005 has no small unit, so that 2.7 stays 2.7 in either
// mode; from the item tax types on the item brings its tax type, before
// them no rule does and the line is given one by hand.
TEST_F(Vori09TaxTest, TheTotalQuantityByTheUnitModeAndTheSplitByTheDatabaseVersion) {
  struct Case {
    std::string unitMode, version;
    bool itemBringsTaxType;
    std::string quantity, second, taxable;
  };
  const Case cases[] = {
      {"1", "HXDB16.0.0040", true, "4.2", "200|200|0|200|0", "1000"},
      {"2", "HXDB15.0.0010", false, "3", "200|190|10|190|10", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitMode);
    SetParameter("SYS024", c.unitMode);
    SetDBVersion(c.version);
    Start(u"TI001 = N'none'");
    TypeReturnHeader(u"2402", u"R0005");
    ChooseOnPage(u"cboTI012", u"3");
    EnterLines();
    TypeLine(u"A001", u"1.5");
    TypeIntoCell(0, u"TJ012", u"1050");
    Key(u"Down");
    TypeIntoCell(1, u"TJ004", u"A005");
    TypeIntoCell(1, u"TJ007", u"2.7");
    TypeIntoCell(1, u"TJ012", u"200");
    if (c.itemBringsTaxType) {
      EXPECT_EQ(Line(u"TJ055"), "2");
    } else {
      dm->cdsBody1->Edit();
      SetFieldByString(dm->cdsBody1->FieldByName(u"TJ055"), u"2", false);
    }
    ChooseOnPage(u"cboTI013", u"1");
    EXPECT_EQ(Head(u"TI029"), c.quantity);
    EXPECT_EQ(Split()[1], c.second);
    EXPECT_EQ(Head(u"TI096"), c.taxable);
  }
}

// A line that refuses its new tax (a rule of its local amount refusing)
// ends the walk over the lines: the choice is refused, every line keeps what
// it held, the line the person was on is current again, the amount rules
// and the line events are back and the header still totals the lines.
TEST_F(Vori09TaxTest, ALineThatRefusesItsTaxLeavesEveryLineAndTheSwitchesAsTheyWere) {
  Start(u"TI001 = N'none'");
  ReturnOfTwoLines(u"2403");
  ChooseOnPage(u"cboTI013", u"1");
  ASSERT_EQ(Split()[0], "1050|1000|50|1000|50");
  dm->cdsBody1->Last();
  plat::data::Field* local = dm->cdsBody1->FieldByName(u"TJ033");
  local->OnValidate = plat::data::FieldNotifyEvent::From([](plat::data::Field*) { plat::Abort(); });
  auto* box = dynamic_cast<plat::dbui::DBImageComboBox*>(form->FindComponent(u"cboTI013"));
  std::string done;
  try {
    done = plat::U8(plat::ui::PerformModalStep(
        *form, ModalStep::Select(u"cboTI013", box->Properties().IndexOfValue(Variant(u"2")))));
  } catch (const plat::AbortError&) {
    done = "refused";
  }
  EXPECT_EQ(done.rfind("refused", 0), 0u) << done;
  EXPECT_EQ(Head(u"TI013"), "1");
  EXPECT_EQ(Split(), (Names{"1050|1000|50|1000|50", "200|200|0|200|0"}));
  EXPECT_EQ(dm->cdsBody1->RecNo(), 2);
  EXPECT_FALSE(IsDataSetEditing(dm->cdsBody1));
  EXPECT_TRUE(dm->MoneyFieldValidate);
  EXPECT_EQ(Head(u"TI011"), "50");
  local->OnValidate = plat::data::FieldNotifyEvent();
  ChooseOnPage(u"cboTI013", u"2");
  EXPECT_EQ(Split()[0], "1050|1050|53|1050|53");
  EXPECT_EQ(Head(u"TI011"), "53");
}

}  // namespace
