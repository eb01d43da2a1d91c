// Field kinds: dates, periods, month-days and years in every date order of
// SYS001/SYS002, times and durations, percents and discounts, masked texts,
// code-page texts, bar codes and phrases, bound as a window layout binds them
// (by the handler's published name).
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/object/ClassInfo.h"
#include "tests/framework/DmRadicalTest.h"

using namespace formstest;
using plat::data::ClientDataSet;
using plat::data::Field;
using plat::data::FieldDef;

namespace {

// Exercises the field event handlers of a data module by writing stored values into, and typing
// texts into, the fields of one open record. The fixture builds a dataset with a field for each
// kind and binds the handlers by name, so a test reaches them through the field: SetText takes the
// typing route, SetAsString and its siblings write the stored form, and DisplayText gives the
// shown text. Date order, system parameters, form phase and mask table are shared state that the
// handlers consult, so each test sets what it needs before it reads or writes. Refusals are
// observed as an AbortError together with a recorded message code.
class DmRadicalFieldsTest : public DmRadicalTest {
 protected:
  void SetUp() override {
    DmRadicalTest::SetUp();
    ds = MakeDataSet(u"cdsKinds", {
                                      Def(u"DT", plat::data::ftWideString, 8),
                                      Def(u"DV", plat::data::ftDate),
                                      Def(u"YM", plat::data::ftWideString, 6),
                                      Def(u"MD", plat::data::ftWideString, 4),
                                      Def(u"YR", plat::data::ftWideString, 4),
                                      Def(u"DY", plat::data::ftWideString, 2),
                                      Def(u"MO", plat::data::ftWideString, 2),
                                      Def(u"TM", plat::data::ftWideString, 4),
                                      Def(u"TS", plat::data::ftWideString, 6),
                                      Def(u"SEC", plat::data::ftInteger),
                                      Def(u"MS", plat::data::ftInteger),
                                      Def(u"RATE", plat::data::ftFloat),
                                      Def(u"DISC", plat::data::ftFloat),
                                      Def(u"NAME", plat::data::ftWideString, 20),
                                      Def(u"CODE", plat::data::ftWideString, 20),
                                      Def(u"AMT", plat::data::ftFloat),
                                      Def(u"NOTE", plat::data::ftString, 20),
                                  });
    // DT keeps a date as eight characters and DV as a real date value, yet both use the same three
    // handlers, so those handlers must cope with either field type.
    Bind(u"DT", u"DateFieldGetText", u"DateFieldSetText", u"DateFieldValidate");
    Bind(u"DV", u"DateFieldGetText", u"DateFieldSetText", u"DateFieldValidate");
    Bind(u"YM", u"YMFieldGetText", u"YMFieldSetText", u"YMFieldValidate");
    Bind(u"MD", u"MDFieldGetText", u"MDFieldSetText", u"MDFieldValidate");
    Bind(u"YR", u"YearFieldGetText", u"YearFieldSetText", u"");
    // Day and month have no OnGetText, so they show the stored text as it is; only typing and
    // validation are handled for them.
    Bind(u"DY", u"", u"DayFieldSetText", u"DayFieldValidate");
    Bind(u"MO", u"", u"MonthFieldSetText", u"MonthFieldValidate");
    Bind(u"TM", u"TimeFieldGetText", u"TimeFieldSetText", u"TimeFieldValidate");
    Bind(u"TS", u"HHMMSSFieldGetText", u"HHMMSSFieldSetText", u"HHMMSSFieldValidate");
    Bind(u"SEC", u"SecondFldGetText", u"SecondFldSetText", u"");
    Bind(u"MS", u"MinSecFldGetText", u"MinSecFldSetText", u"");
    Bind(u"RATE", u"PercentFieldGetText", u"PercentFieldSetText", u"");
    Bind(u"DISC", u"DiscountFieldGetText", u"DiscountFieldSetText", u"");
    // The record is opened after the handlers are bound and is not posted here, so the tests write
    // straight into a new row whose fields start out empty.
    ds->Append();
  }

  // As a layout binds the data module's handlers to a field's events.
  void Bind(WideView field, WideView getText, WideView setText, WideView validate) {
    // An empty handler name leaves that event as it was, which is how SetUp expresses that a kind
    // has no such handler.
    Field* f = ds->FieldByName(field);
    if (!getText.empty()) plat::SetPropertyByName(*f, u"OnGetText", Variant(getText));
    if (!setText.empty()) plat::SetPropertyByName(*f, u"OnSetText", Variant(setText));
    if (!validate.empty()) plat::SetPropertyByName(*f, u"OnValidate", Variant(validate));
  }

  Field* F(WideView name) { return ds->FieldByName(name); }

  // Set anew by SetUp for each test; the fixture class itself does not free it.
  ClientDataSet* ds = nullptr;
};

// A personal-data mask table of one rule row.
Variant MaskTable(WideView kind, WideView start, WideView length, WideView tail, WideView maskChar) {
  // Both bounds are inclusive, so the row has slots 0 to 11. Slot 0 and slots 2 to 6 stay
  // unassigned.
  Variant row = plat::VarArrayCreate({{0, 11}});
  row[1] = WideString(u"FIELD");
  row[7] = WideString(kind);
  row[8] = WideString(start);
  row[9] = WideString(length);
  row[10] = WideString(tail);
  row[11] = WideString(maskChar);
  // The row is wrapped in an outer array even though it is alone, so it sits at index 0. The
  // masking tests put "0" in a field's constraint message to get this row applied.
  return plat::VarArrayOf({row});
}

}  // namespace

TEST_F(DmRadicalFieldsTest, DatesAndPeriodsFollowTheCompanyDateOrder) {
  // One row for each date order, all for 15 March 2024. Orders 4 and 5 count the year from 1911,
  // so 2024 is shown as 2024 - 1911 = 113. Order 3 is the one that puts the day first, which also
  // turns the month-day 03/15 into 15-03.
  struct Case {
    int order;
    const char16_t* sign;
    const char16_t* date;
    const char16_t* dateMask;
    const char16_t* period;
    const char16_t* periodMask;
    const char16_t* monthDay;
    const char16_t* year;
    const char16_t* yearMask;
  } cases[] = {
      {1, u"/", u"2024/03/15", u"9999/99/99;1; ", u"2024/03", u"9999/99;1; ", u"03/15", u"2024", u"9999;1; "},
      {2, u"/", u"03/15/2024", u"99/99/9999;1; ", u"03/2024", u"99/9999;1; ", u"03/15", u"2024", u"9999;1; "},
      {3, u"-", u"15-03-2024", u"99-99-9999;1; ", u"03-2024", u"99-9999;1; ", u"15-03", u"2024", u"9999;1; "},
      {4, u"/", u"113/03/15", u"99/99/99;1; ", u"113/03", u"99/99;1; ", u"03/15", u"113", u"99;1; "},
      {5, u".", u"113.03.15", u"999.99.99;1; ", u"113.03", u"999.99;1; ", u"03.15", u"113", u"999;1; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // The company's date order and separator, handed on as the window does.
    SetSysParams({{u"SYS001", plat::IntToStr(c.order)}, {u"SYS002", c.sign}});
    // The module is given order and sign explicitly in each round; both must be set before any
    // mask or text is asked for, since the expected results depend on the two together.
    dm->SetDateType(plat::StrToInt(brokers->GetKeyValue(u"SYS001")));
    dm->SetDateSign(brokers->GetKeyValue(u"SYS002"));
    EXPECT_EQ(dm->DateFieldEditMask(), c.dateMask);
    EXPECT_EQ(dm->YMFieldEditMask(), c.periodMask);
    // Month and day are two digits each, so the month-day mask is the same whichever comes first
    // and varies only with the separator.
    EXPECT_EQ(dm->MDFieldEditMask(), WideString(u"99") + c.sign + u"99;1; ");
    EXPECT_EQ(dm->YearFieldEditMask(), c.yearMask);

    // Shown from the stored forms ...
    F(u"DT")->SetAsString(u"20240315");
    // The same day as in DT but held as a date value; both must come out as the identical text.
    F(u"DV")->SetAsDateTime(plat::EncodeDate(2024, 3, 15));
    F(u"YM")->SetAsString(u"202403");
    F(u"MD")->SetAsString(u"0315");
    F(u"YR")->SetAsString(u"2024");
    EXPECT_EQ(F(u"DT")->DisplayText(), c.date);
    EXPECT_EQ(F(u"DV")->DisplayText(), c.date);
    EXPECT_EQ(F(u"YM")->DisplayText(), c.period);
    EXPECT_EQ(F(u"MD")->DisplayText(), c.monthDay);
    EXPECT_EQ(F(u"YR")->DisplayText(), c.year);

    // ... and typed back into them.
    for (WideView name : {u"DT", u"DV", u"YM", u"MD", u"YR"}) F(name)->Clear();
    // The fields were emptied just before, so the values checked below can come only from the
    // typed texts and not from the stored forms written earlier.
    F(u"DT")->SetText(c.date);
    F(u"DV")->SetText(c.date);
    F(u"YM")->SetText(c.period);
    F(u"MD")->SetText(c.monthDay);
    F(u"YR")->SetText(c.year);
    EXPECT_EQ(F(u"DT")->AsString(), u"20240315");
    EXPECT_EQ(F(u"DV")->AsDateTime().value, plat::EncodeDate(2024, 3, 15).value);
    EXPECT_EQ(F(u"YM")->AsString(), u"202403");
    EXPECT_EQ(F(u"MD")->AsString(), u"0315");
    EXPECT_EQ(F(u"YR")->AsString(), u"2024");
  }
  // Storing and typing also run the bound validators, so an empty list shows that no valid value
  // was refused in any of the five orders.
  EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(DmRadicalFieldsTest, UnknownDateOrderShowsNothing) {
  // The table of the previous test covers orders 1 to 5; 7 stands for any order outside it.
  dm->SetDateType(7);
  dm->SetDateSign(u"/");
  F(u"YM")->SetAsString(u"202403");
  F(u"YR")->SetAsString(u"2024");
  EXPECT_EQ(F(u"YM")->DisplayText(), u"");
  EXPECT_EQ(F(u"YR")->DisplayText(), u"");
  // The year part of the mask is empty for an unknown order, while the separator and the two-digit
  // parts remain.
  EXPECT_EQ(dm->DateFieldEditMask(), u"/99/99;1; ");
  F(u"YR")->SetText(u"2024");
  // The field held 2024 before the typing, so the empty result shows that the typed year was
  // replaced by nothing rather than ignored.
  EXPECT_EQ(F(u"YR")->AsString(), u"");
}

TEST_F(DmRadicalFieldsTest, EmptyAndUnreadableEntriesStoreEmptyValues) {
  dm->SetDateType(1);
  dm->SetDateSign(u"/");
  F(u"DT")->SetAsString(u"20240315");
  // What an untouched 9999/99/99 mask delivers: blanks with the separators still in place. It has
  // to count as empty and not as an invalid date.
  F(u"DT")->SetText(u"    /  /  ");
  EXPECT_EQ(F(u"DT")->AsString(), u"");
  F(u"DV")->SetAsDateTime(plat::EncodeDate(2024, 3, 15));
  F(u"DV")->SetText(u"abc");
  // Text that cannot be read as a date clears the date field without a message; the value set just
  // before makes the clearing visible.
  EXPECT_TRUE(F(u"DV")->IsNull());
  F(u"MD")->SetAsString(u"0315");
  F(u"MD")->SetText(u"  /  ");
  EXPECT_EQ(F(u"MD")->AsString(), u"");
  F(u"YR")->SetText(u"  ");
  EXPECT_EQ(F(u"YR")->AsString(), u"");
  F(u"YR")->SetText(u"24");
  // A short year is filled with zeros on the left to four digits, so 24 becomes 0024 and no
  // century is added.
  EXPECT_EQ(F(u"YR")->AsString(), u"0024");
  F(u"YM")->SetAsString(u"");
  EXPECT_EQ(F(u"YM")->DisplayText(), u"");
  EXPECT_EQ(F(u"DT")->DisplayText(), u"");
  EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(DmRadicalFieldsTest, ValidationRefusesWithTheKindsCodeAndKeepsTheOldValue) {
  // Each kind is tried on both sides of its limit: 29 February 2024 exists and 30 February does
  // not, 2359 passes and 2460 fails, 235959 passes and 235960 fails. Values of the wrong length,
  // such as 20241 for a period or 930 for a time, are refused as well.
  struct Case {
    const char16_t* field;
    const char16_t* stored;  // written as stored, so the validation alone decides
    const char16_t* code;    // empty: accepted
  } cases[] = {
      {u"DT", u"20240230", u"E000005"},
      {u"DT", u"20240229", u""},
      {u"DT", u"20241301", u"E000005"},
      {u"DY", u"32", u"E000005"},
      {u"DY", u"00", u"E000005"},
      {u"DY", u"31", u""},
      {u"MO", u"13", u"E100002"},
      {u"MO", u"12", u""},
      {u"YM", u"202413", u"E100002"},
      {u"YM", u"20241", u"E100002"},
      {u"YM", u"202412", u""},
      {u"MD", u"0230", u"E000005"},
      {u"MD", u"1231", u""},
      {u"TM", u"2460", u"E100187"},
      {u"TM", u"930", u"E100187"},
      {u"TM", u"2359", u""},
      {u"TS", u"235960", u"E100187"},
      {u"TS", u"235959", u""},
  };
  // Pins the current date so that the outcome cannot vary with the day of the run. June has 30
  // days, yet day 31 is expected to pass, so the day check must not be tied to the current month.
  plat::ScopedClock clock(plat::DateTime{plat::EncodeDate(2023, 6, 1).value});
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + " " + plat::U8(c.stored));
    Field* f = F(c.field);
    f->Clear();
    // Dialogs pile up over the whole table, so each case compares with the count before it: an
    // accepted value adds none, a refused one exactly one.
    const std::size_t before = driver.Dialogs().size();
    if (WideView(c.code).empty()) {
      EXPECT_NO_THROW(f->SetAsString(c.stored));
      EXPECT_EQ(f->AsString(), c.stored);
      EXPECT_EQ(driver.Dialogs().size(), before);
    } else {
      EXPECT_THROW(f->SetAsString(c.stored), plat::AbortError);
      // The field was cleared before the write, so null is the old value, and it must survive the
      // refusal.
      EXPECT_TRUE(f->IsNull());
      // An assertion that stops the test, because the next line reads the last dialog and needs
      // one to be there.
      ASSERT_EQ(driver.Dialogs().size(), before + 1);
      EXPECT_EQ(driver.Dialogs().back().request.code, c.code);
    }
  }
}

TEST_F(DmRadicalFieldsTest, ClearingAMonthDayIsNoInvalidDate) {
  F(u"MD")->SetAsString(u"0315");
  // Emptying the field runs the validator too, which must let an empty text through although it is
  // no month and day.
  EXPECT_NO_THROW(F(u"MD")->SetAsString(u""));
  EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(DmRadicalFieldsTest, DurationsAreTypedAsHoursMinutesSeconds) {
  EXPECT_EQ(dm->SecondFieldEditMask(), u"9999:99:99;1; ");
  EXPECT_EQ(dm->MinSecFieldEditMask(), u"999999:99;1; ");
  // A field without a value shows nothing, unlike a stored 0, which shows as 0000:00:00 in the
  // table below.
  EXPECT_EQ(F(u"SEC")->DisplayText(), u"");

  // Durations are stored as a total of seconds: 12:5:7 is 12 * 3600 + 5 * 60 + 7 = 43507, and 90:5
  // is 90 * 60 + 5 = 5405. The leading part may fill its mask, up to 9999 hours or six digits of
  // minutes, while the later parts stop at 59.
  struct Case {
    const char16_t* field;
    const char16_t* typed;
    long long stored;  // -1: refused with E 100187
    const char16_t* shown;
  } cases[] = {
      {u"SEC", u"12:5:7", 43507, u"0012:05:07"},
      {u"SEC", u"0", 0, u"0000:00:00"},
      {u"SEC", u"9999:59:59", 35999999, u"9999:59:59"},
      {u"SEC", u"10000:00:00", -1, nullptr},
      {u"SEC", u"1:60:00", -1, nullptr},
      {u"SEC", u"1:00:60", -1, nullptr},
      {u"MS", u"90:5", 5405, u"000090:05"},
      {u"MS", u"0", 0, u"000000:00"},
      {u"MS", u"1:60", -1, nullptr},
      {u"MS", u"1000000:00", -1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + " " + plat::U8(c.typed));
    Field* f = F(c.field);
    // A marker value that no case produces: after a refusal it must still be there, and after an
    // accepted entry, even of 0, it must be gone.
    f->SetValue(Variant(77));
    if (c.stored < 0) {
      EXPECT_THROW(f->SetText(c.typed), plat::AbortError);
      EXPECT_EQ(f->AsInteger(), 77);
      EXPECT_EQ(MessageCodes().back(), u"E100187");
    } else {
      f->SetText(c.typed);
      EXPECT_EQ(f->AsLargeInt(), c.stored);
      EXPECT_EQ(f->DisplayText(), c.shown);
    }
  }
}

TEST_F(DmRadicalFieldsTest, TimesAndDaysUseTheKernelForms) {
  EXPECT_EQ(dm->TimeFieldEditMask(), u"99:99;1; ");
  EXPECT_EQ(dm->HHMMSSFieldEditMask(), u"99:99:99;1; ");
  EXPECT_EQ(dm->DayFieldEditMask(), u"99;1; ");
  EXPECT_EQ(dm->MonthFieldEditMask(), u"99;1; ");
  // Each part is padded to two digits before storing, so 9:5 becomes 0905; without the padding the
  // four-character form would be broken.
  F(u"TM")->SetText(u"9:5");
  EXPECT_EQ(F(u"TM")->AsString(), u"0905");
  EXPECT_EQ(F(u"TM")->DisplayText(), u"09:05");
  F(u"TS")->SetText(u"23:59:01");
  EXPECT_EQ(F(u"TS")->DisplayText(), u"23:59:01");
  F(u"DY")->SetText(u"7");
  EXPECT_EQ(F(u"DY")->AsString(), u"07");
  // An empty entry stays empty and is not padded to 00.
  F(u"MO")->SetText(u"");
  EXPECT_EQ(F(u"MO")->AsString(), u"");
}

TEST_F(DmRadicalFieldsTest, PercentsAndDiscountsByTheLocaleAndSYS026) {
  EXPECT_EQ(dm->PercentFieldEditMask(), u"###.##%;1; ");
  // Swapping the third and fourth entries, point and comma, changes the decimal sign in the mask.
  form->env = plat::VarArrayOf({Variant(u"/"), Variant(u":"), Variant(u","), Variant(u".")});
  EXPECT_EQ(dm->PercentFieldEditMask(), u"###,##%;1; ");
  // Put back so that the percent texts below are written and read with a decimal point.
  form->env = plat::VarArrayOf({Variant(u"/"), Variant(u":"), Variant(u"."), Variant(u",")});

  F(u"RATE")->SetAsFloat(0.05);
  EXPECT_EQ(F(u"RATE")->DisplayText(), u"5.00%");
  // Percents are stored as fractions: 12.5% becomes 12.5 / 100 = 0.125.
  F(u"RATE")->SetText(u"12.5%");
  EXPECT_DOUBLE_EQ(F(u"RATE")->AsFloat(), 0.125);

  F(u"DISC")->SetAsFloat(0.85);
  EXPECT_EQ(F(u"DISC")->DisplayText(), u"85.00%");
  // With SYS026 at 4 the shown percent is what is taken off: the stored 0.85 shows as 1 - 0.85 =
  // 15.00%, and typing 20.00% stores 1 - 0.2 = 0.8. The stored value is untouched by the change,
  // so the parameter has to be consulted at each display.
  SetSysParams({{u"SYS026", u"4"}});
  EXPECT_EQ(F(u"DISC")->DisplayText(), u"15.00%");
  F(u"DISC")->SetText(u"20.00%");
  EXPECT_DOUBLE_EQ(F(u"DISC")->AsFloat(), 0.8);
  SetSysParams({{u"SYS026", u"1"}});
  F(u"DISC")->SetText(u"20.00%");
  EXPECT_DOUBLE_EQ(F(u"DISC")->AsFloat(), 0.2);
}

TEST_F(DmRadicalFieldsTest, NumberFormatsFollowSYS031) {
  EXPECT_EQ(dm->NumberFieldDisplayFormat(), u"##0.##########");
  SetSysParams({{u"SYS031", u"Y"}});
  EXPECT_EQ(dm->NumberFieldDisplayFormat(), u"#,##0.##########");
  // Grouping is for display only; the edit format keeps no thousands separators even with SYS031
  // on.
  EXPECT_EQ(dm->NumberFieldEditFormat(), u"##0.##########");
}

TEST_F(DmRadicalFieldsTest, MaskedFieldsShowMaskedTextsExceptWhileInserting) {
  dm->SetDateType(1);
  dm->SetDateSign(u"/");
  F(u"DT")->SetAsString(u"20240315");
  F(u"DT")->SetConstraintErrorMessage(u"0");
  dm->FPIPFeildOutPut = MaskTable(u"2", u"1", u"1", u"0", u"*");
  // The date handler does its own masking here, leaving the year readable and covering month and
  // day.
  EXPECT_EQ(F(u"DT")->DisplayText(), u"2024/**/**");
  // While a record is being inserted the user must see what is typed, so the same field shows its
  // full text although the mask table is still set.
  form->dataPhase = u"Insert";
  EXPECT_EQ(F(u"DT")->DisplayText(), u"2024/03/15");
  form->dataPhase = u"Browse";

  Field* name = F(u"NAME");
  plat::SetPropertyByName(*name, u"OnGetText", Variant(u"PIPFeildGetText"));
  name->SetAsString(u"王小明");
  name->SetConstraintErrorMessage(u"0");
  // Start 2 and length 1 cover just the second character.
  dm->FPIPFeildOutPut = MaskTable(u"1", u"2", u"1", u"0", u"O");
  EXPECT_EQ(name->DisplayText(), u"王O明");
  // Without an index in the constraint message the field is shown plainly, even with a mask table
  // present.
  name->SetConstraintErrorMessage(u"");
  EXPECT_EQ(name->DisplayText(), u"王小明");

  Field* amount = F(u"AMT");
  plat::SetPropertyByName(*amount, u"OnGetText", Variant(u"NumPIPFeildGetText"));
  amount->SetAsFloat(-1234567.5);
  amount->SetConstraintErrorMessage(u"0");
  dm->FPIPFeildOutPut = MaskTable(u"1", u"1", u"2", u"0", u"*");
  // Start and length count digits after the minus sign: from -1234567.5 the 1 and the 2 are
  // covered.
  EXPECT_EQ(amount->DisplayText(), u"-**34567.5");
  amount->SetDisplayFormat(u"#,##0.00");
  // With a grouped format the separator is skipped as well, so the same two digits are covered
  // around the comma.
  EXPECT_EQ(amount->DisplayText(), u"-*,*34,567.5");
}

TEST_F(DmRadicalFieldsTest, PickKeysAreRefusedOnReadOnlyMaskedFieldsWhileEditing) {
  F(u"NAME")->SetReadOnly(true);
  form->dataPhase = u"Edit";
  EXPECT_TRUE(dm->CheckPIPField(u"NAME"));  // no mask table
  dm->FPIPFeildOutPut = MaskTable(u"1", u"2", u"1", u"0", u"O");
  // The lower-case name must find the field NAME too. Refusal needs all of a mask table, a
  // read-only field and the Edit phase; the other checks drop one of these at a time.
  EXPECT_FALSE(dm->CheckPIPField(u"name"));
  EXPECT_TRUE(dm->CheckPIPField(u"CODE"));
  form->dataPhase = u"Browse";
  EXPECT_TRUE(dm->CheckPIPField(u"NAME"));
}

TEST_F(DmRadicalFieldsTest, DataModuleEventConvertsLabelsAndWideTexts) {
  // The fake form puts these marks in front of converted texts, so the results show which
  // conversion ran and how often.
  form->convertMark = u"<ui>";
  form->recoverMark = u"<db>";
  Field* code = F(u"CODE");
  Field* note = F(u"NOTE");
  plat::SetPropertyByName(*code, u"OnGetText", Variant(u"PIPFeildGetText"));
  F(u"NAME")->SetDisplayLabel(u"名稱");
  // Has to run after the handler and the label are set, since it keeps handlers already bound and
  // converts the labels it finds.
  dm->DoDataModuleEvent();

  EXPECT_EQ(F(u"NAME")->DisplayLabel(), u"<ui>名稱");
  EXPECT_EQ(note->DisplayLabel(), u"<ui>NOTE");
  EXPECT_EQ(plat::PropertyText(*F(u"NAME"), u"OnGetText"), u"DOGetText");
  EXPECT_EQ(plat::PropertyText(*F(u"NAME"), u"OnSetText"), u"DOSetText");
  // The two events are filled separately: CODE keeps its own OnGetText but still receives
  // DOSetText for its free OnSetText.
  EXPECT_EQ(plat::PropertyText(*code, u"OnGetText"), u"PIPFeildGetText");
  EXPECT_EQ(plat::PropertyText(*code, u"OnSetText"), u"DOSetText");
  EXPECT_EQ(plat::PropertyText(*F(u"DT"), u"OnGetText"), u"DateFieldGetText");
  // NOTE is a plain string field, so its label is converted but it gets no text handler.
  EXPECT_FALSE(note->OnGetText.Assigned());

  F(u"NAME")->SetText(u"abc");
  EXPECT_EQ(F(u"NAME")->AsString(), u"<db>abc");
  // Typing stores the text with the recover mark, and showing adds the display mark in front of
  // the stored text, hence both marks in this order.
  EXPECT_EQ(F(u"NAME")->DisplayText(), u"<ui><db>abc");
}

TEST_F(DmRadicalFieldsTest, BarCodesAreLookedUpOnlyWhenTheItemInputAsksForIt) {
  Field* code = F(u"CODE");
  plat::SetPropertyByName(*code, u"OnSetText", Variant(u"BarCodeFieldSetText"));
  form->recoverMark = u"<db>";

  code->SetText(u"4710001");
  // No PrdField is set yet, so the typed code is only converted and no pick is made.
  EXPECT_EQ(code->AsString(), u"<db>4710001");
  code->SetText(u"");
  EXPECT_EQ(code->AsString(), u"");

  // PrdField names the field whose value asks for the lookup; it must hold its 2 before the bar
  // code is typed.
  dm->PrdField = F(u"NOTE");
  F(u"NOTE")->SetAsString(u"2");
  form->pickAnswer = plat::VarArrayOf({plat::VarArrayOf({Variant(u"ITEM01"), Variant(u"Bolt")})});
  code->SetText(u"4710001");
  // The first cell of the first answered row replaces the typed code and is stored without the
  // recover mark.
  EXPECT_EQ(code->AsString(), u"ITEM01");
  // Exactly one pick also proves that the two entries before PrdField was set made none.
  ASSERT_EQ(form->picks.size(), 1u);
  EXPECT_EQ(plat::VarToStr(form->picks[0].mainKind), u"INVMH");
  EXPECT_EQ(plat::VarToStr(form->picks[0].subKind), u"01");
  EXPECT_EQ(plat::VarToStr(form->picks[0].searchValue), u"4710001");

  form->pickAnswer = Variant();
  code->SetText(u"4710002");
  // When the lookup answers nothing, the typed code is kept as it is, without the conversion seen
  // on the path that makes no lookup.
  EXPECT_EQ(code->AsString(), u"4710002");
}

TEST_F(DmRadicalFieldsTest, PhrasesAreLookedUpBySYS044) {
  Field* name = F(u"NAME");
  plat::SetPropertyByName(*name, u"OnSetText", Variant(u"PharseFieldSetText"));
  form->recoverMark = u"<db>";
  std::vector<Variant> inputs;
  // Records each input so the test can see whether a check was made and with what; the first cell
  // of the output is the phrase to store.
  auto answer = [&](const Variant& input, Variant& output) {
    inputs.push_back(input);
    output = plat::VarArrayOf({Variant(u"Phrase text"), Variant(u"x")});
    return true;
  };
  shell.OnCheck(u"CMSMM", u"02", answer);
  shell.OnCheck(u"CMSMM", u"01", answer);

  name->SetText(u"P1");
  EXPECT_EQ(name->AsString(), u"<db>P1");
  // Without SYS044 the text is only converted, and no check may reach the shell.
  EXPECT_TRUE(inputs.empty());

  SetSysParams({{u"SYS044", u"1"}});
  name->SetText(u"P1");
  EXPECT_EQ(name->AsString(), u"Phrase text");
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(plat::VarToStr(inputs[0][0]), u"P1");

  SetSysParams({{u"SYS044", u"2"}});
  name->SetText(u"P2");
  ASSERT_EQ(inputs.size(), 2u);
  // With SYS044 at 2 the user ID goes in front of the phrase key, so the key moves from index 0 to
  // index 1.
  EXPECT_EQ(plat::VarToStr(inputs[1][0]), u"U01");
  EXPECT_EQ(plat::VarToStr(inputs[1][1]), u"P2");

  // Replaces the earlier answer with a failing check; the typed text must then be stored
  // converted, as if no lookup were set up.
  shell.OnCheck(u"CMSMM", u"01", [](const Variant&, Variant&) { return false; });
  name->SetText(u"P3");
  EXPECT_EQ(name->AsString(), u"<db>P3");
}
