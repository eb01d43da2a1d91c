// The base data module: its main dataset declared by the resource, opened
// after the connection with the server's table and keys, its events reaching
// the window, and the personal-data marks.
#include <gtest/gtest.h>

#include "framework/kernel/KnlBase.h"
#include "platform/data/DataSource.h"
#include "tests/framework/DmBaseTest.h"

using namespace formstest;
using plat::data::ftFloat;
using plat::data::ftInteger;
using plat::data::ftWideString;

namespace {

// Records the order of the new-record steps.
class TdmBaseProbe : public TdmBase {
 public:
  using TdmBase::TdmBase;
  // Neither override calls the base, so each step records the state it finds. FLAG goes into the
  // text because a later check could not tell whether it was marked before or after this call.
  void DefaultData() override { steps.push_back(u"DefaultData FLAG=" + cdsMain->FieldByName(u"FLAG")->AsString()); }
  // TC002 is recorded here to show that it is still empty when the main defaults are applied.
  void ApplyMainDefaultData() override {
    steps.push_back(u"ApplyMainDefaultData TC002=" + cdsMain->FieldByName(u"TC002")->AsString());
  }
  // One entry per call, in call order, so a single comparison checks both the order and the values
  // seen.
  std::vector<WideString> steps;
};

// Fixture for the data module tests. Server settings, provider rows and shell answers have to be
// arranged before ConnectToServer, because connecting already opens the main dataset and reads
// them.
class BaseCDTest : public DmBaseTest {
 protected:
  // The definitions are returned by value, so a test can append FLAG, MODIFIER or DataUser to its
  // own copy before making the module.
  std::vector<plat::data::FieldDef> MainDefs() {
    std::vector<plat::data::FieldDef> defs{Def(u"TC001", ftWideString, 10), Def(u"TC002", ftWideString, 10),
                                           Def(u"TC003", ftFloat)};
    return defs;
  }
  // Makes the module, gives the provider two rows and connects, in that order, so that the opening
  // finds the rows. TC003 is left unset in both.
  TdmBase* Open(std::vector<plat::data::FieldDef> defs) {
    TdmBase* module = MakeModule<TdmBase>(defs);
    provider->rows = {Row({{u"TC001", Variant(u"A1")}, {u"TC002", Variant(u"B1")}}),
                      Row({{u"TC001", Variant(u"A2")}, {u"TC002", Variant(u"B2")}})};
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(module->ConnectToServer());
    return module;
  }
};

}  // namespace

// No connection is made here, so the values seen are those the module has right after its
// creation.
TEST_F(BaseCDTest, ResourceDeclaresTheMainDatasetAndItsSource) {
  TdmBase* module = MakeModule<TdmBase>({});
  ASSERT_NE(module->cdsMain, nullptr);
  ASSERT_NE(module->dsMain, nullptr);
  EXPECT_EQ(module->cdsMain->ProviderName(), u"pvdMain");
  EXPECT_EQ(module->cdsMain->RemoteServer(), module->MIDAS);
  EXPECT_FALSE(module->cdsMain->FetchOnDemand());
  // 20 is the packet size before a connection; the next test sees 39 once the module has
  // connected.
  EXPECT_EQ(module->cdsMain->PacketRecords(), 20);
  EXPECT_EQ(module->dsMain->DataSet(), module->cdsMain);
  EXPECT_TRUE(module->DoNewManagerField);
  // Handlers are looked up by event name, so a failure can print which binding is absent.
  for (const char16_t* event : {u"AfterEdit", u"BeforePost", u"BeforeScroll", u"AfterScroll", u"OnNewRecord"})
    EXPECT_TRUE(plat::GetMethodProperty(*module->cdsMain, event).Assigned()) << plat::U8(event);
  // The single-head module adds the reconcile report to the same dataset.
  TdmSingle* single = MakeModule<TdmSingle>({});
  EXPECT_TRUE(single->cdsMain->OnReconcileError.Assigned());
  EXPECT_FALSE(module->cdsMain->OnReconcileError.Assigned());
}

// The server names table and keys in mixed case, and both key properties come back in upper case:
// "tc001,Tc002" becomes "TC001,TC002".
TEST_F(BaseCDTest, ConnectionOpensTheMainDatasetWithTheServersTableAndKeys) {
  ServerSettings(u"M11_TABLE=COPTC\r\nM11_KEY=tc001,Tc002\r\n");
  TdmBase* module = Open(MainDefs());

  ASSERT_TRUE(module->cdsMain->Active());
  EXPECT_EQ(module->cdsMain->RecordCount(), 2);
  EXPECT_EQ(module->cdsMain->PacketRecords(), 39);
  // The list holds one entry per packet request. A single 39 shows that opening fetched once and
  // with the new packet size, not first with the 20 set at creation.
  EXPECT_EQ(provider->counts, std::vector<int>{39});
  EXPECT_EQ(module->SeqTable, u"COPTC");
  EXPECT_EQ(module->HeadKeys(), u"TC001,TC002");
  EXPECT_EQ(module->FKeyFields, u"TC001,TC002");
  // The window adds the system columns itself.
  EXPECT_EQ(module->cdsMain->FindField(u"CREATOR"), nullptr);
}

TEST_F(BaseCDTest, SystemColumnsAreAddedAndLabelledUnlessTheWindowDidIt) {
  // With this off, the module adds the system columns itself. In the test above it is left alone
  // and CREATOR is absent.
  form->managerFieldsCheck = false;
  form->language = u"CHS";
  TdmBase* module = Open(MainDefs());
  Field* creator = module->cdsMain->FindField(u"CREATOR");
  // Fatal, because creator is dereferenced in the rest of the test.
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(module->cdsMain->FindField(u"FLAG")->DisplayLabel(), u"旗标");
  EXPECT_FALSE(creator->Visible());

  // Making the columns visible must not make them editable, hence the ReadOnly check beside
  // Visible.
  module->SetManagerFieldVisible(true);
  EXPECT_TRUE(creator->Visible());
  EXPECT_TRUE(creator->ReadOnly());
  module->SetManagerFieldVisible(false);
  EXPECT_FALSE(creator->Visible());
}

TEST_F(BaseCDTest, HeadKeysChangeOnlyWhenTheyDifferIgnoringCase) {
  TdmBase* module = MakeModule<TdmBase>({});
  module->SetHeadKeys(u"tc001,tc002");
  EXPECT_EQ(module->HeadKeys(), u"TC001,TC002");
  // A marker that shows whether the setter went on to overwrite FKeyFields. "Tc001,TC002" equals
  // the current keys ignoring case, so the marker stays; "TC001" is a real change and replaces it.
  module->FKeyFields = u"KEPT";
  module->SetHeadKeys(u"Tc001,TC002");
  EXPECT_EQ(module->FKeyFields, u"KEPT");
  module->SetHeadKeys(u"TC001");
  EXPECT_EQ(module->FKeyFields, u"TC001");
}

TEST_F(BaseCDTest, ScrollReachesTheWindowAndFetchesTheNextPacketAtTheEnd) {
  TdmBase* module = MakeModule<TdmBase>(MainDefs());
  // 45 rows against a packet of 39: the first packet leaves 45 - 39 = 6 rows on the server.
  for (int i = 1; i <= 45; ++i) provider->rows.push_back(Row({{u"TC001", Variant(plat::IntToStr(i))}}));
  ASSERT_TRUE(module->ConnectToServer());
  // Counted after the connection, so that scrolls during the opening do not disturb the
  // comparison.
  const int before = form->afterScrolls;
  module->cdsMain->Next();
  EXPECT_EQ(form->afterScrolls, before + 1);
  EXPECT_EQ(module->cdsMain->RecordCount(), 39);
  // Running past the last of the 39 rows held brings the remaining 6, which makes 45 without an
  // explicit fetch.
  module->cdsMain->Last();
  module->cdsMain->Next();
  EXPECT_EQ(module->cdsMain->RecordCount(), 45);
}

TEST_F(BaseCDTest, FailingScrollHookIsLoggedAndTheScrollCompletes) {
  TdmBase* module = Open(MainDefs());
  // Makes the window's scroll hook fail with this text. The module has to catch the failure: the
  // cursor still reaches A2, and the text goes to the alert log instead of a dialog.
  form->afterScrollFailure = u"rights table missing";
  module->cdsMain->Next();
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC001")->AsString(), u"A2");
  EXPECT_NE(AlertLog().find("cdsMainAfterScroll error : rights table missing"), std::string::npos);
  EXPECT_TRUE(driver.Dialogs().empty());
}

TEST_F(BaseCDTest, PostIsAbandonedSilentlyWhenTheWindowsCheckRefuses) {
  TdmBase* module = Open(MainDefs());
  ClientDataSet* cds = module->cdsMain;
  // The window's field check now answers no, which the module's BeforePost handler turns into an
  // abort.
  form->checkFieldAnswer = false;
  cds->Edit();
  cds->FieldByName(u"TC002")->SetAsString(u"X");
  // AbortError is the silent exception: the post stops and no message is shown. The dataset stays
  // in edit state, so the typed value is kept.
  EXPECT_THROW(cds->Post(), plat::AbortError);
  EXPECT_EQ(cds->State(), plat::data::dsEdit);
  EXPECT_EQ(form->checkFields, 1);

  // The same pending edit is posted again without retyping, which proves that the refused post
  // lost nothing.
  form->checkFieldAnswer = true;
  cds->Post();
  EXPECT_EQ(cds->State(), plat::data::dsBrowse);
  EXPECT_EQ(cds->FieldByName(u"TC002")->AsString(), u"X");
  EXPECT_TRUE(driver.Dialogs().empty());
}

// Three stages are told apart: FLAG is already -1 when DefaultData runs, TC002 is still empty in
// ApplyMainDefaultData, and after Append neither TC002 nor TC003 is empty. The filling of empty
// fields therefore comes last and cannot hide a default set earlier.
TEST_F(BaseCDTest, NewRecordMarksTheFlagThenDefaultsThenFillsEmptyFields) {
  auto defs = MainDefs();
  defs.push_back(Def(u"FLAG", ftInteger));
  TdmBaseProbe* module = MakeModule<TdmBaseProbe>(defs);
  ASSERT_TRUE(module->ConnectToServer());
  module->cdsMain->Append();
  EXPECT_EQ(module->steps, (std::vector<WideString>{u"DefaultData FLAG=-1", u"ApplyMainDefaultData TC002="}));
  EXPECT_FALSE(module->cdsMain->FieldByName(u"TC002")->IsNull());
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC003")->AsFloat(), 0.0);
}

TEST_F(BaseCDTest, EditMarksTheFlagOnlyInTheEditPhase) {
  auto defs = MainDefs();
  defs.push_back(Def(u"FLAG", ftInteger));
  defs.push_back(Def(u"MODIFIER", ftWideString, 10));
  TdmBase* module = MakeModule<TdmBase>(defs);
  provider->rows = {Row({{u"TC001", Variant(u"A1")}, {u"FLAG", Variant(4)}})};
  ASSERT_TRUE(module->ConnectToServer());
  // In dpEdit, FLAG goes from 4 to -5, that is -(4 + 1), and MODIFIER receives the user. In
  // dpBrowse the same Edit call leaves both fields as they were.
  struct Case {
    TDataPhase phase;
    const char16_t* flag;
    const char16_t* modifier;
  } cases[] = {{dpBrowse, u"4", u""}, {dpEdit, u"-5", u"U01"}};
  for (const Case& c : cases) {
    form->phase = c.phase;
    module->cdsMain->Edit();
    EXPECT_EQ(module->cdsMain->FieldByName(u"FLAG")->AsString(), c.flag);
    EXPECT_EQ(module->cdsMain->FieldByName(u"MODIFIER")->AsString(), c.modifier);
    // Cancel restores the stored values, so the next case starts from FLAG 4 again.
    module->cdsMain->Cancel();
  }
}

TEST_F(BaseCDTest, DataUserFieldCopiesItsValueIntoDataUserAfterItsOwnCheck) {
  ServerSettings(u"DATA_USER_FIELDNAME=TC002\r\n");
  auto defs = MainDefs();
  defs.push_back(Def(u"DataUser", ftWideString, 10));
  TdmBase* module = MakeModule<TdmBase>(defs);
  std::vector<WideString> checked;
  // Assigned before the connection, since the module hooks in behind a check that it finds on the
  // field at that time. The test after this one leaves it out and gets no copy.
  module->cdsMain->FieldByName(u"TC002")->OnValidate =
      plat::data::FieldNotifyEvent::From([&](Field* f) { checked.push_back(f->AsString()); });
  provider->rows = {Row({{u"TC001", Variant(u"A1")}})};
  ASSERT_TRUE(module->ConnectToServer());
  ClientDataSet* cds = module->cdsMain;
  // The copy has to get through although DataUser is read-only, and the field must be read-only
  // again afterwards.
  cds->FieldByName(u"DataUser")->SetReadOnly(true);
  cds->Edit();
  cds->FieldByName(u"TC002")->SetAsString(u"U77");
  // Exactly one entry: the field's own check still runs, once, and sees the new value.
  EXPECT_EQ(checked, std::vector<WideString>{u"U77"});
  EXPECT_EQ(cds->FieldByName(u"DataUser")->AsString(), u"U77");
  EXPECT_TRUE(cds->FieldByName(u"DataUser")->ReadOnly());
}

TEST_F(BaseCDTest, DataUserFieldWithoutAnEarlierCheckIsLeftAlone) {
  ServerSettings(u"DATA_USER_FIELDNAME=TC002\r\n");
  auto defs = MainDefs();
  defs.push_back(Def(u"DataUser", ftWideString, 10));
  TdmBase* module = MakeModule<TdmBase>(defs);
  provider->rows = {Row({{u"TC001", Variant(u"A1")}})};
  ASSERT_TRUE(module->ConnectToServer());
  module->cdsMain->Edit();
  module->cdsMain->FieldByName(u"TC002")->SetAsString(u"U77");
  // The field has no OnValidate of its own here, so the module attaches nothing and U77 is not
  // copied.
  EXPECT_TRUE(module->cdsMain->FieldByName(u"DataUser")->IsNull());
}

TEST_F(BaseCDTest, MaskTableIsAskedOnlyForMaskingLevelsThreeAndFour) {
  TdmBase* module = MakeModule<TdmBase>({});
  const Variant table = plat::VarArrayOf({plat::VarArrayOf({Variant(u"R0"), Variant(u"TC002")})});
  shell.AnswerQuery(u"PIPMC", u"01", table);
  Variant checkInput;
  // The level may arrive as a number or as text: 3 and "4" lead to the mask table, 2 is outside
  // the range, and "x" is no number and counts as no masking.
  struct Case {
    Variant level;
    bool masked;
  } cases[] = {{Variant(3), true}, {Variant(u"4"), true}, {Variant(2), false}, {Variant(u"x"), false}};
  for (const Case& c : cases) {
    // Registered anew in each pass so that the check answers with the level of the current case.
    // The input is kept for the comparison after the loop.
    shell.OnCheck(u"ADMMF", u"09", [&](const Variant& input, Variant& output) {
      checkInput = input;
      output = plat::VarArrayOf({c.level});
      return true;
    });
    const Variant answer = module->GetPIPFeildOutPutData(u"VORI09");
    EXPECT_EQ(plat::VarIsArray(answer), c.masked);
    if (!c.masked) {
      EXPECT_EQ(plat::VarToStr(answer), u"");
    }
  }
  const WideString m = u"********************";
  std::vector<WideString> input;
  // The input has ten values: the user, then three groups of user, program and mask text, 1 + 3 *
  // 3 = 10.
  for (int i = 0; i <= 9; ++i) input.push_back(plat::VarToStr(checkInput[i]));
  EXPECT_EQ(input, (std::vector<WideString>{u"U01", u"U01", u"VORI09", m, u"U01", u"VORI09", m, u"U01", u"VORI09", m}));

  // A check that fails is treated like a level without masking, even though the mask table is
  // still available.
  shell.OnCheck(u"ADMMF", u"09", [](const Variant&, Variant&) { return false; });
  EXPECT_FALSE(plat::VarIsArray(module->GetPIPFeildOutPutData(u"VORI09")));
}

TEST_F(BaseCDTest, MarkedFieldsPointAtTheirOwnRuleAndFollowTheDataPhase) {
  auto defs = MainDefs();
  defs.push_back(Def(u"TC010", ftInteger));
  TdmBase* module = Open(defs);
  // The module is the owner and the dataset has a name, but no pointer is handed over: the module
  // has to find the body dataset by itself.
  auto* body = new ClientDataSet(module);
  body->SetName(u"cdsBody1");
  body->FieldDefs().Add(u"TD005", ftWideString, 10);
  body->CreateDataSet();
  // Set before the marking, which has to remember it. It is the reason why TC003 stays read-only
  // while inserting.
  module->cdsMain->FieldByName(u"TC003")->SetReadOnly(true);

  // Builds one rule row of twelve values with the field name at index 1. The remaining values are
  // the same for each field.
  auto rule = [](const char16_t* field) {
    return plat::VarArrayOf({Variant(u"R"), Variant(field), Variant(), Variant(), Variant(), Variant(), Variant(),
                             Variant(u"1"), Variant(1), Variant(2), Variant(0), Variant(u"*")});
  };
  shell.AnswerCheck(u"ADMMF", u"09", plat::VarArrayOf({Variant(3)}));
  shell.AnswerQuery(u"PIPMC", u"01",
                    plat::VarArrayOf({rule(u"TD005"), rule(u"TC002"), rule(u"TC003"), rule(u"TC010")}));
  form->SetCaption(u"Order");

  // Called twice on purpose: the caption suffix must appear once, and the marks must stay as they
  // are.
  module->SetPIPFeildOutPutDisplay();
  module->SetPIPFeildOutPutDisplay();

  EXPECT_EQ(form->Caption(), u"Order-[內含個資資料]");
  EXPECT_TRUE(form->havePISData);
  // The message property carries the index of the field's rule in the table, from 0: TD005 is rule
  // 0, TC002 rule 1 and TC003 rule 2. An unmarked field keeps an empty text.
  EXPECT_EQ(body->FieldByName(u"TD005")->ConstraintErrorMessage(), u"0");
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC002")->ConstraintErrorMessage(), u"1");
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC003")->ConstraintErrorMessage(), u"2");
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC001")->ConstraintErrorMessage(), u"");
  EXPECT_TRUE(module->cdsMain->FieldByName(u"TC002")->OnGetText.Assigned());
  EXPECT_TRUE(module->cdsMain->FieldByName(u"TC010")->OnGetText.Assigned());
  EXPECT_FALSE(module->cdsMain->FieldByName(u"TC001")->OnGetText.Assigned());

  // Insert comes twice, the second time after Browse, to show that the lock is lifted again and
  // that TC003 keeps its own read-only state in each round.
  struct Case {
    const char16_t* phase;
    bool tc002ReadOnly;
    bool tc003ReadOnly;
  } cases[] = {
      {u"Edit", true, true},
      {u"Insert", false, true},  // TC003 was read-only before it was marked
      {u"Browse", true, true},
      {u"Insert", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.phase));
    form->dataPhase = c.phase;
    module->SetPISFieldReadOnly();
    EXPECT_EQ(module->cdsMain->FieldByName(u"TC002")->ReadOnly(), c.tc002ReadOnly);
    EXPECT_EQ(module->cdsMain->FieldByName(u"TC003")->ReadOnly(), c.tc003ReadOnly);
    EXPECT_EQ(body->FieldByName(u"TD005")->ReadOnly(), c.tc002ReadOnly);
    EXPECT_FALSE(module->cdsMain->FieldByName(u"TC001")->ReadOnly());
  }

  // Masked on display unless inserting.
  form->dataPhase = u"Browse";
  // The phase is read when the text is asked for, so changing dataPhase is enough and no further
  // module call is needed.
  EXPECT_NE(module->cdsMain->FieldByName(u"TC002")->DisplayText(), u"B1");
  form->dataPhase = u"Insert";
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC002")->DisplayText(), u"B1");
}

TEST_F(BaseCDTest, NoMaskTableMarksNothing) {
  TdmBase* module = Open(MainDefs());
  form->SetCaption(u"Order");
  // No check or query answer is set up in this test, so there is no table: caption, marks and
  // read-only states must stay untouched.
  module->SetPIPFeildOutPutDisplay();
  EXPECT_EQ(form->Caption(), u"Order");
  EXPECT_FALSE(form->havePISData);
  EXPECT_EQ(module->cdsMain->FieldByName(u"TC002")->ConstraintErrorMessage(), u"");
  form->dataPhase = u"Edit";
  module->SetPISFieldReadOnly();
  EXPECT_FALSE(module->cdsMain->FieldByName(u"TC002")->ReadOnly());
}

TEST_F(BaseCDTest, DestroyClosesTheDatasetsAndTheConnection) {
  TdmBase* module = Open(MainDefs());
  ASSERT_TRUE(module->MIDAS->Connected());
  // The destroy handler is called directly, so the module still exists and its state can be read
  // afterwards.
  module->DataModuleDestroy(module);
  EXPECT_FALSE(module->cdsMain->Active());
  EXPECT_FALSE(module->MIDAS->Connected());
}
