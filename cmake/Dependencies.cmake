# Every third-party library comes from the distribution's packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(nlohmann_json 3 REQUIRED)
find_package(pugixml REQUIRED)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
# The benchmarks build on the test support, which builds on GoogleTest.
if(ERP_BUILD_TESTS OR ERP_BUILD_BENCH)
  find_package(GTest REQUIRED)
endif()
