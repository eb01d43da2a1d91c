#pragma once
// TfrmBase (unit BaseCF): the base maintenance window every business window
// and every sub-detail window derives from. On top of the root business form
// it keeps the data phase of the main record, derives the user's rights
// Booleans (per record when record-level control is on), enables the ribbon
// buttons, runs the record operations (add, edit, delete, query, save,
// cancel, close) as overridable operations in slot order, navigates the
// main dataset, checks the required fields before a post and hands query
// conditions to the data module unchanged.
//
// The window's components are declared in "TfrmBase.xml"; its data module
// is a TdmBase (or a descendant), the class the module window names in
// getDMClass.
#include <map>
#include <vector>

#include "framework/base/BaseCD.h"
#include "framework/root/RadicalCF.h"
#include "platform/ui/Bars.h"

namespace plat {
class MemoryStream;
}
namespace plat::data {
class ClientDataSet;
class DataSet;
class Field;
}  // namespace plat::data
namespace plat::dbui {
class FilterCriteria;
class FilterCriteriaItem;
class GridColumn;
}  // namespace plat::dbui
namespace plat::ui {
class Bar;
class BarButton;
class BarLargeButton;
class BarSubItem;
class CustomImageList;
class Form;
class RibbonTab;
class StatusBar;
class Style;
}  // namespace plat::ui

class TQBEForm;

class TfrmBase : public TfrmRadical, public virtual TBaseFormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmBase)
  explicit TfrmBase(plat::Component* AOwner);

  // ---- Components ------------------------------------------------------------
  PLAT_MEMBER(plat::ui::StatusBar, Status);
  PLAT_MEMBER(plat::ui::Style, cxStyle_Content);
  PLAT_MEMBER(plat::ui::Style, cxStyle_odd);
  PLAT_MEMBER(plat::ui::Style, cxStyle_Selected);
  PLAT_MEMBER(plat::ui::Style, cxStyle_InActive);
  PLAT_MEMBER(plat::ui::RibbonTab, RbTabData);
  PLAT_MEMBER(plat::ui::RibbonTab, RBTabFeatures);
  PLAT_MEMBER(plat::ui::Bar, BarG_Edit);
  PLAT_MEMBER(plat::ui::Bar, BarG_Print);
  PLAT_MEMBER(plat::ui::Bar, BarG_Nav);
  PLAT_MEMBER(plat::ui::Bar, BarG_ViewImage);
  PLAT_MEMBER(plat::ui::Bar, BarG_Management);
  PLAT_MEMBER(plat::ui::Bar, BarG_Customer);
  PLAT_MEMBER(plat::ui::Bar, BarG_SaveView);
  PLAT_MEMBER(plat::ui::Bar, BarG_DesignM);
  PLAT_MEMBER(plat::ui::Bar, BarG_DesignD);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnAdd);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnQuery);
  PLAT_MEMBER(plat::ui::BarButton, btnEdit);
  PLAT_MEMBER(plat::ui::BarButton, btnDelete);
  PLAT_MEMBER(plat::ui::BarSubItem, btnSubPrint);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnDPrint);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnPrior);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnNext);
  PLAT_MEMBER(plat::ui::BarButton, btnFirst);
  PLAT_MEMBER(plat::ui::BarButton, btnLast);
  PLAT_MEMBER(plat::ui::BarSubItem, btnReFresh);
  PLAT_MEMBER(plat::ui::BarLargeButton, miViewItem);
  PLAT_MEMBER(plat::ui::BarLargeButton, miViewPDM);
  PLAT_MEMBER(plat::ui::BarSubItem, miGPM1);
  PLAT_MEMBER(plat::ui::BarButton, miGPM3);
  PLAT_MEMBER(plat::ui::BarButton, miGPM4);
  PLAT_MEMBER(plat::ui::BarButton, miDesign);
  PLAT_MEMBER(plat::ui::BarButton, miRestore);
  PLAT_MEMBER(plat::ui::BarButton, NG2);
  PLAT_MEMBER(plat::ui::BarButton, miUGSRestore);
  PLAT_MEMBER(plat::ui::BarButton, miMainUDFRestore);
  PLAT_MEMBER(plat::ui::BarButton, miBodyUDFRestore);
  PLAT_MEMBER(plat::ui::BarButton, miToolBar);
  PLAT_MEMBER(plat::ui::BarButton, miManager);
  PLAT_MEMBER(plat::ui::CustomImageList, ImageList1);
  PLAT_MEMBER(plat::ui::CustomImageList, ilLarge);
  PLAT_MEMBER(plat::ui::CustomImageList, ilSmall);

  // ---- Virtual operations, in slot order ----------------------------------------
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  using TfrmRadical::SetAllClassName;
  void SetAllClassName() override;
  void SetDisplayStyle() override;
  void PrepareDataModule() override;
  void SetEnviroment() override;
  void SetButtomState() override;
  virtual bool DoMyAdd(bool xClearRemember);
  virtual bool DoMyEdit();
  virtual bool DoMyDelete(bool ask);
  virtual bool DoMyQuery();
  virtual bool DoMyPrint();
  // Abstract here: the single-table, header/body and sub-detail windows save.
  virtual bool DoMySave();
  virtual bool DoMyCancel(bool ask);
  virtual bool DoMyClose();
  virtual bool DoViewItem();
  virtual bool ViewPDMFile();
  virtual void SetPowerFlags();
  virtual void DoMyRefresh();
  virtual bool KeepDataOnSaveError();
  virtual void SetViewDesignButtons();
  virtual bool GetPubDesignSetting(plat::StringList& list);
  virtual bool DoMyDesign(int scope);
  virtual bool DoMainUDFRestore();
  virtual void AfterUDFRestore(plat::WideView kind) {}
  virtual bool DoBodyUDFRestore();
  virtual bool CanRestoreCompanyDesign();
  virtual bool CanRestorePersonalDesign();
  virtual bool CanRestoreGridSetting();
  virtual bool CanRestoreMainUDF();
  virtual bool CanRestoreBodyUDF();
  virtual bool DoRestoreDefault();
  virtual bool LoadSimpleBodySetting(WideString& xGridText);
  virtual bool DoUGSRestore();
  virtual void GridFilterHook(plat::dbui::FilterCriteria* Sender, plat::data::DataSet* DataSet,
                              const WideString& FilterText) {}
  virtual bool NumericalFilterAnalysis(plat::WideView xEditMask, plat::WideView xValue, WideString& xResult,
                                       plat::WideView xKind);
  virtual void cxGridDataControllerFilterBeforeChange(plat::dbui::FilterCriteria* Sender, plat::data::DataSet* DataSet,
                                                      const WideString& FilterText);
  virtual void cxGridDataControllerFilterFormatFilterTextValue(plat::dbui::FilterCriteria* Sender,
                                                               plat::dbui::FilterCriteriaItem* AItem,
                                                               const Variant& AValue, WideString& ADisplayValue);
  bool CheckField(plat::data::DataSet* xDataSet) override;
  virtual void EnableCtrls(plat::data::DataSetState Value);
  void AfterScroll(plat::data::DataSet* xDataSet) override;
  virtual void DoFieldsDisplay();
  virtual void DoLoadGridSetting(bool xSetInitField);
  virtual bool SetGridSetting2DB(plat::StringList& xData);
  virtual bool GridStoreToStream(plat::MemoryStream& xStream);

  // Further overridable operations.
  virtual void SetTableIndex(plat::data::ClientDataSet* DataSet, plat::WideView xWhere, plat::WideView xOrder);
  WideString EncodeContext(plat::WideView xPrix) override;

  // ---- Numeric formats, field restrictions, screen set-up (BaseCFDisplay.cpp) ----------
  // xMode "ReadOnly" or "Disabled"; the entries applied to a grid column
  // leave xList.
  void ApplyFieldRestriction(WideString& xList, plat::WideView xMode);
  // An item (description, value) on a grid column edited as an image combo;
  // a column edited otherwise is left alone.
  void AddcxDBImageComboBoxItem2Column(plat::dbui::GridColumn* xDBColumn, plat::WideView xDescription,
                                       plat::WideView xValue);
  // The button-state code's view of bar items: shown (ivAlways) or not.
  static bool cxBarItemBoolean(plat::ui::BarItemVisible Value) { return Value == plat::ui::ivAlways; }
  static plat::ui::BarItemVisible cxBarItemVisible(bool Value) {
    return Value ? plat::ui::ivAlways : plat::ui::ivNever;
  }
  PLAT_HANDLER(dxRibbon1MinimizedChanged);
  const WideString& RecordCurrencyField() const override { return CurrencyField; }
  const WideString& CurrencyDecimalFields(int k) const override;
  const Variant& CurrencyRows() const override { return FALLCMSMF; }

  // ---- Stored grid and page settings (BaseCFViews.cpp) -----------------------------------
  // The layouts of the sub-detail grids ("[N]layout[/N]" each, N the form's
  // class name without its first letter) and the states of their dock
  // panels; the dialog sub-detail grids' layouts. Empty after an error,
  // which is logged.
  void SaveSimpleBodyGridViewStream(WideString& xText);
  void SaveSimpleBodyDlgGridViewStream(WideString& xText);
  // The page text, followed by the sub-detail grid section, into the user's
  // row of every company he may log into: all companies or none.
  void SaveUserPageSetting(plat::WideView xPageText);
  // Stored-properties hooks: a view stores none of its own properties; a
  // column keeps its place (band and place in it, or its index in a plain
  // view), width, visibility and sort, all that makes a view the user saved.
  PLAT_HANDLER_OF(GridViewGetStoredProperties, plat::Component* Sender, plat::StringList& AProperties);
  PLAT_HANDLER_OF(BandColumnGetStoredProperties, plat::Component* Sender, plat::StringList& AProperties);

  // ---- Grid filters (BaseCFFilter.cpp) ---------------------------------------------------
  // (the operations are virtual, above)

  // ---- Restores and the Excel export field list (BaseCFRestore.cpp) ----------------------
  virtual void DoLoadExcelSetting(bool xBodyCall, Variant& xFieldList);
  PLAT_HANDLER(dxRibbon1Click);
  // xText without the element of body field xField ("UDF01" ...): from
  // "<Component ID=\"cdsBody1" + xField up to its first "</Component>".
  static WideString CutBodyUDFXML(plat::WideView xText, plat::WideView xField);

  // ---- Data phase, rights and required fields ----------------------------------------
  void SetDataPhase(TDataPhase Value);
  bool CheckRequiredFields(plat::data::DataSet* DataSet, plat::WideView xFieldList);
  void AddRequiredFields(plat::WideView xFields);
  void RemoveRequiredFields(plat::WideView xFields);
  // The currency rows; the query itself belongs to the ribbon services.
  void LoadALLCMSMF();

  // ---- Contract of the base data module ------------------------------------------------
  TDataPhase DataPhase() const override { return FDataPhase; }
  bool ManagerFieldsCheck() const override { return FManagerFieldsCheck; }
  WideString FormLanguage() const override { return FLanguage; }
  void SetHavePISData(bool Value) override { ZqFormCore::SetHavePISData(Value); }
  int ZqCodeMessageDlg(plat::WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons) override {
    return ZqFormCore::ZqCodeMessageDlg(xMsg, xDlgType, xButtons);
  }

  // The data module as a base data module and its main dataset; nullptr
  // when the window has none.
  TdmBase* BaseDM() const;
  plat::data::ClientDataSet* MainDataSet() const;

  // ---- Window handlers (bound by the resources) --------------------------------------
  void FormCreate(plat::Component* Sender) override;
  PLAT_HANDLER(FormShow);
  PLAT_HANDLER(FormActivate);
  PLAT_HANDLER_OF(FormClose, plat::Component* Sender, plat::ui::CloseAction& Action);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);

  PLAT_HANDLER(btnAddClick);
  PLAT_HANDLER(btnQueryClick);
  PLAT_HANDLER(btnEditClick);
  PLAT_HANDLER(btnDeleteClick);
  PLAT_HANDLER(btnFirstClick);
  PLAT_HANDLER(btnPriorClick);
  PLAT_HANDLER(btnNextClick);
  PLAT_HANDLER(btnLastClick);
  PLAT_HANDLER(miAddClick) { btnAddClick(Sender); }
  PLAT_HANDLER(miQueryClick) { btnQueryClick(Sender); }
  PLAT_HANDLER(miEditClick) { btnEditClick(Sender); }
  PLAT_HANDLER(miDeleteClick) { btnDeleteClick(Sender); }
  PLAT_HANDLER(miFirstClick) { btnFirstClick(Sender); }
  PLAT_HANDLER(miPriorClick) { btnPriorClick(Sender); }
  PLAT_HANDLER(miNextClick) { btnNextClick(Sender); }
  PLAT_HANDLER(miLastClick) { btnLastClick(Sender); }
  PLAT_HANDLER(miExitClick);
  PLAT_HANDLER(miViewItemClick);
  PLAT_HANDLER(miViewPDMClick);
  PLAT_HANDLER(miGPM3Click) {}
  PLAT_HANDLER(miGPM4Click) {}
  PLAT_HANDLER(miDesignClick);
  PLAT_HANDLER(miReStoreClick);
  PLAT_HANDLER(NG2Click);
  PLAT_HANDLER(NGClick) { NG2Click(Sender); }
  PLAT_HANDLER(miUGSRestoreClick);
  PLAT_HANDLER(miMainUDFRestoreClick);
  PLAT_HANDLER(miBodyUDFRestoreClick);
  PLAT_HANDLER(miToolBarClick);
  PLAT_HANDLER(miManagerClick);

  // ---- Fields, in declaration order --------------------------------------------------
  WideString FPriceFields;
  WideString FMoneyFields;
  WideString FMultiUnitFields;
  WideString FMOCMultiUnitFields;
  TDataPhase FDataPhase = dpBrowse;
  bool FOneRec = false;
  WideString FViewItemField;
  bool FViewItem = false;
  bool FSaveError = false;
  bool FAllowDirectOpenF2Window = false;
  bool FIsAddRequiredFieldsFromADMMD = true;
  bool FIsAddPriceFieldsFromADMMD = true;
  bool FIsAddMoneyFieldsFromADMMD = true;
  plat::StringList FGridSetting;
  plat::StringList FUserPageSetting;
  plat::StringList FNewUserPageSetting;
  bool FAlreadyFormShow = false;
  bool FIsZqSimpleBodyCF = false;
  bool FManagerFieldsCheck = false;
  bool FMultiHeadCanLoadGridSetting = false;
  WideString FMultiStreamStr;
  TQBEForm* FQbeForm = nullptr;
  int FDefaultBodyFixedCols = -1;
  int FBodyFixedCols = -1;
  WideString FBodyInvisibleFields;
  WideString FUserBodyInvisibleFields;
  WideString FFreeFilterFieldName;
  std::map<WideString, WideString> FEditMaskList;
  bool AddPower = false;
  bool QueryPower = false;
  bool EditPower = false;
  bool DeletePower = false;
  bool ConfirmPower = false;
  bool UnConfirmPower = false;
  bool OutputPower = false;
  bool MoneyPower = false;
  bool MoneyReadOnly = false;
  bool PricePower = false;
  bool PriceReadOnly = false;
  bool FisDeleteMain = false;
  bool InvalidPower = false;
  bool ExportOutPower = false;
  Variant FALLCMSMF;
  bool FDoSetDataPhase = false;
  bool CompanyDesignPower = false;
  bool PersonalDesignPower = false;
  WideString CurrencyField;
  WideString CMSMFFields[5];
  std::vector<plat::ui::Form*> FSimpleBodyFormList;
  WideString FSimpleBodyGridViewStream;
  std::vector<plat::ui::Form*> FSimpleBodyDlgFormList;
  WideString FSimpleBodyDlgGridViewStream;
  WideString FSimpleBodyDlgStreamStr;

  // ---- Published properties' accessors --------------------------------------------------
  bool OneRec() const { return FOneRec; }
  void SetOneRec(bool v) { FOneRec = v; }
  bool SaveError() const { return FSaveError; }
  void SetSaveError(bool v) { FSaveError = v; }
  bool AlreadyFormShow() const { return FAlreadyFormShow; }

 protected:
  ~TfrmBase() override;

 private:
  // The five record rights from one set of members (Base, Group or Other).
  void TakeRecordRights(TPowerOption edit, TPowerOption del, TPowerOption confirm, TPowerOption unconfirm,
                        TPowerOption invalid);
  WideString PhaseText(plat::data::DataSetState Value);
  void FocusRequiredField(plat::data::DataSet* DataSet, plat::data::Field* Field);
};

// Replaces the first occurrence of xOld (exact case) by xNew when the two
// differ ignoring case; the result is trimmed either way.
WideString ReplaceFirstAndTrim(plat::WideView xText, plat::WideView xOld, plat::WideView xNew);
