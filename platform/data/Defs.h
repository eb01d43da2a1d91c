#pragma once
// Definitions a dataset is built from: field definitions (also the metadata
// of a data packet), index definitions and command parameters.
#include <vector>

#include "platform/data/DataTypes.h"

namespace plat::data {

class FieldDefs;

// One column: name, type, size (characters for texts, decimals for BCD),
// NOT NULL, and for a nested dataset column the columns of its rows.
struct FieldDef {
  WideString Name;
  FieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
  int Precision = 0;
  std::vector<FieldDef> ChildDefs;
};

class FieldDefs {
 public:
  FieldDefs() = default;
  // Raises DatabaseError "Duplicate field name 'X'".
  FieldDef& Add(WideView name, FieldType type, int size = 0, bool required = false);
  FieldDef& AddFieldDef();
  int Count() const { return static_cast<int>(items_.size()); }
  // BoundsError outside 0..Count()-1.
  FieldDef& Items(int index);
  const FieldDef& Items(int index) const;
  FieldDef& operator[](int index) { return Items(index); }
  const FieldDef& operator[](int index) const { return Items(index); }
  // Names compare without regard to case; -1 / nullptr when absent.
  int IndexOf(WideView name) const;
  const FieldDef* Find(WideView name) const;
  void Delete(int index);
  void Clear() { items_.clear(); }
  const std::vector<FieldDef>& List() const { return items_; }
  std::vector<FieldDef>& List() { return items_; }

 private:
  std::vector<FieldDef> items_;
};

// An index: key fields "A;B", the fields that sort descending and those that
// compare without regard to case (also "A;B"), and options that apply to all
// fields (ixDescending, ixCaseInsensitive).
struct IndexDef {
  WideString Name;
  WideString Fields;
  WideString DescFields;
  WideString CaseInsFields;
  IndexOptions Options;
};

class IndexDefs {
 public:
  // Raises DatabaseError "Duplicate index name 'X'".
  IndexDef& Add(WideView name, WideView fields, IndexOptions options = {});
  IndexDef& AddIndexDef();
  int Count() const { return static_cast<int>(items_.size()); }
  IndexDef& Items(int index);
  const IndexDef& Items(int index) const;
  IndexDef& operator[](int index) { return Items(index); }
  const IndexDef& operator[](int index) const { return Items(index); }
  int IndexOf(WideView name) const;
  const IndexDef* Find(WideView name) const;
  void Delete(int index);
  void Clear() { items_.clear(); }
  const std::vector<IndexDef>& List() const { return items_; }

 private:
  std::vector<IndexDef> items_;
};

enum ParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

struct Param {
  WideString Name;
  FieldType DataType = ftUnknown;
  ParamType Type = ptInput;
  Variant Value;
};

class Params {
 public:
  Param& CreateParam(FieldType type, WideView name, ParamType paramType = ptInput);
  int Count() const { return static_cast<int>(items_.size()); }
  Param& Items(int index);
  const Param& Items(int index) const;
  // Raises DatabaseError "Parameter 'X' not found".
  Param& ParamByName(WideView name);
  Param* FindParam(WideView name);
  void Clear() { items_.clear(); }
  const std::vector<Param>& List() const { return items_; }

 private:
  std::vector<Param> items_;
};

// "A;B" -> {"A", "B"}: trimmed, empty entries dropped.
std::vector<WideString> SplitFieldNames(WideView names);

}  // namespace plat::data
