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
# A phone fetches the wasm over its network, then waits while the game starts: the game's code
# optimised for speed, the libraries for size (tools/web builds them -Oz), all of it optimised
# across files at the link, which is for size.
# Against -O3 with emulated exceptions: 0.9 MB smaller, 0.2 MB less over the wire, and the
# start and the frame as quick; -Oz everywhere is 30 KB smaller again but starts 1.7 times slower.
set(POMELO_WEB_COMPILE_OPT "-O3" CACHE STRING "The game's own code's optimisation")
set(POMELO_WEB_LINK_OPT "-Oz" CACHE STRING "The link's optimisation, over everything")
set(POMELO_WEB_ONCE_OPT "-Os" CACHE STRING "The optimisation of the code run once, at the start")
set(CMAKE_C_FLAGS_RELEASE "${POMELO_WEB_COMPILE_OPT} -flto -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${POMELO_WEB_COMPILE_OPT} -flto -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "${POMELO_WEB_LINK_OPT} -flto")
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
