/*
 * Collects what callers hand over: dictionary registrations and services requests are appended in
 * call order, while the font setter keeps only the latest name and size. A services request is
 * answered with the stored FServices pointer, whatever its parameters.
 */
#include "framework/forms/ZqUCDDObject.h"

#include "platform/ui/ClassBuilder.h"

const plat::ui::ClassInfo& TZqUCDDObject::StaticClass() {
  static const plat::ui::ClassInfo& info =
      plat::ui::ClassBuilder<TZqUCDDObject>(u"TZqUCDDObject", plat::ui::Component::StaticClass()).Register();
  return info;
}

TZqUCDDObject::TZqUCDDObject(plat::ui::Component* AOwner) : Component(AOwner) {}

void TZqUCDDObject::SetDDObject(plat::WideView xLanguage, plat::WideView xKind, plat::WideView xClassList, int xMode,
                                plat::ui::Component* xDataModule, plat::ui::Component* xForm) {
  // The views become strings of the entry's own, so it does not depend on the caller's text
  // buffers.
  FRegistrations.push_back(TDDRegistration{plat::WideString(xLanguage), plat::WideString(xKind),
                                           plat::WideString(xClassList), xMode, xDataModule, xForm});
}

TZqServicesData* TZqUCDDObject::GetServicesCDS(const plat::Variant& xParams) {
  FServicesRequests.push_back(xParams);
  return FServices;
}

void TZqUCDDObject::SetFont(plat::WideView name, int size) {
  FFontName = plat::WideString(name);
  FFontSize = size;
}
