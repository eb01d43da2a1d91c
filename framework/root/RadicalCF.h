#pragma once
// TfrmRadical (unit RadicalCF): the root of every business window. It turns
// the host's initialisation array into a login context, loads the company's
// parameters and the user's rights, connects the data module, gates on the
// database version, composes the caption, and answers the keys every window
// shares (help, pick windows, Enter, diagnostics). Descendants change its
// behaviour through the virtual operations below, declared in slot order.
//
// The window's resource "TfrmRadical.xml" binds OnClose, OnCloseQuery,
// OnDestroy, OnKeyDown and OnKeyPress; the handlers of TZqForm's resource
// resolve to this class's handlers of the same names, FormCreate to
// TZqForm's, which this class's set-up overrides.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/root/DmRadical.h"
#include "framework/root/QBEOwner.h"
#include "framework/root/ZqDialogOwner.h"
#include "framework/root/ZqForm.h"
#include "platform/core/StringList.h"
#include "runtime/MainFormContract.h"
#include "runtime/StavorIniS.h"

namespace plat::data {
class DataSource;
class Field;
}  // namespace plat::data
namespace plat::ui {
class MenuItem;
class PopupMenu;
class WinControl;
}  // namespace plat::ui
class TMT_Doc;

// ---- Rights ---------------------------------------------------------------------

enum TPowerOption : std::uint8_t {
  BasePage0,
  BasePage1,
  BasePage2,
  BasePage3,
  BasePage4,
  BasePage5,
  BasePage6,
  BasePage7,
  BasePage8,
  BasePage9,
  BasePage10,
  BasePage11,
  BasePage12,
  BasePage13,
  BasePage14,
  BasePage0Hide,
  BasePage1Hide,
  BasePage2Hide,
  BasePage3Hide,
  BasePage4Hide,
  BasePage5Hide,
  BasePage6Hide,
  BasePage7Hide,
  BasePage8Hide,
  BasePage9Hide,
  BasePage10Hide,
  BasePage11Hide,
  BasePage12Hide,
  BasePage13Hide,
  BasePage14Hide,
  BaseExec,
  BaseData,
  BaseMoney,
  BasePrice,
  BaseMoneyReadOnly,
  BasePriceReadOnly,
  BaseAdd,
  BaseQuery,
  BaseEdit,
  BaseDelete,
  BaseConfirm,
  BaseUnConfirm,
  BaseOutput,
  BaseInvalid,
  BaseExportOut,
  GroupQuery,
  GroupEdit,
  GroupDelete,
  GroupConfirm,
  GroupUnConfirm,
  GroupOutput,
  GroupInvalid,
  OtherQuery,
  OtherEdit,
  OtherDelete,
  OtherConfirm,
  OtherUnConfirm,
  OtherOutput,
  OtherInvalid,
  DesignCompany,
  DesignPersonal,
};
inline constexpr int c_iPowerOptionCount = 61;

// Set of TPowerOption in 8 bytes: member n is bit n.
using TPowerOptions = plat::EnumSet64<TPowerOption>;
// Every member.
inline constexpr TPowerOptions c_AllPowerOptions =
    TPowerOptions::FromBits((std::uint64_t{1} << c_iPowerOptionCount) - 1);
// Member names in ordinal order ("BasePage0" ... "DesignPersonal").
const char16_t* PowerOptionName(TPowerOption o);

// ---- Kinds declared for descendants -----------------------------------------------

enum TWarrantMode : std::uint8_t { wmNone, wmInstant, wmBatch };
enum TPrintMode : std::uint8_t { pmNone, pmInstant };
enum TClosingMode : std::uint8_t { cmNone, cmStock, cmAccount };
using TDMClass = const plat::ClassInfo*;

// Hint display of the application and the screen's fonts. Every window of
// the process shares them.
struct TApplicationHints {
  int HintPause = 500;
  int HintHidePause = 2500;
  plat::ui::Color HintColor = plat::ui::clInfoBk;
  bool ShowHint = true;
  // Times ShowHint was switched, so a repaint of the hints can be seen.
  int ShowHintToggles = 0;
  plat::ui::Font IconFont;
  plat::ui::Font HintFont;
  plat::ui::Font MenuFont;
};
TApplicationHints& ApplicationHints();

// The hidden key word of the diagnostic tool: installation value
// "DiagnosticKeyWord" (four letters), else this default.
inline constexpr char16_t c_sDefaultHotKeyWord[] = u"QXRZ";
plat::WideString HotKeyWord();

class TfrmRadical : public TZqForm,
                    public TMainFormContract,
                    public TZqDialogOwner,
                    public TQBEOwner,
                    public TRadicalFormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmRadical)
  explicit TfrmRadical(plat::Component* AOwner);

  // ---- Virtual operations, in slot order ---------------------------------------
  void DoFormShow() override;
  virtual void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  virtual void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  virtual void OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  virtual void OpenCtrlF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  virtual void OpenCtrlF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  virtual void OpenCtrlF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl);
  virtual void OnShowAction();
  using ZqFormCore::SetAllClassName;
  virtual void SetAllClassName();
  virtual void SetDisplayStyle();
  virtual void PrepareDataModule();
  virtual void SetEnviroment();
  virtual void BeforeStartComponent() {}
  virtual void BeforeDesign() {}
  virtual void EndDesign();
  virtual void ApplyUserFormStyle();
  bool Initialize(const Variant& xUserInfo) override;
  void SetButtomState() override {}
  // The class of the window's data module, which the window makes (owned by
  // it, in FDM) once its resources are read and before their references to
  // the data module's components are resolved; nullptr for none.
  virtual TDMClass getDMClass();
  void SetModiCounterValue(const WideString& xType, const Variant& xValues, Variant& values) override;

  // The help context F1 asks with, taken from the active control; a window
  // may narrow it. DoGridBug is a hook for descendants and does nothing here.
  virtual WideString EncodeContext(plat::WideView xPrix);
  virtual void DoGridBug() {}
  WideString GetProgramID() override;

  // ---- Start and rights --------------------------------------------------------
  void SetPower(plat::WideView xInput1, plat::WideView xInput2);
  bool ViewForm(bool xStyle);

  // ---- Pick windows ------------------------------------------------------------
  Variant F2openWin(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                    plat::WideView xFilter, bool xMulti, bool xDefault, plat::WideView xFind, int MsgHandle) override;
  Variant F2openWin2(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue,
                     const Variant& xHoldValue, plat::WideView xFilter, bool xMulti, bool xDefault,
                     plat::WideView xFind, int MsgHandle);
  Variant O_F2openWin(plat::WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                      const Variant& xSearchValue, plat::WideView xFilter, bool xMulti, bool xDefault,
                      plat::WideView xFind, int MsgHandle);
  Variant O_F2openWin2(plat::WideView xDataBase, const Variant& xMianKind, const Variant& xSubKind,
                       const Variant& xSearchValue, const Variant& xHoldValue, plat::WideView xFilter, bool xMulti,
                       bool xDefault, plat::WideView xFind, int MsgHandle);
  void F2openFieldWin(plat::data::Field* Field, const Variant& xMianKind, const Variant& xSubKind,
                      const Variant& xSearchValue, plat::WideView xDBVersion);
  void F2openFieldWinEx(plat::data::Field* Field, plat::WideView xFields, plat::WideView xDBVersion, bool xDefault,
                        bool xMulti, const Variant& xAllValue, const Variant& xMianKind, const Variant& xSubKind);
  void F2openDayField(plat::data::Field* Field);
  void F2openPhraseField(plat::data::Field* Field);
  void F2openAddressField(plat::data::Field* Field, plat::data::Field* Field2 = nullptr,
                          plat::data::Field* Field3 = nullptr);
  void F2Array(plat::data::Field* Field, const Variant& xLabel, const Variant& xText);
  void F2Array2(plat::data::Field* Field, const Variant& xTitle, const Variant& xLabel, const Variant& xText1,
                const Variant& xText2);
  WideString F2Metric(const Variant& xLabel, const Variant& xText);
  WideString F2Metric2(const Variant& xTitle, const Variant& xLabel, const Variant& xText1, const Variant& xText2);
  void UDFOpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl, plat::WideView xDBVersion,
                       plat::WideView OpenWin);
  void UDFBodyOpenF2Window(plat::ui::Word& Key, plat::data::Field* Field, plat::WideView xDBVersion,
                           plat::WideView OpenWin);
  // An item with the description and value (the combo's Items collection).
  void AddcxDBImageComboBoxItem(plat::Component* Combo, plat::WideView xDescription, plat::WideView xValue);

  // ---- Grids and data-aware controls ----------------------------------------------
  // The control (nil: the active control) or one of its two nearest owners
  // is a grid, a grid table view or a grid site.
  bool CheckActiveControliscxGrid(plat::Component* Ctrl = nullptr);
  // Points every component of the window bound to a data source of the same
  // name at this one.
  void RelinkDataSource(plat::data::DataSource* DataSource);
  // The focused column of the banded view of the grid around the control;
  // False (abandon the key) when the filter row has the focus.
  bool GetFocusedGridColumn(plat::ui::Control* Ctrl, plat::Component*& Column, WideString& FieldName);
  void FocusControlOutsideGrid(plat::ui::WinControl* Ctrl);

  // ---- Help --------------------------------------------------------------------
  bool F1Help();

  // ---- Code conversion -----------------------------------------------------------
  Variant ConvertDataString(const Variant& xValue);
  Variant RecoverDataString(const Variant& xValue);
  // Interface texts to and from the user's code page; one form only, so that
  // a literal ("資料") is no ambiguous call.
  WideString ConvertUIString(plat::WideView text) override;
  WideString RecoverUIString(plat::WideView text) override;
  Variant StrTransCode(TCodePageChangeType xType, const Variant& xValue);
  void DoDMCodeTranslate();
  void DoUICodeTranslate();
  void ShowVersionInfo();

  // ---- Run-time design: the design copy, the property recorder ------------------------
  // A design works on a copy of the window (FMyFormStyle) that the data
  // module's designer edits while this window hides; an invisible recorder
  // window (FProp) keeps the state at the start, the layout the design
  // started from and the changes, and answers the layout to store.
  //
  // Starts a design: xScope below 0 designs FXML as loaded, 0 or more with
  // the user-defined header fields placed as their definitions say now. A
  // second call while the designer is active only switches it off.
  void BeginDesign(int xScope);
  // The copy takes the live window's geometry, loses what cannot be designed
  // and shows the body columns in a placeholder grid.
  void PrepareDesignForm(TfrmRadical* xLive, TfrmRadical* xCopy);
  // FXML with the Parent of each user-defined header control replaced by the
  // container its definition in FMainUDFField names.
  WideString ApplyUDFParents();
  // The layout to store while a recorder exists (from BeginDesign until
  // EndDesign frees it); otherwise FXML, the layout as loaded.
  WideString GetXML();

  // On the recorder: the three documents for the copy xForm and the layout
  // text xDoc (an empty text is the empty layout).
  void SetForm(plat::ui::Form* xForm, plat::WideView xDoc);
  void RecordFormProps(plat::ui::Form* xForm);
  void RecordControlProps(plat::ui::Control* xControl);
  // Records the current properties of the selected components, each
  // converted back from the interface's code page.
  void PropChanged(const std::vector<plat::Component*>& Selections);
  void RecordModiProp(plat::Component* xComponent, plat::WideView xProp, plat::WideView xValue);
  void SetModiDefAttr(plat::WideView xCompName, plat::WideView xProp, plat::WideView xValue);
  // The loaded layout with the changes merged in, reduced against the start.
  WideString GetOverText();
  // The designer's change notice, with the selection.
  void WMDesignerModified(plat::WinMessage& Message);
  // In the close handler: the copy's place goes into the changes, the
  // designer stops and the copy goes.
  void FinishDesign();
  // Set while FinishDesign runs: the designer's stop closes this window once more.
  bool FEndingDesign = false;

  // The state of the copy at the start, the layout plus the changes, and the
  // changes of this design.
  std::unique_ptr<TMT_Doc> FOldProp;
  std::unique_ptr<TMT_Doc> FUserDef;
  std::unique_ptr<TMT_Doc> FModiDef;

  PLAT_MEMBER(plat::ui::PopupMenu, FormDesignPop);
  PLAT_MEMBER(plat::ui::MenuItem, NAlignToGrid);
  PLAT_MEMBER(plat::ui::MenuItem, NAlignment);
  PLAT_MEMBER(plat::ui::MenuItem, NSize);
  PLAT_MEMBER(plat::ui::MenuItem, NCaption);
  PLAT_MEMBER(plat::ui::MenuItem, NCompVisible);
  PLAT_MEMBER(plat::ui::MenuItem, NVisible);
  PLAT_MEMBER(plat::ui::MenuItem, NInVisible);
  PLAT_MEMBER(plat::ui::MenuItem, Undo1);
  PLAT_MEMBER(plat::ui::MenuItem, Redo1);
  PLAT_MEMBER(plat::ui::MenuItem, NClose);
  PLAT_HANDLER(FormDesignPopPopup);
  PLAT_HANDLER(NAlignToGridClick);
  PLAT_HANDLER(NAlignmentClick);
  PLAT_HANDLER(NSizeClick);
  PLAT_HANDLER(NCaptionClick);
  PLAT_HANDLER(NCompVisibleClick);
  PLAT_HANDLER(NVisibleClick);
  PLAT_HANDLER(NInVisibleClick);
  PLAT_HANDLER(Undo1Click);
  PLAT_HANDLER(Redo1Click);
  PLAT_HANDLER(NCloseClick);

  // ---- Stored layouts: loading, applying and saving a design ----------------------------
  // The layout stored for this user, program and language, loaded on the
  // first read (from the personal row, else the company row, with the
  // program's user-defined fields merged in) and kept for the window's life.
  TMT_Doc& UserFormStyle() { return GetUserFormStyle(); }
  TMT_Doc& GetUserFormStyle();
  // The next sequence text of the program's user-defined-field row.
  WideString GetADMTBSEQ();
  // xXML without the first Component elements whose IDs begin "ed", "lbl"
  // and "btn" + xField.
  static WideString CutXML(plat::WideView xXML, plat::WideView xField);
  // The layout's element xID takes the content of the tag element (Parent,
  // OpenWin) of the document's element of that ID; an empty or missing value
  // changes nothing.
  static WideString MergeUDFTag(plat::WideView xLayout, plat::WideView xDocument, plat::WideView xID,
                                plat::WideView xTag);
  // Shows the body's user-defined fields that the document names, with
  // their labels and pick buttons.
  void ApplyBodyUDFFields(plat::WideView xDocument);
  // The names of the window's invisible controls, separated by ",".
  WideString GetInvisibleControls();

  std::unique_ptr<TMT_Doc> FUserFormStyle;

 protected:
  // The layout a finished design leaves to store.
  virtual WideString DesignResultText();

 public:
  // ---- Contracts ---------------------------------------------------------------------
  plat::ui::Form& Window() override { return *this; }
  TBrokers* Brain() const override { return FBrain; }
  // The query dialog's view of the window.
  bool QBEIsSuperUser() const override { return FIsSuperUser; }
  WideString QBEDBName() const override { return FDBName; }
  bool QBEIsQXRSYSTable() const override { return FIsQXRSYSTable; }
  const TQBEOptionDic& QBEOptionDic() const override;
  TdmRadical* QBEDataModule() const override { return FDM; }
  int DateType() const override { return FDateType; }
  WideString DateSign() const override { return FDateSign; }
  WideString DBVersion() const override { return FDBVersion; }
  WideString PIS_DataPhase() const override { return FPIS_DataPhase; }
  Variant GetEnvData() const override { return FEnvData; }
  plat::ui::Form* PropertyRecorder() const override { return FProp; }
  int UIChangeType() const override { return static_cast<int>(ZqFormCore::UIChangeType()); }
  WideString UICodePage() const override { return ZqFormCore::UICodePage(); }
  WideString OSCodePage() const override { return ZqFormCore::OSCodePage(); }
  bool ActiveAdvDataControl() const override;
  TMessageWindowContract* CreateMessageWindow(TBrokers& owner) override;

  // ---- Window handlers (bound by the resources) ------------------------------------
  // Set-up steps of the framework's levels override FormCreate, each running
  // its base first; none publishes it again.
  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormClose, plat::Component* Sender, plat::ui::CloseAction& Action);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER(FormDestroy);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormKeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(FormPaint);
  PLAT_HANDLER(FormResize);
  PLAT_HANDLER(FormActivate);

  // Rebuilds the caption: OriginalCaption, the version text when
  // ShowCaptionDetail, StatusCaption.
  void RebuildCaption();
  // Whether the module runs as a library inside the host; a test window
  // answers what its test needs.
  virtual bool RunsAsLibrary() const;
  // The owner window of the window system: 0 for the desktop.
  plat::winsys::HWND OwnerWindow() const { return FOwnerWindow; }
  bool AppWindowStyle() const { return FAppWindowStyle; }
  // Times the host's parent window was asked to repaint.
  int ParentRepaints() const { return FParentRepaints; }

  // ---- Fields, in declaration order ----------------------------------------------
  int FDateType = 1;
  WideString FDateSign;
  TPowerOptions FAppPower;
  TdmRadical* FDM = nullptr;
  TDBServerType FSQLType = dtMSSQL;
  Variant FSysList;
  WideString FPRID;
  WideString FLanguage;
  plat::winsys::HWND FParentWnd = 0;
  WideString FGroupList;
  WideString FDBDate;
  WideString FDBName;
  WideString FInstallPath;
  WideString FiniFileName;
  bool FIsQXRSYSTable = false;
  WideString FPDMInstallPath;
  WideString FPDMCOMPANY;
  WideString FPDMDATAPATH;
  bool FViewPDMItem = false;
  plat::StringList FERPIIPlatformList;
  TZqForm* FDSNForm = nullptr;
  Variant FEnvData;
  WideString FHotKey;
  WideString FDBVersion;
  WideString FProgBaseOnDBVersion;
  WideString FPIS_DataPhase;
  plat::Component* SelectedComp = nullptr;
  bool FIsDesignMode = false;
  WideString FDesignCaption;
  WideString FXML;
  bool FIsSuperUser = false;
  WideString FRequiredFields;
  bool Error = false;
  bool ShowCaptionDetail = true;
  WideString OriginalCaption;
  WideString StatusCaption;
  bool FHavePortal = false;
  bool FDebug = false;
  WideString FSmarTeamPath;
  Variant FMainUDFField;
  bool FCanOpenF2 = true;
  TfrmRadical* FProp = nullptr;
  bool FEmbed = false;
  bool FDesignState = false;
  plat::ui::Control* FSelectComponent = nullptr;
  WideString FDesignInvisibleFields;
  WideString FDesignNoBlankFields;
  plat::ui::Form* FSelfProgramForm = nullptr;
  TfrmRadical* FMyFormStyle = nullptr;
  WideString FVisibleBodyUDFField;
  Variant FCompanyList;
  // Created by FormCreate, freed by FormDestroy.
  TQBEOptionDic* FQBEOptionDic = nullptr;
  WideString FDesignNowVisibleChangeFields;
  // The version text of the caption, taken once the version gate passed.
  WideString FVersionCaption;

  // ---- Published properties' accessors --------------------------------------------
  const WideString& Progver() const { return FProgver; }
  void SetProgver(plat::WideView v) { FProgver = WideString(v); }
  const WideString& ModiCounterFun() const { return FModiCounterFun; }
  void SetModiCounterFun(plat::WideView v) { FModiCounterFun = WideString(v); }
  bool Embed() const { return FEmbed; }
  void SetEmbed(bool v) { FEmbed = v; }
  const WideString& PRID() const { return FPRID; }
  void SetPRID(plat::WideView v) { FPRID = WideString(v); }
  const WideString& RadicalLanguage() const { return FLanguage; }
  void SetRadicalLanguage(plat::WideView v) { FLanguage = WideString(v); }
  const WideString& Condition() const { return FCondition; }
  void SetCondition(plat::WideView v) { FCondition = WideString(v); }
  const WideString& PIS_DataPhaseText() const { return FPIS_DataPhase; }
  void SetPIS_DataPhase(plat::WideView v) { FPIS_DataPhase = WideString(v); }
  bool IsDesignMode() const { return FIsDesignMode; }
  bool IsSuperUser() const { return FIsSuperUser; }
  const plat::StringList& ERPIIPlatformList() const { return FERPIIPlatformList; }

 protected:
  ~TfrmRadical() override;
  void ResourcesRead() override;
  void WMMove(plat::WinMessage& Message);
  void WMOpenF2Window(plat::WinMessage& Message);
  void WMOpenF3Window(plat::WinMessage& Message);
  void WMOpenF4Window(plat::WinMessage& Message);
  void WMCloseRequest(plat::WinMessage& Message);
  // Asks the window to close once the posted messages are handled.
  void PostCloseRequest();
  // Window-creation parameters: the owner window and the application-window
  // (taskbar button) style.
  void CreateParams();

 private:
  // The grid column a control without a name edits: false to abandon the key.
  // The caption of the first button of a column's editor (its OpenWin
  // text) and the field the column is bound to.
  WideString ColumnButtonCaption(plat::Component* Column);
  plat::data::Field* ColumnField(plat::Component* Column);
  bool ColumnOfUnnamedControl(plat::ui::WinControl* ActiveCtrl, WideString& name, plat::Component*& column);
  void ApplyDateSeparator();
  void RepaintParentWindow();
  // Data labels and pick buttons show their values again (masked or not).
  void RefreshDataLabels();
  void HandleHotKey(plat::ui::Word& Key, plat::ui::ShiftState Shift, plat::WideChar ch);
  void ToggleCaptionDetail();
  void OpenWindowOfKey(plat::ui::Word& Key, bool ctrl);
  void StandAloneLogin();
  // The start-up from the host's array, in the order Initialize runs them.
  void CheckHostArray(const Variant& xUserInfo);
  void TakeIdentity(const Variant& xUserInfo);
  WideString StartLoginContext();
  void ComposeCaption(const WideString& programID);
  bool ServerConfirms(plat::WideView checkName, const Variant& value);
  bool DatabaseIsCurrent();
  void AppendVersionCaption();
  void LoadPlatformList();
  void TakeParentAndVoucher(const Variant& xUserInfo);
  void ReadDatabaseAndRights();
  void PrepareDesignCaption();
  bool MoneyPower() const { return FAppPower.Contains(BaseMoney) || FAppPower.Contains(BaseMoneyReadOnly); }
  bool PricePower() const { return FAppPower.Contains(BasePrice) || FAppPower.Contains(BasePriceReadOnly); }
  void RecordLookup(const Variant& xMianKind, const Variant& xSubKind, const Variant& xSearchValue);

  plat::winsys::HWND FOwnerWindow = 0;
  bool FAppWindowStyle = false;
  int FParentRepaints = 0;
};
