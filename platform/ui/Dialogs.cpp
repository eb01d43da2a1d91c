/*
 * Turns each dialog call into a request record, passes it to the application's UI driver and waits
 * for the answer. Message calls meet in the MessageDlg that takes a MessageRequest, which fills in
 * a missing caption. Folder and file dialogs copy the answer back only when it was accepted, so a
 * cancelled dialog leaves the caller's values as they were.
 */
#include "platform/ui/Dialogs.h"

#include "platform/object/ClassBuilder.h"
#include "platform/ui/Application.h"

namespace plat::ui {

namespace {

// mtCustom leaves the switch and takes the application title, as would a value outside the
// enumeration.
WideString TypeCaption(MsgDlgType t) {
  switch (t) {
    case mtWarning: return u"Warning";
    case mtError: return u"Error";
    case mtInformation: return u"Information";
    case mtConfirmation: return u"Confirm";
    case mtCustom: break;
  }
  return App().Title();
}

// A dot counts only after the last slash or backslash: "a.b\file" has no extension, while "file."
// and ".file" count as having one.
bool HasExtension(WideView name) {
  std::size_t slash = name.find_last_of(u"\\/");
  std::size_t dot = name.find_last_of(u'.');
  return dot != WideView::npos && (slash == WideView::npos || dot > slash);
}

}  // namespace

ModalResult MessageDlg(WideView msg, MsgDlgType type, MsgDlgButtons buttons, int helpContext) {
  MessageRequest r;
  r.kind = type;
  r.buttons = buttons;
  r.text = WideString(msg);
  r.helpContext = helpContext;
  // The caption is still empty here, so the other overload supplies it from the type.
  return MessageDlg(std::move(r));
}

ModalResult MessageDlg(MessageRequest request) {
  if (request.caption.empty()) request.caption = TypeCaption(request.kind);
  return App().Driver().MessageDialog(request);
}

void ShowMessage(WideView msg) {
  MessageRequest r;
  r.kind = mtCustom;
  r.buttons = MsgDlgButtons{mbOK};
  r.text = WideString(msg);
  MessageDlg(std::move(r));
}

// directory goes in as the starting value and is overwritten only on acceptance.
bool SelectDirectory(WideView caption, WideView root, WideString& directory) {
  FolderDialogRequest r;
  r.caption = WideString(caption);
  r.root = WideString(root);
  r.directory = directory;
  FolderDialogResult a = App().Driver().ChooseFolder(r);
  if (!a.accepted) return false;
  directory = a.directory;
  return true;
}

const ClassInfo& CommonDialog::StaticClass() {
  // The static is initialised on the first call only; asking for the parent's StaticClass inside
  // it registers the parent first.
  static const ClassInfo& info =
      ClassBuilder<CommonDialog>(u"TCommonDialog", Component::StaticClass()).Abstract().Register();
  return info;
}

const ClassInfo& OpenDialog::StaticClass() {
  static const ClassInfo& info = ClassBuilder<OpenDialog>(u"TOpenDialog", CommonDialog::StaticClass())
                                     .Text(u"FileName", &OpenDialog::FileName, &OpenDialog::SetFileName)
                                     .Text(u"Filter", &OpenDialog::Filter, &OpenDialog::SetFilter)
                                     .Integer(u"FilterIndex", &OpenDialog::FilterIndex, &OpenDialog::SetFilterIndex)
                                     .Text(u"DefaultExt", &OpenDialog::DefaultExt, &OpenDialog::SetDefaultExt)
                                     .Text(u"InitialDir", &OpenDialog::InitialDir, &OpenDialog::SetInitialDir)
                                     .Text(u"Title", &OpenDialog::Title, &OpenDialog::SetTitle)
                                     .Register();
  return info;
}

const ClassInfo& SaveDialog::StaticClass() {
  static const ClassInfo& info = ClassBuilder<SaveDialog>(u"TSaveDialog", OpenDialog::StaticClass()).Register();
  return info;
}

bool OpenDialog::Execute() {
  FileDialogRequest r;
  // Kind is virtual, so SaveDialog shares this whole method and changes only the kind requested.
  r.kind = Kind();
  r.title = title_;
  r.fileName = fileName_;
  r.initialDir = initialDir_;
  r.filter = filter_;
  r.defaultExt = defaultExt_;
  r.filterIndex = filterIndex_;
  FileDialogResult a = App().Driver().ChooseFile(r);
  if (!a.accepted) return false;
  fileName_ = a.fileName;
  if (!defaultExt_.empty() && !fileName_.empty() && !HasExtension(fileName_)) {
    fileName_ += u'.';
    // DefaultExt may be given with or without its dot: "report" becomes "report.txt" for both
    // "txt" and ".txt".
    fileName_ += defaultExt_[0] == u'.' ? defaultExt_.substr(1) : defaultExt_;
  }
  filterIndex_ = a.filterIndex;
  return true;
}

}  // namespace plat::ui
