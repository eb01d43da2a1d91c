// The customs and redemption expenses of a declaration as a person keeps
// them in the docked expense window: a new row's defaults, the fields it
// cannot go without, its pick keys, and the rows read back from the
// database file once the declaration is saved.
#include "tests/modules/import/Lemi05Support.h"

namespace importtest {
namespace {

class ExpenseWindowTest : public Lemi05SubWindowTest {
 protected:
  TfrmLemi05HF& Expenses() const { return *form->Hand; }
};

}  // namespace
}  // namespace importtest
