/*
 * Opens and closes the connection to the application server and picks the transport that does it.
 * Opening asks the current transport for a server object and passes it to SetAppServer, which
 * stores it and sets the connected state; closing sends an empty Variant down the same path. The
 * transport slot is shared by the connections of this module copy, so replacing it affects later
 * openings, not a server object already held.
 */
#include "framework/transport/DmRadicalConnection.h"

#include "framework/transport/SocketTransport.h"
#include "platform/com/Dispatch.h"
#include "platform/object/ClassBuilder.h"

namespace {

std::shared_ptr<TAppServerTransport>& Transport() {
  static std::shared_ptr<TAppServerTransport> transport;
  return transport;
}

}  // namespace

void SetAppServerTransport(std::shared_ptr<TAppServerTransport> transport) { Transport() = std::move(transport); }

std::shared_ptr<TAppServerTransport> GetAppServerTransport() {
  if (Transport()) return Transport();
  // Built on first need and kept apart from the slot, so clearing an installed transport brings
  // back this same object.
  static const std::shared_ptr<TAppServerTransport> sockets = MakeSocketTransport();
  return sockets;
}

// ---- TSimpleObjectBroker -----------------------------------------------------------

const plat::ClassInfo& TSimpleObjectBroker::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TSimpleObjectBroker>(u"TSimpleObjectBroker", plat::Component::StaticClass()).Register();
  return info;
}

TSimpleObjectBroker::TSimpleObjectBroker(plat::Component* AOwner) : plat::Component(AOwner) {}

void TSimpleObjectBroker::AddServer(plat::WideView computerName, int port, bool enabled) {
  FServers.push_back(TServerItem{plat::WideString(computerName), port, enabled});
}

// ---- TSocketConnection ---------------------------------------------------------------

const plat::ClassInfo& TSocketConnection::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TSocketConnection>(u"TSocketConnection", plat::data::DispatchConnection::StaticClass())
          .Text(u"Address", &TSocketConnection::Address, &TSocketConnection::SetAddress)
          .Integer(u"Port", &TSocketConnection::Port, &TSocketConnection::SetPort)
          .Text(u"ServerName", &TSocketConnection::ServerName, &TSocketConnection::SetServerName)
          .Boolean(u"SupportCallbacks", &TSocketConnection::SupportCallbacks, &TSocketConnection::SetSupportCallbacks)
          .Object(u"ObjectBroker", &TSocketConnection::ObjectBroker, &TSocketConnection::SetObjectBroker)
          .Boolean(u"Connected", &TSocketConnection::Connected, &TSocketConnection::SetConnected)
          .Register();
  return info;
}

TSocketConnection::TSocketConnection(plat::Component* AOwner) : plat::data::DispatchConnection(AOwner) {}

void TSocketConnection::SetObjectBroker(TSimpleObjectBroker* v) {
  if (FObjectBroker == v) return;
  if (FObjectBroker) RemoveFreeNotification(FObjectBroker);
  FObjectBroker = v;
  if (FObjectBroker) FreeNotification(FObjectBroker);
}

void TSocketConnection::Notification(plat::Component* c, plat::Operation op) {
  // The broker is not owned here; without this reset the pointer would dangle once the broker is
  // destroyed.
  if (op == plat::opRemove && c == FObjectBroker) FObjectBroker = nullptr;
  plat::data::DispatchConnection::Notification(c, op);
}

void TSocketConnection::SetAppServer(const plat::Variant& server) {
  DispatchConnection::SetAppServer(server);
  // The qualified call skips this class's own SetConnected, which could ask the transport for
  // another server or, on closing, come straight back here.
  CustomRemoteServer::SetConnected(plat::com::IsAutomationObject(server));
}

void TSocketConnection::SetConnected(bool v) {
  if (Loading()) return;  // a layout never opens the connection
  // Opening an open connection keeps its server object, so a changed address or port takes effect
  // only after closing and reopening.
  if (v == Connected()) return;
  if (!v) {
    SetAppServer(plat::Variant());
    return;
  }
  // If Connect raises or answers null, SetAppServer is not reached and the connection stays
  // closed.
  plat::DispatchPtr server = GetAppServerTransport()->Connect(FAddress, FPort, FServerName, FSupportCallbacks);
  if (!server) throw ESocketConnectionError(u"Cannot connect to the application server at " + FAddress);
  SetAppServer(plat::Variant(server));
}
