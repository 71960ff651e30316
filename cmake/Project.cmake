# Helpers shared by every folder: warnings and sanitizers, and the one way
# to add a library, a program, a folder's tests and a benchmark.

option(TESS_WERROR "Treat warnings as errors" OFF)
option(TESS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TESS_TSAN "Build with ThreadSanitizer" OFF)
option(TESS_FUZZ "Build the libFuzzer targets (Clang only)" OFF)
option(TESS_BENCH "Build the benchmarks" ON)

# An install is PREFIX/bin (the programs), PREFIX/lib (the platform),
# PREFIX/lib/tessarine (what the emulator places on a device: the keyboard
# library and the settings program) and PREFIX/share/tessarine (the resource
# tree's sources); installed programs find the platform relative to
# themselves, so a prefix can be moved.
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")

set(TESS_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)

function(tess_target_defaults target)
    target_compile_options(${target} PRIVATE ${TESS_WARNINGS})
    if(TESS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(TESS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TESS_FUZZ)
    # Coverage for libFuzzer in everything the targets link; the targets
    # themselves add the fuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TESS_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Whether PATH lies inside one of the FOLDERS, compared as path prefixes
# rather than patterns, so that a folder's name may hold any character.
function(tess_inside_any out path)
    foreach(folder ${ARGN})
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# The folders below DIR that have a CMakeLists.txt of their own, sorted.
function(tess_folders_with_build_files out dir)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
    set(folders "")
    foreach(list_file ${lists})
        get_filename_component(folder ${list_file} DIRECTORY)
        list(APPEND folders ${folder})
    endforeach()
    list(SORT folders)
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The sources of the folder DIR: every .cpp below it, except those in a
# tests/ folder and those of any folder below DIR that has a CMakeLists.txt
# of its own (that folder builds its own target, so a new library beside or
# inside another never takes its sources). Adding a file to a module needs
# no CMake edit.
function(tess_glob_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    tess_folders_with_build_files(owners ${dir})
    set(kept "")
    foreach(source ${found})
        file(RELATIVE_PATH relative ${dir} ${source})
        tess_inside_any(owned ${source} ${owners})
        if(NOT owned AND NOT relative MATCHES "(^|/)tests/")
            list(APPEND kept ${source})
        endif()
    endforeach()
    set(${out} ${kept} PARENT_SCOPE)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt and is
# not already added, nearest first (a folder inside one that has its own
# CMakeLists.txt is that one's to add). A new library folder needs no edit
# of its parent.
function(tess_add_subfolders)
    tess_folders_with_build_files(folders ${CMAKE_CURRENT_SOURCE_DIR})
    get_property(added DIRECTORY PROPERTY SUBDIRECTORIES)
    foreach(folder ${folders})
        tess_inside_any(inner ${folder} ${folders})
        if(NOT inner AND NOT folder IN_LIST added)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# Drops from the list OUT the sources whose file names follow EXCLUDE.
function(tess_exclude_sources out)
    set(kept ${${out}})
    foreach(name ${ARGN})
        list(FILTER kept EXCLUDE REGEX "/${name}$")
    endforeach()
    set(${out} ${kept} PARENT_SCOPE)
endfunction()

# tess_add_library(NAME DIR [lib...] [SHARED|MODULE|OBJECT] [EXCLUDE file...]
#                  [PRIVATE lib...] [SOURCES file...])
# A library from the sources of DIR (see tess_glob_sources), or from the
# SOURCES given, less the files named after EXCLUDE (by file name, as
# main.cpp). Static unless SHARED, MODULE or OBJECT is given. The libraries
# that follow DIR are linked publicly, those after PRIVATE privately. Code
# includes its headers from the project root. With no sources yet a static
# library is an interface library, so a folder can be wired up before its
# first file lands.
function(tess_add_library name dir)
    cmake_parse_arguments(PARSE_ARGV 2 arg "SHARED;MODULE;OBJECT" "" "EXCLUDE;PRIVATE;SOURCES")
    if(arg_SOURCES)
        set(sources ${arg_SOURCES})
    else()
        tess_glob_sources(sources ${dir})
    endif()
    tess_exclude_sources(sources ${arg_EXCLUDE})
    if(arg_SHARED)
        set(kind SHARED)
    elseif(arg_MODULE)
        set(kind MODULE)
    elseif(arg_OBJECT)
        set(kind OBJECT)
    else()
        set(kind STATIC)
    endif()
    if(NOT sources AND kind STREQUAL "STATIC")
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${arg_UNPARSED_ARGUMENTS} ${arg_PRIVATE})
        return()
    endif()
    add_library(${name} ${kind} ${sources})
    tess_target_defaults(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS} PRIVATE ${arg_PRIVATE})
endfunction()

# tess_add_executable(NAME [lib...] [DIR dir] [SOURCES file...] [EXCLUDE file...]
#                     [OUTPUT_DIRECTORY dir])
# A program from the sources of DIR and the SOURCES given, less EXCLUDE,
# linked with the libraries given; written to OUTPUT_DIRECTORY when given.
function(tess_add_executable name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIR;OUTPUT_DIRECTORY" "SOURCES;EXCLUDE")
    set(sources ${arg_SOURCES})
    if(arg_DIR)
        tess_glob_sources(found ${arg_DIR})
        list(APPEND sources ${found})
    endif()
    tess_exclude_sources(sources ${arg_EXCLUDE})
    add_executable(${name} ${sources})
    tess_target_defaults(${name})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS})
    if(arg_OUTPUT_DIRECTORY)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY})
    endif()
endfunction()

# Test programs spend their time in the product's code, which keeps its own
# optimisation; optimising GoogleTest's templates at -O3 costs a third of a
# test file's compile time for nothing.
set(TESS_TEST_COMPILE_OPTIONS $<$<CONFIG:Release>:-Og>)

# The test programs share one precompiled header of GoogleTest and
# GoogleMock, so those headers are parsed once per build instead of once per
# test file (about 2.5 s each). ccache caches files that use it only when
# told to ignore the header's time stamps and macros.
function(tess_use_test_pch target)
    if(NOT TARGET tess_test_pch)
        set(anchor ${PROJECT_BINARY_DIR}/tess_test_pch.cpp)
        file(CONFIGURE OUTPUT ${anchor}
            CONTENT "// Compiles the test programs' precompiled header.\nint main() { return 0; }\n")
        # A program like them, so that the header is compiled with the same
        # code model (-fPIE) as the files that use it.
        add_executable(tess_test_pch ${anchor})
        tess_test_target_settings(tess_test_pch)
        target_precompile_headers(tess_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} REUSE_FROM tess_test_pch)
endfunction()

# What every test program and the precompiled header they share are compiled
# with; the header is only usable by files compiled the same way.
function(tess_test_target_settings target)
    tess_target_defaults(${target})
    target_compile_options(${target} PRIVATE ${TESS_TEST_COMPILE_OPTIONS})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
    target_compile_definitions(${target} PRIVATE
        TESS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        TESS_BINARY_DIR="${PROJECT_BINARY_DIR}")
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
        set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
            "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
    endif()
endfunction()

# One GoogleTest executable from DIR/tests/ (every .cpp below it but those
# in tests/fixtures/, which hold sources of helper programs and libraries
# built on their own), linked with LIBS. Tests know where the sources and
# the build lie, and find their data in the repository.
function(tess_add_tests name dir)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
    list(FILTER test_sources EXCLUDE REGEX "/tests/fixtures/")
    if(NOT test_sources)
        return()
    endif()
    add_executable(${name} ${test_sources})
    tess_test_target_settings(${name})
    tess_use_test_pch(${name})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# One Google Benchmark program from SOURCE, linked with LIBS; its main
# (bench/support) prints the ratios to the peers the program names.
function(tess_add_bench name source)
    tess_add_executable(${name} ${ARGN} tess_bench_main SOURCES ${source})
    target_compile_definitions(${name} PRIVATE TESS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               TESS_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# tess_add_test_skin(TESTS SOURCE DEFINE)
# Compiles the skin source SOURCE (a file in the folder's tests/fixtures/)
# at build time for the test program TESTS, which finds the binary skin at
# the path that the compile definition DEFINE holds.
function(tess_add_test_skin tests source define)
    if(NOT TARGET ${tests})
        return()
    endif()
    get_filename_component(stem ${source} NAME_WE)
    set(input ${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/${source})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${stem}.skin)
    add_custom_command(OUTPUT ${output}
        COMMAND tessarine-skinc ${input} ${output}
        DEPENDS tessarine-skinc ${input}
        COMMENT "Compiling the test skin ${source}"
        VERBATIM)
    add_custom_target(${tests}_skin DEPENDS ${output})
    add_dependencies(${tests} ${tests}_skin)
    target_compile_definitions(${tests} PRIVATE ${define}="${output}")
endfunction()
