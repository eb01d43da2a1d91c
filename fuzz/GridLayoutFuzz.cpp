// Stored grid layouts (the text format of GridView.h): the first byte picks
// whether columns are made and freed and whether the filter is read, the
// rest is the stream, restored onto a banded view over a small dataset. A
// stream that holds no layout raises GridStoreError and nothing else; a
// layout restored shows its rows, and stored again it restores onto a fresh
// window as the same layout.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Stream.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dbui/Grid.h"
#include "platform/dbui/GridView.h"
#include "platform/ui/Form.h"

namespace data = plat::data;
namespace dbui = plat::dbui;
using plat::Variant;

namespace {

struct Options {
  bool childrenCreating;
  bool childrenDeleting;
  dbui::GridStoreOptions store;
};

data::FieldDef Def(const char16_t* name, data::FieldType type, int size = 0) {
  data::FieldDef d;
  d.Name = name;
  d.DataType = type;
  d.Size = size;
  return d;
}

// A window as the grid tests make one: a dataset of four fields and three
// rows, and a banded view with two bands and a column a field.
class Window {
 public:
  Window() : form_(plat::Create<plat::ui::Form>(nullptr)) {
    form_->SetName(u"frmFuzz");
    auto* cds = plat::Create<data::ClientDataSet>(form_.get());
    cds->SetName(u"cdsMain");
    for (const data::FieldDef& d : {Def(u"CODE", data::ftString, 10), Def(u"QTY", data::ftInteger),
                                    Def(u"PRICE", data::ftFloat), Def(u"DAY", data::ftDate)})
      cds->FieldDefs().List().push_back(d);
    cds->CreateDataSet();
    const Variant rows[][4] = {{u"A001", 3, 1.5, plat::DateTime{45000}},
                               {u"B002", -1, 0.25, plat::DateTime{1}},
                               {u"C003", 70000, 1e10, Variant::Null()}};
    for (const auto& row : rows) {
      cds->Append();
      for (int i = 0; i < 4; ++i) cds->Fields(i)->SetValue(row[i]);
      cds->Post();
    }
    cds->MergeChangeLog();
    cds->First();
    auto* source = plat::Create<data::DataSource>(form_.get());
    source->SetName(u"dsMain");
    source->SetDataSet(cds);

    auto* grid = plat::Create<dbui::Grid>(form_.get());
    grid->SetName(u"gdBody1");
    grid->SetParent(form_.get());
    view_ = plat::Create<dbui::DBBandedTableView>(form_.get());
    view_->SetName(u"gdBody1DBBTV");
    view_->SetParentComponent(grid);
    view_->DBController()->SetDataSource(source);
    view_->AddBand()->SetCaption(u"Main");
    view_->AddBand()->SetCaption(u"More");
    int band = 0;
    for (const char16_t* field : {u"CODE", u"QTY", u"PRICE", u"DAY"}) {
      dbui::GridColumn* c = view_->CreateColumn();
      c->SetName(std::u16string(u"gdBody1DBBTV") + field);
      c->DataBinding()->SetFieldName(field);
      c->Position()->SetBandIndex(band++ / 2);
    }
  }

  dbui::DBBandedTableView& View() const { return *view_; }

  // Every row's text in every visible column, as the grid shows them.
  void Show() const {
    const int rows = view_->RowCount();
    for (int r = 0; r < rows; ++r)
      for (dbui::GridColumn* c : view_->VisibleColumns()) (void)view_->RowDisplayText(r, c);
  }

  std::string Store(const Options& o) const {
    plat::MemoryStream stream;
    view_->StoreToStream(stream, o.store);
    return stream.Bytes();
  }

 private:
  plat::Owned<plat::ui::Form> form_;
  dbui::DBBandedTableView* view_;
};

bool Restore(const Window& w, std::string bytes, const Options& o) {
  plat::MemoryStream stream(std::move(bytes));
  return w.View().RestoreFromStream(stream, o.childrenCreating, o.childrenDeleting, o.store);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const unsigned flags = in.Byte();
  Options o{(flags & 1) != 0, (flags & 2) != 0, {}};
  if (flags & 4) o.store = dbui::kDefaultStoreOptions;
  const std::string bytes(in.Rest());

  const Window first;
  try {
    if (!Restore(first, bytes, o)) return 0;
  } catch (const dbui::GridStoreError&) {
    return 0;
  }
  first.Show();
  const std::string stored = first.Store(o);
  const Window second;
  fuzz::Require(Restore(second, stored, o), "a stored layout does not restore");
  second.Show();
  fuzz::Require(second.Store(o) == stored, "a stored layout restores as another layout");
  return 0;
}
