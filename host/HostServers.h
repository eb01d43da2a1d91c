#pragma once
// In-process stand-ins of the servers a module window creates by ProgID at
// start-up, besides the application server (AppServer.h).
#include "platform/core/Text.h"

namespace host {

// The transaction-manager client the root window creates into its login
// context. DoIt2(request, [ProgID, kind]) confirms ("DO") or cancels the
// confirmation ("UNDO") of one document in the application server's
// database: the kind is a program of the settings table, whose header
// (M11_TABLE, M11_KEY) and body (D11_TABLE, D11_KEY) tables it names, and
// whose confirm-code fields are the settings M11_CFM_CODE and D11_CFM_CODE
// (the body's may be missing). "DO" sets "Y" where the code is "N", empty or
// "U"; "UNDO" sets "N" where it is "Y" or "U"; header and body rows change
// together. The request's document array holds the action at index 2 and
// the header key values from index 3 on, as the window builds it.
//
// Answers True with ErrorCode "0" and an empty ReturnSeq (the window shows a
// ReturnSeq that is not empty); anything else answers False with ErrorCode
// "-1" and ResultDesc and ErrorDescript saying why. Without a database every
// transaction fails so.
inline constexpr char16_t kTransactionManagerProgId[] = u"TorsetC.Class1";

// The code window a person picks a coding rule in. ShowTree([kind,
// company, database]) answers the rule the company's parameter
// "CODE_RULE_<kind>" of the server's database holds (SRV_PARAMETER, the
// company's own row before the one of every company, "*"), as if the
// person had picked it; "" when there is none or no database. Tests that
// pick other rules register a recorder of their own under the ProgID.
inline constexpr char16_t kCodeWindowProgId[] = u"LorvexC.Class1";

// Registers (again replaces) and removes the factories of the stand-ins
// above; the transaction manager and the code window work on the database
// file given.
void RegisterHostServerFactories(plat::WideView databasePath = {});
void UnregisterHostServerFactories();

}  // namespace host
