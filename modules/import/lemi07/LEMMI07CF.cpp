/*
 * Puts one gate before the F2, F3 and F4 picks: PrepareOpenWindow decides whether a pick may go
 * on, and only then does the inherited opener run. F2 and F4 also turn away one reserved control
 * by name before the gate. The other overrides hand on to a base class.
 */
#include "modules/import/lemi07/LEMMI07CF.h"

#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/object/ClassBuilder.h"
#include "runtime/LibVCLs.h"

PLAT_DEFINE_CLASS(TfrmLEMMI07, TfrmLemi07);

// The control reserved for the sales order's own editor opens no pick
// through F2 or F4.
constexpr char16_t kReservedControl[] = u"Vori06PF_me01";

bool TfrmLEMMI07::PrepareOpenWindow(plat::ui::WinControl* ActiveCtrl) {
  if (!ActiveCtrl) return false;
  bool isGrid = false, isBodyGrid = false;
  GetActiveControlIsBody1Grid(ActiveCtrl, isGrid, isBodyGrid);
  // The abort leaves the calling opener too, so no pick opens. A control with another owner and
  // outside the body grid passes even in browse.
  if ((ActiveCtrl->Owner() == this || isBodyGrid) && !FAllowDirectOpenF2Window && FDataPhase == dpBrowse) plat::Abort();
  // Comes after the browse check, so a refused pick never puts the line in edit.
  if (TdmLemi07* m = dm(); isBodyGrid && m && !IsDataSetEditing(m->cdsBody1)) m->cdsBody1->Edit();
  return true;
}

void TfrmLEMMI07::OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  if (!ActiveCtrl || ActiveCtrl->Name() == kReservedControl) return;
  if (!PrepareOpenWindow(ActiveCtrl)) return;
  TfrmLemi07::OpenF2Window(Key, ActiveCtrl);
}

void TfrmLEMMI07::OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  if (!PrepareOpenWindow(ActiveCtrl)) return;
  TfrmLemi07::OpenF3Window(Key, ActiveCtrl);
}

void TfrmLEMMI07::OpenF4Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) {
  if (!ActiveCtrl || ActiveCtrl->Name() == kReservedControl) return;
  if (!PrepareOpenWindow(ActiveCtrl)) return;
  TfrmLemi07::OpenF4Window(Key, ActiveCtrl);
}

void TfrmLEMMI07::SetDisplayStyle() { TfrmLemi07::SetDisplayStyle(); }
void TfrmLEMMI07::SetEnviroment() { TfrmLemi07::SetEnviroment(); }
void TfrmLEMMI07::SetButtomState() { TfrmLemi07::SetButtomState(); }
bool TfrmLEMMI07::CheckField(plat::data::DataSet* xDataSet) { return TfrmLemi07::CheckField(xDataSet); }

// Names TfrmDouble, so TfrmLemi07 is passed over here.
void TfrmLEMMI07::FormShow(plat::Component* Sender) { TfrmDouble::FormShow(Sender); }

void TfrmLEMMI07::gdBody1ColEnter(plat::Component* Sender) {
  if (dm()) TfrmDouble::gdBody1ColEnter(Sender);
}
