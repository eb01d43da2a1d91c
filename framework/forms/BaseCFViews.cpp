// Saving the view and restoring the grid layouts: the grid, page and
// sub-detail settings a window keeps in its ADMTB row.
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

void TfrmBase::DoFieldsDisplay() {}
void TfrmBase::DoLoadGridSetting(bool) {}
// False comes back with the list as it was, so entries already in it are no sign of grid settings.
bool TfrmBase::SetGridSetting2DB(plat::StringList&) { return false; }
// True with nothing written: the stream keeps its size and position, and a caller may meet an
// empty stream after success.
bool TfrmBase::GridStoreToStream(plat::MemoryStream&) { return true; }
// Unlike the two Save functions below, this leaves the text alone.
bool TfrmBase::LoadSimpleBodySetting(WideString&) { return false; }
// Clearing keeps text from an earlier call from being taken for a layout.
void TfrmBase::SaveSimpleBodyGridViewStream(WideString& xText) { xText.clear(); }
void TfrmBase::SaveSimpleBodyDlgGridViewStream(WideString& xText) { xText.clear(); }
void TfrmBase::SaveUserPageSetting(WideView) {}
