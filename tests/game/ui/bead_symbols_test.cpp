// The colour-blind symbols as a player meets them: the stored choice puts a symbol on every bead
// picture, the settings card's change swaps them at once, and in grey the beads of a level still
// differ in their inner picture.
#include "game/board/bead_symbols.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "content/sprite_atlas.h"
#include "game/base/theme_container.h"
#include "game/ui/block_image_handler.h"
#include "game/ui/goal_image_handler.h"
#include "game/ui/ui_controller.h"
#include "platform/backend/sdl/offscreen_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_image.h"
#include "shell/event_manager.h"
#include "shell/player_prefs.h"
#include "tests/support/game_rig.h"

namespace {

using platform::Image;
using platform::RectInt;
using Pomelo::ColorType;
using testing_support::GameRig;

// A level past the tutorials with every plain colour, a board half full and four goals.
GameRig::Options SevenColourLevel(bool storedChoice, bool forced) {
  Pomelo::Level level = testing_support::TestLevel(7, 6, 30);
  Pomelo::LevelData& d = level.levelData;
  d.redPercent = d.greenPercent = d.bluePercent = d.orangePercent = 15;
  d.purplePercent = d.pinkPercent = 15;
  d.yellowPercent = 10;
  d.mostCommonColorPercent = 0;
  d.goals = {{ColorType::RED, 12},
             {ColorType::PURPLE, 9},
             {ColorType::YELLOW, 10},
             {ColorType::COLORFUL, 15}};
  GameRig::Options options;
  options.levels = {level};
  options.prepare = [storedChoice](platform::Settings& s) {
    s.SetInt("currentLevel", 4);
    PlayerPrefs prefs;
    prefs.colourBlind = storedChoice;
    WritePlayerPrefs(s, prefs);
  };
  options.scene.colourBlind = forced;
  return options;
}

std::string SpriteName(GameRig& rig, ColorType color, bool symbol) {
  const std::string plain = rig.theme().Preset(Pomelo::ToInt(color)).beadSprite;
  return symbol ? plain + std::string(content::kSymbolSuffix) : plain;
}

bool Same(RectInt a, RectInt b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Every bead picture that shows: the board's beads, the two preview beads and the goal counters,
// each with the colour it stands for.
std::vector<std::pair<ColorType, RectInt>> ShownBeadPictures(GameRig& rig) {
  std::vector<std::pair<ColorType, RectInt>> shown;
  for (Pomelo::ColorHandler* bead : rig.board().Beads()) {
    shown.emplace_back(bead->colorType(), bead->sprite->sprite.region);
  }
  for (Pomelo::BlockImageHandler* next : rig.goals().blockImageHandlers) {
    shown.emplace_back(next->colorType(), next->GetComponent<platform::UIImage>()->sprite.region);
  }
  for (Pomelo::GoalImageHandler* goal : rig.goals().goalImageHandlers) {
    shown.emplace_back(goal->colorType, goal->goalImage->sprite.region);
  }
  return shown;
}

void ExpectSymbols(GameRig& rig, bool on, const char* when) {
  SCOPED_TRACE(when);
  const auto shown = ShownBeadPictures(rig);
  ASSERT_GT(shown.size(), 30u + 2u);
  for (const auto& [color, region] : shown) {
    const RectInt want = rig.assets->sprites.Get(SpriteName(rig, color, on)).region;
    EXPECT_TRUE(Same(region, want)) << Pomelo::ColorTypeName(color) << " shows the wrong picture";
  }
}

TEST(BeadSymbols, TheStoredChoicePutsSymbolsOnEveryBeadPictureAndTheSettingsCardSwapsThemLive) {
  GameRig rig(SevenColourLevel(true, false));
  rig.Frames(5);
  EXPECT_TRUE(ReadPlayerPrefs(rig.settings).colourBlind);
  ExpectSymbols(rig, true, "stored on");

  PlayerPrefs prefs = ReadPlayerPrefs(rig.settings);
  prefs.colourBlind = false;
  WritePlayerPrefs(rig.settings, prefs);
  rig.hub().PrefsChanged();
  ExpectSymbols(rig, false, "turned off on the card");

  // A bead dropped after the change takes the new picture too.
  prefs.colourBlind = true;
  WritePlayerPrefs(rig.settings, prefs);
  rig.hub().PrefsChanged();
  rig.TapColumn(0);
  rig.Frames(40);
  ExpectSymbols(rig, true, "turned on again, after a drop");
}

TEST(BeadSymbols, TheCommandLineKeepsThemOnForTheRunWhateverIsStored) {
  GameRig rig(SevenColourLevel(false, true));
  rig.Frames(5);
  ExpectSymbols(rig, true, "forced");
  rig.hub().PrefsChanged();
  ExpectSymbols(rig, true, "forced, after the card stored off");
  EXPECT_FALSE(ReadPlayerPrefs(rig.settings).colourBlind) << "the run's flag is not stored";
}

// The bead's middle in grey, as a mask of its near-white pixels: the symbol where there is one.
std::vector<bool> WhiteMiddle(const Image& shot, platform::Vector2 centre, int half) {
  std::vector<bool> mask;
  for (int y = -half; y <= half; ++y) {
    for (int x = -half; x <= half; ++x) {
      const platform::Rgba8 p =
          platform::GetPixel(shot, static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y);
      const float grey = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
      mask.push_back(grey > 228.0f);
    }
  }
  return mask;
}

// The share of pixels in which two such masks differ, at the best of the small shifts that
// a bead's resting place a fraction of a pixel away can make.
double Differing(const std::vector<bool>& a, const std::vector<bool>& b, int half) {
  constexpr int kSlack = 2;
  const int side = 2 * half + 1;
  double best = 1.0;
  for (int dy = -kSlack; dy <= kSlack; ++dy) {
    for (int dx = -kSlack; dx <= kSlack; ++dx) {
      int differ = 0, compared = 0;
      for (int y = kSlack; y < side - kSlack; ++y) {
        for (int x = kSlack; x < side - kSlack; ++x) {
          differ += a[y * side + x] != b[(y + dy) * side + x + dx] ? 1 : 0;
          ++compared;
        }
      }
      best = std::min(best, static_cast<double>(differ) / compared);
    }
  }
  return best;
}

TEST(BeadSymbols, InGreyEveryPairOfColoursOfALevelDiffersInTheBeadsInnerPicture) {
  std::string error;
  auto out = platform::OffscreenRenderer::Create({}, &error);
  if (!out) GTEST_SKIP() << "no offscreen renderer: " << error;
  constexpr int kHalf = 28;  // pixels: a bead is about 120 across on this screen
  for (const bool symbols : {true, false}) {
    GameRig rig(SevenColourLevel(symbols, false));
    rig.Frames(60);  // the board settles
    out->Render(*rig.engine->activeScene());
    const Image shot = out->Capture();
    const platform::Camera* camera = platform::Camera::main(*rig.engine->activeScene());

    // One bead's middle of each colour, and a second of the same colour where there is one.
    std::map<ColorType, std::vector<std::vector<bool>>> middles;
    for (Pomelo::ColorHandler* bead : rig.board().Beads()) {
      const platform::Vector2 at = camera->WorldToScreenPoint(bead->transform().position());
      middles[bead->colorType()].push_back(WhiteMiddle(shot, at, kHalf));
    }
    ASSERT_EQ(middles.size(), 7u) << "the level shows every plain colour";
    double closestPair = 1.0, farthestTwin = 0.0;
    for (auto a = middles.begin(); a != middles.end(); ++a) {
      for (std::size_t i = 1; i < a->second.size(); ++i) {
        farthestTwin = std::max(farthestTwin, Differing(a->second[0], a->second[i], kHalf));
      }
      for (auto b = std::next(a); b != middles.end(); ++b) {
        const double d = Differing(a->second[0], b->second[0], kHalf);
        if (symbols) {
          EXPECT_GT(d, 0.06) << Pomelo::ColorTypeName(a->first) << " and "
                             << Pomelo::ColorTypeName(b->first) << " look alike in grey";
        }
        closestPair = std::min(closestPair, d);
      }
    }
    if (symbols) {
      EXPECT_LT(farthestTwin, 0.03) << "two beads of one colour differ in grey: " << farthestTwin;
    } else {
      // Without symbols, hue alone tells some colours apart: the check above would fail.
      EXPECT_LT(closestPair, 0.06);
    }
  }
}

}  // namespace
