# Shared build rules for the project's own targets.

set(SKIRMISH_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# Programs are linked with compressed debug sections: every test program links most of the game,
# and uncompressed they made a debug tree too large for the disks we build on. Objects keep theirs
# (the CI run compresses those too).
add_link_options(-gz)

# A compressing link holds the whole program in memory (about 1 GB for the game and its test
# programs), so only a few run at once, whatever the compile jobs.
set(SKIRMISH_LINK_JOBS 2 CACHE STRING "Programs linked at once")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS skirmish_link=${SKIRMISH_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK skirmish_link)

if(SKIRMISH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # A sanitized tree is four times a debug one. The sanitizer's descriptors of every global are
  # pointers, each a dynamic relocation: packed, they take a few bytes instead of 24 apiece, a third
  # of each test program. Its reports need only line tables, not the full debug information.
  add_link_options(-Wl,-z,pack-relative-relocs)
  add_compile_options(-g1)
endif()

# Warnings as errors for our code only; third-party headers come in as SYSTEM.
function(skirmish_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers
    # GCC 12's flow-sensitive checks misfire inside the standard library at -O3;
    # they stay warnings there, not errors.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-error=array-bounds -Wno-error=stringop-overflow
      -Wno-error=stringop-overread -Wno-error=maybe-uninitialized>)
  target_include_directories(${target} PUBLIC ${SKIRMISH_ROOT})
endfunction()

# skirmish_library(NAME SOURCES ... [DEPS ...])
function(skirmish_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  skirmish_target_defaults(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# skirmish_tests(NAME SOURCES ... [DEPS ...]): one GoogleTest binary, each test a ctest entry.
function(skirmish_tests name)
  if(NOT SKIRMISH_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  skirmish_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# skirmish_bench(NAME SOURCES ... [DEPS ...])
function(skirmish_bench name)
  if(NOT SKIRMISH_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  skirmish_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(skirmish_add_subfolders)
  file(GLOB _dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _dirs)
  foreach(_dir IN LISTS _dirs)
    if(IS_DIRECTORY ${_dir} AND EXISTS ${_dir}/CMakeLists.txt)
      add_subdirectory(${_dir})
    endif()
  endforeach()
endfunction()

# ---- fuzz targets ----
# Each fuzz target is built twice. A clang build of its own under <build>/fuzz (libFuzzer with
# ASan and UBSan; the main build uses g++) makes the fuzzer, which a ctest entry runs for a
# bounded time. The main build itself makes a replay program of the same entry point that feeds
# it every file of the checked-in corpus once, so every pass, the sanitized one too, replays the
# inputs that once crashed in milliseconds.
option(SKIRMISH_FUZZ "Build the fuzz targets with clang and run each for a bounded time in ctest" ON)
set(SKIRMISH_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz target runs in ctest")
set(SKIRMISH_FUZZ_JOBS 4 CACHE STRING "Parallel compile jobs of the fuzz build")

if(SKIRMISH_FUZZ_BUILD)
  # Inside the fuzz build: every library gets coverage counters and the sanitizers; the fuzzer
  # programs link libFuzzer. clang 14 cannot emit UBSan's function-type check in coroutines that
  # also carry coverage counters ("Cannot represent a difference across sections"), so that one
  # check is off here; the g++ asan preset keeps it.
  add_compile_options(-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize=function -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(skirmish_fuzzers)
elseif(SKIRMISH_FUZZ AND SKIRMISH_BUILD_TESTS)
  find_program(SKIRMISH_CLANGXX NAMES clang++-14 clang++)
  find_program(SKIRMISH_CLANG NAMES clang-14 clang)
  if(SKIRMISH_CLANGXX AND SKIRMISH_CLANG)
    include(ExternalProject)
    set(_sk_fuzz_args
      -DSKIRMISH_FUZZ_BUILD=ON -DSKIRMISH_BUILD_TESTS=OFF -DSKIRMISH_BUILD_BENCH=OFF
      -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=${SKIRMISH_CLANGXX}
      -DCMAKE_C_COMPILER=${SKIRMISH_CLANG})
    foreach(_lang C CXX)
      if(CMAKE_${_lang}_COMPILER_LAUNCHER)
        list(APPEND _sk_fuzz_args -DCMAKE_${_lang}_COMPILER_LAUNCHER=${CMAKE_${_lang}_COMPILER_LAUNCHER})
      endif()
    endforeach()
    # BUILD_ALWAYS: the fuzz build's own generator decides what is out of date.
    ExternalProject_Add(skirmish_fuzz_build
      SOURCE_DIR ${SKIRMISH_ROOT}
      BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
      CMAKE_ARGS ${_sk_fuzz_args}
      BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target skirmish_fuzzers
        -j ${SKIRMISH_FUZZ_JOBS}
      BUILD_ALWAYS ON
      INSTALL_COMMAND ""
      STEP_TARGETS build)
  else()
    message(WARNING "clang++ not found: the fuzz targets are not built")
  endif()
endif()

# skirmish_fuzz_test(NAME SOURCES ... [DEPS ...] [LIBS ...] [MAX_LEN n] [RSS_MB n] [CORPUS dir]):
# a fuzz target (see above). SOURCES hold the libFuzzer entry point (LLVMFuzzerTestOneInput)
# and may list library sources to compile in; DEPS are targets and LIBS library names to link.
# Relative paths are in the current folder. The corpus folder is only read; new inputs go to a
# work corpus in the build folder.
function(skirmish_fuzz_test name)
  cmake_parse_arguments(ARG "" "MAX_LEN;RSS_MB;CORPUS" "SOURCES;DEPS;LIBS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  if(NOT ARG_RSS_MB)
    set(ARG_RSS_MB 1024)
  endif()
  set(_corpus)
  if(ARG_CORPUS)
    set(_corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  endif()

  if(SKIRMISH_FUZZ_BUILD)
    add_executable(${name} ${ARG_SOURCES})
    skirmish_target_defaults(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    add_dependencies(skirmish_fuzzers ${name})
    return()
  endif()
  if(NOT SKIRMISH_BUILD_TESTS)
    return()
  endif()

  set(_run sh ${SKIRMISH_ROOT}/cmake/run_fuzz.sh)
  if(_corpus)
    add_executable(${name}_replay ${ARG_SOURCES} ${SKIRMISH_ROOT}/cmake/FuzzReplayMain.cpp)
    skirmish_target_defaults(${name}_replay)
    target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS} ${ARG_LIBS})
    add_test(NAME ${name}_replay
      COMMAND ${_run} replay $<TARGET_FILE:${name}_replay> ${CMAKE_CURRENT_BINARY_DIR}/replay-${name}
        ${_corpus})
    set_tests_properties(${name}_replay PROPERTIES LABELS fuzz-replay TIMEOUT 120)
  endif()

  if(TARGET skirmish_fuzz_build)
    math(EXPR _timeout "${SKIRMISH_FUZZ_SECONDS} + 120")
    add_test(NAME ${name}
      COMMAND ${_run} fuzz ${CMAKE_BINARY_DIR}/fuzz/bin/${name} ${CMAKE_CURRENT_BINARY_DIR}/fuzz-${name}
        ${SKIRMISH_FUZZ_SECONDS} ${ARG_MAX_LEN} ${ARG_RSS_MB} ${_corpus})
    # A high cost starts the long runs first, beside the many short tests.
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${_timeout} COST 1000)
  endif()
endfunction()
