# One CTest entry per test executable; each runs under Wine through tools/wine-run.sh.
tolvan_import(dep::gtest libgtest.a)
tolvan_import(dep::gtest_main libgtest_main.a dep::gtest)
tolvan_import(dep::benchmark libbenchmark.a shlwapi)
set_property(TARGET dep::benchmark APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS BENCHMARK_STATIC_DEFINE)
tolvan_import(dep::benchmark_main libbenchmark_main.a dep::benchmark)

# About how many seconds the longest window test programs run on a quiet 8-core machine; ctest
# starts them in that order (a build folder's own record of earlier runs takes over once it
# has one). The others take about a minute or less.
set(TOLVAN_LONG_TEST_SECONDS
    chart_live_bars_scenario_test=290 console_scenario_test=225 login_scenario_test=215
    charts_scenario_test=200 chart_ticks_scenario_test=200 chart_input_scenario_test=175
    mainwindow_desk_scenario_test=165 board_scenario_test=160 board_hours_scenario_test=155
    console_fault_scenario_test=135 core_crash_handler_test=130 trade_panel_scenario_test=130
    mainwindow_desk_reply_scenario_test=140 mainwindow_desk_reply_loss_scenario_test=140
    panel_actions_scenario_test=130 panel_market_times_scenario_test=120 board_input_scenario_test=120
    chart_days_scenario_test=100)

function(tolvan_test_seconds name out)
    set(seconds 60)
    foreach(entry ${TOLVAN_LONG_TEST_SECONDS})
        if(entry MATCHES "^${name}=([0-9]+)$")
            set(seconds ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${out} ${seconds} PARENT_SCOPE)
endfunction()

# tolvan_add_test(NAME SOURCES files... LIBS libs... [NO_WINDOWS] [TIMEOUT s])
# A test program that shows windows runs on a desktop of its own (tools/wine-desktop.sh: its
# own X display, Wine prefix and installation folders), where the pointer, the focus and the
# foreground window are its alone; such programs run side by side. NO_WINDOWS programs show
# none and share the build's folders and the default prefix.
function(tolvan_add_test name)
    cmake_parse_arguments(T "NO_WINDOWS;GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} tolvan_testsupport dep::gtest)
    if(T_NO_WINDOWS)
        add_test(NAME ${name} COMMAND ${name} --gtest_color=no
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    else()
        add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tools/wine-desktop.sh $<TARGET_FILE:${name}>
                 --gtest_color=no WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
        # The longest programs show windows: a higher cost starts them first, the longest of
        # them before the rest, so that none is left running alone at the end of a run. Each
        # counts as two processors (the terminal or test host, its Wine server and X display,
        # the simulator), so that those running side by side leave each other the time their
        # waits allow.
        tolvan_test_seconds(${name} seconds)
        math(EXPR cost "1000 + ${seconds}")
        set_tests_properties(${name} PROPERTIES COST ${cost} PROCESSORS 2)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 600)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# tolvan_add_terminal_test(NAME SOURCES files... [LIBS libs...] [INCLUDES dirs...] [TIMEOUT s])
# A test program that drives Tolvan.exe against the simulator, through the shared terminal
# harness (tests/login); Tolvan.exe is built before it.
function(tolvan_add_terminal_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;INCLUDES" ${ARGN})
    set(timeout)
    if(T_TIMEOUT)
        set(timeout TIMEOUT ${T_TIMEOUT})
    endif()
    tolvan_add_test(${name} SOURCES ${T_SOURCES} LIBS ${T_LIBS} tolvan_terminal_harness dep::gtest_main ${timeout})
    if(T_INCLUDES)
        target_include_directories(${name} PRIVATE ${T_INCLUDES})
    endif()
    add_dependencies(${name} Tolvan)
endfunction()

# tolvan_add_benchmark(NAME SOURCES files... LIBS libs...): built, run by hand.
function(tolvan_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} dep::benchmark)
    # Measures at the program's optimisation, not the test code's (cmake/TolvanPch.cmake).
    set_property(TARGET ${name} PROPERTY TOLVAN_BENCHMARK ON)
endfunction()
