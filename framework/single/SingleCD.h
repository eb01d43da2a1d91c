#pragma once
// TdmSingle (unit SingleCD): the data module of every single-table window
// and the parent of the header/body data module. On top of the base data
// module it keeps the sequence-numbered head key, the header fields carried
// into the next new record, the host's default values, the values and the
// condition text of the current record's keys, the after-insert steps of the
// save, the report of refused records and the calls to the flow counter
// around deleting and saving a document.
//
// The flow counter is the automation object "NelvaC.Class1", created on
// first use and released with the data module.
#include <vector>

#include "framework/base/BaseCD.h"
#include "platform/core/StringList.h"

namespace plat::data {
class ReconcileError;
}

// What the single-head data module asks of its window besides the base
// contract. The base is virtual: the single-table window inherits the base
// contract through the base window as well.
class TSingleFormContract : public virtual TBaseFormContract {
 public:
  // FixedSeq: the number the server gave the document saved last while the
  // window is still in the insert phase.
  virtual WideString FixedSeq() const { return WideString(); }
  // A repaint of the header grid view after a scroll of the main dataset.
  virtual void RepaintHeadGrid() {}
  // The same of the browse grid view, asked only while the browse dock
  // panel is active or visible.
  virtual void RepaintBrowseGrid() {}
};

// The numbers the application server gave the new record saved last.
struct TSavedNumbers {
  // The sequence key's ("SEQNO").
  WideString Seq;
  // The serial field's ("SEQNO2"); asked only of a module that numbers one
  // (IsWhat), empty otherwise.
  WideString Serial;
};

class TdmSingle : public TdmBase {
 public:
  PLAT_DECLARE_CLASS(TdmSingle)
  explicit TdmSingle(plat::Component* AOwner);

  // ---- Public fields -------------------------------------------------------------
  int HeadKeyCount = 0;
  // [0, j] field names, [1, j] values.
  Variant MainDefaultData;
  Variant NelvaC;

  // ---- Properties ------------------------------------------------------------------
  bool IsSeq() const { return FIsSeq; }
  const Variant& IsWhat() const { return FIsWhat; }
  void SetIsWhat(const Variant& v) { FIsWhat = v; }
  // Write-only in use: the comma list of header fields to carry over.
  void SetRememberField(plat::WideView Value);
  // The same under the property's own name.
  void RememberField(plat::WideView Value) { SetRememberField(Value); }
  const plat::StringList& Remember() const { return FRemember; }
  const WideString& MainSeqField() const { return FMainSeqField; }
  void SetMainSeqField(plat::WideView v) { FMainSeqField = WideString(v); }
  const WideString& KVSisStart() const { return FKVSisStart; }
  void SetKVSisStart(plat::WideView v) { FKVSisStart = WideString(v); }

  // ---- Virtual operations, in slot order --------------------------------------------
  void DefaultData() override;
  void SetHeadKeys(plat::WideView Value) override;
  void ApplyMainDefaultData() override;
  virtual void SetIsSeq(bool Value);
  virtual WideString SeqFields() { return SeqField; }
  virtual void SetKeyFromMain() {}
  bool UpdateClient(plat::data::ClientDataSet* xDataSet) override;

  // ---- The window's save through the application server ---------------------------------
  // Hands the serial numbering (IsWhat) to the server for the saves that
  // follow; nothing when the module numbers no serial field.
  void HandIsWhatToServer();
  // Saves the changes of xDataSet through UpdateClient. With xTellNumbering
  // the server first hears whether and where it numbers the sequence key of
  // a new record (IsSeq, MainSeqField), as the header/body window saves;
  // without, it numbers as it was told last. Errors pass on as those steps
  // raise them.
  bool SaveToServer(plat::data::ClientDataSet* xDataSet, bool xTellNumbering);
  // The final numbers of the new record the last save stored, as the server
  // answers them.
  TSavedNumbers SavedNumbers();

  // ---- Keys of the current record -------------------------------------------------------
  void RefreshHeadKeyValues();
  WideString LastKey() const;
  // The condition that selects the current record: text keys as N'..'.
  bool GetThisRecord(WideString& xCond);
  // The same condition as a text; empty when there is none.
  WideString GetThisRecord() {
    WideString cond;
    GetThisRecord(cond);
    return cond;
  }
  // The same for messages and logs: text keys as '..'.
  bool GetThisRecordMSG(WideString& xCond);

  // ---- Remembered header fields ------------------------------------------------------------
  void StartRemember();
  void ClearMainRemember();

  // ---- Flow counter ------------------------------------------------------------------------
  void CheckKVSisStartByCompany();
  void KVSBeforeDeleteDocument(WideString& xLA001, WideString& xLA002, WideString& xLA003, WideString& xLA004,
                               WideString& xLA021, WideString& xKeyValues);
  void KVSAfterDeleteDocument(const Variant& xData);

  // ---- Handlers ------------------------------------------------------------------------------
  void DataModuleCreate(plat::Component* Sender) override;
  void DataModuleDestroy(plat::Component* Sender) override;
  void cdsMainAfterScroll(plat::data::DataSet* DataSet) override;
  PLAT_HANDLER_OF(cdsMainReconcileError, plat::data::ClientDataSet* DataSet, plat::data::ReconcileError& E,
                  plat::data::UpdateKind UpdateKind, plat::data::ReconcileAction& Action);

  TSingleFormContract* SingleContract() const;

 protected:
  // The spare header fields made from the schema get their edits too.
  void SchemaFieldsMade() override;

  bool FIsSeq = false;
  Variant FIsWhat;
  plat::StringList FRemember;
  WideString FMainSeqField;
  WideString FKVSisStart;

 private:
  // Binds the owner window's spare edits (edUDF01 ..) to the spare header
  // fields UDF01 .. UDF10 cdsMain has.
  void BindUDFEdits();
  // The server's number of that name ("SEQNO", "SEQNO2") for the last save.
  WideString ServerNumber(plat::WideView xName);
  void KVSStartPositiveProcess();
  TOwnerContract<TSingleFormContract> FSingleContract;
  bool BuildThisRecord(WideString& xCond, bool national);
  Variant FlowContext() const;
  Variant CallFlowCounter(plat::WideView operation, const Variant& data);
  void EnsureNelvaC();
  std::vector<WideString> HeadKeyNames() const;
};

// A message dialog with its own title and button captions (the k-th button
// shown takes the k-th caption while captions remain); answers the modal
// result.
int CaptionedMessageDlg(plat::WideView Msg, plat::ui::MsgDlgType DlgType, plat::ui::MsgDlgButtons Buttons,
                        const std::vector<WideString>& Captions, plat::WideView Title);
