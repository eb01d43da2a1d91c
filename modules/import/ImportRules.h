#pragma once
// Small pieces the import programs' rules and windows share: how a
// currency's decimals are read from a check's answer, the edit masks of
// date and rate fields, how a rule writes a row's field, and how an
// inquiry program is started from a window; what a document type's
// answer tells the window.
#include <initializer_list>

#include <vector>

#include "framework/base/BaseCD.h"
#include "framework/double/DoubleCF.h"
#include "framework/root/DmRadical.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/SalesCommands.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

namespace importrules {

// A number of decimals the server answered, as a number or its text; 0
// for anything else.
inline int DecimalsOf(const plat::Variant& v) {
  if (v.IsNumeric()) return v.ToInt();
  int n = 0;
  return plat::TryStrToInt(plat::Trim(plat::VarToStr(v)), n) ? n : 0;
}

// A field the dataset may lack (an older layout) is left alone.
inline void SetMask(plat::data::DataSet* ds, plat::WideView name, const plat::WideString& mask) {
  if (plat::data::Field* f = ds ? ds->FindField(name) : nullptr) f->SetEditMask(mask);
}
inline void SetMasks(plat::data::DataSet* ds, std::initializer_list<const char16_t*> fields,
                     const plat::WideString& mask) {
  for (const char16_t* name : fields) SetMask(ds, name, mask);
}

// A row's field written as a rule writes it: no handler of the field runs.
inline void PutRowText(plat::data::ClientDataSet* rows, plat::WideView name, plat::WideView value) {
  SetFieldByString(rows->FieldByName(name), value, false);
}

// A computed number written as the person would type it, so that the
// field's own text handler rounds it and its rule runs.
inline void PutTypedNumber(plat::data::Field* field, double value) {
  SetFieldByVariant(field, plat::Variant(plat::FloatToStr(value)), true);
}

// The window confirms and prints on save as the document type's answer
// says.
inline void TakeTypeModes(plat::Component* window, const plat::Variant& typeAnswer) {
  auto* form = dynamic_cast<TfrmDouble*>(window);
  if (!form) return;
  form->SetCfmMode(salesanswers::AnswerText(typeAnswer, 11) == u"Y" ? wmInstant : wmNone);
  form->SetPrtMode(salesanswers::AnswerText(typeAnswer, 12) == u"Y" ? pmInstant : pmNone);
}

// Whether the program's documents of the type go through sign-off.
inline bool TypeSignedOff(TdmRadical& dm, plat::data::Field* sender, plat::WideView type) {
  plat::Variant flow;
  return dm.GetCheckData(sender, u"ADMMQ", u"02",
                         plat::VarArrayOf({plat::Variant(dm.Brain ? dm.Brain->ProgramID() : plat::WideString()),
                                           plat::Variant(type)}),
                         flow) &&
         salesanswers::AnswerFound(flow);
}

// A pick's given value: "=text" the text itself, "@user" the user, any
// other item the text of that field of the rows given (empty without them).
inline plat::Variant PickItemValue(plat::WideView item, TBrokers* brain, plat::data::DataSet* rows) {
  if (!item.empty() && item[0] == u'=') return plat::Variant(plat::WideString(item.substr(1)));
  if (item == u"@user") return plat::Variant(brain ? brain->UserID() : plat::WideString());
  if (!rows) return plat::Variant(plat::WideString());
  return plat::Variant(FieldTextOf(rows, item));
}

// The inquiry program started through the shell on the condition; no
// answer is awaited.
inline void StartInquiry(TBrokers* brain, plat::WideView program, const plat::WideString& condition) {
  if (!brain) return;
  plat::Variant result;
  brain->CallWork(program, plat::Variant(condition), salescmd::Action(0, 4), result, true);
}

// What every group of an import program's rules asks of its data module:
// the company's settings, the user, the day, the window's phase, the coded
// messages, the server's checks read by position and the window's next
// number. A group derives from it and adds the fields of its own datasets.
class TRuleBase {
 public:
  explicit TRuleBase(TdmBase& dm) : module_(dm) {}

  plat::WideString Sys(plat::WideView key) const {
    return module_.Brain ? module_.Brain->GetKeyValue(key) : plat::WideString();
  }
  plat::WideString User() const { return module_.Brain ? module_.Brain->UserID() : plat::WideString(); }
  plat::WideString Today() const {
    return module_.TODAY().empty() ? plat::FormatDateTime(u"yyyymmdd", plat::Today()) : module_.TODAY();
  }
  TDataPhase Phase() const { return module_.BaseContract() ? module_.BaseContract()->DataPhase() : dpBrowse; }

  void Message(plat::WideView kind, plat::WideView code,
               const std::vector<plat::Variant>& args = {plat::Variant(u"")}) const {
    if (module_.Brain) module_.Brain->ZqMessage(kind, code, args);
  }
  [[noreturn]] void Refuse(plat::WideView code, const std::vector<plat::Variant>& args = {plat::Variant(u"")}) const {
    Message(u"E", code, args);
    plat::Abort();
  }
  [[noreturn]] void RefuseWithLabel(plat::WideView code, const plat::data::Field* field) const {
    Refuse(code, {plat::Variant(field->DisplayLabel())});
  }
  // A warning: cancelling it ends the change.
  void Warn(plat::WideView code, const std::vector<plat::Variant>& args = {plat::Variant(u"")}) const {
    Message(u"W", code, args);
  }

  // A check whose answer is read by position; false for nothing found, or
  // a count of 0 (an empty field is not asked and finds nothing).
  bool Found(plat::data::Field* field, plat::WideView kind, plat::WideView type, const plat::Variant& values,
             plat::Variant& out) const {
    return module_.GetCheckData(field, kind, type, values, out) && salesanswers::AnswerFound(out);
  }

  // The window's next number of a numbered type, into its number field.
  void TakeNumber(plat::data::Field* numberField) const {
    auto* window = dynamic_cast<TfrmSingle*>(module_.Owner());
    if (!window) return;
    plat::WideString number;
    window->GetSeqNo(number);
    SetFieldByString(numberField, number, false);
  }

 private:
  TdmBase& module_;
};

}  // namespace importrules
