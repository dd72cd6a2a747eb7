# Build helpers shared by every folder. Sources are found by globbing, so adding a
# unit never means editing a list of files.

set(UGYV_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
set(UGYV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Parsing the Qt and GoogleTest headers is most of the time of a compile. Each
# kind of target (Qt library, widget library, and the test programs of each
# kind) shares one precompiled header, compiled once by a small host target
# below and reused by every target of that kind. GCC silently compiles without a
# precompiled header whose macros, -fPIC, -O or -g differ from the compile's
# (CMake adds -Winvalid-pch, which says so, and -Werror fails the compile): a
# host links only what every target of its kind links, so that each target's
# flags are the host's plus macros the headers never look at.
set(UGYV_QT_PRECOMPILED <QByteArray> <QDate> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QPointer>
    <QString> <QStringList> <QTimer> <QVariant> <functional> <memory> <string> <vector>)
# The widget headers most windows include.
set(UGYV_WIDGETS_PRECOMPILED ${UGYV_QT_PRECOMPILED} <QAction> <QApplication> <QCheckBox> <QComboBox>
    <QDialog> <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
    <QMenuBar> <QPushButton> <QTabWidget> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(UGYV_TEST_PRECOMPILED <gtest/gtest.h> <string> <vector>)
file(MAKE_DIRECTORY ${UGYV_GENERATED_DIR})

# The test programs' own code compiles without optimisation in the default
# (Check) build: it is most of the build's compiling, and the code it tests
# keeps the build's optimisation in its libraries.
set(UGYV_TEST_OPTIMISATION $<$<CONFIG:Check>:-O0>)

# ugyv_precompiled_host(<name> [TEST] HEADERS <headers...> DEPS <libs...>)
function(ugyv_precompiled_host name)
  cmake_parse_arguments(ARG "TEST" "" "HEADERS;DEPS" ${ARGN})
  set(source ${UGYV_GENERATED_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header its targets share.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  if(ARG_TEST)
    target_compile_options(${name} PRIVATE ${UGYV_TEST_OPTIMISATION})
  endif()
endfunction()
ugyv_precompiled_host(ugyv_pch_qt HEADERS ${UGYV_QT_PRECOMPILED} DEPS Qt6::Core)
ugyv_precompiled_host(ugyv_pch_widgets HEADERS ${UGYV_WIDGETS_PRECOMPILED} DEPS Qt6::Widgets)
ugyv_precompiled_host(ugyv_pch_qt_test TEST HEADERS ${UGYV_QT_PRECOMPILED} ${UGYV_TEST_PRECOMPILED}
                      DEPS Qt6::Core GTest::gtest)
ugyv_precompiled_host(ugyv_pch_widgets_test TEST HEADERS ${UGYV_WIDGETS_PRECOMPILED} ${UGYV_TEST_PRECOMPILED}
                      DEPS Qt6::Widgets GTest::gtest)
ugyv_precompiled_host(ugyv_pch_test TEST HEADERS ${UGYV_TEST_PRECOMPILED} DEPS GTest::gtest)

# Sets RESULT to TRUE when any of the libraries LIBS is one whose name matches
# PATTERN, or links one, directly or through the libraries it links.
function(ugyv_links result pattern)
  set(found FALSE)
  foreach(lib ${ARGN})
    if(lib MATCHES "${pattern}")
      set(found TRUE)
    elseif(TARGET ${lib})
      get_target_property(imported ${lib} IMPORTED)
      if(NOT imported)
        get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
        if(links)
          ugyv_links(found "${pattern}" ${links})
        endif()
      endif()
    endif()
    if(found)
      break()
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The precompiled header of a target of the given libraries: the widget
# headers' where they link Qt's widgets, else the Qt headers' where they link
# Qt. SUFFIX is "_test" for a test program.
function(ugyv_reuse_precompiled target suffix)
  ugyv_links(uses_widgets "^Qt6::Widgets$" ${ARGN})
  ugyv_links(uses_qt "^Qt6::" ${ARGN})
  if(uses_widgets)
    target_precompile_headers(${target} REUSE_FROM ugyv_pch_widgets${suffix})
  elseif(uses_qt)
    target_precompile_headers(${target} REUSE_FROM ugyv_pch_qt${suffix})
  endif()
endfunction()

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

include(${CMAKE_CURRENT_LIST_DIR}/AppLayers.cmake)

# Each library and test program compiles its sources in batches of one unity
# source: a batch parses the headers its sources share once. File-local names
# therefore are unique among the sources of a target.
option(UGYV_UNITY_BUILD "Compile the sources of a target in batches (unity build)" ON)
set(UGYV_UNITY_BATCH_SIZE 16 CACHE STRING "Sources of one unity batch")
# gcc's -Wsubobject-linkage takes a source included into a batch for a header
# and warns of every class there that derives from a file-local one (each
# TEST_F of a fixture in an anonymous namespace): in a batch that is no fault.
function(ugyv_unity_build target)
  if(UGYV_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${UGYV_UNITY_BATCH_SIZE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# The project's own sources build free of warnings: with UGYV_WERROR (on unless
# configured off) and gcc, the compiler of the build and CI, a warning in one
# fails its compile.
# Sources made in the build folder (moc's, the schema generator's) keep their
# warnings as warnings. The option goes on the target and the exception on the
# generated sources: a source with options of its own stays out of the unity
# batches.
option(UGYV_WERROR "Fail the compile of the project's own sources on a warning (gcc)" ON)
function(ugyv_warnings_are_errors target)
  if(NOT UGYV_WERROR OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Werror)
  get_target_property(sources ${target} SOURCES)
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp)
  endif()
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} generated)
    if(generated AND path MATCHES "\\.(cpp|c)$")
      set_property(SOURCE ${path} APPEND PROPERTY COMPILE_OPTIONS -Wno-error)
    endif()
  endforeach()
endfunction()

# ugyv_library(<name> [QT] DEPS <libs...>)
# A static library of the .cpp files of the current folder (not its subfolders).
# QT runs moc on its headers.
function(ugyv_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${UGYV_SOURCE_ROOT}/app ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT folder MATCHES "^\\.\\.")
    ugyv_check_app_layer(${name} ${folder} ${ARG_DEPS})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${UGYV_SOURCE_ROOT} ${UGYV_GENERATED_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  ugyv_reuse_precompiled(${name} "" ${ARG_DEPS})
  ugyv_warnings_are_errors(${name})
  ugyv_unity_build(${name})
endfunction()

# ugyv_test(<name> [NOQT] DEPS <libs...> [LABELS <labels...>] [SLOW <patterns...>] [TIMEOUT <s>])
# One test program of the *_test.cpp files of the current folder; every test case
# becomes a CTest test, run on Qt's offscreen platform. The test cases matching a
# SLOW pattern (GoogleTest filter patterns, "Suite.Case*") get the label `slow`
# besides LABELS; every test case still runs in the whole suite. The user's
# configuration folder of every test is one of the build's own, so that no
# test reads or writes the developer's registry values and keys. TIMEOUT
# gives each test case its own time limit instead of the run's.
function(ugyv_test name)
  cmake_parse_arguments(ARG "NOQT" "TIMEOUT" "DEPS;LABELS;SLOW" ${ARGN})
  set(timeout)
  if(ARG_TIMEOUT)
    set(timeout TIMEOUT ${ARG_TIMEOUT})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${UGYV_SOURCE_ROOT} ${UGYV_GENERATED_DIR})
  # moc runs only for a folder that declares a Qt object: most test programs
  # declare none, and moc's step and its compile would still run.
  file(GLOB headers ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(file ${sources} ${headers})
    file(STRINGS ${file} meta_object REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(meta_object)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      break()
    endif()
  endforeach()
  target_compile_options(${name} PRIVATE ${UGYV_TEST_OPTIMISATION})
  if(ARG_NOQT)
    target_precompile_headers(${name} REUSE_FROM ugyv_pch_test)
  else()
    ugyv_reuse_precompiled(${name} _test Qt6::Core ${ARG_DEPS})
  endif()
  ugyv_warnings_are_errors(${name})
  ugyv_unity_build(${name})
  include(GoogleTest)
  if(ARG_SLOW)
    list(JOIN ARG_SLOW ":" slow_filter)
    gtest_discover_tests(${name} TEST_FILTER "-${slow_filter}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "XDG_CONFIG_HOME=set:${CMAKE_BINARY_DIR}/test-config" LABELS "${ARG_LABELS}" ${timeout}
      DISCOVERY_TIMEOUT 30)
    gtest_discover_tests(${name} TEST_FILTER "${slow_filter}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "XDG_CONFIG_HOME=set:${CMAKE_BINARY_DIR}/test-config" LABELS "${ARG_LABELS};slow" ${timeout}
      DISCOVERY_TIMEOUT 30)
  else()
    gtest_discover_tests(${name}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "XDG_CONFIG_HOME=set:${CMAKE_BINARY_DIR}/test-config" LABELS "${ARG_LABELS}" ${timeout}
      DISCOVERY_TIMEOUT 30)
  endif()
endfunction()

# ugyv_sharded_test(<name> SHARDS <n> PROGRAM <test program> FILTER <GoogleTest filter>
#                   [ENVIRONMENT <vars...>] [PROPERTIES <properties...>])
# The cases the filter selects as n CTest tests, <name>.0 to <name>.<n-1>,
# each running every n-th of them (RunTestShard.cmake), so that they run at
# once. Under UGYV_TEST_BACKEND=server each starts a throw-away server of its own.
function(ugyv_sharded_test name)
  cmake_parse_arguments(ARG "" "SHARDS;PROGRAM;FILTER" "ENVIRONMENT;PROPERTIES" ${ARGN})
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}.${shard}
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${ARG_PROGRAM}> "-DFILTER=${ARG_FILTER}"
                     -DSHARDS=${ARG_SHARDS} -DSHARD=${shard} -P ${UGYV_SOURCE_ROOT}/cmake/RunTestShard.cmake)
    set_tests_properties(${name}.${shard} PROPERTIES ${ARG_PROPERTIES} ENVIRONMENT "${ARG_ENVIRONMENT}")
  endforeach()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)
