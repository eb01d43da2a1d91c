#pragma once
// Enumerations, sets, bookmarks and event signatures shared by the client
// dataset layer. Enumerator names are the ones the system's code uses
// (ftString, dsEdit, usModified, raSkip ...).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/core/EnumSet.h"
#include "platform/core/Event.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

namespace plat {
class Component;
}

namespace plat::data {

class DataSet;
class ClientDataSet;
class Field;
class ReconcileError;

enum FieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBlob,
  ftMemo,
  ftWideString,
  ftLargeint,
  ftDataSet,
  ftWideMemo,
  ftByte,
};
const char16_t* FieldTypeName(FieldType t);  // u"ftString"
bool IsTextType(FieldType t);                // string, wide string, memo, wide memo
bool IsOrdinalType(FieldType t);             // smallint, integer, word, byte, largeint
bool IsNumericType(FieldType t);             // ordinal, float, currency, BCD
bool IsDateTimeType(FieldType t);            // date, time, date-time

enum FieldKind { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

enum DataSetState {
  dsInactive,
  dsBrowse,
  dsEdit,
  dsInsert,
  dsSetKey,
  dsCalcFields,
  dsFilter,
  dsNewValue,
  dsOldValue,
  dsCurValue,
  dsBlockRead,
  dsInternalCalc,
  dsOpening,
};

// What happened, as a dataset tells its data sources and they their links.
enum DataEvent {
  deFieldChange,    // info: the field
  deRecordChange,   // the whole current record changed (edit started, ...)
  deDataSetChange,  // rows or order changed
  deDataSetScroll,  // info: distance moved
  deLayoutChange,   // fields added, hidden, relabelled
  deUpdateRecord,   // controls write their pending edits (before a post)
  deUpdateState,    // the state changed
  deCheckBrowseMode,
  dePropertyChange,
  deFieldListChange,
  deFocusControl,  // info: the field
  deParentScroll,
  deConnectChange,
  deReconcileError,
  deDisabledStateChange,
};

enum UpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum UpdateKind { ukModify, ukInsert, ukDelete };
enum ReconcileAction { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };
enum DataAction { daFail, daAbort, daRetry };

enum LocateOption { loCaseInsensitive, loPartialKey };
using LocateOptions = EnumSet<LocateOption>;
enum FilterOption { foCaseInsensitive, foNoPartialCompare };
using FilterOptions = EnumSet<FilterOption>;
enum ProviderFlag { pfInUpdate, pfInWhere, pfInKey, pfHidden };
using ProviderFlags = EnumSet<ProviderFlag>;
enum IndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using IndexOptions = EnumSet<IndexOption>;
enum Alignment { taLeftJustify, taRightJustify, taCenter };

// The datasets' errors, raised as plat::DatabaseError with these texts
// (%s is the field's display name).
namespace msg {
inline constexpr const char16_t* NotEditing = u"Dataset not in edit or insert mode";
inline constexpr const char16_t* DataSetClosed = u"Cannot perform this operation on a closed dataset";
inline constexpr const char16_t* DataSetOpen = u"Cannot perform this operation on an open dataset";
inline constexpr const char16_t* DataSetEmpty = u"Cannot perform this operation on an empty dataset";
inline constexpr const char16_t* DataSetReadOnly = u"Cannot modify a read-only dataset";
inline constexpr const char16_t* NoDataProvider = u"Missing data provider or data packet";
}  // namespace msg

namespace detail {
struct Row;
void RetainRow(Row* row) noexcept;
void ReleaseRow(Row* row) noexcept;

// A counted reference to a row: the row lives while anything refers to it.
// The count lives in the row itself, so a row costs one allocation.
class RowPtr {
 public:
  RowPtr() noexcept = default;
  RowPtr(std::nullptr_t) noexcept {}
  explicit RowPtr(Row* row) noexcept : row_(row) {
    if (row_) RetainRow(row_);
  }
  RowPtr(const RowPtr& o) noexcept : RowPtr(o.row_) {}
  RowPtr(RowPtr&& o) noexcept : row_(std::exchange(o.row_, nullptr)) {}
  RowPtr& operator=(RowPtr o) noexcept {
    std::swap(row_, o.row_);
    return *this;
  }
  ~RowPtr() {
    if (row_) ReleaseRow(row_);
  }
  Row* get() const noexcept { return row_; }
  Row* operator->() const noexcept { return row_; }
  Row& operator*() const noexcept { return *row_; }
  explicit operator bool() const noexcept { return row_ != nullptr; }
  void reset() noexcept { RowPtr().swap(*this); }
  void swap(RowPtr& o) noexcept { std::swap(row_, o.row_); }
  friend bool operator==(const RowPtr& a, const RowPtr& b) noexcept { return a.row_ == b.row_; }

 private:
  Row* row_ = nullptr;
};
}  // namespace detail

// A remembered row. It stays valid while the row exists in the dataset,
// whatever other rows are inserted or deleted meanwhile; an empty bookmark
// refers to nothing.
class Bookmark {
 public:
  Bookmark() = default;
  bool Empty() const { return !row_; }
  friend bool operator==(const Bookmark& a, const Bookmark& b) { return a.row_ == b.row_; }

 private:
  friend class DataSet;
  explicit Bookmark(detail::RowPtr row) : row_(std::move(row)) {}
  detail::RowPtr row_;
};

// Event signatures, as the system's handlers are written.
using NotifyEvent = Event<void(plat::Component* Sender)>;
using DataSetNotifyEvent = Event<void(DataSet* DataSet)>;
using FilterRecordEvent = Event<void(DataSet* DataSet, bool& Accept)>;
using DataSetErrorEvent = Event<void(DataSet* DataSet, DatabaseError& E, DataAction& Action)>;
using ReconcileErrorEvent =
    Event<void(ClientDataSet* DataSet, ReconcileError& E, UpdateKind UpdateKind, ReconcileAction& Action)>;
using RemoteEvent = Event<void(plat::Component* Sender, Variant& OwnerData)>;
using FieldNotifyEvent = Event<void(Field* Sender)>;
using FieldGetTextEvent = Event<void(Field* Sender, WideString& Text, bool DisplayText)>;
using FieldSetTextEvent = Event<void(Field* Sender, const WideString& Text)>;
using DataChangeEvent = Event<void(plat::Component* Sender, Field* Field)>;

}  // namespace plat::data
