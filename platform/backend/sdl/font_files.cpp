#include "platform/backend/sdl/font_locator.h"

namespace platform {

// One rule for every build: what differs is only where LocateFont looks.
bool ResolveFontFiles(const FontFiles& requested, FontFiles* resolved, std::string* error) {
  FontFiles out = requested;
  // A font named alone serves bold text too, emboldened by the renderer.
  if (!out.regular.empty() && out.bold.empty()) out.bold = out.regular;
  if (out.regular.empty() && !LocateFont(kRegularFontPattern, &out.regular, error)) return false;
  if (out.bold.empty() && !LocateFont(kBoldFontPattern, &out.bold, error)) return false;
  *resolved = out;
  return true;
}

}  // namespace platform
