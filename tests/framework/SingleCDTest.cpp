// The single-head data module: the sequence-numbered key, the condition of
// the current record, remembered header fields and host defaults, the save
// path with the flow counter, the flow counter around a delete, the refused
// records and the display chores for its window.
#include <gtest/gtest.h>

#include "framework/kernel/KnlBase.h"
#include "platform/com/Dispatch.h"
#include "platform/data/DataSource.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Ribbon.h"
#include "runtime/LibVCLs.h"
#include "tests/framework/DmBaseTest.h"

using namespace formstest;
using plat::data::ftInteger;
using plat::data::ftString;
using plat::data::ftWideString;

namespace {

// A data-aware edit as the window publishes it: reached by name only.
class TFakeUDFEdit : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit TFakeUDFEdit(plat::Component* owner) : plat::Component(owner) {}
  plat::data::DataSource* Source() const { return source; }
  void SetSource(plat::data::DataSource* s) { source = s; }
  const WideString& DataField() const { return field; }
  void SetDataField(WideView f) { field = WideString(f); }
  plat::data::DataSource* source = nullptr;
  WideString field;
};

// Registers DataSource and DataField as named properties, because the module under test knows
// nothing of this class and can reach it by property name alone. The static reference makes
// registration happen once, on first use.
const plat::ClassInfo& TFakeUDFEdit::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<TFakeUDFEdit>(u"TFakeUDFEdit", plat::Component::StaticClass())
                                           .Object(u"DataSource", &TFakeUDFEdit::Source, &TFakeUDFEdit::SetSource)
                                           .Text(u"DataField", &TFakeUDFEdit::DataField, &TFakeUDFEdit::SetDataField)
                                           .Register();
  return info;
}

// Sets up a single-head module over one known row. Open gives a connected module, and SaveNew
// drives one insert through the client save path. Tests that need unconnected keys or other fields
// call MakeModule themselves.
class SingleCDTest : public DmBaseTest {
 protected:
  // TC002 is the one integer field and TC006 the one ftString field; the tests of quoting and
  // conversion depend on that mix.
  std::vector<plat::data::FieldDef> MainDefs() {
    return {Def(u"TC001", ftWideString, 10), Def(u"TC002", ftInteger),    Def(u"TC003", ftWideString, 10),
            Def(u"TC005", ftWideString, 10), Def(u"TC006", ftString, 10), Def(u"KVS_FLOWID", ftWideString, 50)};
  }
  // The settings and the row must be in place before ConnectToServer reads them. TC001 carries an
  // apostrophe to exercise quoting, while TC003 and TC005 are absent from the row so that tests
  // can see how empty fields behave.
  TdmSingle* Open(WideView settings = u"M11_TABLE=COPTC\r\nM11_KEY=TC001,TC002\r\n") {
    ServerSettings(settings);
    TdmSingle* module = MakeModule<TdmSingle>(MainDefs());
    provider->rows = {Row({{u"TC001", Variant(u"A'1")},
                           {u"TC002", Variant(7)},
                           {u"TC006", Variant(u"S1")},
                           {u"KVS_FLOWID", Variant(u"F-100")}})};
    // EXPECT is used since a fatal ASSERT needs a function returning void; a failed connection is
    // therefore reported but the module is still returned.
    EXPECT_TRUE(module->ConnectToServer());
    return module;
  }
  // A new record saved in the insert phase.
  bool SaveNew(TdmSingle* module, const std::vector<std::pair<WideString, Variant>>& values) {
    // The phase has to be dpInsert before the save: field values are remembered from inserts, and
    // the same save in dpEdit leaves the remembered list blank.
    form->phase = dpInsert;
    module->cdsMain->Append();
    for (const auto& [name, value] : values) module->cdsMain->FieldByName(name)->SetValue(value);
    module->cdsMain->Post();
    return module->UpdateClient(module->cdsMain);
  }
};

}  // namespace

// Covers where the sequence field comes from. Without a choice by the module it is the last head
// key, TC002 of TC001,TC002, and switching the flag off clears it again. A name given through
// SetMainSeqField wins over the key and outlives the switch.
TEST_F(SingleCDTest, CounterNumberedKeyIsTheLastHeadKeyOrTheModulesChoice) {
  TdmSingle* module = Open();
  Field* tc002 = module->cdsMain->FieldByName(u"TC002");
  tc002->SetRequired(true);

  module->SetIsSeq(true);
  EXPECT_TRUE(module->IsSeq());
  EXPECT_EQ(module->SeqField, u"TC002");
  EXPECT_EQ(module->SeqFields(), u"TC002");
  EXPECT_FALSE(tc002->Required());
  // Required serves as a probe here: a real switch would clear it, so its staying true shows that
  // setting the same value again does no work.
  tc002->SetRequired(true);
  module->SetIsSeq(true);  // no change: nothing touched
  EXPECT_TRUE(tc002->Required());

  module->SetIsSeq(false);
  EXPECT_EQ(module->SeqField, u"");
  module->SetMainSeqField(u"TC050");
  module->SetIsSeq(true);
  EXPECT_EQ(module->SeqField, u"TC050");
  module->SetIsSeq(false);
  EXPECT_EQ(module->SeqField, u"TC050");
}

// No settings are read here, so the flag is switched on while there are no head keys and the
// sequence field starts out empty. SetHeadKeys must then complete the work left open: name the
// last key and drop its Required mark. The lower-case keys also show that names are brought to
// upper case.
TEST_F(SingleCDTest, HeadKeysSetLaterNameTheSequenceFieldOfACounterNumberedModule) {
  TdmSingle* module = MakeModule<TdmSingle>(MainDefs());
  module->SetIsSeq(true);
  EXPECT_EQ(module->SeqField, u"");
  module->cdsMain->FieldByName(u"TC003")->SetRequired(true);
  module->SetHeadKeys(u"tc001,tc003");
  EXPECT_EQ(module->HeadKeyCount, 2);
  EXPECT_EQ(module->LastKey(), u"TC003");
  EXPECT_EQ(module->SeqField, u"TC003");
  EXPECT_FALSE(module->cdsMain->FieldByName(u"TC003")->Required());
}

// Each case sets its own keys and table over the row A'1, 7, S1. A key without a field, such as
// TC099, drops out without leaving a stray "and", and an empty table drops the prefix. The SQL
// form marks text with N, the message form does not; both double the apostrophe, so A'1 becomes
// 'A''1'.
TEST_F(SingleCDTest, ConditionOfTheCurrentRecordQuotesEveryTextValue) {
  TdmSingle* module = Open();
  struct Case {
    const char16_t* keys;
    const char16_t* table;
    const char16_t* cond;
    const char16_t* msg;
  } cases[] = {
      {u"TC001,TC002", u"COPTC", u"COPTC.TC001 = N'A''1' and COPTC.TC002 = 7",
       u"COPTC.TC001 = 'A''1' and COPTC.TC002 = 7"},
      {u"TC099,TC001", u"COPTC", u"COPTC.TC001 = N'A''1'", u"COPTC.TC001 = 'A''1'"},
      {u"TC001", u"", u"TC001 = N'A''1'", u"TC001 = 'A''1'"},
      {u"TC006", u"COPTC", u"COPTC.TC006 = N'S1'", u"COPTC.TC006 = 'S1'"},
      // An empty number is no number: it goes quoted, never raw.
      {u"TC003,TC002", u"", u"TC003 = N'' and TC002 = 7", u"TC003 = '' and TC002 = 7"},
      {u"TC099", u"COPTC", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.keys));
    module->SetHeadKeys(c.keys);
    module->SeqTable = c.table;
    // Starts with old text so that the TC099 case proves the argument is emptied, not just left
    // alone, when the result is false.
    WideString cond = u"old";
    EXPECT_EQ(module->GetThisRecord(cond), !WideString(c.cond).empty());
    EXPECT_EQ(cond, c.cond);
    EXPECT_EQ(module->GetThisRecord(), c.cond);  // the text form
    EXPECT_EQ(module->GetThisRecordMSG(cond), !WideString(c.msg).empty());
    EXPECT_EQ(cond, c.msg);
  }
}

// A record being edited has no condition, even though its key fields hold values. For a
// counter-numbered module in the insert phase the form's fixedSeq stands in for the sequence
// field, quoted as text without N: 00'09 gives '00''09'. Back in the browse phase the field's own
// 7 is used.
TEST_F(SingleCDTest, ConditionIsEmptyWhileEditingAndUsesFixedSeqRightAfterACounterSave) {
  TdmSingle* module = Open();
  module->cdsMain->Edit();
  WideString cond = u"old";
  EXPECT_FALSE(module->GetThisRecord(cond));
  EXPECT_EQ(cond, u"");
  // Leaves the edit state, without which the conditions below would come out empty too.
  module->cdsMain->Cancel();

  module->SetIsSeq(true);
  form->phase = dpInsert;
  form->fixedSeq = u"00'09";
  EXPECT_TRUE(module->GetThisRecord(cond));
  EXPECT_EQ(cond, u"COPTC.TC001 = N'A''1' and COPTC.TC002 = '00''09'");
  form->phase = dpBrowse;
  EXPECT_TRUE(module->GetThisRecord(cond));
  EXPECT_EQ(cond, u"COPTC.TC001 = N'A''1' and COPTC.TC002 = 7");
}

// HeadKeyCount reports all twelve keys, but the loop reads just the values at index 0 to 9, v1 to
// v10. Code that walks HeadKeyValues up to HeadKeyCount would go past the ten kept values.
TEST_F(SingleCDTest, HeadKeyValuesKeepTheFirstTen) {
  std::vector<plat::data::FieldDef> defs;
  WideString keys;
  for (int i = 1; i <= 12; ++i) {
    const WideString name = u"K" + plat::IntToStr(i);
    defs.push_back(Def(name, ftWideString, 10));
    keys += (i > 1 ? u"," : u"") + name;
  }
  TdmSingle* module = MakeModule<TdmSingle>(defs);
  std::map<WideString, Variant> row;
  for (int i = 1; i <= 12; ++i) row[u"K" + plat::IntToStr(i)] = Variant(u"v" + plat::IntToStr(i));
  provider->rows = {row};
  ServerSettings(u"M11_KEY=" + keys + u"\r\n");
  ASSERT_TRUE(module->ConnectToServer());
  EXPECT_EQ(module->HeadKeyCount, 12);
  module->RefreshHeadKeyValues();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(plat::VarToStr(module->HeadKeyValues[i]), u"v" + plat::IntToStr(i + 1));
}

// The list is split at commas and trimmed, and it keeps TC099 although the dataset has no such
// field. Two appended records in a row receive A1, so using a remembered value does not consume
// it; after ClearMainRemember TC003 comes up empty.
TEST_F(SingleCDTest, RememberedFieldsCarryIntoTheNextNewRecordsUntilCleared) {
  TdmSingle* module = Open();
  module->SetRememberField(u"TC003, TC005,TC099");
  module->SetRememberField(u"");  // an empty list keeps the names
  ASSERT_TRUE(SaveNew(module, {{u"TC001", Variant(u"N1")}, {u"TC002", Variant(1)}, {u"TC003", Variant(u"A1")}}));

  struct Step {
    bool clearFirst;
    const char16_t* tc003;
  } steps[] = {{false, u"A1"}, {false, u"A1"}, {true, u""}};
  for (const Step& s : steps) {
    if (s.clearFirst) module->ClearMainRemember();
    module->cdsMain->Append();
    EXPECT_EQ(module->cdsMain->FieldByName(u"TC003")->AsString(), s.tc003);
    // TC005 was left empty in the saved record, yet the new record holds an empty text in it and
    // not null. Code that tests for null will therefore treat a remembered field as filled.
    EXPECT_FALSE(module->cdsMain->FieldByName(u"TC005")->IsNull());
    EXPECT_EQ(module->cdsMain->FieldByName(u"TC005")->AsString(), u"");
    // Drops the appended record so that the next step begins with a fresh one.
    module->cdsMain->Cancel();
  }
  // Clearing blanks the values but keeps the names, so a later insert can fill them again. A
  // single space after the equals sign stands for "no value".
  EXPECT_EQ(module->Remember().Lines(), (std::vector<WideString>{u"TC003= ", u"TC005= ", u"TC099= "}));
}

// The save itself succeeds with TC003 set to E1; the phase alone decides that nothing is taken
// over.
TEST_F(SingleCDTest, NothingIsRememberedFromASaveOutsideTheInsertPhase) {
  TdmSingle* module = Open();
  module->SetRememberField(u"TC003");
  form->phase = dpEdit;
  module->cdsMain->Edit();
  module->cdsMain->FieldByName(u"TC003")->SetAsString(u"E1");
  module->cdsMain->Post();
  ASSERT_TRUE(module->UpdateClient(module->cdsMain));
  EXPECT_EQ(module->Remember().Lines(), std::vector<WideString>{u"TC003= "});
}

// The defaults are a two-row array: row 0 holds field names and row 1 their values, one column per
// field. Unknown names such as TC404 are skipped, and the text 42 arrives in the integer field as
// the number 42. A read-only field is filled too and is read-only again afterwards.
TEST_F(SingleCDTest, HostDefaultsFillTheNewRecordAndClearTheSequenceFlag) {
  TdmSingle* module = Open();
  module->SetIsSeq(true);
  module->cdsMain->FieldByName(u"TC003")->SetReadOnly(true);
  Variant defaults = plat::VarArrayCreate({{0, 1}, {0, 2}});
  const char16_t* names[] = {u"TC003", u"TC002", u"TC404"};
  const Variant values[] = {Variant(u"H1"), Variant(u"42"), Variant(u"X")};
  for (int j = 0; j <= 2; ++j) {
    defaults.At(0, j) = Variant(names[j]);
    defaults.At(1, j) = values[j];
  }
  module->MainDefaultData = defaults;
  module->cdsMain->Append();
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC003")->AsString(), u"H1");
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC002")->AsInteger(), 42);
  EXPECT_TRUE(module->cdsMain->FieldByName(u"TC003")->ReadOnly());
  // Defaults from the host end the counter numbering for this record, but unlike SetIsSeq(false)
  // they leave the derived sequence field name in place.
  EXPECT_FALSE(module->IsSeq());
  EXPECT_EQ(module->SeqField, u"TC002");
}

// The first part shows that the answer is kept: two deletes lead to one query, with C'01 sent as
// C''01. With the engine off the document's flow id is still handed out in the second argument,
// while the last state stays empty and no flow counter is needed.
TEST_F(SingleCDTest, FlowEngineSwitchIsAskedOnceWithTheCompanyQuoted) {
  brokers->SetCompanyID(u"C'01");
  TdmSingle* module = Open();
  FlowEngine(u"N");
  WideString a, b, c, d, e, keys;
  module->KVSBeforeDeleteDocument(a, b, c, d, e, keys);
  module->KVSBeforeDeleteDocument(a, b, c, d, e, keys);
  const auto calls = shell.counter->CallsTo(u"GETCOUNTER");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(plat::VarToStr(calls[0].argsIn[0]), u"SimpleSql");
  EXPECT_EQ(Texts(calls[0].argsIn[1]),
            (std::vector<WideString>{u"SELECT MB020 FROM QXRMB WHERE MB001 = N'C''01'", u"MB020"}));
  EXPECT_EQ(module->KVSisStart(), u"N");
  EXPECT_EQ(b, u"F-100");
  EXPECT_EQ(e, u"");

  // CheckKVSisStartByCompany asks anew on every call, which lets each case change the answer. Y
  // runs first so that the N expected from the array without elements must overwrite it; an empty
  // answer and an exception also count as N.
  struct Case {
    Variant answer;
    bool fails;
    const char16_t* expected;
  } cases[] = {
      {plat::VarArrayOf({plat::VarArrayOf({Variant(u"Y")})}), false, u"Y"},
      {plat::VarArrayCreate({{0, -1}}), false, u"N"},
      {Variant(), false, u"N"},
      {Variant(), true, u"N"},
  };
  for (const Case& k : cases) {
    if (k.fails)
      shell.OnCounter(u"SimpleSql", [](Variant&, const Variant&) -> Variant { throw plat::Exception(u"no QXRMB"); });
    else
      shell.AnswerCounter(u"SimpleSql", k.answer);
    module->CheckKVSisStartByCompany();
    EXPECT_EQ(module->KVSisStart(), k.expected);
    EXPECT_EQ(GetStrPropValue(module, u"KVSisStart"), k.expected);  // published
  }
  EXPECT_NE(AlertLog().find("CheckKVSisStartByCompany error :no QXRMB"), std::string::npos);
}

// The flow id is checked before anything else, so neither the company switch nor the flow counter
// is called. The old text in e shows that the result is emptied on this early way out as well.
TEST_F(SingleCDTest, DocumentWithoutAFlowIdAsksNobody) {
  TdmSingle* module = Open();
  auto nelva = InstallFlowCounter();
  module->cdsMain->Edit();
  module->cdsMain->FieldByName(u"KVS_FLOWID")->SetAsString(u"");
  module->cdsMain->Post();
  WideString a = u"x", b, c, d, e = u"old", keys;
  module->KVSBeforeDeleteDocument(a, b, c, d, e, keys);
  EXPECT_EQ(e, u"");
  EXPECT_EQ(b, u"");
  EXPECT_EQ(shell.counter->CallCount(u"GETCOUNTER"), 0);
  EXPECT_TRUE(nelva->Calls().empty());
}

// States A and P open the dialog, and the button decides the code: No gives S, Yes gives W and
// Cancel gives an empty text. State E gives B with no question. Of the six elements in the answer,
// the first is the status and the second the state; the rest go to a, cc, d and keys in that
// order.
TEST_F(SingleCDTest, BeforeDeleteAsksTheUserOnlyForFlowsInProgress) {
  TdmSingle* module = Open();
  FlowEngine(u"Y");
  auto nelva = InstallFlowCounter();
  struct Case {
    const char16_t* state;
    plat::ui::ModalResult press;
    const char16_t* la021;
    bool asked;
  } cases[] = {
      {u"A", plat::ui::mrNo, u"S", true},
      {u"P", plat::ui::mrYes, u"W", true},
      {u"P", plat::ui::mrCancel, u"", true},
      {u"E", plat::ui::mrNone, u"B", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.state));
    nelva->ClearCalls();
    // The handler stays installed on the server object after this pass, so it gets its own copy of
    // the state.
    const WideString state = c.state;
    nelva->On(u"FlowCounter", [state](std::vector<Variant>&) {
      return plat::VarArrayOf(
          {Variant(u"0"), Variant(state), Variant(u"L1"), Variant(u"L3"), Variant(u"L4"), Variant(u"K||V")});
    });
    // The driver's list of dialogs grows over the cases, so the number is compared with the count
    // before the call.
    const std::size_t dialogs = driver.Dialogs().size();
    if (c.asked) driver.QueueAnswer(c.press);
    // The keys argument works in both directions. The incoming text is put in front of the
    // record's key values, giving pre:A'1||7 with the apostrophe left single, and on return it is
    // replaced by the last element of the answer.
    WideString a, b, cc, d, e, keys = u"pre:";
    module->KVSBeforeDeleteDocument(a, b, cc, d, e, keys);
    EXPECT_EQ(e, c.la021);
    EXPECT_EQ(a, u"L1");
    EXPECT_EQ(cc, u"L3");
    EXPECT_EQ(d, u"L4");
    EXPECT_EQ(keys, u"K||V");
    ASSERT_EQ(nelva->CallCount(u"FlowCounter"), 1);
    const auto call = nelva->CallsTo(u"FlowCounter")[0];
    EXPECT_EQ(plat::VarToStr(call.argsIn[0]), u"BeforeDeleteDocument");
    EXPECT_EQ(Texts(call.argsIn[1]),
              (std::vector<WideString>{u"VORI09", u"F-100", u"COPTC", u"TC001,TC002", u"pre:A'1||7"}));
    EXPECT_EQ(Texts(call.argsIn[2]), (std::vector<WideString>{u"C01", u"DB01", u"CHT"}));
    ASSERT_EQ(driver.Dialogs().size(), dialogs + (c.asked ? 1 : 0));
    if (c.asked) {
      const auto& request = driver.Dialogs().back().request;
      EXPECT_EQ(request.caption, u"智能流程訊息");
      EXPECT_EQ(request.buttonCaptions, (std::vector<WideString>{u"中斷", u"流程中止", u"不更新"}));
      EXPECT_EQ(request.kind, plat::ui::mtInformation);
      EXPECT_EQ(request.text,
                u"中斷：暫時不處理，需手動改流程還原才能重新執行\r\n流程中止：流程中止不再往下\r\n"
                u"不更新：視為不再處理此張單");
    }
  }
}

// A well-formed answer with a status other than 0 is a refusal: it goes to the log and the user
// sees no box. An answer that is no array at all is a failure, which is both logged and shown. In
// the refused case e stays empty.
TEST_F(SingleCDTest, BeforeDeleteRefusalsAreLoggedAndFailuresShown) {
  TdmSingle* module = Open();
  FlowEngine(u"Y");
  auto nelva = InstallFlowCounter();
  nelva->Returns(u"FlowCounter", plat::VarArrayOf({Variant(u"9"), Variant(u"locked")}));
  WideString a, b, c, d, e, keys;
  module->KVSBeforeDeleteDocument(a, b, c, d, e, keys);
  EXPECT_EQ(e, u"");
  EXPECT_NE(AlertLog().find("KVSBeforeDeleteDocument error :9:locked"), std::string::npos);
  EXPECT_TRUE(form->boxes.empty());

  nelva->Returns(u"FlowCounter", Variant(u"nonsense"));
  module->KVSBeforeDeleteDocument(a, b, c, d, e, keys);
  ASSERT_EQ(form->boxes.size(), 1u);
  EXPECT_EQ(form->boxes[0].type, plat::ui::mtError);
  // Compares just the beginning of the text, since the reason that follows comes from the failed
  // conversion and is not fixed here.
  EXPECT_EQ(form->boxes[0].text.rfind(u"Before DoMyDelete 智能流程執行失敗：", 0), 0u);
  EXPECT_NE(AlertLog().find("Before DoMyDelete"), std::string::npos);
}

TEST_F(SingleCDTest, AfterDeleteHandsTheDataOnAndLogsARefusal) {
  TdmSingle* module = Open();
  FlowEngine(u"Y");
  auto nelva = InstallFlowCounter();
  nelva->Returns(u"FlowCounter", plat::VarArrayOf({Variant(u"0"), Variant(u"E"), Variant(u""), Variant(u""),
                                                   Variant(u""), Variant(u"")}));
  WideString a, b, c, d, e, keys;
  // Needed first, as AfterDelete works with the flow counter created here and would otherwise have
  // none to call. The state E keeps this step free of dialogs.
  module->KVSBeforeDeleteDocument(a, b, c, d, e, keys);  // creates the flow counter
  ASSERT_EQ(e, u"B");
  const Variant data = plat::VarArrayOf({Variant(u"VORI09"), Variant(u"x")});

  // From here the data must reach the server unchanged. Status 1 is logged without a box, so the
  // one box counted at the end can come only from the exception that follows.
  nelva->Returns(u"FlowCounter", plat::VarArrayOf({Variant(u"1"), Variant(u"no flow")}));
  module->KVSAfterDeleteDocument(data);
  const auto calls = nelva->CallsTo(u"FlowCounter");
  EXPECT_EQ(plat::VarToStr(calls.back().argsIn[0]), u"AfterDeleteDocument");
  EXPECT_EQ(Texts(calls.back().argsIn[1]), Texts(data));
  EXPECT_NE(AlertLog().find("AfterDeleteDocument error :1:no flow"), std::string::npos);
  EXPECT_TRUE(form->boxes.empty());

  nelva->On(u"FlowCounter", [](std::vector<Variant>&) -> Variant { throw plat::Exception(u"engine down"); });
  module->KVSAfterDeleteDocument(data);
  ASSERT_EQ(form->boxes.size(), 1u);
  EXPECT_EQ(form->boxes[0].text, u"After DoMyDelete 智能流程執行失敗：engine down");
}

// Follows a numbered document from the save to the flow. The start of the flow sends each table
// with its keys, head first and then body; COPTH, which has a table but no key in the settings, is
// not in the list.
TEST_F(SingleCDTest, SavedCounterDocumentGoesForwardWithTheServersNumber) {
  TdmSingle* module = Open(
      u"M11_TABLE=COPTC\r\nM11_KEY=TC001,TC002\r\nD11_TABLE=COPTD\r\nD11_KEY=TD001,TD002\r\n"
      u"H11_TABLE=COPTH\r\n");
  for (const char16_t* name : {u"cdsBody1", u"cdsHand"}) {
    auto* ds = new ClientDataSet(module);
    ds->SetName(name);
  }
  FlowEngine(u"Y");
  auto nelva = InstallFlowCounter();
  // Answers SEQNO with the new number and everything else with an empty text, so no other question
  // can supply 0005.
  server->On(u"WhatIs",
             [](std::vector<Variant>& args) { return Variant(plat::VarToStr(args[0]) == u"SEQNO" ? u"0005" : u""); });
  // Status 1 and an empty answer both pass without a message here, although the delete calls log
  // status 1 as a refusal. Status 7 brings up a message and a log entry. In all three cases the
  // save succeeds.
  struct Case {
    Variant answer;
    bool message;
  } cases[] = {
      {plat::VarArrayOf({Variant(u"1"), Variant(u"")}), false},
      {Variant(), false},
      {plat::VarArrayOf({Variant(u"7"), Variant(u"bad key")}), true},
  };
  int saved = 0;
  for (const Case& c : cases) {
    nelva->Returns(u"FlowCounter", c.answer);
    nelva->ClearCalls();
    const std::size_t dialogs = driver.Dialogs().size();
    form->phase = dpInsert;
    module->cdsMain->Append();
    module->SetIsSeq(true);
    module->cdsMain->FieldByName(u"TC001")->SetAsString(u"N" + plat::IntToStr(++saved));
    // Zero is merely a placeholder. The flow has to receive the server's text, N1||0005 in the
    // first pass; the leading zeros show that it did not go through the integer field, which would
    // give 5.
    module->cdsMain->FieldByName(u"TC002")->SetAsInteger(0);
    module->cdsMain->Post();
    ASSERT_TRUE(module->UpdateClient(module->cdsMain));
    ASSERT_EQ(nelva->CallCount(u"FlowCounter"), 1);
    const auto call = nelva->CallsTo(u"FlowCounter")[0];
    EXPECT_EQ(plat::VarToStr(call.argsIn[0]), u"ForwardFlow");
    EXPECT_EQ(Texts(call.argsIn[1]), (std::vector<WideString>{u"VORI09", u"COPTC=TC001,TC002;COPTD=TD001,TD002",
                                                              u"N" + plat::IntToStr(saved) + u"||0005"}));
    EXPECT_EQ(driver.Dialogs().size(), dialogs + (c.message ? 1 : 0));
  }
  EXPECT_EQ(MessageCodes().back(), u"W101557");
  EXPECT_NE(AlertLog().find("NelvaC-ForwardFlow error :7:bad key"), std::string::npos);
}

// The flow is started after the record has been stored, so its failure must not turn the save into
// a failed one. The user gets the message W101557, UpdateClient still returns true and no change
// is left pending in the dataset.
TEST_F(SingleCDTest, FlowCounterFailureAfterASaveKeepsTheSave) {
  TdmSingle* module = Open();
  FlowEngine(u"Y");
  // No flow-counter server is installed.
  driver.QueueAnswer(plat::ui::mrCancel);
  EXPECT_TRUE(SaveNew(module, {{u"TC001", Variant(u"N1")}, {u"TC002", Variant(3)}}));
  EXPECT_EQ(MessageCodes(), std::vector<WideString>{u"W101557"});
  EXPECT_NE(AlertLog().find("KVSStartPositiveProcess Error :"), std::string::npos);
  EXPECT_EQ(module->cdsMain->ChangeCount(), 0);
}

// The mark [ui] shows that the message went through the form's conversion before being displayed,
// while context and previous error are found in the log. The last check makes sure that a failed
// save stops before the flow engine is asked about.
TEST_F(SingleCDTest, RefusedRecordIsShownAndLogged) {
  TdmSingle* module = Open();
  form->convertMark = u"[ui]";
  plat::data::RowError refused;
  refused.message = u"PK violation";
  refused.context = u"COPTC insert";
  refused.errorCode = 2627;
  refused.previousError = 547;
  provider->refuse = {refused};
  EXPECT_FALSE(SaveNew(module, {{u"TC001", Variant(u"N1")}, {u"TC002", Variant(3)}}));
  ASSERT_EQ(form->boxes.size(), 1u);
  EXPECT_EQ(form->boxes[0].text, u"[ui]PK violation");
  EXPECT_EQ(form->boxes[0].type, plat::ui::mtError);
  const std::string log = AlertLog();
  EXPECT_NE(log.find("Single存檔失敗 Context :COPTC insert"), std::string::npos);
  EXPECT_NE(log.find("Single存檔失敗 PreviousError :547"), std::string::npos);
  EXPECT_EQ(shell.counter->CallCount(u"GETCOUNTER"), 0);
}

// The module finds the ribbon, the bar manager and the dock panel by their names, so they must
// exist on the form under exactly these. The browse grid is repainted only while its panel is
// visible; the head grid is repainted on either scroll.
TEST_F(SingleCDTest, ScrollRepaintsTheGridsInsideOneRibbonUpdate) {
  auto* ribbon = new plat::ui::Ribbon(form);
  ribbon->SetName(u"dxRibbon1");
  auto* bars = new plat::ui::BarManager(form);
  bars->SetName(u"dxBarManager1");
  auto* dock = new plat::ui::DockPanel(form);
  dock->SetName(u"dxDockBrowse");
  dock->SetVisible(false);
  TdmSingle* module = Open();
  provider->rows.push_back(Row({{u"TC001", Variant(u"A2")}}));
  // The second row was added after Open had read the data, so the dataset has to be read again
  // before Next has somewhere to go. The counters are reset afterwards because opening may itself
  // repaint.
  ReopenWithCondition(module->cdsMain, u"All", u"");
  bool lockedDuringRepaint = false;
  // Samples the locks in the middle of the repaint; once Next returns they are released and could
  // no longer be observed.
  form->onHeadRepaint = [&] { lockedDuringRepaint = ribbon->IsUpdateLocked() && bars->IsUpdateLocked(); };
  form->headRepaints = form->browseRepaints = 0;

  module->cdsMain->Next();
  EXPECT_EQ(form->headRepaints, 1);
  EXPECT_EQ(form->browseRepaints, 0);
  EXPECT_TRUE(lockedDuringRepaint);
  EXPECT_FALSE(ribbon->IsUpdateLocked());
  EXPECT_FALSE(bars->IsUpdateLocked());

  dock->SetVisible(true);
  // Makes the window's own scroll handling fail. Both repaints must still take place and the
  // ribbon must be unlocked, since a lock left behind would freeze its display.
  form->afterScrollFailure = u"boom";
  module->cdsMain->Prior();
  EXPECT_EQ(form->headRepaints, 2);
  EXPECT_EQ(form->browseRepaints, 1);
  EXPECT_FALSE(ribbon->IsUpdateLocked());
}

// The edit's name without its "ed" prefix is the field name, so edUDF10 is bound to UDF10. An edit
// whose field is missing keeps an empty source, and UDF05, a field with no edit, does no harm. The
// edits are created before the module looks for them.
TEST_F(SingleCDTest, UserFieldEditsAreBoundToTheFieldsTheMainDatasetHas) {
  std::vector<TFakeUDFEdit*> edits;
  for (const char16_t* name : {u"edUDF01", u"edUDF02", u"edUDF10"}) {
    auto* edit = new TFakeUDFEdit(form);
    edit->SetName(name);
    edits.push_back(edit);
  }
  TdmSingle* module = MakeModule<TdmSingle>(
      {Def(u"UDF01", ftWideString, 10), Def(u"UDF10", ftWideString, 10), Def(u"UDF05", ftWideString, 10)});
  module->DataModuleCreate(module);
  EXPECT_EQ(edits[0]->source, module->dsMain);
  EXPECT_EQ(edits[0]->field, u"UDF01");
  EXPECT_EQ(edits[1]->source, nullptr);  // no UDF02 field
  EXPECT_EQ(edits[2]->source, module->dsMain);
  EXPECT_EQ(edits[2]->field, u"UDF10");
}

// A refused delete still leaves the flow counter created, which gives the destroy step something
// to release. The remembered fields are dropped in the same step.
TEST_F(SingleCDTest, DestroyReleasesTheFlowCounter) {
  TdmSingle* module = Open();
  FlowEngine(u"Y");
  auto nelva = InstallFlowCounter();
  nelva->Returns(u"FlowCounter", plat::VarArrayOf({Variant(u"9"), Variant(u"")}));
  WideString a, b, c, d, e, keys;
  module->KVSBeforeDeleteDocument(a, b, c, d, e, keys);
  ASSERT_TRUE(plat::com::IsAutomationObject(module->NelvaC));
  module->DataModuleDestroy(module);
  EXPECT_TRUE(module->NelvaC.IsEmpty());
  EXPECT_TRUE(module->Remember().Empty());
}
