// One theme file's text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/theme_loader.h"
#include "fuzz/one_line.h"
#include "game/base/color_type.h"

// Feeds arbitrary bytes to the theme reader and aborts when its error text is not one printable
// line or an accepted theme's preset count differs from kColorTypeCount.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const content::ThemeResult result = content::ReadThemeText(text, "theme.json");
  fuzz::RequireOneLine(result.error);
  if (result.ok() && result.theme.themePresets.size() != Pomelo::kColorTypeCount) std::abort();
  return 0;
}
