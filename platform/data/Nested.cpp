// Nested datasets: a dataset bound to a parent's dataset field shows the
// detail rows of the parent's current row and follows the parent.
#include <algorithm>

#include "platform/data/DataSetImpl.h"

namespace plat::data {

using detail::FieldAccess;
using detail::RecordStore;
using detail::Row;
using detail::StorePtr;

DataSet* DataSet::Impl::Parent() const { return dataSetField ? dataSetField->DataSet() : nullptr; }

// Finds the detail rows that hang on the row the parent shows, making them on first need. Null
// means there is no such nested column or no row to hang them on.
StorePtr DataSet::Impl::DetailStoreOf(const Field& datasetField) {
  int col = FieldAccess::Col(datasetField);
  if (col < 0 || !schema || !store || col >= static_cast<int>(schema->columns.size())) return nullptr;
  const detail::Column& c = schema->columns[static_cast<std::size_t>(col)];
  if (c.nestedIndex < 0) return nullptr;
  Row* row = nullptr;
  // During an insert or edit the details belong to the uncommitted row, so that one goes before
  // the row under the cursor.
  if (state == dsInsert)
    row = pendingRow.get();
  else if (state == dsEdit && editRow)
    row = editRow.get();
  else
    row = Current();
  if (!row) return nullptr;
  auto ni = static_cast<std::size_t>(c.nestedIndex);
  if (ni >= row->Details().size() || !row->Details()[ni]) {
    // A row without an owner gets its details from the dataset's store.
    RecordStore* owner = row->owner ? row->owner : store.get();
    owner->MakeDetails(*row);
  }
  return row->Details()[ni];
}

void DataSet::Impl::SyncNested() {
  if (nestedSets.empty()) return;
  // Following the parent fires events, and a handler may open or close a nested dataset and so
  // change nestedSets; the loop therefore walks a copy.
  auto nested = nestedSets;
  for (DataSet* n : nested)
    if (n->Active()) n->d_->FollowParent();
}

void DataSet::Impl::FollowParent() {
  DataSet* p = Parent();
  if (!p) return;
  StorePtr s = p->d_->DetailStoreOf(*dataSetField);
  if (!s) {
    // The parent has no row: show an empty set of rows.
    if (store && !store->parentRow && store->rows.empty()) return;
    int col = FieldAccess::Col(*dataSetField);
    if (col < 0 || !p->d_->schema) return;
    s = RecordStore::Create(p->d_->schema->columns[static_cast<std::size_t>(col)].nested, p->d_->store->tree);
  }
  // Same store, same rows: cursor, pending edit and listeners are left alone.
  if (s == store) return;
  if (state == dsEdit || state == dsInsert) {
    // The pending edit belongs to the former parent row's details, so it is dropped, not posted,
    // before the store changes.
    DiscardEdit(false);
    SetState(dsBrowse);
  }
  // Calculated values are filled in before the view is rebuilt, so sorting and filtering can use
  // them.
  AttachStore(std::move(s));
  if (hasCalc)
    for (const detail::RowPtr& r : store->rows) CalculateRow(*r);
  RebuildView();
  cur = Count() > 0 ? 0 : -1;
  bof = true;
  eof = Count() == 0;
  SyncNested();
  ds.DataEvent(deDataSetChange);
  Fire(ds.AfterScroll);
}

void DataSet::Impl::CloseNested() {
  // Closing a ClientDataSet takes it out of this list, hence the copy.
  auto nested = nestedSets;
  for (DataSet* n : nested)
    if (n->Active()) n->Close();
  nestedSets.clear();
}

void DataSet::Impl::NotifyParentModified() {
  // Every level above holds the change now: none of them may drop it as an
  // untouched edit when its cursor moves.
  for (DataSet* p = Parent(); p; p = p->d_->Parent()) {
    auto& pd = *p->d_;
    if (pd.state == dsEdit || pd.state == dsInsert) pd.modified = true;
  }
}

data::DataSetField* DataSet::DataSetField() const { return d_->dataSetField; }

void DataSet::SetDataSetField(data::DataSetField* field) {
  auto& d = *d_;
  if (field == d.dataSetField) return;
  CheckInactive();
  if (field && field->DataSet() == this) throw DatabaseError(u"Circular datalinks are not allowed");
  if (field && FieldAccess::Nested(*field) && FieldAccess::Nested(*field) != this)
    throw DatabaseError(u"Field '" + field->DisplayName() + u"' already has a nested dataset");
  // The link has two ends, both changed only after the checks above, so a refused field leaves the
  // old link whole.
  if (d.dataSetField) FieldAccess::Nested(*d.dataSetField) = nullptr;
  d.dataSetField = field;
  if (field) FieldAccess::Nested(*field) = this;
}

std::vector<DataSet*> DataSet::NestedDataSets() const {
  std::vector<DataSet*> out;
  for (Field* f : d_->fields)
    if (f->DataType() == ftDataSet)
      if (DataSet* n = static_cast<data::DataSetField*>(f)->NestedDataSet()) out.push_back(n);
  return out;
}

DataSet* DataSet::ParentDataSet() const { return d_->Parent(); }

}  // namespace plat::data
