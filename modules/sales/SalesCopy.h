#pragma once
// What the sales windows' copies from another document share: the writes
// into one dataset through the runtime's typed setters, so that each
// field's own rules run as the copy's switches let them, and the "," lists
// they name the lines they could not take as they stood in.
#include <initializer_list>

#include "modules/sales/SalesAnswers.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "runtime/LibVCLs.h"

namespace salescopy {

inline void CopyAppend(plat::WideString& xList, plat::WideView xValue) {
  if (!xList.empty()) xList += u",";
  xList += xValue;
}

class TCopyWriter {
 public:
  explicit TCopyWriter(plat::data::DataSet* xDataSet) : FDataSet(xDataSet) {}
  plat::data::Field* F(plat::WideView xName) const { return FDataSet->FindField(xName); }
  plat::WideString S(plat::WideView xName) const {
    plat::data::Field* f = F(xName);
    return f ? f->AsWideString() : plat::WideString();
  }
  double N(plat::WideView xName) const {
    plat::data::Field* f = F(xName);
    return f && !f->IsNull() ? f->AsFloat() : 0;
  }
  // Element i of the row as the field's text.
  void Text(plat::WideView xName, const plat::Variant& xRow, int i) const {
    SetFieldByVarText(F(xName), salesanswers::AnswerItem(xRow, i), false);
  }
  void Put(plat::WideView xName, plat::WideView xValue) const { SetFieldByString(F(xName), xValue, false); }
  // A number (or a value the server answers as one) through the field's
  // edit text, so that a percentage takes the percent and keeps the
  // fraction; a computed number goes in its text form.
  void Number(plat::WideView xName, const plat::Variant& xValue) const { SetFieldByVariant(F(xName), xValue, true); }
  void Number(plat::WideView xName, double xValue) const {
    SetFieldByVariant(F(xName), plat::Variant(plat::FloatToStr(xValue)), true);
  }
  void Clear(std::initializer_list<const char16_t*> xNames) const {
    for (const char16_t* name : xNames) Put(name, u"");
  }

 private:
  plat::data::DataSet* FDataSet;
};

}  // namespace salescopy
