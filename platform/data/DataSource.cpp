// Data sources and data links.
#include "platform/data/DataSource.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/ScopeExit.h"
#include "platform/data/DataSetImpl.h"
#include "platform/object/ClassBuilder.h"

namespace plat::data {

// ---- DataLink ---------------------------------------------------------------------

DataLink::~DataLink() {
  if (source_) source_->RemoveLink(this);
}

void DataLink::SetDataSource(data::DataSource* source) {
  if (source == source_) return;
  if (source_) source_->RemoveLink(this);
  source_ = nullptr;
  if (source) source->AddLink(this);
  UpdateState();
}

data::DataSet* DataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

void DataLink::SetReadOnly(bool v) {
  if (readOnly_ == v) return;
  readOnly_ = v;
  UpdateState();
}

bool DataLink::Edit() {
  if (!readOnly_ && source_ && !editing_) source_->Edit();
  return editing_;
}

void DataLink::UpdateState() {
  DataSetState s = source_ ? source_->State() : dsInactive;
  bool active = s != dsInactive;
  if (active != active_) {
    active_ = active;
    ActiveChanged();
  }
  bool editing = active && !readOnly_ && (s == dsEdit || s == dsInsert);
  if (editing != editing_) {
    editing_ = editing;
    EditingChanged();
  }
}

void DataLink::FieldRouteChanged() {
  if (source_) ++source_->routesVersion_;
}

void DataLink::Notify(data::DataEvent event, std::intptr_t info) {
  switch (event) {
    case deUpdateState: UpdateState(); break;
    case deFieldChange:
      if (!updating_) RecordChanged(reinterpret_cast<Field*>(info));
      break;
    case deRecordChange:
      if (!updating_) RecordChanged(nullptr);
      break;
    case deDataSetChange: DataSetChanged(); break;
    case deDataSetScroll: DataSetScrolled(static_cast<int>(info)); break;
    case deLayoutChange: LayoutChanged(); break;
    case deUpdateRecord: {
      updating_ = true;
      ScopeExit done([this] { updating_ = false; });
      UpdateData();
      break;
    }
    case deCheckBrowseMode: CheckBrowseMode(); break;
    case deFocusControl: FocusControl(reinterpret_cast<Field*>(info)); break;
    default: break;
  }
}

// ---- DataSource -------------------------------------------------------------------

struct DataSource::FieldRoutes {
  std::uint64_t version = 0;
  const data::DataSet* dataSet = nullptr;
  std::uint64_t generation = 0;
  // The links that heed every field: the route of a field no link names.
  std::vector<DataLink*> every;
  std::unordered_map<const Field*, std::vector<DataLink*>> byField;
};

DataSource::DataSource(plat::Component* owner) : plat::Component(owner) {}

DataSource::~DataSource() {
  if (dataSet_) {
    auto& list = dataSet_->d_->sources;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  for (DataLink* l : links_) l->source_ = nullptr;
}

void DataSource::BeforeDestruction() {
  SetDataSet(nullptr);
  auto links = links_;
  links_.clear();
  linksLeft_ += links.size();
  for (DataLink* l : links) {
    l->source_ = nullptr;
    l->UpdateState();
  }
}

void DataSource::SetDataSet(data::DataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) {
    auto& list = dataSet_->d_->sources;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->d_->sources.push_back(this);
  UpdateState();
}

void DataSource::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  UpdateState();
}

void DataSource::Edit() {
  if (autoEdit_ && state_ == dsBrowse && dataSet_) dataSet_->Edit();
}

bool DataSource::IsLinkedTo(const data::DataSet* dataSet) const { return dataSet && dataSet_ == dataSet; }

void DataSource::AddLink(DataLink* link) {
  ++routesVersion_;
  links_.push_back(link);
  link->source_ = this;
}

void DataSource::RemoveLink(DataLink* link) {
  ++routesVersion_;
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
  ++linksLeft_;
  link->source_ = nullptr;
}

const std::vector<DataLink*>& DataSource::RouteOf(const Field* field) {
  const std::uint64_t generation = dataSet_->FieldNamesGeneration();
  if (!routes_ || routes_->version != routesVersion_ || routes_->dataSet != dataSet_ ||
      routes_->generation != generation) {
    if (!routes_) routes_ = std::make_unique<FieldRoutes>();
    FieldRoutes& r = *routes_;
    r.version = routesVersion_;
    r.dataSet = dataSet_;
    r.generation = generation;
    r.every.clear();
    r.byField.clear();
    std::vector<const Field*> heeded(links_.size(), nullptr);
    for (std::size_t i = 0; i < links_.size(); ++i) {
      if (links_[i]->HeedsEveryField()) {
        r.every.push_back(links_[i]);
      } else if ((heeded[i] = links_[i]->HeededField()) != nullptr) {
        r.byField.try_emplace(heeded[i]);
      }
    }
    for (auto& [f, route] : r.byField)
      for (std::size_t i = 0; i < links_.size(); ++i)
        if (heeded[i] == f || links_[i]->HeedsEveryField()) route.push_back(links_[i]);
  }
  auto it = routes_->byField.find(field);
  return it == routes_->byField.end() ? routes_->every : it->second;
}

template <class List>
void DataSource::NotifyEach(const List& list, data::DataEvent event, std::intptr_t info) {
  const detail::ListenerSnapshot<DataLink> links(list);
  const std::uint64_t left = linksLeft_;
  for (DataLink* l : links)
    if (linksLeft_ == left || std::find(links_.begin(), links_.end(), l) != links_.end()) l->Notify(event, info);
}

void DataSource::NotifyLinks(data::DataEvent event, std::intptr_t info) {
  if (event == deFieldChange && info && dataSet_)
    NotifyEach(RouteOf(reinterpret_cast<const Field*>(info)), event, info);
  else
    NotifyEach(links_, event, info);
}

void DataSource::UpdateState() {
  DataSetState s = (enabled_ && dataSet_) ? dataSet_->State() : dsInactive;
  if (s == state_) return;
  DataSetState prior = state_;
  state_ = s;
  NotifyLinks(deUpdateState, 0);
  if (Destroying()) return;
  OnStateChange(this);
  if (prior == dsInactive) NotifyLinks(deLayoutChange, 0);
}

void DataSource::DataEvent(data::DataEvent event, std::intptr_t info) {
  if (event == deUpdateState) {
    UpdateState();
    return;
  }
  if (state_ == dsInactive) return;
  NotifyLinks(event, info);
  switch (event) {
    case deFieldChange: OnDataChange(this, reinterpret_cast<Field*>(info)); break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: OnDataChange(this, nullptr); break;
    case deUpdateRecord: OnUpdateData(this); break;
    default: break;
  }
}

const plat::ClassInfo& DataSource::StaticClass() {
  static const plat::ClassInfo& info = plat::ClassBuilder<DataSource>(u"TDataSource", plat::Component::StaticClass())
                                           .Object(u"DataSet", &DataSource::DataSet, &DataSource::SetDataSet)
                                           .Boolean(u"AutoEdit", &DataSource::AutoEdit, &DataSource::SetAutoEdit)
                                           .Boolean(u"Enabled", &DataSource::Enabled, &DataSource::SetEnabled)
                                           .Method(u"OnStateChange", &DataSource::OnStateChange)
                                           .Method(u"OnDataChange", &DataSource::OnDataChange)
                                           .Method(u"OnUpdateData", &DataSource::OnUpdateData)
                                           .Register();
  return info;
}

}  // namespace plat::data
