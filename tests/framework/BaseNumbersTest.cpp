// Numeric display formats of the base maintenance window against the SQLite
// application server: the category of a field decides its decimals, its
// display and edit formats and the rounding of what is typed; SYS031 turns
// the thousands separators on; the currency of the record decides the
// decimals of the currency categories.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassInfo.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/BaseDisplayServerTest.h"

using displaytest::TfrmNumbersTestWindow;
using plat::U8;
using plat::Variant;
using plat::WideString;
using plat::data::Field;

namespace {

class BaseNumbersTest : public displaytest::NumbersWindowTest {
 protected:
  // The stored value of a column of a row, read back from the file.
  std::string Stored(const char* column, const char* key) {
    const auto rows = formstest::FileRows(tmp_.Native("server.db"),
                                          std::string("SELECT ") + column + " FROM TSTNA WHERE NA001 = '" + key + "'");
    return rows.empty() ? "<none>" : rows.front();
  }
};

TEST_F(BaseNumbersTest, ACategoryTwoAmountShowsAndRoundsByTheCompanysSeparatorSetting) {
  struct Case {
    const char16_t* sys031;
    const char* displayFormat;
    const char* editFormat;
    const char* shown;
  } cases[] = {
      {u"Y", "#,##0.##", "##0.##", "1,234.57"},
      // Without separators the formats stay as the field had them; typing
      // still rounds.
      {u"N", "", "", "1234.57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.sys031));
    Parameter(u"SYS031", c.sys031);
    StartAndQuery([](TfrmNumbersTestWindow& f) { f.dm()->NumberFields[2] = u"cdsMain:NA003"; });
    GoTo(u"N002");
    EXPECT_EQ(U8(Main(u"NA003")->DisplayFormat()), c.displayFormat);
    EXPECT_EQ(U8(Main(u"NA003")->EditFormat()), c.editFormat);

    ASSERT_TRUE(form->DoMyEdit());
    Main(u"NA003")->SetText(u"1,234.567");
    EXPECT_DOUBLE_EQ(Main(u"NA003")->AsFloat(), 1234.57);
    EXPECT_EQ(U8(Main(u"NA003")->DisplayText()), c.shown);
    EXPECT_EQ(U8(Main(u"NA003")->Text()), c.shown);
    ASSERT_TRUE(form->DoMySave());
    EXPECT_EQ(Stored("NA003", "N002"), "1234.57");
    form->Free();
    form = nullptr;
  }
}

TEST_F(BaseNumbersTest, EntryTextsAreCleanedAndRoundedHalfAwayFromZero) {
  Parameter(u"SYS031", u"Y");
  StartAndQuery([](TfrmNumbersTestWindow& f) { f.dm()->NumberFields[2] = u"cdsMain:NA003"; });
  ASSERT_TRUE(form->DoMyEdit());
  struct Case {
    const char16_t* typed;
    double stored;
  } cases[] = {
      {u"1,234.565", 1234.57}, {u"-2.345", -2.35}, {u" 1,000 ", 1000}, {u"12abc", 0}, {u"", 0}, {u"0.004", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.typed));
    Main(u"NA003")->SetText(c.typed);
    // An empty entry is a zero, never a null.
    ASSERT_FALSE(Main(u"NA003")->IsNull());
    EXPECT_DOUBLE_EQ(Main(u"NA003")->AsFloat(), c.stored);
  }
}

// A rounded number is stored as exactly the value its text reads as: typed
// or written by a rule, large, small and negative alike, up to and past the
// fifteen digits a float keeps.
TEST_F(BaseNumbersTest, ARoundedNumberIsStoredAsItsTextReads) {
  Parameter(u"SYS031", u"N");
  StartAndQuery([](TfrmNumbersTestWindow& f) { f.dm()->NumberFields[2] = u"cdsMain:NA003"; });
  ASSERT_TRUE(form->DoMyEdit());
  Field* amount = Main(u"NA003");
  ASSERT_EQ(amount->DataType(), plat::data::ftFloat);
  auto asText = [](double v) { return plat::StrToFloat(plat::FloatToStr(RoundFloat(v, 2))); };
  std::vector<double> values = {
      1.005,  -2.675,     0.125, 123456789012.345, 999999999999999.4, 1234567890123456.7, 0.00001,
      -0.004, 33.3333333, 1e300, -1e-300};
  // A fixed sequence of values of every size from 10^-6 to 10^18.
  std::uint64_t seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
    values.push_back((i % 2 ? -1 : 1) * unit * std::pow(10.0, (i % 25) - 6));
  }
  for (double v : values) {
    SCOPED_TRACE(v);
    SetFieldByVariant(amount, Variant(v), true);
    EXPECT_EQ(amount->AsFloat(), asText(v));
    amount->SetText(plat::FloatToStr(v));
    EXPECT_EQ(amount->AsFloat(), asText(plat::StrToFloat(plat::FloatToStr(v))));
  }
}

TEST_F(BaseNumbersTest, ACategoryFiveFieldHasNoDecimalsUntilTheModuleSetsThemFromTheCurrency) {
  Parameter(u"SYS031", u"Y");
  StartAndQuery([](TfrmNumbersTestWindow& f) { f.dm()->NumberFields[5] = u"cdsMain:NA004"; });
  EXPECT_EQ(U8(Main(u"NA004")->DisplayFormat()), "#,##0.");
  EXPECT_EQ(U8(Main(u"NA004")->EditFormat()), "##0.");
  form->MainDataSet()->Edit();
  Main(u"NA004")->SetText(u"12.6");
  EXPECT_DOUBLE_EQ(Main(u"NA004")->AsFloat(), 13);
  form->MainDataSet()->Cancel();

  // The first data phase loads the currencies; from then on the module's
  // currency decimals (USD: MF003 = 4) reach the formats.
  GoTo(u"N002");
  ASSERT_TRUE(form->DoMyEdit());
  EXPECT_GT(form->dm()->validations, 0);
  EXPECT_EQ(form->dm()->NumberLength[5], 4);
  EXPECT_EQ(form->dm()->NumberLength[6], 2);
  EXPECT_EQ(U8(Main(u"NA004")->DisplayFormat()), "#,##0.####");
  Main(u"NA004")->SetText(u"0.123456");
  EXPECT_DOUBLE_EQ(Main(u"NA004")->AsFloat(), 0.1235);
}

TEST_F(BaseNumbersTest, TheFirstCategoryOfAFieldWinsForFormatsAndRounding) {
  Parameter(u"SYS031", u"Y");
  StartAndQuery([](TfrmNumbersTestWindow& f) {
    f.dm()->NumberFields[2] = u"cdsMain:NA003";
    f.dm()->NumberFields[3] = u"cdsMain:NA003,NA005";
  });
  TdmBase* dm = form->dm();
  EXPECT_EQ(U8(dm->CutCurrentNumber(Main(u"NA003"), u"#,##0.##########", -1)), "#,##0.##");
  EXPECT_EQ(U8(dm->CutCurrentNumber(Main(u"NA005"), u"#,##0.##########", -1)), "#,##0.###");
  form->MainDataSet()->Edit();
  Main(u"NA003")->SetText(u"1.23456");
  EXPECT_DOUBLE_EQ(Main(u"NA003")->AsFloat(), 1.23);
}

// A field's categories are kept from one number typed to the next; the
// lists and the decimals they come from may change in between, and the next
// number follows them as they are then.
TEST_F(BaseNumbersTest, ANumberTypedFollowsTheListsAndDecimalsAsTheyAreWhenTyped) {
  Parameter(u"SYS031", u"Y");
  StartAndQuery([](TfrmNumbersTestWindow& f) { f.dm()->NumberFields[2] = u"cdsMain:NA003"; });
  TdmBase* dm = form->dm();
  Field* amount = Main(u"NA003");
  ASSERT_TRUE(form->DoMyEdit());
  amount->SetText(u"1.23456");
  ASSERT_DOUBLE_EQ(amount->AsFloat(), 1.23);
  struct Case {
    const char* name;
    std::function<void()> change;
    double stored;
    const char* displayFormat;
  } cases[] = {
      {"moved to another category",
       [&] {
         dm->NumberFields[2] = u"";
         dm->NumberFields[3] = u"cdsMain:NA003";
       },
       1.235, "#,##0.###"},
      // A text of the same length written over the old one.
      {"a list names another field instead",
       [&] {
         dm->NumberFields[3] = u"cdsMain:NA004";
         dm->NumberFields[1] = u"cdsMain:NA003";
       },
       1.2, "#,##0.#"},
      {"the category's decimals change", [&] { dm->NumberLength[1] = 4; }, 1.2346, "#,##0.####"},
      {"no list names it any more", [&] { dm->NumberFields[1] = u""; }, 1.23456, "#,##0.##########"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    amount->SetText(u"1.23456");
    EXPECT_DOUBLE_EQ(amount->AsFloat(), c.stored);
    EXPECT_EQ(U8(amount->DisplayFormat()), c.displayFormat);
    EXPECT_EQ(U8(dm->CutCurrentNumber(amount, u"#,##0.##########", -1)), c.displayFormat);
  }
}

// What a field of no category does with a typed text when the handler has
// been put on it by hand: it is stored as the field would store it without
// the handler, never dropped.
TEST_F(BaseNumbersTest, ATypedValueOfAFieldOfNoCategoryIsStoredAsTyped) {
  StartAndQuery([](TfrmNumbersTestWindow& f) { f.dm()->NumberFields[2] = u"cdsMain:NA003"; });
  Field* quantity = Main(u"NA005");
  plat::SetPropertyByName(*quantity, u"OnSetText", Variant(u"NumberFieldSetText"));
  ASSERT_TRUE(form->DoMyEdit());
  quantity->SetText(u"12.345678");
  EXPECT_DOUBLE_EQ(quantity->AsFloat(), 12.345678);
  ASSERT_TRUE(form->DoMySave());
  EXPECT_EQ(Stored("NA005", "N001"), "12.345678");
}

TEST_F(BaseNumbersTest, AChangeRequestDetailTakesTheDecimalsOfTheBodyWhenTheCategoryEndsWithIt) {
  StartAndQuery([](TfrmNumbersTestWindow& f) {
    f.dm()->NumberFields[3] = u"cdsMain:NA003;cdsBody1:ND002";
    f.dm()->NumberFields[1] = u"cdsMain:NA005";
  });
  auto* detail = new plat::data::ClientDataSet(form->dm());
  detail->SetName(u"cdsMDFMain");
  detail->FieldDefs().Add(u"ND002", plat::data::ftFloat, 0);
  detail->FieldDefs().Add(u"ND003", plat::data::ftFloat, 0);
  detail->CreateDataSet();
  detail->Append();
  for (const char16_t* name : {u"ND002", u"ND003"})
    plat::SetPropertyByName(*detail->FieldByName(name), u"OnSetText", Variant(u"NumberFieldSetText"));
  detail->FieldByName(u"ND002")->SetText(u"1.23456");
  EXPECT_DOUBLE_EQ(detail->FieldByName(u"ND002")->AsFloat(), 1.235);
  // Not named by the body's entry: stored as typed.
  detail->FieldByName(u"ND003")->SetText(u"1.23456");
  EXPECT_DOUBLE_EQ(detail->FieldByName(u"ND003")->AsFloat(), 1.23456);
}

TEST_F(BaseNumbersTest, FormatsAreCutToTheDecimalsOfTheCategory) {
  StartAndQuery([](TfrmNumbersTestWindow& f) {
    f.dm()->NumberFields[4] = u"cdsMain:NA003X";
    f.dm()->NumberFields[11] = u"cdsMain:NA005";
  });
  TdmBase* dm = form->dm();
  struct Case {
    const char* name;
    const char16_t* format;
    const char16_t* field;
    int len;
    const char* cut;
  } cases[] = {
      {"two decimals", u"#,##0.##########", u"NA003", 2, "#,##0.##"},
      {"no decimals keep the point", u"#,##0.##########", u"NA003", 0, "#,##0."},
      {"edit format", u"##0.##########", u"NA003", 6, "##0.######"},
      {"ten or more keep the format", u"#,##0.##########", u"NA003", 10, "#,##0.##########"},
      {"more than ten", u"#,##0.##########", u"NA003", 12, "#,##0.##########"},
      {"a second point ends the decimals", u"0.00.0", u"NA003", 3, "0.00"},
      // -1: the category that mentions the field, by containment.
      {"category by a longer name", u"#,##0.##########", u"NA003", -1, "#,##0.####"},
      {"categories above 10 are not asked", u"#,##0.##########", u"NA005", -1, "#,##0.##########"},
      {"no category", u"#,##0.##########", u"NA004", -1, "#,##0.##########"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(U8(dm->CutCurrentNumber(Main(c.field), c.format, c.len)), c.cut);
  }
}

TEST_F(BaseNumbersTest, AFieldHandledOnceIsNeitherFormattedNorCollectedAgain) {
  Parameter(u"SYS031", u"Y");
  StartAndQuery([](TfrmNumbersTestWindow& f) {
    f.dm()->NumberFields[5] = u"cdsMain:NA004";
    // A closed dataset ends the pass: NA005 of a later category stays as it is.
    f.dm()->NumberFields[6] = u"cdsBody1:ND002;cdsMain:NA005";
  });
  EXPECT_TRUE(Main(u"NA004")->OnSetText.Assigned());
  EXPECT_FALSE(Main(u"NA005")->OnSetText.Assigned());
  Main(u"NA004")->SetDisplayFormat(u"0.0");
  form->dm()->SetNumberFieldDisplay();
  EXPECT_EQ(U8(Main(u"NA004")->DisplayFormat()), "0.0");
}

TEST_F(BaseNumbersTest, TheCurrencyRowsAreTheDemoCurrencies) {
  StartForm();
  form->LoadALLCMSMF();
  EXPECT_TRUE(form->FDoSetDataPhase);
  const Variant& rows = form->FALLCMSMF;
  ASSERT_TRUE(plat::VarIsArray(rows));
  std::vector<std::string> read;
  for (int r = plat::VarArrayLowBound(rows, 1); r <= plat::VarArrayHighBound(rows, 1); ++r) {
    std::string line;
    for (int i = 0; i <= 5; ++i) line += (i ? "|" : "") + U8(plat::VarToStr(rows[r][i]));
    read.push_back(line);
  }
  std::sort(read.begin(), read.end());
  EXPECT_EQ(read, (std::vector<std::string>{"JPY|日圓|0|0|0|0", "NTD|新台幣|2|0|3|0", "USD|美元|4|2|4|2"}));
}

TEST_F(BaseNumbersTest, CheckCMSMFAnswersTheRatesOfTheFieldsCurrencyFromTheLoadedRows) {
  StartAndQuery();
  GoTo(u"N002");
  TdmBase* dm = form->dm();
  Variant out;
  // No currency rows.
  form->FALLCMSMF = Variant();
  EXPECT_FALSE(dm->CheckCMSMF(Main(u"NA002"), u"CMSMF", u"01", Variant(), out, u""));
  form->LoadALLCMSMF();
  ASSERT_TRUE(dm->CheckCMSMF(Main(u"NA002"), u"CMSMF", u"01", Variant(), out, u""));
  std::string rates;
  for (int i = 0; i <= 4; ++i) rates += (i ? "|" : "") + U8(plat::VarToStr(out[i]));
  EXPECT_EQ(rates, "美元|4|2|4|2");
  // Another company's currencies are not the window's.
  EXPECT_FALSE(dm->CheckCMSMF(Main(u"NA002"), u"CMSMF", u"01", Variant(), out, u"OTHERDB"));
  form->MainDataSet()->Edit();
  for (const char16_t* code : {u"", u"EUR"}) {
    Main(u"NA002")->SetAsString(code);
    EXPECT_FALSE(dm->CheckCMSMF(Main(u"NA002"), u"CMSMF", u"01", Variant(), out, u"")) << U8(code);
  }
}

TEST_F(BaseNumbersTest, ACurrencyFieldGivesEachRowTheDecimalsOfItsCurrency) {
  Parameter(u"SYS031", u"Y");
  StartAndQuery([](TfrmNumbersTestWindow& f) {
    f.dm()->NumberFields[2] = u"cdsMain:NA005";
    f.dm()->NumberFields[6] = u"cdsMain:NA003";
    f.CurrencyField = u"cdsMain:NA002";
    // Amounts take MF004.
    f.CMSMFFields[1] = u"cdsMain:NA003";
  });
  form->LoadALLCMSMF();
  struct Case {
    const char16_t* key;
    const char* amount;
    const char* quantity;
  } cases[] = {
      {u"N001", "1,235", "3"},       // NTD: no decimals for amounts
      {u"N002", "1,234.57", "2.5"},  // USD: two
      {u"N003", "98,765", "1"},      // JPY: none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.key));
    GoTo(c.key);
    EXPECT_EQ(U8(Main(u"NA003")->DisplayText()), c.amount);
    // A field of no currency category shows with its own display format.
    EXPECT_EQ(U8(Main(u"NA005")->DisplayText()), c.quantity);
  }
  // Without a currency the window's number format shows the value.
  form->MainDataSet()->Edit();
  Main(u"NA002")->SetAsString(u"");
  Main(u"NA003")->SetAsFloat(1234.5678);
  EXPECT_EQ(U8(Main(u"NA003")->DisplayText()), "1,234.5678");
  Main(u"NA003")->Clear();
  EXPECT_EQ(U8(Main(u"NA003")->DisplayText()), "0");
}

}  // namespace
