// The write pipeline of fields: handler order, aborts, cascades, the errors
// the system relies on, type conversions, texts and event slots.
#include <gtest/gtest.h>

#include "platform/core/Locale.h"
#include "platform/data/DataSetImpl.h"
#include "platform/object/ClassInfo.h"
#include "tests/platform/data/DataTestSupport.h"

namespace datatest {
namespace {

// Drives writes into dataset fields and checks what each one stores, which handlers run and in
// what order, which errors come out and what the bound controls are told. The fixture gives each
// test a new local dataset of two rows, 1/x/y and 2/p/q, with the cursor on the first. Handlers
// append to a shared log in call order, and a test compares that log or the stored values with
// what it expects. Writes are accepted only in an editing state, so tests call Edit or Append
// before a write that should succeed.
class FieldPipeline : public DataFixture {
 protected:
  void SetUp() override {
    // B and C hold ten characters, a limit the row test uses to see a long text cut.
    cds = Local({Def(u"A", ftInteger), Def(u"B", ftWideString, 10), Def(u"C", ftWideString, 10)},
                {{1, u"x", u"y"}, {2, u"p", u"q"}});
    // The fields are looked up once and kept as pointers. They were made from the column
    // definitions and go when the dataset closes, so the pointers hold only while cds stays open.
    A = cds->FieldByName(u"A");
    B = cds->FieldByName(u"B");
    C = cds->FieldByName(u"C");
  }
  // Gives a field three handlers that write their name and the value they see to the log. The
  // field name is copied into each handler because the handlers run long after this call has
  // returned. A test may replace one of them afterwards and keep the other two.
  void Trace(Field* f) {
    std::string n = S(f->FieldName());
    f->OnSetText = FieldSetTextEvent::From([this, n](Field* s, const WideString& t) {
      log.push_back(n + ".settext(" + S(t) + ")");
      // A field with a set-text handler stores nothing by itself, the handler has to write. The
      // added 0 proves that the stored value came through here: the text 4 is stored as 40.
      // SetAsString does not call the set-text handler again, so there is no recursion.
      s->SetAsString(t + u"0");
    });
    // The handler reads the value back from the field, so the log shows that the new value is
    // already visible during validation.
    f->OnValidate =
        FieldNotifyEvent::From([this, n](Field* s) { log.push_back(n + ".validate(" + S(s->AsString()) + ")"); });
    f->OnChange =
        FieldNotifyEvent::From([this, n](Field* s) { log.push_back(n + ".change(" + S(s->AsString()) + ")"); });
  }

  ClientDataSet* cds = nullptr;
  Field* A = nullptr;
  Field* B = nullptr;
  Field* C = nullptr;
  std::vector<std::string> log;
};

// Only SetText passes through the set-text handler; the other four ways start at validation. Clear
// is a write like the rest and runs validation and change with an empty text. The controls hear of
// the change last, after the field's own handlers.
TEST_F(FieldPipeline, HandlersRunInOrderForEveryWayOfWriting) {
  Trace(A);
  DataSource* src = new DataSource(root_);
  src->SetDataSet(cds);
  CountingLink link;
  link.SetDataSource(src);
  // The field is null when the notice concerns the record as a whole, hence the check before its
  // name is read.
  src->OnDataChange = DataChangeEvent::From([this](plat::Component*, Field* f) {
    log.push_back(std::string("datachange(") + (f ? S(f->FieldName()) : "") + ")");
  });
  struct Case {
    const char* name;
    std::function<void(Field*)> write;
    std::vector<std::string> expected;
    std::string value;
  };
  std::vector<Case> cases = {
      {"Text",
       [](Field* f) { f->SetText(u"4"); },
       {"A.settext(4)", "A.validate(40)", "A.change(40)", "datachange(A)"},
       "40"},
      {"Value", [](Field* f) { f->SetValue(7); }, {"A.validate(7)", "A.change(7)", "datachange(A)"}, "7"},
      {"AsString", [](Field* f) { f->SetAsString(u"8"); }, {"A.validate(8)", "A.change(8)", "datachange(A)"}, "8"},
      {"AsInteger", [](Field* f) { f->SetAsInteger(9); }, {"A.validate(9)", "A.change(9)", "datachange(A)"}, "9"},
      {"Clear", [](Field* f) { f->Clear(); }, {"A.validate()", "A.change()", "datachange(A)"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cds->Edit();
    // Log and link are emptied after Edit, so that only notices caused by the write itself are
    // compared.
    log.clear();
    link.Reset();
    c.write(A);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(S(A->AsString()), c.value);
    // This has to stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(link.fieldsChanged.size(), 1u);
    EXPECT_EQ(link.fieldsChanged[0], A);
    // Cancelling puts A back to 1, so each case starts from the same row.
    cds->Cancel();
  }
}

// A whole row written at once (a line copied into the clone, a new line's
// blanks): one record change for the controls where no field has rules of
// its own; field by field, rules and refusals intact, where one has.
TEST_F(FieldPipeline, ARowWrittenAtOnceTellsTheControlsOnceOrRunsEachFieldsRules) {
  DataSource* src = new DataSource(root_);
  src->SetDataSet(cds);
  CountingLink link;
  link.SetDataSource(src);
  // One value of each sort: a text that must become a number, a text of 15 characters for a field
  // of 10, and an empty text.
  const std::vector<std::pair<Field*, WideString>> row = {{A, u"7"}, {B, u"a long text cut"}, {C, u""}};

  cds->Edit();
  link.Reset();
  cds->SetAsStrings(row);
  // A single null entry stands for the whole record, in place of three entries that name A, B and
  // C.
  EXPECT_EQ(link.fieldsChanged, std::vector<Field*>{nullptr});
  EXPECT_EQ(A->AsInteger(), 7);
  EXPECT_EQ(S(B->AsString()), "a long tex");
  EXPECT_EQ(S(C->AsString()), "");
  EXPECT_TRUE(cds->Modified());
  cds->Cancel();

  // A text that is no number leaves the whole row as it was.
  cds->Edit();
  // B comes first and its text is fine, yet it still reads x afterwards. A text that fails late in
  // the list must therefore leave no trace of the earlier ones.
  EXPECT_THROW(cds->SetAsStrings({{B, u"b"}, {A, u"seven"}}), plat::ConversionError);
  EXPECT_EQ(S(B->AsString()), "x");
  EXPECT_EQ(A->AsInteger(), 1);
  cds->Cancel();

  // Rules on B alone are enough to send the whole row field by field. The link then hears A, B and
  // C in the order of the list, while only B adds to the log.
  Trace(B);
  cds->Edit();
  link.Reset();
  cds->SetAsStrings(row);
  // Validation sees the text already cut to the field's size. There is no settext entry, since a
  // row write does not go through the set-text handler.
  EXPECT_EQ(log, (std::vector<std::string>{"B.validate(a long tex)", "B.change(a long tex)"}));
  EXPECT_EQ(link.fieldsChanged, (std::vector<Field*>{A, B, C}));
  cds->Cancel();

  // A read-only field refuses its part of a row even though the dataset is being edited.
  C->SetReadOnly(true);
  cds->Edit();
  EXPECT_THROW(cds->SetAsStrings({{C, u"z"}}), plat::DatabaseError);
  cds->Cancel();
  cds->First();
  EXPECT_THROW(cds->SetAsStrings({{A, u"3"}}), plat::DatabaseError);  // not editing
}

// A row copied from another row takes what each source field's text gives
// the target field, whether the value goes over through its text or, where
// the text gives it back exactly, as it is: the two roads agree on every
// kind of value, a text longer than its target, a float of more digits than
// a text keeps and a null among them.
TEST_F(FieldPipeline, ARowCopiedFromAnotherTakesWhatEachTextGives) {
  const std::vector<FieldDef> defs = {Def(u"S", ftWideString, 20), Def(u"T", ftWideString, 5), Def(u"F", ftFloat),
                                      Def(u"I", ftInteger),        Def(u"D", ftDateTime),      Def(u"B", ftBoolean)};
  ClientDataSet* source = Local(defs, {}, u"cdsSource");
  // T is three characters wide in both targets and five in the source, so ABCDE has to arrive as
  // ABC on both roads.
  ClientDataSet* byValue = Local({Def(u"S", ftWideString, 20), Def(u"T", ftWideString, 3), Def(u"F", ftFloat),
                                  Def(u"I", ftInteger), Def(u"D", ftDateTime), Def(u"B", ftBoolean)},
                                 {}, u"cdsByValue");
  ClientDataSet* byText = Local({Def(u"S", ftWideString, 20), Def(u"T", ftWideString, 3), Def(u"F", ftFloat),
                                 Def(u"I", ftInteger), Def(u"D", ftDateTime), Def(u"B", ftBoolean)},
                                {}, u"cdsByText");
  // The floats are the hard part: 0.1 + 0.2 is 0.30000000000000004 as a double and needs 17
  // digits, and 1e20, negative zero and a 15-digit whole number test other edges. Nulls and empty
  // texts appear separately because they must not be mixed up.
  const std::vector<std::vector<Variant>> rows = {
      {Variant(u"A001"), Variant(u"ABCDE"), Variant(2.0), Variant(7), Variant(plat::EncodeDate(2024, 3, 15)),
       Variant(true)},
      {Variant(u""), Variant(u"AB"), Variant(0.1 + 0.2), Variant(-3), Variant::Null(), Variant(false)},
      {Variant::Null(), Variant::Null(), Variant(1e20), Variant::Null(), Variant::Null(), Variant::Null()},
      {Variant(u"品號"), Variant(u"規格甲乙丙"), Variant(-0.0), Variant(0), Variant::Null(), Variant::Null()},
      {Variant(u"X"), Variant(u""), Variant(12345678901234567.0), Variant(2147483647), Variant::Null(),
       Variant::Null()},
      {Variant(u"Y"), Variant(u"Z"), Variant(999999999999999.0), Variant(1), Variant::Null(), Variant::Null()},
      {Variant(u"Z"), Variant(u"Z"), Variant::Null(), Variant(1), Variant::Null(), Variant::Null()},
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    source->Append();
    for (std::size_t i = 0; i < defs.size(); ++i) source->Fields(static_cast<int>(i))->SetValue(rows[r][i]);
    source->Post();
    // Both lists put the target field first. The first list holds source fields, which are read
    // when the row is written, while the second holds texts taken now. The source must stay on
    // this row until both targets are filled.
    std::vector<std::pair<Field*, const Field*>> fields;
    std::vector<std::pair<Field*, WideString>> texts;
    for (std::size_t i = 0; i < defs.size(); ++i) {
      const Field* from = source->Fields(static_cast<int>(i));
      fields.emplace_back(byValue->Fields(static_cast<int>(i)), from);
      texts.emplace_back(byText->Fields(static_cast<int>(i)), from->AsWideString());
    }
    byValue->Append();
    byValue->SetAsTextsOf(fields);
    byValue->Post();
    byText->Append();
    byText->SetAsStrings(texts);
    byText->Post();
    for (std::size_t i = 0; i < defs.size(); ++i) {
      SCOPED_TRACE(S(defs[i].Name));
      const Variant a = byValue->Fields(static_cast<int>(i))->Value();
      const Variant b = byText->Fields(static_cast<int>(i))->Value();
      // Types are compared on their own, and doubles once more as numbers, because a printed text
      // may drop the last digits and hide a difference.
      EXPECT_EQ(a.Type(), b.Type());
      EXPECT_EQ(S(a), S(b));
      if (a.Type() == plat::VarType::Double && b.Type() == plat::VarType::Double) {
        EXPECT_EQ(a.ToDouble(), b.ToDouble());
      }
    }
  }
}

TEST_F(FieldPipeline, AbortInValidateKeepsOldValueAndEarlierWrites) {
  int changes = 0;
  A->OnValidate = FieldNotifyEvent::From([&](Field* f) {
    // This write is complete before the abort and is not taken back by it. A rule that writes
    // other fields before it aborts leaves those values in the row.
    B->SetAsString(u"touched");
    // Inside validation the field already gives the new value: 20 is above 10 and aborts, 5
    // passes.
    if (f->AsInteger() > 10) Abort();
  });
  A->OnChange = FieldNotifyEvent::From([&](Field*) { ++changes; });
  cds->Edit();
  EXPECT_THROW(A->SetAsInteger(20), AbortError);
  EXPECT_EQ(A->AsInteger(), 1);
  EXPECT_EQ(S(B->AsString()), "touched");
  EXPECT_EQ(changes, 0);
  // The abort ends the write but not the edit, so the next write needs no new Edit.
  EXPECT_EQ(cds->State(), dsEdit);
  A->SetAsInteger(5);
  EXPECT_EQ(A->AsInteger(), 5);
  EXPECT_EQ(changes, 1);
}

TEST_F(FieldPipeline, ValidateSeesNewValueAndOldValueStaysTheStoredOne) {
  Variant seenNew, seenOld;
  // While the handler runs, Value gives 42 and OldValue still gives 1, which lets a rule compare
  // the two. Both are copied out and checked after the write.
  A->OnValidate = FieldNotifyEvent::From([&](Field* f) {
    seenNew = f->Value();
    seenOld = f->OldValue();
  });
  cds->Edit();
  A->SetAsInteger(42);
  EXPECT_EQ(seenNew, Variant(42));
  EXPECT_EQ(seenOld, Variant(1));
}

TEST_F(FieldPipeline, RuleWritingAnotherFieldRunsThatFieldsRulesFirst) {
  Trace(B);
  Trace(C);
  // Replaces the change handler that Trace installed on B; B's validation handler stays and still
  // logs.
  B->OnChange = FieldNotifyEvent::From([this](Field* s) {
    log.push_back("B.change(" + S(s->AsString()) + ")");
    // The write to C runs C's validation and change before it returns, so both entries stand
    // before B.change.end. Nothing is queued: 3 in A becomes 3 in B and 3! in C within the one
    // write to A.
    C->SetAsString(s->AsString() + u"!");
    log.push_back("B.change.end");
  });
  A->OnChange = FieldNotifyEvent::From([this](Field* s) {
    log.push_back("A.change");
    B->SetAsString(s->AsString());
    log.push_back("A.change.end");
  });
  cds->Edit();
  A->SetAsInteger(3);
  std::vector<std::string> expected = {"A.change",     "B.validate(3)", "B.change(3)", "C.validate(3!)",
                                       "C.change(3!)", "B.change.end",  "A.change.end"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(S(C->AsString()), "3!");
}

TEST_F(FieldPipeline, WritesOutsideEditingAndReadOnlyFieldsRaiseTheSystemsMessages) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> write;
    std::string message;
  };
  // The cases share one dataset and what they set up stays in place, so their order matters. The
  // two browse cases must come before the first Edit, and the read-only cases rely on the dataset
  // then being in edit state.
  std::vector<Case> cases = {
      {"browse value", [] {}, [this] { A->SetAsInteger(5); }, "Dataset not in edit or insert mode"},
      {"browse text with handler", [this] { Trace(A); }, [this] { A->SetText(u"5"); },
       "Dataset not in edit or insert mode"},
      {"read-only field",
       [this] {
         cds->Edit();
         A->SetReadOnly(true);
       },
       [this] { A->SetAsInteger(5); }, "Field 'A' cannot be modified"},
      {"read-only field names its label",
       [this] {
         cds->Edit();
         B->SetReadOnly(true);
         // The message names the field by its display label once it has one, and by its field name
         // otherwise, as the case before shows for A.
         B->SetDisplayLabel(u"品名");
       },
       [this] { B->SetAsString(u"z"); }, "Field '品名' cannot be modified"},
      {"closed dataset", [] {},
       [this] {
         // Fields made from the columns go with the close; a field of its
         // own stays and refuses.
         auto* closed = new ClientDataSet(root_);
         // This field is made by hand and attached to a dataset that was never created or opened,
         // so it exists without any row to write to.
         auto* f = new IntegerField(root_);
         f->SetFieldName(u"F");
         f->SetDataSet(closed);
         f->SetAsInteger(5);
       },
       "Dataset not in edit or insert mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup();
    try {
      c.write();
      // Reached only when the write went through, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(S(e.Message()), c.message);
    }
  }
  // The set-text handler ran before the write was refused.
  EXPECT_NE(std::find(log.begin(), log.end(), "A.settext(5)"), log.end());
}

TEST_F(FieldPipeline, ReadOnlyDatasetRefusesEditsInsertsAndDeletes) {
  cds->SetReadOnly(true);
  // The three ways of starting a change are refused with one and the same message, before any
  // field is touched.
  for (auto op :
       std::vector<std::function<void()>>{[&] { cds->Edit(); }, [&] { cds->Append(); }, [&] { cds->Delete(); }}) {
    try {
      op();
      ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(S(e.Message()), "Cannot modify a read-only dataset");
    }
  }
  // A was never made read-only itself; the dataset's setting is enough for the field to report
  // that it cannot be modified.
  EXPECT_FALSE(A->CanModify());
}

TEST_F(FieldPipeline, TypeConversionsOnWrite) {
  // An empty stored text together with an empty error means that the write succeeds and leaves the
  // field null, as an empty text does for an integer. The last member separates a text that cannot
  // be read as the type from a readable number that is out of range: abc gives a ConversionError,
  // 40000 in a small integer another exception.
  struct Case {
    FieldType type;
    int size;
    const char16_t* text;
    std::string stored;  // AsString after the write; empty when an error is expected
    std::string error;   // part of the message
    bool conversion;     // the error is a ConversionError
  };
  // For the decimal type the size is the number of decimals, and 12.34567 is rounded to 12.3457.
  // For texts it is the length, and 12345 is cut to 1234 without an error.
  std::vector<Case> cases = {
      {ftInteger, 0, u"12", "12", "", false},
      {ftInteger, 0, u" 7 ", "7", "", false},
      {ftInteger, 0, u"abc", "", "'abc' is not a valid integer value for field 'F'", true},
      {ftInteger, 0, u"1.5", "", "'1.5' is not a valid integer value for field 'F'", true},
      {ftInteger, 0, u"", "", "", false},
      {ftSmallint, 0, u"40000", "", "40000 is not a valid value for field 'F'. The allowed range is -32768 to 32767",
       false},
      {ftWord, 0, u"-1", "", "is not a valid value for field 'F'", false},
      {ftFloat, 0, u"1.25", "1.25", "", false},
      {ftFloat, 0, u"1.2.3", "", "'1.2.3' is not a valid floating point value for field 'F'", true},
      {ftBCD, 4, u"12.34567", "12.3457", "", false},
      {ftWideString, 4, u"12345", "1234", "", false},
      {ftString, 3, u"ab", "ab", "", false},
      {ftBoolean, 0, u"t", "True", "", false},
      {ftBoolean, 0, u"FALSE", "False", "", false},
      {ftBoolean, 0, u"maybe", "", "'maybe' is not a valid boolean value for field 'F'", true},
      {ftDate, 0, u"2024/03/05", "2024/03/05", "", false},
      {ftDate, 0, u"yesterday", "", "'yesterday' is not a valid date value for field 'F'", true},
  };
  // The expected date order and decimal point belong to the default settings, so the test sets
  // these instead of relying on whatever is in force.
  ScopedLocale locale(LocaleSettings{});
  for (const Case& c : cases) {
    SCOPED_TRACE(S(WideString(FieldTypeName(c.type))) + " <- " + S(WideString(c.text)));
    ClientDataSet* ds = Local({Def(u"F", c.type, c.size)}, {}, u"");
    ds->Append();
    Field* f = ds->FieldByName(u"F");
    // Both outcomes share this block. A write that succeeds must have no error listed, and one
    // that raises must have one, so a case cannot pass by taking the wrong road.
    try {
      f->SetAsString(c.text);
      EXPECT_TRUE(c.error.empty()) << "no error";
      EXPECT_EQ(S(f->AsString()), c.stored);
      if (c.stored.empty()) {
        EXPECT_TRUE(f->IsNull());
      }
    } catch (const Exception& e) {
      // Catches the common base class, because range errors and conversion errors both arrive here
      // and are told apart below by the cast.
      EXPECT_FALSE(c.error.empty()) << S(e.Message());
      EXPECT_NE(S(e.Message()).find(c.error), std::string::npos) << S(e.Message());
      EXPECT_EQ(dynamic_cast<const ConversionError*>(&e) != nullptr, c.conversion);
      // A refused write leaves the new row's field null, not half converted or zero.
      EXPECT_TRUE(f->IsNull());
    }
    ds->Free();
  }
}

TEST_F(FieldPipeline, ValuesKeepTheFieldsTypeWhateverIsWritten) {
  ClientDataSet* ds =
      Local({Def(u"I", ftInteger), Def(u"F", ftFloat), Def(u"S", ftWideString, 5), Def(u"B", ftBCD, 2)}, {}, u"");
  ds->Append();
  // Each field is given a value of another type and converts it on the way in: 3.0 is kept as an
  // integer, 2 as a double, 12.5 as the text 12.5 and the text 1.5 as a currency value.
  ds->FieldByName(u"I")->SetValue(Variant(3.0));
  ds->FieldByName(u"F")->SetValue(Variant(2));
  ds->FieldByName(u"S")->SetValue(Variant(12.5));
  ds->FieldByName(u"B")->SetValue(Variant(u"1.5"));
  EXPECT_EQ(ds->FieldByName(u"I")->Value().Type(), VarType::Integer);
  EXPECT_EQ(ds->FieldByName(u"F")->Value().Type(), VarType::Double);
  EXPECT_EQ(ds->FieldByName(u"S")->Value(), Variant(u"12.5"));
  EXPECT_EQ(ds->FieldByName(u"B")->Value().Type(), VarType::Currency);
  EXPECT_EQ(ds->FieldByName(u"B")->AsFloat(), 1.5);
  // Reading other types: a Null number reads as 0, a text field converts.
  ds->FieldByName(u"S")->SetAsString(u"42");
  EXPECT_EQ(ds->FieldByName(u"S")->AsInteger(), 42);
  ds->FieldByName(u"I")->Clear();
  // A null number reads as 0 but its text is empty, so code that must tell null from zero has to
  // ask IsNull or look at the text.
  EXPECT_EQ(ds->FieldByName(u"I")->AsInteger(), 0);
  EXPECT_EQ(S(ds->FieldByName(u"I")->AsString()), "");
}

TEST_F(FieldPipeline, EditAndDisplayTexts) {
  ScopedLocale locale(LocaleSettings{});
  struct Case {
    const char* name;
    FieldType type;
    std::function<void(Field*)> configure;
    Variant value;
    std::string text;
    std::string display;
  };
  // A number's display format also serves the editor unless an edit format is set. A date's
  // display format and an edit mask change the display text only: the date shows as 20240305 but
  // is edited as 2024/03/05. Boolean display values apply to both, and a null stays empty even
  // under the format 0.00.
  std::vector<Case> cases = {
      {"display format used for both", ftFloat, [](Field* f) { f->SetDisplayFormat(u"#,##0.00"); }, Variant(1234.5),
       "1,234.50", "1,234.50"},
      {"edit format for the editor", ftFloat,
       [](Field* f) {
         f->SetDisplayFormat(u"#,##0.00");
         f->SetEditFormat(u"0.##");
       },
       Variant(1234.5), "1234.5", "1,234.50"},
      {"plain float", ftFloat, [](Field*) {}, Variant(0.1), "0.1", "0.1"},
      {"integer format", ftInteger, [](Field* f) { f->SetDisplayFormat(u"#,##0"); }, Variant(1234567), "1,234,567",
       "1,234,567"},
      {"edit mask shown", ftWideString, [](Field* f) { f->SetEditMask(u"9999/99/99;0;_"); }, Variant(u"20240305"),
       "20240305", "2024/03/05"},
      {"boolean values", ftBoolean, [](Field* f) { f->SetDisplayValues(u"Y;N"); }, Variant(false), "N", "N"},
      {"date format", ftDate, [](Field* f) { f->SetDisplayFormat(u"yyyymmdd"); }, Variant(EncodeDate(2024, 3, 5)),
       "2024/03/05", "20240305"},
      {"null number", ftFloat, [](Field* f) { f->SetDisplayFormat(u"0.00"); }, Variant::Null(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClientDataSet* ds = Local({Def(u"F", c.type, 10)}, {}, u"");
    Field* f = ds->FieldByName(u"F");
    c.configure(f);
    ds->Append();
    f->SetValue(c.value);
    EXPECT_EQ(S(f->Text()), c.text);
    EXPECT_EQ(S(f->DisplayText()), c.display);
    ds->Free();
  }
}

TEST_F(FieldPipeline, GetTextHandlerDecidesBothTextsAndHearsWhichOneIsAsked) {
  // The handler replaces the text through its reference parameter, and the flag is true when
  // DisplayText asks. It may call AsString, which gives the plain value and does not come back to
  // this handler.
  A->OnGetText = FieldGetTextEvent::From(
      [](Field* f, WideString& text, bool display) { text = (display ? u"D:" : u"E:") + f->AsString(); });
  EXPECT_EQ(S(A->DisplayText()), "D:1");
  EXPECT_EQ(S(A->Text()), "E:1");
}

// Supplies methods to bind to event slots. The two set-text methods do the same thing, so a
// comparison of slots can tell them apart only by which method is bound, not by what it does.
struct Handlers {
  void DateSetText(Field* f, const WideString& t) { f->SetAsString(t); }
  void OtherSetText(Field* f, const WideString& t) { f->SetAsString(t); }
  void Scrolled(DataSet*) { ++scrolls; }
  int scrolls = 0;
};

TEST_F(FieldPipeline, EventSlotsCanBeReadStoredClearedRestoredAndCompared) {
  Handlers h, other;
  B->OnSetText = FieldSetTextEvent::Bind<&Handlers::DateSetText>(&h);
  // "Is this field's set-text handler the date handler?"
  EXPECT_TRUE(B->OnSetText == FieldSetTextEvent::Bind<&Handlers::DateSetText>(&h));
  EXPECT_FALSE(B->OnSetText == FieldSetTextEvent::Bind<&Handlers::OtherSetText>(&h));
  // Two bindings are equal only when both method and object agree; the same method on another
  // object is a different handler.
  EXPECT_FALSE(B->OnSetText == FieldSetTextEvent::Bind<&Handlers::DateSetText>(&other));

  // Suspending and resuming by property name, as the system's routines do.
  cds->AfterScroll = DataSetNotifyEvent::Bind<&Handlers::Scrolled>(&h);
  // A saved method value keeps the binding itself, so putting it back gives a slot that compares
  // equal to the original.
  plat::MethodValue saved = plat::GetMethodProperty(*cds, u"AfterScroll");
  plat::MethodValue savedText = plat::GetMethodProperty(*B, u"OnSetText");
  // An empty method value clears the slot, with the same result as calling Clear on it.
  plat::SetMethodProperty(*cds, u"AfterScroll", plat::MethodValue());
  B->OnSetText.Clear();
  EXPECT_FALSE(cds->AfterScroll.Assigned());
  // Moves the cursor while the slot is empty, so the count must stay 0. The Prior below moves it
  // back with the handler restored and brings the count to 1.
  cds->Next();
  EXPECT_EQ(h.scrolls, 0);
  plat::SetMethodProperty(*cds, u"AfterScroll", saved);
  plat::SetMethodProperty(*B, u"OnSetText", savedText);
  cds->Prior();
  EXPECT_EQ(h.scrolls, 1);
  EXPECT_TRUE(B->OnSetText == FieldSetTextEvent::Bind<&Handlers::DateSetText>(&h));
  // A handler of another signature does not fit.
  EXPECT_THROW(plat::SetMethodProperty(*B, u"OnChange", savedText), plat::PropertyError);
}

TEST_F(FieldPipeline, DefaultExpressionsFillNewRowsWithoutRunningRules) {
  // The expression is a quoted literal in which a doubled quote stands for one, so the stored text
  // is O'Brien.
  B->SetDefaultExpression(u"'O''Brien'");
  A->SetDefaultExpression(u"5");
  int validations = 0;
  A->OnValidate = FieldNotifyEvent::From([&](Field*) { ++validations; });
  cds->Append();
  EXPECT_EQ(A->AsInteger(), 5);
  EXPECT_EQ(S(B->AsString()), "O'Brien");
  EXPECT_TRUE(C->IsNull());
  EXPECT_EQ(validations, 0);
  // Defaults alone do not count as a modification, so an untouched new row can be told from one
  // the user has filled in.
  EXPECT_FALSE(cds->Modified());
}

TEST_F(FieldPipeline, OldValueIsTheValueBeforeThePendingChange) {
  cds->Edit();
  A->SetAsInteger(5);
  cds->Post();
  // Posting does not move the old value. It stays at 1 through the posted values 5 and 6, because
  // it is the value from before the logged changes.
  EXPECT_EQ(A->OldValue(), Variant(1));
  EXPECT_EQ(A->Value(), Variant(5));
  cds->Edit();
  A->SetAsInteger(6);
  cds->Post();
  EXPECT_EQ(A->OldValue(), Variant(1));
  // Merging accepts the logged changes as the new starting point, so the old value jumps from 1 to
  // 6.
  cds->MergeChangeLog();
  EXPECT_EQ(A->OldValue(), Variant(6));
  cds->Append();
  // A new row has no earlier state, so its old value is null.
  EXPECT_TRUE(A->OldValue().IsNull());
}

TEST_F(FieldPipeline, CalculatedAndLookupFieldsFollowTheRow) {
  ClientDataSet* names = Local({Def(u"CODE", ftWideString, 5), Def(u"TEXT", ftWideString, 20)},
                               {{u"A1", u"Apple"}, {u"B2", u"Banana"}}, u"names");
  auto* ds = new ClientDataSet(root_);
  // Only the stored columns get a definition. The calculated and the lookup field below exist as
  // field objects alone, told apart by their kind.
  ds->FieldDefs().Add(u"CODE", ftWideString, 5);
  ds->FieldDefs().Add(u"QTY", ftInteger);
  auto* code = new WideStringField(root_);
  code->SetFieldName(u"CODE");
  code->SetSize(5);
  code->SetDataSet(ds);
  auto* qty = new IntegerField(root_);
  qty->SetFieldName(u"QTY");
  qty->SetDataSet(ds);
  auto* twice = new IntegerField(root_);
  twice->SetFieldName(u"TWICE");
  twice->SetFieldKind(fkCalculated);
  twice->SetDataSet(ds);
  auto* name = new WideStringField(root_);
  name->SetFieldName(u"NAME");
  name->SetFieldKind(fkLookup);
  // The row's CODE is looked up in the CODE column of names and the matching TEXT becomes the
  // value, so B2 gives Banana.
  name->SetKeyFields(u"CODE");
  name->SetLookupDataSet(names);
  name->SetLookupKeyFields(u"CODE");
  name->SetLookupResultField(u"TEXT");
  name->SetDataSet(ds);
  // Calculated values are written with the ordinary setters from inside this event. It reads qty
  // of the row being calculated, so 4 gives 8.
  ds->OnCalcFields = DataSetNotifyEvent::From([&](DataSet*) { twice->SetAsInteger(qty->AsInteger() * 2); });
  ds->CreateDataSet();
  ds->Append();
  code->SetAsString(u"B2");
  qty->SetAsInteger(4);
  // Both derived values are right before Post, so they follow the writes to the row being edited.
  EXPECT_EQ(twice->AsInteger(), 8);
  EXPECT_EQ(S(name->AsString()), "Banana");
  ds->Post();
  ds->Append();
  code->SetAsString(u"A1");
  qty->SetAsInteger(1);
  ds->Post();
  ds->First();
  // The values are those of the row under the cursor: 8 for the first row, then 2 and Apple for
  // the second.
  EXPECT_EQ(twice->AsInteger(), 8);
  ds->Next();
  EXPECT_EQ(twice->AsInteger(), 2);
  EXPECT_EQ(S(name->AsString()), "Apple");
  // Calculated columns never travel to the server.
  Delta delta = ds->GetDelta();
  EXPECT_EQ(delta.FieldIndex(u"TWICE"), -1);
  EXPECT_EQ(delta.FieldIndex(u"NAME"), -1);
  // The stored columns keep their order in the delta, CODE at 0 and QTY at 1.
  EXPECT_EQ(delta.FieldIndex(u"QTY"), 1);
}

}  // namespace
}  // namespace datatest
