#pragma once
// The texts of a query: how the conditions a user enters in the query dialog
// become a where text on the window's main table (with a counting subquery on
// the body table) and an order text. Table and field names come from the
// window; every typed value goes in as a national-character literal with its
// quotes doubled, or as a plain numeral after it was checked to be one.
#include <functional>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/DataTypes.h"

using plat::WideString;
using plat::WideView;

// The nine operator choices in list order; their index is what presets and
// saved sets keep.
inline constexpr int c_iQBEOperatorCount = 9;
extern const char16_t* const c_QBEOperators[c_iQBEOperatorCount];

// Index of an operator choice, compared without regard to case; -1 when none.
int QBEOperatorIndex(WideView choice);
// The operator written into the text: "like" for the like choices, else the choice.
WideString QBEWrittenOperator(WideView choice);
bool QBEIsLikeOperator(WideView choice);
// The value with the pattern of its operator ("%" + value + "%" for "%like%" ...).
WideString QBEValuePattern(WideView choice, WideView value);

// Fields compared as numbers; every other type, dates included, as text.
bool QBEIsNumericType(plat::data::FieldType type);
// Digits with an optional leading minus and at most one decimal point.
bool QBEIsDecimalNumber(WideView value);
// What a numeric value editor lets through of a typed character, given the
// text it already holds.
bool QBENumericKeyAllowed(WideView current, plat::WideChar key);
// A pasted text held to a decimal number: the characters the key filter would
// have let through, one after another.
WideString QBENumericPaste(WideView current, WideView pasted);

// A text value as a quoted literal, quotes doubled.
WideString QBEQuote(WideView value);
// The table name and "." when the trimmed name is not empty, else "".
WideString QBETablePrefix(WideView table);

// One condition line of the advanced or body page for a checked value:
// (T.F op value) for numbers, (T.F op N'value') for texts,
// (RTRIM(T.F) like N'%value') for "%like" on a text.
WideString QBEConditionLine(WideView table, WideView field, bool numeric, WideView choice, WideView value);
// The line as it goes into the condition memo: the first as is, later ones
// after two blanks, the logic word and a blank.
WideString QBEMemoLine(bool first, WideView logic, WideView line);

// One key row of the general page: its operator choice, the value of its
// scratch field, and whether its value editor is numeric.
struct TQBEKeyRow {
  WideString Operator;
  WideString Value;
  bool Numeric = false;
};
// The where text of the general page: key names from the main keys text
// (sort words dropped unless the table is "ATTACH"), one RTRIM term per row
// with a value, joined by " and ".
WideString QBEKeyWhere(WideView table, WideView mainKeys, const std::vector<TQBEKeyRow>& rows);

// A preset condition of the owning window, as it holds them per field.
struct TQBEPreset {
  WideString FieldName;
  int Operator = 0;
  WideString Value;
  bool CanAdjust = true;
  int Target = 0;  // 0 head field, 1 body field
};
// What the preset builder needs to know of a field of the target dataset.
struct TQBEPresetField {
  bool Exists = false;
  bool Numeric = false;
};
struct TQBEPresetTexts {
  WideString WithKey;     // head presets, key fields with RTRIM
  WideString WithoutKey;  // head presets on non-key fields
  WideString WithBody;    // body presets
  // The field whose like operator on a number stopped the pass; "" when none.
  WideString LikeOnNumericField;
};
// The locked preset texts of one target (0 head, 1 body) from the presets in
// order; FieldOf answers for a field name of the target dataset.
TQBEPresetTexts QBEPresetTexts(const std::vector<TQBEPreset>& presets, int target, WideView table, WideView table2,
                               WideView mainKeys, const std::function<TQBEPresetField(WideView name)>& FieldOf);

// "(" + a + ") and (" + b + ")", or b alone when a is empty; a unchanged when
// b is blank. b is trimmed.
WideString QBEAndParen(WideView a, WideView b);

// The head condition and-ed with the counting subquery on the body table:
// ( W) and  ( select count(*) FROM D..T2 T2 where  (T.k1=T2.b1) and ... ( B ) ) > 0
WideString QBEBodySubquery(WideView where, WideView bodyWhere, WideView table, WideView mainKeys, WideView table2,
                           WideView bodyKeys, WideView dbName);

// One entry of the chosen sort list: its text and its check (ascending).
struct TQBESortEntry {
  WideString Text;
  bool Ascending = false;
};
// "F1 asc,F2 desc" from the first word of each entry; "" for no entries.
WideString QBEOrderText(const std::vector<TQBESortEntry>& entries);
