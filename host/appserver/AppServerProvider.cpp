// The provider "pvdMain": the rows of the program's document with their
// nested rows, a packet at a time, and the change logs of its saves.
#include <algorithm>

#include "host/appserver/AppServerState.h"
#include "host/appserver/CompanyDatabases.h"
#include "platform/data/RemoteProvider.h"

namespace host {

using plat::data::ApplyResult;
using plat::data::DataPacket;
using plat::data::Delta;
using plat::data::FetchRequest;
using plat::data::FieldDef;
using plat::data::PacketRow;

// ---- Fetching ---------------------------------------------------------------------------

namespace {

std::vector<FieldDef> FieldDefsOf(const Level& lv) {
  std::vector<FieldDef> out;
  for (const Column& c : lv.columns) {
    FieldDef d;
    d.Name = c.info.name;
    d.DataType = c.type;
    d.Size = c.size;
    // A NOT NULL column with a default needs nothing from the client.
    d.Required = c.info.notNull && !c.info.hasDefault;
    out.push_back(std::move(d));
  }
  for (const Column& c : lv.lookups) {
    FieldDef d;
    d.Name = c.info.name;
    d.DataType = c.type;
    d.Size = c.size;
    out.push_back(std::move(d));
  }
  for (const Level& child : lv.children) {
    FieldDef d;
    d.Name = child.nestedName;
    d.DataType = plat::data::ftDataSet;
    d.ChildDefs = FieldDefsOf(child);
    out.push_back(std::move(d));
  }
  return out;
}

WideString KeyOrder(const Level& lv) {
  WideString out;
  for (std::size_t k = 0; k < lv.keys.size(); ++k) {
    if (k) out += u", ";
    out += sql::QuoteName(lv.KeyName(k));
  }
  return out;
}

PacketRow MakeRow(SqlDatabase& db, const Level& lv, const std::vector<Variant>& stored);

// The rows of a child level under one parent row.
DataPacket ChildRows(SqlDatabase& db, const Level& child, const std::vector<Variant>& parentKeys) {
  std::vector<Variant> params;
  const WideString where = KeyCondition(child, child.parentKeys, parentKeys, params);
  const QueryResult r =
      db.Query(u"SELECT " + child.readList + u" FROM " + child.Source() +
                   (where.empty() ? WideString() : u" WHERE " + where) + u" ORDER BY " + KeyOrder(child),
               params);
  DataPacket p;
  for (const auto& row : r.rows) p.rows.push_back(MakeRow(db, child, row));
  return p;
}

PacketRow MakeRow(SqlDatabase& db, const Level& lv, const std::vector<Variant>& stored) {
  PacketRow row;
  row.values.reserve(lv.columns.size() + lv.lookups.size() + lv.children.size());
  for (std::size_t i = 0; i < lv.columns.size(); ++i) row.values.push_back(ValueOut(lv.columns[i], stored[i]));
  // A look-up computed by the view has no declared type: its value goes as
  // SQLite answers it (a sum stays a number) for the client's field to take.
  for (std::size_t i = 0; i < lv.lookups.size(); ++i) {
    const Variant& v = stored[lv.columns.size() + i];
    row.values.push_back(lv.lookups[i].info.declaredType.empty() ? v : ValueOut(lv.lookups[i], v));
  }
  if (lv.children.empty()) return row;
  std::vector<Variant> keys;
  for (int k : lv.keys) keys.push_back(stored[static_cast<std::size_t>(k)]);
  for (const Level& child : lv.children) {
    row.values.emplace_back();
    row.details.push_back(ChildRows(db, child, keys));
  }
  return row;
}

// [where text, order text], a lone where text, or nothing.
void ReadRequest(const Variant& data, WideString& where, WideString& order) {
  where.clear();
  order.clear();
  if (data.IsArray()) {
    const plat::VarArray& a = data.Array();
    if (a.DimCount() == 1) {
      if (a.Size() > 0) where = TrimView(a.Items()[0]);
      if (a.Size() > 1) order = TrimView(a.Items()[1]);
    }
  } else {
    where = TrimView(data);
  }
  if (plat::SameText(where, u"All")) where.clear();
}

// The user's condition or order text, rewritten, as one expression; the
// level's text columns make "+" between texts a concatenation.
WideString UserExpression(WideView text, const Level& lv, CompanyDatabases& companies) {
  sql::CheckExpression(text);
  WideString out = sql::RewriteDialect(text, companies.Resolver(), [&lv](WideView column) {
    const int i = lv.ColumnIndex(column);
    if (i < 0) return 0;
    const Column& c = lv.columns[static_cast<std::size_t>(i)];
    return c.type == plat::data::ftWideString ? c.size : 0;
  });
  sql::CheckExpression(out);
  return out;
}

// ---- The provider -------------------------------------------------------------------------

class MainProvider : public plat::data::Provider {
 public:
  explicit MainProvider(AppServer::State& s) : s_(s) {}

  DataPacket GetRecords(const FetchRequest& request, int count, Variant& packetState) override {
    const Level& lv = s_.Layout();
    // A user who may not run the program reads no rows: the window still
    // opens, empty, and says why itself.
    if (!s_.rights.run) {
      DataPacket none;
      none.fields = FieldDefsOf(lv);
      none.eof = true;
      return none;
    }
    WideString where, order;
    ReadRequest(request.data, where, order);
    std::int64_t offset = 0;
    if (packetState.IsOrdinal()) offset = std::max<std::int64_t>(0, packetState.ToInt64());

    std::int64_t take = count < 0 ? -1 : count;
    bool capped = false;
    if (s_.topRow > 0) {
      const std::int64_t left = std::max<std::int64_t>(0, s_.topRow - offset);
      if (take < 0 || take >= left) {
        take = left;
        capped = true;
      }
    }
    CompanyDatabases companies(*s_.db, s_.database, s_.userId);
    WideString text = u"SELECT " + lv.readList + u" FROM " + lv.Source();
    if (!where.empty()) text += u" WHERE (" + UserExpression(where, lv, companies) + u")";
    text += u" ORDER BY ";
    if (!order.empty()) text += UserExpression(order, lv, companies) + u", ";
    text += KeyOrder(lv) + u" LIMIT ? OFFSET ?";
    companies.Attach();
    // One row more than asked tells whether more remain.
    const std::int64_t limit = take < 0 ? -1 : take + 1;
    const QueryResult r =
        s_.db->QueryReadOnly(text, {Variant(static_cast<long long>(limit)), Variant(static_cast<long long>(offset))});
    DataPacket p;
    p.fields = FieldDefsOf(lv);
    std::size_t n = r.rows.size();
    p.eof = true;
    if (take >= 0 && n > static_cast<std::size_t>(take)) {
      n = static_cast<std::size_t>(take);
      p.eof = capped;
    }
    for (std::size_t i = 0; i < n; ++i) p.rows.push_back(MakeRow(*s_.db, lv, r.rows[i]));
    packetState = Variant(static_cast<long long>(offset + static_cast<std::int64_t>(n)));
    return p;
  }

  ApplyResult ApplyUpdates(const Delta& delta, int maxErrors) override {
    return ApplyChangeLog(s_, s_.Layout(), delta, maxErrors);
  }

 private:
  AppServer::State& s_;
};

}  // namespace

std::unique_ptr<plat::data::Provider> MakeMainProvider(AppServer::State& s) {
  return std::make_unique<MainProvider>(s);
}

}  // namespace host
