# The libraries of the browser build, as tools/web built them from Debian's sources into the
# prefix it passes as CMAKE_FIND_ROOT_PATH, under the target names the native build finds them
# by. There is no fontconfig: the page carries its fonts.

add_compile_options(-fexceptions)
# Warnings are g++'s to police (tools/test); clang 14 reads some of them more widely.
add_compile_options(-Wno-error -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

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
