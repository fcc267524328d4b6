# Test programs: GoogleTest, built from Debian's source package for both presets.
#
# corvane_add_gtest(<name> SOURCES <files...> [LIBS <libs...>] [WORKING_DIRECTORY <dir>])
#   Host: every test case is its own ctest test (gtest_discover_tests).
#   Windows: one ctest test per program, run through Wine; starting Wine once
#   per program instead of once per case keeps the suite fast.
include(GoogleTest)

set(CORVANE_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
if(NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  add_subdirectory("${CORVANE_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/_deps/googletest" EXCLUDE_FROM_ALL)
endif()

function(corvane_add_gtest name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  corvane_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gmock gtest_main)
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  if(WIN32)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}")
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}" DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
