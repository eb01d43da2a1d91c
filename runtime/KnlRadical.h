#pragma once
// Dataset routines the root data module stands on: suspending a dataset's
// events, the display and entry texts of the time, day, month, period,
// percent and discount field kinds, the personal-data mask of a display
// text, the normalisation of pending FLAG marks, the apply with retries, the
// filling of empty fields of a new row, and what the running module is.
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/object/ClassInfo.h"
#include "runtime/LibVCLs.h"

namespace plat::data {
class ClientDataSet;
class DataSet;
class Field;
}  // namespace plat::data

class TBrokers;

// Reads the ten events by property name into AEvents, then clears them.
void SuspendDataSetEvents(plat::data::DataSet* ADataSet, TDataSetEvents& AEvents);
void ResumeDataSetEvents(plat::data::DataSet* ADataSet, const TDataSetEvents& AEvents);

// ---- Percent and discount fields (a rate: 0.05 is 5 %) --------------------------
// The data phase is the owner window's text ("Insert", "Edit" ...); the mask
// table is the personal-data mask table (see GetPIPText).

// '' for an empty field, else the rate as "5.00%", masked with type "N".
void GetPercentText(plat::data::Field* Sender, plat::WideString& Text, bool DisplayText, const plat::Variant& APIPTable,
                    plat::WideView ADataPhase);
// "12.50%" stores 0.125; a text that is no number stores 0.
void SetPercentText(plat::data::Field* Sender, plat::WideView Text, plat::WideView ADecimalSeparator);
// The discount off: a rate of 0.85 shows "15.00%".
void GetDiscountText(plat::data::Field* Sender, plat::WideString& Text, bool DisplayText,
                     const plat::Variant& APIPTable, plat::WideView ADataPhase);
// "15.00%" stores 0.85; a text that is no number stores 0.
void SetDiscountText(plat::data::Field* Sender, plat::WideView Text, plat::WideView ADecimalSeparator);

// ---- Times stored as 'HHMM' and 'HHMMSS' texts ----------------------------------

// True outside edit and insert and for an empty value; else exactly HHMM with
// hours 0 to 23 and minutes 0 to 59.
bool IsValidHHMM(plat::data::Field* Sender);
// The blank mask "  :  " stores Null; else hours and minutes as 'HHMM'.
void SetHHMMText(plat::data::Field* Sender, plat::WideView Text);
void GetHHMMText(plat::data::Field* Sender, plat::WideString& Text, bool DisplayText);
bool IsValidHHMMSS(plat::data::Field* Sender);
void SetHHMMSSText(plat::data::Field* Sender, plat::WideView Text);
void GetHHMMSSText(plat::data::Field* Sender, plat::WideString& Text, bool DisplayText);

// ---- Days and months stored as 2-digit texts ---------------------------------------
// A blank text stores ''; a text that is no number raises ConversionError.
void SetDayText(plat::data::Field* Sender, plat::WideView Text);
void SetMonthText(plat::data::Field* Sender, plat::WideView Text);

// A typed period in the company's date order ("3/2024" for order code 2,
// "113/3" for 4) as the stored 'YYYYMM'; '' for anything else.
plat::WideString DisplayYMToYM(plat::WideView AText, int ADateType, plat::WideView ADateSign);

// The display text through the personal-data mask of the field: a masked
// field holds its row of the mask table (columns 7 to 11: kind, start,
// length, tail count, mask character) as text in ConstraintErrorMessage.
// Unchanged while inserting, without a mask table or for an unmasked field.
plat::WideString GetPIPText(plat::data::Field* AField, plat::WideView AText, plat::WideView AType,
                            const plat::Variant& APIPTable, plat::WideView ADataPhase);

// Turns the pending (negative) FLAG marks positive before a change log is
// sent: every row of a nested dataset when AAllRows, otherwise the current
// row, each time after the datasets nested in the row. A pending edit of a
// dataset is posted first, with its events and controls in place; the marks
// are then fixed with the events of the dataset and of those above it
// suspended, so that no FLAG rule runs for these writes. Always True.
bool NormalizeFlagValues(plat::data::DataSet* ADataSet, bool AAllRows);

// Normalises the marks, posts a pending edit and applies the change log with
// no error tolerated. With ARetry, an apply that leaves errors is repeated,
// asking C 000003 on every 10th repetition whether to go on. An exception of
// an apply is written to the alert log ("ApplyUpdatesRetry :") and raised again.
// True when the last apply reported no error.
bool ApplyUpdatesRetry(TBrokers* ABrain, plat::data::ClientDataSet* ADataSet, bool ARetry);

// Every Null field of the current row (nested dataset fields excepted) gets
// "0" when numeric, else an empty text, read-only or not, without its
// OnValidate or OnChange handlers and with one record change for the
// controls (DataSet::FillNullFields).
void FillNullFields(plat::data::DataSet* ADataSet);

// ---- The running module -----------------------------------------------------------

// The module runs as a library inside the host: its file is a shared library
// (".dll", or ".so" on this machine; any letter case).
bool IsDLLModule();
bool IsDLLModule(plat::WideView AModuleFileName);
// The program code: the file name up to the last digit before its first ".",
// upper-cased (vori09c.dll gives VORI09); '' when no digit comes before it.
plat::WideString GetModuleBaseName();
plat::WideString GetModuleBaseName(plat::WideView AModuleFileName);
// Opens the shell's properties sheet of the file.
void ShowFileProperties(plat::WideView APath);
