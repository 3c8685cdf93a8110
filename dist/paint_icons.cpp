// Writes the game's icon at every size the desktop's icon theme looks for, from the same atlas the
// game paints at start-up: paint_icons NAME DIR writes DIR/<size>x<size>/apps/NAME.png.
// paint_icons --web DIR writes the browser build's: icon-32.png for the tab, icon-192.png and
// icon-512.png as the desktop's, icon-maskable-512.png for home screens that cut it to their own
// shape, and icon-180.png, opaque, for iOS's home screen.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "content/scenes.h"
#include "content/sprite_atlas.h"
#include "dist/app_icon.h"
#include "platform/render/png_writer.h"

namespace {

bool Write(const platform::Image& icon, const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (ec || !platform::WritePng(icon, file, &error)) {
    std::cerr << "paint_icons: " << (ec ? file.parent_path().string() + ": " + ec.message() : error)
              << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: paint_icons NAME DIR | paint_icons --web DIR\n";
    return 2;
  }
  const std::string name = argv[1];
  const std::filesystem::path dir = argv[2];
  const content::SpriteAtlasImage atlas = content::DrawSpriteAtlas();
  if (name == "--web") {
    const bool ok =
        Write(dist::PaintAppIcon(atlas, 32), dir / "icon-32.png") &&
        Write(dist::PaintAppIcon(atlas, 192), dir / "icon-192.png") &&
        Write(dist::PaintAppIcon(atlas, 512), dir / "icon-512.png") &&
        Write(dist::PaintAppIconOnGround(atlas, 512, content::kBackground, dist::kMaskableFill),
              dir / "icon-maskable-512.png") &&
        Write(dist::PaintAppIconOnGround(atlas, 180, content::kBackground, 0.8f),
              dir / "icon-180.png");
    return ok ? 0 : 1;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    if (!Write(dist::PaintAppIcon(atlas, size), dir / folder / "apps" / (name + ".png"))) return 1;
  }
  return 0;
}
