// The lines of a declaration made from its shipping invoice (TG028): the
// server works out each line's duty-paid value, fee and VAT ("LEMI05"), and
// each value is written as a person would type it, so that the line's own
// rules take over the purchase-order line and work out what follows from it.
// Items the declaration type does not accept are left out; items it only
// warns about are named in one warning at the end.
#include "modules/import/lemi05/Lemi05CD.h"
#include "modules/sales/SalesAnswers.h"
#include "platform/core/ScopeExit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/SwitchCleared.h"
#include "runtime/TextUtils.h"

using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;
using salesanswers::CountedCheck;

namespace {

// The item may not be sold on the declaration's date.
bool OffSale(TdmLemi05& dm, plat::WideView item) {
  const Variant date(dm.cdsMain->FieldByName(u"TG003")->AsWideString());
  Variant found;
  return CountedCheck(dm.Brain, u"INVMB", u"16", plat::VarArrayOf({Variant(item), date, date}), found) &&
         AnswerFound(found);
}

class TInvoiceLineWriter {
 public:
  TInvoiceLineWriter(TdmLemi05& dm, const Variant& row) : FDm(dm), FRow(row) {}

  // Written through the field's edit text, so that its rules run.
  void Put(plat::WideView name, const Variant& value) const {
    SetFieldByVariant(FDm.cdsBody1->FieldByName(name), value, true);
  }
  void PutElement(plat::WideView name, int element) const { Put(name, AnswerItem(FRow, element)); }
  // A rate element goes in as a percentage, which the field's text divides
  // again; an element that is no number stops the line.
  void PutRate(plat::WideView name, int element) const {
    Put(name, Variant(plat::FloatToStr(plat::StrToFloat(plat::Trim(AnswerText(FRow, element))) * 100)));
  }

 private:
  TdmLemi05& FDm;
  const Variant& FRow;
};

void WriteInvoiceLine(TdmLemi05& dm, const Variant& row, int index) {
  const TInvoiceLineWriter w(dm, row);
  const Variant empty{WideString()}, zero(0), no{WideString(u"N")};
  auto head = [&dm](plat::WideView name) { return dm.cdsMain->FieldByName(name)->AsWideString(); };
  auto line = [&dm](plat::WideView name) { return dm.cdsBody1->FieldByName(name)->AsWideString(); };

  w.Put(u"TI001", Variant(head(u"TG001")));
  w.Put(u"TI002", Variant(head(u"TG002")));
  w.Put(u"TI003", Variant(ZeroPadInt(4, index + 1)));
  w.PutElement(u"TI004", 0);
  w.PutElement(u"TI005", 1);
  w.PutElement(u"TI006", 2);
  for (plat::WideView name : {u"TI007", u"TI008", u"TI009"}) w.Put(name, empty);
  w.PutElement(u"TI010", 3);
  w.PutElement(u"TI011", 4);
  w.PutElement(u"TI012", 5);
  w.PutElement(u"TI013", 6);
  w.PutElement(u"TI014", 7);
  w.PutElement(u"TI015", 8);
  w.PutElement(u"TI016", 9);
  w.PutElement(u"TI017", 10);
  w.PutElement(u"TI018", 11);
  w.PutRate(u"TI027", 12);
  w.PutElement(u"TI028", 13);
  w.Put(u"TI019", empty);
  w.Put(u"TI020", zero);
  w.Put(u"TI021", empty);
  w.Put(u"TI022", zero);
  w.Put(u"TI023", zero);
  w.Put(u"TI024", no);
  w.Put(u"TI025", no);
  w.Put(u"TI026", empty);
  w.PutElement(u"TI029", 14);
  w.PutElement(u"TI030", 15);
  w.PutElement(u"TI031", 16);
  w.Put(u"TI032", empty);

  const WideString control = line(u"MB022C");
  if (TdmLemi05::IsBatchControlled(control) && line(u"TI061") == u"N") {
    for (plat::WideView name : {u"TI032", u"TI033", u"TI034", u"TI064"}) dm.SetLineColumnReadOnly(name, false);
    {
      // The dates the item gives are written as they are: the date rules
      // neither work the others out nor ask.
      TSwitchCleared dates(dm.FTI033);
      TSwitchCleared quiet(dm.Sw().G_Valid2);
      Variant item;
      if (dm.GetCheckData(dm.cdsBody1->FieldByName(u"TI010"), u"INVMB", u"03", Variant(), item) && AnswerFound(item)) {
        dm.DEF_TI033_TI034(AnswerText(item, 52), static_cast<int>(salesanswers::AnswerNumber(item, 4)),
                           static_cast<int>(salesanswers::AnswerNumber(item, 5)), dm.cdsMain->FieldByName(u"TG003"));
        w.Put(u"TI064", Variant(head(u"TG003")));
      }
    }
    const WideString numbering = head(u"MQ094C");
    if ((control == u"Y" || control == u"T") && (numbering == u"1" || numbering == u"2")) {
      const WideString date = numbering == u"1" ? line(u"TI033") : head(u"TG003");
      const WideString number = dm.GetLotno(dm.cdsBody1->FieldByName(u"TI010"), line(u"TI010"), date, head(u"MQ095C"));
      plat::ScopeExit lookupAgain([&dm] { dm.FAutoLotNo = false; });
      dm.FAutoLotNo = true;
      w.Put(u"TI032", Variant(number));
    }
  } else {
    for (plat::WideView name : {u"TI032", u"TI033", u"TI034", u"TI064"}) {
      dm.SetLineColumnReadOnly(name, false);
      w.Put(name, empty);
      dm.SetLineColumnReadOnly(name, true);
    }
  }
  if (control == u"N")
    for (plat::WideView name : {u"TI032", u"TI033", u"TI034", u"TI064"}) dm.SetLineColumnReadOnly(name, false);

  w.PutElement(u"TI035", 24);
  w.PutElement(u"TI036", 25);
  w.Put(u"TI037", empty);
  w.PutElement(u"TI038", 17);
  for (plat::WideView name : {u"TI039", u"TI040", u"TI041", u"TI042"}) w.Put(name, zero);
  w.PutElement(u"TI043", 18);
  w.PutElement(u"TI044", 19);
  w.Put(u"TI045", zero);
  w.Put(u"TI046", zero);
  w.PutRate(u"TI047", 20);
  w.PutElement(u"TI048", 21);
  w.PutRate(u"TI049", 22);
  w.PutElement(u"TI050", 23);
  w.Put(u"TI051", zero);
  w.Put(u"TI052", zero);
  w.PutElement(u"TI053", 26);
  w.PutElement(u"TI054", 27);
}

}  // namespace

void TdmLemi05::CreateBodyData() {
  auto head = [this](plat::WideView name) { return cdsMain->FieldByName(name); };
  if (!Brain || cdsBody1->RecordCount() > 0 || head(u"TG028")->AsWideString().empty()) return;
  const Variant rows = Brain->GetCounter(
      u"LEMI05", plat::VarArrayOf({Variant(head(u"TG028")->AsWideString()), Variant(head(u"TG017")->AsWideString()),
                                   Variant(head(u"TG018")->AsFloat()), Variant(head(u"TG059")->AsFloat()),
                                   Variant(head(u"TG052")->AsWideString()), Variant(head(u"TG061")->AsFloat()),
                                   Variant(head(u"TG062")->AsFloat())}));
  // The empty line that entering the grid started gives way to the
  // invoice's lines.
  if (cdsBody1->State() == plat::data::dsInsert) cdsBody1->Cancel();
  TLemi05Switches& sw = Sw();
  mMSG.clear();
  sw.mHaveMSG = true;
  plat::ScopeExit warnAgain([&sw] { sw.mHaveMSG = false; });
  // The declaration type refuses ("N") or only names ("Y") items off sale.
  const WideString offSale = head(u"MQ040C")->AsWideString();
  auto warn = [this] {
    if (!mMSG.empty()) Brain->ZqMessage(u"W", u"100131", {Variant(mMSG)});
  };
  try {
    if (plat::VarIsArray(rows)) {
      const int low = plat::VarArrayLowBound(rows, 1), high = plat::VarArrayHighBound(rows, 1);
      for (int i = low; i <= high; ++i) {
        const Variant row = plat::VarArrayItem(rows, i - low);
        const WideString item = AnswerText(row, 3);
        // Not a line of this declaration: its number stays unused.
        if (offSale == u"N" && OffSale(*this, item)) continue;
        cdsBody1->Insert();
        try {
          StampManagerFields(cdsBody1, false);
          WriteInvoiceLine(*this, row, i);
          cdsBody1->Post();
        } catch (...) {
          // The line a rule refused is not left behind half filled; the
          // lines before it stay.
          if (cdsBody1->State() == plat::data::dsInsert) cdsBody1->Cancel();
          throw;
        }
        if (offSale == u"Y" && OffSale(*this, cdsBody1->FieldByName(u"TI010")->AsWideString())) {
          if (!mMSG.empty()) mMSG += u",";
          mMSG += cdsBody1->FieldByName(u"TI003")->AsWideString();
        }
      }
    }
  } catch (...) {
    warn();
    throw;
  }
  warn();
  sw.mHaveMSG = false;
  if (!cdsBody1->IsEmpty()) cdsBody1->First();
  cdsBody1->Edit();
}
