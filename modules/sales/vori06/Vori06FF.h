#pragma once
// TfrmVori06FF: the option detail of a sales order line, the rows of table
// COPTM (the line's keys, TM004 option item, TM006 component item, TM007
// quantity ...) nested under each line as "qryFoot". The order window
// docks it under the body for the window's life; the option rules of the
// order's data module read its quantity base.
//
// A line opened for its option detail for the first time gets the default
// components of its item's features; the components of an option item are
// chosen in the option list (TfrmVori06GF, F3 on the component). While the
// window writes or deletes rows itself, the order window's G_Valid3 is
// clear, so that neither the row check nor the data module's option rules
// run on them.
#include "framework/double/SimpleBodyCF.h"

namespace plat::ui {
class Memo;
}
class TfrmVori06GF;
class TdmVori06;

class TfrmVori06FF : public TfrmSimpleBody {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06FF)
  explicit TfrmVori06FF(plat::Component* AOwner) : TfrmSimpleBody(AOwner) {}

  // The attribute texts of an item, one a line.
  PLAT_MEMBER(plat::ui::Memo, Memo1);

  // The quantity the option quantities are counted against: the line's
  // quantity in the item's stock unit.
  double FQty = 0;
  // The option list while it is open.
  TfrmVori06GF* FootOpenWin = nullptr;

  // Appends the default feature rows of the line xTD001/xTD002/xTD003 of
  // item xTD004, their quantities for the parent quantity xQty.
  void AutoFillData(plat::WideView xTD001, plat::WideView xTD002, plat::WideView xTD003, plat::WideView xTD004,
                    double xQty);
  // The current line, posted, becomes the one the window works on: its
  // quantity in the stock unit is FQty, and a line without option rows
  // gets its default feature rows. Only while the order is being edited.
  void TakeCurrentLine();

  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void OpenF3Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;
  void btnRedactClick(plat::Component* Sender) override;
  bool CheckField(plat::data::DataSet* xDataSet) override;
  void DefaultSimpleBodyData() override;

 protected:
  void BeforeSetupWindow() override { BindGridTo(u"dsFoot"); }

 private:
  TdmVori06* OrderModule() const;
  // The field of the option grid's focused column, the row put into edit;
  // nullptr unless the grid is active and the window edits.
  plat::data::Field* FocusedField(plat::ui::WinControl* ActiveCtrl);
  // The components of the current row's option item chosen in the option
  // list replace its rows.
  void OpenOptionList();
};
