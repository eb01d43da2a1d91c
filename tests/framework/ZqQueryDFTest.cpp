// The Excel export file dialog: file, format and field choice, the detail
// options, and the checks that keep the dialog open before anything is
// exported or overwritten.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "framework/dialogs/ZqQueryDF.h"
#include "platform/dbui/DBControls.h"
#include "platform/object/ClassBuilder.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/PageControls.h"
#include "platform/ui/StdCtrls.h"
#include "runtime/LibVCLs.h"
#include "runtime/MessageCodes.h"

namespace formstest {
namespace {

using plat::Component;
using plat::Create;
using plat::Owned;
using plat::ui::ModalResult;
using plat::ui::ModalStep;

// Owners whose class names carry a program ID: "Tfrm" + ID, the ID's type
// letter 8th of 10 or 9th of 11 characters.
class TfrmXDLq01 : public TfrmTestOwner {
 public:
  // Counting from 1, the 8th of the 10 characters is "q", which marks an inquiry program.
  PLAT_DECLARE_CLASS(TfrmXDLq01)
  explicit TfrmXDLq01(Component* owner) : TfrmTestOwner(owner) {}
};
class TfrmXDLi01 : public TfrmTestOwner {
 public:
  PLAT_DECLARE_CLASS(TfrmXDLi01)
  explicit TfrmXDLi01(Component* owner) : TfrmTestOwner(owner) {}
};
class TfrmXDLBq01 : public TfrmTestOwner {
 public:
  // The longer ID moves the letter by one place, so here "q" is the 9th of 11 characters.
  PLAT_DECLARE_CLASS(TfrmXDLBq01)
  explicit TfrmXDLBq01(Component* owner) : TfrmTestOwner(owner) {}
};
class TfrmXDLBi01 : public TfrmTestOwner {
 public:
  PLAT_DECLARE_CLASS(TfrmXDLBi01)
  explicit TfrmXDLBi01(Component* owner) : TfrmTestOwner(owner) {}
};
class TfrmXDLB01 : public TfrmTestOwner {
 public:
  // This name has 10 characters, but its 8th is "B", neither "q" nor "i", so it decides nothing
  // about the owner's kind.
  PLAT_DECLARE_CLASS(TfrmXDLB01)
  explicit TfrmXDLB01(Component* owner) : TfrmTestOwner(owner) {}
};

PLAT_DEFINE_CLASS(TfrmXDLq01, TfrmTestOwner);
PLAT_DEFINE_CLASS(TfrmXDLi01, TfrmTestOwner);
PLAT_DEFINE_CLASS(TfrmXDLBq01, TfrmTestOwner);
PLAT_DEFINE_CLASS(TfrmXDLBi01, TfrmTestOwner);
PLAT_DEFINE_CLASS(TfrmXDLB01, TfrmTestOwner);

// A field entry of the window's list: [name, label, shown, "Y"/"N"].
Variant Entry(const char16_t* name, const char16_t* label, bool shown = true, const char16_t* exported = u"Y") {
  // The order is fixed because both the dialog and EntryExported address these values by position.
  // Index 2 decides whether the field gets a row, and index 3 holds the export mark.
  return plat::VarArrayOf({WideString(name), WideString(label), shown, WideString(exported)});
}

// A part: [flag, entries..., unassigned], as the window builds it.
Variant Part(const char16_t* flag, const std::vector<Variant>& entries) {
  // The upper bound is one more than the number of entries. Three entries give the bounds 0 to 4,
  // with the flag at 0, the entries at 1 to 3 and an unassigned element at 4.
  Variant part = plat::VarArrayCreate({{0, static_cast<int>(entries.size()) + 1}});
  part[0] = WideString(flag);
  for (std::size_t i = 0; i < entries.size(); ++i) part[static_cast<int>(i) + 1] = entries[i];
  return part;
}

// Index 0 is the header part and index 1 the body part. Leaving out the body keeps index 1
// unassigned, which the dialog treats as having no body list.
Variant Fields(const Variant& head, const Variant& body = Variant()) {
  Variant list = plat::VarArrayCreate({{0, 1}});
  list[0] = head;
  list[1] = body;
  return list;
}

Variant ThreeHeadFields(const char16_t* flag = u"1") {
  // The third field starts with "N", so a fresh dialog has ticked and unticked rows to tell apart.
  return Part(flag, {Entry(u"TA001", u"單號"), Entry(u"TA002", u"日期"), Entry(u"TA003", u"客戶", true, u"N")});
}

Variant TwoBodyFields(const char16_t* flag = u"0") {
  return Part(flag, {Entry(u"TB001", u"品號"), Entry(u"TB002", u"數量")});
}

// Parts count from 0 but entries count from 1, because element 0 of a part is its flag.
WideString EntryExported(const Variant& fields, int part, int entry) { return plat::VarToStr(fields[part][entry][3]); }

std::vector<WideString> GridColumn(const plat::ui::StringGrid& grid, int col) {
  std::vector<WideString> texts;
  // Row 0 is included, so the first text of the result is the column heading and the data starts
  // at index 1.
  for (int row = 0; row < grid.RowCount(); ++row) texts.push_back(grid.Cells(col, row));
  return texts;
}

class ZqQueryDFTest : public DialogOwnerTest {
 protected:
  void SetUp() override {
    DialogOwnerTest::SetUp();
    // The class is registered before the first test creates a dialog.
    TfrmQueryDF::StaticClass();
    folder = IncludeSeparator(tmp_.Wide("export"));
    // Writing a placeholder file brings the export folder into being. The dialog refuses a path
    // whose folder does not exist, so tests that confirm a path in this folder depend on it.
    tmp_.WriteFile("export/.keep", "");
  }

  // The slash is added without looking for an existing one, so the path has to be given without
  // it.
  static WideString IncludeSeparator(const WideString& path) { return path + u"/"; }

  // A dialog prepared as the window prepares it before an export.
  TfrmQueryDF* MakeDialog(const Variant& fields, TExcelType type = etExcel,
                          const char16_t* version = u"Excel.Application.15", Component* by = nullptr) {
    // The type, the version and the field list are set before Initialize, which fills the format
    // box and the grids from them. The second argument of Initialize is the file name without an
    // extension, which comes from the preselected format. The dialog belongs to the given owner
    // or, without one, to the fixture's.
    auto* dlg = Create<TfrmQueryDF>(by ? by : owner);
    dlg->FExcelType = type;
    dlg->FExcelVer = version;
    dlg->FFieldsData = fields;
    dlg->Initialize(folder, u"訂單");
    return dlg;
  }

  ModalResult Show(TfrmQueryDF* dlg, std::vector<ModalStep> steps) {
    // The script is handed over before ShowModal, because that call returns only when a step has
    // closed the dialog.
    driver.ScriptModal(u"frmQueryDF", std::move(steps));
    return dlg->ShowModal();
  }

  static ModalStep Expect(std::function<void(TfrmQueryDF&)> check) {
    // The check is captured by value, since it runs later, inside ShowModal. The cast is valid
    // only in scripts for this dialog, which is what Show addresses.
    return ModalStep::Call([check](plat::ui::Form& f) { check(static_cast<TfrmQueryDF&>(f)); });
  }

  // The dialog is still open after a refused OK, with no modal result.
  static ModalStep ExpectStillOpen() {
    return Expect([](TfrmQueryDF& d) {
      EXPECT_TRUE(d.Visible());
      // An accepted OK would have set a modal result, so mrNone together with a visible window
      // means that the click was refused.
      EXPECT_EQ(d.GetModalResult(), plat::ui::mrNone);
    });
  }

  WideString folder;
};

// ---- Formats ---------------------------------------------------------------------------------

TEST_F(ZqQueryDFTest, OffersTheFormatsTheSpreadsheetProgramWrites) {
  const WideString xls = u"Excel 97-2003 試算表(*.xls)";
  const WideString xlsx = u"Excel 2007 以上試算表(*.xlsx)";
  struct Case {
    TExcelType type;
    const char16_t* version;
    std::vector<WideString> items;
    int selected;
    bool enabled;
    const char16_t* path;
  };
  // Version 11 offers only the old format, while 12 and 15 offer both and preselect the newer one
  // at index 1. Excel without a version leaves a message as the only item and disables the box and
  // OK. Kind etNone offers no item, so the index is -1 and the path gets no extension, yet OK
  // stays enabled.
  const std::vector<Case> cases = {
      {etOpenOffice, u"", {u"OpenOffice Excel (*.xls)"}, 0, true, u"訂單.XLS"},
      {etExcel, u"", {u"您的電腦尚未安裝 Excel，無法執行此功能。"}, 0, false, u"訂單.XLS"},
      {etExcel, u"Excel.Application.11", {xls}, 0, true, u"訂單.XLS"},
      {etExcel, u"Excel.Application.12", {xls, xlsx}, 1, true, u"訂單.XLSX"},
      {etExcel, u"Excel.Application.15", {xls, xlsx}, 1, true, u"訂單.XLSX"},
      {etNone, u"Excel.Application.15", {}, -1, true, u"訂單"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.version) + " kind " + std::to_string(c.type));
    Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields()), c.type, c.version));
    EXPECT_EQ(dlg->cboFileFormat->Items().Lines(), c.items);
    EXPECT_EQ(dlg->cboFileFormat->ItemIndex(), c.selected);
    EXPECT_EQ(dlg->cboFileFormat->Enabled(), c.enabled);
    EXPECT_EQ(dlg->btnOK->Enabled(), c.enabled);
    // The extension is appended in capitals, so version 15 turns the prepared name into "訂單.XLSX".
    EXPECT_EQ(dlg->edPath->Text(), folder + c.path);
  }
}

TEST_F(ZqQueryDFTest, TheChosenFormatSetsTheExtensionAndTheFileFormat) {
  struct Case {
    TExcelType type;
    int choose;  // -1 keeps the preselected item
    const char16_t* path;
    int fileFormat;
  };
  // Keeping the preselected item gives XLSX with 51. Choosing item 0 must change both the
  // extension in the path and the number, to XLS and 39. OpenOffice also ends with XLS and 39.
  const std::vector<Case> cases = {
      {etExcel, -1, u"訂單.XLSX", 51},
      {etExcel, 0, u"訂單.XLS", 39},
      {etOpenOffice, -1, u"訂單.XLS", 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choose);
    Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields()), c.type));
    std::vector<ModalStep> steps;
    // Without a choice no selection is scripted, so the result rests on what Initialize
    // preselected.
    if (c.choose >= 0) steps.push_back(ModalStep::Select(u"cboFileFormat", c.choose));
    steps.push_back(ModalStep::Click(u"btnOK"));
    EXPECT_EQ(Show(dlg.get(), steps), plat::ui::mrOk);
    EXPECT_EQ(dlg->FFileName, folder + c.path);
    EXPECT_EQ(dlg->FFileFormat, c.fileFormat);
    // No file of that name exists yet, so OK must close the dialog without asking about
    // overwriting.
    EXPECT_TRUE(MessageCodes().empty());
  }
}

// ---- Owner kind --------------------------------------------------------------------------------

template <class TOwner>
Owned<TfrmTestOwner> MakeOwner(TBrokers* brain) {
  // Each owner type is registered before it is created. The result is held by its base type, so
  // that owners of different classes fit the same Case member.
  TOwner::StaticClass();
  Owned<TfrmTestOwner> o(Create<TOwner>(nullptr));
  o->brain = brain;
  return o;
}

TEST_F(ZqQueryDFTest, AnInquiryOwnerHidesTheFieldChoiceAndSkipsItsCheck) {
  struct Case {
    const char* name;
    Owned<TfrmTestOwner> by;
    // This value is given to FOwnerIsQuery before Initialize. For the names with "q" or "i" it is
    // the opposite of the expected result, so the test shows that the name overrides it. For the
    // other two it equals the expected result, which must be kept.
    bool before;
    bool query;
  };
  std::vector<Case> cases;
  cases.push_back({"10 characters, 8th q", MakeOwner<TfrmXDLq01>(bed->brokers), false, true});
  cases.push_back({"10 characters, 8th i", MakeOwner<TfrmXDLi01>(bed->brokers), true, false});
  cases.push_back({"11 characters, 9th q", MakeOwner<TfrmXDLBq01>(bed->brokers), false, true});
  cases.push_back({"11 characters, 9th i", MakeOwner<TfrmXDLBi01>(bed->brokers), true, false});
  cases.push_back({"another letter keeps it", MakeOwner<TfrmXDLB01>(bed->brokers), true, true});
  // TfrmTestOwner has 13 characters, so neither the rule for 10 nor the one for 11 applies.
  cases.push_back({"another length keeps it", MakeOwner<TfrmTestOwner>(bed->brokers), false, false});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing is ticked, which only an inquiry owner may confirm.
    const Variant fields = Fields(Part(u"0", {Entry(u"TA001", u"單號", true, u"N")}));
    // The dialog is owned by the owner of its case and needs no release of its own here.
    auto* dlg = Create<TfrmQueryDF>(c.by.get());
    // The switch has to be set before Initialize, which decides the final value and lays out the
    // dialog by it.
    dlg->FOwnerIsQuery = c.before;
    dlg->FExcelType = etExcel;
    dlg->FExcelVer = u"Excel.Application.15";
    dlg->FFieldsData = fields;
    dlg->Initialize(folder, u"訂單");
    EXPECT_EQ(dlg->FOwnerIsQuery, c.query);
    EXPECT_EQ(dlg->gbFields->Visible(), !c.query);
    // The dialog shrinks from 500 to 200 when the field group is hidden. Both heights are scaled,
    // so the check holds at other screen resolutions.
    EXPECT_EQ(dlg->Height(), ScaleToDPI(c.query ? 200 : 500));
    // Message codes pile up over the cases, so each case compares with the count taken just before
    // it.
    const std::size_t before = MessageCodes().size();
    std::vector<ModalStep> steps{ModalStep::Click(u"btnOK")};
    // Without an inquiry owner OK is refused because nothing is ticked. The dialog then stays open
    // and needs Cancel to end the modal loop.
    if (!c.query) steps.push_back(ModalStep::Click(u"btnCancel"));
    EXPECT_EQ(Show(dlg, steps), c.query ? plat::ui::mrOk : plat::ui::mrCancel);
    EXPECT_EQ(MessageCodes().size(), before + (c.query ? 0 : 1));
  }
}

TEST_F(ZqQueryDFTest, TheCallersSwitchHidesTheFieldChoiceLikeAnInquiryOwner) {
  auto* dlg = Create<TfrmQueryDF>(owner);
  // The owner's name says nothing about the kind here, so this switch alone hides the fields. It
  // is set before Initialize, which sizes the dialog.
  dlg->FMDFMode = true;
  dlg->FExcelType = etOpenOffice;
  // The only field is unticked, so OK can succeed without a message only if the field check is
  // skipped.
  dlg->FFieldsData = Fields(Part(u"0", {Entry(u"TA001", u"單號", true, u"N")}));
  dlg->Initialize(folder, u"訂單");
  EXPECT_FALSE(dlg->gbFields->Visible());
  EXPECT_EQ(dlg->Height(), ScaleToDPI(200));
  EXPECT_EQ(Show(dlg, {ModalStep::Click(u"btnOK")}), plat::ui::mrOk);
  EXPECT_TRUE(MessageCodes().empty());
}

// ---- Field grids -------------------------------------------------------------------------------

TEST_F(ZqQueryDFTest, AHiddenFieldLeavesNoRowAndShiftsTheRowMap) {
  // TA002 is hidden, so grid rows 1, 2 and 3 stand for entries 1, 3 and 4. A change that used the
  // row number as the entry number would alter TA002 instead of TA003.
  const Variant fields = Fields(Part(u"1", {Entry(u"TA001", u"單號"), Entry(u"TA002", u"日期", false),
                                            Entry(u"TA003", u"客戶", true, u"N"), Entry(u"TA004", u"備註")}));
  Owned<TfrmQueryDF> dlg(MakeDialog(fields));
  const plat::ui::StringGrid& grid = *dlg->grdHead;
  // The order column numbers the visible rows without a gap and does not show the entry numbers.
  EXPECT_EQ(GridColumn(grid, 0), (std::vector<WideString>{u"順序", u"1", u"2", u"3"}));
  EXPECT_EQ(GridColumn(grid, 1), (std::vector<WideString>{u"欄位代號", u"TA001", u"TA003", u"TA004"}));
  EXPECT_EQ(GridColumn(grid, 2), (std::vector<WideString>{u"名稱", u"單號", u"客戶", u"備註"}));
  EXPECT_EQ(GridColumn(grid, 3), (std::vector<WideString>{u"顯示", u"是", u"否", u"是"}));
  EXPECT_EQ(dlg->pgFields->ActivePage(), dlg->qxrtbsht1);
  EXPECT_FALSE(dlg->qxrtbsht2->TabVisible()) << "no body list";
  for (int col = 0; col < 4; ++col) EXPECT_EQ(grid.ColWidths(col), (std::vector<int>{40, 80, 160, 40})[col]);

  // Row 2 is entry 3: toggling it changes that entry and no other.
  EXPECT_EQ(Show(dlg.get(), {ModalStep::Select(u"grdHead", 1), Expect([](TfrmQueryDF& d) {
                               EXPECT_EQ(d.grdHead->Cells(3, 2), u"是");
                               EXPECT_EQ(EntryExported(d.FFieldsData, 0, 3), u"Y");
                               EXPECT_EQ(EntryExported(d.FFieldsData, 0, 2), u"Y") << "the hidden entry";
                             }),
                             ModalStep::Select(u"grdHead", 0), ModalStep::Click(u"btnOK")}),
            plat::ui::mrOk);
  EXPECT_EQ(GridColumn(grid, 3), (std::vector<WideString>{u"顯示", u"否", u"是", u"是"}));
  EXPECT_EQ(EntryExported(dlg->FFieldsData, 0, 1), u"N");
  // Entry 4 was never selected, so its mark must be unchanged.
  EXPECT_EQ(EntryExported(dlg->FFieldsData, 0, 4), u"Y");
}

TEST_F(ZqQueryDFTest, SelectAllAndClearSetEveryRowOfTheirSheetOnly) {
  Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields(), TwoBodyFields())));
  // The loop stops before the upper bound because the last element of a part is unassigned. With
  // three fields the bound is 4 and entries 1 to 3 are read.
  auto exported = [](const Variant& fields, int part) {
    std::vector<WideString> out;
    for (int i = 1; i < plat::VarArrayHighBound(fields[part], 1); ++i) out.push_back(EntryExported(fields, part, i));
    return out;
  };
  EXPECT_EQ(
      Show(dlg.get(), {ModalStep::Click(u"btnClear_Main"), Expect([&](TfrmQueryDF& d) {
                         EXPECT_EQ(GridColumn(*d.grdHead, 3), (std::vector<WideString>{u"顯示", u"否", u"否", u"否"}));
                         EXPECT_EQ(exported(d.FFieldsData, 0), (std::vector<WideString>{u"N", u"N", u"N"}));
                         // Clearing the header must leave the marks of the body alone.
                         EXPECT_EQ(exported(d.FFieldsData, 1), (std::vector<WideString>{u"Y", u"Y"}));
                       }),
                       ModalStep::Click(u"btnAll_Main"), Expect([&](TfrmQueryDF& d) {
                         EXPECT_EQ(exported(d.FFieldsData, 0), (std::vector<WideString>{u"Y", u"Y", u"Y"}));
                         // The body sheet is brought to the front before the script clicks its
                         // buttons.
                         d.pgFields->SetActivePage(d.qxrtbsht2);
                       }),
                       ModalStep::Click(u"btnClear_Body"), Expect([&](TfrmQueryDF& d) {
                         EXPECT_EQ(GridColumn(*d.grdBody, 3), (std::vector<WideString>{u"顯示", u"否", u"否"}));
                         EXPECT_EQ(exported(d.FFieldsData, 1), (std::vector<WideString>{u"N", u"N"}));
                       }),
                       ModalStep::Click(u"btnAll_Body"), ModalStep::Click(u"btnOK")}),
      plat::ui::mrOk);
  // The last two steps tick the whole body again and confirm, so the list the caller reads
  // afterwards must hold the new marks.
  EXPECT_EQ(exported(dlg->FFieldsData, 1), (std::vector<WideString>{u"Y", u"Y"}));
  EXPECT_TRUE(dlg->FHaveBodyData);
}

TEST_F(ZqQueryDFTest, TheExportedColumnShowsATickedOrAnEmptyBox) {
  Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields())));
  const plat::ui::StringGrid& grid = *dlg->grdHead;
  struct Case {
    int col, row;
    TCheckPicture picture;
  };
  // TA001 is exported and TA003 is not, which gives the ticked box in row 1 and the empty one in
  // row 3. The heading row and the other columns get no picture.
  const std::vector<Case> cases = {
      {3, 1, TCheckPicture::TickedBox},
      {3, 3, TCheckPicture::EmptyBox},
      {3, 0, TCheckPicture::None},
      {2, 1, TCheckPicture::None},
  };
  for (const Case& c : cases) EXPECT_EQ(dlg->CellPicture(grid, c.col, c.row), c.picture) << c.col << "," << c.row;
  // The picture is chosen by the text of the cell. Here the text is replaced while the field list
  // stays as it was, and the picture still disappears.
  dlg->grdHead->SetCells(3, 2, u"?");
  EXPECT_EQ(dlg->CellPicture(grid, 3, 2), TCheckPicture::None) << "another text shows nothing";
}

TEST_F(ZqQueryDFTest, AHeaderWithoutVisibleFieldsShowsOnlyTheBodySheet) {
  // The flag "N" hides the header sheet although its entries are present and marked as shown. The
  // body flag "1" shows the detail box unticked, where "2" would show it ticked.
  Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields(u"N"), TwoBodyFields(u"1"))));
  EXPECT_FALSE(dlg->qxrtbsht1->TabVisible());
  EXPECT_TRUE(dlg->qxrtbsht2->TabVisible());
  EXPECT_EQ(dlg->pgFields->ActivePage(), dlg->qxrtbsht2);
  EXPECT_EQ(GridColumn(*dlg->grdBody, 1), (std::vector<WideString>{u"欄位代號", u"TB001", u"TB002"}));
  EXPECT_TRUE(dlg->ckbPutFoot->Visible());
  EXPECT_FALSE(dlg->ckbPutFoot->Checked());
  EXPECT_FALSE(dlg->FPutFoot);
}

TEST_F(ZqQueryDFTest, TheDetailBoxesFollowAndSetTheFlagsOfTheirParts) {
  struct Case {
    const char16_t* flag;
    bool visible;
    bool checked;
    bool untick;  // a person unticks the visible box
    const char16_t* flagAfter;
    bool putHandAfter;
  };
  // "2" shows the box ticked, "1" shows it unticked and "0" hides it. Unticking therefore turns
  // "2" into "1", and FPutHand follows the box.
  const std::vector<Case> cases = {
      {u"2", true, true, true, u"1", false},
      {u"1", true, false, false, u"1", false},
      {u"0", false, false, false, u"0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.flag));
    Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields(c.flag))));
    EXPECT_EQ(dlg->ckbPutHand->Visible(), c.visible);
    EXPECT_EQ(dlg->ckbPutHand->Checked(), c.checked);
    EXPECT_EQ(dlg->FPutHand, c.checked);
    std::vector<ModalStep> steps;
    if (c.untick) steps.push_back(ModalStep::Check(u"ckbPutHand", false));
    // A hidden box still gets its click from code; the part has no detail level.
    if (!c.visible) steps.push_back(Expect([](TfrmQueryDF& d) { d.ckbPutHandClick(&d); }));
    steps.push_back(ModalStep::Click(u"btnOK"));
    EXPECT_EQ(Show(dlg.get(), steps), plat::ui::mrOk);
    EXPECT_EQ(plat::VarToStr(dlg->FFieldsData[0][0]), c.flagAfter);
    EXPECT_EQ(dlg->FPutHand, c.putHandAfter);
  }

  // The body works the other way round in this run: ticking its box turns "1" into "2". Its sheet
  // is activated first, as the box is on the body side.
  Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields(), TwoBodyFields(u"1"))));
  EXPECT_EQ(Show(dlg.get(), {Expect([](TfrmQueryDF& d) { d.pgFields->SetActivePage(d.qxrtbsht2); }),
                             ModalStep::Check(u"ckbPutFoot", true), ModalStep::Check(u"chkSave", false),
                             ModalStep::Click(u"btnOK")}),
            plat::ui::mrOk);
  EXPECT_EQ(plat::VarToStr(dlg->FFieldsData[1][0]), u"2");
  EXPECT_TRUE(dlg->FPutFoot);
  EXPECT_FALSE(dlg->FSave);
}

TEST_F(ZqQueryDFTest, FromTheBrowsePageOnlyTheHeaderIsExported) {
  Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields(u"2"), TwoBodyFields())));
  // The switch is set after Initialize and before the dialog is shown, so it has to take effect at
  // showing time.
  dlg->FInBrowse = true;
  EXPECT_EQ(Show(dlg.get(), {Expect([](TfrmQueryDF& d) {
                               // The list does contain a body, and the header flag "2" would
                               // normally show its detail box. Both are hidden only because of the
                               // browse switch.
                               EXPECT_FALSE(d.qxrtbsht2->TabVisible());
                               EXPECT_FALSE(d.ckbPutHand->Visible());
                             }),
                             ModalStep::Click(u"btnOK")}),
            plat::ui::mrOk);
  EXPECT_TRUE(dlg->FHaveHeadData);
  // The body fields are ticked, yet the caller is told there is no body data to export.
  EXPECT_FALSE(dlg->FHaveBodyData);
}

TEST_F(ZqQueryDFTest, InitializeResetsTheDialogForTheNextExport) {
  Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields(u"2"), TwoBodyFields())));
  // The first run leaves the save box, the detail box and the path all different from their
  // defaults, so the second Initialize has something to reset.
  EXPECT_EQ(Show(dlg.get(), {ModalStep::Check(u"chkSave", false), ModalStep::Check(u"ckbPutHand", false),
                             ModalStep::Type(u"edPath", u"其他.XLSX"), ModalStep::Click(u"btnOK")}),
            plat::ui::mrOk);
  // The new list has one header field, no detail level and no body, so rows or sheets left from
  // the first run would show.
  dlg->FFieldsData = Fields(Part(u"0", {Entry(u"TC001", u"代號")}));
  dlg->Initialize(folder, u"報表");
  // The typed name is gone, and the extension comes from the preselected format again.
  EXPECT_EQ(dlg->edPath->Text(), folder + u"報表.XLSX");
  EXPECT_TRUE(dlg->chkSave->Checked());
  EXPECT_TRUE(dlg->FSave);
  EXPECT_FALSE(dlg->FPutHand) << "the header box's state: no detail level this time";
  EXPECT_TRUE(dlg->FPutFoot) << "no body list: as reset";
  EXPECT_EQ(GridColumn(*dlg->grdHead, 1), (std::vector<WideString>{u"欄位代號", u"TC001"}));
  EXPECT_FALSE(dlg->qxrtbsht2->TabVisible());
}

// ---- Folder ------------------------------------------------------------------------------------

TEST_F(ZqQueryDFTest, ThePickButtonChoosesTheFolderAndKeepsTheName) {
  struct Case {
    const char* name;
    const char16_t* typed;  // nullptr keeps the prepared path
    bool choose;
    WideString expected;
  };
  // With a name in the box only the folder part is replaced. A path that ends in a backslash has
  // no name, so the prepared "訂單" is used, without an extension. A cancelled choice leaves the
  // typed path as it was.
  const std::vector<Case> cases = {
      {"the name stays", nullptr, true, u"D:\\Reports\\訂單.XLSX"},
      {"no name: the prepared one", u"D:\\Old\\", true, u"D:\\Reports\\訂單"},
      {"cancelled", u"D:\\Old\\a.xls", false, u"D:\\Old\\a.xls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields())));
    // The answer of the folder dialog must be queued before the scripted click on the button opens
    // it.
    if (c.choose)
      driver.QueueFolder(u"D:\\Reports");
    else
      driver.QueueFolderCancel();
    // Folder dialogs are counted over all cases, so each case looks only at the growth by one.
    const std::size_t before = driver.FolderDialogs().size();
    std::vector<ModalStep> steps;
    if (c.typed) steps.push_back(ModalStep::Type(u"edPath", c.typed));
    steps.push_back(ModalStep::Click(u"btnPath"));
    steps.push_back(Expect([&](TfrmQueryDF& d) { EXPECT_EQ(d.edPath->Text(), c.expected); }));
    // Cancel ends the run without the checks that OK would make on these paths.
    steps.push_back(ModalStep::Click(u"btnCancel"));
    Show(dlg.get(), steps);
    ASSERT_EQ(driver.FolderDialogs().size(), before + 1);
    EXPECT_EQ(driver.FolderDialogs().back().request.caption, u"File");
  }
}

// ---- OK ----------------------------------------------------------------------------------------

TEST_F(ZqQueryDFTest, APathTheSystemCannotWriteIsRefusedAndTheDialogStaysOpen) {
  struct Case {
    const char* name;
    WideString path;
    bool accepted;
  };
  // The brackets, the bar and the question mark are refused in the file name, and a missing folder
  // is refused as well. A bare name passes, and FFileName then holds it exactly as typed, without
  // a folder added.
  const std::vector<Case> cases = {
      {"a bracket in the name", folder + u"訂單[1].xls", false},
      {"a bar in the name", folder + u"a|b.xls", false},
      {"a question mark in the name", folder + u"a?.xls", false},
      {"a folder that does not exist", folder + u"missing/訂單.xls", false},
      {"a name without a folder", u"訂單.xls", true},
      {"an existing folder", folder + u"訂單.xls", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields())));
    const std::size_t before = MessageCodes().size();
    std::vector<ModalStep> steps{ModalStep::Type(u"edPath", c.path), ModalStep::Click(u"btnOK")};
    // A refused path leaves the dialog open, so the script checks that and then closes it with
    // Cancel. An accepted path has already closed it.
    if (!c.accepted) {
      steps.push_back(ExpectStillOpen());
      // After the refusal no control is active, so the focus is not moved back to the path box.
      steps.push_back(Expect([](TfrmQueryDF& d) { EXPECT_EQ(d.ActiveControl(), nullptr); }));
      steps.push_back(ModalStep::Click(u"btnCancel"));
    }
    EXPECT_EQ(Show(dlg.get(), steps), c.accepted ? plat::ui::mrOk : plat::ui::mrCancel);
    const std::vector<WideString> codes = MessageCodes();
    ASSERT_EQ(codes.size(), before + (c.accepted ? 0 : 1));
    if (c.accepted) {
      EXPECT_EQ(dlg->FFileName, c.path);
    } else {
      EXPECT_EQ(codes.back(), u"E000040");
    }
  }
}

TEST_F(ZqQueryDFTest, OKWithoutAChosenFieldIsRefusedAndTheDialogStaysOpen) {
  struct Case {
    const char* name;
    std::vector<ModalStep> choice;
    bool accepted;
    // Cases that do not name a flag get "0", which keeps the header sheet available.
    const char16_t* headFlag = u"0";
  };
  std::vector<Case> cases;
  cases.push_back({"no header field", {ModalStep::Click(u"btnClear_Main")}, false});
  // Its sheet is hidden: there is nothing to choose, and the body decides.
  cases.push_back({"a header without visible fields", {}, true, u"N"});
  // The header still has ticked fields here. OK must be refused all the same, because each
  // available part needs at least one ticked field.
  cases.push_back(
      {"no body field",
       {Expect([](TfrmQueryDF& d) { d.pgFields->SetActivePage(d.qxrtbsht2); }), ModalStep::Click(u"btnClear_Body")},
       false});
  // Clearing sets all three header marks to "N", and index 2 then ticks the third row again. One
  // header field and the untouched body fields are enough.
  cases.push_back({"one field of each", {ModalStep::Click(u"btnClear_Main"), ModalStep::Select(u"grdHead", 2)}, true});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields(c.headFlag), TwoBodyFields())));
    const std::size_t before = MessageCodes().size();
    // The steps are copied so that OK, and Cancel where needed, can be added after the choice of
    // the case.
    std::vector<ModalStep> steps = c.choice;
    steps.push_back(ModalStep::Click(u"btnOK"));
    if (!c.accepted) {
      steps.push_back(ExpectStillOpen());
      steps.push_back(ModalStep::Click(u"btnCancel"));
    }
    EXPECT_EQ(Show(dlg.get(), steps), c.accepted ? plat::ui::mrOk : plat::ui::mrCancel);
    const std::vector<WideString> codes = MessageCodes();
    ASSERT_EQ(codes.size(), before + (c.accepted ? 0 : 1));
    if (!c.accepted) {
      EXPECT_EQ(codes.back(), u"E100507");
    }
  }
}

TEST_F(ZqQueryDFTest, AnEmptyPathIsRefusedWithItsLabel) {
  Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields())));
  // The message text gets a placeholder, so the final comparison can show that the label of the
  // path box is filled in.
  Shell().SetMessage(u"E", u"000003", u"%s 不可空白！");
  // Two blanks count as empty, so a path has to hold more than spaces to pass.
  EXPECT_EQ(Show(dlg.get(), {ModalStep::Type(u"edPath", u"  "), ModalStep::Click(u"btnOK"), ExpectStillOpen(),
                             ModalStep::Click(u"btnCancel")}),
            plat::ui::mrCancel);
  ASSERT_EQ(MessageCodes(), std::vector<WideString>{u"E000003"});
  // The text is trimmed because only the wording matters here, not the blanks around it.
  EXPECT_EQ(plat::Trim(driver.Dialogs().back().request.text), u"儲存檔案 不可空白！");
}

TEST_F(ZqQueryDFTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  // The registered text has a placeholder for the path, which lets the test check the file name
  // the question shows.
  Shell().SetMessage(c_sOverwriteFileKind, c_sOverwriteFileCode, u"檔案 %s 已存在，是否覆蓋？");
  const WideString path = folder + u"訂單.XLSX";
  const WideString code = WideString(c_sOverwriteFileKind) + c_sOverwriteFileCode;
  for (const ModalResult answer : {plat::ui::mrCancel, plat::ui::mrOk}) {
    SCOPED_TRACE(answer);
    // The file is written anew for each answer, so both rounds start with a file that exists.
    tmp_.WriteFile("export/訂單.XLSX", "last month");
    Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields())));
    // This answers the question about overwriting, which is separate from the scripted steps of
    // the dialog itself.
    driver.QueueAnswer(answer);
    const std::size_t before = MessageCodes().size();
    std::vector<ModalStep> steps{ModalStep::Click(u"btnOK")};
    // Refusing to overwrite returns the user to the open dialog, so the script still has to close
    // it.
    if (answer != plat::ui::mrOk) {
      steps.push_back(ExpectStillOpen());
      steps.push_back(ModalStep::Click(u"btnCancel"));
    }
    EXPECT_EQ(Show(dlg.get(), steps), answer == plat::ui::mrOk ? plat::ui::mrOk : plat::ui::mrCancel);
    const std::vector<WideString> codes = MessageCodes();
    // The question is the only message in either round, so the count grows by exactly one.
    ASSERT_EQ(codes.size(), before + 1);
    EXPECT_EQ(codes.back(), code);
    EXPECT_EQ(plat::Trim(driver.Dialogs().back().request.text), u"檔案 " + path + u" 已存在，是否覆蓋？");
    EXPECT_EQ(driver.Dialogs().back().request.kind, plat::ui::mtConfirmation);
    // Once the user agrees, the old file is already removed when the dialog closes, before any
    // export has run.
    EXPECT_EQ(tmp_.Exists("export/訂單.XLSX"), answer != plat::ui::mrOk);
    if (answer != plat::ui::mrOk) {
      // After a refusal the file must keep its contents as well as its place.
      EXPECT_EQ(tmp_.ReadFile("export/訂單.XLSX"), "last month");
    }
  }
}

// ---- Languages ---------------------------------------------------------------------------------

TEST_F(ZqQueryDFTest, OtherLanguagesRegisterTheDialogsClassList) {
  // The fixture made its owner under the earlier language. It is freed and created again after
  // UseLanguage, because a window reads the language while it is built.
  owner->Free();
  owner = nullptr;
  UseLanguage("ENG", "");
  owner = Create<TfrmTestOwner>(nullptr);
  // The new owner needs its brain set by hand, as the one assigned by the fixture went with the
  // old owner.
  owner->brain = bed->brokers;
  Owned<TfrmQueryDF> dlg(MakeDialog(Fields(ThreeHeadFields())));
  bool registered = false;
  // The loop accepts a match anywhere in the list, since other registrations may stand beside it.
  // The expected list is in capitals, with a semicolon before each name and the dialog's own class
  // ahead of its parent.
  for (const auto& r : dlg->DDCenter->Registrations())
    if (r.Kind == u"CLASS" && r.ClassList == u";TFRMQUERYDF;TFRMZQDIALOG") registered = true;
  EXPECT_TRUE(registered);
}

}  // namespace
}  // namespace formstest
