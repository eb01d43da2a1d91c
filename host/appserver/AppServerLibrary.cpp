// The application server as a server library: register this file under
// "VORIS01S.Class1" (Software\Classes\VORIS01S.Class1\InprocServer32) and
// every creation opens a server object on the database the client
// configuration names, a new one filled from the seed files it names.
#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerConfig.h"
#include "platform/com/OleObject.h"

namespace {

plat::DispatchPtr MakeObject(plat::WideView progId) {
  if (!plat::SameText(progId, host::kAppServerProgId)) return nullptr;
  return host::CreateAppServerObject(host::AppServerDatabasePath(), host::AppServerSeedFiles());
}

}  // namespace

ERP_AUTOMATION_SERVER(MakeObject)
