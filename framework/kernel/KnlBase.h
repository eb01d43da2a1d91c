#pragma once
// KnlBase: the dataset routines the base maintenance layer shares: cascade
// delete with nested datasets, reopening a client dataset with a query
// condition, fetching the next packet, and finding the first empty required
// field. The program code of the module (GetModuleBaseName) is the kernel's,
// declared in runtime/KnlRadical.h.
#include "platform/core/Text.h"
#include "runtime/KnlRadical.h"
#include "runtime/MessageCodes.h"

namespace plat::data {
class ClientDataSet;
class DataSet;
class DataSource;
class Field;
}  // namespace plat::data

namespace plat::dbui {
class GridColumn;
}
namespace plat::ui {
class CustomEdit;
}

class TBrokers;

// A decimal separator typed into a grid cell of a percentage field (its
// column's mask is xPercentMask) whose text already holds one: with the
// whole text selected or the caret before that separator the caret steps
// just behind it, so that the fraction is typed next. The key itself is
// dropped, as the mask takes no second separator (two would make the number
// unreadable).
void StepOverPercentSeparator(plat::dbui::GridColumn* AItem, plat::ui::CustomEdit* AEdit, plat::WideChar& Key,
                              plat::WideView xPercentMask, plat::WideView xSeparator);

// Deletes the current record after every row of each dataset nested in it; a
// record being inserted is only cancelled. With xAll on a nested dataset
// every row of it goes, from the last. A nil dataset answers True.
bool DeleteRecordCascade(plat::data::DataSet* DataSet, bool xAll);
// The same routine under the name the document layer uses.
inline bool DeleteRecordWithNested(plat::data::DataSet* DataSet, bool xAll) {
  return DeleteRecordCascade(DataSet, xAll);
}

// At the end of the rows: the next packet from the provider; otherwise the
// last row loaded.
void GoLastOrNextPacket(plat::data::DataSet* DataSet);

// Closes the dataset, sends [where text, order text] as its data request and
// opens it again; the where text "All" (any letter case) means no condition.
// A failure is written to the alert log ("ReopenWithCondition :") and leaves the
// dataset closed; the user is told through ABrain's coded message when a
// login context is given. Answers whether the dataset is open.
bool ReopenWithCondition(plat::data::ClientDataSet* DataSet, plat::WideView xWhere, plat::WideView xOrder,
                         TBrokers* ABrain = nullptr);

// At the end of the rows while browsing: fetches the next packet with the
// controls disabled and the source's OnStateChange set aside.
void FetchNextPacketAtEof(plat::data::DataSet* DataSet, plat::data::DataSource* DataSource);

// xFieldList: field-list text ("cdsMain:TC001,TC002;cdsBody1:TD004"). The
// first field of the entry naming this dataset that is a visible, writable
// data field with a blank value; False when there is none.
bool FindEmptyRequiredField(plat::data::DataSet* DataSet, plat::WideView xFieldList, plat::data::Field*& Field);
