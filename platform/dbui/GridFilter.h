#pragma once
// Filter criteria of a grid view: a tree of criteria, each comparing the
// value of one column with a value, joined by AND or OR. The view shows the
// rows that pass while the filter is active.
//
// The filter text is the whole filter written as a dataset filter text
// (DataSet.h): field names of the columns' bindings (captions for unbound
// columns), values as literals (texts quoted, quotes doubled), lists in
// parentheses. While the text is built, OnFormatFilterTextValue may rewrite
// the text of each value (a typed "1,234.50" into the stored "1234.5"); the
// rewritten text is what the rows are compared with, converted to the
// field's type.
//
// Every change of the criteria (or of Active) runs, before it takes effect:
// OnBeforeChange(criteria, dataset, filter text in force until now); the
// handler may still remove items. Then the filter text is built anew and
// the rows follow. Changes between BeginUpdate and EndUpdate count as one.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Variant.h"

namespace plat::data {
class DataSet;
}

namespace plat::dbui {

class GridColumn;
class TableView;
class FilterCriteria;
class FilterCriteriaItemList;

enum FilterOperator {
  foEqual,
  foNotEqual,
  foLess,
  foLessEqual,
  foGreater,
  foGreaterEqual,
  foLike,  // % any run, _ any one character
  foNotLike,
  foBetween,  // the value is an array of two bounds
  foNotBetween,
  foInList,  // the value is an array of values
  foNotInList,
};
// u"foEqual" ...; FilterOperatorFromName answers false for an unknown name.
const char16_t* FilterOperatorName(FilterOperator op);
bool FilterOperatorFromName(WideView name, FilterOperator& op);

enum FilterBoolOperator { fboAnd, fboOr };

class FilterCriteriaNode {
 public:
  virtual ~FilterCriteriaNode() = default;
  FilterCriteriaItemList* Parent() const { return parent_; }
  virtual bool IsItemList() const = 0;

 private:
  friend class FilterCriteriaItemList;
  FilterCriteriaItemList* parent_ = nullptr;
};

class FilterCriteriaItem final : public FilterCriteriaNode {
 public:
  bool IsItemList() const override { return false; }
  // The column whose values are compared (the item link).
  GridColumn* Column() const { return column_; }
  FilterOperator Operator() const { return operator_; }
  const Variant& Value() const { return value_; }
  // The value as a person reads it; the value's text when none was given.
  const WideString& DisplayValue() const { return displayValue_; }
  // The column's field name, else its caption.
  WideString FieldName() const;

 private:
  friend class FilterCriteria;
  friend class FilterCriteriaItemList;
  GridColumn* column_ = nullptr;
  FilterOperator operator_ = foEqual;
  Variant value_;
  WideString displayValue_;
  WideString filterValue_;  // the value's text in the filter text
  bool rewritten_ = false;  // the format event changed the text
};

class FilterCriteriaItemList final : public FilterCriteriaNode {
 public:
  bool IsItemList() const override { return true; }
  FilterBoolOperator BoolOperator() const { return boolOperator_; }
  void SetBoolOperator(FilterBoolOperator op);
  int Count() const { return static_cast<int>(items_.size()); }
  // BoundsError outside 0..Count()-1.
  FilterCriteriaNode* Items(int index) const;
  FilterCriteriaItem* AddItem(GridColumn* column, FilterOperator op, const Variant& value, WideView displayValue = u"");
  FilterCriteriaItemList* AddItemList(FilterBoolOperator op);
  // Removes and frees the node (a direct child); false when it is none.
  bool Remove(FilterCriteriaNode* node);
  void Clear();

 private:
  friend class FilterCriteria;
  explicit FilterCriteriaItemList(FilterCriteria* owner) : owner_(owner) {}
  FilterCriteria* owner_;
  FilterBoolOperator boolOperator_ = fboAnd;
  std::vector<std::unique_ptr<FilterCriteriaNode>> items_;
};

using FilterBeforeChangeEvent =
    Event<void(FilterCriteria* Sender, data::DataSet* ADataSet, const WideString& AFilterText)>;
using FilterFormatTextValueEvent =
    Event<void(FilterCriteria* Sender, FilterCriteriaItem* AItem, const Variant& AValue, WideString& ADisplayValue)>;

class FilterCriteria {
 public:
  explicit FilterCriteria(TableView& view);
  FilterCriteria(const FilterCriteria&) = delete;
  FilterCriteria& operator=(const FilterCriteria&) = delete;
  ~FilterCriteria();

  TableView& View() const { return view_; }
  // The top level of the criteria.
  FilterCriteriaItemList& Root() { return *root_; }
  const FilterCriteriaItemList& Root() const { return *root_; }
  // Only an active filter hides rows.
  bool Active() const { return active_; }
  void SetActive(bool v);
  bool IsEmpty() const { return root_->Count() == 0; }
  // Top-level items (and the items of top-level lists) of that column.
  std::vector<FilterCriteriaItem*> FindItemsByColumn(const GridColumn* column) const;
  // Removes every item of the column, at any depth.
  void RemoveItemsByColumn(const GridColumn* column);
  // Adds an item at the top level (AND); the common way in.
  FilterCriteriaItem* AddItem(GridColumn* column, FilterOperator op, const Variant& value, WideView displayValue = u"");
  void Clear();

  void BeginUpdate();
  void EndUpdate();

  // The text of the whole filter (built anew, running the format event);
  // empty for no criteria.
  WideString FilterText();
  // The text in force (built at the last change).
  const WideString& AppliedFilterText() const { return applied_; }
  // Whether a row passes, given the values of its cells (true while
  // inactive or empty).
  bool Accepts(const std::function<Variant(const GridColumn*)>& valueOf) const;

  FilterBeforeChangeEvent OnBeforeChange;
  FilterFormatTextValueEvent OnFormatFilterTextValue;

 private:
  friend class FilterCriteriaItemList;
  friend class TableView;
  void Changed();
  // A column is leaving its view.
  void ColumnRemoved(const GridColumn* column);
  TableView& view_;
  std::unique_ptr<FilterCriteriaItemList> root_;
  WideString applied_;
  int updates_ = 0;
  bool pending_ = false;
  bool changing_ = false;
  bool active_ = true;
};

}  // namespace plat::dbui
