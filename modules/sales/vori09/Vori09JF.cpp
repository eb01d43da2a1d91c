#include "modules/sales/vori09/Vori09JF.h"

#include "modules/sales/vori09/Vori09CF.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/StringList.h"
#include "platform/data/ClientDataSet.h"
#include "platform/object/ClassBuilder.h"
#include "platform/os/Paths.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/WebBrowser.h"
#include "runtime/Brokers.h"
#include "runtime/LogWriter.h"
#include "runtime/TextUtils.h"

using plat::WideString;
using plat::WideView;

const plat::ClassInfo& TfrmVori09JF::StaticClass() {
  static const plat::ClassInfo& info =
      plat::ClassBuilder<TfrmVori09JF>(u"TfrmVori09JF", TfrmZqDialog::StaticClass()).Register();
  return info;
}
PLAT_REGISTER_CLASS(TfrmVori09JF);

TfrmVori09JF* frmVori09JF = nullptr;

namespace {

// A name that stays one folder below the signature folder: no separator
// of either kind, no drive and no "..".
bool JfPlainFolderName(WideView name) {
  if (name.empty() || name.find(u"..") != WideView::npos) return false;
  return name.find_first_of(u"\\/:") == WideView::npos;
}

// A value inside a double-quoted attribute of the page.
WideString JfAttribute(WideView value) { return ConvertXMLEntities(value, u"1"); }

}  // namespace

void TfrmVori09JF::FormShow(plat::Component* Sender) {
  TfrmZqDialog::FormShow(Sender);
  lbl01->SetCaption(u"");
  lbl02->SetVisible(false);
  ShowItemImage();
}

void TfrmVori09JF::ShowItemImage() {
  auto* window = dynamic_cast<TfrmVori09*>(Owner());
  TdmVori09* m = window ? window->dm() : nullptr;
  if (!m || !m->cdsMain->Active()) return;
  const WideString company = Brain ? Brain->CompanyID() : WideString();
  // The company's ID names the folder and nothing more: one that would
  // lead elsewhere gets no folder and no page.
  if (!JfPlainFolderName(company)) return;
  const WideString folder = FPicPath + company + u"\\";
  if (!plat::os::DirectoryExists(folder)) plat::os::ForceDirectories(folder);
  const WideString picture = folder + FPicName + u".jpg";
  lbl01->SetCaption(picture);
  lbl02->SetVisible(!plat::os::FileExists(picture));

  const WideString page = GetWorkFolder() + u"temp.html";
  memHtml->SetLines(plat::StringList{
      u"<HTML>", u"<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#0000FF\">", u"<CENTER>",
      u"<IMG SRC=\"" + JfAttribute(picture) + u"\" ALT=\"" + JfAttribute(FPicName) + u"\" align=absmiddle border=0>",
      u"</CENTER>", u"</BODY>", u"</HTML>"});
  // A page not written now would be an earlier return's: not shown.
  if (SaveStringsToUTF8(page, memHtml->Lines())) ItemBrowse->Navigate(page);
}

bool ShowVori09JF(plat::Component* AOwner, WideView xPicPath, WideView xPicName, plat::Variant& xResult, int xKind) {
  xResult = plat::Variant();
  plat::Owned<TfrmVori09JF> dlg(plat::Create<TfrmVori09JF>(AOwner));
  frmVori09JF = dlg.get();
  plat::ScopeExit clear([] { frmVori09JF = nullptr; });
  dlg->SetPicPath(xPicPath);
  dlg->SetPicName(xPicName);
  dlg->SetKind(xKind);
  dlg->ShowModal();
  return true;
}
