#pragma once
// TfrmVori06TF: the promotion dialog of the sales order window. For a
// combination set (promotion type "2") it shows the set's items and gifts,
// each quantity following the number of sets the person gives, and for a
// new set the warehouse its lines ship from; for a full-amount gift (type
// "4") it lists the full-amount promotions the order's amount reaches and,
// once the person chose one, its gifts, which the person may share out
// where the company's setting lets them. The dialog writes nothing to the
// order: it hands back the chosen lines, which the order window writes.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::data {
class ClientDataSet;
class DataSource;
}  // namespace plat::data
namespace plat::dbui {
class DBTableView;
class F2Button;
class Grid;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
class CheckBox;
class Edit;
class Label;
class Memo;
class PageControl;
class Panel;
class TabSheet;
}  // namespace plat::ui

class TfrmVori06TF final : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori06TF)
  explicit TfrmVori06TF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::data::ClientDataSet, cdsVN);
  PLAT_MEMBER(plat::data::DataSource, dsVN);
  PLAT_MEMBER(plat::data::ClientDataSet, cdsVR);
  PLAT_MEMBER(plat::data::DataSource, dsVR);
  PLAT_MEMBER(plat::ui::Memo, TFMemo1);
  PLAT_MEMBER(plat::ui::PageControl, PageControl1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet1);
  PLAT_MEMBER(plat::ui::TabSheet, TabSheet2);
  PLAT_MEMBER(plat::ui::Edit, ed01);
  PLAT_MEMBER(plat::ui::Edit, ed02);
  PLAT_MEMBER(plat::ui::Edit, edDate03);
  PLAT_MEMBER(plat::ui::Edit, edDate04);
  PLAT_MEMBER(plat::ui::CheckBox, chk04);
  PLAT_MEMBER(plat::ui::Label, lbl05);
  PLAT_MEMBER(plat::ui::Edit, ed05);
  PLAT_MEMBER(plat::ui::Label, lbl06);
  PLAT_MEMBER(plat::ui::Edit, ed06);
  PLAT_MEMBER(plat::ui::Label, lbl07);
  PLAT_MEMBER(plat::ui::Edit, ed07);
  PLAT_MEMBER(plat::dbui::F2Button, btn07);
  PLAT_MEMBER(plat::ui::Label, lbl07C);
  PLAT_MEMBER(plat::dbui::Grid, FDBGRID);
  PLAT_MEMBER(plat::dbui::DBTableView, FDBGRIDView);
  PLAT_MEMBER(plat::dbui::Grid, FDBGrid2);
  PLAT_MEMBER(plat::dbui::DBTableView, FDBGrid2View);
  PLAT_MEMBER(plat::ui::Button, btnOK);
  PLAT_MEMBER(plat::ui::Button, btnCancel);
  PLAT_MEMBER(plat::ui::Button, btnNext);

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER_OF(FormCloseQuery, plat::Component* Sender, bool& CanClose);
  PLAT_HANDLER_OF(ed06KeyPress, plat::Component* Sender, plat::WideChar& Key);
  PLAT_HANDLER(ed06Exit);
  PLAT_HANDLER(ed07Exit);
  PLAT_HANDLER(btnNextClick);
  void OpenF2Window(plat::ui::Word& Key, plat::ui::WinControl* ActiveCtrl) override;

  // The page shown: 0 the items and gifts, 1 the full-amount promotions.
  int FKind = 0;
  // "2" a combination set, "4" a full-amount gift.
  plat::WideString FTD089;
  // The promotion, the order's date (yyyymmdd) and customer, its amount
  // before tax and its tax.
  plat::WideString FTD088;
  plat::WideString FTC039;
  plat::WideString FTC004;
  double FTOTAL = 0;
  double FTAX = 0;
  // The times a full-amount promotion's gifts are given: 1 for a set and
  // for a full amount that does not multiply.
  double FTimes = 1;
  // The company's setting of the full-amount gifts (COPVH VH009).
  plat::WideString FVH009 = u"N";
  // The settings of the chosen promotion, handed back with every line.
  plat::WideString FVR013;
  double FVM014 = 0;
  plat::WideString FVM016;
  plat::WideString FVM017;
  plat::WideString FVM019;
  // A new set rather than an existing one edited, and the lines of the
  // set edited, each [attribute, item, quantity, line number].
  bool FIsInsert = true;
  plat::Variant FBodyData;
  // The chosen lines once the dialog closed with OK.
  plat::Variant Return;

  // The full-amount promotions the order reaches, into cdsVR.
  void LoadFullyPmtList();
  // The items and gifts of the promotion FTD088, into cdsVN.
  void LoadPromoteItems();
  // The number of whole sets an edited set's quantities make.
  int GetPromoteSets();
  // The number of sets in ed06 applied to the quantities; False (after the
  // coded message) when it is not above 0.
  bool ApplyPromoteSets();

 protected:
  void SetupWindow() override;

 private:
  // A "SimpleSQL" request with its values bound; no rows for an answer that
  // is no array, an empty answer when the server refused it (the error then
  // shown).
  bool QueryRows(plat::WideView xQuery, plat::WideView xFields, const std::vector<plat::Variant>& xValues,
                 std::vector<plat::Variant>& xRows);
  // The promotion's own rows; a promotion no longer found ends the dialog,
  // the person told ("E" "101821").
  void QueryPromotion(plat::WideView xQuery, plat::WideView xFields, const std::vector<plat::Variant>& xValues,
                      std::vector<plat::Variant>& xRows);
  // The promotion's items or gifts; none when the server refused the
  // query, the person told why the list is empty and the refusal logged.
  void QueryPromotionLines(plat::WideView xQuery, plat::WideView xFields, const std::vector<plat::Variant>& xValues,
                           std::vector<plat::Variant>& xRows);
  // The quantity column's caption: line xLine of TFMemo1.
  void CaptionQuantities(std::size_t xLine);
  // The caption of line xLine of TFMemo1.
  plat::WideString MemoCaption(std::size_t xLine) const;
  // The order's warehouse of its current line, its name and the factory.
  void TakeLineWarehouse();
  plat::WideString FFactory;
  void ShowPromotionDates(const plat::Variant& xStart, const plat::Variant& xEnd);
};

// Creates the promotion dialog owned by the order window, sizes it, shows
// it and frees it. Params for a combination set: [1, date, customer,
// promotion, order line, new set, (the set's lines when one is edited)];
// for a full-amount gift: [0, date, customer, amount before tax, tax].
// True with Result set when the person closed it with OK; False at once
// when Params is no array.
bool ShowVori06TF(plat::Component* Owner, const plat::Variant& Params, plat::Variant& Result, int Width, int Height);
