// Viewing the document image filed for the current record's code, and its
// drawing in the product-data-management system of the workstation.
#include <vector>

#include "framework/base/BaseCF.h"
#include "framework/root/DmRadical.h"
#include "platform/com/Library.h"
#include "platform/com/OleObject.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/os/Codec.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/winsys/WinSys.h"
#include "runtime/Brokers.h"

using plat::Component;
using plat::Variant;
using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// The field FViewItemField names ("dataset:field") in the data module;
// null when the name is empty or names nothing there.
Field* ViewedField(const TdmRadical& dm, WideView viewItemField) {
  if (viewItemField.empty()) return nullptr;
  const std::size_t colon = viewItemField.find(u':');
  const WideView dataSetName = viewItemField.substr(0, colon);
  const WideView fieldName = colon == WideView::npos ? WideView() : viewItemField.substr(colon + 1);
  auto* dataSet = dynamic_cast<DataSet*>(dm.FindComponent(dataSetName));
  return dataSet ? dataSet->FindField(fieldName) : nullptr;
}

// Only a path that starts at a drive or the root and never climbs out of
// its folder may be started or loaded: a relative one would be looked for
// wherever the process stands. The drive's colon ends a folder name as a
// separator does, so "C:..\x" climbs as "C:\..\x" does.
bool IsPlainAbsolutePath(WideView path) {
  if (!plat::os::HasDrive(path)) return false;
  std::size_t start = path[0] == u'/' ? 0 : 2;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(u"\\/", start);
    if (end == WideView::npos) end = path.size();
    if (path.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

// The code the viewer reads: one line in the system's ANSI code page.
void WriteHandOver(WideView path, const plat::WideString& value) {
  if (!plat::os::WriteFileBytes(path, plat::os::ToCodePage(value + u"\r\n", 0)))
    throw plat::InOutError(5, u"Cannot write " + plat::WideString(path));
}

}  // namespace

bool TfrmBase::DoViewItem() {
  if (!FDM) return false;
  Field* field = ViewedField(*FDM, FViewItemField);
  if (!field || !FBrain) return true;
  const Variant input = plat::VarArrayOf({Variant(field->AsString())});
  Variant output;
  const bool found = FViewItem ? FBrain->CheckValue(u"INVMB", u"12", input, output)
                               : FBrain->CheckValue(u"CMSMV", u"07", input, output);
  if (!found || !plat::VarIsArray(output)) return true;
  const int low = plat::VarArrayLowBound(output, 1);
  const int high = plat::VarArrayHighBound(output, 1);
  if (high < low || plat::VarToStr(output[low]).empty()) return true;
  const Variant key2 = high > low ? output[low + 1] : Variant(plat::WideString());

  const Variant server(plat::com::CreateOleObject(u"PeltonC.PELTONClass1"));
  std::vector<Variant> args{
      plat::VarArrayOf({Variant(FBrain->UserID()), Variant(u"R"), output[low], key2, Variant(plat::WideString())}),
      Variant()};
  const Variant answer = plat::com::OleCallRef(server, u"CheckOut", args);
  if (answer.IsEmptyOrNull() || answer.ToInt() < 0 || !plat::VarIsArray(args[1])) return true;
  const plat::WideString fileName = plat::VarToStr(args[1][plat::VarArrayLowBound(args[1], 1)]);
  if (!IsPlainAbsolutePath(fileName)) return true;
  plat::winsys::ShellExecute(Handle(), u"open", fileName, u"", u"", plat::winsys::SW_SHOWNORMAL);
  return true;
}

bool TfrmBase::ViewPDMFile() {
  if (!FDM) return false;
  Field* field = ViewedField(*FDM, FViewItemField);
  if (!field) return true;
  if (FPDMInstallPath.empty()) {
    plat::ui::ShowMessage(u"Can't find PDM's Install Path !!!");
    return true;
  }
  FPDMInstallPath = plat::os::ExcludeTrailingBackslash(FPDMInstallPath);
  const bool powerTech = plat::UpperCase(FPDMCOMPANY) == u"POWERTECH";
  const plat::WideString viewer = FPDMInstallPath + (powerTech ? u"\\ViewCadFile.dll" : u"\\bin\\SmarTeam.exe");
  if (!IsPlainAbsolutePath(viewer) || !plat::os::FileExists(viewer)) {
    plat::ui::ShowMessage(u"Can't find " + viewer + u"  !!");
    return true;
  }
  const plat::WideString value = field->AsString();
  if (!powerTech) {
    WriteHandOver(FPDMInstallPath + u"\\mldll\\ERP-PDM.txt", value);
    plat::winsys::ShellExecute(Handle(), u"open", viewer, u"", u"", plat::winsys::SW_SHOWNORMAL);
    return true;
  }
  WriteHandOver(FPDMInstallPath + u"\\ERP-PDM.txt", value);
  // Loading by full path shows no box of the system when it fails: the
  // error reaches the caller instead.
  plat::com::LibraryHandle library = plat::com::LoadLibraryByPath(viewer);
  plat::ScopeExit unload([&] { plat::com::FreeLibrary(library); });
  if (auto* view = reinterpret_cast<void (*)()>(plat::com::FindProcAddress(library, "ViewCadFile_DLL"))) view();
  return true;
}

void TfrmBase::miViewItemClick(Component*) { DoViewItem(); }
void TfrmBase::miViewPDMClick(Component*) { ViewPDMFile(); }
