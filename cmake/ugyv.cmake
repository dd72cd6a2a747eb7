# Build helpers shared by every folder. Sources are found by globbing, so adding a
# unit never means editing a list of files.

set(UGYV_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
set(UGYV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Parsing the Qt headers is most of the time of a compile; every Qt library
# and test program parses them once, into its precompiled header.
set(UGYV_QT_PRECOMPILED <QByteArray> <QList> <QObject> <QString> <QStringList> <QVariant>
    <functional> <memory> <string> <vector>)
file(MAKE_DIRECTORY ${UGYV_GENERATED_DIR})

# Adds every folder below DIR that holds a CMakeLists.txt; a folder without
# one is searched further down (tests/base/core beside base/core).
function(ugyv_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${dir}
       ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir}/${child})
      continue()
    endif()
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${child} ${CMAKE_BINARY_DIR}/${dir}/${child})
    else()
      ugyv_add_subdirectories(${dir}/${child})
    endif()
  endforeach()
endfunction()

# ugyv_library(<name> [QT] DEPS <libs...>)
# A static library of the .cpp files of the current folder (not its subfolders).
# QT runs moc on its headers.
function(ugyv_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${UGYV_SOURCE_ROOT} ${UGYV_GENERATED_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_precompile_headers(${name} PRIVATE ${UGYV_QT_PRECOMPILED})
  endif()
endfunction()

# ugyv_test(<name> [NOQT] DEPS <libs...>)
# One test program of the *_test.cpp files of the current folder; every test case
# becomes a CTest test, run on Qt's offscreen platform.
function(ugyv_test name)
  cmake_parse_arguments(ARG "NOQT" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${UGYV_SOURCE_ROOT} ${UGYV_GENERATED_DIR})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(ARG_NOQT)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector>)
  else()
    target_precompile_headers(${name} PRIVATE ${UGYV_QT_PRECOMPILED} <gtest/gtest.h>)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 30)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)
