# What the Windows cross build needs beyond the sources: Google Test built from Debian's
# sources, the JSON library's headers, and a runtime linked in statically so that every
# program and the module need only KERNEL32.dll and the C runtime DLL.

# Google Test from /usr/src/googletest (its targets GTest::gtest and GTest::gtest_main),
# built before our warning flags apply to it.
set(ATMOSPHERE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "Google Test's sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${ATMOSPHERE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# nlohmann/json is headers only; its folder is linked into the build tree so that the build
# machine's /usr/include never comes before the toolchain's own headers.
set(ATMOSPHERE_JSON_HEADERS /usr/include/nlohmann CACHE PATH "nlohmann/json's header folder")
set(json_include ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${ATMOSPHERE_JSON_HEADERS} ${json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${json_include})

# libstdc++, libgcc and winpthread linked into each program and the module.
add_link_options(-static)

# Test programs list their tests when ctest runs (under wine, in the test preset's prefix),
# not while they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
