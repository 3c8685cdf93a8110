# The libraries of the browser build, as tools/web built them from Debian's sources into the
# prefix it passes as CMAKE_FIND_ROOT_PATH, under the target names the native build finds them
# by. There is no fontconfig: the page carries its fonts.

# How C++ exceptions are thrown: wasm (the engine's own exception handling) or js (emulated
# with JavaScript calls around every call that may throw).
set(POMELO_WEB_EXCEPTIONS wasm CACHE STRING "wasm or js")
if(POMELO_WEB_EXCEPTIONS STREQUAL "wasm")
  set(pomelo_exceptions -fwasm-exceptions)
else()
  set(pomelo_exceptions -fexceptions)
endif()
add_compile_options(${pomelo_exceptions})
# A phone fetches the wasm over its network: built for size, and the game's own code optimised
# across its files at the link (the libraries are built apart). Against -O3 with emulated
# exceptions this is 0.45 MB smaller, 45 KB less over the wire, and a frame as quick.
set(CMAKE_C_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -flto -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Oz -flto")
# Warnings are g++'s to police (tools/test); clang 14 reads some of them more widely.
add_compile_options(-Wno-error -Wno-deprecated-experimental-coroutine)
add_link_options(${pomelo_exceptions})

find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(PNG REQUIRED)

find_path(POMELO_SQLITE_INCLUDE sqlite3.h REQUIRED)
find_library(POMELO_SQLITE_LIBRARY sqlite3 REQUIRED)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${POMELO_SQLITE_INCLUDE})
target_link_libraries(SQLite::SQLite3 INTERFACE ${POMELO_SQLITE_LIBRARY})

if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
add_library(PkgConfig::SDL2TTF INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2TTF INTERFACE SDL2_ttf::SDL2_ttf-static)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)

# nlohmann-json is headers only: the system's copy, alone, so no other system header is seen.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${CMAKE_BINARY_DIR}/json)

find_package(Threads REQUIRED)
