# An "area" is a static library made of every .cpp below the given folders. An area whose folders hold
# no sources yet is simply not created, so the tree builds at every step of its growth.
function(offroad_area name)
    set(sources "")
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    endif()
endfunction()

# target_link_libraries for an area that may not exist yet; linked targets that do not exist are skipped.
function(offroad_area_link name)
    if(NOT TARGET ${name})
        return()
    endif()
    set(args "")
    foreach(item IN LISTS ARGN)
        if(item MATCHES "^(PUBLIC|PRIVATE|INTERFACE)$" OR item MATCHES "::" OR TARGET ${item})
            list(APPEND args ${item})
        endif()
    endforeach()
    target_link_libraries(${name} ${args})
endfunction()

# One test executable per folder of tests; every test runs in its own process under CTest.
function(offroad_test_folder name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE offroad_test_support GTest::gtest GTest::gmock ${ARGN})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;OFFROAD_TEST=1")
endfunction()
