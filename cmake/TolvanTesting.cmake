# One CTest entry per test executable; each runs under Wine through tools/wine-run.sh.
tolvan_import(dep::gtest libgtest.a)
tolvan_import(dep::gtest_main libgtest_main.a dep::gtest)
tolvan_import(dep::benchmark libbenchmark.a shlwapi)
set_property(TARGET dep::benchmark APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS BENCHMARK_STATIC_DEFINE)
tolvan_import(dep::benchmark_main libbenchmark_main.a dep::benchmark)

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
        # The longest programs show windows: a higher cost starts them first. Each counts as two
        # processors (the terminal or test host, its Wine server and X display, the simulator),
        # so that those running side by side leave each other the time their waits allow.
        set_tests_properties(${name} PROPERTIES COST 1000 PROCESSORS 2)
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
