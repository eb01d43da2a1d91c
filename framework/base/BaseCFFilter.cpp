// Grid filters: values typed as the fields show them, rewritten into the
// form the dataset stores while the grid builds its filter text. A value
// that cannot be rewritten stays as typed; its field is remembered and its
// criteria are dropped at the next change of the filter, so that a filter
// that can never match does not linger.
#include <exception>

#include "framework/base/BaseCF.h"
#include "framework/base/GridFilterValues.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Locale.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridFilter.h"
#include "platform/dbui/GridView.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"

using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// The field a criterion compares when it carries an edit mask; nullptr
// otherwise.
Field* MaskedField(const plat::dbui::FilterCriteriaItem* item) {
  Field* f = item && item->Column() ? item->Column()->Field() : nullptr;
  return f && !f->EditMask().empty() ? f : nullptr;
}

bool IsNumberField(const Field* f) {
  return dynamic_cast<const plat::data::FloatField*>(f) || dynamic_cast<const plat::data::IntegerField*>(f);
}

// The decimal separator of the login's locale; a sub-detail window has no
// login of its own and takes its owner window's.
plat::WideChar FilterDecimalSeparator(const TfrmBase& form) {
  Variant env = form.GetEnvData();
  if (form.FIsZqSimpleBodyCF)
    if (const auto* owner = dynamic_cast<const TfrmRadical*>(form.Owner())) env = owner->GetEnvData();
  if (plat::VarIsArray(env) && plat::VarArrayHighBound(env, 1) >= 2) {
    const WideString sep = plat::VarToStr(plat::VarArrayItem(env, 2));
    if (!sep.empty()) return sep[0];
  }
  return plat::Locale().decimalSeparator;
}

}  // namespace

bool TfrmBase::NumericalFilterAnalysis(WideView xEditMask, WideView xValue, WideString& xResult, WideView xKind) {
  xResult.clear();
  try {
    const plat::WideChar decimal = FilterDecimalSeparator(*this);
    const WideString mask(xEditMask);
    auto strip = FEditMaskList.find(mask);
    if (strip == FEditMaskList.end())
      strip = FEditMaskList.emplace(mask, gridfilter::MaskStripCharacters(mask, decimal)).first;
    gridfilter::NumberKind kind = gridfilter::NumberKind::Plain;
    if (mask.find(u'%') != WideString::npos)
      kind = xKind == u"4" ? gridfilter::NumberKind::Discount : gridfilter::NumberKind::Percent;
    return gridfilter::NumberValue(strip->second, xValue, decimal, kind, xResult);
  } catch (const std::exception& e) {
    WriteAlertLog(GetProgramID(), u"BaseCF-NumericalFilterAnalysis: " + plat::ExceptionMessage(e), u"D");
    return false;
  }
}

void TfrmBase::cxGridDataControllerFilterBeforeChange(plat::dbui::FilterCriteria* Sender, DataSet*, const WideString&) {
  try {
    plat::dbui::FilterCriteriaItemList& top = Sender->Root();
    for (int i = top.Count() - 1; i >= 0; --i) {
      plat::dbui::FilterCriteriaNode* node = top.Items(i);
      if (node->IsItemList()) continue;
      const Field* f = MaskedField(static_cast<plat::dbui::FilterCriteriaItem*>(node));
      if (f && plat::Pos(f->FieldName() + u",", FFreeFilterFieldName) > 0) top.Remove(node);
    }
    FFreeFilterFieldName.clear();
  } catch (const std::exception& e) {
    FFreeFilterFieldName.clear();
    WriteAlertLog(GetProgramID(), u"BaseCF-cxGridDataControllerFilterBeforeChange: " + plat::ExceptionMessage(e), u"D");
  }
}

void TfrmBase::cxGridDataControllerFilterFormatFilterTextValue(plat::dbui::FilterCriteria*,
                                                               plat::dbui::FilterCriteriaItem* AItem, const Variant&,
                                                               WideString& ADisplayValue) {
  const WideString typed = ADisplayValue;
  try {
    Field* f = MaskedField(AItem);
    if (!f || !FDM) return;
    const WideString mask = f->EditMask();
    WideString stored;
    bool rewritten = false;
    bool masked = true;
    if (IsNumberField(f)) {
      const bool discount = FBrain && FBrain->GetKeyValue(u"SYS026") == u"4" &&
                            f->OnSetText == plat::data::FieldSetTextEvent::Bind<&TdmRadical::DiscountFieldSetText>(FDM);
      rewritten = NumericalFilterAnalysis(mask, typed, stored, discount ? u"4" : u"1");
    } else if (mask == FDM->DateFieldEditMask() || mask == FDM->YMFieldEditMask() || mask == FDM->YearFieldEditMask()) {
      stored = gridfilter::DateValue(typed, FDateType);
      rewritten = !stored.empty();
    } else if (mask == FDM->HHMMSSFieldEditMask() || mask == FDM->TimeFieldEditMask() ||
               mask == FDM->SecondFieldEditMask() || mask == FDM->MinSecFieldEditMask()) {
      stored = gridfilter::TimeValue(typed);
      rewritten = !stored.empty();
    } else if (mask == FDM->MDFieldEditMask()) {
      stored = gridfilter::MonthDayValue(typed, FDateSign);
      rewritten = !stored.empty();
    } else {
      masked = false;
    }
    if (!masked) return;
    // A number that is none stays as typed; a date, time or month-day that
    // reads as nothing filters on nothing.
    if (rewritten || !IsNumberField(f)) ADisplayValue = stored;
    if (!rewritten && plat::Pos(f->FieldName() + u",", FFreeFilterFieldName) == 0)
      FFreeFilterFieldName += f->FieldName() + u",";
  } catch (const std::exception& e) {
    ADisplayValue = typed;
    WriteAlertLog(GetProgramID(),
                  u"BaseCF-cxGridDataControllerFilterFormatFilterTextValue: " + plat::ExceptionMessage(e), u"D");
  }
}
