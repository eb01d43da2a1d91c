#pragma once
// The socket road to the application server: the transport every module
// copy uses unless another is installed (SetAppServerTransport). The server
// object it answers forwards each automation call over TCP, framed as
// platform/com/CallFrame.h says, and waits for the reply.
//
// Settings, section "Server Information" of the client configuration:
//   ComputerName, ServerPort      the servers to try, in order, and their port
//   ConnectTimeout                milliseconds to wait for a connection to
//                                 one address (default 10000)
//   CallTimeout                   milliseconds to wait for the reply to one
//                                 call (default 300000)
//   LocalServerThroughSocket      "1"/"True": this machine's server is
//                                 reached over the socket too, not created
//                                 in process (default False)
// A server that cannot be reached, that goes away, does not answer in time
// or refuses the connection (it serves its limit of connections) raises
// ESocketConnectionError; the connection is then of no more use.
#include <memory>

#include "framework/transport/DmRadicalConnection.h"

inline constexpr int kDefaultConnectTimeoutMs = 10000;
inline constexpr int kDefaultCallTimeoutMs = 300000;

std::shared_ptr<TAppServerTransport> MakeSocketTransport();

// Whether the client configuration sends this machine's server through the
// socket road too.
bool LocalServerThroughSocket();
