#include "host/HostServers.h"

#include <memory>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/winsys/WinSys.h"

namespace host {
namespace {

constexpr char16_t kNoManager[] = u"交易管理員未安裝，無法執行交易";

// Keeps nothing the caller passes in: a value made by a library must not
// outlive the library in a host object.
class TransactionManager : public plat::Dispatch {
 public:
  plat::Variant Invoke(plat::WideView name, std::vector<plat::Variant>&) override {
    if (plat::SameText(name, u"DoIt2")) {
      errorCode_ = u"-1";
      resultDesc_ = kNoManager;
      return plat::Variant(false);
    }
    plat::com::RaiseUnknownName(name);
  }

  plat::Variant GetProperty(plat::WideView name) override {
    if (plat::SameText(name, u"ErrorCode")) return plat::Variant(errorCode_);
    if (plat::SameText(name, u"ResultDesc") || plat::SameText(name, u"ErrorDescript"))
      return plat::Variant(resultDesc_);
    if (plat::SameText(name, u"ReturnSeq")) return plat::Variant(plat::WideString());
    plat::com::RaiseUnknownName(name);
  }

  void SetProperty(plat::WideView name, const plat::Variant&) override { plat::com::RaiseUnknownName(name); }

 private:
  plat::WideString errorCode_ = u"0";
  plat::WideString resultDesc_;
};

}  // namespace

void RegisterHostServerFactories() {
  plat::winsys::RegisterFactory(kTransactionManagerProgId,
                                [] { return plat::DispatchPtr(std::make_shared<TransactionManager>()); });
}

void UnregisterHostServerFactories() { plat::winsys::UnregisterFactory(kTransactionManagerProgId); }

}  // namespace host
