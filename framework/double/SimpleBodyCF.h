#pragma once
// TfrmSimpleBody: the window of a sub-detail list, the rows that hang under
// one header ("qryHand".."qryHand5") or under one body row ("qryFoot"..
// "qryFoot5") as a nested dataset of their parent. Every module's
// sub-detail window derives from it and only adds columns, defaults and
// checks.
//
// It finds everything through its grid: the view's data source (which the
// module's window binds in its BeforeSetupWindow, BindGridTo) names the
// nested dataset, that dataset's field names the parent, the nested field's
// name chooses the key lists among the server values. It then keeps itself
// in step with the parent by chaining its own handlers in front of or behind
// the handlers the parent and the sub-detail dataset already had; a stored
// handler runs only when there was one.
//
// Its rows are edited only in its edit mode ("維護", Redact), which it allows
// only while the main window edits or inserts the document; while a docked
// sub-detail window edits, the main window's save buttons, its header panel
// and the other sub-detail grids are locked.
#include <vector>

#include "framework/base/BaseCF.h"
#include "framework/double/DoubleCD.h"
#include "framework/single/SimpleBodyContract.h"
#include "platform/data/DataTypes.h"

namespace plat::ui {
class CustomEdit;
class Panel;
}  // namespace plat::ui
namespace plat::dbui {
class Grid;
class DBBandedTableView;
class GridColumn;
}  // namespace plat::dbui
namespace plat::data {
class DataSetField;
}

class TfrmSimpleBody : public TfrmBase, public TSimpleBodyContract {
 public:
  PLAT_DECLARE_CLASS(TfrmSimpleBody)
  explicit TfrmSimpleBody(plat::Component* AOwner);
  ~TfrmSimpleBody() override;

  PLAT_MEMBER(plat::ui::Panel, Panel1);
  PLAT_MEMBER(plat::dbui::Grid, DBGrid);
  PLAT_MEMBER(plat::dbui::DBBandedTableView, DBGridDBBTV);
  PLAT_MEMBER(plat::ui::Bar, DockToolBar);
  PLAT_MEMBER(plat::ui::BarButton, btnRedact_Dock);
  PLAT_MEMBER(plat::ui::BarButton, btnSave_Dock);
  PLAT_MEMBER(plat::ui::Bar, BarG_Redact);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnRedact);

  // ---- Binding and keys ------------------------------------------------------------------
  // A sub-detail window edits rows of its main window's data module and
  // makes no module of its own.
  TDMClass getDMClass() final { return nullptr; }
  // Binds the grid's view to the data source of that name in the main
  // window's data module, for a module's BeforeSetupWindow: the set-up finds
  // the rows through it. Nothing without a main window or its module (a
  // window made on its own).
  void BindGridTo(plat::WideView xDataSourceName);
  plat::data::DataSource* SimpleBodySource() const { return FdsSimpleBody; }
  plat::data::ClientDataSet* SimpleBodyDataSet() const { return FcdsSimpleBody; }
  plat::data::ClientDataSet* SimpleBodyClone() const { return FSimpleBodyClone; }
  plat::data::DataSet* ParentDataSet() const { return FParentDataSet; }
  plat::data::DataSet* RootDataSet() const { return FRootDataSet; }
  const WideString& ParentDataSetKeys() const { return FParentDataSetKeys; }
  void SetParentDataSetKeys(plat::WideView v) { FParentDataSetKeys = WideString(v); }
  const WideString& SimpleBodyKeys() const { return FSimpleBodyKeys; }
  void SetSimpleBodyKeys(plat::WideView v) { FSimpleBodyKeys = WideString(v); }
  // "PARENT->CHILD" entries separated by ",".
  const WideString& LinkFields() const { return FLinkFields; }
  void SetLinkFields(plat::WideView v) { FLinkFields = WideString(v); }
  const WideString& SimpleBodySeqField() const { return FSimpleBodySeqField; }
  void SetSimpleBodySeqField(plat::WideView v) { FSimpleBodySeqField = WideString(v); }
  bool IsSimpleBodySeq() const { return FIsSimpleBodySeq; }
  void SetIsSimpleBodySeq(bool v) { FIsSimpleBodySeq = v; }
  bool EventReSet() const { return FEventReSet; }
  void SetEventReSet(bool v) { FEventReSet = v; }
  int ControlRedact_Dock_Status() const { return FControlRedact_Dock_Status; }
  bool Embedded() const { return TfrmRadical::FEmbed; }
  // The main window's program.
  WideString GetProgramID() override;

  // The parent keys into the stored sub-detail rows, once the document's
  // keys are final (for a body parent: the rows of every body row).
  void SetKeyFromParentDataSet();
  void SetSimpleBodyKeyValues();
  // A new row of a new parent: twenty "~" in every plain-text key but the
  // last, until the real keys arrive.
  void SetSimpleBodyKeyVirtual();
  void SetValueFromParentDataSet();
  WideString FindMaxSimpleBodySeq(plat::data::DataSet* xDataSet, plat::WideView xSeqField);
  WideString GetBodyKeyValues(plat::WideView xBreak);

  // ---- Hooks for modules, in slot order --------------------------------------------------
  virtual bool EnsureSimpleBodyRecord();
  virtual void FocusSimpleBodyGrid(plat::ui::WinControl* xControl);
  virtual void DefaultSimpleBodyData();
  // Totals of the rows into the parent; the base refreshes the clone, and a
  // module's override runs it first.
  virtual void onSimpleBodySumTotal();
  // The module drives the edit buttons itself from now on.
  virtual void ReSetSimpleBodyState(bool xModi);
  virtual void OnReplicate() {}
  // True refuses the post silently (the module has shown its message).
  virtual bool OnCheckDup() { return false; }
  virtual TRecSum SumSimpleBodyRec(plat::WideView, plat::WideView, double&) { return rsYes; }

  // ---- Rows ------------------------------------------------------------------------------
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyEdit() override { return true; }
  bool DoMyDelete(bool xAsk) override;
  bool DoMySave() override;
  bool DoMyCancel(bool xAsk) override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  void SetButtomState() override;
  // The system columns of a new row or of the first change of a stored one.
  void SetSimpleBodyManagerFields(plat::data::DataSet* xDataSet);
  bool CheckSimpleBodyKeyFields(plat::data::DataSet* xDataSet, bool xWithSeq, plat::WideView xKeys);

  bool CopySimpleBodyClone();
  // The sum of a field over the live rows by rounding code (KnlDouble.h),
  // only rows whose field named before "=" in xFilter shows the rest.
  double SumSimpleBodyValues(plat::WideView xField, int xLen, plat::WideView xFilter);
  // The sum written into the parent field while the parent changes, when
  // it differs.
  bool UpdateFromSimplyBody(plat::data::Field* ParentField, plat::WideView SimpleBodyField, int xLen,
                            plat::WideView xFilter);
  bool SimpleBodyCheckDuplicate(plat::data::Field* xField, plat::WideView xFields, bool xSort);
  // The record number of a clone row whose serial range overlaps the row
  // under test; 0 for none.
  int SeriesCheckDuplicate(plat::data::Field* xFieldH, plat::data::Field* xField1, plat::data::Field* xField2,
                           plat::WideView xHeadStr, plat::WideView xSortFields, bool xSort);
  void SetMultiSelOption(bool xValue);
  // A column of a percentage field, still on the plain text editor, edits
  // through the data module's percent mask.
  void SetSimpleBodyPercentMasks();

  // Shows the rows to the person as a dialog. A window docked in its main
  // window is shown in place and so cannot be modal: its panel comes up
  // pinned instead, with the focus in its grid.
  void ShowRows();

  // ---- Edit mode -------------------------------------------------------------------------
  bool Redact() const override { return FRedact; }
  void SetRedact(bool xValue) override;

  // ---- The dock contract -----------------------------------------------------------------
  WideString SimpleBodyParentDataSetName() const override;
  int SimpleBodyDesignWidth() const override { return FDesignWidth; }
  void SetSimpleBodyGridViewText(plat::WideView xText) override;
  void PrepareForDock(bool xExportOutPower) override;
  void DockFitColumnsClick(plat::Component* Sender) override;
  void DockFilterRowClick(plat::Component* Sender) override;

  // ---- Handlers --------------------------------------------------------------------------
  // The last level of the framework's set-up: a module's window has
  // SetupWindow and BeforeSetupWindow (TZqForm) for its own.
  void FormCreate(plat::Component* Sender) final;
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER(FormActivate);
  PLAT_HANDLER_OF(FormClose, plat::Component* Sender, plat::ui::CloseAction& Action);
  // A module's window extends closing, the edit button and the dock's save
  // (the framework's own calls reach its override too).
  PLAT_PUBLISH(FormCloseQuery);
  virtual void FormCloseQuery(plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_PUBLISH(btnRedactClick);
  virtual void btnRedactClick(plat::Component* Sender);
  // The mouse released over the dock's edit button: a press whose click was
  // not handled runs the click of a button left down, or ends the edit mode.
  PLAT_HANDLER(btnRedact_DockMouseUp);
  PLAT_HANDLER(btnRedact_OClick);
  PLAT_PUBLISH(btnSave_DockClick);
  virtual void btnSave_DockClick(plat::Component* Sender);
  PLAT_HANDLER(miRedactClick);
  PLAT_HANDLER(miOKClick) { DoMySave(); }
  PLAT_HANDLER(miCancelClick) { DoMyCancel(true); }
  PLAT_HANDLER(miFirstClick);
  PLAT_HANDLER(miPriorClick);
  PLAT_HANDLER(miNextClick);
  PLAT_HANDLER(miLastClick);
  PLAT_HANDLER(NG2Click);
  PLAT_HANDLER(DBGridEnter);
  // Keys in the grid: Ctrl+Delete deletes a row in edit mode, Enter closes
  // a dialog whose rows rest, Ctrl+C copies only with the export right, and
  // any other key but Left, Up and Down puts the row into edit.
  PLAT_HANDLER_OF(DBGridDBBTVKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(DBGridDBBTVKeyUp, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  // A click in the grid starts the row's edit; a plain left click ends the
  // multiple selection, one with Shift or Ctrl keeps it (ssLeft in Shift:
  // the left button).
  PLAT_HANDLER_OF(DBGridDBBTVMouseDown, plat::Component* Sender, plat::ui::ShiftState Shift);
  // A cell editor opens read-only unless the document and this window both
  // edit.
  PLAT_HANDLER_OF(DBGridDBBTVInitEdit, plat::Component* Sender, plat::dbui::GridColumn* AItem,
                  plat::ui::CustomEdit* AEdit);
  // In a percentage cell the decimal separator is typed only once: a second
  // one only steps over the first.
  PLAT_HANDLER_OF(DBGridDBBTVEditKeyPress, plat::Component* Sender, plat::dbui::GridColumn* AItem,
                  plat::ui::CustomEdit* AEdit, plat::WideChar& Key);
  PLAT_HANDLER(DBGridDBBTVCellDblClick);
  // With DoubleClickToClose a dialog whose rows rest closes.
  PLAT_HANDLER(DBGridDBBTVDblClick);
  PLAT_HANDLER(DBGridDblClick);
  // The grid of an embedded window keeps the focus while it edits.
  PLAT_HANDLER(DBGridExit);
  // A button editor of a column opens the pick window in edit mode.
  PLAT_HANDLER(SimpleBodyButtonEditClick);
  virtual void SimpleBodyCustomDlg(plat::Component* Sender);
  // The dock panel of an embedded window hands its focus to the grid.
  PLAT_HANDLER(DockPanelEnter);
  // Help context of the focused control: "1" and characters 3 to 5 of a
  // header field or of the focused column of a grid.
  WideString EncodeContext(plat::WideView xPrix) override;
  void GetActiveControlIsDBGrid(plat::Component* AControl, bool& xisGrid, bool& xisDBGrid);
  // The field of the focused column of the window's own grid, the control
  // given being that grid (or, with none given, the grid having the focus),
  // with the sub-lines put into edit for the pick to write; null when F2 is
  // not the grid's or the sub-lines are closed.
  plat::data::Field* OwnGridPickField(plat::ui::WinControl* ActiveCtrl);

  // Set by a module: a double click on the grid closes a dialog window; the
  // window is used only as a dialog.
  bool DoubleClickToClose = false;
  bool FisOnlyOpenDlgMode = false;

  // Binds the window to its grid's dataset; a grid without one is an
  // error of the module, raised with the window's name.
  void PrepareDataModule() override;
  // The key lists by the nested field the rows live in.
  void SetEnviroment() override;
  void SetDisplayStyle() override;

 protected:
  void BeforeDestruction() override;
  void Notification(plat::Component* c, plat::Operation op) override;

  // The parent's and the sub-detail dataset's events, chained.
  void ParentDataSetAfterOpen(plat::data::DataSet* DataSet);
  void ParentDataSetOnNewRecord(plat::data::DataSet* DataSet);
  void ParentDataSetOnAfterScroll(plat::data::DataSet* DataSet);
  void ParentDataSetOnAfterPost(plat::data::DataSet* DataSet);
  void ParentDataSetOnAfterCancel(plat::data::DataSet* DataSet);
  void ParentDataSetOnAfterEdit(plat::data::DataSet* DataSet);
  void cdsMainDataSetOnAfterPost(plat::data::DataSet* DataSet);
  void cdsMainDataSetOnAfterCancel(plat::data::DataSet* DataSet);
  void cdsMainDataSetOnAfterEdit(plat::data::DataSet* DataSet);
  void cdsSimpleBodyOnNewRecord(plat::data::DataSet* DataSet);
  void cdsSimpleBodyBeforePost(plat::data::DataSet* DataSet);
  void cdsSimpleBodyAfterPost(plat::data::DataSet* DataSet);
  void cdsSimpleBodyAfterOpen(plat::data::DataSet* DataSet);
  void cdsSimpleBodyBeforeEdit(plat::data::DataSet* DataSet);
  void cdsSimpleBodyAfterEdit(plat::data::DataSet* DataSet);
  void cdsSimpleBodyBeforeDelete(plat::data::DataSet* DataSet);
  void cdsSimpleBodyAfterDelete(plat::data::DataSet* DataSet);
  void cdsSimpleBodyAfterScroll(plat::data::DataSet* DataSet);
  void cdsSimpleBodyAfterCancel(plat::data::DataSet* DataSet);
  void cdsSimpleOnStateChange(plat::Component* Sender);

 private:
  TfrmBase* OwnerWindow() const;
  TDataPhase OwnerDataPhase() const;
  bool RootEditing() const;
  bool ParentIs(plat::WideView name) const;
  WideString NestedFieldName() const;
  void ChainEvents();
  void UnchainEvents();
  void RewriteSimpleBodyKeys();
  void FilterToNewParentRow();
  void ClearParentFilter();
  void EditSimpleBodyOnCell();
  void SetDockCaptionButtons(bool xValue);
  void PinDockPanel();
  void LockOwner(bool xLocked);
  void DisableRedactButtons();
  void ComposeCaption();
  // The main window's code pages and translator, so that the window's texts
  // and messages read as the main window's do.
  void TakeOwnersConverter(TfrmBase* owner);
  // The edit button leads the dock tool bar, whatever a module added.
  void PutRedactButtonFirst();

  plat::data::DataSource* FdsSimpleBody = nullptr;
  plat::data::ClientDataSet* FcdsSimpleBody = nullptr;
  plat::data::DataSet* FParentDataSet = nullptr;
  plat::data::DataSet* FRootDataSet = nullptr;
  // The header of a body parent, whose post, cancel and edit also end or
  // offer the edit mode.
  plat::data::DataSet* FChainedMain = nullptr;
  WideString FParentDataSetKeys;
  WideString FSimpleBodyKeys;
  WideString FLinkFields;
  WideString FSimpleBodySeqField;
  bool FIsSimpleBodySeq = false;
  plat::data::ClientDataSet* FSimpleBodyClone = nullptr;
  bool FRedact = false;
  bool FTryToDoMyPost = false;
  bool FIndependenceControl = false;
  bool FExecuted = false;
  int FControlRedact_Dock_Status = 0;
  bool FEventReSet = true;
  bool FChained = false;
  std::vector<WideString> FParentKeyList;
  std::vector<WideString> FFootKeyList;
  bool FOnSimpleBodyNewRecord = false;
  bool FSimplePressShiftOrCtrl = false;
  bool FFilterRowContains = false;
  int FDesignWidth = 0;

  using Notify = plat::data::DataSetNotifyEvent;
  Notify OriginBeforePost, OriginAfterPost, OriginAfterOpen, OriginAfterEdit, OriginBeforeEdit, OriginAfterDelete,
      OriginBeforeDelete, OriginAfterScroll, OriginOnNewRecord, OriginAfterCancel;
  Notify OriginParentDataSetAfterOpen, OriginParentDataSetOnNewRecord, OriginParentDataSetOnAfterScroll,
      OriginParentDataSetOnAfterPost, OriginParentDataSetOnAfterCancel, OriginParentDataSetOnAfterEdit;
  Notify OrigincdsMainOnAfterPost, OrigincdsMainOnAfterCancel, OrigincdsMainOnAfterEdit;
  plat::NotifyEvent OriginOnStateChange;
};
