# Helpers shared by the folders' CMakeLists.

# tailrun_sources(VAR DIR...) collects the .cpp files of the given folders (not recursing).
function(tailrun_sources var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# tailrun_precompile(TARGET HEADER...) precompiles the JSON reader, the common standard headers and
# the given ones (as [["engine/engine.h"]] or <gtest/gtest.h>) once for the target instead of once
# per file: they are most of what each file costs to compile.
option(TAILRUN_PCH "Precompile the heavy headers" ON)
function(tailrun_precompile target)
  if(TAILRUN_PCH)
    target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> <functional> <map> <memory> <string>
                              <vector> ${ARGN})
  endif()
endfunction()

# tailrun_test_options(TARGET): what every test program shares. Its debug information is line tables
# only, even in a build with full information for the game: enough for a failure's backtrace.
function(tailrun_test_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
  endif()
  tailrun_precompile(${target} <gtest/gtest.h> <gmock/gmock.h> ${ARGN})
endfunction()

# tailrun_test(NAME DIR LIBS...) builds one GoogleTest program from the .cpp files of DIR
# and registers each of its cases with CTest.
function(tailrun_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  if("tailrun_engine" IN_LIST ARGN OR "tailrun_game" IN_LIST ARGN
     OR "tailrun_headless" IN_LIST ARGN OR "tailrun_sdl" IN_LIST ARGN)
    tailrun_test_options(${name} [["engine/engine.h"]] [["engine/registry.h"]])
  else()
    tailrun_test_options(${name})
  endif()
  target_compile_definitions(${name} PRIVATE
    TAILRUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAILRUN_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    TAILRUN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
