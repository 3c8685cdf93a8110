/*
 * Keeps the window's rectangle in four integer settings that stand or fall together: writing sets
 * all four, and reading gives a rectangle only when each one is present and usable.
 */
#include "app/window_settings.h"

#include <array>
#include <sstream>

namespace app {

std::optional<platform::RectInt> ReadWindowPlace(const platform::Settings& settings,
                                                 std::string* complaint) {
  const std::array<const char*, 4> keys{kWindowXKey, kWindowYKey, kWindowWidthKey,
                                        kWindowHeightKey};
  // The count tells a first run (0 keys, no complaint) from a partly stored place (1 to 3 keys),
  // which the loop below reports.
  int present = 0;
  for (const char* key : keys) present += settings.HasKey(key) ? 1 : 0;
  if (present == 0) return std::nullopt;
  const auto bad = [&](const char* key, const std::string& why) {
    if (complaint) {
      std::ostringstream line;
      line << "stored setting \"" << key << "\" " << why
           << "; the window opens at its default size";
      *complaint = line.str();
    }
    // Lets a caller refuse and explain in one return; a null complaint just drops the text.
    return std::nullopt;
  };
  for (const char* key : keys) {
    if (!settings.HasKey(key)) return bad(key, "is missing");
    // A float reads as 0 through GetInt: it is no place at all, not the origin.
    if (settings.GetInt(key) == 0 && settings.GetFloat(key) != 0.0f) {
      // A stored 12.5 reads as 0 and 12.5 and ends here; a float 0.0 reads as 0 both ways and
      // passes.
      std::ostringstream value;
      value << "is " << settings.GetFloat(key) << ", not a whole number";
      return bad(key, value.str());
    }
  }
  const platform::RectInt place{settings.GetInt(kWindowXKey), settings.GetInt(kWindowYKey),
                                settings.GetInt(kWindowWidthKey),
                                settings.GetInt(kWindowHeightKey)};
  // Only the size has a lower bound; a negative x or y is accepted.
  if (place.width < 1) return bad(kWindowWidthKey, "is " + std::to_string(place.width));
  if (place.height < 1) return bad(kWindowHeightKey, "is " + std::to_string(place.height));
  return place;
}

// Sizes are stored unchecked, so a width of 0 is refused at the next read.
void StoreWindowPlace(platform::Settings& settings, const platform::RectInt& place) {
  settings.SetInt(kWindowXKey, place.x);
  settings.SetInt(kWindowYKey, place.y);
  settings.SetInt(kWindowWidthKey, place.width);
  settings.SetInt(kWindowHeightKey, place.height);
}

}  // namespace app
