/*
 * Turns theme JSON, from a file or from text, into theme data or into one message naming the field
 * at fault. Both entry points parse to a json root and hand it to ReadThemeRoot; from there the
 * readers work down through presets and gradients to single colours, each carrying the dotted path
 * of its value. The first fault throws a Refusal, which ReadThemeRoot alone catches. The readers
 * therefore check a value's type before taking it out: an exception from the JSON library is not a
 * Refusal and would pass that catch.
 */
#include "content/theme_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <vector>

#include "content/json_file.h"
#include "content/sprite_atlas.h"
#include "game/base/color_type.h"
#include "platform/core/printable.h"

namespace content {

namespace {

using nlohmann::json;
using platform::Color;
using platform::Gradient;

using Refusal = JsonRefusal;

// An empty path stands for the top level, so a root field gets no leading dot. Deeper down the
// paths grow to forms such as "themePresets.RED.trail[0].color".
std::string Join(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Fails on any field of `object` that is not among `known`, most likely a typo.
void RefuseUnknownFields(const json& object, const std::string& path,
                         std::initializer_list<std::string_view> known) {
  // The callers run this after reading their required fields, so a misspelt required field is
  // reported as missing. A misspelt optional one is caught here; otherwise it would count as
  // absent and quietly give a default gradient.
  for (const auto& [name, value] : object.items()) {
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      throw Refusal{Join(path, name), "not a field of a theme (misspelt?)"};
    }
  }
}

// Returns a reference into `object`, so the document must outlive its use. A field holding null
// counts as found; checking the type is left to the caller.
const json& Required(const json& object, const std::string& path, std::string_view name) {
  const auto found = object.find(name);
  if (found == object.end()) throw Refusal{Join(path, name), "missing; the theme needs it"};
  return *found;
}

// Gives 0..15, or -1 for a character that is no hex digit, which ReadColor's shape check relies
// on. The cast to unsigned char matters because tolower is undefined for most negative values.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A colour as [r, g, b, a] with each channel in 0..1, or as "#RRGGBB" or "#RRGGBBAA".
Color ReadColor(const json& value, const std::string& path) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const bool shaped =
        (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!shaped) {
      throw Refusal{path, value.dump() + " is not a colour \"#RRGGBB\" or \"#RRGGBBAA\""};
    }
    // Alpha starts at 1, so the six-digit form is opaque. Pairs are read at 1, 3, 5 and, in the
    // longer form, 7: "#FF8000" gives 255, 128 and 0, so about 1, 0.502 and 0.
    std::array<float, 4> channels = {1, 1, 1, 1};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
      channels[i] =
          static_cast<float>(HexDigit(text[1 + 2 * i]) * 16 + HexDigit(text[2 + 2 * i])) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }
  if (value.is_array()) {
    const bool shaped =
        value.size() == 4 && std::all_of(value.begin(), value.end(), [](const json& v) {
          // The type test must come first: get would throw on a string or null. Whole numbers 0
          // and 1 pass as well.
          return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 1;
        });
    if (!shaped) throw Refusal{path, "expected four channels [r, g, b, a], each in 0..1"};
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value[3].get<float>()};
  }
  throw Refusal{
      path, "expected a colour [r, g, b, a] or \"#RRGGBB[AA]\", found " + DescribeJsonValue(value)};
}

// A gradient as a list of keys {"time": 0..1, "color": colour}; each key sets both the colour
// and, from the colour's alpha, the opacity at that time.
Gradient ReadGradient(const json& value, const std::string& path) {
  // An empty list is refused, so leaving out an optional field is the one way to get a default
  // gradient.
  if (!value.is_array() || value.empty()) {
    throw Refusal{path,
                  "expected a list of keys {\"time\", \"color\"}, found " +
                      (value.is_array() ? std::string("an empty list") : DescribeJsonValue(value))};
  }
  std::vector<platform::GradientColorKey> colors;
  std::vector<platform::GradientAlphaKey> alphas;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string keyPath = path + "[" + std::to_string(i) + "]";
    const json& key = value[i];
    if (!key.is_object()) {
      throw Refusal{keyPath,
                    "expected a key {\"time\", \"color\"}, found " + DescribeJsonValue(key)};
    }
    const json& time = Required(key, keyPath, "time");
    if (!time.is_number() || time.get<double>() < 0 || time.get<double>() > 1) {
      throw Refusal{Join(keyPath, "time"),
                    "expected a number in 0..1, found " + DescribeJsonValue(time)};
    }
    const Color color = ReadColor(Required(key, keyPath, "color"), Join(keyPath, "color"));
    RefuseUnknownFields(key, keyPath, {"time", "color"});
    // One key in the file becomes two at the same time: "#FFFFFF80" at 0.5 gives a colour key at
    // 0.5 and an alpha key of 128/255, about 0.502, also at 0.5.
    colors.push_back({color, time.get<float>()});
    alphas.push_back({color.a, time.get<float>()});
  }
  return Gradient(std::move(colors), std::move(alphas));
}

// A field that is present must meet all of ReadGradient's rules, so null is refused, not taken as
// absent.
Gradient ReadOptionalGradient(const json& object, const std::string& path, std::string_view name) {
  const auto found = object.find(name);
  return found == object.end() ? Gradient() : ReadGradient(*found, Join(path, name));
}

Pomelo::ThemePreset ReadPreset(const json& value, const std::string& path) {
  if (!value.is_object())
    throw Refusal{path, "expected a preset object, found " + DescribeJsonValue(value)};
  Pomelo::ThemePreset preset;
  preset.beadColor = ReadColor(Required(value, path, "beadColor"), Join(path, "beadColor"));
  const json& sprite = Required(value, path, "beadSprite");
  if (!sprite.is_string()) {
    throw Refusal{Join(path, "beadSprite"),
                  "expected a sprite name, found " + DescribeJsonValue(sprite)};
  }
  preset.beadSprite = sprite.get<std::string>();
  if (std::find(kAllSpriteNames.begin(), kAllSpriteNames.end(), preset.beadSprite) ==
      kAllSpriteNames.end()) {
    throw Refusal{Join(path, "beadSprite"), sprite.dump() + " is not a sprite of the atlas"};
  }
  preset.centralOrbGradient = ReadOptionalGradient(value, path, "centralOrbGradient");
  preset.ringGradient = ReadOptionalGradient(value, path, "ringGradient");
  preset.sparkleTrailGradient = ReadOptionalGradient(value, path, "sparkleTrailGradient");
  preset.glowGradient =
      ReadGradient(Required(value, path, "glowGradient"), Join(path, "glowGradient"));
  preset.trail = ReadGradient(Required(value, path, "trail"), Join(path, "trail"));
  preset.trailFlakes =
      ReadGradient(Required(value, path, "trailFlakes"), Join(path, "trailFlakes"));
  // A new preset field must be listed here as well as read above, or files that use it are
  // refused.
  RefuseUnknownFields(value, path,
                      {"beadColor", "beadSprite", "centralOrbGradient", "ringGradient",
                       "sparkleTrailGradient", "glowGradient", "trail", "trailFlakes"});
  return preset;
}

Pomelo::ThemeData ReadTheme(const json& root) {
  if (!root.is_object())
    throw Refusal{"(top level)", "expected a theme object, found " + DescribeJsonValue(root)};
  Pomelo::ThemeData theme;
  // Presets are keyed by colour name so that the file cannot shift one colour's look onto
  // another by a missing entry; the list is kept in ColorType order for indexing.
  const json& presets = Required(root, "", "themePresets");
  if (!presets.is_object()) {
    throw Refusal{"themePresets",
                  "expected an object keyed RED .. COLORFUL, found " + DescribeJsonValue(presets)};
  }
  // Walks the enum values from 0, so the preset at index i belongs to ColorType i whatever order
  // the file uses. A missing colour throws through Required and cannot leave a gap.
  for (int i = 0; i < Pomelo::kColorTypeCount; ++i) {
    const std::string_view name = Pomelo::ColorTypeName(static_cast<Pomelo::ColorType>(i));
    theme.themePresets.push_back(
        ReadPreset(Required(presets, "themePresets", name), Join("themePresets", name)));
  }
  // The loop above looks up just the names it knows, so an extra key would go unseen without this
  // second pass.
  for (const auto& [name, value] : presets.items()) {
    if (!Pomelo::ColorTypeFromName(name)) {
      throw Refusal{Join("themePresets", name), "not a colour; presets are RED .. COLORFUL"};
    }
  }
  theme.tileLightColor = ReadColor(Required(root, "", "tileLightColor"), "tileLightColor");
  theme.tileDarkColor = ReadColor(Required(root, "", "tileDarkColor"), "tileDarkColor");
  theme.jokerGradient = ReadOptionalGradient(root, "", "jokerGradient");
  RefuseUnknownFields(root, "",
                      {"themePresets", "tileLightColor", "tileDarkColor", "jokerGradient"});
  return theme;
}

ThemeResult ReadThemeRoot(const json& root, const std::string& name) {
  try {
    // The empty error is what makes ok() true. After a refusal the theme returned is a default
    // one, never partly filled.
    return {ReadTheme(root), {}};
  } catch (const Refusal& refusal) {
    return {{}, DescribeRefusal(name, refusal)};
  }
}

}  // namespace

ThemeResult LoadTheme(const std::filesystem::path& file) {
  const std::string name = platform::Printable(file.string());
  // This form of exists reports trouble through `error` and returns false, so a failed check also
  // reads as a missing file.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {{}, name + ": no such theme file"};
  json root;
  if (std::string readError; !ReadJsonFile(file, &root, &readError)) return {{}, readError};
  return ReadThemeRoot(root, name);
}

ThemeResult ReadThemeText(const std::string& text, const std::string& name) {
  json root;
  if (std::string error; !ParseJsonText(text, name, &root, &error)) return {{}, error};
  return ReadThemeRoot(root, name);
}

}  // namespace content
