# erp_module(<library> PROGRAM <id> AREA <area> MAIN <class> <header>
#            WINDOWS <file>... [SCHEMA <file>...] [SEED <file>...] [TESTS <file>...]
#            [WITH <library>] [DIALOG_GRIDS SECTION|INLINE] [SIGNOFF_TITLES SIMPLIFIED|TRANSLATED])
#
# One module library, declared once, in modules/<area>/CMakeLists.txt:
#
#   erp_module(tstm02c PROGRAM TSTM02 AREA demo MAIN TfrmTstm02 Tstm02CF.h
#     WINDOWS Tstm02CF.cpp TfrmTstm02.xml
#             Tstm02CD.cpp TdmTstm02.xml
#     SCHEMA demo-schema.sql
#     SEED TSTM02-seed.sql
#     TESTS Tstm02Test.cpp)
#
# WINDOWS, SCHEMA, SEED and MAIN's header are files of modules/<area>; TESTS
# are files of tests/modules/<area>. The library's windows and data modules
# (the .cpp files of WINDOWS) are compiled once, into an object library
# <library>_windows, which goes into the shared object <library>.so (with a
# start-up block made from MAIN: the library's main form class and the
# header that declares it), into the resource test and into the module's own
# test program test_<library>. The resources (the .xml files) are installed
# beside the library with the framework's, in the library's folder of the
# build (libraries/<library>/), where the module's tests read them too.
#
# The database a module runs on is made from an ordered list of SQL files:
# the master files every module reads (ERP_MASTER_SEEDS), then SCHEMA, then
# SEED. The list goes to the module's tests as ERP_MODULE_SEED_FILES (";"
# between files) and beside the library as <library>.seeds (a file a line),
# which the run command hands to the host. The program ID reaches the tests
# as ERP_MODULE_PROGRAM.
#
# WITH names a module declared before whose windows this library carries
# too: a variant library whose main form derives from the other's. The
# other's windows are compiled once and go into both libraries, their
# resources are installed beside both, and this module's tests link them.
#
# The options DIALOG_GRIDS and SIGNOFF_TITLES are those of erp_deliverable.
set(ERP_MODULE_ROOT ${PROJECT_SOURCE_DIR}/modules)
set(ERP_MODULE_TEST_ROOT ${PROJECT_SOURCE_DIR}/tests/modules)

function(erp_module name)
  cmake_parse_arguments(ARG "" "PROGRAM;AREA;WITH;DIALOG_GRIDS;SIGNOFF_TITLES" "MAIN;WINDOWS;SCHEMA;SEED;TESTS" ${ARGN})
  set(what "erp_module(${name})")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${what}: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required PROGRAM AREA MAIN WINDOWS)
    if(NOT ARG_${required})
      message(FATAL_ERROR "${what}: ${required} is missing")
    endif()
  endforeach()
  list(LENGTH ARG_MAIN main_count)
  if(NOT main_count EQUAL 2)
    message(FATAL_ERROR "${what}: MAIN takes the main form class and its header, not '${ARG_MAIN}'")
  endif()
  list(GET ARG_MAIN 0 main_class)
  list(GET ARG_MAIN 1 main_header)

  set(area_dir ${ERP_MODULE_ROOT}/${ARG_AREA})
  set(test_dir ${ERP_MODULE_TEST_ROOT}/${ARG_AREA})
  # Every file named must be there, so a typing slip fails here, naming the
  # module, instead of as an undefined symbol at link time.
  set(sources "")
  set(resources "")
  foreach(file ${ARG_WINDOWS})
    if(NOT EXISTS ${area_dir}/${file})
      message(FATAL_ERROR "${what}: WINDOWS names ${file}, which is not in modules/${ARG_AREA}")
    endif()
    if(file MATCHES "\\.cpp$")
      list(APPEND sources ${area_dir}/${file})
    elseif(file MATCHES "\\.xml$")
      list(APPEND resources ${area_dir}/${file})
    else()
      message(FATAL_ERROR "${what}: WINDOWS lists .cpp and .xml files, not ${file}")
    endif()
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "${what}: WINDOWS lists no .cpp file")
  endif()
  if(NOT EXISTS ${area_dir}/${main_header})
    message(FATAL_ERROR "${what}: MAIN names ${main_header}, which is not in modules/${ARG_AREA}")
  endif()
  set(seeds ${ERP_MASTER_SEEDS})
  foreach(kind SCHEMA SEED)
    foreach(file ${ARG_${kind}})
      if(NOT EXISTS ${area_dir}/${file})
        message(FATAL_ERROR "${what}: ${kind} names ${file}, which is not in modules/${ARG_AREA}")
      endif()
      list(APPEND seeds ${area_dir}/${file})
    endforeach()
  endforeach()
  set(tests "")
  foreach(file ${ARG_TESTS})
    if(NOT EXISTS ${test_dir}/${file})
      message(FATAL_ERROR "${what}: TESTS names ${file}, which is not in tests/modules/${ARG_AREA}")
    endif()
    list(APPEND tests ${test_dir}/${file})
  endforeach()

  set(carried "")
  if(ARG_WITH)
    if(NOT TARGET ${ARG_WITH}_windows)
      message(FATAL_ERROR "${what}: WITH names ${ARG_WITH}, which is no module declared before")
    endif()
    get_target_property(with_resources ${ARG_WITH}_windows ERP_MODULE_RESOURCES)
    list(PREPEND resources ${with_resources})
    set(carried $<TARGET_OBJECTS:${ARG_WITH}_windows>)
  endif()

  add_library(${name}_windows OBJECT ${sources})
  target_link_libraries(${name}_windows PUBLIC framework_forms)
  set_target_properties(${name}_windows PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

  # The start-up block: registers the main form class and hands over the
  # build options (framework/root/DeliverableOptions.h).
  set(start ${CMAKE_CURRENT_BINARY_DIR}/${name}_start.cpp)
  file(CONFIGURE OUTPUT ${start} CONTENT [[
// Start-up block of @name@.so, made by erp_module.
#include "framework/root/DeliverableOptions.h"
#include "framework/root/ModuleForm.h"
#include "modules/@ARG_AREA@/@main_header@"
#include "runtime/LibraryExports.h"

namespace {

const bool c_bStarted = StartDeliverable(&CreateMainForm<@main_class@>);

}  // namespace
]] @ONLY)

  set(out_dir ${PROJECT_BINARY_DIR}/libraries/${name})
  set(options "")
  if(ARG_DIALOG_GRIDS)
    list(APPEND options DIALOG_GRIDS ${ARG_DIALOG_GRIDS})
  endif()
  if(ARG_SIGNOFF_TITLES)
    list(APPEND options SIGNOFF_TITLES ${ARG_SIGNOFF_TITLES})
  endif()
  erp_deliverable(${name}
    SOURCES ${start} $<TARGET_OBJECTS:${name}_windows> ${carried}
    RESOURCES ${resources}
    DEPS framework_forms
    OUTPUT_DIRECTORY ${out_dir}
    ${options})

  list(JOIN seeds "\n" seed_lines)
  file(WRITE ${out_dir}/${name}.seeds "${seed_lines}\n")

  set_target_properties(${name}_windows PROPERTIES
    ERP_MODULE_LIBRARY ${name}
    ERP_MODULE_PROGRAM ${ARG_PROGRAM}
    ERP_MODULE_AREA ${ARG_AREA}
    ERP_MODULE_WITH "${ARG_WITH}"
    ERP_MODULE_RESOURCES "${resources}"
    ERP_MODULE_SEEDS "${seeds}"
    ERP_MODULE_TESTS "${tests}"
    ERP_MODULE_DIR ${out_dir})
  set_property(GLOBAL APPEND PROPERTY ERP_MODULES ${name})
endfunction()

# erp_module_tests(): the test program test_<library> of every module that
# lists TESTS, on the framework's test support and the application server in
# process (called once, from tests/modules).
function(erp_module_tests)
  get_property(modules GLOBAL PROPERTY ERP_MODULES)
  foreach(name ${modules})
    get_target_property(tests ${name}_windows ERP_MODULE_TESTS)
    if(NOT tests)
      continue()
    endif()
    get_target_property(program ${name}_windows ERP_MODULE_PROGRAM)
    get_target_property(seeds ${name}_windows ERP_MODULE_SEEDS)
    get_target_property(dir ${name}_windows ERP_MODULE_DIR)
    get_target_property(with ${name}_windows ERP_MODULE_WITH)
    set(carried "")
    if(with)
      set(carried ${with}_windows)
    endif()
    list(JOIN seeds "\\;" seed_text)
    # Every test case starts a window on a database of its own, so a module's
    # tests add up; they run in as many shards as the module has test files
    # (at most eight), side by side.
    list(LENGTH tests shards)
    if(shards GREATER 8)
      set(shards 8)
    endif()
    erp_test(test_${name} SOURCES ${tests} DEPS ${name}_windows ${carried} test_support_framework test_support_fastexcel
             SHARDS ${shards}
             PCH tests/framework/ModuleTestSupport.h runtime/LibVCLs.h platform/data/ClientDataSet.h
                 platform/data/Field.h platform/ui/Bars.h platform/ui/PageControls.h)
    # The resources are read where the library installed them.
    add_dependencies(test_${name} ${name}_resources fastexcel_lib)
    target_compile_definitions(test_${name} PRIVATE
      ERP_MODULE_PROGRAM="${program}"
      ERP_MODULE_RESOURCE_DIR="${dir}"
      "ERP_MODULE_SEED_FILES=\"${seed_text}\""
      ERP_FASTEXCEL_TEST_LIBRARY="$<TARGET_FILE:fastexcel_lib>")
  endforeach()
endfunction()
