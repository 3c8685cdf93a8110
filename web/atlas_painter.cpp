// The sprite atlas painted in a worker of the page (web/atlas_worker.js) while the game's own
// files are still on their way: the same painters as the game's, so the same atlas under the
// same key, written where the game keeps its atlas. The game then reads it from there as it
// would a copy from an earlier visit, and paints nothing itself. The music's loop is made here
// too, by the game's own synthesis: on the page's one thread it would be the longest task
// after the first board, and the worker has the time while the wasm downloads.
//
//   atlas_painter DIR    writes DIR/sprite-atlas-KEY.rgba and DIR/music.f32 (its samples)
#include <cstdio>
#include <string>

#include "content/music_loop.h"
#include "content/sprite_atlas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: atlas_painter DIR\n");
    return 2;
  }
  std::string note;
  content::CachedSpriteAtlas(content::LayOutSpriteAtlas(), argv[1], &note);
  std::fprintf(stderr, "atlas_painter: %s\n", note.c_str());
  const platform::Sound music = content::SynthesiseMusic();
  // stdio, not a stream: iostreams would double the painter's wasm.
  const std::string path = std::string(argv[1]) + "/music.f32";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 1;
  const std::size_t written =
      std::fwrite(music.samples.data(), sizeof(float), music.samples.size(), out);
  return std::fclose(out) == 0 && written == music.samples.size() ? 0 : 1;
}
