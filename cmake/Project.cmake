# Helpers shared by every folder: warnings, globbed libraries and one
# GoogleTest executable per folder's tests/.

option(TESS_WERROR "Treat warnings as errors" OFF)
option(TESS_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TESS_TSAN "Build with ThreadSanitizer" OFF)
option(TESS_FUZZ "Build the libFuzzer targets (Clang only)" OFF)
option(TESS_BENCH "Build the benchmarks" ON)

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

# Sources of a folder: every .cpp below DIR except tests/, bench and fuzz
# targets, so that adding a file to a module needs no CMake edit.
function(tess_glob_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/tests/")
    # A sub-folder with its own CMakeLists.txt builds its own target.
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
    foreach(list_file ${nested})
        get_filename_component(sub ${list_file} DIRECTORY)
        list(FILTER found EXCLUDE REGEX "^${sub}/")
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# One GoogleTest executable from DIR/tests/*.cpp, linked with LIBS.
function(tess_add_tests name dir)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
    # tests/fixtures/ holds sources of helper programs and libraries, built on their own.
    list(FILTER test_sources EXCLUDE REGEX "/tests/fixtures/")
    if(NOT test_sources)
        return()
    endif()
    add_executable(${name} ${test_sources})
    tess_target_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        TESS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        TESS_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# A static library from every .cpp below DIR (tests excluded), linked with
# the libraries that follow. With no sources yet it is an interface library,
# so folders can be wired up before their first file lands.
function(tess_add_library name dir)
    tess_glob_sources(sources ${dir})
    if(sources)
        add_library(${name} STATIC ${sources})
        tess_target_defaults(${name})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()
