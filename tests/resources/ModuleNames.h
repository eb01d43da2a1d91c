#pragma once
// The names a module's resources wire, checked before anything runs: each
// field a window binds (a data-aware control's DataField, a grid column's
// DataBinding.FieldName, the required and remembered field lists the
// window holds after its set-up) against the data module it binds to, and
// each persistent field a data module declares against the columns of the
// table its program reads for that dataset.
//
// A module is declared by one line (CMake writes them, one a module
// library, into a file of the build; tests/resources/CMakeLists.txt):
//
//   <library>|<program>|<resource>,<resource>...|<schema file>,<schema file>...
//
//   tstm02c|TSTM02|/src/modules/demo/TfrmTstm02.xml,/src/modules/demo/TdmTstm02.xml|/src/modules/master/master-schema.sql,/src/modules/master/master-seed.sql,/src/modules/demo/demo-schema.sql,/src/modules/demo/TSTM02-seed.sql
//
// The resources are the module's window and data-module resources, each
// named after its class. The schema files are applied in their order, as
// the server applies its seed, to a database that holds the server's own
// tables; the program's settings (SRV_PROGRAM_SETTING) name its tables.
// A relative path is taken from the source folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace resourcenames {

namespace fs = std::filesystem;

struct ResourceModule {
  std::string library;
  std::string program;
  std::vector<fs::path> resources;
  std::vector<fs::path> schema;
};

// The modules of the lines of the text; empty lines are skipped. Raises
// std::runtime_error naming a line of another form.
std::vector<ResourceModule> ParseResourceModules(std::string_view text, const fs::path& sourceDir);
// The same for a file; raises when it cannot be read.
std::vector<ResourceModule> ReadResourceModules(const fs::path& file, const fs::path& sourceDir);

// Every fault of the module's names, one text each:
//   "<resource>: <component>: <what>", the resource shown from the source
// folder when it lies there. Creates the module's classes by name, so the
// resource folder must hold the framework's resources and the module's.
std::vector<std::string> CheckModuleNames(const ResourceModule& module, const fs::path& sourceDir);

}  // namespace resourcenames
