// The single-table window's commands on the current record as a whole and
// on its own messages: the FAQ pages of the program and of the error
// messages it has shown, the user's bookmark of the record, the attachment
// manager and the notifications through the in-house message service.
#include "framework/dialogs/GetFAQInfo.h"
#include "framework/dialogs/ZqBookMark.h"
#include "framework/root/LayoutRows.h"
#include "framework/single/SingleCF.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/Bars.h"
#include "runtime/Brokers.h"
#include "runtime/TextUtils.h"

using plat::Component;
using plat::Variant;
using plat::WideView;

namespace {

// Ribbon and pop-up items that choose a channel of their own; any other
// item sends through the in-house messenger.
struct NotificationChannel {
  const char16_t* item;
  const char16_t* channel;
};
constexpr NotificationChannel kChannels[] = {
    {u"miSKYPE", u"SKYPE"},
    {u"miEMAIL", u"EMAIL"},
    {u"miPORTAL", u"PORTAL"},
};
// The default channel: miERPClick starts from it and changes it only for an item named in
// kChannels, so a click without a sender also ends up here.
constexpr char16_t kMessengerChannel[] = u"PELLAM";
constexpr char16_t kMailChannel[] = u"EMAIL";

}  // namespace

void TfrmSingle::FormShow(Component* Sender) {
  TfrmBase::FormShow(Sender);
  // The FAQ pages are written in Traditional Chinese only.
  if (btnFAQ) btnFAQ->SetEnabled(FormLanguage() == u"CHT");
}

void TfrmSingle::miFAQClick(Component*) {
  if (!FBrain) return;
  const TFAQSettings settings = ReadFAQSettings(FBrain->FStavoC().IniFileName);
  OpenFAQAddress(this, FAQAddress(settings.ServiceURL, ProgramFAQQuery(FBrain->ProgramID())));
}

void TfrmSingle::miFAQMsgClick(Component*) {
  if (!FBrain) return;
  const plat::StringList& messages = FBrain->FAQList();
  if (messages.Count() == 0) {
    FBrain->ZqMessage(u"W", u"000032", {Variant(u"沒有作業訊息的資料")});
    return;
  }
  // Each message becomes one element of a single variant array, because the dialog takes the whole
  // list as one argument.
  std::vector<Variant> texts;
  for (const WideString& text : messages) texts.emplace_back(text);
  ShowFAQInfo(this, Variant(plat::VarArray::Of(std::move(texts))));
}

// Walks the head keys once and builds two strings side by side. For keys "A,B" holding 1 and 2 in
// table T, values becomes "1||2" and condition tests T.A and T.B joined by AND. The data module,
// its cdsMain and FBrain are used without a check, so a caller must test them first, as
// miBookmarkClick does.
Variant TfrmSingle::BookmarkRequest() {
  TdmSingle* dm = SingleDM();
  const WideString table = FBrain->Server().Value(u"M11_TABLE");
  const WideString keys = dm->HeadKeys();
  WideString values;
  WideString condition;
  for (int i = 1, count = GetTokenCount(keys, u","); i <= count; ++i) {
    const WideString name = plat::Trim(GetToken(keys, u",", i));
    plat::data::Field* field = dm->cdsMain->FindField(name);
    // A key without a field is left out of both strings, so the values and the conditions keep
    // matching one to one.
    if (!field) continue;
    const WideString value = plat::Trim(field->AsWideString());
    // The test is on condition, not on values: a first key with an empty value leaves values empty
    // but still needs its separator, so an empty key followed by 5 gives "||5".
    if (!condition.empty()) {
      values += u"||";
      condition += u" AND ";
    }
    values += value;
    condition += table + u"." + name + u" = " + admtb::Literal(value);
  }
  return plat::VarArrayOf({Variant(FBrain->ProgramID()), Variant(values), Variant(FBrain->UserID()),
                           Variant(static_cast<int>(FBrain->WorkType())), Variant(condition)});
}

void TfrmSingle::miBookmarkClick(Component*) {
  TdmSingle* dm = SingleDM();
  if (!dm || !dm->cdsMain || !FBrain) return;
  Variant request = BookmarkRequest();
  WideString result;
  {
    plat::Owned<TfrmZqBookMark> dialog(plat::Create<TfrmZqBookMark>(this));
    // The member points at the dialog only while it is open. The guard is declared after the
    // owner, so it clears the pointer before the dialog is destroyed, also when ShowDBM throws.
    FBookMarkForm = dialog.get();
    auto forget = plat::ScopeExit([this] { FBookMarkForm = nullptr; });
    result = dialog->ShowDBM(request);
  }
  if (result == u"S")
    FBrain->ZqMessage(u"I", u"100347");
  else if (result == u"D")
    FBrain->ZqMessage(u"I", u"100348");
}

void TfrmSingle::DoAttach() {
  if (!FCanAttach || FDataPhase == dpInsert) return;
  // Browsing, there is a record to attach to only while the navigation has one.
  if (FDataPhase == dpBrowse && !(btnLast && btnLast->Enabled())) return;
  TdmSingle* dm = SingleDM();
  if (!dm || !dm->cdsMain || !FBrain) return;
  // The commas between the key names are turned into the same "||" that is requested for the key
  // values.
  const Variant request =
      plat::VarArrayOf({Variant(FBrain->CompanyID()), Variant(FBrain->UserID()), Variant(FBrain->ProgramID()),
                        Variant(GetHeadKeyValues(u"||")), Variant(ReplaceAll(dm->HeadKeys(), u",", u"||")),
                        Variant(u"1"), Variant(IsSuperUser()), Variant(WideString())});
  const Variant server = Variant(plat::com::CreateOleObject(u"BrindaC.Class1"));
  plat::com::OleCall(server, u"Init", {request});
  // The parent handle has to be set before ShowModal, which is the last call made on the object.
  plat::com::OleSet(server, u"ParentHandle", Variant(static_cast<int>(Handle())));
  plat::com::OleCall(server, u"ShowModal");
}

void TfrmSingle::miERPClick(Component* Sender) {
  TdmSingle* dm = SingleDM();
  if (!dm || !FBrain) return;
  WideString record;
  if (!dm->GetThisRecordMSG(record)) return;
  // The special keys replace the record text only after GetThisRecordMSG has succeeded; without a
  // current record nothing is sent even when they are set.
  if (!FMessageSpecialKeys.empty()) record = FMessageSpecialKeys;

  WideString channel = kMessengerChannel;
  const WideString item = Sender ? Sender->Name() : WideString();
  for (const NotificationChannel& c : kChannels)
    if (item == c.item) channel = c.channel;
  // Only the mail channel carries a fourth element, the voucher style; the other channels get
  // three.
  const Variant request =
      channel == kMailChannel
          ? plat::VarArrayOf({Variant(record), Variant(channel), Variant(PRID()), Variant(FMessageVoucherStyle)})
          : plat::VarArrayOf({Variant(record), Variant(channel), Variant(PRID())});
  FBrain->FlowControl(2, request);
}
