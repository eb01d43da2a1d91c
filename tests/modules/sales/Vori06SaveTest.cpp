// The order's whole-document check before a save, as a person meets it:
// the save button pressed on an order typed into the window, each refusal
// with its coded messages in the order the check asks them and the values
// it writes, the commission rows a refused save keeps (read back from the
// database file), the commission estimate of a stored order, the credit
// checks, the promotions, the CRM contract gifts and the CRM cache.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/transport/DmRadicalConnection.h"
#include "platform/com/DispatchTable.h"
#include "platform/core/ScopeExit.h"
#include "platform/winsys/WinSys.h"
#include "tests/modules/sales/Vori06Support.h"

namespace savetest {

using formstest::Names;
using plat::ui::ModalStep;

// One field written before the save: "TC..", "MA..", "TD..C" of the
// header, "TD.." of the line named by `line` (empty: every line).
struct Write {
  const char16_t* field;
  const char16_t* value;
  const char16_t* line = u"";
};

class SaveCheckTest : public salestest::TypedOrderTest {
 protected:
  // A new order of C001 dated 2024-03-20 with the lines A001 x 2 and
  // A004 x 4, typed as a person types them; the focus left on the header.
  void TypeOrder(plat::WideView customer = u"C001", plat::WideView quantity = u"2") {
    // A001's customer price lies under its standard price.
    Vori06Test::Answer(u"W100115", plat::ui::mrOk);
    TypeHeader(u"2024/03/20", customer);
    TypeLine(u"A001", quantity);
    NextLine();
    TypeLine(u"A004", u"4");
    Do(ModalStep::Focus(u"edTC012"));
    ASSERT_EQ(dm->Body1Clone()->RecordCount(), 2);
  }
  // Fields written as the order's rules hold them, the rules quiet; a
  // line's write is posted as the grid posts it.
  void Apply(const std::vector<Write>& writes) {
    TSwitchCleared master(form->G_Valid2), lines(form->G_Valid), promotion(form->G_Valid12), bulk(form->G_Valid16);
    plat::data::ClientDataSet* head = dm->cdsMain;
    plat::data::ClientDataSet* body = dm->cdsBody1;
    for (const Write& w : writes) {
      const WideString name(w.field);
      const bool line = name.rfind(u"TD", 0) == 0 && name.find(u'C') == WideString::npos;
      if (!line) {
        if (!IsDataSetEditing(head)) head->Edit();
        Put(head->FieldByName(name), w.value);
        continue;
      }
      for (body->First(); !body->Eof(); body->Next()) {
        if (*w.line && body->FieldByName(u"TD003")->AsWideString() != w.line) continue;
        body->Edit();
        plat::data::Field* f = body->FieldByName(name);
        // A contract code is written as the contract's pick writes it, its
        // lookup done.
        const plat::MethodValue validate = GetMethodPropValue(f, u"OnValidate");
        const plat::MethodValue change = GetMethodPropValue(f, u"OnChange");
        if (name == u"TD074") {
          SetMethodPropValue(f, u"OnValidate", plat::MethodValue());
          SetMethodPropValue(f, u"OnChange", plat::MethodValue());
        }
        Put(f, w.value);
        SetMethodPropValue(f, u"OnValidate", validate);
        SetMethodPropValue(f, u"OnChange", change);
        body->Post();
      }
    }
  }
  static void Put(plat::data::Field* f, const char16_t* value) {
    double number = 0;
    if (f->DataType() == plat::data::ftFloat && plat::TryStrToFloat(value, number))
      f->SetAsFloat(number);
    else
      SetFieldByString(f, value, false);
  }
  // The next message of the code gets the answer, once.
  void AnswerOnce(plat::WideView code, plat::ui::ModalResult answer) {
    driver.AddRule(plat::ui::MessageRule{std::nullopt, WideString(code), answer, true});
  }
  // The save button pressed: "saved" or "kept", then the coded messages the
  // save showed, in order.
  std::string Save(const char16_t* button = u"btnSave2") {
    const std::size_t before = driver.Dialogs().size();
    Do(ModalStep::Click(button));
    std::string out = form->FSaveError ? "kept" : "saved";
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
      out += " " + plat::U8(driver.Dialogs()[i].request.code);
    return out;
  }
  std::string LastText() const { return plat::U8(driver.Dialogs().back().request.text); }
  // A deposit instalment added as the deposit window adds one.
  void AddInstalment(double ratio, double amount) {
    plat::data::ClientDataSet* hand = dm->cdsHand;
    TSwitchCleared master(form->G_Valid2);
    // Ratio and amount as given: neither is worked out from the other.
    dm->Do_CheckUC004_5 = dm->Do_CheckUC005_4 = true;
    plat::ScopeExit back([this] { dm->Do_CheckUC004_5 = dm->Do_CheckUC005_4 = false; });
    hand->Append();
    hand->FieldByName(u"UC003")->SetAsString(plat::IntToStr(hand->RecordCount() + 1).insert(0, u"000"));
    hand->FieldByName(u"UC004")->SetAsFloat(ratio);
    hand->FieldByName(u"UC005")->SetAsFloat(amount);
    hand->Post();
  }
  void ClearInstalments() {
    plat::data::ClientDataSet* hand = dm->cdsHand;
    while (!hand->IsEmpty()) hand->Delete();
  }
};

// What every case starts from: an order the check lets through.
const std::vector<Write> kPassing = {
    {u"TC070", u"N"}, {u"TC070C", u"N"}, {u"TC045", u"0"},   {u"TC056", u""},     {u"TC006", u"S001"}, {u"TC147", u"N"},
    {u"TC016", u"2"}, {u"TC121", u"2"},  {u"TC153", u"N"},   {u"TC001C2", u"22"}, {u"TC165", u"0"},    {u"TC166", u"0"},
    {u"TD092", u""},  {u"TD094", u""},   {u"TD007", u"W01"}, {u"TD128", u"1"},
};

TEST_F(SaveCheckTest, EachRefusalComesInTheOrderOfTheCheckWithTheValuesItWrites) {
  Start(u"TC001 <> N''");
  TypeOrder();
  // The totals the order's lines gave it.
  std::vector<WideString> totals;
  for (const char16_t* name : {u"TC029", u"TC030", u"TC031"})
    totals.push_back(dm->cdsMain->FieldByName(name)->AsString());
  struct Case {
    const char* what;
    std::vector<Write> writes = {};
    std::vector<std::pair<const char16_t*, plat::ui::ModalResult>> answers = {};
    int instalments = 0;  // each of ratio 1 and the amount
    double amount = 0;
    bool mixedTax = false;      // a line's item tax type differs from the first one's
    const char* sql = nullptr;  // the server's rows changed meanwhile
    std::string outcome;
    std::vector<std::pair<const char16_t*, const char*>> written = {};  // header values after the save
  };
  const Case cases[] = {
      {.what = "instalments the switch no longer wants, the person keeps them",
       .answers = {{u"C102562", plat::ui::mrCancel}},
       .instalments = 1,
       .amount = 10,
       .outcome = "kept C102562",
       .written = {{u"TC070C", "Y"}, {u"TC070", "Y"}}},
      {.what = "the switch on without instalments", .writes = {{u"TC070C", u"Y"}}, .outcome = "kept E102196"},
      {.what = "nothing ordered, the person stops",
       .writes = {{u"TC029", u"0"}, {u"TC030", u"0"}, {u"TC031", u"0"}},
       .answers = {{u"W100102", plat::ui::mrCancel}},
       .outcome = "kept W100102"},
      {.what = "a project closed meanwhile",
       .writes = {{u"TC056", u"PJ01"}},
       .sql = "UPDATE PCSMD SET MD004 = 'Y' WHERE MD001 = 'PJ01'",
       .outcome = "kept E100023"},
      {.what = "an unknown salesperson",
       .writes = {{u"TC006", u"S009"}},
       .outcome = "kept E100032",
       .written = {{u"TC006C1", ""}}},
      {.what = "a negative tax-free amount",
       .writes = {{u"TC165", u"5"}, {u"TC166", u"-1"}},
       .outcome = "kept E103156"},
      {.what = "deposits above the order",
       .writes = {{u"TC070", u"Y"}, {u"TC070C", u"Y"}},
       .instalments = 1,
       .amount = 1e9,
       .outcome = "kept E102194"},
      {.what = "a whole deposit short of the order, left so",
       .writes = {{u"TC070", u"Y"}, {u"TC070C", u"Y"}, {u"TC045", u"1"}},
       .answers = {{u"C100071", plat::ui::mrCancel}, {u"W100262", plat::ui::mrCancel}},
       .instalments = 1,
       .amount = 10,
       .outcome = "kept C100071 W100262"},
      {.what = "a warehouse of another factory", .writes = {{u"TD007", u"W03", u"0002"}}, .outcome = "kept E100099"},
      {.what = "a taxable item with an amount on a tax-free order",
       .writes = {{u"TC016", u"4"}},
       .outcome = "kept E103090"},
      {.what = "only tax-free items on a taxable order, the person keeps the tax",
       .writes = {{u"TD128", u"2"}, {u"TC121", u"3"}},
       .answers = {{u"C102630", plat::ui::mrCancel}},
       .outcome = "kept C102630",
       .written = {{u"TC016", "2"}}},
      {.what = "mixed tax types on a partial deposit",
       .writes = {{u"TC045", u"0.3"}},
       .mixedTax = true,
       .outcome = "kept E103158"},
      {.what = "both tax types with multi-period payments",
       .writes = {{u"TD128", u"2", u"0002"}, {u"TC153", u"Y"}, {u"TC121", u"3"}},
       .outcome = "kept E103098"},
      {.what = "a tax-free item on a two-part invoice",
       .writes = {{u"TD128", u"2", u"0002"}},
       .outcome = "kept E103122"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearInstalments();
    Apply(kPassing);
    Apply({{u"TC029", totals[0].c_str()}, {u"TC030", totals[1].c_str()}, {u"TC031", totals[2].c_str()}});
    for (int i = 0; i < c.instalments; ++i) AddInstalment(1, c.amount);
    Apply(c.writes);
    if (c.sql) db->Execute(plat::W(c.sql));
    form->FTD128_1 = c.mixedTax;
    for (const auto& [code, answer] : c.answers) AnswerOnce(code, answer);
    EXPECT_EQ(Save(), c.outcome);
    EXPECT_EQ(form->DataPhase(), dpInsert);
    for (const auto& [field, value] : c.written) EXPECT_EQ(HeadText(field), value) << plat::U8(field);
    // The check is over: the deposit rules and the stock rule are their
    // own again.
    EXPECT_FALSE(form->G_Valid_DoMyOK);
    EXPECT_FALSE(form->FRollBack);
    db->Execute(u"UPDATE PCSMD SET MD004 = 'N' WHERE MD001 = 'PJ01'");
  }
  // The refused picking unit leaves the person on its line.
  ClearInstalments();
  Apply(kPassing);
  Apply({{u"TD092", u"BOX", u"0002"}});
  EXPECT_EQ(Save(), "kept E000003");
  EXPECT_EQ(plat::U8(dm->cdsBody1->FieldByName(u"TD003")->AsString()), "0002");

  // The deposit amounts follow the ratio when the person agrees, and the
  // amount without tax counts for tax kind "2".
  Apply(kPassing);
  Apply({{u"TC070", u"Y"}, {u"TC070C", u"Y"}, {u"TC045", u"1"}, {u"TD007", u"W03", u"0002"}});
  AddInstalment(1, 10);
  AnswerOnce(u"C100071", plat::ui::mrOk);
  EXPECT_EQ(Save(), "kept C100071 E100099");
  EXPECT_DOUBLE_EQ(dm->cdsHand->FieldByName(u"UC005")->AsFloat(), dm->cdsMain->FieldByName(u"TC029")->AsFloat());

  // Agreed, an order of tax-free items only becomes tax-free and is saved.
  ClearInstalments();
  Apply(kPassing);
  Apply({{u"TD128", u"2"}, {u"TC121", u"3"}});
  AnswerOnce(u"C102630", plat::ui::mrOk);
  EXPECT_EQ(Save(), "saved C102630");
  EXPECT_EQ(StoredRows("SELECT TC016 FROM COPTC"), Names{"4"});
}

// An order stored with commission rows, opened for editing. The order's
// number carries a quote, so every statement of the check binds it.
class StoredOrderSaveTest : public SaveCheckTest {
 protected:
  void StoreOrder(const char16_t* number, const char16_t* commission, const char16_t* basis) {
    db->Execute(
        u"INSERT INTO COPTC (COMPANY, CREATOR, CREATE_DATE, FLAG, TC001, TC002, TC039, TC003, TC004, TC006, TC007, "
        u"TC008, TC009, TC016, TC041, TC026, TC027, TC121, TC147, TC029, TC030, TC031) VALUES ('DEMO', 'DEMO', "
        u"'20240320', 1, '2201', ?1, '20240320', '20240320', 'C001', 'S001', '01', 'NTD', 1, '2', 0.05, 0.1, 'N', "
        u"'2', ?2, 690, 34.5, 11)",
        {Variant(number), Variant(commission)});
    // A001 2 BOX, A004 5 PCS and A005 twice, 2 PCS each.
    db->Execute(
        u"INSERT INTO COPTD (COMPANY, CREATOR, CREATE_DATE, FLAG, TD001, TD002, TD003, TD004, TD005, TD007, TD008, "
        u"TD010, TD011, TD012, TD016, TD021, TD026, TD128, TD088, TD089, TD090, TD049) VALUES "
        u"('DEMO', 'DEMO', '20240320', 1, '2201', ?1, '0001', 'A001', '標準品', 'W01', 2, 'BOX', 120, 240, 'N', 'N', "
        u"1, '1', '', '3', '0', '1'), "
        u"('DEMO', 'DEMO', '20240320', 1, '2201', ?1, '0002', 'A004', '', 'W01', 5, 'PCS', 50, 250, 'N', 'N', 1, '1', "
        u"'', '3', '0', '1'), "
        u"('DEMO', 'DEMO', '20240320', 1, '2201', ?1, '0003', 'A005', '', 'W01', 2, 'PCS', 50, 100, 'N', 'N', 1, "
        u"'1', '', '3', '0', '1'), "
        u"('DEMO', 'DEMO', '20240320', 1, '2201', ?1, '0004', 'A005', '', 'W01', 2, 'PCS', 50, 100, 'N', 'N', 1, "
        u"'1', '', '3', '0', '1')",
        {Variant(number)});
    db->Execute(
        u"INSERT INTO COPVX (VX001, VX002, VX003, VX005) VALUES ('2201', ?1, 'S001', ?2), "
        u"('2201', 'OTHER', 'S001', '2')",
        {Variant(number), Variant(basis)});
  }
  void EditOrder() {
    // The stored prices lie at the items' standard prices or above.
    Vori06Test::Answer(u"W100115", plat::ui::mrOk);
    Do(ModalStep::Click(u"btnEdit"));
    ASSERT_EQ(form->DataPhase(), dpEdit);
  }
  Names CommissionRows() { return StoredRows("SELECT VX002 FROM COPVX ORDER BY VX002"); }
  // An edited order is saved with the OK button.
  std::string Save() { return SaveCheckTest::Save(u"btnOK"); }
};

// The commission rows of an order whose calculation the person turned off
// go only once the order is saved: a save refused after the question keeps
// them.
TEST_F(StoredOrderSaveTest, ARefusedSaveKeepsTheCommissionRowsTheSavedOneDeletes) {
  StoreOrder(u"24'01", u"N", u"2");
  Start(u"TC001 <> N''");
  EditOrder();
  Apply({{u"TD007", u"W03", u"0002"}});
  AnswerOnce(u"C102599", plat::ui::mrOk);
  EXPECT_EQ(Save(), "kept C102599 E100099");
  EXPECT_EQ(CommissionRows(), (Names{"24'01", "OTHER"}));

  // Declined, the calculation stays on.
  Apply({{u"TD007", u"W01", u"0002"}, {u"TD007", u"W03", u"0003"}});
  AnswerOnce(u"C102599", plat::ui::mrCancel);
  AnswerOnce(u"W101537", plat::ui::mrOk);
  EXPECT_EQ(Save(), "kept C102599 W101537 E100099");
  EXPECT_EQ(HeadText(u"TC147"), "Y");
  EXPECT_EQ(CommissionRows(), (Names{"24'01", "OTHER"}));

  Apply({{u"TD007", u"W01", u"0003"}, {u"TC147", u"N"}});
  AnswerOnce(u"C102599", plat::ui::mrOk);
  EXPECT_EQ(Save(), "saved C102599");
  EXPECT_EQ(CommissionRows(), (Names{"OTHER"}));
  EXPECT_EQ(StoredRows("SELECT TC147 FROM COPTC"), Names{"N"});
}

// The estimate of a stored order by the commission basis of its rows:
// basis "2" finds A001's rate through its stock unit and on to the table's
// unit, A004's by its own unit without the tax in it, and lists A005 once;
// basis "3" pays the order's rate on the listed A001 and lists the rest.
TEST_F(StoredOrderSaveTest, TheCommissionEstimateFollowsTheBasisOfTheOrdersRows) {
  struct Case {
    const char16_t* basis;
    std::string outcome, listed, estimate;
  };
  const Case cases[] = {
      // 2 BOX = 0.2 CTN at 60: 12; 5 PCS at 2 / 1.05 = 1.90: 9.5, rounded 10.
      {u"2", "saved W101537", "A005", "22.0"},
      // 240 at 10 %.
      {u"3", "saved W101539", "A004,A005", "24.0"},
  };
  StoreOrder(u"24'02", u"Y", u"2");
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.basis));
    db->Execute(u"UPDATE COPVX SET VX005 = ?1 WHERE VX002 = '24''02'", {Variant(c.basis)});
    if (!form) Start(u"TC001 <> N''");
    EditOrder();
    EXPECT_EQ(Save(), c.outcome);
    EXPECT_NE(LastText().find(c.listed + "，"), std::string::npos) << LastText();
    EXPECT_EQ(StoredRows("SELECT TC149 FROM COPTC"), Names{c.estimate});
  }
  // A basis without its setting is warned of; Cancel keeps the order.
  db->Execute(u"DELETE FROM EPSMI WHERE MI001 = '2'");
  db->Execute(u"UPDATE COPVX SET VX005 = '2'");
  EditOrder();
  AnswerOnce(u"W101536", plat::ui::mrCancel);
  EXPECT_EQ(Save(), "kept W101536");
}

// The customer's credit, first on the order's own values, then on its
// master row, and the save between them.
TEST_F(SaveCheckTest, TheCreditChecksWarnOrRefuseAsTheCustomersSettingsSay) {
  Start(u"TC001 <> N''");
  // 1,000 BOX of A001 at 120 and 4 A004 at 30: 126,126 with the tax, of which C005 counts
  // 80 % against a balance of 54,000.
  TypeOrder(u"C005", u"1000");
  const std::vector<Write> c005 = {{u"TC004", u"C005"}, {u"TC004C2", u"Y"},  {u"TC004C9", u"N"}, {u"TC004C6", u""},
                                   {u"TC004C10", u""},  {u"TC004C12", u"2"}, {u"TC004C13", u""}, {u"TC004C4", u"0"}};
  struct Case {
    const char* what;
    std::vector<Write> writes;
    std::vector<std::pair<const char16_t*, plat::ui::ModalResult>> answers;
    std::string outcome;
  };
  const Case cases[] = {
      {"over the limit, the person stops at the warning", {}, {{u"W100047", plat::ui::mrCancel}}, "kept W100047"},
      // A branch under its head office's limit: its own setting refuses.
      {"a branch over its head office's balance",
       {{u"TC004", u"C006"}, {u"TC004C9", u"Y"}, {u"TC004C6", u"C005"}, {u"TC004C10", u"Y"}, {u"TC004C13", u"2"}},
       {},
       "kept E100166"},
      {"a branch whose head office is not named",
       {{u"TC004", u"C006"}, {u"TC004C9", u"Y"}, {u"TC004C6", u""}},
       {},
       "kept E100935"},
      // C007 is under the limit of a head office that has no master row;
      // the order's own values ask nothing of it.
      {"a head office without a master row", {{u"TC004", u"C007"}, {u"TC004C2", u"N"}}, {}, "kept E102695"},
      // The warning accepted on the order's values is not asked again.
      {"over the limit, the person goes on", {}, {{u"W100047", plat::ui::mrOk}}, "saved W100047"},
  };
  db->Execute(
      u"INSERT INTO COPMA (COMPANY, CREATOR, CREATE_DATE, FLAG, MA001, MA002, MA014, MA033, MA065, MA100) VALUES "
      u"('DEMO', 'DEMO', '20240101', 1, 'C007', '無總公司分店', 'NTD', 'y', 'C099', 'Y')");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Apply(c005);
    Apply(c.writes);
    for (const auto& [code, answer] : c.answers) AnswerOnce(code, answer);
    EXPECT_EQ(Save(), c.outcome);
  }
  EXPECT_EQ(StoredRows("SELECT TC004, TC029 FROM COPTC"), (Names{"C005|120120.0"}));
}

// The promotions of the lines against the server's sets and full amounts.
class PromotionSaveTest : public salestest::PromotedLinesTest {
 protected:
  std::string Save() {
    const std::size_t before = driver.Dialogs().size();
    Do(ModalStep::Click(u"btnSave2"));
    std::string out = form->FSaveError ? "kept" : "saved";
    for (std::size_t i = before; i < driver.Dialogs().size(); ++i)
      out += " " + plat::U8(driver.Dialogs()[i].request.code);
    return out;
  }
  void SetLine(const char16_t* number, const char16_t* field, const char16_t* value) {
    TSwitchCleared master(form->G_Valid2), lines(form->G_Valid), promotion(form->G_Valid12), bulk(form->G_Valid16);
    EditLine(number);
    SetFieldByString(dm->cdsBody1->FieldByName(field), value, false);
    dm->cdsBody1->Post();
  }
};

TEST_F(PromotionSaveTest, ASetOrAFullAmountThatNoLongerHoldsIsWarnedOfOrRefused) {
  StartNewOrder();
  EnterPromotedLines();
  // A full-amount gift of PM06 on the order's 590 before tax.
  AddLine(u"A017", u"0");
  Grant(u"PM06", u"4", u"3", u"", 1, 0);
  struct Case {
    const char* what;
    std::vector<std::tuple<const char16_t*, const char16_t*, const char16_t*>> lines;
    const char* sql;  // a change of the server's promotions
    std::string outcome, named;
  };
  const Case cases[] = {
      // Two whole sets of G1 allow two gifts.
      {"a set's gifts by its whole sets", {{u"0003", u"TD024", u"2"}}, nullptr, "kept E100099", ""},
      {"a set's gift beyond its sets", {{u"0003", u"TD024", u"3"}}, nullptr, "kept W101469 E100099", "0003"},
      {"a set missing one of its items", {{u"0002", u"TD008", u"0"}}, nullptr, "kept W101469 E100099", "0003"},
      // 590 before tax holds 300 once: one gift.
      {"a full-amount gift by the times the amount holds it", {}, nullptr, "kept E100099", ""},
      {"a full-amount gift beyond them", {{u"0007", u"TD024", u"2"}}, nullptr, "kept W101469 E100099", "0007"},
      {"a full amount the order no longer reaches",
       {},
       "UPDATE COPVR SET VR012 = 10000",
       "kept W101469 E100099",
       "0007"},
      {"strict settings refuse", {{u"0003", u"TD024", u"3"}}, "UPDATE COPVH SET VH012 = 'Y'", "kept E101825", "0003"},
      {"without promotion settings nothing is checked",
       {{u"0003", u"TD024", u"3"}},
       "DELETE FROM COPVH",
       "kept E100099",
       ""},
  };
  // A warning the person goes on from: the check reaches the end.
  Vori06Test::Answer(u"W101469", plat::ui::mrOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to the lines as they were granted.
    SetLine(u"0002", u"TD008", u"2");
    SetLine(u"0003", u"TD024", u"1");
    SetLine(u"0007", u"TD024", u"1");
    for (const auto& [line, field, value] : c.lines) SetLine(line, field, value);
    if (c.sql) db->Execute(plat::W(c.sql));
    // The last line keeps the order from being saved in every case.
    SetLine(u"0007", u"TD007", u"W03");
    const std::size_t before = driver.Dialogs().size();
    EXPECT_EQ(Save(), c.outcome);
    if (!c.named.empty()) {
      const auto& request = driver.Dialogs().at(before).request;
      EXPECT_NE(plat::U8(request.text).find(c.named), std::string::npos) << plat::U8(request.text);
    }
    SetLine(u"0007", u"TD007", u"W01");
  }
}

// A quantity promotion's line below one set is reported even without a
// gift, one whose promotion is gone refuses; a set whose promotion is gone
// refuses and loses its code.
TEST_F(PromotionSaveTest, AQuantityPromotionBelowOneSetAndASetWithoutItsPromotion) {
  // PMQ gives one A017 for every 4 bought.
  db->Execute(
      u"INSERT INTO COPVJ (VJ001, VJ002, VJ003, VJ004, VJ005, VJ006, VJ010, VJ011) VALUES "
      u"('PMQ', '1', 'A017', 'PCS', '20240101', '20991231', 4, 1)");
  StartNewOrder();
  AddLine(u"A017", u"3");
  Grant(u"PMQ", u"1", u"1", u"", 0, 60);
  Vori06Test::Answer(u"W101469", plat::ui::mrCancel);
  EXPECT_EQ(Save(), "kept W101469");
  SetLine(u"0001", u"TD088", u"PM04");
  EXPECT_EQ(Save(), "kept E101822");
  SetLine(u"0001", u"TD088", u"PMQ");
  SetLine(u"0001", u"TD008", u"4");
  // The code of a set carries a quote; its rows are found by it.
  db->ExecuteScript(
      u"INSERT INTO COPVM (VM001, VM002, VM003, VM006, VM007, VM018) VALUES ('G''9', '2', 'P''5', '', '', 'Y');"
      u"INSERT INTO COPVN (VN001, VN002, VN003, VN004, VN007, VN008, VN016) VALUES "
      u"('G''9', '2', 'P''5', 'A016', 'PCS', 2, 'Y');"
      u"INSERT INTO COPVP (VP001, VP002, VP003, VP004, VP007, VP008) VALUES ('G''9', '2', 'P''5', 'A017', 'PCS', 1)");
  AddLine(u"A016", u"4");
  Grant(u"P'5", u"2", u"1", u"G'9", 0, 90);
  AddLine(u"A017", u"0");
  Grant(u"P'5", u"2", u"2", u"G'9", 3, 0);
  // Two sets of two A016 allow two gifts: three are one too many.
  EXPECT_EQ(Save(), "kept W101469");
  SetLine(u"0003", u"TD024", u"2");
  SetLine(u"0003", u"TD088", u"PMX");
  EXPECT_EQ(Save(), "kept E101821");
  EXPECT_EQ(Line(u"TD088"), "");
}

// Lines that take their gifts from one CRM contract line are held together
// to what the contract line has open (each line alone is held to it when it
// is posted); every value of the contract's lookup carries a quote, bound as
// it is.
TEST_F(SaveCheckTest, TheGiftsOfAContractLineAreHeldTogetherToWhatItHasOpen) {
  db->ExecuteScript(
      u"INSERT INTO REPTR (TR001, TR002, TR006, TR008) VALUES ('C''T', '25''1', 'C''1', 'K''1');"
      u"INSERT INTO REPTS (TS001, TS002, TS003, TS004, TS007, TS055, TS044) VALUES "
      u"('C''T', '25''1', '0''1', 'A001', 10, 4, 'N')");
  Start(u"TC001 <> N''");
  TypeOrder();
  form->aShow = true;
  Apply(kPassing);
  // Both lines of A001 under the contract line, 4 given on each of them.
  Apply({{u"TC004", u"C'1"},
         {u"TD004", u"A001"},
         {u"TD074", u"K'1"},
         {u"TD135", u"C'T"},
         {u"TD136", u"25'1"},
         {u"TD134", u"0'1"},
         {u"TD024", u"4"}});
  EXPECT_EQ(Save(), "kept E100280");
  EXPECT_NE(LastText().find("0001"), std::string::npos) << LastText();
  EXPECT_NE(LastText().find(" 6"), std::string::npos) << LastText();
  Apply({{u"TD024", u"2", u"0002"}});
  EXPECT_EQ(Save(), "saved");
  EXPECT_EQ(StoredRows("SELECT TD004, TD074, TD135, TD136, TD134, TD024 FROM COPTD ORDER BY TD003"),
            (Names{"A001|K'1|C'T|25'1|0'1|4.0", "A001|K'1|C'T|25'1|0'1|2.0"}));
}

// An order the server delivered for the CRM cache is announced to it; a
// cache that cannot be reached does not hold the save up.
TEST_F(SaveCheckTest, TheCrmCacheHearsOfTheOrderAndItsFailureIsIgnored) {
  auto cache = plat::com::DispatchTable::Create();
  cache->Returns(u"SetData", Variant(0));
  plat::winsys::RegisterFactory(u"DorvaS.class1", [cache] { return plat::DispatchPtr(cache); });
  Start(u"TC001 <> N''");
  TypeOrder();
  Apply(kPassing);
  Apply({{u"GG051V", u"G-1"}, {u"TD007", u"W03", u"0002"}});
  EXPECT_EQ(Save(), "kept E100099");
  ASSERT_EQ(cache->CallsTo(u"SetData").size(), 1u);
  const std::vector<Variant> args = cache->CallsTo(u"SetData")[0].argsIn;
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(plat::U8(plat::VarToStr(args[0])), "DEMO");
  EXPECT_EQ(plat::U8(plat::VarToStr(args[1])), "G-1");
  EXPECT_EQ(plat::U8(plat::VarToStr(args[2][0])) + "-" + plat::U8(plat::VarToStr(args[2][1])),
            HeadText(u"TC001") + "-" + HeadText(u"TC002"));
  EXPECT_FALSE(dm->SocketConn1->Connected());

  cache->On(u"SetData", [](std::vector<Variant>&) -> Variant { throw plat::Exception(u"cache away"); });
  Apply({{u"TD007", u"W01", u"0002"}});
  EXPECT_EQ(Save(), "saved");
  plat::winsys::UnregisterFactory(u"DorvaS.class1");
}

}  // namespace savetest
