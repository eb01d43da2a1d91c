// The query dialog driven as a person would: key rows, condition lines, body
// conditions, sort fields, presets, and the saved condition sets.
#include <gtest/gtest.h>

#include <map>

#include "framework/qbe/QBECF.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/ListViews.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/Brokers.h"
#include "tests/framework/FormsTestSupport.h"

namespace formstest {
namespace {

using plat::Create;
using plat::ui::ModalStep;

// The condition sets as the server keeps them, per owner and code.
struct SetStore {
  // One saved set. shared is Y or N, and rows is the array of name and value rows the dialog sent.
  // The owner is also part of the map key, but the listing filters on this copy.
  struct Set {
    WideString name, shared, owner;
    Variant rows;
  };
  std::map<std::pair<WideString, WideString>, Set> sets;  // (owner, code)
  // Each server operation with its argument, in the order received. The listing calls are in here
  // too, so a test that counts saves must filter by name.
  std::vector<std::pair<WideString, Variant>> calls;
};

// Counts from 0 whatever the array's low bound is, so the positions used below do not depend on
// how the dialog built the array.
Variant Elem(const Variant& a, int i) { return a[plat::VarArrayLowBound(a, 1) + i]; }

// The window owning the dialog is a super user's.
class QBEFormTest : public DialogOwnerTest {
 protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    owner->superUser = true;
    ServeSets();
    TQBEForm::StaticClass();
    // Tests choose fields by position in the offered list, for example 2 for TC004 and 3 for
    // TC010, so new fields should not go in front of those. Several columns are there for one rule
    // each: TCX has no number, TC000 has the number 000, and TC020 is hidden.
    head = MakeDataSet(u"cdsMain", {{u"TC001", plat::data::ftWideString, 4, u"單別"},
                                    {u"TC002", plat::data::ftWideString, 11, u"單號"},
                                    {u"TC004", plat::data::ftWideString, 10, u"客戶"},
                                    {u"TC010", plat::data::ftFloat, 0, u"數量"},
                                    {u"TCX", plat::data::ftWideString, 4, u"不標準"},
                                    {u"TC000", plat::data::ftWideString, 4, u"零號"},
                                    {u"CREATOR", plat::data::ftWideString, 10, u"建立者"},
                                    {u"UDF01", plat::data::ftWideString, 10, u"自訂一"},
                                    {u"TC020", plat::data::ftWideString, 4, u"隱藏"}});
    head->FieldByName(u"TC020")->SetVisible(false);
    // Hidden like TC020, yet still offered by the dialog, which shows that managed columns are
    // exempt from the visibility rule.
    head->FieldByName(u"CREATOR")->SetVisible(false);
    body = MakeDataSet(u"cdsBody", {{u"TD001", plat::data::ftWideString, 4, u"單別"},
                                    {u"TD002", plat::data::ftWideString, 11, u"單號"},
                                    {u"TD004", plat::data::ftWideString, 20, u"品號"},
                                    {u"TD008", plat::data::ftInteger, 0, u"數量"}});
  }
  struct Def {
    const char16_t* name;
    plat::data::FieldType type;
    int size;
    const char16_t* label;
  };
  // The order matters: the definitions come first, CreateDataSet makes the fields from them, and
  // only then is there a field to give a label to.
  plat::data::ClientDataSet* MakeDataSet(WideView name, const std::vector<Def>& defs) {
    auto* ds = new plat::data::ClientDataSet(owner);
    ds->SetName(name);
    for (const Def& d : defs) ds->FieldDefs().Add(d.name, d.type, d.size);
    ds->CreateDataSet();
    for (const Def& d : defs) ds->FieldByName(d.name)->SetDisplayLabel(d.label);
    return ds;
  }

  // The two key lists are paired by position, TC001 with TD001 and TC002 with TD002, and those
  // pairs become the join of the body subquery. The datasets from SetUp must exist already, since
  // Initialize reads their fields.
  TQBEForm* MakeDialog(bool withBody = false) {
    TQBEForm* q = Create<TQBEForm>(owner);
    q->Initialize(head, u"COPTC", 0, u"TC001,TC002");
    if (withBody) q->Initialize2(body, u"COPTD", u"TD001,TD002");
    return q;
  }

  // The dialog shown with the steps, then OK; the texts it answers.
  std::pair<WideString, WideString> Accept(TQBEForm* q, std::vector<ModalStep> steps) {
    steps.push_back(ModalStep::Click(u"BBOK"));
    driver.ScriptModal(u"QBEForm", steps);
    // The starting texts make an answer that was never written differ from an empty one, which is
    // a valid result.
    WideString where = u"untouched", order = u"untouched";
    // This has to be an EXPECT, because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(q->ShowQBE(where, order));
    return {where, order};
  }

  // Index 0 is the general page and 1 the advanced page. The choice matters for the result: the
  // page in front when OK is clicked decides whether the key rows or the memo supply the
  // condition.
  static ModalStep Page(int index) {
    return ModalStep::Call([index](plat::ui::Form& f) {
      auto& q = static_cast<TQBEForm&>(f);
      q.PageControl1->UserSelect(index);
    });
  }

  // Answers the three condition-set operations from the store.
  void ServeSets() {
    auto& shell = bed->shell;
    shell.OnCounter(u"InsertUserDEFOption", [this](Variant& v, const Variant&) {
      store.calls.emplace_back(u"InsertUserDEFOption", v);
      // The dialog sends owner, code and name at 1, 2 and 3, the rows at 5 and the shared flag at
      // 6. Saving under an existing owner and code replaces that set, while two owners may use the
      // same code.
      store.sets[{plat::VarToStr(Elem(v, 1)), plat::VarToStr(Elem(v, 2))}] =
          SetStore::Set{plat::VarToStr(Elem(v, 3)), plat::VarToStr(Elem(v, 6)), plat::VarToStr(Elem(v, 1)), Elem(v, 5)};
      return Variant();
    });
    shell.OnCounter(u"GetUserDEFOption", [this](Variant& v, const Variant&) {
      store.calls.emplace_back(u"GetUserDEFOption", v);
      // Holds the place of the row count, which is filled in once the rows have been collected.
      std::vector<Variant> out{0};
      // Mode 1 lists the sets a user may see: their own and the shared ones of others. Any other
      // mode returns the rows of a single set, found by the owner at 2 and the code at 4.
      if (plat::VarToStr(Elem(v, 0)) == u"1") {
        for (const auto& [key, s] : store.sets)
          if (s.owner == plat::VarToStr(Elem(v, 2)) || s.shared == u"Y")
            out.push_back(plat::VarArrayOf({key.second, s.name, s.shared, s.owner}));
      } else {
        auto it = store.sets.find({plat::VarToStr(Elem(v, 2)), plat::VarToStr(Elem(v, 4))});
        // An unknown set adds no rows, so the answer is a count of 0 alone. A known one must hold
        // twenty rows, of which only the name and the value are sent back.
        if (it != store.sets.end())
          for (int i = 0; i < 20; ++i)
            out.push_back(plat::VarArrayOf({Elem(it->second.rows[i], 0), Elem(it->second.rows[i], 1)}));
      }
      // The count leaves itself out: twenty rows make an array of 21 elements, with 20 in the
      // first.
      out[0] = static_cast<int>(out.size() - 1);
      Variant a = plat::VarArrayCreate({{0, static_cast<int>(out.size()) - 1}});
      for (std::size_t i = 0; i < out.size(); ++i) a[static_cast<int>(i)] = out[i];
      return a;
    });
    shell.OnCounter(u"DelUserDEFOption", [this](Variant& v, const Variant&) {
      store.calls.emplace_back(u"DelUserDEFOption", v);
      // Erasing a set that is not there does nothing, so deleting twice is no error in this store.
      store.sets.erase({plat::VarToStr(Elem(v, 1)), plat::VarToStr(Elem(v, 2))});
      return Variant();
    });
  }

  plat::data::ClientDataSet* head = nullptr;
  plat::data::ClientDataSet* body = nullptr;
  SetStore store;
};

// ---- Set-up ---------------------------------------------------------------------------

TEST_F(QBEFormTest, KeyRowsAndFieldChoosersFollowTheDatasets) {
  TQBEForm* q = MakeDialog(true);
  EXPECT_EQ(q->Caption(), u"設定查詢條件");
  EXPECT_EQ(q->lblKeyField[0]->Caption(), u"單別");
  EXPECT_EQ(q->lblKeyField[1]->Caption(), u"單號");
  // The dialog has eight key rows, but only as many are shown as there are key fields, here two.
  // Even those hide cboKeyValue, leaving the typed value box as the input.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(q->lblKeyField[i]->Visible(), i < 2);
    EXPECT_EQ(q->cboKeyFilter[i]->Visible(), i < 2);
    EXPECT_EQ(q->edKeyValue[i]->Visible(), i < 2);
    EXPECT_FALSE(q->cboKeyValue[i]->Visible());
  }
  // Unnumbered, "000" and invisible fields stay out; managed columns come last, visible or not.
  EXPECT_EQ(q->FieldNames(), (std::vector<WideString>{u"TC001", u"TC002", u"TC004", u"TC010", u"UDF01", u"CREATOR"}));
  // Each entry is the field name, a blank and the label. The sort order and the saved sets are
  // built from these texts. UDF01 comes before CREATOR although the dataset has them the other way
  // round.
  EXPECT_EQ(q->cboField->Items().Lines(), (std::vector<WideString>{u"TC001 單別", u"TC002 單號", u"TC004 客戶",
                                                                   u"TC010 數量", u"UDF01 自訂一", u"CREATOR 建立者"}));
  EXPECT_EQ(q->ListBox1->Items().Lines(), q->cboField->Items().Lines());
  EXPECT_EQ(q->FieldNames2(), (std::vector<WideString>{u"TD001", u"TD002", u"TD004", u"TD008"}));
  EXPECT_TRUE(q->chkBody->Visible());
  EXPECT_FALSE(q->tsBody->TabVisible());
}

TEST_F(QBEFormTest, NonStandardFieldsAreOfferedWhenListed) {
  TQBEForm* q = Create<TQBEForm>(owner);
  // The list has to be given before Initialize, which collects the fields. The listed ones then
  // keep their dataset place, ahead of the managed columns.
  q->SetHeadNonStdFormatFields(u"TCX,TC000");
  q->Initialize(head, u"COPTC", 0, u"TC001");
  EXPECT_EQ(q->FieldNames(),
            (std::vector<WideString>{u"TC001", u"TC002", u"TC004", u"TC010", u"TCX", u"TC000", u"UDF01", u"CREATOR"}));
}

// ---- The general page -------------------------------------------------------------------

TEST_F(QBEFormTest, GeneralPageBuildsTheKeyConditionAndDefaultOrder) {
  struct Case {
    const char16_t* name;
    const char16_t* v1;
    int op2;
    const char16_t* v2;
    const char16_t* defaultOrder;
    const char16_t* where;
    const char16_t* order;
  };
  // Operator 0 compares for equality and 7 looks for the beginning, so 12 becomes N'12%'. A key
  // row without a value adds nothing, and the two conditions are joined only when both are filled.
  const std::vector<Case> cases = {
      {u"both keys", u"2201", 7, u"12", u"", u"RTRIM(COPTC.TC001) = N'2201' and RTRIM(COPTC.TC002) like N'12%'",
       u"TC001,TC002"},
      {u"quote doubled", u"A'1", 0, u"", u"", u"RTRIM(COPTC.TC001) = N'A''1'", u"TC001,TC002"},
      {u"nothing typed", u"", 0, u"", u"", u"", u"TC001,TC002"},
      {u"caller's default order", u"", 0, u"", u"TC002 DESC", u"", u"TC002 DESC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.name));
    TQBEForm* q = MakeDialog();
    q->SetDefaultOrderStr(c.defaultOrder);
    std::vector<ModalStep> steps;
    // An empty value skips the typing step altogether, so the box is tested untouched and not as
    // typed over with nothing.
    if (*c.v1) steps.push_back(ModalStep::Type(u"edKeyValue1", c.v1));
    steps.push_back(ModalStep::Select(u"cboKeyFilter2", c.op2));
    if (*c.v2) steps.push_back(ModalStep::Type(u"edKeyValue2", c.v2));
    const auto [where, order] = Accept(q, steps);
    EXPECT_EQ(where, c.where);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(q->TopRow(), 500);
    // Each case builds a new dialog under the same owner. Freeing it here keeps earlier ones, with
    // their typed text, from piling up while the loop runs.
    q->Free();
  }
}

// The key is typed first, so a cancel that still built the condition would show in where.
TEST_F(QBEFormTest, CancelLeavesTheTextsAlone) {
  TQBEForm* q = MakeDialog();
  driver.ScriptModal(u"QBEForm", {ModalStep::Type(u"edKeyValue1", u"2201"), ModalStep::Click(u"BBCancel")});
  WideString where = u"w", order = u"o";
  EXPECT_FALSE(q->ShowQBE(where, order));
  EXPECT_EQ(where, u"w");
  EXPECT_EQ(order, u"o");
}

TEST_F(QBEFormTest, RowLimitIsTheLimitBoxNumberOr500) {
  struct Case {
    const char16_t* typed;
    int expected;
  };
  // 0 is a number like any other and is kept as the limit. Only text that is not a number, the
  // empty text included, falls back to 500.
  for (const Case& c : std::vector<Case>{{u"1000", 1000}, {u"0", 0}, {u"ab", 500}, {u"", 500}}) {
    SCOPED_TRACE(U8(c.typed));
    TQBEForm* q = MakeDialog();
    Accept(q, {ModalStep::Type(u"cbTopRow", c.typed)});
    EXPECT_EQ(q->TopRow(), c.expected);
    q->Free();
  }
}

// ---- The advanced page -------------------------------------------------------------------

TEST_F(QBEFormTest, AddedLinesGoIntoTheMemoAndTheWhereKeepsItsLineBreaks) {
  TQBEForm* q = MakeDialog();
  // The logic choice, 0 for AND and 1 for OR, is put in front of a new line, so the first line has
  // none. Operator 6 looks anywhere in the text, 8 at its end and 1 is >=. The search at the end
  // trims the column, as trailing blanks would otherwise hide a match, and the number goes in
  // without quotes.
  const auto [where, order] = Accept(
      q, {Page(1), ModalStep::Select(u"cboField", 2), ModalStep::Select(u"CbOperator", 6),
          ModalStep::Type(u"edValue", u"AB'C"), ModalStep::Click(u"BbAssign"), ModalStep::Select(u"rgLogic", 1),
          ModalStep::Select(u"CbOperator", 8), ModalStep::Type(u"edValue", u"AB"), ModalStep::Click(u"BbAssign"),
          ModalStep::Select(u"rgLogic", 0), ModalStep::Select(u"cboField", 3), ModalStep::Select(u"CbOperator", 1),
          ModalStep::Type(u"edValue", u"5"), ModalStep::Click(u"BbAssign")});
  EXPECT_EQ(q->Memo1->Lines().Lines(),
            (std::vector<WideString>{u"(COPTC.TC004 like N'%AB''C%')", u"  OR (RTRIM(COPTC.TC004) like N'%AB')",
                                     u"  AND (COPTC.TC010 >= 5)"}));
  // Each memo line ends with a line break, the last one too, so the text is one break longer than
  // the joined lines.
  EXPECT_EQ(where,
            u"(COPTC.TC004 like N'%AB''C%')\r\n  OR (RTRIM(COPTC.TC004) like N'%AB')\r\n  AND (COPTC.TC010 >= 5)\r\n");
  EXPECT_EQ(order, u"TC001,TC002") << "an empty sort list keeps the default order";
  EXPECT_TRUE(q->rgLogic->Enabled());
}

TEST_F(QBEFormTest, RefusedLinesShowTheirMessageAndAddNothing) {
  struct Case {
    const char16_t* name;
    int field;
    int op;
    const char16_t* value;
    const char16_t* message;
  };
  const std::vector<Case> cases = {
      {u"like on a number", 3, 6, u"5", u"該欄位型態不能以LIKE方式查詢!"},
      {u"no value", 2, 0, u"", u"希望您能夠先輸入您要找的資料!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.name));
    TQBEForm* q = MakeDialog();
    // The driver keeps its dialogs across the cases, so a refusal is recognised as one more than
    // before. That also rules out a second message for the same click.
    const std::size_t before = driver.Dialogs().size();
    std::vector<ModalStep> steps{Page(1), ModalStep::Select(u"cboField", c.field),
                                 ModalStep::Select(u"CbOperator", c.op)};
    if (*c.value) steps.push_back(ModalStep::Type(u"edValue", c.value));
    steps.push_back(ModalStep::Click(u"BbAssign"));
    // The refused line leaves nothing to accept, so the window is closed with cancel and its texts
    // are not looked at.
    steps.push_back(ModalStep::Click(u"BBCancel"));
    driver.ScriptModal(u"QBEForm", steps);
    WideString w, o;
    q->ShowQBE(w, o);
    ASSERT_EQ(driver.Dialogs().size(), before + 1);
    EXPECT_EQ(driver.Dialogs().back().request.text, c.message);
    EXPECT_EQ(driver.Dialogs().back().request.kind, plat::ui::mtError);
    EXPECT_EQ(q->Memo1->Text(), u"");
    q->Free();
  }
}

TEST_F(QBEFormTest, NumericValueEditorTakesOnlyANumber) {
  TQBEForm* q = MakeDialog();
  Accept(q, {Page(1), ModalStep::Select(u"cboField", 3), ModalStep::Type(u"edValue", u"-1a.2.5"),
             ModalStep::Focus(u"CbOperator")});
  // The letter is dropped, and so is the second decimal point, which turns -1a.2.5 into -1.25. The
  // leading minus stays. The text is read after the focus has moved on to the operator box.
  EXPECT_EQ(q->edValue->Text(), u"-1.25");
}

TEST_F(QBEFormTest, SortListOrdersByFirstWordAscendingWhenChecked) {
  TQBEForm* q = MakeDialog();
  // Replaces the whole selection, so the second use picks entry 0 alone and tests adding it again.
  auto pick = [](std::vector<int> items) {
    return ModalStep::Call([items](plat::ui::Form& f) {
      auto& d = static_cast<TQBEForm&>(f);
      d.ListBox1->ClearSelection();
      for (int i : items) d.ListBox1->SetSelected(i, true);
    });
  };
  // Entries 3 and 0 are picked, but they are added in list order: TC001, then TC010. Moving the
  // first to the end gives TC010, TC001.
  const auto [where, order] =
      Accept(q, {Page(1), pick({3, 0}), ModalStep::Click(u"SpeedButton1"), pick({0}), ModalStep::Click(u"SpeedButton1"),
                 ModalStep::Call([](plat::ui::Form& f) {
                   auto& d = static_cast<TQBEForm&>(f);
                   ASSERT_EQ(d.ListBox2->Count(), 2) << "an entry already chosen is not added twice";
                   EXPECT_TRUE(d.ListBox2->UserDragDrop(d.ListBox2, 0, -1)) << "dropped past the end: last place";
                   EXPECT_FALSE(d.ListBox2->UserDragDrop(d.ListBox1, 0, 0)) << "drags from elsewhere are refused";
                   // This comes after the move, when index 0 is TC010. A checked entry sorts
                   // ascending and an unchecked one descending, which gives TC010 asc,TC001 desc.
                   d.ListBox2->UserCheckItem(0, true);
                 })});
  EXPECT_EQ(q->ListBox2->Items().Lines(), (std::vector<WideString>{u"TC010 數量", u"TC001 單別"}));
  EXPECT_EQ(order, u"TC010 asc,TC001 desc");
  EXPECT_EQ(where, u"");
}

// ---- The body page ------------------------------------------------------------------------

TEST_F(QBEFormTest, BodyConditionsBecomeACountingSubquery) {
  struct Case {
    const char16_t* name;
    bool sysTable;
    const char16_t* bodyDb;
    const char16_t* headWhere;
    const char16_t* expected;
  };
  // The subquery counts the body rows that share the head's keys and meet the body condition, and
  // > 0 keeps a head with at least one. The body table is prefixed with the owner's database, or
  // with the caller's if one is set. A system table has no prefix, even though that case names
  // HIST.
  const std::vector<Case> cases = {
      {u"owner's database", false, u"", u"",
       u" ( (COPTC.TC004 = N'C1')) and  ( select count(*) FROM DEMO..COPTD COPTD where  (COPTC.TC001=COPTD.TD001) and  "
       u"(COPTC.TC002=COPTD.TD002) and  ( (COPTD.TD004 = N'A''1') ) ) > 0 "},
      {u"caller's body database", false, u"HIST", u"",
       u" ( (COPTC.TC004 = N'C1')) and  ( select count(*) FROM HIST..COPTD COPTD where  (COPTC.TC001=COPTD.TD001) and  "
       u"(COPTC.TC002=COPTD.TD002) and  ( (COPTD.TD004 = N'A''1') ) ) > 0 "},
      {u"system table", true, u"HIST", u"COPTC.TC001 = N'X'",
       u" ( ((COPTC.TC004 = N'C1')) and (COPTC.TC001 = N'X')) and  ( select count(*) FROM COPTD COPTD where  "
       u"(COPTC.TC001=COPTD.TD001) and  (COPTC.TC002=COPTD.TD002) and  ( (COPTD.TD004 = N'A''1') ) ) > 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.name));
    owner->sysTable = c.sysTable;
    TQBEForm* q = MakeDialog(true);
    q->SetUserDefineBodyDBName(c.bodyDb);
    // The caller's own condition is joined to the typed one with and, inside the same brackets, so
    // it can only narrow the result.
    q->SetHeadWhere(c.headWhere);
    const auto [where, order] = Accept(
        q, {Page(1), ModalStep::Select(u"cboField", 2), ModalStep::Type(u"edValue", u"C1"),
            ModalStep::Click(u"BbAssign"), ModalStep::Check(u"chkBody", true), ModalStep::Call([](plat::ui::Form& f) {
              auto& d = static_cast<TQBEForm&>(f);
              EXPECT_EQ(d.PageControl1->ActivePage(), d.tsBody);
              EXPECT_TRUE(d.tsBody->TabVisible());
            }),
            ModalStep::Select(u"cboField2", 2), ModalStep::Type(u"edValue2", u"A'1"), ModalStep::Click(u"BbAssign2")});
    EXPECT_EQ(where, c.expected);
    // The body condition is also available by itself, without the join or the count around it.
    EXPECT_EQ(q->QBEWhere2(), u"(COPTD.TD004 = N'A''1')");
    q->Free();
  }
}

// Checking the box is not enough for a subquery; a body condition must have been added as well.
// Otherwise the head condition is returned alone.
TEST_F(QBEFormTest, BodyBoxWithoutBodyConditionAddsNoSubquery) {
  TQBEForm* q = MakeDialog(true);
  const auto [where, order] = Accept(q, {Page(1), ModalStep::Select(u"cboField", 2), ModalStep::Type(u"edValue", u"C1"),
                                         ModalStep::Click(u"BbAssign"), ModalStep::Check(u"chkBody", true)});
  EXPECT_EQ(where, u"(COPTC.TC004 = N'C1')") << "the memo text is trimmed with the body box checked";
}

TEST_F(QBEFormTest, ActivationClearsTheBodyBoxButKeepsTheBodyMemo) {
  TQBEForm* q = MakeDialog(true);
  // The first showing leaves the box checked and a body condition in the memo, so the second
  // showing of the same dialog starts from used state.
  Accept(q, {Page(1), ModalStep::Check(u"chkBody", true), ModalStep::Select(u"cboField2", 2),
             ModalStep::Type(u"edValue2", u"A1"), ModalStep::Click(u"BbAssign2")});
  // Gives the second showing something to overwrite: the standard caption can come back only if
  // activation sets it again.
  q->SetCaption(u"changed");
  driver.ScriptModal(u"QBEForm", {ModalStep::Call([](plat::ui::Form& f) {
                                    auto& d = static_cast<TQBEForm&>(f);
                                    EXPECT_FALSE(d.chkBody->Checked());
                                    EXPECT_FALSE(d.tsBody->TabVisible());
                                    EXPECT_NE(d.PageControl1->ActivePage(), d.tsBody);
                                    EXPECT_EQ(d.Memo2->Text(), u"(COPTD.TD004 = N'A1')");
                                    EXPECT_EQ(d.Caption(), u"設定查詢條件");
                                  }),
                                  ModalStep::Click(u"BBCancel")});
  WideString w, o;
  q->ShowQBE(w, o);
}

// The body box left checked from the advanced page must not hide the key rows.
TEST_F(QBEFormTest, GeneralPageWithTheBodyBoxCheckedReturnsTheKeyCondition) {
  TQBEForm* q = MakeDialog(true);
  // Going back to page 0 before OK makes the key rows count. The box is still checked, but with no
  // body condition the key condition is returned without a subquery.
  const auto [where, order] =
      Accept(q, {Page(1), ModalStep::Check(u"chkBody", true), Page(0), ModalStep::Type(u"edKeyValue1", u"2201")});
  EXPECT_EQ(where, u"RTRIM(COPTC.TC001) = N'2201'");
}

// ---- Presets ----------------------------------------------------------------------------------

TEST_F(QBEFormTest, LockedPresetsBindOtherUsersOnly) {
  struct Case {
    bool superUser;
    bool rowEnabled;
    const char16_t* withKey;
    const char16_t* withBody;
    const char16_t* where;
  };
  // For another user the presets on TC004 and TD004 reach the condition although no row shows
  // them, and the body preset brings in the subquery without the body box being checked. A super
  // user gets only the key preset, as ordinary text in an editable row.
  const std::vector<Case> cases = {
      {false, false, u"(RTRIM(COPTC.TC001) = N'2201') and (COPTC.TC004 like N'%x''y%')", u"(COPTD.TD004 = N'A1')",
       u" ( RTRIM(COPTC.TC001) = N'2201' and (COPTC.TC004 like N'%x''y%')) and  ( select count(*) FROM DEMO..COPTD "
       u"COPTD where  (COPTC.TC001=COPTD.TD001) and  (COPTC.TC002=COPTD.TD002) and  ( (COPTD.TD004 = N'A1') ) ) > 0 "},
      {true, true, u"", u"", u"RTRIM(COPTC.TC001) = N'2201'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.superUser ? "super user" : "other user");
    owner->superUser = c.superUser;
    // Each preset holds an operator index, a value, a flag that is false throughout here, and 0
    // for the head or 1 for the body. So 6 with x'y becomes like N'%x''y%'. They must be in place
    // before MakeDialog, because the key row is filled by the time it returns.
    owner->presets = {{u"TC001", plat::VarArrayOf({0, WideString(u"2201"), false, 0})},
                      {u"TC004", plat::VarArrayOf({6, WideString(u"x'y"), false, 0})},
                      {u"TD004", plat::VarArrayOf({0, WideString(u"A1"), false, 1})}};
    TQBEForm* q = MakeDialog(true);
    EXPECT_EQ(q->edKeyValue[0]->Text(), u"2201") << "every user sees the key preset";
    EXPECT_EQ(q->edKeyValue[0]->Enabled(), c.rowEnabled);
    EXPECT_EQ(q->cboKeyFilter[0]->Enabled(), c.rowEnabled);
    EXPECT_EQ(q->DefineSQLWithKey(), c.withKey);
    EXPECT_EQ(q->DefineSQLWithBody(), c.withBody);
    driver.ScriptModal(u"QBEForm", {ModalStep::Call([&](plat::ui::Form& f) {
                                      auto& d = static_cast<TQBEForm&>(f);
                                      // With the first key row locked, the focus goes to the
                                      // second, the next one that can be edited.
                                      plat::ui::WinControl* expected =
                                          c.superUser ? static_cast<plat::ui::WinControl*>(d.edKeyValue[0])
                                                      : d.edKeyValue[1];
                                      EXPECT_EQ(d.ActiveControl(), expected) << "focus skips the locked row";
                                    }),
                                    ModalStep::Click(u"BBOK")});
    WideString where, order;
    ASSERT_TRUE(q->ShowQBE(where, order));
    EXPECT_EQ(where, c.where);
    q->Free();
  }
}

// ---- Saved condition sets ------------------------------------------------------------------------

TEST_F(QBEFormTest, ASavedSetKeepsAllTwentyRowsAndLoadsBack) {
  TQBEForm* q = MakeDialog(true);
  // The name window opens from within the query dialog when btnSaveOption is clicked, so its
  // script has to be queued before Accept.
  driver.ScriptModal(u"frmUserDefOpt", {ModalStep::Type(u"Usered01", u"Q01"), ModalStep::Type(u"Usered02", u"常用"),
                                        ModalStep::Click(u"UserbtnOk")});
  // BbAssign is clicked twice to get a memo of two lines; with a single line the separator used
  // for saving would not be tested.
  Accept(q, {ModalStep::Select(u"cboKeyFilter2", 7), ModalStep::Type(u"edKeyValue1", u"2201"), Page(1),
             ModalStep::Select(u"cboField", 2), ModalStep::Type(u"edValue", u"C1"), ModalStep::Click(u"BbAssign"),
             ModalStep::Click(u"BbAssign"), ModalStep::Call([](plat::ui::Form& f) {
               auto& d = static_cast<TQBEForm&>(f);
               d.ListBox1->SetSelected(3, true);
             }),
             ModalStep::Click(u"SpeedButton1"),
             ModalStep::Call([](plat::ui::Form& f) { static_cast<TQBEForm&>(f).ListBox2->UserCheckItem(0, true); }),
             ModalStep::Click(u"btnSaveOption")});
  ASSERT_EQ(store.sets.size(), 1u);
  const SetStore::Set& saved = store.sets.begin()->second;
  EXPECT_EQ(store.sets.begin()->first, (std::pair<WideString, WideString>{u"U01", u"Q01"}));
  EXPECT_EQ(saved.name, u"常用");
  EXPECT_EQ(saved.shared, u"N");
  // The order is fixed: eight operators, eight values, then the head memo, the body box, the body
  // memo and the sort list. Controls not in use are saved too, with 0 or an empty text. The memo's
  // line break is stored as ||, and the same mark separates a sort entry from its check flag, Y
  // for ascending.
  const std::vector<std::pair<WideString, Variant>> expected = {
      {u"cboKeyFilter1", 0},
      {u"cboKeyFilter2", 7},
      {u"cboKeyFilter3", 0},
      {u"cboKeyFilter4", 0},
      {u"cboKeyFilter5", 0},
      {u"cboKeyFilter6", 0},
      {u"cboKeyFilter7", 0},
      {u"cboKeyFilter8", 0},
      {u"edKeyValue1", WideString(u"2201")},
      {u"edKeyValue2", WideString()},
      {u"edKeyValue3", WideString()},
      {u"edKeyValue4", WideString()},
      {u"edKeyValue5", WideString()},
      {u"edKeyValue6", WideString()},
      {u"edKeyValue7", WideString()},
      {u"edKeyValue8", WideString()},
      {u"Memo1", WideString(u"(COPTC.TC004 = N'C1')||  AND (COPTC.TC004 = N'C1')")},
      {u"chkBody", WideString(u"N")},
      {u"Memo2", WideString()},
      {u"ListBox2", WideString(u"TC010 數量||Y")},
  };
  // Stops the test before the loop if there are not exactly twenty rows, because the loop reads
  // all of them by index.
  ASSERT_EQ(plat::VarArrayHighBound(saved.rows, 1), 19);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const Variant row = saved.rows[i];
    EXPECT_EQ(plat::VarToStr(Elem(row, 0)), expected[static_cast<std::size_t>(i)].first);
    // Both sides are compared as text, so it makes no difference whether an operator index arrives
    // as a number or as a string.
    EXPECT_EQ(plat::VarToStr(Elem(row, 1)), plat::VarToStr(expected[static_cast<std::size_t>(i)].second));
    EXPECT_EQ(plat::VarToStr(Elem(row, 2)), u"");
  }
  // Reports that the saved sets were changed through this dialog. It is true after a save or a
  // deletion and stays false when either was refused.
  EXPECT_TRUE(q->DesignConditions());
  ASSERT_EQ(q->lvUserOption->Count(), 1) << "the list is reloaded after a save";
  EXPECT_EQ(q->lvUserOption->Items(0).Caption, u"Q01");
  EXPECT_EQ(q->lvUserOption->Items(0).SubItems, (std::vector<WideString>{u"常用", u"N", u"U01"}));

  // Cleared, then loaded back.
  Accept(q, {Page(1), ModalStep::Click(u"btnClearOption"), ModalStep::Call([](plat::ui::Form& f) {
               auto& d = static_cast<TQBEForm&>(f);
               EXPECT_EQ(d.edKeyValue[0]->Text(), u"");
               EXPECT_EQ(d.cboKeyFilter[1]->ItemIndex(), 0);
               EXPECT_EQ(d.Memo1->Text(), u"");
               EXPECT_EQ(d.ListBox2->Count(), 0);
               // Loading goes through the store: the double click asks for the twenty rows and
               // writes each value back to the control it names. The controls were emptied just
               // before, so what follows can come only from the saved set.
               EXPECT_TRUE(d.lvUserOption->UserDblClickItem(0));
               EXPECT_EQ(d.edKeyValue[0]->Text(), u"2201");
               EXPECT_EQ(d.cboKeyFilter[1]->ItemIndex(), 7);
               EXPECT_EQ(d.Memo1->Lines().Lines(),
                         (std::vector<WideString>{u"(COPTC.TC004 = N'C1')", u"  AND (COPTC.TC004 = N'C1')"}));
               ASSERT_EQ(d.ListBox2->Count(), 1);
               EXPECT_TRUE(d.ListBox2->Checked(0));
               EXPECT_EQ(d.PageControl1->ActivePage(), d.tsAdvanced) << "the body box's click picks the page";
             })});
}

TEST_F(QBEFormTest, SavingOverAnOwnSetAsksFirst) {
  struct Case {
    const char16_t* owner;
    plat::ui::ModalResult answer;
    bool asked;
    bool saved;
  };
  // The question depends on the user's own sets, so the same code under U02 is not in the way and
  // a second set is saved. That case answers No on purpose: an unexpected question would stop the
  // save and fail the test.
  const std::vector<Case> cases = {
      {u"U01", plat::ui::mrYes, true, true},
      {u"U01", plat::ui::mrNo, true, false},
      {u"U02", plat::ui::mrNo, false, true},  // another user's shared set: no question
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.owner) + (c.answer == plat::ui::mrYes ? " yes" : " no"));
    store.sets.clear();
    store.calls.clear();
    // The rows may stay empty, because building the dialog only lists the sets and the list does
    // not read them.
    store.sets[{c.owner, u"Q01"}] = SetStore::Set{u"舊", u"Y", c.owner, Variant()};
    TQBEForm* q = MakeDialog();
    // The code is typed with a trailing blank. It must be trimmed before the lookup, or the
    // existing Q01 would not be found; the message shows it as [Q01].
    driver.ScriptModal(u"frmUserDefOpt", {ModalStep::Type(u"Usered01", u"Q01 "), ModalStep::Type(u"Usered02", u"新"),
                                          ModalStep::Click(u"UserbtnOk")});
    driver.AddRule(plat::ui::MessageRule{plat::ui::mtConfirmation, u"已存在", c.answer, true});
    const std::size_t before = driver.Dialogs().size();
    Accept(q, {ModalStep::Click(u"btnSaveOption")});
    EXPECT_EQ(driver.Dialogs().size() - before, c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(driver.Dialogs().back().request.text, u"此條件代號:[Q01]已存在，是否覆蓋? ");
    }
    int inserts = 0;
    // Adds 1 for each insert. Counting all calls would be wrong, as the listing is recorded as
    // well.
    for (const auto& call : store.calls) inserts += call.first == u"InsertUserDEFOption";
    EXPECT_EQ(inserts, c.saved ? 1 : 0);
    EXPECT_EQ(q->DesignConditions(), c.saved);
    q->Free();
  }
}

TEST_F(QBEFormTest, OnlyTheOwnerOrASuperUserDeletesASet) {
  struct Case {
    const char16_t* owner;
    bool superUser;
    bool deleted;
    const char16_t* message;
  };
  const std::vector<Case> cases = {
      {u"U01", false, true, u"確定刪除此筆條件設定?"},
      {u"U02", true, true, u"確定刪除此筆條件設定?"},
      {u"U02", false, false, u"非此自訂條件擁有者或超級使用者，\r\n無法刪除此筆自訂資料!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.owner) + (c.superUser ? " super" : ""));
    store.sets.clear();
    // Shared, so that U01 sees the set in the list even when U02 owns it. Without that the refusal
    // could not be reached.
    store.sets[{c.owner, u"Q01"}] = SetStore::Set{u"組", u"Y", c.owner, Variant()};
    owner->superUser = c.superUser;
    TQBEForm* q = MakeDialog();
    ASSERT_EQ(q->lvUserOption->Count(), 1);
    driver.AnswerWhen(plat::ui::mtConfirmation, u"確定刪除", plat::ui::mrYes);
    // The first click comes with nothing selected and must only ask for a selection. The second,
    // with entry 0 selected, leads to the question or the refusal.
    Accept(q, {ModalStep::Click(u"btnDelOption"),
               ModalStep::Call([](plat::ui::Form& f) { static_cast<TQBEForm&>(f).lvUserOption->UserSelect(0); }),
               ModalStep::Click(u"btnDelOption")});
    // Each case ends with exactly these two messages, so the hint is the last but one and the
    // outcome the last, however many dialogs earlier cases left behind.
    EXPECT_EQ(driver.Dialogs()[driver.Dialogs().size() - 2].request.text, u"請選擇欲刪除的自訂資料!");
    EXPECT_EQ(driver.Dialogs().back().request.text, c.message);
    EXPECT_EQ(store.sets.empty(), c.deleted);
    // After a deletion the list is brought up to date in the open dialog, and after a refusal the
    // entry is still there.
    EXPECT_EQ(q->lvUserOption->Count(), c.deleted ? 0 : 1);
    EXPECT_EQ(q->DesignConditions(), c.deleted);
    q->Free();
  }
}

}  // namespace
}  // namespace formstest
