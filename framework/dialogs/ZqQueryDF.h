#pragma once
// The file dialog a business window shows before it exports its data to a
// workbook: the file (folder and name), the format the installed
// spreadsheet program writes, the header and body fields that go into the
// workbook, whether the detail levels below them go too, and whether the
// field choice is remembered.
//
// The window keeps one dialog for its whole life. Before each export it
// sets FExcelType, FExcelVer, FFieldsData and the caption, calls
// Initialize(folder, name), sets FInBrowse and shows the dialog modally;
// after an OK it reads FFileName, FFileFormat, FSave, FPutHand, FPutFoot,
// FHaveHeadData, FHaveBodyData and the edited FFieldsData.
//
// FFieldsData is the window's field list: [header part, body part], each
// part [flag, entry 1 .. entry n, unassigned] with entries [name, label,
// shown, "Y"/"N"]. The flag: "N" the header has no visible field, "0" the
// part has no detail level, "1" it has one that is not exported, "2" one
// that is. The dialog changes the entries' "Y"/"N" and the flags in place.
#include <array>
#include <cstdint>
#include <vector>

#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Button;
class CheckBox;
class ComboBox;
class Edit;
class GroupBox;
class Label;
class PageControl;
class StringGrid;
class TabSheet;
}  // namespace plat::ui
namespace plat::dbui {
class F2Button;
}

// The spreadsheet program the window found; below etExcel nothing usable.
enum TExcelType : std::uint8_t { etNone = 0, etExcel = 2, etOpenOffice = 3 };

// What the drawing of a field grid puts into a cell of the exported column.
enum class TCheckPicture : std::uint8_t { None, EmptyBox, TickedBox };

class TfrmQueryDF final : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmQueryDF)
  explicit TfrmQueryDF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::Label, lbl01);
  PLAT_MEMBER(plat::ui::Edit, edPath);
  PLAT_MEMBER(plat::dbui::F2Button, btnPath);
  PLAT_MEMBER(plat::ui::ComboBox, cboFileFormat);
  PLAT_MEMBER(plat::ui::ComboBox, cboFileFormat2);
  PLAT_MEMBER(plat::ui::GroupBox, gbFields);
  PLAT_MEMBER(plat::ui::PageControl, pgFields);
  PLAT_MEMBER(plat::ui::TabSheet, qxrtbsht1);
  PLAT_MEMBER(plat::ui::StringGrid, grdHead);
  PLAT_MEMBER(plat::ui::CheckBox, ckbPutHand);
  PLAT_MEMBER(plat::ui::Button, btnAll_Main);
  PLAT_MEMBER(plat::ui::Button, btnClear_Main);
  PLAT_MEMBER(plat::ui::TabSheet, qxrtbsht2);
  PLAT_MEMBER(plat::ui::StringGrid, grdBody);
  PLAT_MEMBER(plat::ui::CheckBox, ckbPutFoot);
  PLAT_MEMBER(plat::ui::Button, btnAll_Body);
  PLAT_MEMBER(plat::ui::Button, btnClear_Body);
  PLAT_MEMBER(plat::ui::CheckBox, chkSave);
  PLAT_MEMBER(plat::ui::ComboBox, ccb01);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);

  // Prepares the dialog for one export: owner kind, formats, path, options
  // and the field grids.
  void Initialize(plat::WideView xFilePath, plat::WideView xFileName);
  // F2 on the path chooses its folder.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // The picture in a cell of a field grid: the exported column of a data
  // row shows a ticked or an empty box by its text, every other cell none.
  TCheckPicture CellPicture(const plat::ui::StringGrid& grid, int ACol, int ARow) const;

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER(btnOKClick);
  PLAT_HANDLER(cboFileFormatChange);
  PLAT_HANDLER(chkSaveClick);
  PLAT_HANDLER(ckbPutHandClick);
  PLAT_HANDLER(ckbPutFootClick);
  PLAT_HANDLER(grdHeadMouseDown);
  PLAT_HANDLER(grdBodyMouseDown);
  PLAT_HANDLER(btnAll_MainClick);
  PLAT_HANDLER(btnClear_MainClick);
  PLAT_HANDLER(btnAll_BodyClick);
  PLAT_HANDLER(btnClear_BodyClick);

  // Set by the window before Initialize.
  TExcelType FExcelType = etNone;
  // The automation name of the installed Excel ("Excel.Application.15"); "" when none.
  plat::WideString FExcelVer;
  plat::Variant FFieldsData;
  // The export starts from the browse page: header rows only.
  bool FInBrowse = false;
  // A caller's switch: the dialog then behaves as for an inquiry owner.
  bool FMDFMode = false;

  // Read by the window after an OK.
  plat::WideString FFileName;
  // 39 the Excel 97-2003 or OpenOffice file, 51 the Excel 2007 file.
  int FFileFormat = 0;
  bool FSave = true;
  bool FPutHand = true;
  bool FPutFoot = true;
  bool FHaveHeadData = false;
  bool FHaveBodyData = false;
  // The owner is an inquiry program: no field choice.
  bool FOwnerIsQuery = false;

 protected:
  void SetupWindow() override;

 private:
  // Which part of FFieldsData a grid shows.
  enum TFieldPart : std::uint8_t { fpHead = 0, fpBody = 1 };

  plat::ui::StringGrid* PartGrid(TFieldPart part) const;
  plat::ui::CheckBox* PartDetailBox(TFieldPart part) const;
  // The text of a grid word kept in ccb01 (so that it is translated with the dialog).
  plat::WideString GridWord(int index) const;
  // The owner's class name is "Tfrm" + program ID; the ID's type letter
  // tells an inquiry program.
  void ReadOwnerKind();
  void FillFormats();
  // Titles, one row per shown entry of the part, and the part's detail box.
  void FillGrid(TFieldPart part, const plat::Variant& entries);
  void ClearGrid(TFieldPart part);
  // Sets the exported column of a grid row and the "Y"/"N" of its entry.
  void SetExported(TFieldPart part, int row, bool exported);
  void SetAllExported(TFieldPart part, bool exported);
  void ToggleCurrentRow(TFieldPart part);
  bool AnyExported(TFieldPart part) const;
  void DetailBoxClicked(TFieldPart part, bool& option);
  // Stops the OK from closing the dialog after a refused choice.
  void RefuseOK(plat::WideView code);

  plat::WideString FDefaultPath;
  plat::WideString FDefaultName;
  // Per part: grid row (from 1) -> index of its entry in the part.
  std::array<std::vector<int>, 2> FMapinField;
};
