# Runs BridgeDriver in a Java VM and judges the run: exit status 0 (the back key's exit), the
# driver's summary with no failure, and nothing printed after the back key.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(launcher "")
if(PRELOAD)
    set(launcher ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD}
                 ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1)
endif()
execute_process(
    COMMAND ${launcher} ${JAVA} -Xcheck:jni -cp ${CLASSPATH} org.stagekit.test.BridgeDriver ${MODE} ${GAME_LIBRARY}
            ${SHIM_LIBRARY} ${WORK}/
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    TIMEOUT 120)
file(REMOVE_RECURSE ${WORK})
message("${output}")

set(problems "")
if(NOT status STREQUAL "0")
    string(APPEND problems "exit status ${status}, expected 0\n")
endif()
if(NOT output MATCHES "bridge checks finished with 0 failures")
    string(APPEND problems "the driver did not finish its checks cleanly\n")
endif()
if(output MATCHES "still running after the back key")
    string(APPEND problems "the process went on after callBackOnKeyBack\n")
endif()
if(output MATCHES "WARNING in native method" OR errors MATCHES "WARNING in native method")
    string(APPEND problems "the JVM reported a JNI misuse\n")
endif()
if(problems)
    message(FATAL_ERROR "${problems}--- stderr ---\n${errors}")
endif()
