#include "tests/resources/ModuleNames.h"

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "framework/base/BaseCD.h"
#include "framework/double/DoubleCD.h"
#include "framework/root/RadicalCF.h"
#include "framework/single/SingleCD.h"
#include "framework/single/SingleCF.h"
#include "host/appserver/AppServer.h"
#include "host/appserver/AppServerDb.h"
#include "host/appserver/AppServerSchema.h"
#include "host/appserver/SeedLoader.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DetailLevels.h"
#include "platform/data/Field.h"
#include "platform/data/SchemaFields.h"
#include "platform/dbui/GridView.h"
#include "platform/object/ClassInfo.h"
#include "platform/object/Component.h"

namespace resourcenames {

namespace {

using plat::Component;
using plat::U8;
using plat::W;
using plat::WideString;
using plat::WideView;
using plat::data::DataSet;
using plat::data::DataSource;

// The trimmed, non-empty parts of text between the separators.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    std::string part(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    const std::size_t first = part.find_first_not_of(" \t\r");
    const std::size_t last = part.find_last_not_of(" \t\r");
    if (first != std::string::npos) out.push_back(part.substr(first, last - first + 1));
    if (at == std::string_view::npos) return out;
    from = at + 1;
  }
}

std::vector<std::string> SplitNames(WideView list, char separator) { return Split(U8(list), separator); }

// "dmTstm02.cdsMain", as a resource names it.
std::string Where(const DataSet& ds) {
  return ds.Owner() ? U8(ds.Owner()->Name()) + "." + U8(ds.Name()) : U8(ds.Name());
}

// The data source of a data-aware control: one that publishes DataSource
// and DataField, as a resource binds it.
DataSource* BoundSource(const Component& c) {
  const plat::PropInfo* source = c.Class().FindProperty(u"DataSource");
  if (!source || source->kind != plat::PropKind::Object || !c.Class().FindProperty(u"DataField")) return nullptr;
  return dynamic_cast<DataSource*>(plat::GetObjectProperty(c, u"DataSource"));
}

DataSet* DataSetNamed(const Component& dm, const std::string& name) {
  for (Component* c : dm.ComponentList())
    if (auto* ds = dynamic_cast<DataSet*>(c); ds && plat::SameText(ds->Name(), W(name))) return ds;
  return nullptr;
}

// The data source a view shows: its own, else the one its window gives it
// when it starts (TfrmSingle::PrepareDataModule and the dock layout bind
// the header and browse grids, TfrmDouble's the body grid), as long as the
// window's resource left the view without one.
DataSource* ViewSource(plat::dbui::TableView& view, Component& window) {
  if (plat::dbui::DBDataController* c = view.DBController(); c && c->DataSource()) return c->DataSource();
  auto* radical = dynamic_cast<TfrmRadical*>(&window);
  auto* dm = radical ? dynamic_cast<TdmBase*>(radical->FDM) : nullptr;
  if (!dm) return nullptr;
  if (auto* single = dynamic_cast<TfrmSingle*>(&window))
    if (&view == single->gdHeadDBTableView1 || &view == single->cxGridBrowseDBTableView1) return dm->dsMain;
  if (auto* contract = dynamic_cast<TDoubleFormContract*>(&window))
    if (auto* body = dynamic_cast<TdmDouble*>(dm); body && &view == contract->BodyGridView()) return body->dsBody1;
  return nullptr;
}

// The nested field names from the header dataset down to ds: none for the
// header itself, nullopt for a dataset that does not hang under it.
std::optional<std::vector<std::string>> NestedPath(DataSet* ds, const DataSet* header) {
  std::vector<std::string> path;
  while (ds != header) {
    plat::data::DataSetField* field = ds ? ds->DataSetField() : nullptr;
    if (!field || !field->DataSet()) return std::nullopt;
    path.insert(path.begin(), U8(field->FieldName()));
    ds = field->DataSet();
  }
  return path;
}

// The program setting that names the table of the dataset at this nesting
// under the header, as the server nests its levels (platform/data/
// DetailLevels.h).
std::optional<std::string> TableSetting(const std::vector<std::string>& path) {
  if (path.empty()) return "M11_TABLE";
  for (const plat::data::DetailLevel& d : plat::data::kDetailLevels) {
    const bool at =
        d.parent == plat::data::DetailParent::Header
            ? path.size() == 1 && plat::SameText(W(path[0]), d.nestedField)
            : path.size() == 2 && plat::SameText(W(path[0]), u"qryBody") && plat::SameText(W(path[1]), d.nestedField);
    if (at) return U8(d.tableSetting);
  }
  return std::nullopt;
}

class Checker {
 public:
  Checker(const ResourceModule& module, const fs::path& sourceDir) : module_(module), sourceDir_(sourceDir) {
    for (const fs::path& file : module.resources) fileOfClass_[file.stem().string()] = file;
  }

  std::vector<std::string> Run() {
    std::vector<Made> windows;
    std::vector<Made> dataModules;
    for (const fs::path& file : module_.resources) {
      Made made = Create(file.stem().string());
      if (!made.root) continue;
      if (dynamic_cast<TdmRadical*>(made.root.get()))
        dataModules.push_back(std::move(made));
      else
        windows.push_back(std::move(made));
    }
    const bool schema = OpenSchema();
    if (schema)
      for (Made& m : dataModules)
        if (auto* dm = dynamic_cast<TdmBase*>(m.root.get())) CheckDataModule(*dm, m.cls);
    for (Made& m : windows) {
      Component& window = WindowAsBound(m, windows);
      if (auto* radical = dynamic_cast<TfrmRadical*>(&window); schema && radical && radical->FDM)
        ConnectFields(*radical->FDM);
      CheckWindow(window, m.cls);
    }
    return std::move(faults_);
  }

 private:
  struct Made {
    std::string cls;
    plat::Owned<Component> root;
  };

  void Fault(const std::string& cls, const std::string& component, const std::string& what) {
    faults_.push_back(Resource(cls) + ": " + component + ": " + what);
  }

  std::string Resource(const std::string& cls) const {
    const auto it = fileOfClass_.find(cls);
    return it == fileOfClass_.end() ? cls : Shown(it->second);
  }

  std::string Shown(const fs::path& file) const {
    const fs::path relative = file.lexically_relative(sourceDir_);
    return relative.empty() || *relative.begin() == ".." ? file.string() : relative.generic_string();
  }

  // The class of the name, made alone; a fault of its resource when it
  // cannot be.
  Made Create(const std::string& cls) {
    Made made{cls, nullptr};
    const plat::ClassInfo* info = plat::GetClass(W(cls));
    if (!info) {
      faults_.push_back(Resource(cls) + ": class " + cls + " is not registered");
      return made;
    }
    try {
      made.root.reset(info->Create(nullptr));
    } catch (const std::exception& e) {
      faults_.push_back(Resource(cls) + ": " + U8(plat::ExceptionMessage(e)));
    }
    return made;
  }

  // ---- Data modules and tables ----------------------------------------------------------

  // The module's schema in memory: the server's own tables, then every
  // schema file as the server applies a seed.
  bool OpenSchema() {
    try {
      db_ = std::make_unique<host::SqlDatabase>(u":memory:");
      host::EnsureServerSchema(*db_);
    } catch (const std::exception& e) {
      faults_.push_back(module_.library + ": the server's schema: " + U8(plat::ExceptionMessage(e)));
      return false;
    }
    // One file at a time, so that a fault names the file it is in.
    for (const fs::path& file : module_.schema) {
      try {
        host::ApplySeedFiles(*db_, {W(file.string())});
      } catch (const std::exception& e) {
        faults_.push_back(Shown(file) + ": " + U8(plat::ExceptionMessage(e)));
        return false;
      }
    }
    return true;
  }

  std::string Setting(const std::string& name) {
    const host::QueryResult r = db_->Query(u"SELECT VALUE FROM SRV_PROGRAM_SETTING WHERE PROGRAM_ID = ? AND NAME = ?",
                                           {plat::Variant(W(module_.program)), plat::Variant(W(name))});
    return r.rows.empty() ? std::string() : U8(plat::Trim(plat::VarToStr(r.rows[0][0])));
  }

  // What the server's TableSchema answers for the table of the module's
  // schema.
  plat::Variant SchemaOf(const WideString& table) {
    const std::vector<host::ColumnInfo> columns = db_->Columns(table);
    if (columns.empty()) throw plat::DatabaseError(u"Table " + table + u" does not exist");
    return host::TableSchemaAnswer(columns);
  }

  // Makes the fields of the datasets whose fields come from their table's
  // schema, as the connection does; answers the fields the module declares.
  std::set<const plat::data::Field*> MakeSchemaFields(TdmBase& dm, const std::string& cls) {
    std::set<const plat::data::Field*> declared;
    for (Component* c : dm.ComponentList())
      if (auto* f = dynamic_cast<plat::data::Field*>(c)) declared.insert(f);
    for (Component* c : std::vector<Component*>(dm.ComponentList())) {
      auto* ds = dynamic_cast<plat::data::ClientDataSet*>(c);
      if (!ds) continue;
      if (ds->SchemaTable().empty()) {
        for (const plat::FieldSettings& s : ds->FieldSettingsList())
          Fault(cls, U8(ds->Name()), "<Field> " + U8(s.field) + ", but the fields come from no table (SchemaTable)");
        continue;
      }
      if (db_->Columns(ds->SchemaTable()).empty()) {
        Fault(cls, U8(ds->Name()), "SchemaTable " + U8(ds->SchemaTable()) + " is in none of the module's schema files");
        continue;
      }
      try {
        plat::data::MakeSchemaFields(*ds, plat::data::SchemaColumnsOf(SchemaOf(ds->SchemaTable())));
      } catch (const std::exception& e) {
        Fault(cls, U8(ds->Name()), U8(plat::ExceptionMessage(e)));
      }
    }
    return declared;
  }

  // The window binds the fields its data module makes at the connection;
  // their faults are the data module's resource's, reported with it.
  void ConnectFields(TdmRadical& dm) {
    try {
      dm.MakeSchemaFields([this](const WideString& table) { return SchemaOf(table); });
    } catch (const std::exception&) {
    }
  }

  void CheckDataModule(TdmBase& dm, const std::string& cls) {
    const std::set<const plat::data::Field*> declared = MakeSchemaFields(dm, cls);
    for (Component* c : dm.ComponentList()) {
      auto* ds = dynamic_cast<DataSet*>(c);
      if (!ds || ds->FieldCount() == 0) continue;
      const auto path = NestedPath(ds, dm.cdsMain);
      // A dataset of its own (a look-up list, a work table) reads no table
      // of the program.
      if (!path) continue;
      const std::optional<std::string> setting = TableSetting(*path);
      if (!setting) {
        Fault(cls, U8(ds->Name()), "nested field " + path->back() + " holds no table the program reads");
        continue;
      }
      const std::string table = Setting(*setting);
      if (table.empty()) {
        Fault(cls, U8(ds->Name()), "program " + module_.program + " names no " + *setting);
        continue;
      }
      const std::vector<host::ColumnInfo> columns = db_->Columns(W(table));
      if (columns.empty()) {
        Fault(cls, U8(ds->Name()),
              "table " + table + " (" + *setting + " of " + module_.program +
                  ") is in none of the module's schema files");
        continue;
      }
      auto* client = dynamic_cast<plat::data::ClientDataSet*>(ds);
      if (client && !client->SchemaTable().empty() && !plat::SameText(client->SchemaTable(), W(table)))
        Fault(cls, U8(ds->Name()),
              "SchemaTable " + U8(client->SchemaTable()) + " is not " + table + " (" + *setting + " of " +
                  module_.program + ")");
      for (plat::data::Field* f : ds->Fields()) {
        // Declared by the module, read from the table; the schema's own
        // fields are its table's columns.
        if (f->Owner() != &dm || f->FieldKind() != plat::data::fkData || f->DataType() == plat::data::ftDataSet ||
            !declared.count(f))
          continue;
        bool found = false;
        for (const host::ColumnInfo& column : columns) found = found || plat::SameText(column.name, f->FieldName());
        if (!found)
          Fault(cls, U8(f->Name()),
                U8(f->FieldName()) + " is no column of " + table + " (" + *setting + " of " + module_.program + ")");
      }
    }
  }

  // ---- Windows ----------------------------------------------------------------------------

  // The window's nearest ancestor that is not the module's, as its own
  // resources build it; nullptr when it cannot be made.
  Component* Ancestor(const Component& window) {
    const plat::ClassInfo* info = window.Class().Parent();
    while (info && (info->IsAbstract() || fileOfClass_.count(U8(info->Name())))) info = info->Parent();
    if (!info) return nullptr;
    const std::string name = U8(info->Name());
    auto it = ancestors_.find(name);
    if (it == ancestors_.end()) {
      plat::Owned<Component> made;
      try {
        made.reset(info->Create(nullptr));
      } catch (const std::exception&) {
        // Then every column counts as the module's.
      }
      it = ancestors_.emplace(name, std::move(made)).first;
    }
    return it->second.get();
  }

  // A column the module's resources made or changed: the framework's own,
  // unchanged, bind to what the framework gives them at run time.
  bool ModuleColumn(plat::dbui::GridColumn& column, const Component& window) {
    Component* ancestor = Ancestor(window);
    auto* same = ancestor ? dynamic_cast<plat::dbui::GridColumn*>(ancestor->FindComponent(column.Name())) : nullptr;
    return !same || !same->DataBinding() ||
           !plat::SameText(same->DataBinding()->FieldName(), column.DataBinding()->FieldName());
  }

  // The module's columns in views without a data source.
  std::vector<plat::dbui::GridColumn*> UnboundColumns(Component& window) {
    std::vector<plat::dbui::GridColumn*> out;
    for (Component* c : window.ComponentList()) {
      auto* view = dynamic_cast<plat::dbui::TableView*>(c);
      if (!view || ViewSource(*view, window)) continue;
      for (plat::dbui::GridColumn* column : view->ColumnList())
        if (column->DataBinding() && !column->DataBinding()->FieldName().empty() && ModuleColumn(*column, window))
          out.push_back(column);
    }
    return out;
  }

  // The window as it binds its views: made alone, or, for a window that
  // binds them only when a window of the module owns it (a sub-detail
  // window), owned by the first window of the module under which it does.
  Component& WindowAsBound(Made& alone, std::vector<Made>& windows) {
    if (UnboundColumns(*alone.root).empty()) return *alone.root;
    for (Made& owner : windows) {
      if (&owner == &alone || !dynamic_cast<TfrmRadical*>(owner.root.get())) continue;
      // The owner frees it, as a main window frees its sub-detail windows.
      Component* made = nullptr;
      try {
        made = alone.root->Class().Create(owner.root.get());
      } catch (const std::exception&) {
        continue;  // then not under this window
      }
      if (UnboundColumns(*made).empty()) return *made;
    }
    return *alone.root;
  }

  void CheckField(const std::string& cls, const std::string& component, const std::string& what,
                  const std::string& field, DataSource* source) {
    DataSet* ds = source->DataSet();
    if (!ds) {
      Fault(cls, component, what + " " + field + ": data source " + U8(source->Name()) + " has no dataset");
      return;
    }
    // A dataset that declares no fields takes them from what it opens.
    if (ds->FieldCount() == 0) return;
    if (!ds->FindField(W(field))) Fault(cls, component, what + " " + field + " is no field of " + Where(*ds));
  }

  void CheckListAgainst(const std::string& cls, const Component& window, const std::string& what,
                        const std::vector<std::string>& fields, DataSet* ds) {
    for (const std::string& field : fields)
      if (ds && ds->FieldCount() > 0 && !ds->FindField(W(field)))
        Fault(cls, U8(window.Name()), what + " " + field + " is no field of " + Where(*ds));
  }

  void CheckWindow(Component& window, const std::string& cls) {
    for (Component* c : window.ComponentList()) {
      // A control left unbound is bound by the window's code, if at all.
      if (DataSource* source = BoundSource(*c)) {
        const std::string field = U8(plat::PropertyText(*c, u"DataField"));
        if (!field.empty()) CheckField(cls, U8(c->Name()), "DataField", field, source);
      }
      auto* view = dynamic_cast<plat::dbui::TableView*>(c);
      if (!view) continue;
      DataSource* source = ViewSource(*view, window);
      for (plat::dbui::GridColumn* column : view->ColumnList()) {
        const std::string field = column->DataBinding() ? U8(column->DataBinding()->FieldName()) : std::string();
        if (field.empty()) continue;
        if (source)
          CheckField(cls, U8(column->Name()), "DataBinding.FieldName", field, source);
        else if (ModuleColumn(*column, window))
          Fault(cls, U8(column->Name()),
                "DataBinding.FieldName " + field + ": view " + U8(view->Name()) + " binds to no data source");
      }
    }
    // The lists belong to the window that made the data module; a
    // sub-detail window shares its owner's.
    auto* radical = dynamic_cast<TfrmRadical*>(&window);
    TdmRadical* dm = radical ? radical->FDM : nullptr;
    if (!dm || dm->Owner() != &window) return;
    for (const std::string& entry : Split(U8(plat::PropertyText(window, u"RequiredFields")), ';')) {
      const std::vector<std::string> parts = Split(entry, ':');
      if (parts.empty()) continue;
      DataSet* ds = DataSetNamed(*dm, parts[0]);
      if (!ds)
        Fault(cls, U8(window.Name()), "RequiredFields " + parts[0] + " is no dataset of " + U8(dm->Name()));
      else if (parts.size() > 1)
        CheckListAgainst(cls, window, "RequiredFields", Split(parts[1], ','), ds);
    }
    if (auto* single = dynamic_cast<TdmSingle*>(dm)) {
      std::vector<std::string> remembered;
      for (std::size_t i = 0; i < single->Remember().Count(); ++i)
        remembered.push_back(U8(plat::Trim(single->Remember().NameAt(i))));
      CheckListAgainst(cls, window, "RememberField", remembered, single->cdsMain);
    }
    auto* contract = dynamic_cast<TDoubleFormContract*>(&window);
    if (auto* body = dynamic_cast<TdmDouble*>(dm); body && contract)
      CheckListAgainst(cls, window, "BodyRememberField", SplitNames(contract->BodyRememberField(), ','),
                       body->cdsBody1);
  }

  const ResourceModule& module_;
  fs::path sourceDir_;
  std::map<std::string, fs::path> fileOfClass_;
  std::map<std::string, plat::Owned<Component>> ancestors_;
  std::unique_ptr<host::SqlDatabase> db_;
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<ResourceModule> ParseResourceModules(std::string_view text, const fs::path& sourceDir) {
  std::vector<ResourceModule> out;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find('|', from)) != std::string::npos; from = at + 1)
      parts.push_back(line.substr(from, at - from));
    parts.push_back(line.substr(from));
    if (parts.size() != 4 || Split(parts[0], ',').empty() || Split(parts[1], ',').empty())
      throw std::runtime_error("line " + std::to_string(number) +
                               " is not <library>|<program>|<resource>,...|<schema file>,...: " + line);
    ResourceModule m{Split(parts[0], ',').front(), Split(parts[1], ',').front(), {}, {}};
    for (const std::string& file : Split(parts[2], ',')) m.resources.push_back(sourceDir / fs::path(file));
    for (const std::string& file : Split(parts[3], ',')) m.schema.push_back(sourceDir / fs::path(file));
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<ResourceModule> ReadResourceModules(const fs::path& file, const fs::path& sourceDir) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return ParseResourceModules(text.str(), sourceDir);
}

std::vector<std::string> CheckModuleNames(const ResourceModule& module, const fs::path& sourceDir) {
  return Checker(module, sourceDir).Run();
}

}  // namespace resourcenames
