# Precompiled headers. Parsing <windows.h>, the class layer's headers and the standard library
# took most of every file's compile, so each C++ file starts from a parsed image of them
# instead (the compiler's -include of a header whose .gch lies beside it).
#
# Three images: the class layer's own (its headers read its export definition), one for the
# program's modules and one with GoogleTest for the test programs. Every C++ target uses one;
# that is sound only while its compile options match the image's and its own definitions are
# ones these headers never read (export macros, library switches). The compiler checks that,
# and a file that cannot use its image fails to build (-Werror=invalid-pch) rather than quietly
# parsing everything again.
#
# Test code (everything under tests/ but the benchmarks) is compiled with -Og: it checks the
# program rather than being it, and after the headers, optimising the many test bodies was
# the larger part of its compile. Its image is compiled the same way, as the compiler insists.
#
# Not target_precompile_headers: the header it generates declares itself a system header,
# which would silence every warning in the class layer's headers.
set(TOLVAN_PCH_PROGRAM_HEADERS
    <winsock2.h> <afxwin.h> <afxcmn.h> <afxext.h> <afxdlgs.h> <afxmt.h>
    <algorithm> <atomic> <functional> <map> <memory> <mutex> <set> <string> <thread> <vector>)
set(TOLVAN_PCH_TEST_HEADERS ${TOLVAN_PCH_PROGRAM_HEADERS} <gtest/gtest.h>)

# tolvan_pch_image(NAME HEADERS h... INCLUDES_FROM targets... [DEFINITIONS d...] [OPTIONS o...])
# An object library compiles the headers as one C++ header (its object is the image); a
# custom target NAME puts the image beside NAME.h, the header its users include.
function(tolvan_pch_image name)
    cmake_parse_arguments(P "" "" "HEADERS;INCLUDES_FROM;DEFINITIONS;OPTIONS" ${ARGN})
    set(dir ${CMAKE_BINARY_DIR}/pch/${name})
    set(text "")
    foreach(header ${P_HEADERS})
        string(APPEND text "#include ${header}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${dir}/${name}.h CONTENT "${text}")
    # The image is compiled from a copy: compiling NAME.h itself would find its old image.
    file(CONFIGURE OUTPUT ${dir}/image/${name}.cpp CONTENT "${text}")
    add_library(${name}_image OBJECT ${dir}/image/${name}.cpp)
    set_source_files_properties(${dir}/image/${name}.cpp PROPERTIES COMPILE_OPTIONS "-x;c++-header")
    foreach(library ${P_INCLUDES_FROM})
        # Outside libraries' headers stay system headers, as for their users.
        get_target_property(imported ${library} IMPORTED)
        set(system)
        if(imported)
            set(system SYSTEM)
        endif()
        target_include_directories(${name}_image ${system} PRIVATE
            $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_compile_definitions(${name}_image PRIVATE ${P_DEFINITIONS})
    target_compile_options(${name}_image PRIVATE ${P_OPTIONS})
    add_custom_command(OUTPUT ${dir}/${name}.h.gch
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_OBJECTS:${name}_image> ${dir}/${name}.h.gch
        DEPENDS $<TARGET_OBJECTS:${name}_image> ${name}_image
        COMMENT "Precompiled headers ${name}"
        VERBATIM)
    add_custom_target(${name} DEPENDS ${dir}/${name}.h.gch)
    set(TOLVAN_PCH_${name} ${dir}/${name}.h PARENT_SCOPE)
    set(TOLVAN_PCH_${name}_OPTIONS ${P_OPTIONS} PARENT_SCOPE)
endfunction()

# Every C++ source of TARGET starts from image NAME and is compiled again when it changes.
function(tolvan_use_pch_image target name)
    set(header ${TOLVAN_PCH_${name}})
    add_dependencies(${target} ${name})
    target_compile_options(${target} PRIVATE ${TOLVAN_PCH_${name}_OPTIONS}
        "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${header}>"
        $<$<COMPILE_LANGUAGE:CXX>:-Werror=invalid-pch>)
    # The compiler names no precompiled header among a file's dependencies.
    get_target_property(target_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
        if(source MATCHES "\\.cpp$" AND NOT source MATCHES "^\\$<")
            get_filename_component(source ${source} ABSOLUTE BASE_DIR ${target_dir})
            set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY
                         OBJECT_DEPENDS ${header}.gch)
        endif()
    endforeach()
endfunction()

function(tolvan_collect_targets directory out)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(children DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(child ${children})
        tolvan_collect_targets(${child} child_targets)
        list(APPEND targets ${child_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every C++ target of the tree its image; called once all modules are added, so a new
# module or test program gets it without a word in its own CMakeLists.txt.
function(tolvan_precompile_common_headers)
    tolvan_collect_targets(${CMAKE_SOURCE_DIR} targets)
    set(tests_dir ${CMAKE_SOURCE_DIR}/tests)
    tolvan_pch_image(tolvan_pch_afx HEADERS ${TOLVAN_PCH_PROGRAM_HEADERS}
                     INCLUDES_FROM tolvanafx DEFINITIONS TOLVANAFX_BUILD)
    tolvan_pch_image(tolvan_pch_program HEADERS ${TOLVAN_PCH_PROGRAM_HEADERS}
                     INCLUDES_FROM tolvanafx)
    if(TOLVAN_BUILD_TESTS)
        tolvan_pch_image(tolvan_pch_tests HEADERS ${TOLVAN_PCH_TEST_HEADERS}
                         INCLUDES_FROM tolvanafx dep::gtest OPTIONS -Og)
    endif()
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        get_target_property(source_dir ${target} SOURCE_DIR)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(benchmark ${target} TOLVAN_BENCHMARK)
        cmake_path(IS_PREFIX tests_dir "${source_dir}" NORMALIZE test_code)
        if(target STREQUAL "tolvanafx")
            tolvan_use_pch_image(${target} tolvan_pch_afx)
        elseif(TOLVAN_BUILD_TESTS AND test_code AND NOT benchmark)
            tolvan_use_pch_image(${target} tolvan_pch_tests)
        else()
            tolvan_use_pch_image(${target} tolvan_pch_program)
        endif()
    endforeach()
endfunction()
