// Quotation lines loaded from a bill of materials, and the package-volume
// dialog of the volume column. F4 on a line's item asks the dialog for a
// main item, the server explodes its bill (BomExtract) and each component
// row becomes a line, filled, priced and given its picking units, shelf
// life and the customer's item as far as a typed line is; consecutive rows
// of one component add up on one line. The cascading line rules are held
// back (G_Valid clear) while a new line is written.
#include <vector>

#include "framework/double/FieldDapper.h"
#include "modules/sales/SalesAnswers.h"
#include "modules/sales/vori05/Vori05CF.h"
#include "modules/sales/vori05/Vori05DF.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"
#include "runtime/SwitchCleared.h"

using plat::WideView;
using plat::data::Field;
using salesanswers::AnswerFound;
using salesanswers::AnswerItem;
using salesanswers::AnswerText;
using salesanswers::CountedCheck;

// ---- The dialog ------------------------------------------------------------------------------

bool TfrmVori05::ShowBomVolumeDialog(plat::Component* AOwner, int xKind, Variant& xResult, int xWidth, int xHeight) {
  TdmVori05* m = dm();
  plat::Owned<TfrmVori05DF> dlg(plat::Create<TfrmVori05DF>(AOwner ? AOwner : this));
  dlg->FHead = m ? m->cdsMain : nullptr;
  dlg->SetKind(xKind);
  dlg->SetHeight(xHeight);
  dlg->SetWidth(xWidth);
  if (dlg->ShowModal() != plat::ui::mrOk) return false;
  xResult = dlg->Return;
  return true;
}

// ---- The loader ------------------------------------------------------------------------------

void TfrmVori05::LoadBomLines() {
  TdmVori05* m = dm();
  if (!m || !FBrain) return;
  FMSG.clear();
  IsLoadBom = true;
  auto finish = [&] {
    IsLoadBom = false;
    m->CheckTB004();
    if (!FMSG.empty()) FBrain->ZqMessage(u"W", u"100131", {Variant(FMSG)});
  };
  try {
    Variant asked;
    if (ShowBomVolumeDialog(this, 0, asked, 320, 310)) {
      const Variant request =
          plat::VarArrayOf({plat::VarArrayOf({AnswerItem(asked, 0), AnswerItem(asked, 2), Variant(FBrain->DataBase()),
                                              Variant(AnswerText(asked, 4)), Variant(u"S;1,0"), AnswerItem(asked, 1),
                                              Variant(u""), Variant(u""), Variant(u""), Variant(u""), Variant(u"")})});
      const Variant rows = FBrain->GetCounter(u"BomExtract", request);
      const WideString taxType = LineTaxType();
      const WideString loss = AnswerText(asked, 3);
      mIdentify.clear();
      const int n = static_cast<int>(salesanswers::AnswerNumber(rows, 0));
      for (int i = 1; i <= n; ++i) {
        const Variant row = AnswerItem(rows, i);
        if (AnswerText(row, 1) == u"ERROR") {
          FBrain->ZqMessage(u"E", u"100295", {Variant(u"")});
          plat::Abort();
        }
        // A heading row of an assembly the server went down through.
        if (AnswerText(row, 0).size() == 3) continue;
        AddBomComponentLine(n, i, taxType, loss, row);
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

// ---- One component ------------------------------------------------------------------------------

void TfrmVori05::AddBomComponentLine(int, int, plat::WideView xTaxType, plat::WideView xLoss, const Variant& xRow) {
  TdmVori05* m = dm();
  plat::data::ClientDataSet* body = m->cdsBody1;
  Field* typedQuantity = body->FieldByName(u"TB007");
  const WideString item = AnswerText(xRow, 1);
  const double quantity = salesanswers::AnswerNumber(xRow, xLoss == u"Y" ? 5 : 4);
  const Variant date = PickValue(u"TA013");

  if (!item.empty() && item == mIdentify) {
    // The same component as the line written just before: one line of both.
    if (!IsDataSetEditing(body)) body->Edit();
    const double typed = typedQuantity->AsFloat();
    const double sum = FBrain->GetKeyValue(u"SYS024") == u"2"
                           ? salesanswers::FirstNumberOf(FBrain->GetCounter(
                                 u"QtyAdd", plat::VarArrayOf({Variant(item), Variant(typed), Variant(quantity)})))
                           : typed + quantity;
    SetFieldByVariant(typedQuantity, Variant(sum), true);
  } else {
    Variant invalid;
    const bool notOnSale =
        CountedCheck(FBrain, u"INVMB", u"16", plat::VarArrayOf({Variant(item), date, date}), invalid);
    // The document type refuses items outside their effective period.
    if (notOnSale && FMQ040C == u"N") return;
    body->Append();
    try {
      WriteBomComponent(xRow, item, quantity, xTaxType);
    } catch (...) {
      // A component the line rules refuse (a picking unit without its pair)
      // ends the load; its half-written line is not left behind open.
      if (body->State() == plat::data::dsInsert) body->Cancel();
      throw;
    }
  }
  if (IsDataSetEditing(body)) body->Post();
}

void TfrmVori05::WriteBomComponent(const Variant& xRow, plat::WideView xItem, double xQuantity,
                                   plat::WideView xTaxType) {
  TdmVori05* m = dm();
  plat::data::ClientDataSet* head = m->cdsMain;
  plat::data::ClientDataSet* body = m->cdsBody1;
  auto headText = [head](WideView name) { return head->FieldByName(name)->AsWideString(); };
  auto field = [body](WideView name) { return body->FieldByName(name); };
  auto put = [&](WideView name, const Variant& value) { SetFieldByVarText(field(name), value, false); };
  auto putNumber = [&](WideView name, const Variant& value) { SetFieldByVariant(field(name), value, true); };
  const Variant item{WideString(xItem)};
  const Variant date(headText(u"TA013"));
  // The line is written as a whole; its cascading rules would redo it field
  // by field.
  TSwitchCleared lineRules(G_Valid);
  {
    // The picking quantities are the item's to set, from its own units,
    // once the line has its quantity and unit (below): the item's rule
    // would convert them into a line that has no unit yet.
    TSwitchCleared picking(m->F_MB154, m->F_MB154);
    put(u"TB004", item);
    put(u"TB004C1", item);
    put(u"TB004C", AnswerItem(xRow, 18));
    put(u"TB005", AnswerItem(xRow, 11));
    put(u"TB006", AnswerItem(xRow, 12));
    putNumber(u"TB007", Variant(xQuantity));
    put(u"TB008", AnswerItem(xRow, 13));
    put(u"TB011", Variant(u"N"));
    put(u"TB012", Variant(u""));
    put(u"TB013", Variant(u"N"));
    put(u"TB014", AnswerItem(xRow, 14));
    m->GetBodyTB015(field(u"TB007")->AsFloat());
    put(u"TB016", Variant(plat::FormatDateTime(u"yyyymmdd", plat::Now())));
    put(u"TB017", Variant(u""));
    if (m->DBVersionAtLeast(kQuoteItemTaxTag)) put(u"TB068", AnswerItem(xRow, 47));
    put(u"TB053", Variant(u""));
    put(u"TB055", Variant(u""));
    putNumber(u"TB052", Variant(0));
    putNumber(u"TB054", Variant(0));
  }

  Variant master;
  m->GetCheckData(field(u"TB004"), u"INVMB", u"01", Variant(u""), master);
  if (AnswerFound(master)) {
    if (const WideString unit = AnswerText(master, 44); !unit.empty()) {
      put(u"TB008C", Variant(unit));
      put(u"TB008", Variant(unit));
    }
    const WideString large = AnswerText(master, 46), small = AnswerText(master, 47);
    // Picking units come in pairs: the one missing is named.
    if (large.empty() != small.empty()) {
      FBrain->ZqMessage(u"E", u"000003", {Variant(field(large.empty() ? u"TB053" : u"TB055")->DisplayLabel())});
      plat::Abort();
    }
    if (!large.empty()) {
      put(u"TB053", Variant(large));
      put(u"TB055", Variant(small));
      if (m->F_MB154) {
        TSwitchCleared picking(m->F_MB154);
        const Variant split = FBrain->GetCounter(
            u"UnitConvert_picking", plat::VarArrayOf({item, Variant(field(u"TB007")->AsFloat()), PickValue(u"TB008"),
                                                      Variant(large), Variant(small)}));
        putNumber(u"TB052", AnswerItem(split, 0));
        putNumber(u"TB054", AnswerItem(split, 1));
      }
    }
  }

  std::vector<Variant> priceValues{PickValue(u"TA004"),
                                   item,
                                   PickValue(u"TB008"),
                                   PickValue(u"TA007"),
                                   Variant(WideString(xTaxType)),
                                   date,
                                   Variant(field(u"TB007")->AsFloat()),
                                   Variant(head->FieldByName(u"TA024")->AsFloat()),
                                   Variant(u""),
                                   Variant(head->FieldByName(u"TA008")->AsFloat())};
  if (m->DBVersionAtLeast(kQuotePriceControlTag) && m->SysInUse(u"PCC"))
    for (int i = 0; i < 4; ++i) priceValues.emplace_back(u"");
  putNumber(u"TB009", Variant(salesanswers::FirstNumberOf(
                          FBrain->GetCounter(u"CopUnitPrice", Variant(plat::VarArray::Of(std::move(priceValues)))))));
  const double priced = PricingQuantity(field(u"TB007")->AsFloat());
  putNumber(u"TB010", Variant(plat::FloatToStr(field(u"TB025")->AsFloat() * (field(u"TB009")->AsFloat() * priced))));

  mIdentify = WideString(xItem);
  Variant invalid;
  if (headText(u"MQ040C") == u"Y" &&
      CountedCheck(FBrain, u"INVMB", u"16", plat::VarArrayOf({item, date, date}), invalid))
    FMSG += (FMSG.empty() ? u"" : u",") + field(u"TB003")->AsWideString();

  WriteBomShelfLife(xItem);

  // The customer's own code of the item, else its head office's.
  Variant own;
  if (!CountedCheck(FBrain, u"COPMG", u"05", plat::VarArrayOf({PickValue(u"TA004"), item, date, date}), own))
    CountedCheck(FBrain, u"COPMG", u"05", plat::VarArrayOf({PickValue(u"TA004C2"), item, date, date}), own);
  if (AnswerFound(own)) {
    put(u"TB018", AnswerItem(own, 1));
    put(u"TB036", AnswerItem(own, 2));
    put(u"TB065", AnswerItem(own, 3));
    put(u"TB066", AnswerItem(own, 4));
  }
}

void TfrmVori05::WriteBomShelfLife(plat::WideView xItem) {
  TdmVori05* m = dm();
  plat::data::ClientDataSet* body = m->cdsBody1;
  const Variant item{WideString(xItem)};
  auto shelfLife = [&](const Variant& span, const Variant& unit, bool editable) {
    SetFieldByVariant(body->FieldByName(u"TB056"), plat::VarToStr(span).empty() ? Variant(0) : span, true);
    SetFieldByVarText(body->FieldByName(u"TB057"), unit, false);
    if (m->FieldDapper) {
      m->FieldDapper->DynamicSetFieldReadOnly(body->FieldByName(u"TB056"), !editable);
      m->FieldDapper->DynamicSetFieldReadOnly(body->FieldByName(u"TB057"), !editable);
    }
  };
  Variant own;
  if (!CountedCheck(FBrain, u"INVMB", u"29", plat::VarArrayOf({item}), own)) {
    shelfLife(Variant(0), Variant(u"1"), false);
    return;
  }
  // A customer whose acceptance follows its head office's settings asks
  // under the head office.
  Variant customer;
  const bool headOffice = CountedCheck(FBrain, u"COPMA", u"08", plat::VarArrayOf({PickValue(u"TA004")}), customer) &&
                          AnswerText(customer, 51) == u"Y";
  Variant rule;
  if (CountedCheck(FBrain, u"COPVU", u"01", plat::VarArrayOf({PickValue(headOffice ? u"TA004C2" : u"TA004"), item}),
                   rule)) {
    if (AnswerText(rule, 1) == u"Y")
      shelfLife(AnswerItem(rule, 2), AnswerItem(rule, 3), true);
    else
      shelfLife(Variant(0), Variant(u"1"), false);
  } else if (AnswerText(own, 55) == u"Y") {
    shelfLife(AnswerItem(own, 56), AnswerItem(own, 57), true);
  } else {
    shelfLife(Variant(0), Variant(u"1"), false);
  }
}
