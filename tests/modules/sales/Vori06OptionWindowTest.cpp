// The option detail window of an order line (TfrmVori06FF) and its option
// list (TfrmVori06GF) through the order window: a line of the configurable
// item A011 typed into the body grid, the option grid docked under it
// opened with its edit button, its keys pressed on its columns, the option
// list read and ticked as a person does, and the saved order read back from
// the database file.
//
// The seed's A011 takes the feature A012 (by default its part A014, 3 a
// piece with 10 % scrap, in batches of 2: 33 for 10 pieces) and the option
// A013 (by default its part A015; A013's bill is for a batch of 0, so its
// parts' quantities come to 0).
#include <string>
#include <vector>

#include "modules/sales/vori06/Vori06FF.h"
#include "modules/sales/vori06/Vori06GF.h"
#include "platform/data/Field.h"
#include "platform/ui/ListViews.h"
#include "runtime/LibVCLs.h"
#include "tests/modules/sales/Vori06Support.h"

namespace optionwindowtest {

using formstest::Names;
using salestest::ModalStep;

class OptionWindow : public salestest::WithPicker<salestest::TypedOrderTest> {
 protected:
  TfrmVori06FF* Options() const { return form->Foot; }
  // A new order whose first line of the item and quantity is typed, then
  // the option grid's edit mode begun with its edit button, as a person
  // opens the option detail of the line.
  void OpenOptionsOf(const char16_t* item, const char16_t* quantity) {
    Start(u"TC001 <> N''");
    // The line's price lies under the standard price; the person goes on.
    Answer(u"W100115", plat::ui::mrOk);
    TypeHeader();
    TypeLine(item, quantity);
    EditOptions();
  }
  void EditOptions() {
    Do(ModalStep::Pin(u"frmVori06FFDockPanel"));
    Do(ModalStep::Focus(u"frmVori06FF.DBGrid"));
    Do(ModalStep::Click(u"frmVori06FF.btnRedact_Dock"));
    Do(ModalStep::Focus(u"frmVori06FF.DBGrid"));
    ASSERT_TRUE(Options()->Redact());
  }
  Names OptionLines() const {
    return GridLines(Options()->DBGridDBBTV,
                     {u"TM004", u"TM005", u"TM006", u"TM006C", u"TM007", u"TM008", u"TM009", u"TM010"});
  }
  void TypeIntoOption(const char16_t* field, const char16_t* text, const std::string& expected = "") {
    ExpectSubDetailEntry(*Options(), field, text, expected);
  }
  // The key on the column of the field in the option grid's current row.
  void PressOnOption(const char16_t* field, plat::WideView key) {
    plat::dbui::GridColumn* column = Options()->DBGridDBBTV->GetColumnByFieldName(field);
    ASSERT_NE(column, nullptr) << plat::U8(field);
    Do(ModalStep::Focus(u"frmVori06FF.DBGrid"));
    Options()->DBGridDBBTV->SetFocusedColumn(column);
    Key(key);
  }
  // The option list the next F3 opens: its rows are read (each "tick|item|
  // name|attribute|quantity|process|material|lead time|remark"), the rows
  // given are double-clicked, then OK is pressed, or Cancel.
  void AnswerOptionList(std::vector<int> toggled, bool ok) {
    listShown.clear();
    std::vector<ModalStep> steps{ModalStep::Call([this](plat::ui::Form& f) {
      auto* list = dynamic_cast<TfrmVori06GF*>(&f);
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(Options()->FootOpenWin, list);
      for (int r = 0; r < list->lvForm->Count(); ++r) {
        const plat::ui::ListItem& item = list->lvForm->Items(r);
        std::string line = plat::U8(item.Caption);
        for (std::size_t s = 0; s < item.SubItems.size(); ++s)
          if (s != TfrmVori06GF::siSpec) line += "|" + plat::U8(item.SubItems[s]);
        listShown.push_back(line);
      }
    })};
    for (int row : toggled) steps.push_back(ModalStep::DblClick(u"lvForm", row));
    steps.push_back(ModalStep::Click(ok ? u"BitBtn1" : u"BitBtn2"));
    driver.ScriptModal(u"frmVori06GF", steps);
  }
  // The option rows of the order stored in the database file.
  Names StoredOptions() {
    return StoredRows("SELECT TM003, TM004, TM005, TM006, TM007, TM008, TM009, TM010 FROM COPTM ORDER BY TM004, TM006");
  }
  std::size_t Modals() const { return driver.Modals().size(); }
  static Variant PickedRows(std::initializer_list<const char16_t*> columns) {
    std::vector<Variant> row;
    for (const char16_t* c : columns) row.emplace_back(plat::WideString(c));
    return Variant(plat::VarArray::Of({Variant(plat::VarArray::Of(std::move(row)))}));
  }

  Names listShown;
};

// The first opening of a line's option detail brings the default parts of
// its item's features, once; its quantity base is the line's ordered and
// free quantity in the stock unit, with the spare quantity only where
// quantities are written in big and small units.
TEST_F(OptionWindow, AFirstOpeningFillsTheFeaturesDefaultPartsOnce) {
  OpenOptionsOf(u"A011", u"10");
  EXPECT_DOUBLE_EQ(Options()->FQty, 10);
  EXPECT_EQ(OptionLines(), (Names{"A012|F:Feature件|A014|零件甲|33|0010|1|2"}));
  EXPECT_TRUE(form->G_Valid3);
  // Saved and opened for edit again: nothing is added a second time.
  Do(ModalStep::Click(u"frmVori06FF.btnSave_Dock"));
  Do(ModalStep::Click(u"frmVori06FF.btnRedact_Dock"));
  EXPECT_EQ(OptionLines(), (Names{"A012|F:Feature件|A014|零件甲|33|0010|1|2"}));
  Do(ModalStep::Click(u"frmVori06FF.btnSave_Dock"));

  Do(ModalStep::Click(u"btnSave2"));
  ASSERT_FALSE(form->FSaveError) << ::testing::PrintToString(Messages());
  EXPECT_EQ(StoredOptions(), (Names{"0001|A012|F|A014|33.0|0010|1|2"}));

  // An item without features gets no option rows.
  OpenOptionsOf(u"A001", u"10");
  EXPECT_EQ(dm->cdsFoot->RecordCount(), 0);
}

TEST_F(OptionWindow, TheQuantityBaseCountsTheSpareQuantityOnlyInBigAndSmallUnits) {
  struct Case {
    const char16_t* unitMode;
    double base;
  };
  for (const Case& c : {Case{u"1", 12}, Case{u"2", 15}}) {
    SCOPED_TRACE(plat::U8(c.unitMode));
    SetParameter("SYS024", plat::U8(c.unitMode));
    Start(u"TC001 <> N''");
    Answer(u"W100115", plat::ui::mrOk);
    TypeHeader();
    TypeLine(u"A011", u"10");
    // Two free and three spare pieces, as the line's rules leave them.
    {
      TSwitchCleared lines(form->G_Valid);
      dm->cdsBody1->Edit();
      SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD024"), Variant(2.0), false);
      SetFieldByVariant(dm->cdsBody1->FieldByName(u"TD050"), Variant(3.0), false);
    }
    EditOptions();
    EXPECT_DOUBLE_EQ(Options()->FQty, c.base);
  }
}

// F3 on an option row's part opens the option list: the parts the row's
// option item takes appear ticked, the others of its bill unticked; OK
// replaces the option item's rows with the ticked parts, Cancel leaves them.
TEST_F(OptionWindow, TheOptionListTicksWhatTheLineTakesAndOkReplacesTheOptionsRows) {
  // A013 has a second part, A014 (2 a piece in process 0030, issued a day
  // ahead), not taken by default.
  db->Execute(
      u"INSERT INTO BOMMD (COMPANY, CREATOR, CREATE_DATE, FLAG, MD001, MD002, MD003, MD006, MD007, MD008, MD009, "
      u"MD010, MD011, MD014) VALUES ('DEMO', 'DEMO', '20240101', 1, 'A013', '0002', 'A014', 2, 1, 0, '0030', '3', "
      u"1, 'S')");
  OpenOptionsOf(u"A011", u"10");
  Key(u"Down");
  TypeIntoOption(u"TM004", u"A013");

  // On a line that chose nothing of A013, its default part comes ticked.
  const std::size_t before = Modals();
  AnswerOptionList({1}, true);
  PressOnOption(u"TM006", u"F3");
  ASSERT_EQ(Modals(), before + 1);
  EXPECT_EQ(listShown, (Names{"是|A015|零件乙|P:採購件|0|0010|1|0|", "否|A014|零件甲|P:採購件|0|0030|3|1|"}));
  EXPECT_EQ(OptionLines(), (Names{"A012|F:Feature件|A014|零件甲|33|0010|1|2", "A013|O:Option件|A014|零件甲|0|0030|3|1",
                                  "A013|O:Option件|A015|零件乙|0|0010|1|0"}));
  EXPECT_TRUE(form->G_Valid3);
  EXPECT_EQ(Options()->FootOpenWin, nullptr);

  // Opened again: what the line takes comes first, ticked.
  AnswerOptionList({0}, false);
  PressOnOption(u"TM006", u"F3");
  EXPECT_EQ(listShown, (Names{"是|A014|零件甲||0|0030|3|1|", "是|A015|零件乙||0|0010|1|0|"}));
  // Cancelled, the rows stay as they were.
  EXPECT_EQ(dm->cdsFoot->RecordCount(), 3);

  // Every part unticked: OK drops the option item's rows, the feature stays.
  AnswerOptionList({0, 1}, true);
  PressOnOption(u"TM006", u"F3");
  EXPECT_EQ(OptionLines(), (Names{"A012|F:Feature件|A014|零件甲|33|0010|1|2"}));
  EXPECT_TRUE(form->G_Valid3);
}

// A component's quantity in the list: the parent quantity through the bill's
// factors, 0 wherever a divisor is 0.
TEST_F(OptionWindow, TheListsQuantityIsZeroWhereTheBillLeavesADivisorAtZero) {
  struct Case {
    const char* what;
    const char16_t* change;
    std::string quantity;
  };
  const Case cases[] = {
      {"the seed's option, a bill for a batch of 0", u"", "0"},
      // 10 / 1 × 2 / 1 × (1 + 0.1) / 1 × 1 / 1 × (1 + 0) = 22
      {"every divisor given",
       u"UPDATE BOMMC SET MC004 = 1 WHERE MC001 = 'A013'; "
       u"UPDATE BOMMD SET MD006 = 2, MD007 = 1, MD008 = 0.1 WHERE MD001 = 'A011' AND MD003 = 'A013'",
       "22"},
      {"the option's base at 0",
       u"UPDATE BOMMC SET MC004 = 1 WHERE MC001 = 'A013'; UPDATE BOMMD SET MD007 = 0 WHERE MD001 = 'A011' AND MD003 = "
       u"'A013'",
       "0"},
      {"the part's base at 0",
       u"UPDATE BOMMC SET MC004 = 1 WHERE MC001 = 'A013'; UPDATE BOMMD SET MD007 = 0 WHERE MD001 = 'A013'", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db->ExecuteScript(
        u"UPDATE BOMMC SET MC004 = 0 WHERE MC001 = 'A013'; UPDATE BOMMD SET MD006 = 1, MD007 = 1, MD008 = 0 WHERE "
        u"MD003 IN ('A013', 'A015') AND MD001 IN ('A011', 'A013');");
    if (*c.change) db->ExecuteScript(c.change);
    OpenOptionsOf(u"A011", u"10");
    Key(u"Down");
    TypeIntoOption(u"TM004", u"A013");
    AnswerOptionList({}, false);
    PressOnOption(u"TM006", u"F3");
    ASSERT_EQ(listShown.size(), 1u);
    EXPECT_EQ(listShown[0], "是|A015|零件乙|P:採購件|" + c.quantity + "|0010|1|0|");
  }
}

// F3 on the option item picks among the line item's options, on the part of
// a feature among the feature's parts; on a part without its option item it
// says what is missing and opens nothing.
TEST_F(OptionWindow, F3PicksOptionsAndAFeaturesPartsAndNeedsTheOptionItemFirst) {
  OpenOptionsOf(u"A011", u"10");
  const std::size_t asked = picker->Requests().size();
  // The feature's part, A014, is exchanged for its other part, A015 (the
  // pick window looks for what the cell holds: it is emptied first).
  TypeIntoOption(u"TM006", u"");
  picker->Offered({2});
  PressOnOption(u"TM006", u"F3");
  ASSERT_EQ(picker->Requests().size(), asked + 1);
  EXPECT_EQ(picker->Requests().back().mainKind, u"BOMMD");
  EXPECT_EQ(picker->Requests().back().subKind, u"02");
  EXPECT_EQ(plat::VarToStr(picker->Requests().back().values), u"A012");
  EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(u"TM006")->AsString()), "A015");
  EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(u"TM006C")->AsString()), "零件乙");

  // A new row: F3 on its part asks for the option item first.
  Key(u"Down");
  const std::size_t seen = driver.Dialogs().size();
  const std::size_t modals = Modals();
  PressOnOption(u"TM006", u"F3");
  ASSERT_EQ(driver.Dialogs().size(), seen + 1);
  EXPECT_EQ(plat::U8(driver.Dialogs().back().request.code), "E000003");
  EXPECT_NE(driver.Dialogs().back().request.text.find(u"F/O品號"), plat::WideString::npos);
  EXPECT_EQ(Modals(), modals);

  // F3 on the option item offers the line item's options only.
  picker->Offered({1});
  PressOnOption(u"TM004", u"F3");
  const host::PickRequest& options = picker->Requests().back();
  EXPECT_EQ(options.mainKind, u"BOMMD");
  EXPECT_EQ(options.subKind, u"05");
  ASSERT_EQ(options.offer.rows.size(), 1u);
  EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(u"TM004")->AsString()), "A013");
  EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(u"TM005")->AsString()), "O");
}

// F2 on a column picks its code: the line item's features, the items, the
// processes; each picked value goes through the field's rules.
TEST_F(OptionWindow, F2PicksEachColumnsCode) {
  OpenOptionsOf(u"A011", u"10");
  Key(u"Down");
  struct Case {
    const char16_t* field;
    const char16_t* kind;
    const char16_t* sub;
    std::string values;
    std::size_t offered;  // rows the pick window offers
    std::string written;  // the first of them picked
  };
  const Case cases[] = {
      {u"TM004", u"BOMMD", u"05", "A011,F", 1, "A012"},
      {u"TM008", u"CMSMW", u"01", "", 2, "0010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::U8(c.field));
    // The pick window looks for what the cell holds.
    TypeIntoOption(c.field, u"");
    picker->Offered({1});
    PressOnOption(c.field, u"F2");
    const host::PickRequest& r = picker->Requests().back();
    EXPECT_EQ(r.mainKind, c.kind);
    EXPECT_EQ(r.subKind, c.sub);
    std::string values;
    if (r.values.IsArray())
      for (const Variant& v : r.values.Array().Items()) values += (values.empty() ? "" : ",") + plat::U8(v.ToString());
    else
      values = plat::U8(r.values.ToString());
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(r.offer.rows.size(), c.offered);
    EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(c.field)->AsString()), c.written);
  }
  // Any item may be picked as the part; the part's rule names it.
  picker->Rows(PickedRows({u"A015"}));
  PressOnOption(u"TM006", u"F2");
  EXPECT_EQ(picker->Requests().back().mainKind, u"INVMB");
  EXPECT_EQ(picker->Requests().back().subKind, u"01");
  EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(u"TM006")->AsString()), "A015");
  EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(u"TM006C")->AsString()), "零件乙");
  // The option item's rule named it and gave its type.
  EXPECT_EQ(plat::U8(dm->cdsFoot->FieldByName(u"TM005")->AsString()), "F");
}

// A row is posted only whole: a feature takes one part, a part stands once
// under its option item, and the option item, the part and the process are
// given.
TEST_F(OptionWindow, ARowIsRefusedForASecondFeaturePartADuplicateOrAMissingValue) {
  OpenOptionsOf(u"A011", u"10");
  struct Case {
    const char* what;
    const char16_t *option, *part, *process;
    std::string code;
  };
  const Case cases[] = {
      {"a second part of the feature", u"A012", u"A015", nullptr, "E100279"},
      {"the option's part twice", u"A013", u"A015", nullptr, "E000002"},
      {"no process", u"A013", u"A014", u"", "E000003"},
  };
  // A013 takes A015 already.
  Key(u"Down");
  TypeIntoOption(u"TM004", u"A013");
  TypeIntoOption(u"TM006", u"A015");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Key(u"Down");
    ASSERT_EQ(dm->cdsFoot->State(), plat::data::dsInsert);
    TypeIntoOption(u"TM004", c.option);
    TypeIntoOption(u"TM006", c.part);
    if (c.process) TypeIntoOption(u"TM008", c.process);
    const std::size_t seen = driver.Dialogs().size();
    EXPECT_THROW(dm->cdsFoot->Post(), plat::AbortError);
    ASSERT_EQ(driver.Dialogs().size(), seen + 1);
    EXPECT_EQ(plat::U8(driver.Dialogs().back().request.code), c.code);
    EXPECT_EQ(dm->cdsFoot->State(), plat::data::dsInsert);
    dm->cdsFoot->Cancel();
  }
  EXPECT_NE(driver.Dialogs()[driver.Dialogs().size() - 2].request.text.find(u"F/O品號+料件品號"),
            plat::WideString::npos);
  EXPECT_EQ(OptionLines(),
            (Names{"A012|F:Feature件|A014|零件甲|33|0010|1|2", "A013|O:Option件|A015|零件乙|0|0010|1|0"}));
}

}  // namespace optionwindowtest
