#pragma once
// The root data module's road to the application server: the socket
// connection component ("MIDAS") and the simple object broker ("SOB").
//
// The connection hands its client datasets the providers of the server object
// it holds (its application server), by provider name. It gets that object in
// one of two ways: the data module creates the server in process and hands it
// over (SetAppServer), or the connection opens a socket to a remote server
// through the transport of this module copy: the socket road of
// SocketTransport.h unless another is installed. A server that cannot be
// reached raises ESocketConnectionError.
#include <memory>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/RemoteProvider.h"
#include "runtime/StavorIni.h"

// The list of application servers a broker may hand to a connection.
class TSimpleObjectBroker : public plat::Component, public IObjectBrokerServers {
 public:
  PLAT_DECLARE_CLASS()
  explicit TSimpleObjectBroker(plat::Component* AOwner);

  struct TServerItem {
    plat::WideString ComputerName;
    int Port = 0;
    bool Enabled = true;
  };

  void AddServer(plat::WideView computerName, int port, bool enabled) override;
  void ClearServers() { FServers.clear(); }
  const std::vector<TServerItem>& Servers() const { return FServers; }

 private:
  std::vector<TServerItem> FServers;
};

// Opening a socket to a remote application server.
class ESocketConnectionError : public plat::Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "ESocketConnectionError"; }
};

class TAppServerTransport {
 public:
  virtual ~TAppServerTransport() = default;
  // The server object serverName at address:port; raises when it cannot be
  // reached.
  virtual plat::DispatchPtr Connect(plat::WideView address, int port, plat::WideView serverName,
                                    bool supportCallbacks) = 0;
};
// The transport of this module copy; nullptr gives back the socket road.
void SetAppServerTransport(std::shared_ptr<TAppServerTransport> transport);
std::shared_ptr<TAppServerTransport> GetAppServerTransport();

class TSocketConnection : public plat::data::DispatchConnection {
 public:
  PLAT_DECLARE_CLASS()
  explicit TSocketConnection(plat::Component* AOwner);

  const plat::WideString& Address() const { return FAddress; }
  void SetAddress(plat::WideView v) { FAddress = plat::WideString(v); }
  int Port() const { return FPort; }
  void SetPort(int v) { FPort = v; }
  const plat::WideString& ServerName() const { return FServerName; }
  void SetServerName(plat::WideView v) { FServerName = plat::WideString(v); }
  bool SupportCallbacks() const { return FSupportCallbacks; }
  void SetSupportCallbacks(bool v) { FSupportCallbacks = v; }
  TSimpleObjectBroker* ObjectBroker() const { return FObjectBroker; }
  void SetObjectBroker(TSimpleObjectBroker* v);

  // Takes a server object made elsewhere (in process); the connection then
  // counts as open. An Unassigned value closes it. AppServer() answers the
  // server object of the open connection, Unassigned while closed.
  void SetAppServer(const plat::Variant& server);

  // Opening asks the transport for the server at Address:Port; closing drops
  // the server object.
  void SetConnected(bool v) override;
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }

 protected:
  void Notification(plat::Component* c, plat::Operation op) override;

 private:
  plat::WideString FAddress;
  int FPort = 211;
  plat::WideString FServerName;
  bool FSupportCallbacks = false;
  TSimpleObjectBroker* FObjectBroker = nullptr;
};
