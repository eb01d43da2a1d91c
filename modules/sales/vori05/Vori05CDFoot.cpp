// The quantity breaks of a quotation line: their field rules and the
// check before a break is posted. While a quotation is duplicated the field
// rules stand still (the breaks come as they were), but every break brought
// over is still checked against the prices before it is posted.
#include "framework/double/SimpleBodyCF.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CD.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"

using plat::data::Field;

namespace {

[[noreturn]] void BreakRefused(TdmVori05& dm, plat::WideView code, const Field* f) {
  if (dm.Brain) dm.Brain->ZqMessage(u"E", code, {Variant(f->DisplayLabel())});
  plat::Abort();
}

}  // namespace

void TdmVori05::cdsFootTK004Validate(Field* Sender) {
  if (Sw().FIsCopySelf) return;
  if (FieldNumberOf(Sender) < 0) BreakRefused(*this, u"102746", Sender);
  const TVori05FormContract* w = Win();
  if (TfrmSimpleBody* window = w ? w->FootWindow() : nullptr)
    if (window->SimpleBodyCheckDuplicate(Sender, u"", false)) BreakRefused(*this, u"000002", Sender);
}

void TdmVori05::cdsFootTK005Validate(Field* Sender) {
  if (Sw().FIsCopySelf) return;
  const double price = FieldNumberOf(cdsBody1->FieldByName(u"TB009"));
  if (price == 0) return;
  // As typed text, so that the break price's own rule runs.
  SetFieldByVariant(cdsFoot->FieldByName(u"TK006"), Variant(plat::FloatToStr(price * FieldNumberOf(Sender))), true);
}

void TdmVori05::cdsFootTK006Validate(Field* Sender) {
  if (Sw().FIsCopySelf) return;
  if (FieldNumberOf(Sender) < 0) BreakRefused(*this, u"100006", Sender);
}

void TdmVori05::cdsFootBeforePost(plat::data::DataSet*) {
  if (!Brain) return;
  auto head = [this](plat::WideView name) { return cdsMain->FieldByName(name)->AsWideString(); };
  auto line = [this](plat::WideView name) { return cdsBody1->FieldByName(name)->AsWideString(); };
  // The tax type the line's prices are quoted in, as the line's pricing
  // takes it.
  WideString taxType;
  if (DBVersionAtLeast(kQuoteItemTaxTag) && line(u"TB068") == u"2")
    taxType = u"4";
  else
    taxType = IsNeedCOPTA022() ? WideString(u"1") : head(u"TA022");
  const Variant answer = Brain->GetCounter(
      u"SalesUnitPrice",
      plat::VarArrayOf({Variant(line(u"TB004")), Variant(line(u"TB008")), Variant(head(u"TA007")), Variant(taxType),
                        Variant(head(u"TA008")), Variant(cdsMain->FieldByName(u"TA024")->AsFloat())}));
  const double standard = salesanswers::AnswerNumber(answer, 0);
  const double price = FieldNumberOf(cdsFoot->FieldByName(u"TK006"));
  const std::vector<Variant> noArgs{Variant(WideString())};
  if (head(u"TA001C2") == u"Y" && line(u"TB004C2") == u"Y" && CompareFloat(price, LineFloorPrice()) < 0) {
    Brain->ZqMessage(u"E", u"100329", noArgs);
    plat::Abort();
  }
  // Cancel aborts the post.
  if (CompareFloat(price, standard) < 0) Brain->ZqMessage(u"W", u"100129", noArgs);
}
