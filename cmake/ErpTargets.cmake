# erp_library(name SOURCES ... DEPS ... [PRIVATE_DEPS ...] [CLASSES])
# One static library per folder; headers are included relative to the tree root.
# CLASSES: the library registers component classes through one unit file
# (PLAT_LIBRARY_CLASS_UNIT(name, ...)); every consumer links that file, so
# its classes are known by name even where no code refers to them.
function(erp_library name)
  cmake_parse_arguments(ARG "CLASSES" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A folder without sources yet; its globs bring it in once a file appears.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_CLASSES)
    target_link_options(${name} INTERFACE "LINKER:--undefined=erp_classes_${name}")
  endif()
endfunction()

# erp_test(name SOURCES ... DEPS ...)
# One test executable per folder of tests; every test case becomes a CTest test.
function(erp_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
