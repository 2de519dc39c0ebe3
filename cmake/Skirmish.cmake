# Shared build rules for the project's own targets.

set(SKIRMISH_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

if(SKIRMISH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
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

# skirmish_fuzz_test(NAME SOURCES ... [LIBS ...] [MAX_LEN n] [RSS_MB n] [CORPUS dir]):
# a ctest entry that builds a libFuzzer target with clang and runs it for 20 s.
# Relative sources are in the current folder; LIBS are linked by name.
function(skirmish_fuzz_test name)
  if(NOT SKIRMISH_BUILD_TESTS)
    return()
  endif()
  find_program(SKIRMISH_CLANGXX NAMES clang++-14 clang++)
  if(NOT SKIRMISH_CLANGXX)
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAX_LEN;RSS_MB;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  if(NOT ARG_RSS_MB)
    set(ARG_RSS_MB 1024)
  endif()
  set(_corpus "-")
  if(ARG_CORPUS)
    set(_corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  endif()
  set(_inputs)
  foreach(_src IN LISTS ARG_SOURCES)
    if(IS_ABSOLUTE ${_src})
      list(APPEND _inputs ${_src})
    else()
      list(APPEND _inputs ${CMAKE_CURRENT_SOURCE_DIR}/${_src})
    endif()
  endforeach()
  foreach(_lib IN LISTS ARG_LIBS)
    list(APPEND _inputs -l${_lib})
  endforeach()
  add_test(NAME ${name}
    COMMAND sh ${SKIRMISH_ROOT}/cmake/run_fuzz.sh ${SKIRMISH_CLANGXX} ${SKIRMISH_ROOT}
      ${CMAKE_CURRENT_BINARY_DIR}/fuzz-${name} 20 ${ARG_MAX_LEN} ${ARG_RSS_MB} ${_corpus} ${_inputs})
  set_tests_properties(${name} PROPERTIES TIMEOUT 240)
endfunction()
