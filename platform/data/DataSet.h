#pragma once
// The dataset: a cursor over rows with typed fields, states, navigation,
// bookmarks, locate and lookup, filters, nested datasets and the events the
// system's rules hang on. ClientDataSet (ClientDataSet.h) is the one concrete
// kind: it adds providers, packets, indexes, clones and the change log.
//
// States: a closed dataset is dsInactive; an open one browses (dsBrowse), or
// edits its current row (dsEdit, after Edit) or a new row (dsInsert, after
// Insert or Append) until Post or Cancel. Moving the cursor while editing
// posts the row when a field was written, and cancels it otherwise. Edit on
// an empty dataset starts an insert.
//
// Nested datasets: a dataset whose DataSetField is a TDataSetField of a parent
// shows the detail rows of the parent's current row; it follows the parent
// whenever the parent's current row changes (also while the parent's controls
// are disabled). Changing a detail row first puts the parent into edit;
// cancelling the parent's edit takes back the detail changes made since.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/data/DataTypes.h"
#include "platform/data/Defs.h"
#include "platform/data/ShortNames.h"
#include "platform/object/Component.h"

namespace plat::data {

class DataSource;
class DataSetField;

class DataSet : public plat::Component {
 public:
  PLAT_DECLARE_CLASS()

  // ---- Opening and closing ---------------------------------------------------
  void Open();
  void Close();
  bool Active() const;
  void SetActive(bool active);
  DataSetState State() const;
  // Raises DatabaseError "Cannot perform this operation on a closed dataset".
  void CheckActive() const;
  // Raises DatabaseError "Cannot perform this operation on an open dataset".
  void CheckInactive() const;

  // ---- Fields ----------------------------------------------------------------
  const std::vector<Field*>& Fields() const;
  Field* Fields(int index) const;  // BoundsError outside 0..FieldCount()-1
  int FieldCount() const;
  // Case-insensitive; FieldByName raises DatabaseError "Field 'X' not found".
  Field* FieldByName(WideView name) const {
    Field* f = FindField(name);
    if (!f) NoSuchField(name);
    return f;
  }
  Field* FindField(WideView name) const {
    std::uint64_t key;
    if (detail::ShortNameTable::Pack(name, key) && shortNames_.Current(*namesGeneration_)) return shortNames_.Find(key);
    return FindFieldNamed(name);
  }
  // Changes whenever a field joins or leaves the names FindField answers
  // for, or is renamed: while it stays, FindField answers as before. No two
  // datasets, nor two states of one, share a value, so a field found by name
  // may be kept with the dataset and this value.
  std::uint64_t FieldNamesGeneration() const;
  // "A;B" -> the fields, each through FieldByName.
  std::vector<Field*> GetFieldList(WideView names) const;
  // Values of one field, or of "A;B" as an array.
  Variant FieldValues(WideView names) const;
  void SetFieldValues(WideView names, const Variant& values);
  // Every null field of the record being edited (nested datasets aside)
  // takes `numbers` or, if not numeric, `others`, as its text: a new
  // record's blanks filled at once. No field's OnValidate or OnChange runs,
  // read-only fields take the text too, and the controls hear of one record
  // change rather than one per field. Raises DatabaseError when not editing.
  void FillNullFields(WideView numbers, WideView others);
  // Each field of the record being edited takes its text as SetAsString
  // gives it, a whole row at once: the controls hear of one record change
  // rather than one per field. Where any of the fields has an OnValidate or
  // OnChange handler or is read-only, each is written by itself instead, in
  // the given order, so that the handlers and the refusals stay as they are.
  void SetAsStrings(const std::vector<std::pair<Field*, WideString>>& texts);
  // Each target field takes what its source field's text gives it, as
  // SetAsStrings of the sources' AsWideString would, in one write; a value
  // its text gives back exactly (a text that fits, a whole number) goes over
  // as it is, without the text.
  void SetAsTextsOf(const std::vector<std::pair<Field*, const Field*>>& fields);
  data::FieldDefs& FieldDefs();
  const data::FieldDefs& FieldDefs() const;
  // Fields made from the definitions are owned by the dataset and freed when
  // it closes; fields given to it (persistent fields) stay.
  void CreateFieldsFromDefs();

  // ---- Navigation ------------------------------------------------------------
  void First();
  void Last();
  void Next();
  void Prior();
  // Moves by that many rows (stopping at either end); answers the rows moved.
  int MoveBy(int distance);
  bool Eof() const;
  bool Bof() const;
  // 1-based position of the current row; -1 while inserting or when empty.
  // Setting it moves there (a number outside the rows is ignored).
  int RecNo() const;
  void SetRecNo(int recNo);
  int RecordCount() const;
  bool IsEmpty() const;

  // ---- Editing ---------------------------------------------------------------
  void Append();
  void Insert();
  // While inserting: whether the new row goes last (Append) rather than
  // before the row that was current (Insert).
  bool Appending() const;
  void Edit();
  void Post();
  void Cancel();
  void Delete();
  // Posts or cancels a pending edit (post only when a field was written).
  void CheckBrowseMode();
  // Asks the bound controls to write their pending edits.
  void UpdateRecord();
  bool Modified() const;
  bool CanModify() const;
  void AppendRecord(const std::vector<Variant>& values);
  void InsertRecord(const std::vector<Variant>& values);
  // Status of the current row in the change log.
  virtual data::UpdateStatus UpdateStatus() const;
  // A dataset-level write lock: edits, inserts and deletes raise
  // "Cannot modify a read-only dataset".
  bool ReadOnly() const;
  void SetReadOnly(bool v);
  bool AutoCalcFields() const;
  void SetAutoCalcFields(bool v);

  // ---- Bookmarks, locate, lookup -------------------------------------------------
  data::Bookmark GetBookmark() const;
  // Raises DatabaseError "Record not found" for a bookmark that is no longer valid.
  void GotoBookmark(const data::Bookmark& bookmark);
  bool BookmarkValid(const data::Bookmark& bookmark) const;
  // -1, 0 or 1 by the rows' positions; an empty bookmark sorts first.
  int CompareBookmarks(const data::Bookmark& a, const data::Bookmark& b) const;
  void FreeBookmark(data::Bookmark& bookmark) { bookmark = data::Bookmark(); }
  // The bookmark of the row at that 0-based position of the view.
  data::Bookmark BookmarkAt(int index) const;
  // Runs fn with the fields reading the row at that 0-based position of the
  // view instead of the current row (a grid painting its rows, an export):
  // the cursor does not move and no event fires. The current row of a
  // dataset in dsEdit shows its pending values (a row being inserted is
  // not among the rows). BoundsError outside the rows.
  void ReadRecord(int index, const std::function<void()>& fn);
  // Moves to the first row whose fields "A;B" equal the values (one value,
  // or an array for several fields); False, without moving, when none does.
  bool Locate(WideView keyFields, const Variant& keyValues, LocateOptions options = {});
  // The result fields ("A;B" gives an array) of that row without moving; Null
  // when none matches.
  Variant Lookup(WideView keyFields, const Variant& keyValues, WideView resultFields);

  // ---- Filters -------------------------------------------------------------
  // Filter texts: comparisons of fields with literals or fields (= <> < > <=
  // >=, LIKE with % and _), IS [NOT] NULL, AND, OR, NOT and parentheses;
  // texts in single quotes with quotes doubled; field names plain or in
  // [brackets]; a text literal ending in * matches by prefix unless
  // foNoPartialCompare. A Null field satisfies no comparison. Rows must pass
  // both the text and OnFilterRecord while Filtered is set.
  const WideString& Filter() const;
  void SetFilter(WideView text);  // raises DatabaseError on a bad text
  bool Filtered() const;
  void SetFiltered(bool v);
  data::FilterOptions FilterOptions() const;
  void SetFilterOptions(data::FilterOptions o);
  // Re-applies the filter (after OnFilterRecord's conditions changed).
  void Refilter();

  // ---- Controls --------------------------------------------------------------
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const;

  // ---- Nesting -----------------------------------------------------------------
  // The parent's dataset field this dataset shows the rows of.
  data::DataSetField* DataSetField() const;
  void SetDataSetField(data::DataSetField* field);
  // The datasets bound to this dataset's dataset fields.
  std::vector<DataSet*> NestedDataSets() const;
  // The parent of a nested dataset; nullptr at the top.
  DataSet* ParentDataSet() const;

  // ---- Data sources ------------------------------------------------------------
  const std::vector<DataSource*>& DataSources() const;
  // Sends an event to the data sources (and their links) unless controls
  // are disabled.
  void DataEvent(data::DataEvent event, std::intptr_t info = 0);

  // ---- Events ------------------------------------------------------------------
  DataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  DataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  DataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  DataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  DataSetNotifyEvent OnNewRecord, OnCalcFields;
  FilterRecordEvent OnFilterRecord;
  DataSetErrorEvent OnPostError, OnEditError, OnDeleteError;

  struct Impl;
  Impl& D() const { return *d_; }

 protected:
  explicit DataSet(plat::Component* owner);
  ~DataSet() override;
  void BeforeDestruction() override;
  void Loaded() override;

  // Builds the rows of a dataset that is opening (the client dataset fetches
  // from its provider, takes its parent's rows, or keeps created data).
  virtual void OpenCursor() = 0;
  // Releases the rows of a dataset that closes.
  virtual void CloseCursor();
  // Asked when the cursor runs past the last row (fetch on demand); answers
  // whether rows were added.
  virtual bool FetchMoreRows(bool all);

 private:
  friend class Field;
  friend class data::DataSetField;
  friend class DataSource;
  std::unique_ptr<Impl> d_;
  // FindField's road when the packed names do not answer: the names made
  // again from the map, or the map itself.
  Field* FindFieldNamed(WideView name) const;
  [[noreturn]] static void NoSuchField(WideView name);
  mutable detail::ShortNameTable shortNames_;
  const std::uint64_t* namesGeneration_ = nullptr;
};

// Keeps a dataset's controls disabled for a scope: nested scopes count, so
// each one gives back exactly what it took.
class ControlsOff {
 public:
  explicit ControlsOff(DataSet* ds) : ds_(ds) { ds_->DisableControls(); }
  ~ControlsOff() { ds_->EnableControls(); }
  ControlsOff(const ControlsOff&) = delete;
  ControlsOff& operator=(const ControlsOff&) = delete;

 private:
  DataSet* ds_;
};

}  // namespace plat::data
