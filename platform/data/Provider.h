#pragma once
// Providers: where a client dataset's rows come from and where its change
// log goes. The application server implements Provider; a client dataset
// reaches it directly (ClientDataSet::SetProvider) or by name through a
// remote server component (RemoteServer + ProviderName).
//
// Fetching. The dataset asks GetRecords for `count` rows (-1: all that
// remain) with the request it was given: the data request (the system sends
// the Variant array [where text, order text]), the command text and the
// parameters. `packetState` starts Unassigned at every open; the provider
// writes whatever it needs to continue and receives it back with the next
// packet, so it keeps no cursor of its own. The packet carries the column
// definitions (at least in the first packet), the rows, and eof = true when
// no rows remain.
//
// Nested rows. A column of type ftDataSet has ChildDefs describing its
// detail rows. Each packet row holds one value per column (Unassigned at a
// nested column) and one detail packet per nested column, in column order;
// detail packets need no field definitions of their own.
//
// Applying. The change log travels as one Delta: a row per changed row of
// the top level, each with its update status, its old values (the values as
// fetched or last merged) and its new values, and for each nested column a
// Delta of the changed detail rows of that row (so detail rows travel with
// their master row, keys included). A row with status usUnmodified carries
// only detail changes. Only data columns travel (not calculated, internal
// calculated or lookup columns); their provider flags say which are keys
// (pfInKey), which take part in updates (pfInUpdate) and in where clauses
// (pfInWhere). The provider answers the number of errors, one RowError per
// failed row (by DeltaRow::id) and whether it rolled everything back.
//
// Reconciling. Unless the provider rolled back, every row without an error
// whose ancestors had none is merged (its change leaves the log). For each
// failed row the client dataset calls OnReconcileError once, with the
// action raSkip preset: raSkip and raCorrect keep the row and its change
// (raCorrect with the new values set through the error), raMerge merges it,
// raCancel takes its change back, raRefresh takes the server's current values
// (or cancels when none came), raAbort stops the calls and keeps the rest.
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/data/DataTypes.h"
#include "platform/data/Defs.h"
#include "platform/object/Component.h"

namespace plat::data {

// What a dataset sends with every fetch.
struct FetchRequest {
  Variant data;  // the data request (DataRequest)
  WideString commandText;
  std::vector<Param> params;
};

struct DataPacket;

struct PacketRow {
  std::vector<Variant> values;      // one per column
  std::vector<DataPacket> details;  // one per nested column
};

struct DataPacket {
  std::vector<FieldDef> fields;
  std::vector<PacketRow> rows;
  bool eof = true;
};

struct DeltaField {
  WideString name;
  FieldType type = ftUnknown;
  int size = 0;
  bool required = false;
  ProviderFlags flags;
};

// The fields of a change log. Every body of a master names the same
// fields, so copies share one list until one of them is changed.
class DeltaFields {
 public:
  DeltaFields() = default;
  DeltaFields(std::vector<DeltaField> fields) : list_(std::make_shared<std::vector<DeltaField>>(std::move(fields))) {}
  DeltaFields(std::initializer_list<DeltaField> fields) : DeltaFields(std::vector<DeltaField>(fields)) {}

  std::size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }
  const DeltaField& operator[](std::size_t i) const { return (*list_)[i]; }
  const DeltaField* begin() const { return list_ ? list_->data() : nullptr; }
  const DeltaField* end() const { return list_ ? list_->data() + list_->size() : nullptr; }
  void push_back(DeltaField f);
  // The same list, not merely equal fields.
  bool SharesWith(const DeltaFields& other) const { return list_ && list_ == other.list_; }

 private:
  std::shared_ptr<std::vector<DeltaField>> list_;
};

struct DeltaRow;

struct Delta {
  WideString name;  // the nested column's name; empty at the top
  DeltaFields fields;
  std::vector<DeltaRow> rows;
  int FieldIndex(WideView name) const;  // -1 when absent
};

struct DeltaRow {
  std::uint64_t id = 0;  // unique within the whole delta
  UpdateStatus status = usUnmodified;
  // One value per field. oldValues: empty for inserted rows. newValues:
  // empty for deleted rows and carriers (usUnmodified).
  std::vector<Variant> oldValues;
  std::vector<Variant> newValues;
  std::vector<Delta> details;  // only nested columns with changes
  UpdateKind Kind() const;
  // A field's value changed (inserted rows: every non-null value).
  bool Changed(int field) const;
};

struct RowError {
  std::uint64_t rowId = 0;
  WideString message;
  WideString context;
  int errorCode = 0;
  int previousError = 0;
  // The row as the server holds it now, one value per delta field; may be
  // empty.
  std::vector<Variant> curValues;
};

struct ApplyResult {
  int errorCount = 0;
  std::vector<RowError> errors;
  bool rolledBack = false;
};

class Provider {
 public:
  virtual ~Provider() = default;
  virtual DataPacket GetRecords(const FetchRequest& request, int count, Variant& packetState) = 0;
  virtual ApplyResult ApplyUpdates(const Delta& delta, int maxErrors) = 0;
  // Handed the dataset's DataRequest as it is made; the answer goes back to
  // the caller.
  virtual Variant DataRequest(const Variant& data) {
    (void)data;
    return Variant();
  }
};
using ProviderPtr = std::shared_ptr<Provider>;

// The error of one failed row while it is reconciled, with the row's values.
class ReconcileError : public DatabaseError {
 public:
  ReconcileError(const RowError& error, const Delta& delta, DeltaRow& row);
  const char* ClassName() const noexcept override { return "EReconcileError"; }
  int ErrorCode() const { return errorCode_; }
  int PreviousError() const { return previousError_; }
  const WideString& Context() const { return context_; }
  // The nested column's name for a detail row; empty at the top level.
  const WideString& DeltaName() const { return delta_->name; }
  const Delta& DeltaInfo() const { return *delta_; }
  const DeltaRow& Row() const { return *row_; }
  // Values by field name (any letter case); Unassigned for unknown names.
  Variant OldValue(WideView field) const;
  Variant NewValue(WideView field) const;
  Variant CurValue(WideView field) const;
  // The corrected value a raCorrect keeps in the row.
  void SetNewValue(WideView field, const Variant& value);
  const std::vector<std::pair<int, Variant>>& Corrections() const { return corrections_; }
  const std::vector<Variant>& CurValues() const { return curValues_; }

 private:
  int errorCode_;
  int previousError_;
  WideString context_;
  const Delta* delta_;
  DeltaRow* row_;
  std::vector<Variant> curValues_;
  std::vector<std::pair<int, Variant>> corrections_;
};

// A component that answers providers by name: the socket connection of the
// system's data modules, or a local connection in tests.
class CustomRemoteServer : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  // nullptr when it has no provider of that name.
  virtual ProviderPtr GetProvider(WideView providerName) = 0;
  bool Connected() const { return connected_; }
  virtual void SetConnected(bool v) { connected_ = v; }

 protected:
  explicit CustomRemoteServer(plat::Component* owner) : plat::Component(owner) {}

 private:
  bool connected_ = false;
};

// Providers registered by name in process.
class LocalConnection : public CustomRemoteServer {
 public:
  PLAT_DECLARE_CLASS()
  explicit LocalConnection(plat::Component* owner) : CustomRemoteServer(owner) {}
  void AddProvider(WideView name, ProviderPtr provider);
  void RemoveProvider(WideView name);
  ProviderPtr GetProvider(WideView providerName) override;

 private:
  std::unordered_map<WideString, ProviderPtr> providers_;  // upper-case names
};

}  // namespace plat::data
