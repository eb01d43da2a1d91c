#pragma once
// TfrmLemi05FF: the batches of a declaration line, the rows of table IPSTP nested under
// each line as "qryFoot" (TP004 the batch, TP005 and TP006 its received
// quantity and packing quantity, TP023 to TP025 its dates, TP008 to TP010
// the receipt line it came from). The declaration window docks it as
// "批號子單身" for the window's life; a line keeps batch rows when its
// several-batches flag TI061 is "Y".
#include "framework/double/SimpleBodyCF.h"

class TdmLemi05;

class TfrmLemi05FF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmLemi05FF)
  explicit TfrmLemi05FF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // ---- Added for the sub-window ----
  // F2 on the batch lists the item's batches of the line's warehouse; on
  // the remark a phrase, on the dates the date pick.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  // F3 on the batch numbers it by the coding rule the person picks.
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  bool Initialize(const Variant& xUserInfo) override;
  // A batch number once a line.
  bool CheckField(plat::data::DataSet* xDataSet) override;
  // A new batch is not yet the receipt's: its update code is "N".
  void DefaultSimpleBodyData() override;
  // The line being typed is posted before its batches are edited.
  void btnRedactClick(plat::Component* Sender) override;
  // The batches are kept only once they add up to the line's accepted
  // quantity and package quantity.
  void btnSave_DockClick(plat::Component* Sender) override;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot"); }
  // The docked window is not started on its own: its columns follow the
  // company's package mode here.
  void SetupWindow() override { ShowPackageColumn(); }

 private:
  TdmLemi05* DeclarationModule() const;
  // Package modes "1" and "2" keep no packing quantity of a batch of their
  // own: its column is shown in any other mode.
  void ShowPackageColumn();
};

// The batch number of the coding rule the person picks, written into
// Target (a line's TI032 or a batch's TP004); an empty Gate (the line's item,
// the batch's declaration type) writes nothing.
void RunBatchNumberRule(TdmLemi05* Module, plat::data::Field* Target, plat::data::Field* Gate);

// The window the declaration window docks, made once by its dock set-up
// with the declaration window as owner; nullptr when making it failed.
TfrmLemi05FF* CreateLemi05FF(plat::Component* AOwner);
