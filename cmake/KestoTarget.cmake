# One place that gives every target of the project the same language level, warnings, sanitizers and
# include roots.

# The folder of the current CMakeLists.txt relative to the project ("net", "tools/demoserver", ...).
function(kesto_source_folder out)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

function(kesto_apply_options target)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    # g++ 12 reports overlapping or oversized copies inside std::string code at -O2 and -O3 that cannot
    # happen (known false positives of -Wrestrict and -Wstringop-overflow); they would fail optimised
    # -Werror builds.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overflow)
    endif()
    if(KESTO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # Tests may include everything, their own "tests/..." headers too.
    kesto_source_folder(folder)
    if(folder MATCHES "^tests(/|$)")
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    endif()
    if(KESTO_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                 -fno-omit-frame-pointer)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# kesto_include_root(name scope [HEADERS h ...]): the include root of a library, a folder of the build
# tree holding a link to the library's own source folder (or, with HEADERS, links to just those of its
# headers), so "net/uBuffer.h" resolves there. Added with `scope`, it lets a library see its own folder
# and exactly the folders of the libraries it links; the layer table decides what those may be.
function(kesto_include_root name scope)
    cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
    kesto_source_folder(folder)
    set(root "${PROJECT_BINARY_DIR}/include/${name}")
    file(REMOVE_RECURSE "${root}")
    if(ARG_HEADERS)
        file(MAKE_DIRECTORY "${root}/${folder}")
        foreach(header IN LISTS ARG_HEADERS)
            file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
        endforeach()
    else()
        cmake_path(GET folder PARENT_PATH parent)
        file(MAKE_DIRECTORY "${root}/${parent}")
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${name} ${scope} "${root}")
endfunction()

# kesto_add_library(name SOURCES a.cpp b.cpp ... DEPENDS lib ... [HEADERS h ...])
# DEPENDS are public (a dependent sees their folders too), PRIVATE_DEPENDS are for system libraries.
# HEADERS narrows what dependents see of the folder to those headers. A folder without sources yet
# becomes an interface library, so the layer arrows hold from the start.
function(kesto_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS;HEADERS" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
        kesto_apply_options(${name})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
        set(scope INTERFACE)
    endif()
    # Test libraries have the project root from kesto_apply_options.
    kesto_source_folder(folder)
    if(NOT folder MATCHES "^tests(/|$)")
        kesto_include_root(${name} ${scope} HEADERS ${ARG_HEADERS})
    endif()
endfunction()

# kesto_add_executable(name SOURCES ... DEPENDS ...)
function(kesto_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    kesto_apply_options(${name})
endfunction()

# kesto_add_test(name SOURCES ... DEPENDS ...): one GoogleTest binary whose cases ctest discovers; they
# run with KESTO_TEST_ENVIRONMENT (tests/CMakeLists.txt: the tests' own fontconfig file).
function(kesto_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    kesto_add_executable(${name} SOURCES ${ARG_SOURCES} DEPENDS ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
    # GoogleTest's header costs seconds per file: parse it once per test binary.
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300
        ENVIRONMENT "${KESTO_TEST_ENVIRONMENT}")
endfunction()
