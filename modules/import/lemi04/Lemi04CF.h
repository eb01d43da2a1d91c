#pragma once
// TfrmLemi04: the shipping invoice window of program LEMI04 (the program ID
// comes from the library's file name, lemi04c.so). The S/I's number, date,
// supplier and factory on the header page, one line per purchase-order line
// shipped in the body grid. The data module TdmLemi04 holds the rules; the
// window holds their guard (TLemi04Switches), the picks, the drill-through
// to the supplier and the order, and the save that carries the lines'
// confirmed delivery dates towards their order lines.
#include "framework/double/DoubleCF.h"
#include "framework/root/ModuleForm.h"
#include "modules/import/lemi04/Lemi04CD.h"
#include "modules/import/lemi04/Lemi04Contract.h"

namespace plat::dbui {
class DBTextEdit;
}  // namespace plat::dbui
namespace plat::ui {
class BarLargeButton;
}  // namespace plat::ui

class TfrmLemi04 : public TModuleForm<TfrmDouble, TdmLemi04>, public TLemi04Switches, public TLemi04FormContract {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi04)
  explicit TfrmLemi04(plat::Component* AOwner);

  PLAT_MEMBER(plat::dbui::DBTextEdit, edTE001);
  PLAT_MEMBER(plat::dbui::DBTextEdit, edTE002);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnROQI01);
  PLAT_MEMBER(plat::ui::BarLargeButton, btnROQI07);

  // ---- The contract of the document's rules ----
  TLemi04Switches& Switches() override { return *this; }

  void SetDisplayStyle() override;
  // A new S/I is edited from its start: the line rules run in it too.
  bool DoMyAdd(bool xClearRemember) override;
  bool DoMyEdit() override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  bool DoMySave() override;
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  PLAT_HANDLER(btnROQI01Click);
  PLAT_HANDLER(btnROQI07Click);

  // What a save hands the batch program LEMB07 (empty lists: nothing to
  // hand): each line whose confirmed date differs from its expected one,
  // as padded order keys with the date, and as a list of quoted keys.
  struct TDateChanges {
    WideString dates;
    WideString keys;
  };
  TDateChanges DateChanges() const;

 protected:
  // The framework's set-up is done: what the framework is told of the
  // document's fields and its numbers' decimals.
  void SetupWindow() override;

 private:
  // The module parameter MB008: how the confirmed dates reach the orders.
  WideString DateTransfer() const;
  // Every line's expected date made its confirmed date.
  void CopyConfirmedDates();
  void StartDateBatch(const TDateChanges& Changes);
};
