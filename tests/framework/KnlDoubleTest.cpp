// Number fields read and written by a rounding code, as body sums and header
// totals take them.
#include <gtest/gtest.h>

#include <optional>

#include "framework/kernel/KnlDouble.h"
#include "tests/platform/data/DataTestSupport.h"

using datatest::Def;
using plat::Variant;
using plat::WideString;
using plat::data::Field;
using plat::data::ftFloat;
using plat::data::ftInteger;

namespace {

class KnlDoubleTest : public datatest::DataFixture {
 protected:
  // Gives the TD008 field of a new one-row dataset, starting as null. The dataset is put into edit
  // state so that tests can assign values directly.
  Field* NumberField(plat::data::FieldType type = ftFloat) {
    auto* ds = Local({Def(u"TD008", type)}, {{Variant::Null()}}, u"");
    ds->Edit();
    return ds->FieldByName(u"TD008");
  }
};

TEST_F(KnlDoubleTest, ReadingByRoundingCode) {
  struct Case {
    double value;
    int code;
    double expected;
  } cases[] = {
      {2.7, -2, 2},       {3.9, -2, 3}, {-2.7, -2, -2},       {1.23456, -1, 1.23456}, {2.675, 2, 2.68},
      {-2.675, 2, -2.68}, {2.5, 0, 3},  {1.23456, 4, 1.2346}, {9.5, -3, 0},           {9.5, -100, 0},
  };
  Field* field = NumberField();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.code));
    field->SetAsFloat(c.value);
    EXPECT_DOUBLE_EQ(GetRoundFieldValue(field, c.code), c.expected);
  }
  field->Clear();
  for (int code : {-3, -2, -1, 0, 2}) EXPECT_EQ(GetRoundFieldValue(field, code), 0);
}

TEST_F(KnlDoubleTest, WritingByRoundingCodeGoesThroughTheEditText) {
  struct Case {
    double value;
    int code;
    std::optional<WideString> text;  // none: nothing is written
    double stored;
  } cases[] = {
      {3.5, 2, u"      3.50", 3.5}, {2.5, 0, u"         3", 3}, {1.23456, 4, u"    1.2346", 1.2346},
      {3.9, -2, u"3", 3},           {-2.7, -2, u"-2", -2},      {1.25, -1, u"1.25", 1.25},
      {0.1, -1, u"0.1", 0.1},       {9.5, -3, std::nullopt, 7},
  };
  Field* field = NumberField();
  std::optional<WideString> seen;
  // Recording the text proves that the write passed through OnSetText rather than setting the
  // value directly.
  field->OnSetText = plat::data::FieldSetTextEvent::From([&](Field* sender, const WideString& text) {
    seen = text;
    sender->SetAsString(text);
  });
  field->SetReadOnly(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.code));
    // The lock is lifted just to preset 7. It is back on before the call, so SetRoundFieldValue
    // has to get past it and restore it.
    field->SetReadOnly(false);
    field->SetAsFloat(7);
    field->SetReadOnly(true);
    seen.reset();
    SetRoundFieldValue(field, c.code, c.value);
    EXPECT_EQ(seen, c.text);
    EXPECT_DOUBLE_EQ(field->AsFloat(), c.stored);
    EXPECT_TRUE(field->ReadOnly());
  }

  Field* count = NumberField(ftInteger);
  SetRoundFieldValue(count, -2, 12.9);
  EXPECT_EQ(count->AsInteger(), 12);
}

}  // namespace
