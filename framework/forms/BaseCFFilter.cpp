// Grid filters: values typed as the fields show them, rewritten into the
// form the dataset stores.
#include "framework/forms/BaseCF.h"

#include <exception>
#include <vector>

#include "framework/forms/BaseCD.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Bars.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StatusBars.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"

using plat::Component;
using plat::Variant;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;

// Answers false for whatever it is given and leaves the WideString reference untouched, so a
// caller's text keeps its earlier value; the result, not the text, tells whether a rewrite took
// place.
bool TfrmBase::NumericalFilterAnalysis(WideView, WideView, WideString&, WideView) { return false; }
// Changes neither the criteria nor the data set, so a filter goes on exactly as it was entered.
void TfrmBase::cxGridDataControllerFilterBeforeChange(plat::dbui::FilterCriteria*, DataSet*, const WideString&) {}
// The last argument stays as passed in, so the filter text is shown unchanged.
void TfrmBase::cxGridDataControllerFilterFormatFilterTextValue(plat::dbui::FilterCriteria*,
                                                               plat::dbui::FilterCriteriaItem*, const Variant&,
                                                               WideString&) {}
