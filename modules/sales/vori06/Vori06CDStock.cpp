// The stock check of an order line and the shortfall of its item's lines.
//
// A line in a warehouse that manages its available quantity is checked when
// it is posted: the item's available quantity there (the server's
// "OnHandReal") against what the order holds open of it, the line and its
// other lines of the same item and warehouse; a shortage is asked about.
// After the post every line of that item and warehouse gets the part of its
// open quantity the available quantity does not cover (TD087): the first
// line short gets what is missing, every later one its whole open quantity.
//
// Both read only the lines of one item and warehouse. The module keeps them
// by item and warehouse (TStockLines) with the quantities they hold, from
// the body clone and from each post, and reads the clone again whenever it
// changed otherwise (the clone's generation or its row count tells). Each
// group keeps its open quantity and its count of lines with a shortfall: in
// a long order of one item a covered line costs its own arithmetic only,
// a short one a walk over its group, and a distribution edits only the
// lines whose shortfall changes.
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "framework/double/DoubleCD.h"
#include "modules/sales/vori06/Vori06CD.h"
#include "modules/sales/vori06/Vori06CDMoney.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ScopeExit.h"
#include "platform/core/Text.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Types.h"
#include "runtime/Brokers.h"
#include "runtime/LibVCLs.h"
#include "runtime/LogWriter.h"

using plat::WideView;
using plat::data::DataSet;
using plat::data::Field;

namespace {

using vori06money::FieldNumber;
using vori06money::NumberOf;

// The quantities of a line the check and the distribution read: ordered
// TD008, TD024, TD050 and delivered TD009, TD025, TD051, and its shortfall
// TD087 (NaN while it has none).
constexpr const char16_t* kStOrdered[] = {u"TD008", u"TD024", u"TD050"};
constexpr const char16_t* kStDelivered[] = {u"TD009", u"TD025", u"TD051"};

struct TStQuantities {
  double ordered[3] = {0, 0, 0};
  double delivered[3] = {0, 0, 0};
  double shortfall = std::numeric_limits<double>::quiet_NaN();
  // The shortfall the distribution last wrote, before the field rounded it.
  double written = std::numeric_limits<double>::quiet_NaN();

  // The line's open quantity: ordered less delivered, never below 0.
  double Open() const {
    const double open = (ordered[0] + ordered[1] + ordered[2]) - (delivered[0] + delivered[1] + delivered[2]);
    return open > 0 ? open : 0;
  }
};

TStQuantities StReadQuantities(DataSet* ds) {
  TStQuantities q;
  for (int i = 0; i < 3; ++i) {
    q.ordered[i] = FieldNumber(ds->FieldByName(kStOrdered[i]));
    q.delivered[i] = FieldNumber(ds->FieldByName(kStDelivered[i]));
  }
  if (Field* f = ds->FieldByName(u"TD087"); !f->IsNull()) q.shortfall = f->AsFloat();
  return q;
}

WideString StGroupOf(DataSet* ds) {
  return ds->FieldByName(u"TD004")->AsWideString() + u'\t' + ds->FieldByName(u"TD007")->AsWideString();
}

// Sums compared with 0 lose their last bits to binary fractions (0.3 - 0.1 -
// 0.2 is not 0): they are taken to the ten decimals the server's quantity
// sums answer in.
double StRounded(double v) { return std::round(v * 1e10) / 1e10; }

}  // namespace

// The order's lines by item and warehouse, in the clone's order, with the
// quantities each held when it was last read or posted. Each group keeps
// what its lines hold open and how many carry a shortfall, so that a post
// its warehouse covers reads no other line.
struct TdmVori06::TStockLines {
  struct Line {
    WideString lineNo;
    WideString group;
    std::uint64_t order = 0;
    plat::data::Bookmark cloneRow;
    TStQuantities q;
  };
  struct Group {
    // Its lines' entries (which stay where they are while the map grows) in
    // the clone's order.
    std::map<std::uint64_t, Line*> lines;
    // Per pair of ordered and delivered quantity, what the lines hold open.
    double open[3] = {0, 0, 0};
    // The lines whose shortfall is not 0.
    std::size_t unsettled = 0;
  };
  // By line number TD003.
  std::unordered_map<WideString, Line> lines;
  std::unordered_map<WideString, Group> groups;
  std::uint64_t nextOrder = 0;
  // The clone and its generation the lines were last true for.
  plat::data::ClientDataSet* clone = nullptr;
  std::uint64_t generation = 0;
  bool built = false;

  static double PairOpen(const TStQuantities& q, int i) {
    const double open = q.ordered[i] - q.delivered[i];
    return open > 0 ? open : 0;
  }
  static bool Unsettled(const TStQuantities& q) { return !(q.shortfall == 0 || q.written == 0); }

  void Put(const WideString& lineNo, const WideString& group, const plat::data::Bookmark& row, const TStQuantities& q) {
    auto it = lines.find(lineNo);
    if (it == lines.end()) {
      it = lines.emplace(lineNo, Line{lineNo, group, ++nextOrder, row, q}).first;
    } else {
      Leave(it->second);
      it->second.group = group;
      it->second.cloneRow = row;
      it->second.q = q;
    }
    Join(it->second);
  }

  // The line's shortfall as the distribution wrote it.
  void Settle(Line& line, double shortfall, double written) {
    auto g = groups.find(line.group);
    if (g != groups.end() && Unsettled(line.q)) --g->second.unsettled;
    line.q.shortfall = shortfall;
    line.q.written = written;
    if (g != groups.end() && Unsettled(line.q)) ++g->second.unsettled;
  }

  const Group* GroupOf(const WideString& group) const {
    auto g = groups.find(group);
    return g == groups.end() ? nullptr : &g->second;
  }

  // The lines of one item and warehouse, in the clone's order.
  std::vector<Line*> LinesOf(const WideString& group) const {
    std::vector<Line*> out;
    if (const Group* g = GroupOf(group)) {
      out.reserve(g->lines.size());
      for (const auto& [order, line] : g->lines) out.push_back(line);
    }
    return out;
  }

 private:
  void Join(Line& line) {
    Group& g = groups[line.group];
    g.lines[line.order] = &line;
    for (int i = 0; i < 3; ++i) g.open[i] += PairOpen(line.q, i);
    if (Unsettled(line.q)) ++g.unsettled;
  }

  void Leave(const Line& line) {
    auto g = groups.find(line.group);
    if (g == groups.end()) return;
    g->second.lines.erase(line.order);
    if (g->second.lines.empty()) {
      groups.erase(g);
      return;
    }
    for (int i = 0; i < 3; ++i) g->second.open[i] -= PairOpen(line.q, i);
    if (Unsettled(line.q)) --g->second.unsettled;
  }
};

namespace {

// True while what the module keeps of the clone's rows is what the clone
// holds.
bool StStillTrue(const TdmVori06& dm, const TdmVori06::TStockLines& s) {
  plat::data::ClientDataSet* clone = dm.Body1Clone();
  return s.built && clone == s.clone && clone && clone->Active() && s.generation == dm.CloneGeneration() &&
         static_cast<int>(s.lines.size()) == clone->RecordCount();
}

}  // namespace

namespace {

// Reads every row of the clone again, keeping the clone where it stood.
void StReadClone(TdmVori06& dm, TdmVori06::TStockLines& s) {
  s = TdmVori06::TStockLines{};
  plat::data::ClientDataSet* clone = dm.Body1Clone();
  s.clone = clone;
  s.generation = dm.CloneGeneration();
  s.built = true;
  if (!clone || !clone->Active() || clone->IsEmpty()) return;
  plat::data::ControlsOff controls(clone);
  const plat::data::Bookmark position = clone->GetBookmark();
  plat::ScopeExit back([&] {
    if (clone->BookmarkValid(position)) clone->GotoBookmark(position);
  });
  for (clone->First(); !clone->Eof(); clone->Next())
    s.Put(clone->FieldByName(u"TD003")->AsWideString(), StGroupOf(clone), clone->GetBookmark(),
          StReadQuantities(clone));
}

TdmVori06::TStockLines& StLines(TdmVori06& dm) {
  if (!dm.FStockLines) dm.FStockLines = std::make_shared<TdmVori06::TStockLines>();
  if (!StStillTrue(dm, *dm.FStockLines)) StReadClone(dm, *dm.FStockLines);
  return *dm.FStockLines;
}

// "QtyAdd" of the line's item: a + b + the signed terms, in the item's
// quantity notation.
double StQtyAdd(TdmVori06& dm, const WideString& item, double a, double b, const WideString& terms) {
  return NumberOf(
      dm.Brain->GetCounter(u"QtyAdd", plat::VarArrayOf({Variant(item), Variant(a), Variant(b), Variant(terms)})));
}

WideString StSigned(double v) { return (v < 0 ? u"" : u"+") + plat::FloatToStr(v); }

}  // namespace

// ---- Check ------------------------------------------------------------------------------------

void TdmVori06::checkOnHand() {
  auto field = [this](WideView name) { return cdsBody1->FieldByName(name); };
  auto text = [&field](WideView name) { return field(name)->AsWideString(); };
  if (text(u"TD007C1") != u"Y") return;
  FcheckOnHand = false;
  FcheckOnHand1 = false;
  FOnHandQty = 0;
  const WideString item = text(u"TD004");
  const WideString warehouse = text(u"TD007");
  const double available =
      NumberOf(Brain->GetCounter(u"OnHandReal", plat::VarArrayOf({Variant(item), Variant(warehouse)})));

  // What the order's other lines of the item and warehouse hold open, per
  // pair of ordered and delivered quantity.
  const bool notation = vori06money::BigSmallUnits(*this);
  double others[3] = {0, 0, 0};
  {
    TStockLines& s = StLines(*this);
    const WideString mine = text(u"TD003");
    const WideString group = StGroupOf(cdsBody1);
    if (!notation) {
      // The group's open quantity less the line's own as it was last posted.
      if (const TStockLines::Group* g = s.GroupOf(group)) {
        const auto own = s.lines.find(mine);
        const bool inGroup = own != s.lines.end() && own->second.group == group;
        for (int i = 0; i < 3; ++i) others[i] = g->open[i] - (inGroup ? TStockLines::PairOpen(own->second.q, i) : 0);
      }
    } else {
      for (const TStockLines::Line* line : s.LinesOf(group)) {
        if (line->lineNo == mine) continue;
        const TStQuantities& q = line->q;
        for (int i = 0; i < 3; ++i) {
          const double open = StQtyAdd(*this, item, q.ordered[i], -q.delivered[i], WideString());
          if (open > 0) others[i] = StQtyAdd(*this, item, others[i], open, WideString());
        }
      }
    }
  }

  // The available quantity counts this order's stored lines already when it
  // counts unconfirmed orders: they are added back. An order not stored yet
  // has none to ask for.
  double storedOrdered = 0, storedDelivered = 0;
  const bool withUnconfirmed = text(u"TD007C2") == u"Y";
  if (withUnconfirmed && cdsMain->State() != plat::data::dsInsert) {
    const Variant rows = Brain->GetCounter(
        u"SimpleSql",
        plat::VarArrayOf(
            {Variant(u"SELECT SUM(TD008 + TD024 + TD050) AS COUNT, SUM(TD009 + TD025 + TD051) AS COUNT1 "
                     u"FROM $$COPTD WHERE TD001 = :TD001 AND TD002 = :TD002 AND TD004 = :TD004 "
                     u"AND TD007 = :TD007 GROUP BY TD001, TD002"),
             Variant(u"COUNT,COUNT1"), Variant(Brain->DataBase()), Variant(u"N"),
             plat::VarArrayOf({Variant(text(u"TD001")), Variant(text(u"TD002")), Variant(item), Variant(warehouse)})}));
    if (plat::VarIsArray(rows) && plat::VarArrayHighBound(rows, 1) >= plat::VarArrayLowBound(rows, 1)) {
      const Variant row = rows[plat::VarArrayLowBound(rows, 1)];
      storedOrdered = vori06money::ReplyNumber(row, 0);
      storedDelivered = vori06money::ReplyNumber(row, 1);
    }
  }

  const TStQuantities line = StReadQuantities(cdsBody1);
  const double ordered = line.ordered[0] + line.ordered[1] + line.ordered[2];
  const double delivered = line.delivered[0] + line.delivered[1] + line.delivered[2];
  double rest = 0;
  if (!notation) {
    const double held = others[0] + others[1] + others[2];
    const double open = ordered - delivered > 0 ? ordered - delivered : 0;
    rest = available - held - open;
    FOnHandQty = available;
    if (withUnconfirmed) {
      rest += storedOrdered - storedDelivered;
      FOnHandQty = available + storedOrdered - storedDelivered;
    }
  } else {
    const double held = StQtyAdd(*this, item, others[0], others[1], StSigned(others[2]));
    const double q = StQtyAdd(*this, item, line.ordered[0], line.ordered[1], StSigned(line.ordered[2]));
    const double d = StQtyAdd(*this, item, line.delivered[0], line.delivered[1], StSigned(line.delivered[2]));
    double open = StQtyAdd(*this, item, q, -d, WideString());
    if (open < 0) open = 0;
    if (!withUnconfirmed) {
      rest = available - held - open;
      FOnHandQty = available;
    } else {
      FOnHandQty = StQtyAdd(*this, item, available, storedOrdered, u"-" + plat::FloatToStr(storedDelivered));
      rest = StQtyAdd(*this, item, available, -held,
                      u"-" + plat::FloatToStr(open) + u",+" + plat::FloatToStr(storedOrdered) + u",-" +
                          plat::FloatToStr(storedDelivered));
    }
  }

  if (TVori06FormContract* w = Win()) {
    // Sorted, each item, warehouse and available quantity once.
    plat::StringList& seen = w->OnHandList();
    const WideString entry = item + u"," + warehouse + u"," + plat::FloatToStr(available);
    if (seen.IndexOf(entry) < 0) {
      const auto& all = seen.Lines();
      const auto at = std::lower_bound(all.begin(), all.end(), entry, [](const WideString& a, const WideString& b) {
        return plat::CompareText(a, b) < 0;
      });
      seen.Insert(static_cast<std::size_t>(at - all.begin()), entry);
    }
  }

  if (StRounded(rest) >= 0) {
    FcheckOnHand = true;
    return;
  }
  if (StRounded(ordered - delivered) <= 0) {
    FcheckOnHand1 = true;
    return;
  }
  TVori06Switches& sw = Sw();
  if (sw.G_Valid_DoMyOK) {
    // The whole-document check asks once for every short item.
    ++sw.FMSG_100152_No;
    if (!sw.FMSG_100152) sw.FBody_RecNo = cdsBody1->RecNo();
    sw.FMSG_100152 = true;
    sw.FMSG = sw.FMSG.empty() ? u"\r\n" + item : sw.FMSG + u"," + item;
    if (sw.FMSG_100152_No % 10 == 0) sw.FMSG += u"\r\n";
    FcheckOnHand1 = true;
    return;
  }
  cdsBody1->EnableControls();
  if (Brain->ZqMessage(u"C", u"100152", {Variant(item)}) != plat::ui::mrOk) plat::Abort();
  FcheckOnHand1 = true;
}

// ---- Distribution after a post ----------------------------------------------------------------

void TdmVori06::cdsBody1AfterPost(DataSet* DataSet) {
  // The kept lines follow this post when they were true before it: the
  // post's own change of the clone is the only one since.
  const bool wasTrue = FStockLines && StStillTrue(*this, *FStockLines);
  TdmDouble::cdsBody1AfterPost(DataSet);
  plat::data::ClientDataSet* clone = Body1Clone();
  if (wasTrue && clone && clone->Active()) {
    TStockLines& s = *FStockLines;
    const WideString lineNo = cdsBody1->FieldByName(u"TD003")->AsWideString();
    // The clone stands on the row it took the line into.
    if (clone->IsEmpty() || clone->FieldByName(u"TD003")->AsWideString() != lineNo) {
      plat::data::ControlsOff controls(clone);
      clone->Locate(u"TD003", Variant(lineNo));
    }
    if (!clone->IsEmpty() && clone->FieldByName(u"TD003")->AsWideString() == lineNo) {
      s.Put(lineNo, StGroupOf(cdsBody1), clone->GetBookmark(), StReadQuantities(cdsBody1));
      s.generation = CloneGeneration();
    } else {
      s.built = false;
    }
  }

  if (cdsBody1->FieldByName(u"TD007C1")->AsWideString() != u"Y" || !(FcheckOnHand || FcheckOnHand1)) return;
  TStockLines& s = StLines(*this);
  const WideString groupKey = StGroupOf(cdsBody1);
  const TStockLines::Group* kept = s.GroupOf(groupKey);
  // A covered item whose lines show no shortfall has nothing to edit.
  if (!kept || (!FcheckOnHand1 && kept->unsettled == 0)) return;
  const std::vector<TStockLines::Line*> group = s.LinesOf(groupKey);
  const bool notation = vori06money::BigSmallUnits(*this);
  const WideString item = cdsBody1->FieldByName(u"TD004")->AsWideString();

  // What each line gets, before any line is touched.
  std::vector<double> shortfall(group.size(), 0);
  if (FcheckOnHand1) {
    bool shortSeen = false;
    double before = 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
      const double open = group[i]->q.Open();
      const double rest = notation ? StQtyAdd(*this, item, FOnHandQty, -before, u"-" + plat::FloatToStr(open))
                                   : StRounded(FOnHandQty - before - open);
      if (rest < 0) {
        shortfall[i] = shortSeen || FOnHandQty < 0 ? open : -rest;
        shortSeen = true;
      }
      before += open;
    }
  }

  // Only the lines whose shortfall changes are edited, with the line events
  // suspended: the posts run no rule of a line.
  const plat::data::Bookmark current = cdsBody1->GetBookmark();
  cdsBody1->DisableControls();
  TDataSourceEvents events;
  SuspendDataSourceEvents(dsBody1, events);
  plat::ScopeExit restore([&] {
    try {
      if (cdsBody1->BookmarkValid(current)) cdsBody1->GotoBookmark(current);
    } catch (const std::exception& e) {
      WriteAlertLog(ProgramIDForLog(), u"Vori06CD-cdsBody1AfterPost:" + plat::ExceptionMessage(e), u"D");
    }
    ResumeDataSourceEvents(dsBody1, events);
    cdsBody1->EnableControls();
  });
  for (std::size_t i = 0; i < group.size(); ++i) {
    TStockLines::Line& line = *group[i];
    if (line.q.shortfall == shortfall[i] || line.q.written == shortfall[i]) continue;
    if (cdsBody1->FieldByName(u"TD003")->AsWideString() != line.lineNo &&
        !cdsBody1->Locate(u"TD003", Variant(line.lineNo)))
      continue;
    cdsBody1->Edit();
    try {
      SetFieldByVariant(cdsBody1->FieldByName(u"TD087"), Variant(shortfall[i]), true);
      cdsBody1->Post();
    } catch (...) {
      cdsBody1->Cancel();
      throw;
    }
    s.Settle(line, cdsBody1->FieldByName(u"TD087")->AsFloat(), shortfall[i]);
    // The clone keeps the line's shortfall too: it is read again from there
    // when the clone changes otherwise. No sum reads it, so the clone's
    // readers have nothing to take up again.
    if (s.clone && s.clone->BookmarkValid(line.cloneRow)) {
      plat::data::ControlsOff controls(s.clone);
      const plat::data::Bookmark at = s.clone->GetBookmark();
      s.clone->GotoBookmark(line.cloneRow);
      s.clone->Edit();
      s.clone->FieldByName(u"TD087")->SetAsFloat(line.q.shortfall);
      s.clone->Post();
      if (s.clone->BookmarkValid(at)) s.clone->GotoBookmark(at);
    }
  }
}
