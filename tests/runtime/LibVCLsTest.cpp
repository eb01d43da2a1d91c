// Property and field routines: published properties by name (with the image
// combo box cases), suspended data-source events, the field writers on
// read-only fields, the controls bound to lists of fields, the kind combo
// trimming, and the window utilities.
#include "runtime/LibVCLs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/ScriptedUiDriver.h"
#include "platform/ui/StdCtrls.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using namespace plat;
using namespace plat::ui;
using namespace plat::data;

namespace {

// ---- Stand-ins for the skinned and data-aware controls ---------------------------------------
// Only the class names and published properties matter to the routines.

class KnlStyle : public Component {
 public:
  // Supplies the in-class declaration of StaticClass, whose definition follows out of line.
  PLAT_DECLARE_CLASS()
  explicit KnlStyle(Component* owner) : Component(owner) {}
  int color = 0;
};

const ClassInfo& KnlStyle::StaticClass() {
  // The function-local static registers the class once, on the first call; later calls hand back
  // the same ClassInfo.
  static const ClassInfo& info =
      ClassBuilder<KnlStyle>(u"TKnlEditStyle", Component::StaticClass())
          .Integer(
              u"Color", [](const KnlStyle& s) { return s.color; }, [](KnlStyle& s, int v) { s.color = v; })
          .Register();
  return info;
}

// Holds the field name one level below the combo box. A lookup of DataField on the combo itself
// finds nothing, so the routines have to go through the DataBinding object.
class KnlBinding : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit KnlBinding(Component* owner) : Component(owner) {}
  WideString dataField;
};

const ClassInfo& KnlBinding::StaticClass() {
  static const ClassInfo& info = ClassBuilder<KnlBinding>(u"TKnlDataBinding", Component::StaticClass())
                                     .Text(
                                         u"DataField", [](const KnlBinding& b) { return b.dataField; },
                                         [](KnlBinding& b, const WideString& v) { b.dataField = v; })
                                     .Register();
  return info;
}

// An image combo box of the skinned library (an editor or a grid column):
// colours in its styles, its field in DataBinding, no Color or DataField.
class KnlImageCombo : public Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit KnlImageCombo(Component* owner)
      : Component(owner), style(new KnlStyle(this)), styleDisabled(new KnlStyle(this)), binding(new KnlBinding(this)) {}
  // The two styles and the binding are created with the combo as their owner, so the tests keep
  // only plain pointers to them.
  KnlStyle* style;
  KnlStyle* styleDisabled;
  KnlBinding* binding;
  plat::StringList items;
  // Published as Tag2, an ordinal property the combo does have, to set against Color, which it
  // lacks.
  int tag2 = 0;
};

const ClassInfo& KnlImageCombo::StaticClass() {
  static const ClassInfo& info =
      ClassBuilder<KnlImageCombo>(u"TKnlDBImageComboBox", Component::StaticClass())
          .Object(u"Style", [](const KnlImageCombo& c) { return c.style; })
          .Object(u"StyleDisabled", [](const KnlImageCombo& c) { return c.styleDisabled; })
          .Object(u"DataBinding", [](const KnlImageCombo& c) { return c.binding; })
          .Text(
              u"Items", [](const KnlImageCombo& c) { return c.items.Text(); },
              [](KnlImageCombo& c, const WideString& v) { c.items.SetText(v); })
          .Integer(
              u"Tag2", [](const KnlImageCombo& c) { return c.tag2; }, [](KnlImageCombo& c, int v) { c.tag2 = v; })
          .Register();
  return info;
}

// Data-aware controls: a DataField beside the control's own properties.
template <int Kind>
class KnlDBControl : public Control {
 public:
  PLAT_DECLARE_CLASS()
  explicit KnlDBControl(Component* owner) : Control(owner) {}
  // Unlike the image combo's, this name is published on the control itself, so a direct lookup of
  // DataField succeeds.
  WideString dataField;
};

template <int Kind>
const ClassInfo& KnlDBControl<Kind>::StaticClass() {
  // Kind indexes this table, so only 0 to 2 are valid and a further alias needs a further name.
  // Each instantiation has its own static info, which gives three separately registered classes
  // from one template.
  static const char16_t* const names[] = {u"TKnlDBEdit", u"TKnlDBRadioGroup", u"TKnlDBCheckBox"};
  static const ClassInfo& info = ClassBuilder<KnlDBControl<Kind>>(names[Kind], Control::StaticClass())
                                     .Text(
                                         u"DataField", [](const KnlDBControl<Kind>& c) { return c.dataField; },
                                         [](KnlDBControl<Kind>& c, const WideString& v) { c.dataField = v; })
                                     .Register();
  return info;
}

using KnlDBEdit = KnlDBControl<0>;
using KnlDBRadioGroup = KnlDBControl<1>;
using KnlDBCheckBox = KnlDBControl<2>;

// Gives each test a fresh form to hold its components. The routines that take a form find the
// controls through it, so a component created without Add would not take part.
class KnlPropertyTest : public ::testing::Test {
 protected:
  // Creates a T owned by the form, names it and stores the field name wherever that type keeps it.
  template <class T>
  T* Add(const char16_t* name, const char16_t* dataField = nullptr) {
    auto* c = new T(form.get());
    c->SetName(name);
    // The choice is made at compile time from the members T has: first a binding with a field
    // name, then a field name of its own. A type with neither, such as Edit, still compiles
    // because the branches are discarded, and dataField is then ignored.
    if constexpr (requires { c->binding->dataField; }) {
      if (dataField) c->binding->dataField = dataField;
    } else if constexpr (requires { c->dataField; }) {
      if (dataField) c->dataField = dataField;
    }
    return c;
  }

  // Owns what Add creates, which is why the tests delete none of their components.
  Owned<Form> form{Create<Form>(nullptr)};
};

// ---- Properties by name ---------------------------------------------------------------------------

TEST_F(KnlPropertyTest, PropertiesAreReadAndWrittenByName) {
  // The values are set through the typed setters and read by name, then the other way round, so a
  // mistake in either direction shows.
  auto* edit = Add<Edit>(u"edName");
  edit->SetText(u"hello");
  edit->SetColor(clYellow);
  edit->SetAlign(alClient);
  edit->SetEnabled(false);

  EXPECT_EQ(GetStrPropValue(edit, u"Text"), u"hello");
  // The lower-case name must find the same property, since the lookup ignores case.
  EXPECT_EQ(GetStrPropValue(edit, u"text"), u"hello");
  EXPECT_EQ(GetStrPropValue(edit, u"Name"), u"edName");
  EXPECT_EQ(GetOrdPropValue(edit, u"Color"), clYellow);
  // Enumerations and booleans pass through the ordinal routines as integers: alClient as its
  // numeric value, false as 0 and true as 1.
  EXPECT_EQ(GetOrdPropValue(edit, u"Align"), static_cast<int>(alClient));
  EXPECT_EQ(GetOrdPropValue(edit, u"Enabled"), 0);
  EXPECT_EQ(GetOrdPropValue(edit, u"Visible"), 1);

  SetStrPropValue(edit, u"Text", u"world");
  SetOrdPropValue(edit, u"Color", clRed);
  SetOrdPropValue(edit, u"Enabled", 1);
  SetOrdPropValue(edit, u"Align", static_cast<int>(alTop));
  EXPECT_EQ(edit->Text(), u"world");
  EXPECT_EQ(edit->GetColor(), clRed);
  EXPECT_TRUE(edit->Enabled());
  EXPECT_EQ(edit->GetAlign(), alTop);
}

// Bad lookups must be harmless: reads give the empty value of their kind, and writes return
// without raising or changing anything.
TEST_F(KnlPropertyTest, MissingPropertiesNamesAndComponentsAreTolerated) {
  auto* edit = Add<Edit>(u"edName");
  edit->SetText(u"keep");
  struct Case {
    const char* name;
    Component* component;
    const char16_t* prop;
  };
  const std::vector<Case> cases = {
      {"missing property", edit, u"NoSuchProperty"},
      {"empty name", edit, u""},
      {"nil component", nullptr, u"Text"},
  };
  // Each case goes through all six routines. The three writes have no result to check, so the test
  // relies on their not raising and on the text still being "keep" after the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GetStrPropValue(c.component, c.prop), u"");
    EXPECT_EQ(GetOrdPropValue(c.component, c.prop), 0);
    EXPECT_FALSE(GetMethodPropValue(c.component, c.prop).Assigned());
    SetStrPropValue(c.component, c.prop, u"x");
    SetOrdPropValue(c.component, c.prop, 5);
    SetMethodPropValue(c.component, c.prop, MethodValue());
  }
  EXPECT_EQ(edit->Text(), u"keep");
  // A property of another kind answers the empty value of the routine's kind.
  EXPECT_EQ(GetStrPropValue(edit, u"Color"), u"");
  EXPECT_EQ(GetOrdPropValue(edit, u"Text"), 0);
  // The mismatch holds for writing too: an ordinal written to a text property is dropped, not
  // turned into "5".
  SetOrdPropValue(edit, u"Text", 5);
  EXPECT_EQ(edit->Text(), u"keep");
}

// A handler read by name from one component must work on another, which needs the value to carry
// the target along with the code.
TEST_F(KnlPropertyTest, HandlersMoveBetweenComponentsByName) {
  auto* a = Add<Edit>(u"edA");
  auto* b = Add<Edit>(u"edB");
  int changes = 0;
  a->OnChange = NotifyEvent::From([&](Component*) { ++changes; });
  const MethodValue handler = GetMethodPropValue(a, u"OnChange");
  EXPECT_TRUE(handler.Assigned());
  // Compares the value read by name with one built from the typed event, so a handler that is
  // merely assigned is not enough.
  EXPECT_TRUE(handler == MethodValue(a->OnChange));
  SetMethodPropValue(b, u"OnChange", handler);
  EXPECT_TRUE(b->OnChange == a->OnChange);
  // Changing the text of b runs the handler that was set on a, so the counter goes from 0 to 1.
  b->SetText(u"typed");
  EXPECT_EQ(changes, 1);
  // Writing an empty MethodValue clears the event.
  SetMethodPropValue(b, u"OnChange", MethodValue());
  EXPECT_FALSE(b->OnChange.Assigned());
}

// The image combo is the special case of the property routines: what it lacks is looked for in its
// binding when reading text and in its styles when writing ordinals.
TEST_F(KnlPropertyTest, AnImageComboBoxAnswersItsBindingAndColoursItsStyles) {
  auto* combo = Add<KnlImageCombo>(u"colKind", u"TC121");
  // Any property it lacks is answered with its field.
  EXPECT_EQ(GetStrPropValue(combo, u"DataField"), u"TC121");
  EXPECT_EQ(GetStrPropValue(combo, u"Caption"), u"TC121");
  // An empty name is no missing property, so it does not fall back to the field.
  EXPECT_EQ(GetStrPropValue(combo, u""), u"");
  EXPECT_EQ(GetStrPropValue(combo, u"Items"), u"");  // a property it has

  // The combo has no Color, so the value goes to both the enabled and the disabled style.
  SetOrdPropValue(combo, u"Color", clAqua);
  EXPECT_EQ(combo->style->color, clAqua);
  EXPECT_EQ(combo->styleDisabled->color, clAqua);
  SetOrdPropValue(combo, u"Tag2", 3);  // a property it has: no styles touched
  EXPECT_EQ(combo->tag2, 3);
  EXPECT_EQ(combo->style->color, clAqua);

  // Another component with the same shape but no image combo is left alone.
  auto* other = Add<KnlStyle>(u"styOther");
  // KnlStyle publishes Color, not Colour. The name is missing on a component that is no image
  // combo, so nothing is written and the colour stays 0.
  SetOrdPropValue(other, u"Colour", clRed);
  EXPECT_EQ(other->color, 0);
}

// ---- Data-source events ----------------------------------------------------------------------------

struct Handlers {
  // Collects one word per event in the order of firing. The ten dataset events share a word, since
  // the test asks only whether any of them fired.
  std::vector<std::string> calls;
  void DataSetEvent(DataSet*) { calls.push_back("dataset"); }
  void DataChange(Component*, Field*) { calls.push_back("datachange"); }
  void StateChange(Component*) { calls.push_back("statechange"); }
  void UpdateData(Component*) { calls.push_back("updatedata"); }
  // Bound to BeforeDelete, which is not among the suspended events and has to stay assigned.
  void Delete(DataSet*) { calls.push_back("delete"); }
};

class DataTest : public ::testing::Test {
 protected:
  // Freeing the root also frees the datasets and data sources created with it as owner.
  ~DataTest() override { root_->Free(); }
  // Builds a dataset in memory from name, type and size. The definitions must all be added before
  // CreateDataSet, which makes the columns from them and leaves the dataset open without rows.
  ClientDataSet* Create(std::vector<std::pair<const char16_t*, std::pair<FieldType, int>>> defs) {
    auto* cds = new ClientDataSet(root_);
    for (const auto& d : defs) cds->FieldDefs().Add(d.first, d.second.first, d.second.second);
    cds->CreateDataSet();
    return cds;
  }
  Component* root_ = new Component(nullptr);
};

// Twelve events are the ten of the dataset listed below plus OnDataChange and OnStateChange of the
// source.
TEST_F(DataTest, DataSourceEventsAreSuspendedAndResumedAsTwelve) {
  ClientDataSet* ds = Create({{u"A", {ftInteger, 0}}});
  ds->AppendRecord({1});
  ds->AppendRecord({2});
  auto* src = new DataSource(root_);
  src->SetDataSet(ds);
  Handlers h;
  // Pointers to members let one list serve for binding, for the check after suspending and for the
  // check after resuming. An event added to the suspended set belongs in this list too.
  DataSetNotifyEvent DataSet::*const tenEvents[] = {&DataSet::AfterEdit,  &DataSet::AfterInsert, &DataSet::AfterOpen,
                                                    &DataSet::AfterPost,  &DataSet::BeforeEdit,  &DataSet::BeforeInsert,
                                                    &DataSet::BeforeOpen, &DataSet::BeforePost,  &DataSet::BeforeScroll,
                                                    &DataSet::AfterScroll};
  for (auto e : tenEvents) ds->*e = DataSetNotifyEvent::Bind<&Handlers::DataSetEvent>(&h);
  // BeforeDelete and OnUpdateData are bound as a counter-check: suspending must leave both alone.
  ds->BeforeDelete = DataSetNotifyEvent::Bind<&Handlers::Delete>(&h);
  src->OnDataChange = DataChangeEvent::Bind<&Handlers::DataChange>(&h);
  src->OnStateChange = NotifyEvent::Bind<&Handlers::StateChange>(&h);
  src->OnUpdateData = NotifyEvent::Bind<&Handlers::UpdateData>(&h);
  // A copy taken before suspending, to compare with the saved record and with the restored event.
  const DataChangeEvent dataChange = src->OnDataChange;

  TDataSourceEvents saved;
  SuspendDataSourceEvents(src, saved);
  for (auto e : tenEvents) EXPECT_FALSE((ds->*e).Assigned());
  EXPECT_FALSE(src->OnDataChange.Assigned());
  EXPECT_FALSE(src->OnStateChange.Assigned());
  EXPECT_TRUE(src->OnUpdateData.Assigned());
  EXPECT_TRUE(ds->BeforeDelete.Assigned());
  EXPECT_TRUE(saved.OnDataChange == MethodValue(dataChange));
  // Moves, an edit and a post would normally fire scroll, edit, post, data and state events. With
  // the twelve suspended, only OnUpdateData gets through.
  ds->First();
  ds->Edit();
  ds->FieldByName(u"A")->SetAsInteger(9);
  ds->Post();
  ds->Next();
  EXPECT_EQ(h.calls, (std::vector<std::string>{"updatedata"}));  // the post asked for pending edits

  ResumeDataSourceEvents(src, saved);
  h.calls.clear();
  // Compares the handlers themselves, as an event restored to the wrong handler would still count
  // as assigned.
  for (auto e : tenEvents) EXPECT_TRUE(ds->*e == DataSetNotifyEvent::Bind<&Handlers::DataSetEvent>(&h));
  EXPECT_TRUE(src->OnDataChange == dataChange);
  ds->Edit();
  // Searches for the one word because the edit also fires other restored events, whose order is
  // not at issue here.
  EXPECT_NE(std::find(h.calls.begin(), h.calls.end(), "statechange"), h.calls.end());
  ds->Cancel();

  // A source without a dataset keeps its own two events; nil does nothing.
  auto* lone = new DataSource(root_);
  lone->OnStateChange = NotifyEvent::Bind<&Handlers::StateChange>(&h);
  // The record is reused from the round above, where AfterEdit was filled. After this call it must
  // no longer hold that handler, or a resume could put it on the wrong dataset.
  SuspendDataSourceEvents(lone, saved);
  EXPECT_FALSE(lone->OnStateChange.Assigned());
  EXPECT_FALSE(saved.AfterEdit.Assigned());
  ResumeDataSourceEvents(lone, saved);
  EXPECT_TRUE(lone->OnStateChange.Assigned());
  SuspendDataSourceEvents(nullptr, saved);
  ResumeDataSourceEvents(nullptr, saved);
}

// ---- Field writers -------------------------------------------------------------------------------------

class WriterTest : public DataTest {
 protected:
  // Prepares one inserted record with a field of each type the writers treat differently. S holds
  // four characters, which is what the text cases are cut to.
  void SetUp() override {
    ds = Create({{u"S", {ftWideString, 4}},
                 {u"I", {ftInteger, 0}},
                 {u"F", {ftFloat, 0}},
                 {u"C", {ftCurrency, 0}},
                 {u"W", {ftWord, 0}},
                 {u"L", {ftLargeint, 0}},
                 {u"B", {ftBCD, 4}},
                 {u"M", {ftWideMemo, 0}},
                 {u"D", {ftDate, 0}}});
    // All fields are read-only before any write, so a writer succeeds only if it lifts the flag,
    // and it has to set it again afterwards.
    for (Field* f : ds->Fields()) f->SetReadOnly(true);
    // Field values can be written only while the dataset is editing or inserting; Append puts it
    // in the insert state.
    ds->Append();
  }
  Field* F(const char16_t* name) { return ds->FieldByName(name); }
  ClientDataSet* ds = nullptr;
};

// Covers the value route and the edit-text route of SetFieldByVariant on one record. The cut to
// the field size applies to numbers as well: 123456 written to S becomes "1234".
TEST_F(WriterTest, SetFieldByVariantWritesReadOnlyFieldsAndKeepsThemReadOnly) {
  struct Case {
    const char* name;
    const char16_t* field;
    Variant value;
    // Passed on as the last argument; true asks for the value to be treated as typed text.
    bool editText;
    const char16_t* stored;  // as text; nullptr for Null
  };
  const std::vector<Case> cases = {
      {"text longer than the field keeps its size", u"S", u"12345", false, u"1234"},
      {"text of the field's size", u"S", u"1234", false, u"1234"},
      {"shorter text", u"S", u"12", false, u"12"},
      {"number into a text field", u"S", 123456, false, u"1234"},
      {"null clears", u"S", Variant::Null(), false, nullptr},
      {"edit text of a text field is its value", u"S", u"123456", true, u"1234"},
      {"integer", u"I", 42, false, u"42"},
      {"integer through its edit text", u"I", u" 42 ", true, u"42"},
      {"float", u"F", 2.5, false, u"2.5"},
      {"float through its edit text", u"F", u"2.5", true, u"2.5"},
      {"word through its edit text", u"W", 7, true, u"7"},
      {"large integer", u"L", 1234567890123LL, true, u"1234567890123"},
      {"BCD keeps all digits", u"B", 12345.678, false, u"12345.678"},
      {"BCD text keeps all digits", u"B", u"12345.678", true, u"12345.678"},
      {"memo has no size", u"M", u"a long memo text", false, u"a long memo text"},
      {"empty edit text clears a number", u"I", u"", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SetFieldByVariant(F(c.field), c.value, c.editText));
    if (c.stored)
      EXPECT_EQ(F(c.field)->AsString(), c.stored);
    else
      EXPECT_TRUE(F(c.field)->IsNull());
    EXPECT_TRUE(F(c.field)->ReadOnly());
  }
  // Without a field there is nothing to write, and the result is false instead of an exception.
  EXPECT_FALSE(SetFieldByVariant(nullptr, 1, true));
}

// Tells the two routes apart by a text that no number conversion here accepts: "1,234.5" succeeds
// only where OnSetText takes it over, or where the field stores text.
TEST_F(WriterTest, EditTextRunsTheFieldsOwnConversionOnlyForIntegersAndFloats) {
  std::vector<std::string> seen;
  for (Field* f : ds->Fields())
    f->OnSetText = FieldSetTextEvent::From([&seen, f](Field*, const WideString& t) {
      // The entry holds both field and text, which proves that the handler got the text
      // unconverted.
      seen.push_back(plat::U8(f->FieldName() + u"=" + t));
      // Stores a fixed number in place of the text. This runs while the writer is still at work,
      // so the read-only flag must already be lifted when the handler is called.
      f->SetAsFloat(1);
    });
  struct Case {
    const char16_t* field;
    bool handled;
    // L and B are numeric but do not take the edit-text route. Their handler is not run, and the
    // text reaches the ordinary conversion, which raises.
    bool raises;  // the value itself, which the field does not take
  };
  const std::vector<Case> cases = {{u"I", true, false}, {u"F", true, false}, {u"C", true, false}, {u"W", true, false},
                                   {u"L", false, true}, {u"B", false, true}, {u"S", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field));
    seen.clear();
    if (c.raises)
      EXPECT_THROW(SetFieldByVariant(F(c.field), u"1,234.5", true), plat::ConversionError);
    else
      EXPECT_TRUE(SetFieldByVariant(F(c.field), u"1,234.5", true));
    // Checked after success and after an exception alike, so the flag has to be restored on both
    // paths.
    EXPECT_TRUE(F(c.field)->ReadOnly());
    if (c.handled)
      EXPECT_EQ(seen, (std::vector<std::string>{plat::U8(WideString(c.field)) + "=1,234.5"}));
    else
      EXPECT_TRUE(seen.empty());
  }
  // Without a handler the float's own conversion refuses the text; the field
  // stays read-only and keeps its value.
  F(u"F")->OnSetText.Clear();
  // Lifts the flag by hand to store a known 3, then sets it again, so that the failing write below
  // has a value to preserve.
  F(u"F")->SetReadOnly(false);
  F(u"F")->SetAsFloat(3);
  F(u"F")->SetReadOnly(true);
  EXPECT_THROW(SetFieldByVariant(F(u"F"), u"1,234.5", true), plat::ConversionError);
  EXPECT_TRUE(F(u"F")->ReadOnly());
  EXPECT_EQ(F(u"F")->AsFloat(), 3.0);
}

// Both string writers must store the same result for the same input and leave the field read-only,
// whether the write succeeds or raises.
TEST_F(WriterTest, StringWritersWriteTheTextAndRestoreReadOnlyAlsoOnFailure) {
  struct Case {
    const char* name;
    const char16_t* field;
    Variant value;
    const char16_t* stored;  // nullptr: Null; the write raises when raises is set
    bool raises;
  };
  const std::vector<Case> cases = {
      {"text", u"S", u"abc", u"abc", false},
      {"text cut by the field", u"S", u"abcdef", u"abcd", false},
      {"number text", u"I", u"17", u"17", false},
      {"number value as text", u"F", 0.25, u"0.25", false},
      {"null as text clears a number", u"I", Variant::Null(), nullptr, false},
      {"no number", u"I", u"abc", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs each case with both writers: the first gets the value already turned into text, the
    // second gets the variant and does that itself. Null becomes an empty text on the way, which
    // clears the integer field.
    for (int writer = 0; writer < 2; ++writer) {
      SCOPED_TRACE(writer == 0 ? "SetFieldByString" : "SetFieldByVarText");
      Field* f = F(c.field);
      auto write = [&] {
        return writer == 0 ? SetFieldByString(f, VarToStr(c.value), false) : SetFieldByVarText(f, c.value, true);
      };
      if (c.raises) {
        EXPECT_THROW(write(), plat::ConversionError);
      } else {
        EXPECT_TRUE(write());
        if (c.stored)
          EXPECT_EQ(f->AsString(), c.stored);
        else
          EXPECT_TRUE(f->IsNull());
      }
      // Stands outside the branches so that it also covers the case that raised.
      EXPECT_TRUE(f->ReadOnly());
    }
  }
  EXPECT_FALSE(SetFieldByString(nullptr, u"x", false));
  EXPECT_FALSE(SetFieldByVarText(nullptr, u"x", false));
  // A browsing dataset refuses every write; the flag is still restored.
  ds->Cancel();
  // Adds an empty row so that the dataset is browsing on a record, with no edit or insert pending.
  ds->AppendRecord({});
  // The refusal comes from the dataset state and not from the value, hence DatabaseError where the
  // bad number gave ConversionError.
  EXPECT_THROW(SetFieldByString(F(u"S"), u"x", false), plat::DatabaseError);
  EXPECT_THROW(SetFieldByVariant(F(u"S"), u"x", false), plat::DatabaseError);
  EXPECT_TRUE(F(u"S")->ReadOnly());
}

// The cases form one sequence on one dataset: each setUp starts from the state the previous case
// left. Moving or removing one changes what the later ones test.
TEST_F(DataTest, ADatasetBrowsesOnlyWhenOpenIdleAndHoldingRows) {
  ClientDataSet* ds = Create({{u"A", {ftInteger, 0}}});
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool browsing;
  };
  const std::vector<Case> cases = {
      {"open and empty", [] {}, false},
      {"one row", [&] { ds->AppendRecord({1}); }, true},
      {"at the end",
       [&] {
         // Last followed by Next runs past the final row. Being at the end does not count as
         // empty, so the result stays true.
         ds->Last();
         ds->Next();
       },
       true},
      {"editing", [&] { ds->Edit(); }, false},
      {"inserting",
       [&] {
         // Ends the edit of the previous case before a new record is started.
         ds->Cancel();
         ds->Append();
       },
       false},
      {"browsing again", [&] { ds->Cancel(); }, true},
      {"closed", [&] { ds->Close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    EXPECT_EQ(IsDataSetBrowsing(ds), c.browsing);
  }
  // No dataset counts as not browsing.
  EXPECT_FALSE(IsDataSetBrowsing(nullptr));
}

// ---- Controls bound to fields --------------------------------------------------------------------------

TEST_F(KnlPropertyTest, ControlsOfTheListedFieldsTakeTheColour) {
  // The field names differ in case between controls and lists, here "tc002" and later "tc001", so
  // the match has to ignore case.
  auto* edit = Add<KnlDBEdit>(u"edTC001", u"TC001");
  auto* radio = Add<KnlDBRadioGroup>(u"rgTC002", u"tc002");
  auto* check = Add<KnlDBCheckBox>(u"chkTC003", u"TC003");
  auto* combo = Add<KnlImageCombo>(u"icbTC004", u"TC004");
  auto* other = Add<KnlDBEdit>(u"edTC009", u"TC009");
  auto* plain = Add<Edit>(u"edPlain");
  // The combo is missing here because it is a Component without a colour of its own; its colour is
  // checked through its two styles.
  for (Control* c : {static_cast<Control*>(edit), static_cast<Control*>(radio), static_cast<Control*>(check),
                     static_cast<Control*>(other), static_cast<Control*>(plain)})
    c->SetColor(clWindow);
  struct Case {
    const char* name;
    const char16_t* list;
    const char16_t* delimiter;
    Color colour;
    // These are the colours after the case, not its changes. The controls are not reset in
    // between, so a control that a case leaves out keeps its colour from an earlier one.
    Color edit, radio, check, combo;
  };
  // Yellow reaches the edit and the combo but not the radio group or the check box, although all
  // four are listed; c_KeyFieldColor reaches all four. In "TC001,,TC002,TC004" the empty second
  // item stops the scan, so only TC001 turns red. "TC004xTC001" is split at the small x although
  // the delimiter is given as X.
  const std::vector<Case> cases = {
      {"required colour", u"TC001, TC002 ,TC003,TC004", u",", clYellow, clYellow, clWindow, clWindow, clYellow},
      {"key colour", u"tc001||TC002||TC003||tc004", u"||", c_KeyFieldColor, c_KeyFieldColor, c_KeyFieldColor,
       c_KeyFieldColor, c_KeyFieldColor},
      {"an empty item ends the list", u"TC001,,TC002,TC004", u",", clRed, clRed, c_KeyFieldColor, c_KeyFieldColor,
       c_KeyFieldColor},
      {"delimiter ignores case", u"TC004xTC001", u"X", clLime, clLime, c_KeyFieldColor, c_KeyFieldColor, clLime},
      {"empty list", u"", u",", clBlack, clLime, c_KeyFieldColor, c_KeyFieldColor, clLime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFieldControlsColor(form.get(), c.list, c.delimiter, c.colour);
    EXPECT_EQ(edit->GetColor(), c.edit);
    EXPECT_EQ(radio->GetColor(), c.radio);
    EXPECT_EQ(check->GetColor(), c.check);
    EXPECT_EQ(combo->style->color, c.combo);
    EXPECT_EQ(combo->styleDisabled->color, c.combo);
    // TC009 is in none of the lists and the plain edit has no field, so both must keep clWindow
    // through all cases.
    EXPECT_EQ(other->GetColor(), clWindow);
    EXPECT_EQ(plain->GetColor(), clWindow);
  }
  // A missing form is accepted and does nothing.
  SetFieldControlsColor(nullptr, u"TC001", u",", clRed);
}

TEST_F(KnlPropertyTest, ControlsOfTheListedFieldsAreEnabledByTheFirstWord) {
  auto* a = Add<KnlDBEdit>(u"edTC001", u"TC001");
  auto* b = Add<KnlDBRadioGroup>(u"rgTC002", u"TC002");
  auto* c = Add<KnlDBEdit>(u"edTC003", u"TC003");
  auto* d = Add<KnlDBEdit>(u"edTC004", u"TC004");
  // The list splits into "tc001 DESC", an empty item, "  TC002 " and "TC004 TC003". Unlike in the
  // colour routine, the empty item is skipped and does not end the list. Blanks are trimmed and
  // the first word is taken, which disables TC001, TC002 and TC004.
  SetFieldControlsEnabled(form.get(), u"tc001 DESC,,  TC002 ,TC004 TC003", u",", false);
  EXPECT_FALSE(a->Enabled());
  EXPECT_FALSE(b->Enabled());
  EXPECT_TRUE(c->Enabled());  // only the first word of an item counts
  EXPECT_FALSE(d->Enabled());
  // The same controls are enabled again with another delimiter, which shows that the delimiter is
  // not fixed.
  SetFieldControlsEnabled(form.get(), u"TC001;TC002;TC004", u";", true);
  EXPECT_TRUE(a->Enabled());
  EXPECT_TRUE(b->Enabled());
  EXPECT_TRUE(d->Enabled());
  SetFieldControlsEnabled(nullptr, u"TC001", u",", false);
}

// Copying appends only what the target does not hold yet, so repeating it must change nothing.
TEST_F(KnlPropertyTest, SelectedItemsAreCopiedOnce) {
  auto* source = Add<ListBox>(u"lbSource");
  auto* target = Add<ListBox>(u"lbTarget");
  source->SetItems({u"TC001", u"TC002", u"TC003", u"TC004"});
  // Has to come before the selections, since a single-selection list could not hold three at once.
  source->SetMultiSelect(true);
  // Indexes start at 0, so TC002, TC003 and TC004 are selected. The target already has the last
  // two, one of them as "tc003", and its duplicate check ignores case; only TC002 is added, at the
  // end.
  source->SetSelected(1, true);
  source->SetSelected(2, true);
  source->SetSelected(3, true);
  target->SetItems({u"tc003", u"TC004"});
  CopySelectedListItems(source, target);
  EXPECT_EQ(target->Items().Lines(), (std::vector<WideString>{u"tc003", u"TC004", u"TC002"}));
  CopySelectedListItems(source, target);
  EXPECT_EQ(target->Items().Count(), 3u);
  // Either list may be missing.
  CopySelectedListItems(nullptr, target);
  CopySelectedListItems(source, nullptr);
  EXPECT_EQ(GetComponentName(source), u"lbSource");
  EXPECT_EQ(GetComponentName(nullptr), u"");
}

// For each page the routine reports the name of the control that comes last in tab order among
// those that can be used, and returns the last such control of all pages.
TEST_F(KnlPropertyTest, TheLastControlOfEveryPage) {
  auto* pc = Add<PageControl>(u"pgHead");
  pc->SetParent(form.get());
  // Attaching a sheet appends it to the page control, so the order of these calls is the page
  // order, on which the treatment of the browse page depends.
  auto sheet = [&](const char16_t* name) {
    auto* s = Add<TabSheet>(name);
    s->SetPageControl(pc);
    return s;
  };
  auto edit = [&](const char16_t* name, WinControl* parent) {
    auto* e = Add<Edit>(name);
    e->SetParent(parent);
    return e;
  };
  TabSheet* a = sheet(u"tbsA");
  TabSheet* b = sheet(u"tbsB");
  TabSheet* c = sheet(u"tbsC");
  TabSheet* browse = sheet(u"TBSBROWSE");
  edit(u"edA1", a);
  Edit* a2 = edit(u"edA2", a);
  edit(u"edA3", a)->SetVisible(false);
  auto* panel = Add<Panel>(u"pnlA");
  panel->SetParent(a);
  panel->SetEnabled(false);
  edit(u"edInPanel", panel);
  // The only control on tbsB is disabled, so this page must add no name.
  edit(u"edB1", b)->SetEnabled(false);
  Edit* c1 = edit(u"edC1", c);
  Edit* d1 = edit(u"edD1", browse);
  a2->SetTabOrder(5);  // the highest on its page

  plat::StringList names;
  WinControl* last = nullptr;
  // The browse page is the last one here and is left out, although edD1 on it could be used. Its
  // name is written in capitals, so it is recognised in any case.
  GetPageLastControls(pc, names, last);
  EXPECT_EQ(names.Lines(), (std::vector<WideString>{u"edA2", u"edC1"}));
  EXPECT_EQ(last, c1);

  // The browse page counts when it is not the last one.
  sheet(u"tbsD");
  names.Clear();
  GetPageLastControls(pc, names, last);
  EXPECT_EQ(names.Lines(), (std::vector<WideString>{u"edA2", u"edC1", u"edD1"}));
  EXPECT_EQ(last, d1);

  // No page with a control leaves the control as it was.
  auto* empty = Add<PageControl>(u"pgEmpty");
  names.Clear();
  GetPageLastControls(empty, names, last);
  EXPECT_TRUE(names.Empty());
  // The variable still holds the result of the previous call, so a caller should set it to null
  // first if it needs to recognise that nothing was found.
  EXPECT_EQ(last, d1);
  GetPageLastControls(nullptr, names, last);
}

// ---- Kind combos ---------------------------------------------------------------------------------------

plat::StringList Kinds(int n) {
  // Numbers the items from 1, so what is left shows what was dropped: K8 is the item at index 7.
  plat::StringList l;
  for (int i = 1; i <= n; ++i) l.Add(u"K" + plat::IntToStr(i));
  return l;
}

// Joins the items with commas for a one-line comparison; an empty list gives an empty string.
std::string Joined(const plat::StringList& l) {
  std::string s;
  for (const WideString& x : l) s += (s.empty() ? "" : ",") + plat::U8(x);
  return s;
}

TEST_F(KnlPropertyTest, KindCombosAreTrimmedBySetting) {
  auto* image = Add<KnlImageCombo>(u"cboTC121");
  auto* plain = Add<ComboBox>(u"cboKind");
  struct Case {
    const char* name;
    bool onImage;
    const char16_t* kind;
    const char16_t* setting;
    // In both modes setting 1 keeps the first seven items and drops from index 7 on, while other
    // settings drop from the start. The mode decides how many go.
    TKindComboTrim trim;
    int items;
    const char* left;
  };
  // With ktStandard, setting 1 drops up to three items from index 7: of 12 items K8 to K10 go, of
  // 9 items K8 and K9, but of 8 items none. With ktKeepOtherGroup the number dropped in these
  // cases agrees with the smaller of 7 and the count less 7: five of 12 items, seven of 20, none
  // of 5.
  const std::vector<Case> cases = {
      {"I drops the first seven", true, u"I", u"2", ktStandard, 12, "K8,K9,K10,K11,K12"},
      {"q in any case and blanks", true, u" q ", u"", ktStandard, 12, "K8,K9,K10,K11,K12"},
      {"fewer than seven: all go", true, u"I", u"0", ktStandard, 5, ""},
      {"setting 1 drops three from index 7", true, u"I", u"1", ktStandard, 12, "K1,K2,K3,K4,K5,K6,K7,K11,K12"},
      {"setting 1 with nine items", true, u"Q", u"1", ktStandard, 9, "K1,K2,K3,K4,K5,K6,K7"},
      {"setting 1 with eight items", true, u"I", u"1", ktStandard, 8, "K1,K2,K3,K4,K5,K6,K7,K8"},
      {"R on a plain combo", false, u"R", u"2", ktStandard, 12, "K8,K9,K10,K11,K12"},
      {"B on a plain combo, setting 1", false, u"b", u"1", ktStandard, 10, "K1,K2,K3,K4,K5,K6,K7"},
      {"I on a plain combo does nothing", false, u"I", u"2", ktStandard, 9, "K1,K2,K3,K4,K5,K6,K7,K8,K9"},
      {"R on an image combo does nothing", true, u"R", u"2", ktStandard, 9, "K1,K2,K3,K4,K5,K6,K7,K8,K9"},
      {"other kinds do nothing", true, u"X", u"2", ktStandard, 9, "K1,K2,K3,K4,K5,K6,K7,K8,K9"},
      {"other group, setting 1", true, u"I", u"1", ktKeepOtherGroup, 12, "K1,K2,K3,K4,K5,K6,K7"},
      {"other group, setting 1, many items", true, u"I", u"1", ktKeepOtherGroup, 20,
       "K1,K2,K3,K4,K5,K6,K7,K15,K16,K17,K18,K19,K20"},
      {"other group, other setting", false, u"R", u"2", ktKeepOtherGroup, 12, "K6,K7,K8,K9,K10,K11,K12"},
      {"other group, other setting, many items", true, u"I", u"2", ktKeepOtherGroup, 20,
       "K8,K9,K10,K11,K12,K13,K14,K15,K16,K17,K18,K19,K20"},
      {"other group, few items", true, u"I", u"2", ktKeepOtherGroup, 5, "K1,K2,K3,K4,K5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Component* combo = c.onImage ? static_cast<Component*>(image) : plain;
    // The list is filled anew for each case, so these cases do not depend on their order.
    if (c.onImage)
      image->items = Kinds(c.items);
    else
      plain->SetItems(Kinds(c.items));
    AdjustKindComboItems(combo, c.setting, c.kind, c.trim);
    EXPECT_EQ(Joined(c.onImage ? image->items : plain->Items()), c.left);
  }
  // A missing combo is accepted; the trim argument can be left out because it has a default.
  AdjustKindComboItems(nullptr, u"1", u"I");
}

// ---- Window utilities ------------------------------------------------------------------------------------

TEST(KnlPropertyWindow, FolderChoiceWithItsTitle) {
  // The scripted driver replaces the real dialogs while install is in scope. Answers are queued
  // before the call that uses them, and each request is recorded for the checks at the end.
  ScriptedUiDriver driver;
  ScopedUiDriver install(driver);
  driver.QueueFolder(u"D:\\Export");
  EXPECT_EQ(SelectFolder(0, u"File"), u"D:\\Export");
  driver.QueueFolder(u"E:\\");
  EXPECT_EQ(SelectFolder(0, u""), u"E:\\");
  // A cancelled dialog gives an empty path, which callers must not take for a folder.
  driver.QueueFolderCancel();
  EXPECT_EQ(SelectFolder(0, u"File"), u"");
  // An assertion that stops the test, because the lines below index into this list.
  ASSERT_EQ(driver.FolderDialogs().size(), 3u);
  EXPECT_EQ(driver.FolderDialogs()[0].request.caption, u"File");
  // An empty title is replaced by the default caption.
  EXPECT_EQ(driver.FolderDialogs()[1].request.caption, u"請選擇目錄路徑所在");
}

TEST(KnlPropertyWindow, PixelsScaleWithTheScreen) {
  struct Case {
    int pixels;
    int ppi;
    int scaled;
  };
  // The result is pixels * ppi / 96, so 252 at 120 gives 315. Halves go to the even neighbour: 3
  // at 144 is 4.5 and gives 4, 5 at 144 is 7.5 and gives 8. Integer division or plain rounding up
  // would fail one of the two.
  const std::vector<Case> cases = {
      {100, 96, 100}, {100, 144, 150}, {100, 120, 125},   {252, 120, 315}, {3, 144, 4},
      {5, 144, 8},    {0, 144, 0},     {-100, 144, -150}, {500, 72, 375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixels) + " at " + std::to_string(c.ppi));
    EXPECT_EQ(ScaleToDPI(c.pixels, c.ppi), c.scaled);
  }
  EXPECT_EQ(ScreenPixelsPerInch(), 96);
  EXPECT_EQ(ScaleToDPI(500), 500);
  // Without a second argument ScaleToDPI uses this program-wide setting.
  SetScreenPixelsPerInch(144);
  EXPECT_EQ(ScaleToDPI(100), 150);
  // Puts the setting back, as it outlives the test and others may rely on 96.
  SetScreenPixelsPerInch(96);
}

}  // namespace
