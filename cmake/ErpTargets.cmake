# erp_library(name SOURCES ... DEPS ... [PRIVATE_DEPS ...] [CLASSES])
# One static library per folder; headers are included relative to the tree root.
# CLASSES: the library registers component classes through one unit file
# (PLAT_LIBRARY_CLASS_UNIT(name, ...)); every consumer links that file, so
# its classes are known by name even where no code refers to them.
function(erp_library name)
  cmake_parse_arguments(ARG "CLASSES" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_CLASSES)
    target_link_options(${name} INTERFACE "LINKER:--undefined=erp_classes_${name}")
  endif()
endfunction()

# erp_test(name SOURCES ... DEPS ... [SHARDS n] [PCH header ...])
# One test executable per folder of tests. CTest runs it whole, or in n
# shards that run side by side (GoogleTest's own sharding), rather than one
# process per test case: starting a sanitized process costs more than most
# test cases. PCH: further headers (from the tree's root) most of the
# program's sources include, precompiled with the common ones.
function(erp_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;DEPS;PCH" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # A fifth of a test source's compile goes to its line tables; without them
  # a sanitizer's report still names the test's functions, and every line of
  # the code under test.
  if(NOT ERP_TEST_DEBUG_INFO)
    target_compile_options(${name} PRIVATE -g0)
  endif()
  # The test framework's and the standard library's headers, parsed once for
  # a program instead of once a source (or a unity batch): a quarter of the
  # compile time of a program of many sources. A program of one batch would
  # only pay for the header's own build.
  list(LENGTH ARG_SOURCES source_count)
  if(source_count GREATER 8)
    list(TRANSFORM ARG_PCH PREPEND ${PROJECT_SOURCE_DIR}/)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <algorithm> <functional> <map>
                              <memory> <string> <unordered_map> <vector>
                              ${PROJECT_SOURCE_DIR}/platform/core/Variant.h ${PROJECT_SOURCE_DIR}/platform/core/Text.h
                              ${ARG_PCH})
    # The compiler cache sees the precompiled header's list only through an
    # option it does not read, and could hand back a header built from an
    # older list.
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(i RANGE ${last})
    set(test_name ${name})
    if(ARG_SHARDS GREATER 1)
      set(test_name ${name}.${i})
    endif()
    add_test(NAME ${test_name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${test_name} PROPERTIES TIMEOUT 900
                         ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
