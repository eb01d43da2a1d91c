// The sub-lines of a return line: its gift-certificate or stored-value-card
// number ranges (cdsFoot) and its product-serial ranges (cdsFoot2).
//
// A certificate serial is a prefix and a running number of the item's width
// (INVMB123C): a range of n certificates from running number r ends at
// r + n - 1, which must still fit the width. The registers say whether a
// certificate is one the company gave out and may take back: POSTN for
// gift certificates (item kinds "2" and "4", status "3"), ICMTA for
// stored-value cards (status "10").
//
// A product-serial range is a prefix TZ008 and d running digits TZ009; the
// rules keep start TZ004, quantity TZ006 and end TZ005 consistent. Each
// rule that writes one of them clears the window's G_Valid8 for its writes,
// so that the write does not run the end or quantity rule back, and sets it
// again when it ends, also when it refuses.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/double/SimpleBodyCF.h"
#include "framework/kernel/Product_Series.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori09/Vori09CD.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/DateUtils.h"
#include "runtime/LibVCLs.h"
#include "runtime/SwitchCleared.h"
#include "runtime/TextUtils.h"

using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

// The register states of a certificate the company may take back.
constexpr char16_t kSubGiftIssued[] = u"3";
constexpr char16_t kSubCardIssued[] = u"10";
// The longest running number the certificate arithmetic reads.
constexpr int kSubMaxRunningDigits = 18;

// ---- Reading values ------------------------------------------------------------------------

using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;
using salesanswers::NumberOf;

// A number as a whole number, rounded half away from zero and kept within
// what the serial arithmetic counts.
std::int64_t SubWholeOf(double v) {
  constexpr double limit = 1e18;
  if (v > limit) v = limit;
  if (v < -limit) v = -limit;
  return std::llround(v);
}

// A field's value as a whole number: a number rounded, a text read as one;
// empty or unreadable counts 0.
std::int64_t SubWhole(const Field* f) {
  if (!f || f->IsNull()) return 0;
  if (!plat::data::IsTextType(f->DataType())) return SubWholeOf(f->AsFloat());
  double v = 0;
  return plat::TryStrToFloat(plat::Trim(f->AsWideString()), v) ? SubWholeOf(v) : 0;
}

WideString SubText(const Field* f) { return f ? f->AsWideString() : WideString(); }

bool SubAllDigits(WideView text) {
  if (text.empty()) return false;
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// The serial arithmetic counts in whole numbers of the platform's int.
int SubCountOf(std::int64_t n) {
  constexpr std::int64_t limit = 0x7fffffff;
  return static_cast<int>(n > limit ? limit : n < -limit ? -limit : n);
}

// ---- Messages --------------------------------------------------------------------------------

[[noreturn]] void SubRefuse(TdmVori09& dm, WideView code, const std::vector<Variant>& args) {
  if (dm.Brain) dm.Brain->ZqMessage(u"E", code, args);
  plat::Abort();
}
// A message without arguments of its own carries one empty text.
std::vector<Variant> SubNoArgs() { return {Variant(WideString())}; }
// An error shown that refuses nothing.
void SubNotice(TdmVori09& dm, WideView code) {
  if (dm.Brain) dm.Brain->ZqMessage(u"E", code, SubNoArgs());
}
std::vector<Variant> SubLabelOf(const Field* f) { return {Variant(f->DisplayLabel())}; }

// ---- Certificate serials ---------------------------------------------------------------------

// A certificate serial split at its running number: the last `width`
// characters, all digits. False when the serial is shorter or they are no
// whole number.
bool SubSplitCertificate(WideView serial, int width, WideString& prefix, std::int64_t& running) {
  if (width <= 0 || width > kSubMaxRunningDigits || serial.size() < static_cast<std::size_t>(width)) return false;
  const WideView tail = serial.substr(serial.size() - static_cast<std::size_t>(width));
  if (!SubAllDigits(tail)) return false;
  prefix = WideString(serial.substr(0, serial.size() - static_cast<std::size_t>(width)));
  return plat::TryStrToInt64(tail, running);
}

// The running number `count` - 1 certificates after `running`, when it still
// fits `width` digits.
bool SubLastOfRange(std::int64_t running, std::int64_t count, int width, std::int64_t& last) {
  std::int64_t largest = 0;
  for (int i = 0; i < width; ++i) largest = largest * 10 + 9;
  if (count - 1 > largest - running) return false;
  last = running + count - 1;
  return true;
}

WideString SubCertificate(WideView prefix, int width, std::int64_t running) {
  return WideString(prefix) + ZeroPadInt(width, running);
}

// The register of the line's item kind: gift certificates ("2", "4"),
// stored-value cards ("6"), none for other kinds.
enum class TSubRegister { None, Gift, Card };
TSubRegister SubRegisterOf(WideView kind) {
  if (kind == u"2" || kind == u"4") return TSubRegister::Gift;
  if (kind == u"6") return TSubRegister::Card;
  return TSubRegister::None;
}

// ---- Product serials -------------------------------------------------------------------------

// The digit count of a range: TZ009 as a whole number, empty counting 0.
int SubDigits(const plat::data::ClientDataSet* ranges) { return SubCountOf(SubWhole(ranges->FieldByName(u"TZ009"))); }
// The coding rule: the prefix and one "*" a digit.
WideString SubCodingRule(const plat::data::ClientDataSet* ranges) {
  const int digits = SubDigits(ranges);
  return SubText(ranges->FieldByName(u"TZ008")) + WideString(static_cast<std::size_t>(digits > 0 ? digits : 0), u'*');
}
// A serial whose running part (its last `width` characters, or all of a
// shorter one) can be counted on; an empty serial stays as it is.
bool SubTailCounts(WideView serial, int width) {
  if (serial.empty() || width <= 0) return true;
  const std::size_t n = std::min(serial.size(), static_cast<std::size_t>(width));
  return SubAllDigits(serial.substr(serial.size() - n));
}
// A prefix and a digit count above 0: the range is counted out in serials.
bool SubCounted(const plat::data::ClientDataSet* ranges) {
  return !SubText(ranges->FieldByName(u"TZ008")).empty() && SubDigits(ranges) > 0;
}

// A serial range begun again for another prefix or number of digits: no
// start, end or coding rule, one serial; the range rules idle meanwhile.
void RestartSerialRange(DataSet* range, bool& rangeRules) {
  TSwitchCleared idle(rangeRules);
  SetFieldByString(range->FieldByName(u"TZ004"), u"", false);
  SetFieldByString(range->FieldByName(u"TZ005"), u"", false);
  SetFieldByVariant(range->FieldByName(u"TZ006"), Variant(1.0), true);
  SetFieldByString(range->FieldByName(u"TZ010"), u"", false);
}

}  // namespace

// ---- Gift-certificate ranges ---------------------------------------------------------------

void TdmVori09::cdsFootNewRecord(DataSet*) {
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  SetFieldByString(cdsFoot->FieldByName(u"TV001"), SubText(line(u"TJ001")), false);
  SetFieldByString(cdsFoot->FieldByName(u"TV002"), SubText(line(u"TJ002")), false);
  SetFieldByString(cdsFoot->FieldByName(u"TV003"), SubText(line(u"TJ003")), false);

  // A gift certificate of the item starts at the item's own face value.
  Field* item = line(u"TJ004");
  Variant values;
  GetCheckData(item, u"INVMB", u"03", plat::VarArrayOf({Variant(SubText(item))}), values);
  if (AnswerFound(values) && SubRegisterOf(AnswerText(values, 36)) == TSubRegister::Gift)
    SetFieldByVariant(cdsFoot->FieldByName(u"TV005"), AnswerItem(values, 38), true);

  // The next sub-line number after the highest among the line's ranges.
  const TVori09FormContract* w = Win();
  TfrmSimpleBody* window = w ? w->FootWindow() : nullptr;
  plat::data::ClientDataSet* copy = window ? window->SimpleBodyClone() : nullptr;
  Field* copied = copy && copy->Active() ? copy->FindField(u"TV004") : nullptr;
  if (!copied) return;
  std::int64_t highest = 0;
  for (copy->First(); !copy->Eof(); copy->Next()) {
    std::int64_t n = 0;
    if (plat::TryStrToInt64(plat::Trim(copied->AsWideString()), n) && n > highest) highest = n;
  }
  // The sub-line number is the rules' to give, never the person's.
  Field* sequence = cdsFoot->FieldByName(u"TV004");
  sequence->SetReadOnly(false);
  SetFieldByString(sequence, ZeroPadInt(4, highest + 1), false);
  sequence->SetReadOnly(true);
}

void TdmVori09::cdsFootTV005Change(Field*) {
  const std::int64_t total = SubWhole(cdsFoot->FieldByName(u"TV005")) * SubWhole(cdsFoot->FieldByName(u"TV006"));
  SetFieldByString(cdsFoot->FieldByName(u"TV005C"), plat::IntToStr(total), false);
}

void TdmVori09::cdsFootTV006Change(Field* Sender) { cdsFootTV005Change(Sender); }

void TdmVori09::cdsFootTV005Validate(Field* Sender) {
  if (!Sender->IsNull() && Sender->AsFloat() < 0) SubRefuse(*this, u"100006", SubLabelOf(Sender));
  const WideString start = SubText(cdsFoot->FieldByName(u"TV007"));
  if (start.empty()) return;
  // The start of the range must be a certificate of the item with this
  // face value that the company gave out.
  const WideString item = SubText(cdsBody1->FieldByName(u"TJ004"));
  const Variant face(static_cast<double>(SubWhole(Sender)));
  const bool gift = SubRegisterOf(SubText(cdsBody1->FieldByName(u"INVMB122C"))) == TSubRegister::Gift;
  Variant found;
  const bool ok =
      gift ? CheckReturn(Sender, u"POSTN", u"03",
                         plat::VarArrayOf({Variant(start), Variant(item), face, Variant(WideString(kSubGiftIssued))}),
                         found, u"N")
           : CheckReturn(Sender, u"ICMTA", u"04",
                         plat::VarArrayOf({Variant(start), Variant(item), face, Variant(WideString(kSubCardIssued))}),
                         found, u"N");
  if (!ok) SubRefuse(*this, u"000001", SubLabelOf(Sender));
}

void TdmVori09::cdsFootTV007Change(Field* Sender) {
  Field* end = cdsFoot->FieldByName(u"TV008");
  const WideString start = SubText(Sender);
  if (start.empty()) {
    SetFieldByString(end, u"", false);
    return;
  }
  const int width = static_cast<int>(SubWhole(cdsBody1->FieldByName(u"INVMB123C")));
  const std::int64_t count = SubWhole(cdsFoot->FieldByName(u"TV006"));
  WideString prefix;
  std::int64_t running = 0, last = 0;
  if (count > 0 && SubSplitCertificate(start, width, prefix, running) && SubLastOfRange(running, count, width, last))
    SetFieldByString(end, SubCertificate(prefix, width, last), false);
}

void TdmVori09::cdsFootTV007Validate(Field* Sender) {
  const WideString start = SubText(Sender);
  if (start.empty()) return;
  const int width = static_cast<int>(SubWhole(cdsBody1->FieldByName(u"INVMB123C")));
  WideString prefix;
  std::int64_t running = 0;
  if (!SubSplitCertificate(start, width, prefix, running))
    SubRefuse(*this, u"100866", {Variant(plat::IntToStr(width))});

  const WideString item = SubText(cdsBody1->FieldByName(u"TJ004"));
  const TSubRegister kind = SubRegisterOf(SubText(cdsBody1->FieldByName(u"INVMB122C")));
  Field* faceValue = cdsFoot->FieldByName(u"TV005");
  Variant found;
  // Without a face value the register gives it.
  if (SubWhole(faceValue) < 1 && kind != TSubRegister::None) {
    const bool gift = kind == TSubRegister::Gift;
    const bool ok = CheckReturn(
        Sender, gift ? u"POSTN" : u"ICMTA", gift ? u"04" : u"05",
        plat::VarArrayOf({Variant(start), Variant(item), Variant(WideString(gift ? kSubGiftIssued : kSubCardIssued))}),
        found, u"N");
    if (!ok) SubRefuse(*this, u"000001", SubLabelOf(Sender));
    SetFieldByVariant(faceValue, AnswerItem(found, gift ? 1 : 2), true);
  }
  if (SubWhole(faceValue) >= 1 && kind != TSubRegister::None) {
    const bool gift = kind == TSubRegister::Gift;
    const Variant face(static_cast<double>(SubWhole(faceValue)));
    const bool ok = CheckReturn(Sender, gift ? u"POSTN" : u"ICMTA", gift ? u"03" : u"04",
                                plat::VarArrayOf({Variant(start), Variant(item), face,
                                                  Variant(WideString(gift ? kSubGiftIssued : kSubCardIssued))}),
                                found, u"N");
    if (!ok) SubRefuse(*this, u"000001", SubLabelOf(Sender));
  }
  const std::int64_t count = SubWhole(cdsFoot->FieldByName(u"TV006"));
  std::int64_t last = 0;
  if (count > 0 && !SubLastOfRange(running, count, width, last)) SubRefuse(*this, u"101479", SubNoArgs());
}

void TdmVori09::cdsFootTV006Validate(Field* Sender) {
  if (!Sender->IsNull() && Sender->AsFloat() < 0) SubRefuse(*this, u"100006", SubLabelOf(Sender));
  const WideString start = SubText(cdsFoot->FieldByName(u"TV007"));
  if (start.empty()) return;
  const int width = static_cast<int>(SubWhole(cdsBody1->FieldByName(u"INVMB123C")));
  WideString prefix;
  std::int64_t running = 0, last = 0;
  if (!SubSplitCertificate(start, width, prefix, running)) return;
  const std::int64_t count = SubWhole(Sender);
  if (!SubLastOfRange(running, count, width, last)) SubRefuse(*this, u"101479", SubNoArgs());
  // A range of no certificates has no end of its own: the end stays.
  if (count > 0) SetFieldByString(cdsFoot->FieldByName(u"TV008"), SubCertificate(prefix, width, last), false);
}

void TdmVori09::cdsFootBeforePost(DataSet*) {
  Field* startField = cdsFoot->FieldByName(u"TV007");
  const WideString start = SubText(startField);
  if (start.empty()) return;
  Field* item = cdsBody1->FieldByName(u"TJ004");
  Variant values;
  GetCheckData(item, u"INVMB", u"03", plat::VarArrayOf({Variant(SubText(item))}), values);
  const int width = AnswerFound(values) ? static_cast<int>(SubWholeOf(NumberOf(AnswerItem(values, 37)))) : 0;
  const TSubRegister kind = SubRegisterOf(SubText(cdsBody1->FieldByName(u"INVMB122C")));
  if (kind == TSubRegister::None) return;
  WideString prefix;
  std::int64_t running = 0;
  if (!SubSplitCertificate(start, width, prefix, running))
    SubRefuse(*this, u"100866", {Variant(plat::IntToStr(width))});

  // Every certificate of the range must be one given out and not taken
  // back since.
  const bool gift = kind == TSubRegister::Gift;
  const WideView issued = gift ? kSubGiftIssued : kSubCardIssued;
  const Variant face = cdsFoot->FieldByName(u"TV005")->Value();
  const std::int64_t count = SubWhole(cdsFoot->FieldByName(u"TV006"));
  WideString serial = SubCertificate(prefix, width, running);
  for (std::int64_t i = 1; i <= count; ++i) {
    Variant state;
    if (!CheckReturn(startField, gift ? u"POSTN" : u"ICMTA", u"06",
                     plat::VarArrayOf({Variant(SubText(item)), face, Variant(serial)}), state, u"N"))
      SubRefuse(*this, u"100871", {Variant(serial)});
    if (plat::VarIsArray(state) && AnswerText(state, 1) != issued) SubRefuse(*this, u"100874", {Variant(serial)});
    serial = SubCertificate(prefix, width, running + i);
  }
}

// ---- Product-serial ranges -----------------------------------------------------------------

bool TdmVori09::SetRangeFieldsReadOnly() {
  Field* digits = cdsFoot2->FieldByName(u"TZ009");
  double count = 0;
  const bool counted = !SubText(cdsFoot2->FieldByName(u"TZ008")).empty() && !SubText(digits).empty() &&
                       plat::TryStrToFloat(plat::Trim(SubText(digits)), count) && count != 0;
  const bool locked = !counted;
  cdsFoot2->FieldByName(u"TZ005")->SetReadOnly(locked);
  cdsFoot2->FieldByName(u"TZ006")->SetReadOnly(locked);
  return locked;
}

void TdmVori09::cdsFoot2AfterScroll(DataSet*) { SetRangeFieldsReadOnly(); }
void TdmVori09::cdsFoot2AfterOpen(DataSet*) { SetRangeFieldsReadOnly(); }

void TdmVori09::cdsFoot2BeforeScroll(DataSet*) {
  FTZ005_OLD = SubText(cdsFoot2->FieldByName(u"TZ005"));
  FTZ008_OLD = SubText(cdsFoot2->FieldByName(u"TZ008"));
  FTZ009_OLD = SubText(cdsFoot2->FieldByName(u"TZ009"));
}

void TdmVori09::cdsFoot2TZ008Change(Field*) {
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid3) return;
  auto field = [this](WideView name) { return cdsFoot2->FieldByName(name); };
  // Another prefix starts the range again.
  RestartSerialRange(cdsFoot2, sw.G_Valid8);
  const WideString itemDigits = SubText(cdsBody1->FieldByName(u"MB175C"));
  const bool withDigits = !SubText(field(u"TZ008")).empty() && !itemDigits.empty();
  SetFieldByString(field(u"TZ009"), withDigits ? itemDigits : WideString(u"0"), false);
  if (!SetRangeFieldsReadOnly()) SetFieldByString(field(u"TZ010"), SubCodingRule(cdsFoot2), false);
}

void TdmVori09::cdsFoot2TZ008Validate(Field*) {}

void TdmVori09::cdsFoot2TZ009Change(Field*) {
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid3) return;
  auto field = [this](WideView name) { return cdsFoot2->FieldByName(name); };
  RestartSerialRange(cdsFoot2, sw.G_Valid8);
  // Digits without a prefix take the item's prefix, whose own rule then
  // gives the item's digit count as well.
  if (sw.G_Valid9) {
    TSwitchCleared prefixFill(sw.G_Valid9);
    if (SubText(field(u"TZ008")).empty() && SubDigits(cdsFoot2) > 0) {
      const WideString itemPrefix = SubText(cdsBody1->FieldByName(u"MB174C"));
      if (!itemPrefix.empty())
        SetFieldByString(field(u"TZ008"), itemPrefix, false);
      else
        SetFieldByString(field(u"TZ009"), u"0", false);
    }
  }
  if (!SetRangeFieldsReadOnly()) SetFieldByString(field(u"TZ010"), SubCodingRule(cdsFoot2), false);
}

// A digit count is typed only over one the range already holds: an empty
// one becomes "0" whatever was typed.
void TdmVori09::cdsFoot2TZ009SetText(Field* Sender, const WideString& Text) {
  Sender->SetAsString(SubText(Sender).empty() ? WideString(u"0") : Text);
}

void TdmVori09::cdsFoot2TZ009Validate(Field*) {}

void TdmVori09::cdsFoot2TZ004Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  const WideString start = SubText(Sender);
  if (!sw.G_Valid3 || start.empty()) return;
  const TVori09FormContract* w = Win();
  if (TfrmSimpleBody* window = w ? w->Foot2Window() : nullptr)
    if (window->SimpleBodyCheckDuplicate(Sender, u"", false)) SubRefuse(*this, u"000002", SubLabelOf(Sender));
  TSwitchCleared ranges(sw.G_Valid8);
  if (SubCounted(cdsFoot2)) {
    const int digits = SubDigits(cdsFoot2);
    if (!CheckSerialNoFormat(start, SubText(cdsFoot2->FieldByName(u"TZ008")), digits))
      SubRefuse(*this, u"102184", SubNoArgs());
    WideString end = start;
    const std::int64_t count = SubWhole(cdsFoot2->FieldByName(u"TZ006"));
    if (AddSerialNo(end, digits, SubCountOf(count - 1))) SubRefuse(*this, u"102185", SubNoArgs());
    SetFieldByString(cdsFoot2->FieldByName(u"TZ005"), end, false);
    return;
  }
  SetFieldByVariant(cdsFoot2->FieldByName(u"TZ006"), Variant(1.0), true);
  SetFieldByString(cdsFoot2->FieldByName(u"TZ005"), start, false);
}

void TdmVori09::cdsFoot2TZ006Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid3 || !sw.G_Valid8) return;
  const std::int64_t count = SubWhole(Sender);
  if (count <= 0) SubRefuse(*this, u"100006", SubLabelOf(Sender));
  if (!SubCounted(cdsFoot2)) return;
  WideString end = SubText(cdsFoot2->FieldByName(u"TZ004"));
  if (AddSerialNo(end, SubDigits(cdsFoot2), SubCountOf(count - 1))) SubRefuse(*this, u"102185", SubNoArgs());
  TSwitchCleared ranges(sw.G_Valid8);
  SetFieldByString(cdsFoot2->FieldByName(u"TZ005"), end, false);
}

void TdmVori09::cdsFoot2TZ005Validate(Field* Sender) {
  TVori09Switches& sw = Sw();
  const WideString end = SubText(Sender);
  if (!sw.G_Valid3 || !sw.G_Valid8 || end.empty()) return;
  Field* startField = cdsFoot2->FieldByName(u"TZ004");
  const WideString start = SubText(startField);
  if (end < start) SubRefuse(*this, u"100288", {Variant(Sender->DisplayLabel()), Variant(startField->DisplayLabel())});
  if (!SubCounted(cdsFoot2)) return;
  const int digits = SubDigits(cdsFoot2);
  if (!CheckSerialNoFormat(end, SubText(cdsFoot2->FieldByName(u"TZ008")), digits))
    SubRefuse(*this, u"102184", SubNoArgs());
  TSwitchCleared ranges(sw.G_Valid8);
  const std::int64_t count = start != end ? GetSerialNoCount(start, end, digits) : 1;
  SetFieldByVariant(cdsFoot2->FieldByName(u"TZ006"), Variant(plat::IntToStr(count)), true);
}

void TdmVori09::cdsFoot2NewRecord(DataSet*) {
  // A new range goes on after the one the person was on, with its prefix
  // and digit count.
  if (SubDigits(cdsFoot2) <= 0 || !IsDataSetEditing(cdsFoot2) || FTZ005_OLD.empty()) return;
  const WideString lastEnd = FTZ005_OLD, prefix = FTZ008_OLD, digits = FTZ009_OLD;
  SetFieldByString(cdsFoot2->FieldByName(u"TZ008"), prefix, false);
  SetFieldByString(cdsFoot2->FieldByName(u"TZ009"), digits, false);
  const WideString ownPrefix = SubText(cdsFoot2->FieldByName(u"TZ008"));
  if (ownPrefix.empty()) return;
  const int width = SubDigits(cdsFoot2);
  WideString next = plat::Copy(lastEnd, static_cast<int>(ownPrefix.size()) + 1, width);
  // A tail that is no number has no next serial.
  if (!SubAllDigits(next)) return;
  AddSerialNo(next, width, 1);
  if (next.size() <= static_cast<std::size_t>(width))
    SetFieldByString(cdsFoot2->FieldByName(u"TZ004"), ownPrefix + next, false);
}

void TdmVori09::cdsFoot2AfterInsert(DataSet*) {
  TVori09Switches& sw = Sw();
  if (!sw.G_Valid3) return;
  auto field = [this](WideView name) { return cdsFoot2->FieldByName(name); };
  auto line = [this](WideView name) { return cdsBody1->FieldByName(name); };
  // The row stands once inserted: a default a rule refuses (its message
  // shown) leaves the field as it was.
  auto write = [](auto&& step) {
    try {
      step();
    } catch (const plat::AbortError&) {
    }
  };
  const int digits = SubDigits(cdsFoot2);
  const WideString prefix = SubText(field(u"TZ008"));
  // The line's first range of an item numbered on continues after the
  // item's last serial; another prefix starts again at 1.
  if (SubText(line(u"MB197C")) == u"Y" && SubText(line(u"MB178C")).empty()) {
    Variant item;
    if (Brain) Brain->CheckValue(u"INVMB", u"31", plat::VarArrayOf({Variant(SubText(line(u"TJ004")))}), item);
    if (plat::VarIsArray(item)) {
      const WideString first = AnswerText(item, 40), second = AnswerText(item, 41);
      WideString next = first > second ? first : second;
      if (SubTailCounts(next, digits)) AddSerialNo(next, digits, 1);
      if (plat::Copy(next, 1, static_cast<int>(prefix.size())) != prefix)
        write([&] { SetFieldByString(field(u"TZ004"), prefix + PadLeftStr(u"1", {digits, u'0'}), false); });
      else if (SubText(field(u"TZ010")).size() < next.size())
        SubNotice(*this, u"102185");
      else
        write([&] { SetFieldByString(field(u"TZ004"), next, false); });
    }
  }
  // As many serials as the line still lacks, one at least.
  if (!SubCounted(cdsFoot2) || !Brain) return;
  const double quantity = line(u"TJ007")->AsFloat() + line(u"TJ047")->AsFloat();
  const Variant answer =
      Brain->GetCounter(u"QtyDTos", plat::VarArrayOf({Variant(SubText(line(u"TJ004"))), Variant(quantity), Variant(0),
                                                      Variant(SubText(line(u"TJ008")))}));
  const double converted = salesanswers::FirstNumberOf(answer);
  const double missing = std::ceil(converted) - static_cast<double>(SubWhole(line(u"TJ069")));
  const WideString count = CompareFloat(missing, 0) > 0 ? plat::IntToStr(SubWholeOf(missing)) : WideString(u"1");
  write([&] { SetFieldByVariant(field(u"TZ006"), Variant(count), true); });
}

// ---- Removing a line's ranges --------------------------------------------------------------

void TdmVori09::Delete_COPTZ() {
  SetFieldByVariant(cdsBody1->FieldByName(u"TJ069"), Variant(WideString(u"0")), true);
  SetFieldByString(cdsBody1->FieldByName(u"MB178C"), u"", false);
  plat::data::ControlsOff off(cdsFoot2);
  cdsFoot2->Last();
  while (!cdsFoot2->Bof()) {
    cdsFoot2->Delete();
    cdsFoot2->Last();
  }
}
