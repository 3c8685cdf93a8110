# The layers of the game, checked when the build is configured: every library
# registered with pomelo_layer may include the headers of itself and of the
# libraries it links, directly or through others, and of no other registered
# library; and its links form no cycle. CMake itself accepts cycles among
# static libraries, so without this an arrow up the layers would still build.

# pomelo_layer(target DIR dir [FILES extra...]): registers `target` for the
# check as the owner of every .cpp and .h in `dir` (relative to the calling
# folder) and of the extra files (absolute paths). The one way a library joins
# the layers; pomelo_check_layers, called once the tree is configured, checks them all.
function(pomelo_layer target)
  cmake_parse_arguments(L "" "DIR" "FILES" ${ARGN})
  set(files ${L_FILES})
  if(DEFINED L_DIR)
    file(GLOB owned CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR}/*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR}/*.h)
    list(APPEND files ${owned})
  endif()
  set_property(TARGET ${target} PROPERTY POMELO_FILES ${files})
  set_property(GLOBAL APPEND PROPERTY POMELO_LAYERED_LIBRARIES ${target})
endfunction()

# The registered libraries that `lib` links, directly or not, in `out`;
# `stack` is the path of links that led here, to name a cycle.
function(_pomelo_layer_closure lib stack out)
  get_property(layered GLOBAL PROPERTY POMELO_LAYERED_LIBRARIES)
  get_target_property(type ${lib} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${lib} LINK_LIBRARIES)
  endif()
  set(result)
  foreach(dep IN LISTS links)
    if(NOT dep IN_LIST layered)
      continue()
    endif()
    if(dep IN_LIST stack OR dep STREQUAL lib)
      set(path ${stack})
      list(APPEND path ${lib} ${dep})
      list(JOIN path " -> " path)
      message(FATAL_ERROR "The game's libraries link in a cycle: ${path}. "
                          "A lower folder that needs a higher one declares a port for it to implement.")
    endif()
    set(inner)
    set(path ${stack})
    list(APPEND path ${lib})
    _pomelo_layer_closure(${dep} "${path}" inner)
    list(APPEND result ${dep} ${inner})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(pomelo_check_layers)
  get_property(layered GLOBAL PROPERTY POMELO_LAYERED_LIBRARIES)
  foreach(lib IN LISTS layered)
    get_property(files TARGET ${lib} PROPERTY POMELO_FILES)
    foreach(f IN LISTS files)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
      string(MAKE_C_IDENTIFIER "${rel}" key)
      set(owner_${key} ${lib})
    endforeach()
  endforeach()
  foreach(lib IN LISTS layered)
    _pomelo_layer_closure(${lib} "" below)
    get_property(files TARGET ${lib} PROPERTY POMELO_FILES)
    foreach(f IN LISTS files)
      file(STRINGS ${f} includes REGEX "^#include \"[^\"]+\"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        string(MAKE_C_IDENTIFIER "${header}" key)
        set(owner "${owner_${key}}")
        if(owner AND NOT owner STREQUAL lib AND NOT owner IN_LIST below)
          file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
          message(FATAL_ERROR "${rel} includes ${header}, which belongs to ${owner}; ${lib} does "
                              "not link it. The folders depend one way only (see the folder's "
                              "CMakeLists.txt and game/CMakeLists.txt).")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
