#pragma once
// TdmBase (unit BaseCD): the data module of every base maintenance window
// and, through the single-head data module, of every document. It owns the
// window's main client dataset cdsMain and its source dsMain, opens the main
// dataset once the root data module is connected, ties the dataset's events
// to the owning window, keeps the head key list and marks the fields that
// hold personal data so that they show masked and stay read-only.
//
// cdsMain and dsMain are declared in "TdmBase.xml".
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/root/DmRadical.h"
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
  // Currency-dependent display. The field-list text naming, per dataset,
  // the field that holds the record's currency (CurrencyField).
  virtual const WideString& RecordCurrencyField() const;
  // The field-list text of currency category k (CMSMFFields[k], 0 to 3):
  // its fields show the decimals MF003 to MF006 of the record's currency.
  virtual const WideString& CurrencyDecimalFields(int k) const;
  // The rows of the currency table, each [MF001 .. MF006] (FALLCMSMF).
  virtual const Variant& CurrencyRows() const;
};

// One entry of a field-list text ("cdsMain:TC001,TC002;cdsBody1:TD003"):
// the entry as written, its dataset name and its field names.
struct TFieldListEntry {
  WideString text;
  WideString dataSet;
  std::vector<WideString> fields;
};
// The entries of a field-list text, empty entries left out.
std::vector<TFieldListEntry> FieldListEntries(plat::WideView list);

// The field list of one numeric category. Each assignment takes a new stamp,
// so that the parsed lists are made again only after a list was given anew:
// every number a rule writes looks them up.
class TNumberFieldList {
 public:
  TNumberFieldList& operator=(plat::WideView text);
  const WideString& Text() const { return text_; }
  operator const WideString&() const { return text_; }
  std::uint64_t Stamp() const { return stamp_; }
  // The stamp the latest assignment of any list took.
  static std::uint64_t LatestStamp();

 private:
  WideString text_;
  std::uint64_t stamp_ = 0;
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
  TNumberFieldList NumberFields[c_iNumberCategoryCount];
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
  // Installs the entry and display handlers and the formats of every listed
  // numeric field of an open dataset; a field keeps the handlers it has.
  virtual void SetNumberFieldDisplay();
  // Cuts the formats of the currency-dependent fields to the decimals of
  // their categories again.
  virtual void SetNumberFieldDisplay2();
  // A module sets the decimals of the currency categories here, usually
  // through CheckCMSMF on its document's currency field.
  virtual void Validate_CMSMF() {}

  bool OpenMainDataSet() override;
  virtual void SetManagerFieldVisible(bool Value);

  // ---- Numeric display formats ------------------------------------------------------
  // xFormat cut to xLen decimals ("#,##0.##########" with 2: "#,##0.##");
  // xLen -1 takes the decimals of the field's category among 0 to 10 (10
  // when it is in none). 10 or more, or any fault, keeps xFormat.
  WideString CutCurrentNumber(plat::data::Field* xField, plat::WideView xFormat, int xLen);
  // The currency row of the field's value: xOut := [MF002 .. MF006]. False
  // for an empty value, another database or no loaded currency rows.
  // xCheckName, xCheckType and xAllValues are what modules pass ("CMSMF",
  // "01", empty); the rows are the window's, so they are not read.
  bool CheckCMSMF(plat::data::Field* xField, plat::WideView xCheckName, plat::WideView xCheckType,
                  const Variant& xAllValues, Variant& xOut, plat::WideView xDataBase);
  PLAT_HANDLER_OF(NumberFieldSetText, plat::data::Field* Sender, const WideString& Text);
  PLAT_HANDLER_OF(NumberFieldGetText, plat::data::Field* Sender, WideString& Text, bool DisplayText);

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

 private:
  // A numeric category's field list as parsed from NumberFields[i], with
  // its entries' texts and field names in capitals; parsed again whenever
  // the text changed. Entering a number reads the lists on every keystroke
  // that writes a field.
  struct TParsedNumberList {
    bool parsed = false;
    std::uint64_t stamp = 0;
    std::vector<TFieldListEntry> entries;
    std::vector<WideString> upperTexts;
    std::vector<std::vector<WideString>> upperNames;
  };
  // Parses the lists given anew since they were last read; a change
  // forgets every field's categories.
  void RefreshNumberLists();
  // The latest stamp of any list when the lists were last read: while no
  // list anywhere was given anew since, none needs a look.
  std::uint64_t FNumberListsSeen = ~std::uint64_t{0};
  // The display or edit format cut to a number of decimals, kept for the
  // format and decimals asked last.
  struct TCutFormat {
    WideString source;
    int len = -1;
    WideString cut;
  };
  TCutFormat FCutFormats[2];
  const WideString& CutFormatKept(int which, plat::WideView format, int len);

  // What the lists say of one field, which depends only on the names of the
  // field and its dataset: the categories 0 to 10 that mention it (bit i,
  // the decimals of the formats) and the first category that lists it for
  // its dataset (the rounding of a typed value), -1 for none. Every number
  // typed asks this twice or more, so it is kept per field until a list
  // changes; a field renamed, or moved to a dataset of another name, is
  // looked up again. The decimals themselves (NumberLength) are read at use.
  struct TNumberFieldCategories {
    bool known = false;
    WideString dataSet;
    WideString field;
    std::uint32_t mentioned = 0;
    int listed = -1;
  };
  const TNumberFieldCategories& NumberFieldCategories(const plat::data::Field& f);
  // The decimals of the first mentioning category whose decimals are not 10,
  // 10 when there is none.
  int MentionedLength(const TNumberFieldCategories& categories) const;

  TOwnerContract<TBaseFormContract> FBaseContract;
  TParsedNumberList FNumberLists[c_iNumberCategoryCount];
  std::unordered_map<const plat::data::Field*, TNumberFieldCategories> FNumberFieldCategories;
};
