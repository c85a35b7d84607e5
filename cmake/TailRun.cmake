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

# tailrun_test(NAME DIR LIBS...) builds one GoogleTest program from the .cpp files of DIR
# and registers each of its cases with CTest.
function(tailrun_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TAILRUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAILRUN_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    TAILRUN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
