#pragma once
// TdmBase (unit BaseCD): the data module of every base maintenance window
// and, through the single-head data module, of every document. It owns the
// window's main client dataset cdsMain and its source dsMain, opens the main
// dataset once the root data module is connected, ties the dataset's events
// to the owning window, keeps the head key list and marks the fields that
// hold personal data so that they show masked and stay read-only.
//
// cdsMain and dsMain are declared in "TdmBase.xml".
#include "framework/forms/DmRadical.h"
#include "platform/data/DataTypes.h"
#include "platform/ui/Types.h"
#include "runtime/SysTypes.h"

namespace plat::data {
class DataSource;
}

// What the base data module asks of its window. The base maintenance window
// fulfils it; an owner without it gets the answers below.
class TBaseFormContract {
 public:
  virtual ~TBaseFormContract() = default;
  // FDataPhase.
  virtual TDataPhase DataPhase() const { return dpBrowse; }
  // FManagerFieldsCheck: the window adds the system columns itself.
  virtual bool ManagerFieldsCheck() const { return false; }
  // FLanguage; empty: the login's language.
  virtual WideString FormLanguage() const { return WideString(); }
  // FHavePISData of the window.
  virtual void SetHavePISData(bool Value) {}
  // Record rights and buttons after the main dataset scrolled.
  virtual void AfterScroll(plat::data::DataSet* DataSet) {}
  // The required-field check before a post; False abandons the post.
  virtual bool CheckField(plat::data::DataSet* DataSet) { return true; }
  // The window's message box in the user's code page.
  virtual int ZqCodeMessageDlg(plat::WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons);
};

// The number of numeric display categories.
inline constexpr int c_iNumberCategoryCount = 21;
// The head key values kept for the current record.
inline constexpr int c_iHeadKeyValueCount = 10;

class TdmBase : public TdmRadical {
 public:
  PLAT_DECLARE_CLASS(TdmBase)
  explicit TdmBase(plat::Component* AOwner);

  // ---- Components ----------------------------------------------------------
  PLAT_MEMBER(plat::data::ClientDataSet, cdsMain);
  PLAT_MEMBER(plat::data::DataSource, dsMain);

  // ---- Public fields -----------------------------------------------------------
  Variant HeadKeyValues[c_iHeadKeyValueCount];
  WideString SeqTable;
  WideString SeqField;
  WideString SerialField;
  WideString SeqDateField;
  WideString NumberFields[c_iNumberCategoryCount];
  int NumberLength[c_iNumberCategoryCount] = {};
  Variant FPIPFeildReadOnly;
  WideString FSimpleBodyPriceFields;
  WideString FSimpleBodyMoneyFields;
  WideString FSimpleBodyMultiUnitFields;
  WideString FSimpleBodyMOCMultiUnitFields;

  const WideString& HeadKeys() const { return FHeadKeys; }

  // ---- Virtual operations, in slot order ------------------------------------------
  void SetProvider() override {}
  virtual void SetHeadKeys(plat::WideView Value);
  virtual void ApplyMainDefaultData() {}
  virtual void SetNumberFieldDisplay() {}
  virtual void SetNumberFieldDisplay2() {}
  virtual void Validate_CMSMF() {}

  bool OpenMainDataSet() override;
  virtual void SetManagerFieldVisible(bool Value);

  // ---- Personal data -------------------------------------------------------------
  // The mask table of program xValue, or an empty text.
  Variant GetPIPFeildOutPutData(plat::WideView xValue);
  void SetPIPFeildOutPutDisplay();
  void SetPISFieldReadOnly();

  // ---- Handlers --------------------------------------------------------------------
  void DataModuleCreate(plat::Component* Sender) override;
  void DataModuleDestroy(plat::Component* Sender) override;
  PLAT_HANDLER_OF(cdsMainNewRecord, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsMainAfterEdit, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsMainBeforeScroll, plat::data::DataSet* DataSet) {}
  virtual void cdsMainAfterScroll(plat::data::DataSet* DataSet);
  PLAT_PUBLISH(cdsMainAfterScroll);
  PLAT_HANDLER_OF(cdsMainBeforePost, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(DataUserFieldValidate, plat::data::Field* Sender);

  // The owner window's side of the contract; nullptr when it has none.
  TBaseFormContract* BaseContract() const;

 protected:
  // What the owner answers, with the neutral answers when it has none.
  TDataPhase OwnerFormDataPhase() const;
  WideString OwnerLanguage() const;
  int OwnerMessageDlg(plat::WideView xMsg, plat::ui::MsgDlgType xDlgType, plat::ui::MsgDlgButtons xButtons);
  WideString ProgramIDForLog() const;

  WideString FHeadKeys;
  plat::data::FieldNotifyEvent FDataUserSourceOnValidate;
  WideString FAllNumberField;
};
