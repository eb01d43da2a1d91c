# erp_deliverable(name SOURCES ... DEPS ... [RESOURCES xml...] [UNITS unit...] [OUTPUT_DIRECTORY dir]
#                 [DIALOG_GRIDS SECTION|INLINE] [SIGNOFF_TITLES SIMPLIFIED|TRANSLATED])
#
# One module library: a shared object "<name>.so" that carries its own copy of
# the static libraries in DEPS and exports nothing but dxInitialize, dxFinalize
# and GetController, so two libraries loaded into one host never bind to each
# other's copy of the framework. platform_winsys, the one shared part of the
# platform, is linked dynamically.
#
# A static library only contributes the objects something refers to, so the
# exports and the units whose start-up step must run are pulled in by name:
# UNITS lists those units (default: DLLMTCtrller, which registers the
# interactive controller; NONE for no unit); each such unit defines the C
# anchor erp_unit_<unit>.
#
# RESOURCES are the window resources of the library's own classes. They are
# installed beside the library, where its code looks for them, together with
# those of the static libraries in DEPS (their ERP_RESOURCES property).
#
# DIALOG_GRIDS tells where the library's windows keep the layouts of their
# dialog sub-detail grids in the page settings of a layout row: SECTION
# writes and reads a "[FSimpleBodyDlgs]" section of its own; INLINE never
# writes one and reads it from inside the sub-detail grid section; without
# the option none is written and only a section of its own is read. The
# choice reaches the library's own sources as ERP_DIALOG_GRIDS (Section or
# Inline), and its start-up block hands it to SetDialogGridSections
# (framework/root/DeliverableOptions.h) when the library is loaded.
#
# SIGNOFF_TITLES tells how the sign-off history window titles its columns on
# a Simplified Chinese interface: SIMPLIFIED (the default) shows Simplified
# titles of its own; TRANSLATED keeps the Traditional ones and makes the
# language service "TavishC.Class1" the window's translator. The choice
# reaches the library's own sources as ERP_SIGNOFF_TITLES (Simplified or
# Translated), and its start-up block hands it to SetSignOffTitles.
set(ERP_DELIVERABLE_EXPORTS dxInitialize dxFinalize GetController)
set(ERP_DELIVERABLE_VERSION_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/Deliverable.map)

function(erp_deliverable name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY;DIALOG_GRIDS;SIGNOFF_TITLES" "SOURCES;DEPS;UNITS;RESOURCES" ${ARGN})
  if(NOT ARG_UNITS)
    set(ARG_UNITS DLLMTCtrller)
  elseif(ARG_UNITS STREQUAL "NONE")
    set(ARG_UNITS "")
  endif()

  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${name}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${ERP_DELIVERABLE_VERSION_SCRIPT})
  if(NOT ARG_OUTPUT_DIRECTORY)
    set(ARG_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})

  set(resources ${ARG_RESOURCES})
  foreach(dep ${ARG_DEPS})
    get_target_property(dep_resources ${dep} ERP_RESOURCES)
    if(dep_resources)
      list(APPEND resources ${dep_resources})
    endif()
  endforeach()
  if(resources)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.resources.stamp)
    add_custom_command(OUTPUT ${stamp}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIRECTORY}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${resources} ${ARG_OUTPUT_DIRECTORY}
                       COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
                       DEPENDS ${resources} VERBATIM)
    add_custom_target(${name}_resources DEPENDS ${stamp})
    add_dependencies(${name} ${name}_resources)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(ARG_DIALOG_GRIDS STREQUAL "SECTION")
    target_compile_definitions(${name} PRIVATE ERP_DIALOG_GRIDS=Section)
  elseif(ARG_DIALOG_GRIDS STREQUAL "INLINE")
    target_compile_definitions(${name} PRIVATE ERP_DIALOG_GRIDS=Inline)
  elseif(ARG_DIALOG_GRIDS)
    message(FATAL_ERROR "erp_deliverable(${name}): DIALOG_GRIDS is SECTION or INLINE, not ${ARG_DIALOG_GRIDS}")
  endif()
  if(ARG_SIGNOFF_TITLES STREQUAL "SIMPLIFIED")
    target_compile_definitions(${name} PRIVATE ERP_SIGNOFF_TITLES=Simplified)
  elseif(ARG_SIGNOFF_TITLES STREQUAL "TRANSLATED")
    target_compile_definitions(${name} PRIVATE ERP_SIGNOFF_TITLES=Translated)
  elseif(ARG_SIGNOFF_TITLES)
    message(FATAL_ERROR "erp_deliverable(${name}): SIGNOFF_TITLES is SIMPLIFIED or TRANSLATED, not ${ARG_SIGNOFF_TITLES}")
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} platform_winsys)

  set(pulls "")
  foreach(sym ${ERP_DELIVERABLE_EXPORTS})
    list(APPEND pulls "LINKER:--undefined=${sym}")
  endforeach()
  foreach(unit ${ARG_UNITS})
    list(APPEND pulls "LINKER:--undefined=erp_unit_${unit}")
  endforeach()
  # The version script makes every other symbol local, those of the static
  # libraries included. (--exclude-libs cannot serve: the three exports
  # themselves come from the runtime archive and would be hidden with the rest.)
  target_link_options(${name} PRIVATE
    ${pulls}
    "LINKER:--version-script=${ERP_DELIVERABLE_VERSION_SCRIPT}")
  # Unresolved symbols would only show when the host loads the library; the
  # sanitizer runtimes are resolved from the executable, so skip it there.
  if(NOT ERP_SANITIZE)
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()
