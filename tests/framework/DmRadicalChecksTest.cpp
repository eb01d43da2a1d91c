// Server value checks: the validator is asked with the field's value or the
// values given, the row found fills the put-fields by position, and a value
// that is not found (or a key that exists) is refused with the codes of its
// show option.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/DmRadicalTest.h"

using namespace formstest;
using plat::data::ClientDataSet;
using plat::data::Field;
using plat::data::FieldDef;
using plat::ui::mrCancel;
using plat::ui::mrOk;

namespace {

// Fixture with one body row being inserted and a scripted validator that knows the single item
// ITEM01. The tests compare what was sent with what came back into the row.
class DmRadicalChecksTest : public DmRadicalTest {
 protected:
  void SetUp() override {
    DmRadicalTest::SetUp();
    ds = MakeDataSet(u"cdsBody1", {
                                      Def(u"TJ004", plat::data::ftWideString, 20),
                                      Def(u"TJ005", plat::data::ftWideString, 20),
                                      Def(u"TJ006", plat::data::ftWideString, 20),
                                      Def(u"TJ073", plat::data::ftWideString, 20),
                                      Def(u"TJ010", plat::data::ftFloat),
                                  });
    ds->FieldByName(u"TJ004")->SetDisplayLabel(u"品號");
    // TJ005 is read-only so that the put-field tests also cover writing through a protected field.
    ds->FieldByName(u"TJ005")->SetReadOnly(true);
    // The row must be in insert state, since put-fields are written and keys are checked only
    // while the dataset is being edited. Tests that need a browsing row call Post first.
    ds->Append();
    shell.OnCheck(u"INVMB", u"01", [this](const Variant& input, Variant& output) {
      // The input is recorded before the answer is decided, so refused checks are counted too.
      inputs.push_back(input);
      if (plat::VarToStr(input[0]) != u"ITEM01") return false;
      // These four values are matched to put-fields by position. The last one is text on purpose,
      // to show how a number field takes it.
      output = plat::VarArrayOf({Variant(u"Bolt"), Variant(u"M6"), Variant(u"PCS"), Variant(u"12.5")});
      return true;
    });
  }

  Field* F(WideView name) { return ds->FieldByName(name); }
  // Counts the inputs seen by the scripted handlers since the vector was last cleared. Zero
  // therefore means that the validator was not asked.
  int ValidatorCalls() const { return static_cast<int>(inputs.size()); }

  ClientDataSet* ds = nullptr;
  std::vector<Variant> inputs;
};

}  // namespace

TEST_F(DmRadicalChecksTest, FoundRowFillsThePutFieldsByPosition) {
  struct Run {
    const char16_t* putFields;
    const char16_t* tj005;
    const char16_t* tj006;
    const char16_t* tj073;
  } runs[] = {
      {u"TJ005,TJ006,TJ073", u"Bolt", u"M6", u"PCS"},
      {u",,TJ073", u"", u"", u"PCS"},
      {u"TJ005,NOSUCH,TJ073", u"Bolt", u"", u"PCS"},
      {u" TJ006 ", u"", u"Bolt", u""},
      {u"", u"", u"", u""},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(plat::U8(r.putFields));
    // Blanks the results of the previous run. SetFieldByVariant is used because TJ005 is
    // read-only.
    for (WideView name : {u"TJ005", u"TJ006", u"TJ073"}) SetFieldByVariant(F(name), Variant(u""), false);
    F(u"TJ004")->SetAsString(u"ITEM01");
    // An empty or unknown name still uses up its position: in TJ005,NOSUCH,TJ073 the second value
    // is dropped and TJ073 gets the third, PCS. Blanks around a name are trimmed, so TJ006 alone
    // takes the first value, Bolt.
    EXPECT_TRUE(dm->AdvCheck(F(u"TJ004"), u"INVMB", u"01", r.putFields, Variant(), u"E"));
    EXPECT_EQ(F(u"TJ005")->AsString(), r.tj005);
    EXPECT_EQ(F(u"TJ006")->AsString(), r.tj006);
    EXPECT_EQ(F(u"TJ073")->AsString(), r.tj073);
    EXPECT_TRUE(F(u"TJ005")->ReadOnly());
  }
  EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(DmRadicalChecksTest, NumericPutFieldsTakeTheTextThroughTheirEntryConversion) {
  F(u"TJ004")->SetAsString(u"ITEM01");
  // Three empty positions skip the first three values, so the fourth, the text 12.5, reaches the
  // float field and is converted to a number.
  ASSERT_TRUE(dm->AdvCheck(F(u"TJ004"), u"INVMB", u"01", u",,,TJ010", Variant(), u"E"));
  EXPECT_DOUBLE_EQ(F(u"TJ010")->AsFloat(), 12.5);
}

TEST_F(DmRadicalChecksTest, EmptyFieldPassesWithoutAskingAndBlanksThePutFields) {
  F(u"TJ006")->SetAsString(u"old");
  F(u"TJ073")->SetAsString(u"old");
  // TJ004 has not been filled. An empty value counts as valid, but the texts looked up for an
  // earlier value no longer apply, so the put-fields are cleared.
  EXPECT_TRUE(dm->AdvCheck(F(u"TJ004"), u"INVMB", u"01", u"TJ006,TJ073", Variant(), u"E"));
  EXPECT_EQ(ValidatorCalls(), 0);
  EXPECT_EQ(F(u"TJ006")->AsString(), u"");
  EXPECT_EQ(F(u"TJ073")->AsString(), u"");
  Variant out;
  EXPECT_TRUE(dm->GetCheckData(F(u"TJ004"), u"INVMB", u"01", Variant(), out));
  // The count of 0 comes with a true result here, whereas a value that is not found gives the same
  // array with false. A caller has to look at the result and not only at the count.
  EXPECT_EQ(out, plat::VarArrayOf({Variant(0)}));
}

TEST_F(DmRadicalChecksTest, InputIsTheFieldValueUnlessValuesAreGiven) {
  F(u"TJ004")->SetAsString(u"ITEM01");
  F(u"TJ006")->SetAsString(u"W01");
  Variant out;
  struct Case {
    Variant given;
    Variant sent;
  } cases[] = {
      {Variant(), plat::VarArrayOf({Variant(u"ITEM01")})},
      {Variant::Null(), plat::VarArrayOf({Variant(u"ITEM01")})},
      {Variant(u"   "), plat::VarArrayOf({Variant(u"ITEM01")})},
      {Variant(u"ITEM01"), plat::VarArrayOf({Variant(u"ITEM01")})},
      {Variant(7), plat::VarArrayOf({Variant(7)})},
      {plat::VarArrayOf({Variant(u"ITEM01"), Variant(u"W01")}),
       plat::VarArrayOf({Variant(u"ITEM01"), Variant(u"W01")})},
  };
  for (const Case& c : cases) {
    inputs.clear();
    // An empty, null or blank argument falls back to the field's value, a single value is wrapped
    // in an array of one, and an array goes through as it is. Option N keeps the case with 7,
    // which the handler does not find, from raising an error.
    dm->CheckReturn(F(u"TJ004"), u"INVMB", u"01", c.given, out, u"N", u"");
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0], c.sent);
  }
}

TEST_F(DmRadicalChecksTest, NotFoundIsRefusedByTheShowOption) {
  F(u"TJ004")->SetAsString(u"NOPE");
  F(u"TJ006")->SetAsString(u"keep");
  Variant out;

  // Option E shows the message and then aborts, so the caller's code after the check does not run.
  EXPECT_THROW(dm->AdvCheck(F(u"TJ004"), u"INVMB", u"01", u"TJ006", Variant(), u"E"), plat::AbortError);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_EQ(driver.Dialogs()[0].request.code, u"E000001");

  // The answer has to be queued before the call, because the dialog is answered while the check is
  // still running. Cancel aborts like an error, while OK lets the caller go on with a false
  // result.
  driver.QueueAnswer(mrCancel);
  EXPECT_THROW(dm->CheckReturn(F(u"TJ004"), u"INVMB", u"01", Variant(), out, u"W", u""), plat::AbortError);
  EXPECT_EQ(driver.Dialogs().back().request.code, u"W000004");

  driver.QueueAnswer(mrOk);
  EXPECT_FALSE(dm->CheckReturn(F(u"TJ004"), u"INVMB", u"01", Variant(), out, u"W", u""));
  EXPECT_EQ(driver.Dialogs().size(), 3u);

  // Option N and ReferValue report the failure only through the result, so the dialog count stays
  // at the three shown above.
  EXPECT_FALSE(dm->AdvCheck(F(u"TJ004"), u"INVMB", u"01", u"TJ006", Variant(), u"N"));
  EXPECT_FALSE(dm->BasCheck(F(u"TJ004"), u"INVMB", u"01", u"TJ006", u"N"));
  EXPECT_FALSE(dm->ReferValue(F(u"TJ004"), u"INVMB", u"01", Variant(), out));
  EXPECT_EQ(driver.Dialogs().size(), 3u);
  // A refused check leaves the put-fields as they were, unlike a check of an empty field, which
  // blanks them.
  EXPECT_EQ(F(u"TJ006")->AsString(), u"keep");
}

TEST_F(DmRadicalChecksTest, RefusalMessageCarriesTheFieldLabel) {
  shell.SetMessage(u"E", u"000001", u"%s not found");
  F(u"TJ004")->SetAsString(u"NOPE");
  // Without a show option the check refuses as with E. The placeholder in the message is filled
  // with the display label given in SetUp, not with the field name.
  EXPECT_THROW(dm->BasCheck(F(u"TJ004"), u"INVMB", u"01"), plat::AbortError);
  ASSERT_EQ(driver.Dialogs().size(), 1u);
  EXPECT_NE(driver.Dialogs()[0].request.text.find(u"品號 not found"), WideString::npos);
}

TEST_F(DmRadicalChecksTest, CheckDataCountsTheValuesFound) {
  F(u"TJ004")->SetAsString(u"ITEM01");
  Variant out;
  EXPECT_TRUE(dm->GetCheckData(F(u"TJ004"), u"INVMB", u"01", Variant(), out));
  // The first element is the number of values found, and the values follow from index 1. With
  // nothing found only the 0 remains, and no message is shown.
  EXPECT_EQ(out, plat::VarArrayOf({Variant(4), Variant(u"Bolt"), Variant(u"M6"), Variant(u"PCS"), Variant(u"12.5")}));
  F(u"TJ004")->SetAsString(u"NOPE");
  EXPECT_FALSE(dm->GetCheckData(F(u"TJ004"), u"INVMB", u"01", Variant(), out));
  EXPECT_EQ(out, plat::VarArrayOf({Variant(0)}));
  EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(DmRadicalChecksTest, AnotherDatabaseIsCheckedThroughItsOwnCall) {
  F(u"TJ004")->SetAsString(u"ITEM01");
  Variant out;
  EXPECT_TRUE(dm->ReferValue(F(u"TJ004"), u"INVMB", u"01", Variant(), out, u"DB02"));
  bool sawDatabase = false;
  // Searches the arguments of each recorded call for the database name, whatever the method or
  // position. Arrays and objects are left out because they are not plain text to compare.
  for (const auto& call : shell.validator->Calls())
    for (const Variant& arg : call.argsIn)
      if (!plat::VarIsArray(arg) && !arg.IsDispatch() && plat::VarToStr(arg) == u"DB02") sawDatabase = true;
  EXPECT_TRUE(sawDatabase);
}

TEST_F(DmRadicalChecksTest, KeyCheckRefusesAKeyThatExists) {
  // For a key check the meaning is turned round: a row that is found means the key is taken, so
  // true from this handler leads to a refusal.
  shell.OnCheck(u"COPTC", u"01", [this](const Variant& input, Variant& output) {
    inputs.push_back(input);
    if (plat::VarToStr(input[0]) != u"ITEM01") return false;
    output = plat::VarArrayOf({Variant(u"x")});
    return true;
  });
  F(u"TJ004")->SetAsString(u"FREE");
  F(u"TJ006")->SetAsString(u"W01");
  EXPECT_TRUE(dm->KeyCheck(F(u"TJ004"), u"COPTC", u"01", u"TJ004,TJ006", u"E"));
  ASSERT_EQ(inputs.size(), 1u);
  // The named fields are sent in list order, followed by one extra empty text. With an empty list
  // the checked field itself is sent, again with the empty text at the end.
  EXPECT_EQ(inputs[0], plat::VarArrayOf({Variant(u"FREE"), Variant(u"W01"), Variant(u"")}));

  F(u"TJ004")->SetAsString(u"ITEM01");
  EXPECT_THROW(dm->KeyCheck(F(u"TJ004"), u"COPTC", u"01", u"", u"E"), plat::AbortError);
  EXPECT_EQ(inputs.back(), plat::VarArrayOf({Variant(u"ITEM01"), Variant(u"")}));
  EXPECT_EQ(driver.Dialogs().back().request.code, u"E000002");

  driver.QueueAnswer(mrOk);
  EXPECT_FALSE(dm->KeyCheck(F(u"TJ004"), u"COPTC", u"01", u"", u"W"));
  EXPECT_EQ(driver.Dialogs().back().request.code, u"W000005");
  driver.QueueAnswer(mrCancel);
  EXPECT_THROW(dm->KeyCheck(F(u"TJ004"), u"COPTC", u"01", u"", u"W"), plat::AbortError);
}

TEST_F(DmRadicalChecksTest, KeyCheckAsksNothingOutsideEditingOrForAnEmptyField) {
  shell.validator->ClearCalls();
  EXPECT_TRUE(dm->KeyCheck(F(u"TJ004"), u"COPTC", u"01"));
  F(u"TJ004")->SetAsString(u"ITEM01");
  ds->Post();
  // After Post the row is browsing, so even the existing key ITEM01 passes without a call to the
  // validator.
  EXPECT_TRUE(dm->KeyCheck(F(u"TJ004"), u"COPTC", u"01"));
  EXPECT_TRUE(shell.validator->Calls().empty());
}

TEST_F(DmRadicalChecksTest, BrowsingRowIsCheckedButNotWritten) {
  F(u"TJ004")->SetAsString(u"ITEM01");
  ds->Post();
  // The value is still checked in browse state, but the put-fields are skipped. The check must not
  // switch the dataset to editing by itself.
  EXPECT_TRUE(dm->AdvCheck(F(u"TJ004"), u"INVMB", u"01", u"TJ006", Variant(), u"E"));
  EXPECT_EQ(F(u"TJ006")->AsString(), u"");
  EXPECT_EQ(ds->State(), plat::data::dsBrowse);
}

TEST_F(DmRadicalChecksTest, TraceKeepsTheLastCheckAndItsValues) {
  F(u"TJ004")->SetAsString(u"ITEM01");
  Variant out;
  dm->CheckReturn(F(u"TJ004"), u"INVMB", u"01", plat::VarArrayOf({Variant(u"A"), Variant(u"B")}), out, u"N", u"");
  EXPECT_EQ(dm->GetValue(u"ADMMJ"), u"INVMB-01");
  EXPECT_EQ(dm->GetValue(u"ADMMJ-Value"), u"[A][B]");
  dm->CheckReturn(F(u"TJ004"), u"CMSMC", u"02", Variant(), out, u"N", u"");
  EXPECT_EQ(dm->GetValue(u"ADMMJ"), u"CMSMC-02");
  // The trace holds the values the caller gave. None were given here, so it shows the no-value
  // text even though the validator received the field's own value.
  EXPECT_EQ(dm->GetValue(u"ADMMJ-Value"), u"無傳值");
  // A new check replaces the two entries of the one before instead of adding to them, so the list
  // does not grow with the number of checks.
  EXPECT_EQ(dm->LastMI().Count(), 2u);

  dm->SetValue(u"ADMMI", u"INVMB-01", Variant(u"X1"));
  EXPECT_EQ(dm->GetValue(u"ADMMI-Value"), u"X1");
  // An empty name returns the whole list as name=value lines in the order the names were first
  // set, each one ended by a line break.
  EXPECT_EQ(dm->GetValue(u""), u"ADMMJ=CMSMC-02\r\nADMMJ-Value=無傳值\r\nADMMI=INVMB-01\r\nADMMI-Value=X1\r\n");
  // A nested array cannot be written as a simple list of values. The call then returns an empty
  // text, but the entry itself is still updated, as the next line shows.
  EXPECT_EQ(dm->SetValue(u"ADMMI", u"Y", plat::VarArrayOf({plat::VarArrayOf({Variant(1)})})), u"");
  EXPECT_EQ(dm->GetValue(u"ADMMI"), u"Y");

  // Checks that nobody read in between leave the last one's trace, with its
  // values as they were handed in, whatever the caller did with them after.
  Variant values = plat::VarArrayOf({Variant(u"C"), Variant(u"D")});
  dm->CheckReturn(F(u"TJ004"), u"COPMA", u"01", plat::VarArrayOf({Variant(u"Q")}), out, u"N", u"");
  dm->CheckReturn(F(u"TJ004"), u"CMSMB", u"03", values, out, u"N", u"");
  // The array is changed after the check but before the trace is read, so the trace needs the
  // values as they were at the time of the call.
  values[0] = Variant(u"Z");
  EXPECT_EQ(dm->GetValue(u"ADMMJ"), u"CMSMB-03");
  EXPECT_EQ(dm->GetValue(u"ADMMJ-Value"), u"[C][D]");
  // Four names in total: ADMMJ and ADMMI, each with its -Value entry.
  EXPECT_EQ(dm->LastMI().Count(), 4u);
}
