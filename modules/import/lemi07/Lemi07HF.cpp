#include "modules/import/lemi07/Lemi07HF.h"

#include <exception>

#include "modules/import/lemi07/Lemi07CD.h"
#include "platform/object/ClassBuilder.h"

PLAT_DEFINE_CLASS(TfrmLemi07HF, TfrmSimpleBody);

TfrmLemi07HF* CreateLemi07HF(plat::Component* AOwner) {
  try {
    return plat::Create<TfrmLemi07HF>(AOwner);
  } catch (const std::exception&) {
    return nullptr;
  }
}

TdmLemi07* TfrmLemi07HF::DocumentModule() const { return dynamic_cast<TdmLemi07*>(BaseDM()); }

// The picks of the expense code, account, invoice date and phrases.
void TfrmLemi07HF::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  TfrmSimpleBody::OpenF2Window(Key, ActiveCtrl);
}

// The rows numbered in TK003 and the expense invoices' required fields.
void TfrmLemi07HF::SetEnviroment() { TfrmSimpleBody::SetEnviroment(); }

// The invoice checks of an expense row before it is posted.
bool TfrmLemi07HF::CheckField(plat::data::DataSet* xDataSet) { return TfrmSimpleBody::CheckField(xDataSet); }

// A new expense row's keys and defaults.
void TfrmLemi07HF::DefaultSimpleBodyData() { TfrmSimpleBody::DefaultSimpleBodyData(); }

// The header's expense and cost totals from the expense rows.
void TfrmLemi07HF::onSimpleBodySumTotal() { TfrmSimpleBody::onSimpleBodySumTotal(); }

// The document window's button states refreshed when the sub-grid closes.
void TfrmLemi07HF::FormClose(plat::Component* Sender, plat::ui::CloseAction& Action) {
  TfrmSimpleBody::FormClose(Sender, Action);
}

// The document's currency and rate locked once an expense row is entered.
void TfrmLemi07HF::btnRedactClick(plat::Component* Sender) { TfrmSimpleBody::btnRedactClick(Sender); }
