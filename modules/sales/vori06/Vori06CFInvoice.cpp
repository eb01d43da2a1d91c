// The order's e-invoice data: which carrier and donation fields a person
// may fill, the carrier IDs checked before a save, and the card digits.
#include "modules/sales/vori06/Vori06CF.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/dbui/DBControls.h"
#include "platform/ui/PageControls.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"

namespace {

// The carrier types of the published carrier scheme the order checks.
constexpr char16_t kMobileBarcode[] = u"3J0002";
constexpr char16_t kPersonCertificate[] = u"CQ0001";

// The carrier and donation fields, emptied when the invoice takes none.
constexpr const char16_t* kCarrierFields[] = {u"TC135", u"TC135C", u"TC133", u"TC138", u"TC142", u"TC142C", u"TC143"};

bool IsCardDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

void TfrmVori06::seteinvoiceState() {
  TdmVori06* m = dm();
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  const bool editing = IsDataSetEditing(head);
  const bool carrier = head->FieldByName(u"TC121")->AsWideString() == u"7";
  const bool open = carrier && head->FieldByName(u"TC004C17")->AsWideString() == u"1";
  // An invoice without a carrier, or a customer who takes no carrier
  // invoices, leaves no carrier or donation data behind.
  if (!open && editing)
    for (const char16_t* name : kCarrierFields)
      if (plat::data::Field* f = head->FieldByName(name); !carrier || !f->AsWideString().empty())
        SetFieldByString(f, u"", true);
  const plat::ui::Color color = open ? plat::ui::clWindow : plat::ui::clBtnFace;
  for (plat::dbui::DBTextEdit* edit : {edTC135, edTC133, edTC138, edTC142}) {
    if (!edit) continue;
    edit->SetEnabled(open);
    edit->SetColor(color);
  }
  for (plat::dbui::F2Button* pick : {btnTC135, btnTC142})
    if (pick) pick->SetEnabled(open);
  // The last control of each header page moves with the controls enabled.
  if (editing && G_Valid2)
    if (auto* pages = dynamic_cast<plat::ui::PageControl*>(FindComponent(u"pgHead"))) {
      ChangeCtrls.Clear();
      GetPageLastControls(pages, ChangeCtrls, LastFocus);
    }
}

void TfrmVori06::CheckEinvoice() {
  TdmVori06* m = dm();
  if (!m) return;
  plat::data::ClientDataSet* head = m->cdsMain;
  const auto text = [head](const char16_t* name) { return head->FieldByName(name)->AsWideString(); };
  const auto refuse = [this](const char16_t* code) {
    if (FBrain) FBrain->ZqMessage(u"E", code, {Variant(u"")});
    plat::Abort();
  };
  const WideString type = text(u"TC135");
  if (!text(u"TC124").empty()) {
    if (!type.empty() && type != kMobileBarcode) refuse(u"102154");
    if (!text(u"TC142").empty()) refuse(u"102155");
  }
  const WideString visible = head->FieldByName(u"TC133")->Text();
  if (type == kMobileBarcode) {
    if (text(u"TC133") != text(u"TC138") || visible.size() != 8 || visible[0] != u'/' || !CheckCarrierCode(1, visible))
      refuse(u"102156");
  } else if (type == kPersonCertificate) {
    if (text(u"TC133") != text(u"TC138") || visible.size() != 16 || !CheckCarrierCode(2, visible) ||
        !CheckCarrierCode(3, visible))
      refuse(u"102157");
  }
}

void TfrmVori06::edTC066KeyPress(plat::Component*, plat::WideChar& Key) {
  // Only the card's digits, corrected with Backspace or pasted.
  if (Key == u'\b' || Key == u'\x16' || IsCardDigit(Key)) return;
  Key = 0;
}
