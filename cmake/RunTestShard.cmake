# cmake -DPROGRAM=<test program> -DFILTER=<GoogleTest filter> -DSHARDS=<n> -DSHARD=<i>
#       -P RunTestShard.cmake
# Runs every n-th case the filter selects, from the i-th on, named in a filter
# of their own: GoogleTest's shard variables would reach the test program's
# children (the other workstations run it again) and leave them no case.
execute_process(COMMAND ${PROGRAM} --gtest_filter=${FILTER} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its cases: ${status}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(cases)
set(index 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+\\.)")
    set(suite ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  ([^ ]+)")
    math(EXPR turn "${index} % ${SHARDS}")
    if(turn EQUAL SHARD)
      list(APPEND cases ${suite}${CMAKE_MATCH_1})
    endif()
    math(EXPR index "${index} + 1")
  endif()
endforeach()
if(NOT cases)
  message(STATUS "No case falls to shard ${SHARD} of ${SHARDS}")
  return()
endif()
list(JOIN cases ":" own)
execute_process(COMMAND ${PROGRAM} --gtest_filter=${own} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
