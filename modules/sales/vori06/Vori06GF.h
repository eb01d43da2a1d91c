#pragma once
// TfrmVori06GF: the option list of an order line's option item. It lists
// the components of the item's bill, each ticked ("是") or not ("否"), the
// components the line already takes first; a double click ticks or unticks
// a row, and OK hands the ticked rows back to the option detail window,
// which replaces the option item's rows with them. The dialog lives only
// while the list is open.
#include <vector>

#include "framework/dialogs/ZqDialogCF.h"

namespace plat::data {
class DataSet;
}
namespace plat::ui {
class Button;
class ListView;
class Memo;
}  // namespace plat::ui

class TfrmVori06GF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06GF)
  explicit TfrmVori06GF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::ListView, lvForm);
  PLAT_MEMBER(plat::ui::Button, BitBtn1);
  PLAT_MEMBER(plat::ui::Button, BitBtn2);
  PLAT_MEMBER(plat::ui::Memo, Memo1);

  PLAT_HANDLER(lvFormDblClick);
  PLAT_HANDLER(BitBtn2Click);

  // The component items listed from the line's own rows, each preceded by
  // the character #3.
  WideString FItemList;

  // Lists the rows of xDataSet under the option item xItemID that name a
  // component, ticked; the dataset's position stays.
  void LoadDefaultData(plat::data::DataSet* xDataSet, plat::WideView xItemID);
  // Lists the server's component rows (the option components' answer) not
  // listed yet, their quantities for the parent quantity xQty; a row is
  // ticked only on a line without chosen components, where the bill marks
  // it as chosen by default.
  void LoadQueryData(const Variant& xData, double xQty);

  // Whether row xIndex is ticked.
  bool Chosen(int xIndex) const;
  // The attribute code shown as its memo line ("P" as "P:採購件"); any
  // other code as it is.
  WideString AttributeText(plat::WideView xCode) const;

  // The sub-items of a row, in order.
  enum TSubItem { siItem, siName, siSpec, siAttribute, siQty, siProcess, siMaterial, siLeadTime, siRemark };

 protected:
  void BeforeSetupWindow() override;
  void SetupWindow() override;

 private:
  void AddRow(bool xChosen, std::vector<WideString> xSubItems);
  void SetChosen(int xIndex, bool xChosen);
  bool Listed(plat::WideView xItem) const;
  WideString FOwnCaption;
};

// The attribute code of an item shown as the line of the memo that names
// it: the six codes "P", "M", "S", "Y", "F" and "O" are its first six
// lines; any other code is shown as it is.
WideString Vori06AttributeText(plat::ui::Memo* xMemo, plat::WideView xCode);
