// Writes the game's icon at every size the desktop's icon theme looks for, from the same atlas the
// game paints at start-up: paint_icons NAME DIR writes DIR/<size>x<size>/apps/NAME.png.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "content/sprite_atlas.h"
#include "dist/app_icon.h"
#include "platform/render/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: paint_icons NAME DIR\n";
    return 2;
  }
  const std::string name = argv[1];
  const std::filesystem::path dir = argv[2];
  const content::SpriteAtlasImage atlas = content::DrawSpriteAtlas();
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path file = dir / folder / "apps" / (name + ".png");
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (ec || !platform::WritePng(dist::PaintAppIcon(atlas, size), file, &error)) {
      std::cerr << "paint_icons: "
                << (ec ? file.parent_path().string() + ": " + ec.message() : error) << "\n";
      return 1;
    }
  }
  return 0;
}
