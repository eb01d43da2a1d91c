/*
 * Records what windows register and the parameters they ask SERVICES rows with, both in call
 * order, and translates nothing itself.
 */
#include "framework/root/ZqUCDDObject.h"

#include "platform/object/ClassBuilder.h"

const plat::ClassInfo& TZqUCDDObject::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TZqUCDDObject>(u"TZqUCDDObject", plat::Component::StaticClass()).Register();
  return info;
}

TZqUCDDObject::TZqUCDDObject(plat::Component* AOwner) : Component(AOwner) {}

// The data module and the form are stored as plain pointers, usable just as long as those objects
// live.
void TZqUCDDObject::SetDDObject(plat::WideView xLanguage, plat::WideView xKind, plat::WideView xClassList, int xMode,
                                plat::Component* xDataModule, plat::Component* xForm) {
  FRegistrations.push_back(TDDRegistration{plat::WideString(xLanguage), plat::WideString(xKind),
                                           plat::WideString(xClassList), xMode, xDataModule, xForm});
}

// The parameters do not select anything: whatever the language, the answer is the set given to
// SetServicesData, or nullptr before that.
TZqServicesData* TZqUCDDObject::GetServicesCDS(const plat::Variant& xParams) {
  FServicesRequests.push_back(xParams);
  return FServices;
}

void TZqUCDDObject::SetFont(plat::WideView name, int size) {
  FFontName = plat::WideString(name);
  FFontSize = size;
}
