#pragma once
// TfrmDouble (unit DoubleCF): the window of a header/body document and the
// parent of every document module's main form. On top of the single-table
// window it shows the body rows of the data module's cdsBody1 in the body
// grid gdBody1 under the header pages, saves header and body in one apply,
// shows the document's status stamp, switches the docket buttons by status,
// rights and phase, and carries the body grid's commands (line deletes,
// clipboard copies, the filter row, column widths).
//
// The window's components are declared in "TfrmDouble.xml"; its data module
// is a TdmDouble (or a descendant). Services are split as for the
// single-table window: DoubleCF.cpp set-up and life cycle,
// DoubleCFRecords.cpp record operations and the save, DoubleCFButtons.cpp
// button states, DoubleCFBody.cpp the body grid.
#include "framework/dialogs/ZqCopyOwner.h"
#include "framework/double/DoubleCD.h"
#include "framework/single/SingleCF.h"
#include "runtime/SysTypes.h"

#include <array>
#include <memory>

namespace plat::dbui {
class DBBandedTableView;
class Grid;
}  // namespace plat::dbui
namespace plat::os {
class IniFile;
}
namespace plat::ui {
class CategoryPanel;
class CategoryPanelGroup;
class CustomEdit;
class Image;
class Splitter;
}  // namespace plat::ui

class TfrmDouble : public TfrmSingle, public TDoubleFormContract, public TZqCopyOwner {
 public:
  PLAT_DECLARE_CLASS(TfrmDouble)
  explicit TfrmDouble(plat::Component* AOwner);
  ~TfrmDouble() override;

  // ---- Components ------------------------------------------------------------
  PLAT_MEMBER(plat::ui::Image, ImgConfirm);
  PLAT_MEMBER(plat::ui::Splitter, Splitter1);
  PLAT_MEMBER(plat::ui::PageControl, pgBody);
  PLAT_MEMBER(plat::ui::TabSheet, tbsBody1);
  PLAT_MEMBER(plat::ui::TabSheet, tbsBody2);
  PLAT_MEMBER(plat::dbui::Grid, gdBody1);
  PLAT_MEMBER(plat::dbui::DBBandedTableView, gdBody1DBBTV);
  PLAT_MEMBER(plat::dbui::Grid, gdBody2);
  PLAT_MEMBER(plat::dbui::DBBandedTableView, gdBody2DBBTV);
  PLAT_MEMBER(plat::ui::Panel, pnlFoot);
  PLAT_MEMBER(plat::ui::Bar, BarG_DetailProcess);
  PLAT_MEMBER(plat::ui::Bar, BarG_Validated);
  PLAT_MEMBER(plat::ui::Bar, BarG_Attach);
  PLAT_MEMBER(plat::ui::BarSubItem, btnDetailProcessSubItem);
  PLAT_MEMBER(plat::ui::BarButton, miBodyMutiCopy);
  PLAT_MEMBER(plat::ui::BarButton, miBodyColumnCopy);
  PLAT_MEMBER(plat::ui::BarButton, miInsBodySeqNo);
  PLAT_MEMBER(plat::ui::BarButton, miResetBodySeqNo);
  PLAT_MEMBER(plat::ui::BarButton, miBodySetColVisible);
  PLAT_MEMBER(plat::ui::BarButton, miBodySetFixCol);
  PLAT_MEMBER(plat::ui::BarButton, miBodyMutidelete);
  PLAT_MEMBER(plat::ui::BarButton, miBodySetFitCol);
  PLAT_MEMBER(plat::ui::BarButton, miBodyFilter);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnConfirm);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnUnConfirm);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnInvalid);
  PLAT_MEMBER(plat::ui::BarButton, Orvanta);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnAttach);
  PLAT_MEMBER(plat::ui::BarButton, miUDF_Body);
  PLAT_MEMBER(plat::ui::BarButton, mnuCopy);
  // The body grid's own pop-up of body commands, made when the window shows.
  plat::ui::BarSubItem* BodyRadialMenu = nullptr;

  // ---- Handlers (bound by the resource) -----------------------------------------
  // The last level of the framework's set-up: a module's window has
  // SetupWindow and BeforeSetupWindow (TZqForm) for its own.
  void FormCreate(plat::Component* Sender) final;
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER(pnlHeadResize) { ShowConfirm(); }
  PLAT_HANDLER(gdHeadDblClick);
  PLAT_HANDLER(pgHeadChange);
  PLAT_HANDLER(dxRibbon1Click);
  PLAT_HANDLER(AttachClick);
  PLAT_HANDLER(btnAttachClick) { AttachClick(Sender); }
  PLAT_HANDLER(btnOKClick);
  PLAT_HANDLER(miOKClick);
  PLAT_HANDLER(btnSave2Click);
  PLAT_HANDLER(btnReFreshClick) { DoMyRefresh(); }
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormKeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(gdBody1Enter);
  PLAT_HANDLER(gdBody1Exit);
  PLAT_HANDLER_OF(gdBody1DBBTVKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(gdBody1DBBTVKeyUp, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  // For module forms that route the cell editor's keys to the window.
  PLAT_HANDLER_OF(gdBody1DBBTVEditKeyUp, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER(gdBody1DBBTVCellDblClick);
  PLAT_HANDLER_OF(gdBody1DBBTVColumnHeaderClick, plat::Component* Sender, plat::dbui::GridColumn* Column);
  PLAT_HANDLER_OF(gdBody1DBBTVCustomDrawColumnHeader, plat::Component* Sender, plat::dbui::GridColumn* AColumn,
                  plat::dbui::HeaderPaint& APaint);
  PLAT_HANDLER(miBodyMutiCopyClick);
  PLAT_HANDLER(miBodyColumnCopyClick);
  PLAT_HANDLER(miBodyMutideleteClick);
  PLAT_HANDLER(miBodySetFitColClick);
  PLAT_HANDLER(miBodyFilterClick) { ToggleFilterRow(); }
  // The body grid's pop-up opens with the states of its ribbon twins.
  PLAT_HANDLER(BodyRadialMenuPopup);
  PLAT_HANDLER(miBodySetColVisibleClick) {}
  PLAT_HANDLER(miBodySetFixColClick) {}
  PLAT_HANDLER(gdBody1ColEnter) {}
  PLAT_HANDLER_OF(gdBody1KeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {}
  PLAT_HANDLER(pgBodyEnter) {}
  // The grid views report no mouse or editor key events of their own: whoever
  // drives the grid calls these with the shift state, column and editor.
  // A click starts multiple selection (Shift or Ctrl held keeps adding);
  // releasing the button puts the row into edit when the cell can change.
  PLAT_HANDLER_OF(gdBody1DBBTVMouseDown, plat::Component* Sender, plat::ui::ShiftState Shift);
  PLAT_HANDLER(gdBody1DBBTVMouseUp);
  PLAT_HANDLER_OF(gdBody1DBBTVEditKeyPress, plat::Component* Sender, plat::dbui::GridColumn* AItem,
                  plat::ui::CustomEdit* AEdit, plat::WideChar& Key);
  // Button editors of body columns open the F2 pick window.
  PLAT_HANDLER(gdBody1ButtonEditClick) { BodyCustomDlg(Sender); }
  virtual void BodyCustomDlg(plat::Component* Sender);
  // Twins for module forms that show the body in a plain table view.
  PLAT_HANDLER_OF(gdBody1DBTableView1ColumnHeaderClick, plat::Component* Sender, plat::dbui::GridColumn* Column) {
    gdBody1DBBTVColumnHeaderClick(Sender, Column);
  }
  PLAT_HANDLER_OF(gdBody1DBTableView1EditKeyUp, plat::Component* Sender, plat::ui::Word& Key,
                  plat::ui::ShiftState Shift) {
    gdBody1DBBTVEditKeyUp(Sender, Key, Shift);
  }
  PLAT_HANDLER_OF(gdBody1KeyUp, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift) {
    FPressShiftOrCtrl = false;
  }
  PLAT_HANDLER(gdBody1MouseUp) { EditBodyOnCell(); }
  // Kept for module forms to bind.
  PLAT_HANDLER(gdBody1RowChanged) {}
  PLAT_HANDLER(gdBody1MouseDown) {}
  PLAT_HANDLER(gdBody1CalcCellColors) {}
  PLAT_HANDLER(gdBody1TitleButtonClick) {}
  PLAT_HANDLER(dbBodyFootCalcTitleAttributes) {}
  PLAT_HANDLER(dbBodyFootCalcCellColors) {}
  PLAT_HANDLER(NBClick) {}
  // The items panel takes what the fixed panels leave.
  PLAT_HANDLER(FormResize);
  // Items of the inherited pick-window pop-up: the pick window of the
  // control the pop-up was opened on.
  PLAT_HANDLER(miOpenF2WindowClick);
  PLAT_HANDLER(miOpenF3WindowClick);
  PLAT_HANDLER(miOpenF4WindowClick);

  // ---- Inherited operations overridden -------------------------------------------------
  void OnShowAction() override;
  void SetDisplayStyle() override;
  void PrepareDataModule() override;
  void SetEnviroment() override;
  bool Initialize(const Variant& xUserInfo) override;
  void SetButtomState() override;
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyEdit() override;
  bool DoMyDelete(bool ask) override;
  bool DoMyQuery() override;
  bool DoMyPrint() override;
  bool DoMySave() override;
  bool DoMyCancel(bool ask) override;
  void DoMyRefresh() override;
  void SetViewDesignButtons() override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  void EnableCtrls(plat::data::DataSetState Value) override;
  bool GridStoreToStream(plat::MemoryStream& xStream) override;
  plat::data::Field* FindMainField(plat::WideView table, plat::WideView field) override;
  // The data dictionary's body fields of the kind join the body's entry
  // ("cdsBody1:...") of the list, after the header's were merged.
  void LoadFieldsFromADMMD(plat::WideView xKind) override;
  // Outside code page 950 the body's image combos must be chosen too.
  void AddImageComboRequiredFields() override;
  // The query dialog also offers the body fields, coded ones with the body
  // grid's choices.
  void CreateQBEForm() override;
  void SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere, plat::WideView xOrder) override;

  // ---- Operations introduced here, in slot order -----------------------------------------
  // Confirm, cancel confirm, void or cancel void of the current document;
  // xAsk asks for the confirm date. False when it was refused.
  virtual bool DoDocketAction(TDocketAction xAction, bool xAsk);
  virtual void AfterHeadPageChange() {}
  virtual void BeforeInstantConfirm() {}
  virtual void AfterInstantConfirm() {}
  virtual void AfterInitialize() {}
  // The print request of the current document: [user, company, print
  // program, window handle] and [False, header key values].
  virtual bool DirectPrint(Variant& xInit, Variant& xPrtCond);
  // The confirm hook: clears the body selection; False refuses the change.
  virtual bool DoConfirm(TDocketAction xAction);
  // The framework never calls it; modules keep totals in onBodySumTotal.
  virtual void SumTotal() {}
  // The e-form overlay of the button states.
  virtual void SetButtonState2();
  // The status-bar texts of the current body row and the body's row count.
  void ItemsInfo() override;
  bool ItemsInfoShows(const plat::data::Field* field) const override;
  // Places the status stamp at the top right of pnlHead.
  virtual void ShowConfirm();
  // The legacy page file (moved to its "_bak.ini" name on first use) and
  // the user's settings file under FUIDataPath; opening creates neither.
  void OpenPageFiles();

  // ---- Record support (DoubleCFRecords.cpp) ------------------------------------------------
  // False when the document date lies on or before the closing date.
  bool CheckCloseDate();
  // True while the document waits in the e-form sign-off queue.
  bool IsInSignOffQueue();
  // Copies the linked header fields into every body row.
  void SetBodyValuesFromMain(bool xConfirmUser);
  // Opens the header again on the current document only.
  void ReloadCurrentRecord();
  // Opens the header on the document just saved under the number the
  // server gave it (FixedSeq).
  void ReopenOnSavedNumber();
  // The save command and the hidden single-record save together.
  void EnableSaveButtons(bool Value);
  // True (after E100978) when the document was confirmed or voided meanwhile.
  bool IsDuplication();
  // The confirm code is "Y", "U" or "V": the document cannot change.
  bool IsCfmCodeLocked();
  // Header key labels and values, "label=value" by blanks, for the sign-off
  // subject.
  WideString GetHeadKeyLabelText();

  // ---- Button states (DoubleCFButtons.cpp) ------------------------------------------------
  // The stamp and the three docket buttons from the document status.
  void ShowDocketState();
  // The status stamp shown: "CONFIRM", "INVALID", "NOGOOD", or empty.
  const WideString& Stamp() const { return FStamp; }

  // ---- Body grid (DoubleCFBody.cpp) ---------------------------------------------------------
  // Whether the control, or its owner up to three levels, is a grid view,
  // and whether that view is the body grid's.
  void GetActiveControlIsBody1Grid(plat::Component* AControl, bool& xisGrid, bool& xisBodyGrid);
  // The body grid's focused field a pick opens on, the body put in edit
  // first; nullptr without the grid, and with Key cleared when the focused
  // column takes no typing.
  plat::data::Field* FocusedBodyField(plat::ui::Word& Key);
  // The same walk: True once a grid view named as UsedControl is met;
  // xisGrid tells whether any grid view was.
  bool GetActiveControlIsUsedGrid(plat::Component* AControl, plat::Component* UsedControl, bool& xisGrid);
  // Puts the body row into edit when the focused column may be changed.
  void EditBodyOnCell();
  // From the focused column on, the first shown column whose field may be
  // changed takes the focus, so Tab and Enter skip what cannot be typed in.
  void FocusNextBodyColumn();
  // Deletes the current body row with its nested rows; True when the row is
  // gone or there was nothing to do.
  bool DeleteCurrentBodyRow();
  // A new body row at the end: refused (E900007) when its line number
  // would no longer fit the line-number field.
  bool InsertBodyRow();
  // Put before the body's own before-insert handler by PrepareDataModule.
  void cdsBody1BeforeInsert(plat::data::DataSet* DataSet);
  // Clears the body grid's filter and shows or hides its filter row.
  virtual void ToggleFilterRow();
  void SetMultiSelOption(bool Value) override;
  void SetItemsFields();
  // Body columns of percentage fields that have no editor of their own are
  // entered through the percentage mask.
  void SetBodyPercentMasks();
  const WideString& BodyItemsText() const { return FBodyItemsText; }
  const WideString& BodyCountText() const { return FBodyCountText; }

  // ---- Docket actions: confirm, unconfirm, void (DoubleCFDocket.cpp) -----------------------
  // Confirm and cancel confirm run once at a time; void asks first and is
  // refused when the stored document changed since it was read.
  PLAT_HANDLER(btnConfirmClick);
  PLAT_HANDLER(miConfirmClick) { btnConfirmClick(Sender); }
  PLAT_HANDLER(btnUnConfirmClick);
  PLAT_HANDLER(miUnConfirmClick) { btnUnConfirmClick(Sender); }
  PLAT_HANDLER(btnInvalidClick);
  PLAT_HANDLER(miInvalidClick) { btnInvalidClick(Sender); }
  // Clears the answer and runs the transaction (DoTorset).
  virtual bool DoConfirmTransaction(const Variant& xValue, Variant& xResult, bool xAsk);
  // Sends the transaction of FTorsetType to the transaction manager; the
  // answer is [ErrorCode, ResultDesc, ReturnSeq or ErrorDescript].
  virtual bool DoTorset(const Variant& xValue, Variant& xResult, bool xAsk);
  // The manager pair [ProgID, transaction kind]; the login context's
  // transaction settings replace either part they name.
  virtual bool SetTRSParams(Variant& xTRS);
  virtual WideString getTRS() { return u"Torset.TxnManager"; }
  virtual WideString getTRS_KIND();
  // A module may refuse the date chosen in the confirm-date dialog.
  virtual bool CheckConfirmDate(plat::WideView) { return true; }
  virtual void AfterDocketActionOK(TDocketAction, const Variant&, const Variant&) {}
  virtual void AfterDocketActionFail(TDocketAction, const Variant&, const Variant&) {}
  // The transaction request and the manager pair of the action; False when
  // the confirm-date dialog was cancelled, refused or could not be prepared.
  bool BuildTransParams(TDocketAction xAction, bool xAsk, Variant& xParams, Variant& xTRS);
  // Shows the manager's message descriptor or error text; a message of kind
  // "E" ends the caller silently.
  void ShowConfirmMessage(const Variant& xResult, bool OnSuccess);
  // True while the stored header still has the window's confirm code (or
  // "U"), keys and FLAG.
  bool CheckIsValidator(TDocketAction xAction);
  TDocketAction TorsetType() const { return FTorsetType; }
  // Void and cancel void: the window writes "V" or "N" into header and body
  // rows itself and applies them.
  bool SetDocketStatus(TDocketAction xAction);
  // After a failed status write: the header's edit and posted changes are
  // dropped and the phase is browse again.
  void DropStatusChange(plat::data::ClientDataSet* xMain);
  bool FButtonClick = false;
  plat::ui::Form* FConfirmForm = nullptr;

  // ---- Sign-off flow and follow-up jobs (DoubleCFFlow.cpp) ----------------------------------
  PLAT_MEMBER(plat::ui::PopupMenu, DropDownPopupMenu);
  PLAT_MEMBER(plat::ui::MenuItem, Orvanta_O);
  PLAT_MEMBER(plat::ui::MenuItem, ZqPager);
  // The sign-off status of the current document: a web page of the
  // sign-off site, or the approve rows in the status window.
  PLAT_HANDLER(OrvantaClick);
  // The in-house messenger on the current document.
  PLAT_HANDLER(ZqPagerClick);
  // True when the document type sends the action to the sign-off server
  // instead of doing it; xError is "ERROR" when its settings could not be
  // read.
  virtual bool NeedsSignOff(TDocketAction xAction, WideString& xError);
  // Sends the document to the sign-off server for the action. Without Sure
  // only a new document whose type signs off its confirm is sent.
  virtual void GoFlow2(bool Sure, TDocketAction xType, bool xShowMsg);
  // False sends with urgency 1 and the user as related person, unasked.
  virtual bool BeforeGoFlow() { return true; }
  // Asked after the send dialog closed with OK; False sends nothing.
  virtual bool AfterGoFlowCheck() { return true; }
  // 4 confirm, 2 cancel confirm, 1 void go through the sign-off; xAuto:
  // a new document of the type is sent when it is saved.
  int IsDoOrvanta(bool& xAuto) override;
  // The approve rows of the server's approve information; a refusal of the
  // server is shown and leaves xRows unassigned.
  void ParseApproveInfo(plat::WideView xInfo, Variant& xRows);
  void ShowApproveInfo(const Variant& xRows);
  // The reading alone: False (and no rows) when ErrNum is not "0". Each row
  // holds eleven texts; one empty element follows the last.
  static bool ReadApproveInfo(plat::WideView xInfo, Variant& xRows, WideString& xErrNum, WideString& xErrDis);
  // True when a retail module ("NRC...") is installed for the company.
  bool IsDoNRC();
  // Follow-up jobs queued on the server: retail (kind 4), electronic
  // commerce (kind 5), chain-franchise (kind 6). The flow service shows the
  // outcome; True when the job was queued.
  bool INSERTNRCJOB(const Variant& xJob);
  bool InsertECPJOB(const Variant& xJob);
  bool INSERTCFMJOB(const Variant& xJob);
  // Tells the attachment server that the document of these key values
  // ("||" joined) is gone; answers False.
  bool HandOffDeletedAttachments(plat::WideView xKeyValues);

  // ---- Document copy (DoubleCFCopy.cpp) -----------------------------------------------------
  // A new document filled from an existing one: header, header sub-details,
  // body rows and their sub-details, without keys and managed columns, so
  // that the new document gets its own keys and audit data on save.
  PLAT_HANDLER(mnuCopyClick);
  virtual void DoCopyDocument();
  // The copy dialog; True when it closed with OK, its results handed back.
  virtual bool ShowCopyDialog(plat::Component* AOwner, plat::data::DataSet* xDataSet, bool xAllowEmpty,
                              Variant& xExtraCubic, Variant& xBodyRecords, Variant& xMainRecord,
                              plat::WideView xKeyFields, plat::data::DataSource* xDataSource);
  bool DoGetSource(const Variant& xSourceValues, Variant& xMainRecord, Variant& xBodyRecords,
                   Variant& xExtraCubic) override;
  // The copy values of a field: unassigned for keys and managed columns.
  virtual void MainDataToCopy(plat::data::Field* xField, Variant& xValue);
  virtual void Body1DataToCopy(plat::data::Field* xField, Variant& xValue);
  // The rows of the header sub-details named in MainExtraSet into
  // FHandsSource: per name, its rows, each its values in field order.
  virtual void GetExtraSourceRecords();
  // FHandsSource into the new document's header sub-details.
  virtual void DoPutExtraData();
  // The same for the sub-details of the current body row (BodyExtraSet);
  // unassigned when none are named.
  virtual Variant GetBodyBodytSourceRecords();
  virtual void DoPutBodyBodyData(const Variant& xRecords);
  // Hooks for modules: before the body rows are written, and on each copied
  // body row before it is posted. The first may change the body records and
  // their extra data (a row dropped takes its extra element with it: the
  // two are paired by position).
  virtual void BeforeCopyDocument(Variant& xBodyRecords, Variant& xExtraCubic) {}
  virtual void AfterCopyBodyRow() {}
  // The position of the body field named in a body record of the copy; -1
  // when the records hold no such field.
  int BodyRecordIndex(plat::WideView xFieldName);
  // The "," lists of the data module's sub-detail datasets a copy takes.
  const WideString& MainExtraSet() const { return FMainExtraSet; }
  void SetMainExtraSet(plat::WideView Value) { FMainExtraSet = WideString(Value); }
  const WideString& BodyExtraSet() const { return FBodyExtraSet; }
  void SetBodyExtraSet(plat::WideView Value) { FBodyExtraSet = WideString(Value); }
  // The header sub-detail rows of the last copy's source.
  Variant FHandsSource;

  // ---- Excel export and user-defined body fields (DoubleCFExcel.cpp) ------------------------
  // The header sheet, then a body sheet: the body rows and, beside each, the
  // rows of its sub-detail datasets when the dialog asks for them. The
  // argument is ignored: the header is always written for the body to
  // follow. The automation path ends in this one as well.
  bool FastExportToExcel(bool xBodyCall) override;
  // The ten spare body fields UDF01 .. UDF10 of cdsBody1, shown as columns
  // of gdBody1DBBTV, designed with the installation's field designer; a
  // column's pick setting is the caption of its editor's first button.
  PLAT_HANDLER(miUDF_BodyClick) { DesignerUDFBodyControls(); }
  void DesignerUDFBodyControls();
  // Per field [visible "Y"/"N", "0", label, 0, 0, "0;0;80;0", pick
  // setting]; the empty text when one of the ten fields is missing.
  Variant GetUserDefineBodyFieldData();
  // Shows, names and gives pick buttons to the fields the answer uses and
  // hides the others.
  void UDFBodySelected(const Variant& xValue);
  // A body design is stored when the window closes; that close is
  // abandoned, the store closes the window after its message.
  PLAT_HANDLER_OF(FormClose, plat::Component* Sender, plat::ui::CloseAction& Action);

  // ---- Sub-detail hosting, panels, user pages, body layouts (DoubleCFSub.cpp) ---------------
  PLAT_MEMBER(plat::ui::CategoryPanelGroup, CategoryPanelGroup1);
  PLAT_MEMBER(plat::ui::CategoryPanel, cpHead_M);
  PLAT_MEMBER(plat::ui::CategoryPanel, cpHead_D);
  PLAT_MEMBER(plat::ui::CategoryPanel, cpBody);
  PLAT_MEMBER(plat::ui::CategoryPanel, cpFooter);
  PLAT_MEMBER(plat::ui::PageControl, PageCtrl);
  PLAT_MEMBER(plat::ui::Panel, dbFoot);
  PLAT_MEMBER(plat::ui::Splitter, sp_foot);
  PLAT_MEMBER(plat::ui::Panel, dbBodyFoot);
  PLAT_MEMBER(plat::ui::Splitter, sp_BodyFoot);
  // A sub-detail dock panel pinned in a visible dock site gives the header
  // its room back: the header detail panel collapses. Both names are bound
  // by module windows.
  PLAT_HANDLER(CollapseHeadDetailPanel);
  PLAT_HANDLER(CollapseHeadOnDock) { CollapseHeadDetailPanel(Sender); }
  // A sub-detail window's panel (DynamicCreateDockPanel), auto-hidden;
  // pinning or unpinning it reports to DockPanelChanged and then collapses
  // the header detail panel. nullptr when the panel could not be made.
  plat::ui::DockPanel* CreateCollapsingDockPanel(plat::ui::Form* xForm, int xDockType, plat::WideView xCaption);
  PLAT_HANDLER(CollapsingDockPanelChanged);
  PLAT_HANDLER(CategoryPanelGroup1Resize);
  // The body panel never stays collapsed.
  PLAT_HANDLER(cpBodyCollapse);
  PLAT_HANDLER(pgHeadResize) {}
  PLAT_HANDLER(pgBodyChange);
  PLAT_HANDLER(PageCtrlChange);
  PLAT_HANDLER(Menu_AddClick);
  PLAT_HANDLER(Menu_EditClick);
  PLAT_HANDLER(Menu_DelClick);
  PLAT_HANDLER(btnMSGClick);
  PLAT_HANDLER(miMutilDimClick) {}
  // The body's system columns show with the header's.
  PLAT_HANDLER(miManagerClick);
  // The saved view also keeps the user pages.
  PLAT_HANDLER(NG2Click);
  // The module's sub-detail windows of the header and of the body; setting
  // the same window again changes nothing.
  plat::ui::Form* HandForm() const { return FHandForm; }
  void SetHandForm(plat::ui::Form* Value);
  plat::ui::Form* FootForm() const { return FFootForm; }
  void SetFootForm(plat::ui::Form* Value);
  virtual const plat::ClassInfo* GetMDForm();
  // Kind "1" a header sub-detail, "2" a body one, "0" neither.
  void SetupSubForm(plat::WideView xKind);
  void ArrangeFootSplitters();
  void ArrangeCategoryPanels();
  void AfterShowAction() override { ArrangeCategoryPanels(); }
  // Shows exactly the body fields neither the user's grid settings nor the
  // current user page hide; answers True.
  bool ApplyBodyFieldVisibility();
  // xMode 0 after adding a page, 1 after editing, 2 after deleting, 3 load.
  void RebuildUserPages(int xMode);
  WideString GetGridViewDataPath();
  void DoLoadGridSetting(bool xSetInitField) override;
  bool SetGridSetting2DB(plat::StringList& xData) override;
  // The body fields also take the order of the body grid's columns, band
  // by band (the columns of later bands after those of the first).
  void SetFieldSortbyGridColumn() override;
  // The user pages: lines "page=field;field;..." of the body fields each
  // page hides.
  plat::StringList FUserPageSetting2;
  // The body fields the designed grid hides, each followed by ";".
  WideString FBodyInitInVisibleFields;
  // A body field counted among those the designed grid hides, or no longer:
  // the grid's layout passes then leave a column a window's settings hide
  // hidden, and show one they show.
  void SetBodyFieldDesignedHidden(plat::WideView xName, bool xHidden);

  // ---- Body line sequence numbers (DoubleCFSeq.cpp) -----------------------------------------
  PLAT_HANDLER(miInsBodySeqNoClick);
  PLAT_HANDLER(miResetBodySeqNoClick);
  // True at the first body row added or changed and not saved yet (FLAG
  // below 0); the body is left on that row.
  bool HasUnsavedBodyRows();
  // A body row numbered xSeqNo; with xShift every row numbered xSeqNo or
  // more first moves up by one. False when nothing was inserted: a shifted
  // number that would outgrow the line-number field is refused (E900007).
  bool InsertBodySeqRow(bool xShift, plat::WideView xSeqNo);
  // Hands the renumbering to the batch program "KAZB08"; True when it ran,
  // and the document is then read again to show the new numbers.
  virtual bool CallResetBodySeqNo();
  // The sub-detail rows of the current body row take its keys again.
  void ResetFootSeqNo() override;
  // The line-number text of n: zero-padded to the width, at least 4 digits.
  WideString BodySeqNoText(int n) const;

  // ---- Header/body contract --------------------------------------------------------------
  plat::dbui::DBBandedTableView* BodyGridView() const override { return gdBody1DBBTV; }
  void SetBody1DBBTVNeedRefresh(bool Value) override { FBody1DBBTVNeedRefresh = Value; }
  bool IsBodyMutidelete() const override { return FIsBodyMutidelete; }
  bool IsDeleteMain() const override { return FisDeleteMain; }
  WideString BodyRememberField() const override { return FBodyRememberField; }
  void SetBodyRememberField(plat::WideView Value) { FBodyRememberField = WideString(Value); }
  WideString CfmCodeField() const override { return FCfmCodeField; }
  TWarrantMode CfmMode() const override { return FCfmMode; }
  void SetCfmMode(TWarrantMode Value) override { FCfmMode = Value; }
  void SetBodyDataMultiSelect(bool Value) override { FBodyDataMultiSelect = Value; }
  bool DoBodyGridOwnerOrder() const override { return FDoBodyGridOwnerOrder; }

  // ---- Properties -------------------------------------------------------------------------
  void SetCfmCodeField(plat::WideView Value);
  const WideString& CfmUserField() const { return FCfmUserField; }
  void SetCfmUserField(plat::WideView Value);
  const WideString& CfmUserBodyField() const { return FCfmUserBodyField; }
  void SetCfmUserBodyField(plat::WideView Value);
  const WideString& CfmCodeBodyField() const { return FCfmCodeBodyField; }
  void SetCfmCodeBodyField(plat::WideView Value) { FCfmCodeBodyField = WideString(Value); }
  const WideString& CfmDateField() const { return FCfmDateField; }
  void SetCfmDateField(plat::WideView Value) { FCfmDateField = WideString(Value); }
  const WideString& OrvaField() const { return FOrvaField; }
  void SetOrvaField(plat::WideView Value);
  const WideString& VoucherStyleFieldName() const { return FVoucherStyleFieldName; }
  void SetVoucherStyleFieldName(plat::WideView Value);
  const WideString& MOCTYPE() const { return FMOCTYPE; }
  void SetMOCTYPE(plat::WideView Value);
  TPrintMode PrtMode() const { return FPrtMode; }
  void SetPrtMode(TPrintMode Value) { FPrtMode = Value; }
  TClosingMode CloseMode() const { return FCloseMode; }
  void SetCloseMode(TClosingMode Value) { FCloseMode = Value; }
  int BodySeqNo_len() const { return FBodySeqNo_len; }
  void SetBodySeqNo_len(int Value) { FBodySeqNo_len = Value; }
  bool BodyDataMultiSelect() const { return FBodyDataMultiSelect; }
  bool PressShiftOrCtrl() const { return FPressShiftOrCtrl; }
  void SetPressShiftOrCtrl(bool Value) { FPressShiftOrCtrl = Value; }
  const WideString& ItemsField() const { return FItemsField; }
  void SetItemsField(plat::WideView Value) { FItemsField = WideString(Value); }

  const Variant& ADMMQCusPara() const { return FADMMQCusPara; }
  void SetADMMQCusPara(const Variant& Value) { FADMMQCusPara = Value; }
  const Variant& BodyBodyOhter() const { return FBodyBodyOhter; }
  void SetBodyBodyOhter(const Variant& Value) { FBodyBodyOhter = Value; }

  TdmDouble* DoubleDM() const;

  // ---- Fields ----------------------------------------------------------------------------
  TWarrantMode FCfmMode = wmBatch;
  TClosingMode FCloseMode = cmNone;
  double fCloseDate = 0;
  // Resource names of the stamp pictures.
  WideString FConfirmBMP, FInvalidBMP, FNoGoodBMP;
  WideString FCfmCodeField, FCfmDateField, FCfmUserField, FCfmUserBodyField, FBodyRememberField;
  plat::data::Field* FConfirmField = nullptr;
  plat::data::Field* FConfirmUserField = nullptr;
  plat::data::Field* FConfirmUserBodyField = nullptr;
  TPrintMode FPrtMode = pmNone;
  WideString FCfmCodeBodyField;
  WideString FItemsField;
  WideString FOrvaField;
  plat::data::Field* FOrvantaField = nullptr;
  TDocketAction FTorsetType = daNone;
  WideString FVoucherStyleFieldName;
  plat::data::Field* FVoucherStyleField = nullptr;
  WideString FUIDataPath, FIniName;
  std::unique_ptr<plat::os::IniFile> FUserSet, FPageSet;
  WideString FI00041;
  bool FBodyDataMultiSelect = false;
  bool FPressShiftOrCtrl = false;
  bool FDeleteOneRecord = true;
  bool FControlRecordSelect = true;
  int FBodySeqNo_len = 0;
  bool FisBodySettingFilterRowOperator = false;
  bool FBodyGridLoadingOrNoneSetting = false;
  WideString FMainExtraSet, FBodyExtraSet;
  std::array<plat::data::Field*, 5> ItemsObj{};
  int OriPageHeight = 0;
  bool FDoConFirm = false;
  plat::ui::Form* FHandForm = nullptr;
  plat::ui::Form* FFootForm = nullptr;
  WideString FHandKey, FFootKey;
  bool FCreate = false;
  WideString FMOCTYPE;
  plat::data::Field* FMOCTYPEField = nullptr;
  // The window shows no body: its fields stay hidden, the ones the schema
  // makes at the connection too.
  bool FBodyFieldsHidden = false;
  int BrowserPageHeight = 0;
  bool FDoDoublePgHeadOnchange = true;
  bool FDoBodyGridOwnerOrder = false;
  bool FDoDouble = true;
  WideString FMainKeyList, FBodyKeyList;
  std::array<WideString, 5> FFootKeyList;
  Variant FADMMQCusPara;
  // Extra body data a module hands to the renumbering program.
  Variant FBodyBodyOhter;
  bool FBody1DBBTVNeedRefresh = false;
  bool FIsBodyMutidelete = false;
  bool FIsInsertBodySeq = false;
  WideString FOVQNURL, FHXURL;

 private:
  void ClearBodySelection();
  void HideBodyFields();
  // Finds again the fields the window holds by name (confirm code, user,
  // e-form state, voucher style, MOC type).
  void FindNamedFields();
  // Asks the window, by message, for a pick window of the control the
  // pick-window pop-up was opened on.
  void RequestPickWindow(unsigned xMessage);
  // A document of a closed period, or one waiting in the sign-off queue, is
  // neither changed nor deleted: the user is told and the command stops.
  void RefuseClosedOrQueued();
  plat::data::DataSetNotifyEvent FOrgBody1BeforeInsert;
  WideString QualifiedField(plat::WideView xField) const;
  WideString FStamp;
  WideString FBodyItemsText, FBodyCountText;
};
