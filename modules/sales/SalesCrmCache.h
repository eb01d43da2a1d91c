#pragma once
// The CRM system's cache service ("DorvaS.class1") as the sales windows
// reach it: a socket connection their data module keeps (SocketConn1), set
// up when the window starts, and told of a saved document that the CRM
// announced. The cache only hears of the document: whatever goes wrong
// there never holds the save up, and each window decides what it notes.
#include <exception>

#include "framework/transport/DmRadicalConnection.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/Text.h"
#include "platform/core/Variant.h"
#include "platform/object/Component.h"
#include "runtime/StavorIni.h"

namespace salescrm {

// Connection made on Owner where there is none yet, or closed where it is
// open, and pointed at the first application server of the client's
// configuration; none configured, it is left without an address on its
// usual port.
inline void PrepareCacheConnection(plat::Component* Owner, TSocketConnection*& Connection) {
  plat::WideString address;
  int port = 211;
  {
    TStavorIniC config;
    const plat::Variant& servers = config.RemoteIP();
    if (config.Refresh() && config.ErrorCode().empty() && plat::VarIsArray(servers) &&
        plat::VarArrayHighBound(servers, 2) >= plat::VarArrayLowBound(servers, 2)) {
      address = plat::VarToStr(servers.At(0, plat::VarArrayLowBound(servers, 2)));
      port = servers.At(1, plat::VarArrayLowBound(servers, 2)).ToInt();
    }
  }
  if (!Connection) Connection = plat::Create<TSocketConnection>(Owner);
  TSocketConnection* cache = Connection;
  if (cache->Connected()) cache->Close();
  cache->SetAddress(address);
  cache->SetPort(port);
  cache->SetObjectBroker(nullptr);
  cache->SetServerName(u"DorvaS.class1");
}

// The cache told that the company's document Type-Number was saved for
// what Announced names, and the connection closed again; nothing for a
// document the CRM did not announce or a window without the connection.
// A failure of either goes to Failed and the next step is still taken.
template <class Failed>
void NotifyCache(TSocketConnection* Cache, plat::WideView Company, plat::WideView Announced, plat::WideView Type,
                 plat::WideView Number, Failed&& failed) {
  if (Announced.empty() || !Cache) return;
  try {
    if (!Cache->Connected()) Cache->SetAppServer(plat::Variant(plat::com::CreateOleObject(Cache->ServerName())));
    plat::com::OleCall(
        Cache->AppServer(), u"SetData",
        {plat::Variant(plat::WideString(Company)), plat::Variant(plat::WideString(Announced)),
         plat::VarArrayOf({plat::Variant(plat::WideString(Type)), plat::Variant(plat::WideString(Number))})});
  } catch (const std::exception& e) {
    failed(e);
  }
  try {
    Cache->Close();
  } catch (const std::exception& e) {
    failed(e);
  }
}

}  // namespace salescrm
