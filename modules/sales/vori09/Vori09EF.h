#pragma once
// TfrmVori09EF: the product-serial ranges of a sales return line, the rows
// of table COPTZ (the line's keys, TZ004 first serial, TZ005 last serial,
// TZ006 quantity, TZ008 prefix, TZ009 digits) nested under each line as
// "qryFoot2". The return window docks it beside the gift-certificate window;
// the serial rules of the return's data module check a range against the
// line's others through its copy of the rows.
//
// Serials are kept only where the product-serial system is in use and set
// to be managed, for a line of a serial-managed item that is no line of
// type "2". Keeping a line's ranges carries its greatest serial into the
// line (MB178C), for the next range to go on from.
#include "framework/double/SimpleBodyCF.h"

class TVori09FormContract;
class TdmVori09;
namespace plat::data {
class ClientDataSet;
class DataSource;
}  // namespace plat::data

class TfrmVori09EF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09EF)
  explicit TfrmVori09EF(plat::Component* AOwner);

  // Keys in the quantity and digit-count cells: digits and backspace only.
  PLAT_HANDLER_OF(DBGridDBBTVEditKeyPress, plat::Component* Sender, plat::dbui::GridColumn* AItem,
                  plat::ui::CustomEdit* AEdit, plat::WideChar& Key);
  // Leaving the grid for the header posts the line being typed.
  PLAT_HANDLER(DBGridExit);

  // A new range continues the line's greatest last serial (kept in the
  // line's MB178C) with the item's prefix and digits, one serial, the item.
  void DefaultSimpleBodyData() override;
  // The line's serial quantity TJ069: the sum of its ranges' quantities.
  void onSimpleBodySumTotal() override;
  // A range may overlap no other range of the line with its prefix, nor one
  // of another line of the same item.
  bool CheckField(plat::data::DataSet* xDataSet) override;
  // F2: the coding rules of the serial prefix, the canned remarks, the
  // serials of the line's item and lot.
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void btnRedactClick(plat::Component* Sender) override;
  void btnSave_DockClick(plat::Component* Sender) override;

  // Every serial range of the document, of the current line's return.
  void CopyFoot2();
  plat::data::ClientDataSet* cdsFoot2Clone = nullptr;
  plat::data::DataSource* dsFoot2Clone = nullptr;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot2"); }

 private:
  TVori09FormContract* Win() const;
  TdmVori09* ReturnModule() const;
  // The window's main window edits or inserts and its line may be posted.
  bool LineMayPost() const;
  // The serial prefix's coding rule chosen in the code window.
  void PickCodingRule(plat::data::Field* prefix);
};

// The window the return window docks, made once by its dock set-up with the
// return window as owner.
extern TfrmVori09EF* frmVori09EF;
TfrmVori09EF* CreateVori09EF(plat::Component* AOwner);
