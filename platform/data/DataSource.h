#pragma once
// Data sources link a dataset to data-aware controls and grid views. A
// control or view holds a DataLink on a DataSource and hears, through the
// link's virtual operations, what happens to the dataset. Nothing reaches
// the links while the dataset's controls are disabled; enabling them again
// sends one dataset-changed notice (and a state notice when the state
// changed meanwhile).
#include <cstdint>
#include <vector>

#include "platform/data/DataTypes.h"
#include "platform/object/Component.h"

namespace plat::data {

class DataSource;

class DataLink {
 public:
  DataLink() = default;
  DataLink(const DataLink&) = delete;
  DataLink& operator=(const DataLink&) = delete;
  virtual ~DataLink();

  data::DataSource* DataSource() const { return source_; }
  void SetDataSource(data::DataSource* source);
  data::DataSet* DataSet() const;
  // The source has an open dataset.
  bool Active() const { return active_; }
  // The dataset edits or inserts.
  bool Editing() const { return editing_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  // Puts the dataset into edit as a control does when a user starts typing
  // (only with the source's AutoEdit); answers whether it is editing now.
  bool Edit();
  // The link is writing its own change: record notices do not come back to it.
  bool Updating() const { return updating_; }
  void SetUpdating(bool v) { updating_ = v; }

 protected:
  virtual void ActiveChanged() {}
  virtual void EditingChanged() {}
  // field: the field that changed, nullptr when the whole record changed.
  virtual void RecordChanged(Field* field) { (void)field; }
  virtual void DataSetChanged() { RecordChanged(nullptr); }
  virtual void DataSetScrolled(int distance) {
    (void)distance;
    DataSetChanged();
  }
  virtual void LayoutChanged() { DataSetChanged(); }
  // Controls write their pending edits into the fields (before a post).
  virtual void UpdateData() {}
  virtual void CheckBrowseMode() {}
  virtual void FocusControl(Field* field) { (void)field; }
  // A link that heeds the changes of its own field only says so, and names
  // the field (nullptr: none now); the source then tells it of no other
  // field's change. The link calls FieldRouteChanged whenever the field it
  // would name may be another.
  virtual bool HeedsEveryField() const { return true; }
  virtual const Field* HeededField() const { return nullptr; }
  void FieldRouteChanged();

 private:
  friend class data::DataSource;
  void Notify(data::DataEvent event, std::intptr_t info);
  void UpdateState();
  data::DataSource* source_ = nullptr;
  bool active_ = false;
  bool editing_ = false;
  bool readOnly_ = false;
  bool updating_ = false;
};

class DataSource : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()
  explicit DataSource(plat::Component* owner);

  data::DataSet* DataSet() const { return dataSet_; }
  void SetDataSet(data::DataSet* dataSet);
  // The dataset's state, or dsInactive without an open dataset or while
  // disabled.
  DataSetState State() const { return state_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool AutoEdit() const { return autoEdit_; }
  void SetAutoEdit(bool v) { autoEdit_ = v; }
  // Edit through the source (AutoEdit and a browsing dataset).
  void Edit();
  // This source shows that dataset.
  bool IsLinkedTo(const data::DataSet* dataSet) const;
  const std::vector<DataLink*>& DataLinks() const { return links_; }

  NotifyEvent OnStateChange;
  DataChangeEvent OnDataChange;
  NotifyEvent OnUpdateData;

 protected:
  ~DataSource() override;
  void BeforeDestruction() override;

 private:
  friend class data::DataSet;
  friend class DataLink;
  void DataEvent(data::DataEvent event, std::intptr_t info);
  void UpdateState();
  void AddLink(DataLink* link);
  void RemoveLink(DataLink* link);

  // Tells every link of the list as it stood when the call began, but a
  // link that left the list meanwhile.
  void NotifyLinks(data::DataEvent event, std::intptr_t info);
  template <class List>
  void NotifyEach(const List& list, data::DataEvent event, std::intptr_t info);
  // The links a change of this field goes to, in the order of the list.
  const std::vector<DataLink*>& RouteOf(const Field* field);

  data::DataSet* dataSet_ = nullptr;
  std::vector<DataLink*> links_;
  // Links that have left so far: while it stays, every link of a copy of
  // the list is still in the list.
  std::uint64_t linksLeft_ = 0;
  // A record's rules write dozens of fields and a window binds a control to
  // each: a field's change goes only to the links that heed it, found
  // through routes made again after any change of the links, of what they
  // heed or of the dataset's fields.
  struct FieldRoutes;
  std::unique_ptr<FieldRoutes> routes_;
  std::uint64_t routesVersion_ = 0;
  DataSetState state_ = dsInactive;
  bool enabled_ = true;
  bool autoEdit_ = true;
};

}  // namespace plat::data
