// Restoring stored screen, grid and user-field settings to their
// defaults, the availability of those commands, and the Excel field list.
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

// Reports success without touching any state, as do the three other Do functions here that return
// bool; true therefore doesn't mean that a stored row was removed.
bool TfrmBase::DoMainUDFRestore() { return true; }
bool TfrmBase::DoBodyUDFRestore() { return true; }
// This and the four answers below are constants: they consult neither the user's rights nor stored
// settings.
bool TfrmBase::CanRestoreCompanyDesign() { return false; }
bool TfrmBase::CanRestorePersonalDesign() { return false; }
bool TfrmBase::CanRestoreGridSetting() { return false; }
bool TfrmBase::CanRestoreMainUDF() { return false; }
bool TfrmBase::CanRestoreBodyUDF() { return false; }
bool TfrmBase::DoRestoreDefault() { return true; }
bool TfrmBase::DoUGSRestore() { return true; }
// The list is not cleared on false, so entries a caller put there remain.
bool TfrmBase::GetPubDesignSetting(plat::StringList&) { return false; }
// Drops the caller's earlier value whatever the flag says; test the result for being empty before
// indexing it as an array.
void TfrmBase::DoLoadExcelSetting(bool, Variant& xFieldList) { xFieldList = Variant(); }
void TfrmBase::dxRibbon1Click(Component*) {}
