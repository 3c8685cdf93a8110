# Box2D: compiled with the game from Debian's source of the packaged version, which
# tools/install-deps unpacks into build/deps; the system's shared library where that source is
# missing. Box2D is most of a physics step, and Debian's library is built -O2 with its asserts
# on and called across the shared library's boundary: compiled here at -O3 without asserts, as
# one unit so that its own calls inline, the simulator plays a tenth more games a second. Either
# way the library's floating point is the same (no fast-math, no wider instruction set), so
# every step is bit for bit what the packaged library makes.
set(POMELO_BOX2D_SOURCE "${PROJECT_SOURCE_DIR}/build/deps/box2d-2.4.1"
    CACHE PATH "Box2D's unpacked source tree (tools/install-deps makes it); empty: the system's")

if(POMELO_BOX2D_SOURCE AND EXISTS "${POMELO_BOX2D_SOURCE}/src/dynamics/b2_world.cpp")
  message(STATUS "Box2D: compiled from ${POMELO_BOX2D_SOURCE}")
  file(GLOB_RECURSE box2d_sources CONFIGURE_DEPENDS "${POMELO_BOX2D_SOURCE}/src/*.cpp")
  add_library(pomelo_box2d STATIC ${box2d_sources})
  target_include_directories(pomelo_box2d SYSTEM PUBLIC "${POMELO_BOX2D_SOURCE}/include")
  target_include_directories(pomelo_box2d PRIVATE "${POMELO_BOX2D_SOURCE}/src")
  # Its own options alone: none of the game's warnings or sanitizers, whatever the build type.
  set_target_properties(pomelo_box2d PROPERTIES COMPILE_OPTIONS "-O3;-w" COMPILE_DEFINITIONS NDEBUG
                                                UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  # The game defines b2Timer itself (platform/physics/body_registry.cpp): kept out of the unit,
  # the library's own timer is never linked.
  set_source_files_properties("${POMELO_BOX2D_SOURCE}/src/common/b2_timer.cpp"
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  add_library(box2d::box2d ALIAS pomelo_box2d)
else()
  message(STATUS "Box2D: the system's library (tools/install-deps unpacks its source)")
  find_package(box2d REQUIRED)
endif()
