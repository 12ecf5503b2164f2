# Compiles record_message_guards.cpp as it stands, which must succeed, and once per guard,
# which must fail with the guard's own complaint. Run as a test:
#   cmake -DCXX=<compiler> -DINCLUDE=<class layer include dir> -DSOURCE=<file> -P record_message_guards.cmake
function(compile_case define out_result out_text)
    set(flags -std=c++17 -fsyntax-only -I${INCLUDE} ${SOURCE})
    if(define)
        list(APPEND flags -D${define})
    endif()
    execute_process(COMMAND ${CXX} ${flags} RESULT_VARIABLE result ERROR_VARIABLE text OUTPUT_VARIABLE text)
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

compile_case("" result text)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the guards' file does not compile as it stands:\n${text}")
endif()

# Each guard and a text its compiler message must hold (so that it fails for its reason).
set(guards
    "GUARD_WRONG_HANDLER|the handler does not take the record its message declares"
    "GUARD_OWNING_HANDLER_OF_SENT|the handler does not take the record its message declares"
    "GUARD_TAKE_OF_SENT|'Take' is not a member of 'FillMessage'"
    "GUARD_SEND_OF_POSTED|'Send' is not a member of 'PositionPostedMessage'")
foreach(guard IN LISTS guards)
    string(REPLACE "|" ";" parts "${guard}")
    list(GET parts 0 define)
    list(GET parts 1 expected)
    compile_case(${define} result text)
    if(result EQUAL 0)
        message(FATAL_ERROR "${define} compiled; it must not")
    endif()
    string(REPLACE "‘" "'" text "${text}")
    string(REPLACE "’" "'" text "${text}")
    string(FIND "${text}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${define} failed, but not with \"${expected}\":\n${text}")
    endif()
    message(STATUS "${define} refused as it must be")
endforeach()
