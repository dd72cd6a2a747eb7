# Fuzz harnesses of the parsers of outside input (tests/fuzz/<name>/).
#
# ugyv_fuzz(<name> DEPS <libs...>)
# One harness of the .cpp files of the current folder, which define
#   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
# In the normal build it links the replay main beside this file and becomes a
# CTest test that feeds the function every file of the folder's corpus/
# subfolder once (quick, no fuzzing). With UGYV_FUZZ=ON (clang only) the whole
# tree is instrumented and the harness links libFuzzer; scripts/fuzz.sh fuzzes
# one harness so, and its test replays the corpus under the sanitizers.

option(UGYV_FUZZ "Build the fuzz harnesses with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)

set(UGYV_FUZZ_REPLAY_MAIN ${CMAKE_CURRENT_LIST_DIR}/FuzzReplayMain.cpp)

if(UGYV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "UGYV_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
  endif()
  # Every library is instrumented for coverage and checked; only the
  # harnesses link the fuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(ugyv_fuzz name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  if(UGYV_FUZZ)
    add_executable(${name} ${sources})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # libFuzzer runs each input of the corpus once and stops.
    add_test(NAME ${name} COMMAND ${name} -runs=0 ${corpus})
  else()
    add_executable(${name} ${sources} ${UGYV_FUZZ_REPLAY_MAIN})
    add_test(NAME ${name} COMMAND ${name} ${corpus})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${UGYV_SOURCE_ROOT} ${UGYV_GENERATED_DIR})
  ugyv_warnings_are_errors(${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS fuzz)
endfunction()
