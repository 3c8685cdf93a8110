# cmake -DOUT=header -DFILES="a|b|..." -P painters_digest.cmake
# Writes a header naming the SHA-256 of the painters' sources, so a kept atlas
# painted by other painters is known as stale. The header is rewritten only when
# the digest changes: an unchanged painter rebuilds nothing.
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(all "")
foreach(f IN LISTS files)
  file(SHA256 "${f}" one)
  get_filename_component(name "${f}" NAME)
  string(APPEND all "${name}:${one}\n")
endforeach()
string(SHA256 digest "${all}")
set(text "#pragma once\n// Made by the build from the painters' sources.\n#define POMELO_PAINTERS_DIGEST \"${digest}\"\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
