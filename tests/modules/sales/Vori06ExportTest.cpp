// The order header's export-trade, channel and e-invoice data: which codes
// are checked and named, what a port locks, which invoice kinds the
// company's invoice system takes and where a carrier's IDs come from,
// through TdmVori06 in the started window against the SQLite server, and a
// port code typed into its edit and saved.
#include <string>
#include <vector>

#include "platform/data/Field.h"
#include "platform/ui/PageControls.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace exporttest {

using formstest::Names;
using plat::data::Field;
using salestest::ModalStep;

// Suppliers, banks and accounts, trade terms, ports, e-invoice codes,
// shipping marks of C001, the channel's methods and stores, and the
// carriers of the customers XC1 to XC4 and of the members XM1 and XM2.
constexpr char16_t kExportRows[] =
    uR"SQL(
INSERT OR REPLACE INTO PURMA (MA001, MA002) VALUES ('T01', '陸運公司'), ('XB1', '報關行甲');
INSERT OR REPLACE INTO CMSMO (MO001, MO002) VALUES ('XBK', '第一銀行');
INSERT OR REPLACE INTO NOTMA (MA001, MA002, MA003) VALUES ('XAC', '123-456', '第一商業銀行');
INSERT OR REPLACE INTO CMSNX (NX001, NX002) VALUES ('XFOB', '船上交貨');
INSERT OR REPLACE INTO CMSNW (NW001, NW002, NW003) VALUES ('XKEEL', '基隆港', '2'), ('XTPE', '桃園機場', '3');
INSERT OR REPLACE INTO POSOF (OF001, OF002, OF003) VALUES
  ('2', '8585', '社福團體'), ('3', 'EG0478', '手機條碼'), ('3', '3J0002', '自然人憑證');
INSERT OR REPLACE INTO EPSMD (MD001, MD002, MD003, MD004, MD005) VALUES ('C001', 'XM1', '正嘜一', '側嘜一', '嘜頭一');
INSERT OR REPLACE INTO OLSME (ME001, ME002, ME004, ME003) VALUES
  ('1', 'XPAY', '', '信用卡'), ('2', 'XPICK', 'C002', 'C002 自取');
INSERT OR REPLACE INTO WSCMA (MA001, MA002) VALUES ('XS1', '台北門市');
INSERT OR REPLACE INTO COPMA (MA001, MA002, MA009, MA114, MA115, MA116, MA124, MA125) VALUES
  ('XC1', '條碼替代', 'xc1@example.com', 'EG0478', '', '', '/ALT1', '1'),
  ('XC2', '條碼主值', 'xc2@example.com', 'EG0478', '', '', '/ALT2', ''),
  ('XC3', '存碼', 'xc3@example.com', '3J0002', '/VIS3', 'HID3', '', ''),
  ('XC4', '他種載具', 'xc4@example.com', '3J0002', '', '', '', '');
INSERT OR REPLACE INTO OLSMI (MI001, MI008, MI002, MI003, MI004, MI005, MI006, MI007) VALUES
  ('XM1', '2', '/MALT', 'MMAIN', '1', '', 'EG0478', ''),
  ('XM2', '3', '', 'M2MAIN', '', '/M2VIS', '3J0002', 'M2HID');
)SQL";

// Fixture for the header rules. Tests write a field through Write, which runs its rules, and
// prepare the surrounding fields through Quietly, which keeps the G_Valid2 rules out of the way.
// Codes() is compared with the dialogs raised since seen, so a loop that stays on one order moves
// seen forward before each case, while a loop that calls NewOrder gets that from it.
class ExportData : public salestest::OrderLineTest {
 protected:
  // The base SetUp comes first because the rows go in through db. They replace rows with the same
  // key, so a code here has the names given above even if the base data already holds it.
  void SetUp() override {
    OrderLineTest::SetUp();
    db->ExecuteScript(kExportRows);
  }
  // A new order of C001 as the add button starts it, every switch of the
  // add command set, with the host's system list.
  void NewOrder(plat::WideView systems = u"") {
    // The system list has to be given when the window starts, so a test that varies it calls
    // NewOrder once per case. The customer is written quietly, and seen is moved last, so dialogs
    // raised while starting or adding are not counted against the test.
    StartWithSystems(systems);
    AddOrder();
    Quietly(u"TC004", u"C001");
    seen = driver.Dialogs().size();
  }
  Field* F(plat::WideView name) const { return dm->cdsMain->FieldByName(name); }
  std::string Value(plat::WideView name) const { return plat::U8(F(name)->AsString()); }
  // A header field written as its edit writes it; "refused" when a rule
  // refused it.
  std::string Write(plat::WideView name, plat::WideView text) {
    // SetText takes the text as a person would type it, so the field's own conversion applies: "5"
    // in TC026 is stored as 0.05. A rule refuses by raising AbortError; any other exception passes
    // through and fails the test. The empty result means accepted, which is why the case tables
    // use "" as that outcome.
    try {
      F(name)->SetText(text);
    } catch (const plat::AbortError&) {
      return "refused";
    }
    return "";
  }
  // A value written with the header rules off, as a copy writes it.
  void Quietly(plat::WideView name, plat::WideView value) {
    // The former state is put back rather than true, so a call made while a test has the rules off
    // leaves them off.
    const bool on = form->G_Valid2;
    form->G_Valid2 = false;
    SetFieldByString(F(name), value, false);
    form->G_Valid2 = on;
  }
  // The property is read by its published name, so the same helper serves edits and buttons.
  bool Enabled(plat::WideView name) const { return GetOrdPropValue(form->FindComponent(name), u"Enabled") != 0; }
};

// ---- Export-trade codes -----------------------------------------------------------------------

TEST_F(ExportData, ACodeIsNamedAndAnUnknownOneIsWarnedOfOrRefusedByItsRule) {
  struct Case {
    const char16_t *field, *value;
    plat::ui::ModalResult answer;  // to a warning
    // What Write returns: empty for accepted, "refused" for a rule's abort.
    std::string outcome;
    Names codes;
    // Name fields and the text each must show after the write.
    std::vector<std::pair<const char16_t*, std::string>> names;
  };
  using plat::ui::mrCancel;
  using plat::ui::mrOk;
  // The rows share one order and build on each other. TC022=XZZ accepted clears the name, so the
  // cancelled row after it expects an empty name. The refused TC036=XZZ must still show 第一銀行,
  // which the row before it brought. W000004 is a question whose answer decides the outcome;
  // E000001 refuses whatever the answer.
  const Case cases[] = {
      {u"TC022", u"C002", mrOk, "", {}, {{u"TC022C1", "美國客戶"}}},
      {u"TC022", u"XZZ", mrOk, "", {"W000004"}, {{u"TC022C1", ""}}},
      {u"TC022", u"XZZ", mrCancel, "refused", {"W000004"}, {{u"TC022C1", ""}}},
      {u"TC023", u"XB1", mrOk, "", {}, {{u"TC023C1", "報關行甲"}}},
      {u"TC023", u"XZZ", mrOk, "", {"W000004"}, {{u"TC023C1", ""}}},
      {u"TC024", u"XB1", mrOk, "", {}, {{u"TC024C1", "報關行甲"}}},
      {u"TC025", u"XB1", mrOk, "", {}, {{u"TC025C1", "報關行甲"}}},
      {u"TC025", u"XZZ", mrCancel, "refused", {"W000004"}, {{u"TC025C1", "報關行甲"}}},
      {u"TC032", u"C002", mrOk, "", {}, {{u"TC032C", "美國客戶"}}},
      {u"TC033", u"XZZ", mrOk, "", {"W000004"}, {{u"TC033C", ""}}},
      {u"TC036", u"XBK", mrOk, "", {}, {{u"TC036C", "第一銀行"}}},
      {u"TC036", u"XZZ", mrOk, "refused", {"E000001"}, {{u"TC036C", "第一銀行"}}},
      {u"TC047", u"XAC", mrOk, "", {}, {{u"TC047C2", "123-456"}, {u"TC047C1", "第一商業銀行"}}},
      {u"TC047", u"XZZ", mrOk, "refused", {"E000001"}, {{u"TC047C2", "123-456"}}},
      {u"TC047", u"", mrOk, "", {}, {{u"TC047C2", ""}, {u"TC047C1", ""}}},
      {u"TC152", u"XFOB", mrOk, "", {}, {{u"TC152C", "船上交貨"}}},
      {u"TC152", u"XZZ", mrOk, "refused", {"E000001"}, {{u"TC152C", "船上交貨"}}},
      {u"TC142", u"8585", mrOk, "", {}, {{u"TC142C", "社福團體"}}},
      {u"TC142", u"9999", mrOk, "refused", {"E000001"}, {{u"TC142C", "社福團體"}}},
  };
  NewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + "=" + plat::U8(c.value));
    seen = driver.Dialogs().size();
    // Only a cancel is scripted; a warning in an mrOk row is left to the driver's default and must
    // pass. The scripted answer must not outlast its row: TC023=XZZ is expected to be accepted
    // although TC022=XZZ was cancelled shortly before.
    if (c.answer == plat::ui::mrCancel) Answer(u"W000004", c.answer);
    const std::string before = Value(c.field);
    EXPECT_EQ(Write(c.field, c.value), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    // A refusal must leave the former value in the field, not the rejected text.
    EXPECT_EQ(Value(c.field), c.outcome.empty() ? plat::U8(c.value) : before);
    for (const auto& [name, value] : c.names) EXPECT_EQ(Value(name), value) << plat::U8(name);
  }
}

TEST_F(ExportData, WithoutTheMasterSwitchOnlyTheAlwaysCheckedCodesAreCheckedAndQuietly) {
  NewOrder();
  // This has to follow NewOrder, since the add command sets every switch.
  form->G_Valid2 = false;
  // Not checked at all: the name stays as it was.
  SetFieldByString(F(u"TC022C1"), u"舊名", false);
  // The name planted above tells an untouched field from a cleared one: had the rule run, XZZ
  // would have emptied it.
  EXPECT_EQ(Write(u"TC022", u"XZZ"), "");
  EXPECT_EQ(Value(u"TC022C1"), "舊名");
  // The same code is refused with E000001 while the switch is on.
  EXPECT_EQ(Write(u"TC152", u"XZZ"), "");
  // Checked without a message: a known code is named, an unknown one kept.
  EXPECT_EQ(Write(u"TC032", u"C002"), "");
  EXPECT_EQ(Value(u"TC032C"), "美國客戶");
  EXPECT_EQ(Write(u"TC033", u"XZZ"), "");
  EXPECT_EQ(Write(u"TC047", u"XZZ"), "");
  // Checked as always.
  EXPECT_EQ(Write(u"TC036", u"XZZ"), "refused");
  // seen has not moved since NewOrder, so this one code, from TC036, also proves that the writes
  // to TC022, TC152, TC032, TC033 and TC047 raised no dialog.
  EXPECT_EQ(Codes(), (Names{"E000001"}));
}

TEST_F(ExportData, TheCommissionRateMustBeANumberNotBelowZero) {
  struct Case {
    const char16_t* text;
    bool rules;
    std::string outcome;
    double stored;
  };
  // The field holds a fraction of the typed percentage, so "5" reads back as 0.05. The last row
  // writes "-1" with the rules off and gets -0.01, which shows that the refusal in the row before
  // comes from the rule and not from the conversion of the text.
  const Case cases[] = {
      {u"5", true, "", 0.05}, {u"0", true, "", 0}, {u"-1", true, "refused", 0}, {u"-1", false, "", -0.01}};
  NewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.text));
    seen = driver.Dialogs().size();
    form->G_Valid2 = c.rules;
    if (c.outcome.empty()) {
      EXPECT_EQ(Write(u"TC026", c.text), "");
      EXPECT_DOUBLE_EQ(F(u"TC026")->AsFloat(), c.stored);
    } else {
      // Read before the write; here it is the 0 left by the preceding row.
      const double before = F(u"TC026")->AsFloat();
      EXPECT_EQ(Write(u"TC026", c.text), c.outcome);
      EXPECT_EQ(Codes(), (Names{"E102746"}));
      EXPECT_DOUBLE_EQ(F(u"TC026")->AsFloat(), before);
    }
  }
}

TEST_F(ExportData, ShippingMarksOfTheCustomerFillTheMarksAndAnEmptyCodeClearsThem) {
  NewOrder();
  EXPECT_EQ(Write(u"TC034", u"XM1"), "");
  EXPECT_EQ(Value(u"TC057"), "正嘜一");
  EXPECT_EQ(Value(u"TC058"), "側嘜一");
  EXPECT_EQ(Value(u"TC034C"), "嘜頭一");
  // Another customer's marks are unknown to this one.
  Quietly(u"TC004", u"C002");
  // Marks are looked up by customer and code together: XM1 is stored for C001, so the same code
  // fails once the order belongs to C002. The refusal leaves the marks already filled in as they
  // were.
  EXPECT_EQ(Write(u"TC034", u"XM1"), "refused");
  EXPECT_EQ(Codes(), (Names{"E000001"}));
  EXPECT_EQ(Value(u"TC057"), "正嘜一");
  EXPECT_EQ(Write(u"TC034", u""), "");
  EXPECT_EQ(Value(u"TC057"), "");
  EXPECT_EQ(Value(u"TC058"), "");
  EXPECT_EQ(Value(u"TC034C"), "");
}

TEST_F(ExportData, NoCommissionCalculationDropsTheEstimatedCommission) {
  NewOrder();
  // An amount must be in place first, otherwise the 0 expected at the end would prove nothing. Y
  // leaves the 120 standing and N sets it to 0.
  SetFieldByVariant(F(u"TC149"), Variant(120), true);
  EXPECT_EQ(Write(u"TC147", u"Y"), "");
  EXPECT_DOUBLE_EQ(F(u"TC149")->AsFloat(), 120);
  EXPECT_EQ(Write(u"TC147", u"N"), "");
  EXPECT_DOUBLE_EQ(F(u"TC149")->AsFloat(), 0);
}

// ---- Ports --------------------------------------------------------------------------------------

TEST_F(ExportData, APortCodeNamesItsPortAndLocksTheNameAndOnlyTheOriginsEmptyingClearsIt) {
  struct Step {
    const char16_t *field, *value;
    std::string origin, destination, transport;
    bool originLocked, destinationLocked;
  };
  // The steps run in this order on one order. XKEEL as origin leaves the transport at "3" although
  // its own row says '2', so only the destination sets it. Emptying the destination's code unlocks
  // TC021 but keeps 桃園機場, while emptying the origin's code unlocks TC020 and clears it.
  const Step steps[] = {
      // The destination brings its transport method too.
      {u"TC151", u"XTPE", "", "桃園機場", "3", false, true},
      {u"TC150", u"XKEEL", "基隆港", "桃園機場", "3", true, true},
      {u"TC151", u"", "基隆港", "桃園機場", "3", true, false},
      {u"TC150", u"", "", "桃園機場", "3", false, false},
  };
  NewOrder();
  for (const Step& s : steps) {
    SCOPED_TRACE(plat::U8(s.field) + "=" + plat::U8(s.value));
    EXPECT_EQ(Write(s.field, s.value), "");
    EXPECT_EQ(Value(u"TC020"), s.origin);
    EXPECT_EQ(Value(u"TC021"), s.destination);
    EXPECT_EQ(Value(u"TC019"), s.transport);
    // The lock is held in two places that must agree: the field becomes read-only, and its edit
    // and button are disabled. For the origin the edit also leaves the tab order.
    EXPECT_EQ(F(u"TC020")->ReadOnly(), s.originLocked);
    EXPECT_EQ(F(u"TC021")->ReadOnly(), s.destinationLocked);
    EXPECT_EQ(Enabled(u"edTC020"), !s.originLocked);
    EXPECT_EQ(Enabled(u"btnTC020"), !s.originLocked);
    EXPECT_EQ(GetOrdPropValue(form->FindComponent(u"edTC020"), u"TabStop") != 0, !s.originLocked);
    EXPECT_EQ(Enabled(u"edTC021"), !s.destinationLocked);
    EXPECT_EQ(Enabled(u"btnTC021"), !s.destinationLocked);
  }
  EXPECT_EQ(Write(u"TC150", u"XZZ"), "refused");
  EXPECT_EQ(Codes(), (Names{"E000001"}));
  // Without the port switch the codes are kept as typed.
  form->G_Valid7 = false;
  // The code refused just above now passes, and TC020 stays empty because no port is looked up.
  EXPECT_EQ(Write(u"TC150", u"XZZ"), "");
  EXPECT_EQ(Value(u"TC020"), "");
}

// A person types the origin port's code into its edit: the port's name
// shows and its edit locks, and the saved order holds both.
TEST_F(ExportData, APersonTypesAPortCodeTheNameShowsLockedAndIsSaved) {
  StartWithSystems(u"");
  TypeOrderHeader(u"2025/01/10");
  // The ports are on the first page of the foreign order's data.
  auto* page = dynamic_cast<plat::ui::TabSheet*>(form->FindComponent(u"tbsHead5"));
  // An assertion that ends the test, because page is dereferenced next.
  ASSERT_NE(page, nullptr);
  Do(ModalStep::Select(u"pgHead", page->TabIndex()));
  Type(u"edTC150", u"XKEEL");
  // Leaving the edit hands the typed code to the field and so runs its rule; the name can be
  // expected only after this.
  Do(ModalStep::Focus(u"edTC151"));
  EXPECT_EQ(Shown(u"edTC020"), "基隆港");
  EXPECT_FALSE(Enabled(u"edTC020"));
  EXPECT_FALSE(Enabled(u"btnTC020"));
  Do(ModalStep::Click(u"btnSave2"));
  EXPECT_FALSE(form->FSaveError);
  EXPECT_EQ(StoredRows("SELECT TC004, TC150, TC020 FROM COPTC"), (Names{"C001|XKEEL|基隆港"}));
  // The stored order shows its port locked when it is read again.
  EXPECT_FALSE(Enabled(u"edTC020"));
}

// ---- Channel data -------------------------------------------------------------------------------

TEST_F(ExportData, TheBuyersMethodsAreNamedForTheCustomerAndAnUnknownOneIsWarnedOf) {
  struct Case {
    const char16_t *field, *value, *name;
    plat::ui::ModalResult answer;
    std::string outcome, shown;
    Names codes;
  };
  // The third row writes the XZZ that the second left in the field, and the warning is expected
  // again, so the rule must run for an unchanged value too. An empty code clears the name without
  // a warning.
  const Case cases[] = {
      {u"TC104", u"XPAY", u"TC104C", plat::ui::mrOk, "", "信用卡", {}},
      {u"TC104", u"XZZ", u"TC104C", plat::ui::mrOk, "", "", {"W000004"}},
      {u"TC104", u"XZZ", u"TC104C", plat::ui::mrCancel, "refused", "", {"W000004"}},
      // C002's own pickup is no method of C001.
      {u"TC105", u"XPICK", u"TC105C", plat::ui::mrOk, "", "", {"W000004"}},
      {u"TC105", u"", u"TC105C", plat::ui::mrOk, "", "", {}},
  };
  NewOrder();
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field) + "=" + plat::U8(c.value));
    seen = driver.Dialogs().size();
    if (c.answer == plat::ui::mrCancel) Answer(u"W000004", c.answer);
    EXPECT_EQ(Write(c.field, c.value), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Value(c.name), c.shown);
  }
  // XPICK is stored under C002, so the code warned of above is named once the order is C002's.
  Quietly(u"TC004", u"C002");
  EXPECT_EQ(Write(u"TC105", u"XPICK"), "");
  EXPECT_EQ(Value(u"TC105C"), "C002 自取");
}

TEST_F(ExportData, APickupStoreIsVerifiedUnlessTheStoreSystemIsSwitchedOff) {
  struct Case {
    const char16_t *systems, *store;
    std::string name;
    Names codes;
  };
  // Only an explicit "POS=N" stops the check, and then even the existing store XS1 gets no name.
  // Under "EI4", which does not mention POS, XS1 is named and XZZ warned of just as under "POS".
  const Case cases[] = {
      {u"POS", u"XS1", "台北門市", {}},
      {u"POS", u"XZZ", "", {"W000004"}},
      // A list that does not name the store system.
      {u"EI4", u"XS1", "台北門市", {}},
      {u"EI4", u"XZZ", "", {"W000004"}},
      {u"POS=N", u"XS1", "", {}},
      {u"POS=N", u"XZZ", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.systems) + " " + plat::U8(c.store));
    NewOrder(c.systems);
    EXPECT_EQ(Write(u"TC114", c.store), "");
    EXPECT_EQ(Value(u"TC114C"), c.name);
    EXPECT_EQ(Codes(), c.codes);
  }
}

// ---- E-invoice data -----------------------------------------------------------------------------

TEST_F(ExportData, TheInvoiceSystemDecidesWhichInvoiceKindsPass) {
  struct Case {
    const char16_t* system;
    std::vector<const char16_t*> pass, refused;
  };
  // System 1 takes the digit kinds, 2 the letter kinds, and 3 both, so its refused list is empty
  // and the second loop does nothing.
  const Case cases[] = {
      {u"1", {u"1", u"2", u"3", u"7"}, {u"A", u"B", u"C"}},
      {u"2", {u"A", u"B", u"C"}, {u"1", u"2", u"5", u"7"}},
      {u"3", {u"1", u"7", u"A", u"C"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.system));
    // The parameter is stored before NewOrder starts the window, so the order works under this
    // case's system.
    SetParameter("SYS026", plat::U8(c.system));
    NewOrder();
    for (const char16_t* kind : c.pass) {
      EXPECT_EQ(Write(u"TC121", kind), "") << plat::U8(kind);
      EXPECT_EQ(Value(u"TC121"), plat::U8(kind));
    }
    for (const char16_t* kind : c.refused) {
      // For the first refusal this is the last kind that passed, for example "7" under system 1,
      // and it must survive each refusal.
      const std::string before = Value(u"TC121");
      seen = driver.Dialogs().size();
      EXPECT_EQ(Write(u"TC121", kind), "refused") << plat::U8(kind);
      EXPECT_EQ(Codes(), (Names{"E100312"}));
      EXPECT_EQ(Value(u"TC121"), before);
    }
  }
}

TEST_F(ExportData, AnInvoiceOfKindSixOutsideTheTaxedKindsTakesNoTaxRate) {
  struct Case {
    const char16_t *tax, *kind;
    double rate;
  };
  // The rate drops to 0 when TC016 is 3 and TC121 is 6 together; each of the other rows changes
  // one of the two and keeps 0.05.
  const Case cases[] = {{u"3", u"6", 0}, {u"2", u"6", 0.05}, {u"3", u"2", 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.tax) + " " + plat::U8(c.kind));
    NewOrder();
    Quietly(u"TC016", c.tax);
    // Written as 5 and read back as 0.05. It is set before TC121, whose rule is the one that may
    // clear it.
    SetFieldByVariant(F(u"TC041"), Variant(5), true);
    EXPECT_EQ(Write(u"TC121", c.kind), "");
    EXPECT_DOUBLE_EQ(F(u"TC041")->AsFloat(), c.rate);
  }
}

TEST_F(ExportData, ABusinessNumberFailingItsCheckIsWarnedOfWhereTheInvoiceSystemNumbersInvoices) {
  struct Case {
    const char16_t *system, *number;
    plat::ui::ModalResult answer;
    std::string outcome;
    Names codes;
  };
  // The number that fails under system 1 passes without a message under system 2, so the check
  // depends on SYS026 and not on the number alone.
  const Case cases[] = {
      {u"1", u"04595257", plat::ui::mrOk, "", {}},
      {u"1", u"12345678", plat::ui::mrOk, "", {"W100021"}},
      {u"1", u"12345678", plat::ui::mrCancel, "refused", {"W100021"}},
      {u"2", u"12345678", plat::ui::mrOk, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.system) + " " + plat::U8(c.number));
    SetParameter("SYS026", plat::U8(c.system));
    NewOrder();
    if (c.answer == plat::ui::mrCancel) Answer(u"W100021", c.answer);
    EXPECT_EQ(Write(u"TC124", c.number), c.outcome);
    EXPECT_EQ(Codes(), c.codes);
  }
}

TEST_F(ExportData, ACarriersIdsComeFromTheCustomerOrTheMemberWhereTheyHaveThatCarrier) {
  struct Case {
    const char* what;
    const char16_t *customer, *member, *source, *carrier;
    std::string visible, hidden;
  };
  // For the phone barcode EG0478 one value serves as both IDs: XC1, with '1' in MA125, gives its
  // alternative /ALT1, and XC2 gives its mail address. A member counts only when its MI008 equals
  // the order's source, so XM2, stored with '3', gives nothing for source 2. In the last row XC3
  // has IDs of its own, yet the member on the order keeps them from being used.
  const Case cases[] = {
      {"the customer's stored IDs", u"XC3", u"", u"1", u"3J0002", "/VIS3", "HID3"},
      {"a phone barcode: the alternative value", u"XC1", u"", u"1", u"EG0478", "/ALT1", "/ALT1"},
      {"a phone barcode: the main value", u"XC2", u"", u"1", u"EG0478", "xc2@example.com", "xc2@example.com"},
      {"another carrier type than the customer's", u"XC4", u"", u"1", u"EG0478", "舊顯碼", "舊隱碼"},
      {"no IDs and no phone barcode", u"XC4", u"", u"1", u"3J0002", "舊顯碼", "舊隱碼"},
      {"an online shop's member", u"XC4", u"XM1", u"2", u"EG0478", "/MALT", "/MALT"},
      {"a marketplace's member", u"XC4", u"XM2", u"3", u"3J0002", "/M2VIS", "M2HID"},
      {"a member of another source", u"XC4", u"XM2", u"2", u"3J0002", "舊顯碼", "舊隱碼"},
      {"a member of no channel", u"XC3", u"XM2", u"1", u"3J0002", "舊顯碼", "舊隱碼"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewOrder(u"EI4");
    // Without this flag the IDs would stay as they are, and the rows expecting the old ones would
    // pass for the wrong reason.
    ASSERT_TRUE(form->F_CREATE_EIN_7);
    Quietly(u"TC004", c.customer);
    Quietly(u"TC121", u"7");
    Quietly(u"TC096", c.member);
    Quietly(u"TC106", c.source);
    // The old IDs are markers: a row expecting them back shows that the rule left both fields
    // alone, not that it cleared them.
    Quietly(u"TC133", u"舊顯碼");
    Quietly(u"TC138", u"舊隱碼");
    SetFieldByString(F(u"TC004C17"), u"1", false);
    EXPECT_EQ(Write(u"TC135", c.carrier), "");
    // The carrier's name is expected in every row, also where no IDs are found. The WideView makes
    // this a comparison of the text; two bare char16_t pointers would be compared by address.
    EXPECT_EQ(Value(u"TC135C"), c.carrier == plat::WideView(u"EG0478") ? "手機條碼" : "自然人憑證");
    EXPECT_EQ(Value(u"TC133"), c.visible);
    EXPECT_EQ(Value(u"TC138"), c.hidden);
  }
}

TEST_F(ExportData, TheCarrierIdsAreLeftAloneOutsideACarrierInvoiceOfTheElectronicVersion) {
  struct Case {
    const char* what;
    const char16_t *systems, *kind, *format;
  };
  // Customer XC3 with carrier 3J0002 gets /VIS3 in the test above. Each row here breaks one of the
  // conditions met there, so the old ID must stay.
  const Case cases[] = {
      {"another invoice kind", u"EI4", u"2", u"1"},
      {"a customer exporting another format", u"EI4", u"7", u"2"},
      {"without the e-invoice system", u"", u"7", u"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewOrder(c.systems);
    Quietly(u"TC004", u"XC3");
    Quietly(u"TC121", c.kind);
    Quietly(u"TC133", u"舊顯碼");
    SetFieldByString(F(u"TC004C17"), c.format, false);
    EXPECT_EQ(Write(u"TC135", u"3J0002"), "");
    EXPECT_EQ(Value(u"TC135C"), "自然人憑證");
    EXPECT_EQ(Value(u"TC133"), "舊顯碼");
  }
  // This goes on with the last case's order, started without the e-invoice system: the carrier
  // code itself is checked there all the same.
  EXPECT_EQ(Write(u"TC135", u"XZZ"), "refused");
  EXPECT_EQ(Codes(), (Names{"E000001"}));
}

}  // namespace exporttest
