# Fuzz targets: the parsers and decoders that take text or values from
# outside, each driven by a function LLVMFuzzerTestOneInput in fuzz/<name>.cpp.
#
# ERP_BUILD_FUZZ (clang only, the fuzz preset): the whole tree is compiled for
# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, every
# undefined behaviour aborting, and each target becomes the program
# fuzz_<name>. The target `fuzzers` builds them all and nothing else.
#
# ERP_BUILD_TESTS (any compiler): each target's source is also linked with
# fuzz/ReplayMain.cpp into fuzz_replay_<name>, and the test of the same name
# runs it once over fuzz/corpus/<name> and fuzz/regressions/<name>, so the
# seeds and every input that ever found a fault stay checked in every build.
if(ERP_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ERP_BUILD_FUZZ needs clang and libFuzzer: configure with the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzzers)
endif()

# erp_fuzz_target(name SOURCES ... DEPS ...)
# SOURCES are relative to fuzz/; DEPS are the libraries the target calls.
function(erp_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set(regressions ${PROJECT_SOURCE_DIR}/fuzz/regressions/${name})
  if(NOT EXISTS ${corpus})
    message(FATAL_ERROR "fuzz target ${name} has no seed corpus in ${corpus}")
  endif()
  if(ERP_BUILD_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS} fuzz_support)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers fuzz_${name})
  endif()
  if(ERP_BUILD_TESTS)
    add_executable(fuzz_replay_${name} ${ARG_SOURCES})
    target_link_libraries(fuzz_replay_${name} PRIVATE ${ARG_DEPS} fuzz_replay_main fuzz_support)
    add_test(NAME fuzz_replay_${name} COMMAND fuzz_replay_${name} ${corpus} ${regressions})
    set_tests_properties(fuzz_replay_${name} PROPERTIES TIMEOUT 300)
  endif()
endfunction()
