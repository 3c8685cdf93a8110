// The sprite atlas painted in a worker of the page (web/atlas_worker.js) while the game's own
// files are still on their way: the same painters as the game's, so the same atlas under the
// same key, written where the game keeps its atlas. The game then reads it from there as it
// would a copy from an earlier visit, and paints nothing itself.
//
//   atlas_painter DIR    writes DIR/sprite-atlas-KEY.rgba
#include <cstdio>
#include <string>

#include "content/sprite_atlas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: atlas_painter DIR\n");
    return 2;
  }
  std::string note;
  content::CachedSpriteAtlas(content::LayOutSpriteAtlas(), argv[1], &note);
  std::fprintf(stderr, "atlas_painter: %s\n", note.c_str());
  return 0;
}
