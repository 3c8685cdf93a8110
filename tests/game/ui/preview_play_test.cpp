#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/input/interaction_controller.h"
#include "game/ui/ui_controller.h"
#include "platform/storage/settings.h"
#include "tests/support/game_rig.h"

namespace {

using Pomelo::BlockImageHandler;
using Pomelo::UIController;

// Where an image rests: its slot's parent, local position and scale.
struct Rest {
  platform::GameObject* parent;
  platform::Vector3 position;
  platform::Vector3 scale;
};
Rest RestOf(const BlockImageHandler& image) {
  return {image.gameObject().parent(), image.transform().localPosition(),
          image.transform().localScale()};
}

TEST(PreviewInPlay, EveryTapDropsTheNextColourAndTheImagesReturnToTheirSlots) {
  testing_support::GameRig::Options options;
  options.levels = {testing_support::TestLevel(7, 6, 12)};
  // Turns without a burst raise rows, whose beads make groups: a goal this
  // large keeps the level from being won before the eighth tap.
  options.levels[0].levelData.goals = {{Pomelo::ColorType::RED, 5000}};
  options.seed = 11;
  // Past the first level, whose tutorial only takes its scripted columns.
  options.prepare = [](platform::Settings& settings) { settings.SetInt("currentLevel", 4); };
  testing_support::GameRig rig(options);
  UIController& ui = rig.goals();
  const Rest first = RestOf(*ui.blockImageHandlers[0]);
  const Rest second = RestOf(*ui.blockImageHandlers[1]);
  ASSERT_EQ(first.parent, ui.blockPanel);
  ASSERT_EQ(second.parent, ui.blockPanel01);

  for (int tap = 0; tap < 8; ++tap) {
    SCOPED_TRACE("tap " + std::to_string(tap));
    const std::array<int, 2> before = rig.board().BlockColorValue();
    rig.TapColumn(tap % 6);
    rig.Frames(1);
    ASSERT_TRUE(rig.input().IsInputLocked());  // the tap was taken
    // The next tap comes as soon as the turn allows.
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.input().IsInputLocked(); }));

    const std::array<int, 2> after = rig.board().BlockColorValue();
    EXPECT_EQ(after[0], before[1]);
    EXPECT_NE(after[0], after[1]);
    for (std::size_t i : {0u, 1u}) {
      EXPECT_EQ(Pomelo::ToInt(ui.blockImageHandlers[i]->colorType()), after[i]);
    }
  }
  rig.Frames(60);
  for (const auto& [image, rest] :
       {std::pair{ui.blockImageHandlers[0], first}, std::pair{ui.blockImageHandlers[1], second}}) {
    const Rest now = RestOf(*image);
    EXPECT_EQ(now.parent, rest.parent);
    EXPECT_TRUE(now.position == rest.position);
    EXPECT_TRUE(now.scale == rest.scale);
  }
}

}  // namespace
