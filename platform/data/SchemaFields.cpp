/*
 * Turns a table's schema answer into column records and those into the fields of a client dataset.
 * SchemaColumnsOf checks the variant's shape and unpacks it, MakeSchemaFields makes a field for
 * each column that has none, and ColumnTypeOf picks the field type from the declared SQL type. The
 * kept settings come last, because they are set on fields looked up by name, which must exist by
 * then.
 */
#include "platform/data/SchemaFields.h"

#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/object/ClassInfo.h"

namespace plat::data {

namespace {

bool Has(const WideString& text, WideView part) { return text.find(part) != WideString::npos; }

// A missing, empty or null entry counts as 0, which the callers read as "not given".
int IntAt(const std::vector<Variant>& items, std::size_t i) {
  return i < items.size() && !items[i].IsEmptyOrNull() ? items[i].ToInt() : 0;
}

// "#,##0.00" for two decimals, "#,##0" for none.
WideString NumberFormat(int scale) {
  WideString format = u"#,##0";
  if (scale > 0) format += u"." + WideString(static_cast<std::size_t>(scale), u'0');
  return format;
}

Field* MakeField(ClientDataSet& ds, const SchemaColumn& column) {
  const DeclaredColumnType kind = ColumnTypeOf(column.declaredType);
  // A dataset without an owner owns its fields itself.
  plat::Component* owner = ds.Owner() ? ds.Owner() : &ds;
  Field* f = CreateField(kind.type, owner);
  try {
    const WideString name = ds.Name() + column.name;
    // The field stays unnamed when the dataset has no name or the owner already holds a component
    // of that name; its field name still finds it.
    if (!ds.Name().empty() && !owner->FindComponent(name)) f->SetName(name);
    f->SetFieldName(column.name);
    // The size the schema reports wins; at 0 the size read from the declared type stands in, so
    // NVARCHAR(40) gives 40.
    if (kind.type == ftWideString) f->SetSize(column.size > 0 ? column.size : kind.size);
    if (kind.type == ftFloat && column.precision > 0) {
      f->SetPrecision(column.precision);
      f->SetDisplayFormat(NumberFormat(column.scale));
    }
    f->SetDataSet(&ds);
  } catch (...) {
    // The owner holds the field from its creation on, so a half-made one would stay there if it
    // were not freed here.
    f->Free();
    throw;
  }
  return f;
}

const SchemaColumn* FindColumn(const std::vector<SchemaColumn>& columns, WideView name) {
  for (const SchemaColumn& c : columns)
    if (SameText(c.name, name)) return &c;
  return nullptr;
}

}  // namespace

// For "NUMERIC(16,2)" the inner text is "16,2": the first pass reads 16 and moves start to 3, the
// second reads 2 and finds no further comma. A piece that is no number is left out, so "(MAX)"
// gives an empty list.
std::vector<int> DeclaredTypeArgs(WideView declared) {
  std::vector<int> out;
  const std::size_t open = declared.find(u'(');
  if (open == WideView::npos) return out;
  const std::size_t close = declared.find(u')', open);
  const WideView inner = declared.substr(open + 1, close == WideView::npos ? WideView::npos : close - open - 1);
  std::size_t start = 0;
  while (start <= inner.size()) {
    const std::size_t comma = inner.find(u',', start);
    int v = 0;
    if (TryStrToInt(Trim(inner.substr(start, comma == WideView::npos ? WideView::npos : comma - start)), v))
      out.push_back(v);
    if (comma == WideView::npos) break;
    start = comma + 1;
  }
  return out;
}

// The tests look for parts of the name, so their order matters: BIGINT must come before INT,
// DATETIME before DATE, and TIMESTAMP before TIME, or the shorter word would claim the longer
// type.
DeclaredColumnType ColumnTypeOf(WideView declared) {
  const WideString t(declared);
  const std::vector<int> args = DeclaredTypeArgs(t);
  DeclaredColumnType c;
  if (Has(t, u"CHAR")) {
    c.type = ftWideString;
    c.size = args.empty() ? 255 : args[0];
    // MAX yields no number, so the size was just set to 255 and has to be put back to 0 for the
    // memo.
    if (Has(t, u"MAX")) c.type = ftWideMemo, c.size = 0;
  } else if (Has(t, u"TEXT") || Has(t, u"CLOB")) {
    c.type = ftWideMemo;
  } else if (Has(t, u"BIGINT")) {
    c.type = ftLargeint;
  } else if (Has(t, u"INT")) {
    c.type = ftInteger;
  } else if (Has(t, u"BIT") || Has(t, u"BOOL")) {
    c.type = ftBoolean;
  } else if (Has(t, u"DATETIME") || Has(t, u"TIMESTAMP")) {
    c.type = ftDateTime;
  } else if (Has(t, u"DATE")) {
    c.type = ftDate;
  } else if (Has(t, u"TIME")) {
    c.type = ftTime;
  } else if (Has(t, u"NUM") || Has(t, u"DEC") || Has(t, u"REAL") || Has(t, u"FLOA") || Has(t, u"DOUB") ||
             Has(t, u"MONEY")) {
    c.type = ftFloat;
  } else if (Has(t, u"BLOB") || Has(t, u"BINARY") || Has(t, u"IMAGE")) {
    c.type = ftBlob;
  } else {
    c.type = ftWideString;
    c.size = 255;
  }
  return c;
}

std::vector<SchemaColumn> SchemaColumnsOf(const Variant& answer) {
  if (!answer.IsArray()) throw DatabaseError(u"The table's schema is no list of columns");
  std::vector<SchemaColumn> out;
  for (const Variant& column : answer.Array().Items()) {
    // Entries beyond the fifth are accepted and not read.
    if (!column.IsArray() || column.Array().Items().size() < 5)
      throw DatabaseError(u"A column of the table's schema is no list of its name, type, size, precision and scale");
    const std::vector<Variant>& items = column.Array().Items();
    out.push_back({VarToStr(items[0]), VarToStr(items[1]), IntAt(items, 2), IntAt(items, 3), IntAt(items, 4)});
  }
  return out;
}

std::vector<Field*> MakeSchemaFields(ClientDataSet& ds, const std::vector<SchemaColumn>& columns) {
  std::vector<Field*> made;
  for (const SchemaColumn& column : columns)
    if (!ds.FindField(column.name)) made.push_back(MakeField(ds, column));
  // Taking the columns in table order and counting up puts each field right behind the one placed
  // before it.
  int index = 0;
  for (const SchemaColumn& column : columns)
    if (Field* f = ds.FindField(column.name)) f->SetIndex(index++);
  for (const plat::FieldSettings& s : ds.FieldSettingsList()) {
    // The check is against the table's columns, not the dataset's fields, so a setting for a
    // calculated field is refused too.
    if (!FindColumn(columns, s.field))
      throw DatabaseError(u"<Field> " + s.field + u" is no column of table " + ds.SchemaTable());
    Field* f = ds.FindField(s.field);
    for (const auto& [property, value] : s.properties) {
      try {
        SetPropertyByName(*f, property, Variant(value));
      } catch (const Exception& e) {
        throw DatabaseError(u"<Field> " + s.field + u": " + e.Message());
      }
    }
  }
  return made;
}

}  // namespace plat::data
