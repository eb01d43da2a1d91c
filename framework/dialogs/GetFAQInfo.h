#pragma once
// The error messages a business window has shown so far, listed for the
// user, and the FAQ web pages of the program and of one message. The list
// sorts by a click on a column title; its hidden message-ID column shows
// once the user types the configured key word with Ctrl, Shift and Alt
// held. The pages open in the default browser, their address built from
// the client configuration's FAQ settings.
#include <vector>

#include "framework/dialogs/ZqDialogCF.h"

namespace plat::data {
class ClientDataSet;
class DataSource;
}  // namespace plat::data
namespace plat::dbui {
class DBTableView;
class Grid;
class GridColumn;
}  // namespace plat::dbui
namespace plat::ui {
class Button;
class Panel;
class StringGrid;
}  // namespace plat::ui

// Section [FAQ] of the client configuration (StavorC.ini): ServiceURL, the
// scheme and host of the FAQ web service ending in "/"; Edition, the
// edition code every message query carries; HotKey, the three letters that
// reveal the message-ID column. A key that is missing takes its default.
struct TFAQSettings {
  plat::WideString ServiceURL = u"https://faq.example.com/";
  plat::WideString Edition = u"QN3.2";
  plat::WideString HotKey = u"FAQ";
};
TFAQSettings ReadFAQSettings(plat::WideView iniFileName);

// The query of the program's FAQ page: "pid=61&mid=" the first three
// characters of the program upper-cased, "&prid=" the program, its fourth
// character "M" dropped (LEMMI05 -> LEMI05), empty when that character is
// "A".
plat::WideString ProgramFAQQuery(plat::WideView xProgramID);
// The query of one message's FAQ page. xTypeID is kind "-" code; the
// values of xFieldData ("||"-separated) go as field01 .. field06, values
// past the sixth are not sent.
plat::WideString MessageFAQQuery(plat::WideView xProgramID, plat::WideView xTypeID, plat::WideView xMessage,
                                 plat::WideView xFieldData, plat::WideView xEdition);
// The web address of a query: the service, "contract_response?erp_param="
// and the URL-encoded query.
plat::WideString FAQAddress(plat::WideView xServiceURL, plat::WideView xQuery);
// Opens the address in the default browser, the window as parent.
void OpenFAQAddress(plat::ui::Form* xParent, plat::WideView xAddress);

class TfrmGetFAQINFO final : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmGetFAQINFO)
  explicit TfrmGetFAQINFO(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::dbui::Grid, grdNewDB);
  PLAT_MEMBER(plat::dbui::DBTableView, grdNewDBView);
  PLAT_MEMBER(plat::ui::StringGrid, sgFAQList);
  PLAT_MEMBER(plat::ui::Panel, pnlBottom);
  PLAT_MEMBER(plat::ui::Button, ZqUCBitBtn1);
  PLAT_MEMBER(plat::ui::Button, btnCancel);
  PLAT_MEMBER(plat::data::ClientDataSet, cdsFAQMsg);
  PLAT_MEMBER(plat::data::DataSource, dsFAQMsg);

  PLAT_HANDLER(FormShow);
  PLAT_HANDLER_OF(FormKeyDown, plat::Component* Sender, plat::ui::Word& Key, plat::ui::ShiftState Shift);
  PLAT_HANDLER(ZqUCBitBtn1Click);
  PLAT_HANDLER(sgFAQListClick);
  // A click on the title of a column: the first click sorts by its field
  // descending, the next ascending (one switch for all columns). A column
  // whose field has no index definitions is refused by the dataset.
  PLAT_HANDLER_OF(grdNewDBTitleButtonClick, plat::Component* Sender, plat::dbui::GridColumn* Column);
  void sgFAQListSelectCell(plat::Component* Sender, int ACol, int ARow, bool& CanSelect);

  // The message texts: kind "-" code, #3, the text shown, #3, the arguments
  // joined by "||", #3, the text before the arguments were filled in.
  std::vector<plat::WideString> FOption;

  bool Return = false;
  int FSelectRow = 0;
  int FSelectCol = 0;
  plat::WideString FHotKey;
  plat::WideString FIndexName;
  plat::WideString FFieldName;
  bool FisDesc = false;

 protected:
  void SetupWindow() override;

 private:
  void CreateMessageDataSet();
  TFAQSettings FSettings;
};

// Shows the messages (a variant array of message texts) modally, owned by
// the window; True when the dialog was closed with OK.
bool ShowFAQInfo(plat::Component* AOwner, const plat::Variant& xMessages);
