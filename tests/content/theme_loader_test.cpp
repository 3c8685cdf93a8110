/*
 * Checks that LoadTheme turns a theme file on disk into colours, gradients and presets, and that
 * it refuses a bad file with an error saying where the fault lies. The accepting tests read the
 * shipped theme and a small valid one. The parameterised refusals change one thing in that small
 * theme or replace its text outright. Text goes through a temporary file named after the running
 * test, which is loaded and then removed before the result is checked.
 */
#include "content/theme_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "game/base/color_type.h"
#include "tests/support/named_case.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kShippedTheme = fs::path(POMELO_ASSETS_DIR) / "theme.json";

// The weights add up to 1, so channels from 0 to 1 give a result from 0 to 1, with green counting
// most and blue least. For example #E0E0F0 comes to 0.886 * 224/255 + 0.114 * 240/255, about
// 0.886.
float Brightness(platform::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

TEST(ThemeLoaderTest, ShippedThemeHasAPresetForEveryColour) {
  const ThemeResult result = LoadTheme(kShippedTheme);
  ASSERT_TRUE(result.ok()) << result.error;
  const Pomelo::ThemeData& theme = result.theme;
  // An assertion rather than an expectation, because the loop below indexes the presets and must
  // not run on a list of another size.
  ASSERT_EQ(theme.themePresets.size(), 8u);
  for (int i = 0; i < Pomelo::kColorTypeCount; ++i) {
    const auto name = Pomelo::ColorTypeName(static_cast<Pomelo::ColorType>(i));
    // The file keys presets by name while the loaded list is indexed by the enum's value; the
    // sprite name proves that each preset landed in its own colour's slot.
    EXPECT_EQ(theme.themePresets[i].beadSprite, "bead_" + std::string(name));
    EXPECT_FALSE(theme.themePresets[i].trail.colorKeys().empty()) << name;
  }
  // A light board: both tile colours bright, the odd columns a shade darker.
  EXPECT_GT(Brightness(theme.tileDarkColor), 0.7f);
  EXPECT_GT(Brightness(theme.tileLightColor), Brightness(theme.tileDarkColor));
}

// A small theme file of the same form as the shipped one.
json SmallTheme() {
  // One preset mixes both colour notations, hex strings and channel lists, and serves every
  // colour, so any index of the loaded list gives the same values.
  json preset = json::parse(R"({
    "beadColor": "#FF800080",
    "beadSprite": "bead_RED",
    "glowGradient": [{"time": 0, "color": "#000000FF"}, {"time": 1, "color": [1, 1, 1, 0]}],
    "trail": [{"time": 0, "color": "#FFFFFF"}],
    "trailFlakes": [{"time": 0.5, "color": [0, 0, 1, 1]}]
  })");
  json theme;
  for (int i = 0; i < Pomelo::kColorTypeCount; ++i) {
    theme["themePresets"][std::string(Pomelo::ColorTypeName(static_cast<Pomelo::ColorType>(i)))] =
        preset;
  }
  theme["tileLightColor"] = {1, 1, 1, 1};
  theme["tileDarkColor"] = "#E0E0F0";
  return theme;
}

// Must be called from inside a running test, since the file name is built from the current test's
// info. The caller removes the file.
fs::path WriteTheme(const std::string& text) {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  // Parameterised suites and tests have '/' in their names; left in, it would point into
  // directories that do not exist and the file could not be opened.
  std::replace(name.begin(), name.end(), '/', '_');
  // The process id keeps test processes that run at the same time from sharing a file.
  const fs::path file = fs::temp_directory_path() /
                        ("pomelo_theme_" + std::to_string(::getpid()) + "_" + name + ".json");
  // Binary mode keeps the bytes exact, including NUL. The temporary stream closes at the end of
  // the statement, so the text is on disk before the path is returned.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

TEST(ThemeLoaderTest, ReadsHexAndListColoursAndGradientKeys) {
  const fs::path file = WriteTheme(SmallTheme().dump());
  const ThemeResult result = LoadTheme(file);
  // Removed before the assertions, so that a failed one cannot leave the file behind.
  fs::remove(file);
  ASSERT_TRUE(result.ok()) << result.error;
  const Pomelo::ThemePreset& pink = result.theme.themePresets[5];
  EXPECT_FLOAT_EQ(pink.beadColor.r, 1.0f);
  // Hex digits run red, green, blue, alpha: #FF800080 has 0x80 = 128 for both green and alpha,
  // about 0.502.
  EXPECT_NEAR(pink.beadColor.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(pink.beadColor.b, 0.0f);
  EXPECT_NEAR(pink.beadColor.a, 128 / 255.0f, 1e-6);
  // Each key carries its colour's alpha, so the glow fades as it lightens.
  const platform::Color middle = pink.glowGradient.Evaluate(0.5f);
  EXPECT_NEAR(middle.r, 0.5f, 1e-6);
  EXPECT_NEAR(middle.a, 0.5f, 1e-6);
  // A gradient with a single key has that key's colour at every time, here at 0.3 although the key
  // stands at 0.
  EXPECT_EQ(pink.trail.Evaluate(0.3f), platform::Color::White());
  EXPECT_NEAR(result.theme.tileDarkColor.b, 240 / 255.0f, 1e-6);
  // Six hex digits give no alpha, so the colour is opaque.
  EXPECT_EQ(result.theme.tileDarkColor.a, 1.0f);
}

// One refusal: `name` becomes the test's suffix, `change` damages a valid theme and may be null,
// and `field` is text the error must contain, either a path to the field or a part of the message.
struct BadTheme {
  const char* name;
  std::function<void(json&)> change;
  const char* field;
  std::optional<std::string> rawText = std::nullopt;  // written instead of the theme when set
};
using testing_support::PrintTo;

class ThemeLoaderRefuses : public testing::TestWithParam<BadTheme> {};

TEST_P(ThemeLoaderRefuses, NamingTheFileAndTheField) {
  const BadTheme& bad = GetParam();
  json theme = SmallTheme();
  if (bad.change) bad.change(theme);
  // Raw text is for faults a json object cannot hold, such as a repeated key or broken syntax.
  const fs::path file = WriteTheme(bad.rawText ? *bad.rawText : theme.dump(2));
  const ThemeResult result = LoadTheme(file);
  fs::remove(file);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find(file.filename().string()), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(bad.field), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeLoaderRefuses,
    testing::Values(
        BadTheme{"MissingPreset", [](json& j) { j["themePresets"].erase("PINK"); },
                 "themePresets.PINK"},
        BadTheme{"UnknownPreset",
                 [](json& j) { j["themePresets"]["MAGENTA"] = j["themePresets"]["RED"]; },
                 "themePresets.MAGENTA"},
        BadTheme{"ShortHexColour", [](json& j) { j["tileDarkColor"] = "#12345"; }, "tileDarkColor"},
        BadTheme{"ChannelAboveOne",
                 [](json& j) {
                   j["themePresets"]["BLUE"]["beadColor"] = {0.5, 1.5, 0, 1};
                 },
                 "themePresets.BLUE.beadColor"},
        BadTheme{"ThreeChannels",
                 [](json& j) {
                   // A list needs all four channels, unlike a hex string, which may leave out
                   // alpha.
                   j["tileLightColor"] = {1, 1, 1};
                 },
                 "tileLightColor"},
        BadTheme{"KeyTimeOutsideTheRange",
                 [](json& j) { j["themePresets"]["GREEN"]["trail"][0]["time"] = 2; },
                 "themePresets.GREEN.trail[0].time"},
        BadTheme{"EmptyGradient",
                 [](json& j) { j["themePresets"]["COLORFUL"]["glowGradient"] = json::array(); },
                 "themePresets.COLORFUL.glowGradient"},
        BadTheme{"UnknownSprite",
                 [](json& j) { j["themePresets"]["YELLOW"]["beadSprite"] = "bead_TEAL"; },
                 "themePresets.YELLOW.beadSprite"},
        BadTheme{"MissingTileColour", [](json& j) { j.erase("tileDarkColor"); }, "tileDarkColor"},
        BadTheme{"MisspeltField", [](json& j) { j["jokerGradiant"] = json::array(); },
                 "jokerGradiant"},
        // The parser alone keeps the last of two keys: the second RED would paint the beads.
        BadTheme{"ColourGivenTwice", nullptr, "themePresets.RED: given twice",
                 [] {
                   std::string text = SmallTheme().dump();
                   // Matches only because dump() without an indent puts no spaces between key,
                   // colon and brace.
                   const std::string presets = "\"themePresets\":{";
                   // Inserts a RED entry and its comma right after the opening brace, ahead of the
                   // existing presets, so the object holds RED twice and is otherwise well formed.
                   return text.insert(
                       text.find(presets) + presets.size(),
                       "\"RED\":" + SmallTheme()["themePresets"]["RED"].dump() + ",");
                 }()},
        BadTheme{"NulThenGarbage", nullptr, "line 1: a NUL byte",
                 SmallTheme().dump() + std::string("\0garbage", 8)},
        BadTheme{"MalformedJson", nullptr, "line 2", "{\n  \"themePresets\": }\n"},
        BadTheme{"NumberBeyondADouble", nullptr, "line 3: a number too large to hold (-1e400)",
                 "{\n  \"themePresets\": {},\n  \"tileLightColor\": [-1e400, 0, 0, 1]\n}"},
        // Found by the theme loader's fuzz target.
        BadTheme{"FuzzedNumberPastADouble", nullptr, "a number too large to hold (99e29999)",
                 "99e29999 "},
        // The parser quotes the damaged bytes it stopped at; they are echoed as escapes.
        BadTheme{"DamagedBytes", nullptr, "\\xFF", "{\"tileLightColor\": \xff\x1b}"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ThemeLoaderTest, RefusesAFileLargerThanADataFile) {
  const fs::path file = WriteTheme(SmallTheme().dump());
  // Grows the file to 4 * 2^20 = 4194304 bytes, padded with NUL bytes. Those would be refused as
  // well, so the test looks for the size message and not just for a failure.
  fs::resize_file(file, 4u << 20);
  const ThemeResult result = LoadTheme(file);
  fs::remove(file);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("larger than"), std::string::npos) << result.error;
}

TEST(ThemeLoaderTest, RefusesAMissingFile) {
  const ThemeResult result = LoadTheme("/nonexistent/pomelo/theme.json");
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("/nonexistent/pomelo/theme.json"), std::string::npos);
}

}  // namespace
}  // namespace content
