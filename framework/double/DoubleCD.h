#pragma once
// TdmDouble (unit DoubleCD): the data module of every header/body document
// and the parent of every module's data module. On top of the single-head
// data module it holds the body cdsBody1 (nested in the header, so header
// and body travel to and from the application server as one packet), the
// body key list, the copy of the header keys into the body rows, the next
// line number of a new row, the body clone kept in step with every body
// change, the check of a typed document number against its type's numbering
// rule and the save of header and body in one apply.
//
// cdsBody1 and dsBody1 are declared in "TdmDouble.xml"; a module binds
// cdsBody1's DataSetField to its header's nested body field.
#include <cstdint>
#include <vector>

#include "framework/kernel/KnlDouble.h"
#include "framework/single/SingleCD.h"

// The confirm mode of a document window (RadicalCF.h).
enum TWarrantMode : std::uint8_t;

class TQvFieldDapper;
namespace plat::dbui {
class DBBandedTableView;
}

// What the header/body data module reads of its window and asks of it. The
// header/body window fulfils it; an owner without it gets the answers below.
class TDoubleFormContract : public virtual TSingleFormContract {
 public:
  // gdBody1DBBTV: the body grid view.
  virtual plat::dbui::DBBandedTableView* BodyGridView() const { return nullptr; }
  // FBody1DBBTVNeedRefresh: the body view must be refreshed.
  virtual void SetBody1DBBTVNeedRefresh(bool Value) {}
  // FIsBodyMutidelete: several body rows are being deleted.
  virtual bool IsBodyMutidelete() const { return false; }
  // FisDeleteMain: a whole document is being deleted.
  virtual bool IsDeleteMain() const { return false; }
  // FBodyRememberField: the "," list of body fields a new row takes over
  // from the last row.
  virtual WideString BodyRememberField() const { return WideString(); }
  // CfmCodeField: the name of the header's confirm-code field.
  virtual WideString CfmCodeField() const { return WideString(); }
  // FCfmMode; none by default.
  virtual TWarrantMode CfmMode() const { return TWarrantMode{}; }
  virtual void SetCfmMode(TWarrantMode Value) {}
  // FBodyDataMultiSelect.
  virtual void SetBodyDataMultiSelect(bool Value) {}
  // The status panel of the current body row.
  virtual void ItemsInfo() {}
  // Whether the status panel shows this body field: a change of any other
  // field leaves its texts as they are.
  virtual bool ItemsInfoShows(const plat::data::Field*) const { return true; }
  virtual void SetMultiSelOption(bool Value) {}
  // DoBodyGridOwnerOrder: the body may be sorted by a clicked column.
  virtual bool DoBodyGridOwnerOrder() const { return false; }
  // Carries the current body row's new line number into its sub-detail rows.
  virtual void ResetFootSeqNo() {}
  // The e-form sign-off rule of the document type: its bits; xAuto tells
  // whether the rule applies automatically.
  virtual int IsDoOrvanta(bool& xAuto) {
    xAuto = false;
    return 0;
  }
};

// The verdict of a row hook of the body sums: the row counts with its own
// value, is left out, or counts with the value the hook hands back.
enum TRecSum { rsYes, rsNo, rsReturn };
using TDynamicRecSumArray = std::vector<TRecSum>;
using TDynamicDoubleArray = std::vector<double>;

// The first header key is the document type; the number of a new document
// begins with the date prefix its type's numbering rule asks for: year (its
// last g digits, zero-padded), month and day (kind 1) or year and month
// (kind 2); any other kind has none. dateText is the document date written
// in the company's date order (order 1, 4, 5: year first; 2: month, day,
// year; 3: day, month, year) without separators.
WideString BuildDatePrefix(int order, int g, plat::WideView dateText, int kind);

class TdmDouble : public TdmSingle {
 public:
  PLAT_DECLARE_CLASS(TdmDouble)
  explicit TdmDouble(plat::Component* AOwner);

  // ---- Components ----------------------------------------------------------
  PLAT_MEMBER(plat::data::ClientDataSet, cdsBody1);
  PLAT_MEMBER(plat::data::DataSource, dsBody1);

  // ---- Public fields -----------------------------------------------------------
  TQvFieldDapper* FieldDapper = nullptr;
  // When False, a body post or delete leaves the totals alone (the window
  // clears it while it deletes a whole document).
  bool SumIt = true;
  bool MakeClone = true;
  // The body key values of the current row taken before its edit or delete.
  WideString FBodyKeyValues_Clone;
  WideString OriginBodyIndexFieldNames;
  WideString FootKeys;
  WideString FootKeyValues_Clone;
  // Set by a module whose body rows carry a sub-detail dataset (the body's
  // field "qryFoot") that needs a clone; the window then runs SetFootInfo.
  bool CreateDualFoot = false;

  // ---- Properties ------------------------------------------------------------------
  const WideString& BodyKeys() const { return FBodyKeys; }
  void SetBodyKeys(plat::WideView Value);
  const WideString& LinkFields() const { return FLinkFields; }
  void SetLinkFields(plat::WideView Value) { FLinkFields = WideString(Value); }
  bool IsBodySeq() const { return FIsBodySeq; }
  void SetIsBodySeq(bool Value);
  const WideString& BodySeqField() const { return FBodySeqField; }
  plat::data::ClientDataSet* Body1Clone() const { return FBody1Clone; }
  // Renewed by every change of the body clone but an append at its end: what
  // a module keeps of the clone's rows is still true while it stays, and a
  // reading of them can be resumed where it stopped.
  std::uint64_t CloneGeneration() const { return FCloneGeneration; }
  const WideString& CloneVersion() const { return FCloneVersion; }
  void SetCloneVersion(plat::WideView Value) { FCloneVersion = WideString(Value); }
  plat::data::Field* BodyOrderField() const { return FBodyOrderField; }
  TBodyModiMode BodyModiMode() const { return FBodyModiMode; }

  // ---- Virtual operations, in slot order --------------------------------------------
  WideString SeqFields() override;
  void SetKeyFromMain() override;
  virtual void DefaultBodyData();
  // Writes the body totals into the header; this base only puts the header
  // into edit.
  virtual void onBodySumTotal();

  // ---- Dynamic operations ---------------------------------------------------------------
  bool OpenMainDataSet() override;
  bool UpdateClient(plat::data::ClientDataSet* xDataSet) override;
  void SetManagerFieldVisible(bool Value) override;
  // True refuses the body post silently.
  virtual bool BeforeBodyPost() { return false; }
  virtual void GetCloneKeyValues(plat::data::DataSet* DataSet, plat::WideView FieldName, WideString& Result);
  virtual void OnReplicate() {}
  // A header or body row that changes a stored row always carries a pending
  // mark, also where the change counter wraps.
  void UpdateFlagField(plat::data::DataSet* DataSet) override;

  // ---- Body totals ---------------------------------------------------------------------------
  // Sums over the body clone, every row whatever the grid shows, each value
  // read by a rounding code (KnlDouble.h). A filter "FIELD=value" (value
  // trimmed) counts only the rows whose field has that text; a filter
  // naming a field the clone lacks, or none, counts every row.
  // The single sum posts a pending body row first; 0 for a field the clone
  // lacks.
  // Each call keeps its sums running: while the clone only grows at its end
  // through the data module, the rows added since the call was last made
  // are read and added on in clone order, which gives the total a reading
  // of every row gives. Any other change of the clone, and the same call
  // made again with no row added, reads every row, so the row hooks are
  // heard again for each.
  double SumBodyValues(plat::WideView xField, int xLen, plat::WideView xFilter);
  // Several sums in one pass; element i belongs to xFields[i], xLens[i]
  // and xFilters[i]. A pending body row is not posted.
  void SumBodyValuesMF(const std::vector<WideString>& xFields, const std::vector<int>& xLens,
                       const std::vector<WideString>& xFilters, TDynamicDoubleArray& vValues);
  // The sum written by the rounding code into the header field when it
  // differs by 1e-8 or more; nothing while the header is not being changed.
  bool UpdateFromBody(plat::data::Field* MainField, plat::WideView BodyField, int xLen, plat::WideView xFilter);
  bool UpdateFromBodyMF(const std::vector<plat::data::Field*>& MainFieldS, const std::vector<WideString>& BodyFieldS,
                        const std::vector<int>& xLens, const std::vector<WideString>& xFilters);
  // Row hooks of the sums on the clone's current row: the single sum's gets
  // the filter's value part, the multiple sum's the whole filters.
  virtual TRecSum SumBodyRec(plat::WideView xField, plat::WideView xFilter, double& xCalc) { return rsYes; }
  virtual void SumBodyRecMF(const std::vector<WideString>& xFields, const std::vector<WideString>& xFilters,
                            TDynamicRecSumArray& xCalcTypes, TDynamicDoubleArray& xCalcs);

  // ---- Body order and line numbers -----------------------------------------------------------
  // Sorts the body by the clicked column in browse ("↑" then "↓" on its
  // label); an empty name removes the sort.
  void SetBodyOrderField(plat::WideView xFieldName);
  // Renumbers the lines from xBeginSeqNo by xStepSeqNo. The line number is
  // a key the server stores rows by, so the rows are first saved under
  // letter-coded numbers (digit 0 as A ... 9 as J), then under the new
  // ones. When a step fails, every line gets its number from before the
  // renumbering back, so no coded number stays stored.
  void DoResetBodySeqNo(int xBeginSeqNo, int xStepSeqNo);

  // ---- Keys ------------------------------------------------------------------------------
  void SetValueFromMain();
  void SetFootKeyFromBody(plat::data::ClientDataSet* xFoot);
  void SetBodyRememberData();
  // Twenty "~" in every text body key but the last, until the save writes
  // the real keys.
  void FillBodyKeyPlaceholders();
  WideString GetBodyKeyValues(plat::WideView xBreak);
  // After a new document was saved under the number the server gave it
  // (xSeq), its rows here take that number too: the header's SeqField and
  // the same key of every body and sub-detail row, as stored, with nothing
  // left to save. Nothing happens when the number stayed.
  void TakeSavedSeq(plat::WideView xSeq);

  // ---- Body clone -------------------------------------------------------------------------
  bool CopyBodyToClone();
  bool SelfInsertBodyClone();
  bool SelfEditBodyClone();
  bool SelfDeleteBodyClone();
  void SetCloneIndex(plat::data::ClientDataSet* xSource, plat::data::ClientDataSet* xClone);
  WideString GetFootKeyValues(plat::WideView xBreak);

  // ---- Sub-detail clone -----------------------------------------------------------------------
  // Finds the body's sub-detail dataset and its data source, makes their
  // clone and puts the clone upkeep around the sub-detail's own handlers.
  void SetFootInfo();
  bool CopyFootToClone();
  bool ModiFootClone();
  plat::data::ClientDataSet* cdsFoot1Clone() const { return FcdsFoot1Clone; }
  plat::data::ClientDataSet* cdsDualFoot() const { return FcdsDualFoot; }
  plat::data::DataSource* dsDualFoot() const { return FdsDualFoot; }
  plat::data::DataSource* dsFootClone() const { return FdsFootClone; }
  void cdsDualFootBeforePost(plat::data::DataSet* DataSet);
  void cdsDualFootAfterPost(plat::data::DataSet* DataSet);
  void cdsDualFootBeforeDelete(plat::data::DataSet* DataSet);
  void cdsDualFootAfterDelete(plat::data::DataSet* DataSet);
  void cdsDualFootBeforeEdit(plat::data::DataSet* DataSet);
  void cdsDualFootAfterEdit(plat::data::DataSet* DataSet);
  void cdsDualFootAfterScroll(plat::data::DataSet* DataSet);
  void cdsDualFootAfterOpen(plat::data::DataSet* DataSet);
  void cdsDualFootOnNewRecord(plat::data::DataSet* DataSet);

  // ---- Typed document number and document type ------------------------------------------------
  void SetSequenceFieldOnValidateEvent();
  void SetFirstKeyFieldOnValidateEvent();
  PLAT_HANDLER_OF(SeqFieldOnValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(SeqFieldOnValidate2, plat::data::Field* Sender);
  PLAT_HANDLER_OF(FirstKeyFieldOnValidate, plat::data::Field* Sender);
  PLAT_HANDLER_OF(FirstKeyFieldOnValidate2, plat::data::Field* Sender);

  void UpdateManagerField();
  void DoStateChange();

  // ---- Handlers ------------------------------------------------------------------------------
  void DataModuleCreate(plat::Component* Sender) override;
  void DataModuleDestroy(plat::Component* Sender) override;
  PLAT_HANDLER_OF(cdsBody1AfterOpen, plat::data::DataSet* DataSet) {}
  PLAT_HANDLER_OF(cdsBody1BeforeEdit, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1AfterEdit, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1BeforePost, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1AfterPost, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1AfterCancel, plat::data::DataSet* DataSet) {}
  PLAT_HANDLER_OF(cdsBody1BeforeDelete, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1AfterDelete, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1BeforeScroll, plat::data::DataSet* DataSet) {}
  PLAT_HANDLER_OF(cdsBody1AfterScroll, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1NewRecord, plat::data::DataSet* DataSet);
  PLAT_HANDLER(dsBody1StateChange) {}
  PLAT_HANDLER_OF(dsBody1DataChange, plat::Component* Sender, plat::data::Field* Field);
  PLAT_HANDLER_OF(cdsMainBeforeInsert, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsMainBeforeEdit, plat::data::DataSet* DataSet);
  PLAT_HANDLER_OF(cdsBody1ReconcileError, plat::data::ClientDataSet* DataSet, plat::data::ReconcileError& E,
                  plat::data::UpdateKind UpdateKind, plat::data::ReconcileAction& Action);

  TDoubleFormContract* DoubleContract() const;

 protected:
  // The body fields made from the schema join the read-only fields the
  // dapper keeps, and a clone of the sub-detail rows takes their fields.
  void SchemaFieldsMade() override;

  // The body clone; modules read it directly.
  plat::data::ClientDataSet* FBody1Clone = nullptr;

  TOwnerContract<TDoubleFormContract> FDoubleContract;

 private:
  // What a reading of the body clone saw: the clone's rows up to `rows`
  // are still the ones read while the generation, index and filter stay.
  struct TCloneReading {
    std::uint64_t generation = 0;
    WideString shape;
    int rows = 0;
  };
  // The sums of one call of SumBodyValues (one field) or SumBodyValuesMF.
  struct TRunningSum {
    bool several = false;
    std::vector<WideString> fields, filters;
    std::vector<int> lens;
    TDynamicDoubleArray sums;
    TCloneReading seen;
  };
  // Every change of the clone but an append at its end starts a new
  // generation.
  void CloneChanged() { ++FCloneGeneration; }
  TCloneReading CloneReading() const;
  // The rows of an earlier reading that can be kept (0: read them all).
  int RowsStillRead(const TCloneReading& earlier, const TCloneReading& now) const;
  // The running sum of those sums (made when first asked), by position: a
  // row hook may ask for other sums meanwhile.
  std::size_t RunningSumOf(bool several, const std::vector<WideString>& fields, const std::vector<int>& lens,
                           const std::vector<WideString>& filters);
  // Puts the clone on the first row the running sum has not added and
  // answers the sums so far (zeros when every row is to be read).
  TDynamicDoubleArray ResumeRunningSum(std::size_t running, const TCloneReading& now);
  // The next line number from the clone, from its largest line number kept
  // over the rows appended since it was last read.
  void NextCloneLineNumber(plat::WideView FieldName, WideString& Result);
  void CopyHeadKeysToBody();
  void HandBodyGridViewToDapper();
  // Orders the body by its keys while the document changes.
  void OrderBodyByKeys();
  void TellFlowCounterConfirmed();
  void SaveDocument();

  WideString FBodyKeys;
  WideString FLinkFields;
  bool FIsBodySeq = false;
  WideString FBodySeqField;
  TBodyModiMode FBodyModiMode = mmNone;
  // The key values behind FBodyKeyValues_Clone, kept apart so that a value
  // holding "|" is still found in the clone.
  std::vector<WideString> FBodyKeyValueList;
  std::uint64_t FCloneGeneration = 0;
  std::vector<TRunningSum> FRunningSums;
  TCloneReading FLineNumbersSeen;
  WideString FLineNumberField;
  std::int64_t FLargestLineNumber = 0;
  WideString FCloneVersion = u"3.1";
  plat::data::Field* FBodyOrderField = nullptr;
  TFootModiMode FFootModiMode = mmFootNone;
  std::vector<WideString> FFootKeyValueList;
  plat::data::ClientDataSet* FcdsDualFoot = nullptr;
  plat::data::ClientDataSet* FcdsFoot1Clone = nullptr;
  plat::data::DataSource* FdsDualFoot = nullptr;
  plat::data::DataSource* FdsFootClone = nullptr;
  // The sub-detail's own handlers, run around the clone upkeep.
  plat::data::DataSetNotifyEvent OriginFootBeforePost, OriginFootAfterPost, OriginFootBeforeDelete,
      OriginFootAfterDelete, OriginFootBeforeEdit, OriginFootAfterEdit, OriginFootAfterScroll, OriginFootAfterOpen,
      OriginFootOnNewRecord;
  plat::data::FieldNotifyEvent OrgSeqFieldNotifyEvent;
  plat::data::FieldNotifyEvent OrgFirstKeyFieldNotifyEvent;
};

// True when another row of the data module's body clone holds the values
// that the body row under test has in fieldList ("A+B"; empty: the field).
bool CheckBodyDuplicate(TdmDouble* dm, plat::data::Field* field, plat::WideView fieldList, bool xSort);
