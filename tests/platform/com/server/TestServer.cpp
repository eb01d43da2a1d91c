// A small in-process automation server for the tests: a library of its own,
// with its own copy of the platform, reached only through its one export.
#include "platform/com/DispatchTable.h"
#include "platform/com/OleObject.h"
#include "platform/winsys/WinSys.h"

namespace {

using plat::Variant;
using plat::WideView;

plat::DispatchPtr MakeEcho() {
  auto t = plat::com::DispatchTable::Create();
  t->On(u"Swap", [](std::vector<Variant>& args) {
    std::swap(args.at(0), args.at(1));
    return Variant(u"swapped");
  });
  t->On(u"Beep", [](std::vector<Variant>& args) {
    plat::winsys::MessageBeep(static_cast<unsigned>(args.at(0).ToInt()));
    return Variant();
  });
  t->On(u"Post", [](std::vector<Variant>& args) {
    return Variant(plat::winsys::PostMessage(args.at(0).ToInt(), static_cast<unsigned>(args.at(1).ToInt()),
                                             static_cast<plat::winsys::WPARAM>(args.at(2).ToInt())));
  });
  t->On(u"UiDriver", [](std::vector<Variant>&) {
    return Variant(static_cast<long long>(reinterpret_cast<std::intptr_t>(plat::winsys::UiDriverSlot())));
  });
  // Creates an object from inside this library: the factories registered by
  // the host are one table for the whole process.
  t->On(u"Create",
        [](std::vector<Variant>& args) { return Variant(plat::com::CreateOleObject(args.at(0).ToString())); });
  t->On(u"Fail", [](std::vector<Variant>& args) -> Variant { throw plat::Exception(args.at(0).ToString()); });
  t->Property(u"Caption", Variant(u"echo"));
  return t;
}

plat::DispatchPtr MakeObject(WideView progId) {
  if (plat::SameText(progId, u"ErpTest.Echo")) return MakeEcho();
  if (plat::SameText(progId, u"ErpTest.Broken")) throw plat::Exception(u"cannot make it");
  return nullptr;
}

}  // namespace

ERP_AUTOMATION_SERVER(MakeObject)
