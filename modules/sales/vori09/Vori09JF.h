#pragma once
// TfrmVori09JF: the customer's signature of the current return, a picture
// kept under the client's signature folder, shown on a page of its own in
// the window's web browser.
#include "framework/dialogs/ZqDialogCF.h"

namespace plat::ui {
class Label;
class Memo;
class Panel;
class WebBrowser;
}  // namespace plat::ui

class TfrmVori09JF : public TfrmZqDialog {
 public:
  PLAT_DECLARE_CLASS(TfrmVori09JF)
  explicit TfrmVori09JF(plat::Component* AOwner) : TfrmZqDialog(AOwner) {}

  PLAT_MEMBER(plat::ui::Panel, pnlTop);
  PLAT_MEMBER(plat::ui::Label, lbl01);
  PLAT_MEMBER(plat::ui::Label, lbl02);
  PLAT_MEMBER(plat::ui::Memo, memHtml);
  PLAT_MEMBER(plat::ui::WebBrowser, ItemBrowse);

  int Kind() const { return FKind; }
  void SetKind(int Value) { FKind = Value; }
  const plat::WideString& PicPath() const { return FPicPath; }
  void SetPicPath(plat::WideView Value) { FPicPath = plat::WideString(Value); }
  const plat::WideString& PicName() const { return FPicName; }
  void SetPicName(plat::WideView Value) { FPicName = plat::WideString(Value); }

  PLAT_HANDLER(FormShow);
  // The page of the picture written to the user's work folder and shown.
  // The company's folder under the signature folder is made when missing;
  // a company ID that is no plain folder name makes no folder and no page.
  // A picture not there shows lbl02. Without the return's header nothing
  // is written and the browser goes nowhere.
  void ShowItemImage();

 private:
  int FKind = 0;
  plat::WideString FPicPath;
  plat::WideString FPicName;
};

// The viewer while it shows; nullptr otherwise.
extern TfrmVori09JF* frmVori09JF;

// Creates the viewer over its owner (the return's window), shows the
// signature of the picture name (the return's "type-number") under the
// folder modally and frees it. Neither the answer nor xResult carries
// anything.
bool ShowVori09JF(plat::Component* AOwner, plat::WideView xPicPath, plat::WideView xPicName, plat::Variant& xResult,
                  int xKind);
