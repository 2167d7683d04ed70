# Builds the case NAME, target TARGET in BUILD_DIR, and passes only if the
# build fails with CHECK in the compiler's messages: the call was rejected,
# and for that reason. The paths in the messages hold the case's name, which
# may hold CHECK too, so the name is taken out before the search.
execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET} --config ${CONFIG}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} compiled: its call was not rejected")
endif()
string(REPLACE "${NAME}" "" messages "${output}")
string(FIND "${messages}" "${CHECK}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${TARGET} did not compile, but its messages do not name ${CHECK}:\n${output}")
endif()
message(STATUS "${TARGET} was rejected by ${CHECK}")
