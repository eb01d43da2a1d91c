#pragma once
// The client dataset: rows held in memory, fetched in packets from a
// provider (or created locally), kept in order by an index, with a change log
// that is applied back through the provider.
//
// Change log: every post, insert and delete is logged per row (UpdateStatus);
// a master row and its nested rows share one log. ChangeCount counts the rows
// with a pending change (nested rows included). CancelUpdates takes every
// change back, RevertRecord the current row's, UndoLastChange the last one;
// MergeChangeLog accepts them all as the new original state.
//
// Clones: CloneCursor gives this dataset a second cursor over another
// client dataset's rows. Both see every insert, edit and delete made through
// either; each keeps its own position, index and filter.
#include "platform/data/DataSet.h"
#include "platform/data/Provider.h"
#include "platform/object/Collections.h"

namespace plat::data {

class ClientDataSet : public DataSet, public plat::FieldSettingsOwner {
 public:
  PLAT_DECLARE_CLASS()
  explicit ClientDataSet(plat::Component* owner);

  // ---- Local data --------------------------------------------------------------
  // Creates an empty dataset from FieldDefs (or, without definitions, from
  // its fields) and opens it.
  void CreateDataSet();
  // Removes every row (nothing goes to the change log).
  void EmptyDataSet();

  // ---- Provider and packets -------------------------------------------------------
  CustomRemoteServer* RemoteServer() const;
  void SetRemoteServer(CustomRemoteServer* server);
  const WideString& ProviderName() const;
  void SetProviderName(WideView name);
  // A provider given directly; it takes precedence over the remote server.
  void SetProvider(ProviderPtr provider);
  // The provider in effect (direct, or by name); nullptr when none.
  ProviderPtr GetProvider() const;
  bool HasAppServer() const { return GetProvider() != nullptr; }
  // Rows per packet; -1 fetches all rows at once.
  int PacketRecords() const;
  void SetPacketRecords(int n);
  // Fetch the next packet by itself when the cursor runs past the last row.
  bool FetchOnDemand() const;
  void SetFetchOnDemand(bool v);
  // Fetches the next packet and appends its rows; answers the rows fetched
  // (0 when the provider has no more). The cursor stays where it is.
  int GetNextPacket();
  // True while the provider may have more rows.
  bool MoreRowsAvailable() const;
  // Keeps the data request for every fetch and hands it to the provider now;
  // answers the provider's reply.
  Variant DataRequest(const Variant& data);
  const Variant& GetDataRequest() const;
  const WideString& CommandText() const;
  void SetCommandText(WideView text);
  data::Params& Params();
  // Closes and opens again with a fresh first packet.
  void Refresh();

  // ---- Indexes -------------------------------------------------------------------
  // "A;B": ascending, case-sensitive order by these fields; clears IndexName.
  const WideString& IndexFieldNames() const;
  void SetIndexFieldNames(WideView names);
  // The IndexDefs entry that orders the rows; empty for the natural order.
  // Raises DatabaseError "Index 'X' not found". Clears IndexFieldNames.
  const WideString& IndexName() const;
  void SetIndexName(WideView name);
  data::IndexDefs& IndexDefs();
  const data::IndexDefs& IndexDefs() const;

  // ---- Change log -------------------------------------------------------------------
  int ChangeCount() const;
  data::UpdateStatus UpdateStatus() const override;
  void CancelUpdates();
  void RevertRecord();
  void MergeChangeLog();
  // Takes back the last logged change; with followChange the cursor goes to
  // the row concerned. False when the log is empty.
  bool UndoLastChange(bool followChange = true);
  // Posts a pending edit, sends the change log to the provider and
  // reconciles the answer; answers the number of errors (0: all saved). A
  // nested dataset applies through its top-level parent.
  int ApplyUpdates(int maxErrors);
  // The change log as it would be sent now.
  Delta GetDelta() const;
  // Whether this nested dataset holds rows under any row of its parent, not
  // only under the current one, whatever the filters let through; a row
  // being inserted or edited at either level counts as holding some. False
  // when the dataset is not nested or not open.
  bool HasRowsUnderAnyParentRow() const;

  // ---- Clones ---------------------------------------------------------------------
  // reset: start with no filter and natural order; otherwise take the
  // source's filter, index and read-only state unless keepSettings.
  void CloneCursor(ClientDataSet* source, bool reset, bool keepSettings = false);

  bool StoreDefs() const { return storeDefs_; }
  void SetStoreDefs(bool v) { storeDefs_ = v; }

  // ---- Fields from a table's schema (SchemaFields.h) ----------------------------------
  // The table whose columns the dataset's fields are; empty: the dataset
  // declares its fields or takes them from what it opens.
  const WideString& SchemaTable() const { return schemaTable_; }
  void SetSchemaTable(WideView table) { schemaTable_ = Trim(table); }
  // What the resource says of fields made from the schema, by field.
  const std::vector<plat::FieldSettings>& FieldSettingsList() const { return fieldSettings_; }
  // Raises DatabaseError for a field named twice, a property no field
  // class has, or the field's name or dataset, which the schema sets.
  void AddFieldSettings(plat::FieldSettings settings) override;

  // ---- Events ---------------------------------------------------------------------
  ReconcileErrorEvent OnReconcileError;
  RemoteEvent BeforeApplyUpdates, AfterApplyUpdates;
  RemoteEvent BeforeGetRecords, AfterGetRecords;

 protected:
  ~ClientDataSet() override;
  void OpenCursor() override;
  void CloseCursor() override;
  bool FetchMoreRows(bool all) override;

 private:
  void ChooseIndex(WideView fieldNames, WideView indexName);
  struct ClientState;
  std::unique_ptr<ClientState> c_;
  bool storeDefs_ = false;
  WideString schemaTable_;
  std::vector<plat::FieldSettings> fieldSettings_;
  friend struct ClientAccess;
};

}  // namespace plat::data
