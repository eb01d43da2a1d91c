#pragma once
// Fixtures of the dataset tests and of every layer above that builds
// datasets: an in-memory provider that serves rows in packets and answers
// applies from a script, a data link that counts what it hears, builders for
// column definitions, fields and local datasets, and readers of their rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

namespace datatest {

using namespace plat;
using namespace plat::data;

// Serves `rows` in packets of the requested size; the packet state is the
// next row's index. Applies are recorded and answered by onApply (no errors
// when unset).
class TableProvider : public Provider {
 public:
  std::vector<FieldDef> fields;
  std::vector<PacketRow> rows;
  std::vector<Variant> requests;  // the data request of every fetch
  std::vector<FetchRequest> fetches;
  std::vector<int> counts;  // the row count asked for by every fetch
  std::vector<Variant> dataRequests;
  std::vector<Delta> applied;
  std::function<ApplyResult(const Delta&, int)> onApply;

  DataPacket GetRecords(const FetchRequest& request, int count, Variant& packetState) override;
  ApplyResult ApplyUpdates(const Delta& delta, int maxErrors) override;
  Variant DataRequest(const Variant& data) override {
    dataRequests.push_back(data);
    return Variant(u"ok");
  }
};

// Counts every notice a control would get.
class CountingLink : public DataLink {
 public:
  int active = 0, editing = 0, record = 0, changed = 0, scrolled = 0, layout = 0, update = 0, browse = 0;
  std::vector<Field*> fieldsChanged;
  std::function<void()> onUpdateData;
  int Total() const { return active + editing + record + changed + scrolled + layout + update; }
  void Reset() {
    active = editing = record = changed = scrolled = layout = update = browse = 0;
    fieldsChanged.clear();
  }

 protected:
  void ActiveChanged() override { ++active; }
  void EditingChanged() override { ++editing; }
  void RecordChanged(Field* f) override {
    ++record;
    fieldsChanged.push_back(f);
  }
  void DataSetChanged() override { ++changed; }
  void DataSetScrolled(int) override { ++scrolled; }
  void LayoutChanged() override { ++layout; }
  void UpdateData() override {
    ++update;
    if (onUpdateData) onUpdateData();
  }
  void CheckBrowseMode() override { ++browse; }
};

// A column definition (a definition may also list child columns).
FieldDef Def(WideView name, FieldType type, int size = 0, bool required = false);
// A nested dataset column with its child columns.
FieldDef Nested(WideView name, std::vector<FieldDef> children);

// A persistent field of the dataset, owned by the dataset's owner and named
// after both as the designer names it ("cdsMain" + "TC001").
Field* AddField(DataSet* ds, Field* field, WideView fieldName, int size = 0);
Field* AddField(DataSet* ds, FieldType type, WideView fieldName, int size = 0);

// Appends and posts one row of values in column order.
void AppendRow(DataSet* ds, const std::vector<Variant>& values);
// A local dataset of those columns owned by `owner`, created and filled with
// the rows, its change log merged, at its first row.
ClientDataSet* LocalDataSet(Component* owner, const std::vector<FieldDef>& defs,
                            const std::vector<std::vector<Variant>>& rows, WideView name);

// The text of one field over all rows in view order, Null as "<null>"; the
// cursor returns to where it was and the controls hear nothing.
std::vector<std::string> Column(DataSet* ds, WideView field);

// A value as UTF-8 for expectations and failure messages; Null as "<null>".
std::string S(const Variant& v);

// Owns the components of one test.
class DataFixture : public ::testing::Test {
 protected:
  DataFixture();
  ~DataFixture() override;

  ClientDataSet* Local(const std::vector<FieldDef>& defs, const std::vector<std::vector<Variant>>& rows = {},
                       const char16_t* name = u"cds");
  // A dataset on a provider (not opened).
  ClientDataSet* Remote(std::shared_ptr<Provider> provider, const char16_t* name = u"cds");
  // An open dataset on the nested dataset column of its master.
  ClientDataSet* Detail(DataSet* master, WideView field, const char16_t* name);

  Component* root_;
};

}  // namespace datatest
