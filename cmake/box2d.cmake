# Box2D: compiled with the game from Debian's source of the packaged version, which
# tools/install-deps unpacks into build/deps; the system's shared library where that source is
# missing. Box2D is most of a physics step, and Debian's library is built -O2 with its asserts
# on and called across the shared library's boundary. Here it is one unit at -O3 without
# asserts, so that its own calls inline, and with g++ its optimiser is guided by a profile: a
# short run of what the game asks of it (cmake/box2d/train.cpp) is played on an instrumented
# build first. Whichever way it is built, its floating point is the same (no fast-math, no
# wider instruction set): every step is bit for bit what the packaged library makes.
set(POMELO_BOX2D_SOURCE "${PROJECT_SOURCE_DIR}/build/deps/box2d-2.4.1"
    CACHE PATH "Box2D's unpacked source tree (tools/install-deps makes it); empty: the system's")

if(NOT (POMELO_BOX2D_SOURCE AND EXISTS "${POMELO_BOX2D_SOURCE}/src/dynamics/b2_world.cpp"))
  message(STATUS "Box2D: the system's library (tools/install-deps unpacks its source)")
  find_package(box2d REQUIRED)
  return()
endif()
message(STATUS "Box2D: compiled from ${POMELO_BOX2D_SOURCE}")

# The game defines b2Timer itself (platform/physics/body_registry.cpp): the library's is left out.
file(GLOB_RECURSE box2d_sources CONFIGURE_DEPENDS "${POMELO_BOX2D_SOURCE}/src/*.cpp")
list(FILTER box2d_sources EXCLUDE REGEX "/b2_timer\\.cpp$")
list(TRANSFORM box2d_sources REPLACE "(.+)" "#include \"\\1\"")
list(JOIN box2d_sources "\n" box2d_unit)

# pomelo_box2d_library(NAME OPTION...): the library as one unit of its own, with only its own
# options: none of the game's warnings or sanitizers, whatever the build type.
function(pomelo_box2d_library name)
  set(unit "${CMAKE_BINARY_DIR}/box2d/${name}/box2d.cpp")
  file(CONFIGURE OUTPUT "${unit}" CONTENT "${box2d_unit}\n" @ONLY)
  add_library(${name} STATIC "${unit}")
  target_include_directories(${name} SYSTEM PUBLIC "${POMELO_BOX2D_SOURCE}/include")
  target_include_directories(${name} PRIVATE "${POMELO_BOX2D_SOURCE}/src")
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "-O3;-w;${ARGN}"
                                           COMPILE_DEFINITIONS NDEBUG)
endfunction()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT POMELO_SANITIZE AND NOT POMELO_FUZZ)
  # Both builds name their counts alike, so the second finds what the first's run wrote.
  set(profile "${CMAKE_BINARY_DIR}/box2d/profile/")
  set(profile_names -dumpdir "${profile}" -dumpbase box2d)
  pomelo_box2d_library(pomelo_box2d_profiling -fprofile-generate -fprofile-update=single
                       ${profile_names})
  add_executable(pomelo_box2d_train "${PROJECT_SOURCE_DIR}/cmake/box2d/train.cpp")
  target_link_libraries(pomelo_box2d_train PRIVATE pomelo_box2d_profiling)
  target_link_options(pomelo_box2d_train PRIVATE -fprofile-generate)
  add_custom_command(
    OUTPUT "${profile}box2d.gcda"
    COMMAND "${CMAKE_COMMAND}" -E rm -f "${profile}box2d.gcda"
    COMMAND pomelo_box2d_train
    DEPENDS pomelo_box2d_train
    COMMENT "Profiling Box2D")
  pomelo_box2d_library(pomelo_box2d -fprofile-use -fprofile-partial-training ${profile_names})
  set_source_files_properties("${CMAKE_BINARY_DIR}/box2d/pomelo_box2d/box2d.cpp"
                              PROPERTIES OBJECT_DEPENDS "${profile}box2d.gcda")
else()
  pomelo_box2d_library(pomelo_box2d)
endif()
add_library(box2d::box2d ALIAS pomelo_box2d)
