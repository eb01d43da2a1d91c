#pragma once
// TfrmSingle (unit SingleCF): the maintenance window of one header table,
// and the parent of the header/body window. On top of the base window it
// edits the records of the data module's cdsMain on the header pages of
// pgHead and browses them in the header grid on the last page (tbsBrowse);
// it saves, cancels and prints from its own ribbon group, numbers new
// documents through the number service and checks the number the server
// gave, starts the next new record after a save (continuous entry) and
// answers the host's one-record actions with the keys of the saved record.
//
// The window's components are declared in "TfrmSingle.xml"; its data module
// is a TdmSingle (or a descendant).
#include <functional>
#include <vector>
#include "framework/base/BaseCF.h"
#include "framework/single/SingleCD.h"
#include "framework/single/SingleDrill.h"

#include "platform/core/StringList.h"

namespace plat::dbui {
class DBTableView;
class Grid;
class GridColumn;
struct HeaderPaint;
class TableView;
}  // namespace plat::dbui
namespace plat::ui {
struct Font;
class BarButton;
class BarItem;
class BarSubItem;
class MenuItem;
class DockPanel;
class DockSite;
class PageControl;
class Panel;
class PopupMenu;
class TabSheet;
class WinControl;
}  // namespace plat::ui

class TfrmQueryDF;
class TfrmStatus;

// The number service's answers that are no number: a failure to number
// ("unKnow" from the service, "unknown" after an exception) and a range
// that is used up.
inline constexpr char16_t c_sSeqNoUnknown[] = u"unKnow";
inline constexpr char16_t c_sSeqNoFailed[] = u"unknown";
inline constexpr char16_t c_sSeqNoOverflow[] = u"NumOverflows";

// The managed columns every table carries, each framed by commas.
inline constexpr char16_t c_sSystemColumns[] =
    u",COMPANY,CREATOR,USR_GROUP,CREATE_DATE,MODIFIER,MODI_DATE,FLAG,CREATE_TIME,MODI_TIME,TRANS_TYPE,TRANS_NAME,"
    u"sync_date,sync_time,sync_mark,sync_count,DataUser,DataGroup,KVS_FLOWID,OV_ERPMA001,OV_ERPMA002,";

// The colour of the controls of required header fields.
inline constexpr plat::ui::Color c_RequiredFieldColor = 0x00AFFFFF;  // RGB(255, 255, 175)

class TfrmSingle : public TfrmBase, public virtual TSingleFormContract, public TDrillOwner {
 public:
  PLAT_DECLARE_CLASS(TfrmSingle)
  explicit TfrmSingle(plat::Component* AOwner);

  // ---- Components ------------------------------------------------------------
  PLAT_MEMBER(plat::ui::Panel, pnlHead);
  PLAT_MEMBER(plat::ui::PageControl, pgMode);
  PLAT_MEMBER(plat::ui::TabSheet, tbsCommon);
  PLAT_MEMBER(plat::ui::PageControl, pgHead);
  PLAT_MEMBER(plat::ui::TabSheet, tbsHead1);
  PLAT_MEMBER(plat::ui::TabSheet, tbsBrowse);
  PLAT_MEMBER(plat::dbui::Grid, gdHead);
  PLAT_MEMBER(plat::dbui::DBTableView, gdHeadDBTableView1);
  PLAT_MEMBER(plat::ui::Bar, BarG_Save);
  PLAT_MEMBER(plat::ui::Bar, BarG_Func);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnOK);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnSave2);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnCancel);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnRefresh2);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnVersion);
  PLAT_MEMBER(plat::ui::DockSite, dxDockSite1);
  PLAT_MEMBER(plat::ui::DockPanel, dxDockData);
  PLAT_MEMBER(plat::ui::TabSheet, tbsUDF);

  // ---- Virtual operations introduced here, in slot order ----------------------------
  PLAT_HANDLER(pgHeadChange);
  virtual void AfterShowAction() {}
  virtual void SetFieldSortbyGridColumn();
  // Merges the data dictionary's fields of the main table into the field
  // list of the kind: "Required", "Price" or "Money"; others do nothing.
  virtual void LoadFieldsFromADMMD(plat::WideView xKind);
  // The field list of the kind ("Required", "Price", "Money") and the data
  // dictionary's sub-kind that lists its fields; nullptr for another kind.
  WideString* DictionaryFieldList(plat::WideView xKind, const char16_t*& xSubKind);
  // Outside code page 950 an image combo cannot show an empty choice: the
  // editable image combos of cdsMain's fields become required fields.
  // Descendants call it after their set-up.
  virtual void AddImageComboRequiredFields();
  virtual bool DoMyAddOne(const Variant& xDefaultValues);
  virtual bool DoMyEditOne(const Variant& xDefaultValues);
  virtual void CreateQBEForm();

  // ---- Inherited operations overridden ------------------------------------------------
  bool CheckIsMainForm() override { return true; }
  // The notification extras of a module and the designer mode of the
  // user-defined header fields never outlive one start-up.
  bool Initialize(const Variant& xUserInfo) override;
  void OnShowAction() override;
  void SetDisplayStyle() override;
  void PrepareDataModule() override;
  void SetEnviroment() override;
  void SetButtomState() override;
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyEdit() override;
  bool DoMyDelete(bool ask) override;
  bool DoMyQuery() override;
  bool DoMySave() override;
  bool KeepDataOnSaveError() override { return true; }
  bool CheckField(plat::data::DataSet* xDataSet) override;
  void EnableCtrls(plat::data::DataSetState Value) override;
  bool GridStoreToStream(plat::MemoryStream& xStream) override;

  // ---- Numbering and the keys of the current record -----------------------------------
  // The provisional number of a new document for the sequence field; the
  // number service's own answer when it fails ("unKnow"), "unknown" after
  // an exception (E000033), empty when the range is used up (E101443).
  virtual void GetSeqNo(WideString& xSeqNo);
  // The header key values in key order, trimmed, joined by xSeparator; the
  // sequence key of a numbered new document is the server's number.
  WideString GetHeadKeyValues(plat::WideView xSeparator);
  // The same values split again at "||": one element a token.
  Variant GetHeadKeyArray();
  // Whether a number field holds one of the number service's failure
  // markers rather than a number.
  static bool IsSeqNoFailure(plat::WideView xValue);

  // ---- Required header fields -----------------------------------------------------------
  // A field list ("dataset:field,field;dataset:...") with xFields added to
  // the entry of the main dataset: that entry is the last one naming
  // "cdsMain" (a new "cdsMain" entry when none does) and comes first,
  // followed by ";" and the other entries; a field whose name occurs
  // anywhere in the entry's field text already is left out. The list is
  // unchanged when xFields is empty.
  static WideString MergeMainFields(plat::WideView xList, const std::vector<WideString>& xFields);
  // The sequence flag is accepted and has no effect.
  bool CheckRequiredFieldList(plat::data::DataSet* xDataSet, bool xSeq, plat::WideView xFields);
  PLAT_HANDLER_OF(ColumnGetStoredProperties, plat::Component* Sender, plat::StringList& AProperties);
  // The column headers of the header grid and the browse grid: a header
  // key's in the key-header colour, the others white, framed.
  PLAT_HANDLER_OF(GridCustomDrawColumnHeader, plat::Component* Sender, plat::dbui::GridColumn* AColumn,
                  plat::dbui::HeaderPaint& APaint);

  // ---- Contract of the single-head data module ---------------------------------------
  WideString FixedSeq() const override { return FFixedSeq; }
  void RepaintHeadGrid() override;

  TdmSingle* SingleDM() const;

  // ---- Drill-through to other programs (SingleCFDrill.cpp) ----------------------------
  // The menu of btnReFresh is built from a message the window posts to
  // itself on its first activation, so that the mapping queries run once the
  // window is on screen; the menu's buttons mirror FDrill's items.
  PLAT_HANDLER(FormActivate);
  void WMBuildCallWorkMenu(plat::WinMessage& Message);
  PLAT_MEMBER(plat::ui::PopupMenu, popDoOther);
  PLAT_HANDLER(btnReFreshPopup);
  PLAT_HANDLER(popDoOtherPopup);
  PLAT_HANDLER(MyPopupHandlerDoCallWork);
  // Modules set FDrill's FDoProId, FDOCallWorkNum and FCondMappingList for
  // their own items and call this one (a module's window overrides it to
  // set them).
  PLAT_PUBLISH(MyPopupHandlerDoOther);
  virtual void MyPopupHandlerDoOther(plat::Component* Sender);
  // A menu item designed at run time: its hint describes the program and
  // the condition.
  PLAT_HANDLER(EasyWork);
  WideString GetListRec(std::size_t index) const { return FDrill.GetListRec(index); }
  WideString GetProgIDList(std::size_t index) const { return FDrill.GetProgIDList(index); }
  bool GetProgramPower(plat::WideView) const { return true; }
  TBrokers& DrillBrain() override;
  WideString DrillProgramID() override;
  Variant DrillSystemList() override;
  // Fields of cdsMain when the table is the program's main table.
  plat::data::Field* FindMainField(plat::WideView table, plat::WideView field) override;
  plat::data::DataSet* FindDrillDataSet(plat::WideView name) override;
  void DrillMenuChanged(const std::vector<TDrillItem>& items) override;
  // The rule of btnReFresh once the menu is built: while it is disabled it
  // follows whether a module gave items of its own.
  void SetDrillButtonState();

  TSingleDrill FDrill{*this};
  // Message 1326 has been posted.
  bool FDoneMyOtherProg = false;
  // The buttons that show FDrill's items in btnReFresh, in menu order.
  std::vector<plat::ui::BarItem*> FDrillButtons;
  std::vector<TDrillItemKind> FDrillKinds;

  // ---- Dock panels (SingleCFDock.cpp) -----------------------------------------------------
  // The browse panel, the quick-search panel and the prepared slots of the
  // sub-detail windows: five on the right, five at the bottom. A slot or a
  // created panel with Tag 1 is handed out, with Tag 2 its sub-detail window
  // is embedded; a container with Tag 1 has been sized.
  PLAT_MEMBER(plat::ui::DockPanel, dxDockBrowse);
  PLAT_MEMBER(plat::dbui::Grid, cxGridBrowse);
  PLAT_MEMBER(plat::dbui::DBTableView, cxGridBrowseDBTableView1);
  PLAT_MEMBER(plat::ui::DockPanel, dxDockCustomSearch);
  PLAT_MEMBER(plat::ui::WinControl, dxVertContainerDockSite1);
  PLAT_MEMBER(plat::ui::WinControl, dxHorizContainerDockSite1);
  PLAT_MEMBER(plat::ui::PageControl, pgHead_N);
  // Module main forms create the panels of their sub-detail windows here,
  // through DynamicCreateDockPanel.
  virtual void InitializeDockPanel() {}
  // A panel for xForm (a sub-detail window when it answers
  // TSimpleBodyContract, then named "<name>DockPanel"): a free slot where
  // one fits, else a new panel docked to xDockTo (or the dock site) on the
  // side given. nullptr after an error, which is logged.
  // The side is a docking type: 0 client, 1 left, 2 top, 3 right, 4 bottom.
  plat::ui::DockPanel* DynamicCreateDockPanel(plat::ui::DockPanel* xDockTo, plat::ui::Form* xForm, int xDockType,
                                              plat::WideView xCaption);
  // The first free slot of the container the side (or xDockTo's container)
  // calls for; nullptr when none is free or the side has no slots.
  plat::ui::DockPanel* FindFreeDockPanel(plat::ui::DockPanel* xDockTo, int xDockType, int xWidth);
  // Creates the modules' panels, sizes the slots and pins the panels the
  // user left pinned; the record operations call it while FisDock is False.
  void ApplyDockLayout();
  // Every handed-out panel reports here; the first report after the layout
  // was applied embeds its sub-detail window.
  PLAT_PUBLISH(DockPanelChanged);
  virtual void DockPanelChanged(plat::Component* Sender);
  // Whether xControl lies in pgHead or pnlHead (with xTestHead), or in the
  // dock panel of a sub-detail window on the dataset xParentDataSetName
  // (any dataset when empty).
  bool IsDock(plat::ui::Control* xControl, plat::WideView xParentDataSetName, bool xTestHead);
  PLAT_HANDLER(dxDockBrowseVisibleChanged);
  PLAT_HANDLER(dxDockBrowseTdxDockControlCustomCaptionButtonsButtons0Click);
  // Kept for modules that place controls in it; its page changes mean nothing.
  PLAT_HANDLER(pgHead_NChange) {}
  // The browse panel has been prepared once.
  bool FisSettingFilterRowOperator = false;

  // ---- Quick and full-text search panel (SingleCFSearch.cpp) ------------------------------
  // The user's saved query-condition sets (a double click queries) and the
  // searchable fields of the main and body tables with a column for values.
  // Its groups are plain panels: all the panel asks of them is to hide one
  // group and let the other fill the space.
  PLAT_MEMBER(plat::ui::Panel, dxLCCustomSearch);
  PLAT_MEMBER(plat::ui::Panel, dxLGUserCustomSearch);
  PLAT_MEMBER(plat::ui::Panel, dxLGFullTextSearch);
  PLAT_MEMBER(plat::ui::Panel, PnlCustomSearch);
  PLAT_MEMBER(plat::ui::WinControl, cxListViewCustomSearch);  // a list view
  PLAT_MEMBER(plat::ui::WinControl, btnAllSearch);
  PLAT_MEMBER(plat::dbui::DBTableView, cxGridFullTextDBTableView1);
  // Builds both lists on the panel's first visibility change.
  PLAT_HANDLER(dxDockCustomSearchVisibleChanged);
  PLAT_HANDLER(cxListViewCustomSearchDblClick);
  // The condition sets of the user for this program, "CusFieldSettings"
  // left out; a failure is logged and keeps what was listed.
  void GetQBEUserOption();
  // The searchable fields (ADMNN, captions from ADMMD and LANGUAGE) of the
  // main table, the program's additional fields (ADMNU), then those of the
  // body table, into FcdsFullTextSearch.
  void GetFullTextSearchFieldsToDataSet();
  bool FAlreadyGetFullTextSearch = false;
  plat::data::ClientDataSet* FcdsFullTextSearch = nullptr;
  plat::data::DataSource* FdsFullTextSearch = nullptr;

  // ---- Message list, FAQ page, bookmarks, attachments, notifications (SingleCFMessages.cpp)
  // The FAQ commands are offered in Traditional Chinese only.
  PLAT_HANDLER(FormShow);
  PLAT_MEMBER(plat::ui::BarItem, btnFAQ);
  PLAT_MEMBER(plat::ui::BarItem, btnMSG);
  PLAT_MEMBER(plat::ui::BarItem, miBookmark);
  PLAT_MEMBER(plat::ui::PopupMenu, popMSG);
  PLAT_MEMBER(plat::ui::PopupMenu, popFAQ);
  // The FAQ page of the program, and the list of the error messages this
  // window has shown ("W" "000032" when there are none).
  PLAT_HANDLER(miFAQClick);
  PLAT_HANDLER(miFAQMsgClick);
  // The user's bookmark of the current record (the dialog stores it).
  PLAT_HANDLER(miBookmarkClick);
  PLAT_HANDLER(btnBookmarkClick) { miBookmarkClick(Sender); }
  // [program, header key values joined by "||", user, work type, the
  // condition selecting the record: the main table's key fields equal to
  // their values, joined by " AND "]; only keys that cdsMain has take part.
  Variant BookmarkRequest();
  // The attachment manager of the current record, when the window allows
  // attachments and there is a record (none while adding).
  virtual void DoAttach();
  // Sends the current record to the in-house message service; the channel
  // follows the clicked item's name.
  PLAT_HANDLER(miERPClick);
  // What a module adds to a notification: the voucher style for e-mail and
  // a record text replacing the data module's condition.
  WideString FMessageVoucherStyle;
  WideString FMessageSpecialKeys;
  // The bookmark dialog while it is shown.
  plat::ui::Form* FBookMarkForm = nullptr;

  // ---- User-defined header fields and their stored layout (SingleCFUDF.cpp) --------------
  // Ten spare entry fields wait on the hidden page tbsUDF (edUDFnn with its
  // label lblUDFnn and pick button btnUDFnn, nn = 01 to 10; the module binds
  // the edits to UDF01 .. UDF10 of cdsMain). A super user places them with
  // the installation's field designer library (UDFDesignerAbi.h), fine-tunes them in
  // the run-time designer and stores the layout in ADMTB for the company.
  PLAT_MEMBER(plat::ui::BarButton, miUDF_Main);
  PLAT_HANDLER(miUDF_MainClick);
  // The Features tab's commands, then the rule of miUDF_Main.
  PLAT_HANDLER(dxRibbon1Click);
  // Design caption and phase, then the field designer with the pages and
  // fields; its answer places the fields and starts the run-time designer.
  void DesignerUDFControls();
  // The designer run the header's and the body's fields share: design
  // caption and phase, then the installation's designer library, loaded by
  // its full path for one call, on [xPages(), xFields(), [company,
  // database]], xDesigning set once the fields are there. The designer's
  // answer when it is an array, else unassigned (the window lacks the fields
  // (the user is told), the library or its export is missing, or it failed).
  Variant RunUDFDesigner(const std::function<Variant()>& xPages, const std::function<Variant()>& xFields,
                         bool& xDesigning);
  // One element per page of pgHead: "n||name||caption" (n from 1), the last
  // two (the user-defined page and the browse page) left empty.
  Variant GetPageControlData();
  // Per field: page, tab order, caption, mandatory and disabled (0/1),
  // "Left;Top;Width;Height", pick-window setting; the empty text when one of
  // the ten edits is missing or bound to no field of its dataset.
  Variant GetUserDefineFieldData();
  // Places the fields the designer's answer uses, keeps the placement in
  // FMainUDFField and starts the run-time designer from the first used page.
  void UDFSelected(const Variant& xValue);
  // A design of the user-defined fields ends in SaveUDFDesign("MainField").
  void EndDesign() override;
  // There is no system directory here: always empty.
  WideString myGetSystemDirectory() { return WideString(); }
  // Stores the layout of the user-defined fields ("MainField": the header's,
  // "BodyField": the body's) for the company or for every company and
  // closes the window so that it opens again with it; a layout that changed
  // nothing is not stored, and a store the server refuses leaves everything
  // as it was and the window open.
  void SaveUDFDesign(plat::WideView xKind);
  // The layout document of the user-defined fields.
  WideString BuildUDFDocument(plat::WideView xKind, plat::WideView xStored);
  // miUDF_Main follows the design command, for a super user outside a design.
  void SetUDFMainState();
  // The run-time designer's copy of the window while a design of the
  // user-defined fields runs: the layout is taken from its controls.
  plat::ComponentRef<TfrmRadical> FUDFDesignCopy;

  // ---- Handlers -----------------------------------------------------------------------
  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER_OF(FormClose, plat::Component* Sender, plat::ui::CloseAction& Action);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormKeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(FormResize);
  PLAT_HANDLER_OF(pgHeadChanging, plat::Component* Sender, bool& AllowChange);
  PLAT_HANDLER(btnOKClick);
  PLAT_HANDLER(btnSaveClick);
  PLAT_HANDLER(btnCancelClick);
  PLAT_HANDLER(btnPrintClick);
  PLAT_HANDLER(NPreviewPrintClick) { btnPrintClick(Sender); }
  PLAT_HANDLER(miOKClick) { btnOKClick(Sender); }
  PLAT_HANDLER(miCancelClick) { btnCancelClick(Sender); }
  PLAT_HANDLER(miPrintClick) { btnPrintClick(Sender); }
  PLAT_HANDLER(btnRefresh2Click);
  PLAT_HANDLER(btnVersionClick);
  // A double click on a grid of the window opens the record on the first
  // header page; Ctrl+C copies from a grid only with the export right.
  PLAT_HANDLER(gdHeadDblClick);
  PLAT_HANDLER_OF(GridKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  // The header grid and the browse grid follow each other: a column moved
  // or sized by hand in one takes the same place or width in the other.
  PLAT_HANDLER_OF(GridColumnPosChanged, plat::Component* Sender, plat::dbui::GridColumn* Column);
  PLAT_HANDLER_OF(GridColumnSizeChanged, plat::Component* Sender, plat::dbui::GridColumn* Column);
  // The row count is remembered when the browse grid reaches its last row.
  PLAT_HANDLER(cxGridBrowseFocusedRecordChanged);
  // Stored settings first; then the browse grid takes the header grid's
  // widths and order.
  void DoLoadGridSetting(bool xSetInitField) override;
  // Whether a sub-detail window edits rows; the caption of its dock panel.
  bool CheckSimpleBodyFormWhoisEditing(WideString& xCaption);
  // A new query forgets the row count seen at the end of the browse grid.
  PLAT_HANDLER(btnQueryClick);
  PLAT_HANDLER(miManagerClick);

  // ---- Excel export (SingleCFExcel.cpp) ---------------------------------------------------
  // The header data into a workbook written by the installation's fast-Excel
  // library: the dialog chooses file and fields, row 1 column 5 holds the
  // caption, row 3 the titles, the records follow from row 4 (the browse page
  // every record, the detail page the current one and, when chosen, its
  // sub-header datasets to the right). False after a cancel, a failure, and
  // whenever the browse page is shown. With xBodyCall on the detail page the
  // workbook stays open for the caller's body sheet.
  virtual bool ExportToExcel(bool xBodyCall);
  virtual bool FastExportToExcel(bool xBodyCall);
  // Writes the titles of the exported fields into row xRow from column
  // xColumn when xCount; answers their number either way.
  virtual int FastExcelPutFieldNameToExcel(plat::data::DataSet* xDataSet, int xRow, int xColumn, bool xCount);
  // The current record of xDataSet into row xRow from column xColumn; the
  // grid view, when given, supplies the display texts of coded values.
  void FastExcelPutFieldDataToExcel(plat::data::DataSet* xDataSet, int xRow, int xColumn,
                                    plat::dbui::TableView* xDBGrid);
  // A whole nested dataset: titles (when xRow is below 4) and records.
  void FastExcelOtherDataToExcel(plat::data::DataSet* xDataSet, int xRow, int xColumn);
  // Starts the sheet xName ("CHT"; else the class message xMessageId) of the
  // open book; False after the message when the library refuses it.
  bool FastExcelNewSheet(plat::WideView xMessageId, plat::WideView xName);
  // Writes the open book under FBookName, which becomes the name the
  // library wrote, and offers to open it; False after the message when
  // nothing was written.
  bool FastExcelSaveBook();
  // The text the grid view shows for the value of the field, else the value.
  WideString ReplaceInnerString(plat::WideView xFieldName, plat::WideView xFieldValue, plat::dbui::TableView* xDBgrid);
  // The dialog's field choice as stored text lines ("[cdsMain]" + mark, the
  // excluded fields, the same for "[cdsBody1]"); False when there is none.
  bool SetExcelData2DB(plat::StringList& xDataList);
  // Stores the dialog's field choice in the user's ADMTB row (TB007); a
  // store the server refuses is reported to the user.
  void SaveExcelField();
  PLAT_HANDLER(btnDataToExcelClick);
  // The ribbon's export commands: the current page's records, or every
  // record the query matches. The host's task queue is told around them.
  PLAT_HANDLER(btnData2ExcelClick);
  PLAT_HANDLER(btnTransAllClick);
  // The installed spreadsheet application's version name, as the machine's
  // registry records it ("Excel.Application.11"); empty when it has none.
  static WideString GetExcelCurVer();
  PLAT_MEMBER(plat::ui::BarSubItem, btnSubData2Excel);
  PLAT_MEMBER(plat::ui::BarButton, btnData2Excel);
  PLAT_MEMBER(plat::ui::BarButton, btnTransAll);
  PLAT_MEMBER(plat::ui::PopupMenu, PopExcel);
  PLAT_MEMBER(plat::ui::MenuItem, muTransAll);

  // 1 while an export of every matching record runs.
  int FTansAll = 0;
  TfrmQueryDF* FSaveExcelForm = nullptr;
  TfrmStatus* FStatusForm = nullptr;
  WideString FBookName;
  int FFileFormat = 0;
  bool FAutoSave = false;

  // ---- Fields ---------------------------------------------------------------------------
  WideString FDefaultSeqNo;
  WideString FDefaultSerialNo;
  // The final sequence and serial numbers of the document saved last.
  WideString FFixedSeq;
  WideString FFixedSeq2;
  bool FCanAttach = false;
  bool FButtonClick = false;
  bool FSaveOnly = false;
  bool FUDFMainMode = false;
  // A design of the body's user-defined fields is under way; the header/body
  // window stores it when it closes.
  bool FUDFDesign = false;
  bool FDoResizeGridColumns = false;
  bool FNoneQueryProg = false;
  WideString FHeadExtraOpts;
  WideString FBodyExtraOpts;
  bool FisDock = false;
  bool FRenewQuery = false;
  WideString FOldWhere;
  int FMasterRecordCount = 0;
  plat::ui::WinControl* EditFocus = nullptr;
  plat::ui::WinControl* FirstFocus = nullptr;
  plat::ui::WinControl* LastFocus = nullptr;
  plat::StringList ChangeCtrls;
  plat::ui::TabSheet* tbsOld = nullptr;

 private:
  // Runs a save, cancel or print command unless one is running already.
  template <class F>
  void Guarded(F&& command);
  // Next or previous header page, skipping hidden tabs, wrapping round.
  void StepPage(bool forward);
  bool IsLastDetailPage(plat::ui::TabSheet* page) const;
  // Shows or hides the header grid's columns of the system columns.
  void ShowSystemColumns(bool visible);
  // The grid view that follows the given one; nullptr for another sender.
  plat::dbui::TableView* OtherHeadGridView(plat::Component* Sender) const;
};
