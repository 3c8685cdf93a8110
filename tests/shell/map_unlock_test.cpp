// The level map after a win: the level reached opens with its animation once, ending open and
// in view, and at once with reduced motion; the map's drifting background, still with reduced
// motion; the stored mark of what the map has shown, read as the other stored values are.
#include "shell/map_unlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/memory_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "shell/canvas_controller.h"
#include "shell/drifting_shapes.h"
#include "shell/event_manager.h"
#include "shell/level_map.h"
#include "shell/player_prefs.h"
#include "tests/support/game_rig.h"
#include "tests/support/named_case.h"

namespace {

using testing_support::GameRig;
using testing_support::TestLevel;

// Five levels; the player stands on the third (index 2), its tutorial long done.
class MapUnlockTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameRig> rig;

  void Launch(int firstScene, std::function<void(platform::Settings&)> more = nullptr) {
    GameRig::Options o;
    for (int rows : {6, 7, 8, 6, 7}) o.levels.push_back(TestLevel(rows, 5, 10));
    o.firstScene = firstScene;
    o.prepare = [more = std::move(more)](platform::Settings& s) {
      s.SetInt("level", 2);
      s.SetInt("currentLevel", 2);
      s.SetInt("mapOpened", 2);
      s.SetInt("FirstTutorial", 1);
      s.SetInt("SecondTutorial", 1);
      if (more) more(s);
    };
    rig = std::make_unique<GameRig>(o);
    rig->Frames(1);
  }
  platform::Scene& Shown() const { return *rig->engine->activeScene(); }
  platform::GameObject* Find(const std::string& name, platform::GameObject* under = nullptr) {
    for (const auto& o : Shown().objects()) {
      if (o->name() != name) continue;
      for (platform::GameObject* p = o.get(); p; p = p->parent()) {
        if (!under || p == under) return o.get();
      }
    }
    return nullptr;
  }
  template <typename T>
  T* Component() {
    for (const auto& o : Shown().objects()) {
      if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  platform::GameObject* Holder(int index) { return Find("Level " + std::to_string(index + 1)); }
  platform::Rect ScreenRect(platform::GameObject* o) {
    return o->GetComponent<platform::RectTransform>()->screenRect();
  }
  // The node's disc lies wholly inside the scrolling part of the map.
  bool InView(int index) {
    const platform::Rect view = ScreenRect(Find("Viewport"));
    const platform::Rect disc = ScreenRect(Find("Node", Holder(index)));
    return disc.x >= view.x && disc.y >= view.y && disc.x + disc.width <= view.x + view.width &&
           disc.y + disc.height <= view.y + view.height;
  }
  float Scale(int index) { return Holder(index)->transform().localScale().x; }
  void Tap(const std::string& name) {
    platform::GameObject* button = nullptr;
    for (const auto& o : Shown().objects()) {
      if (o->name() == name && o->activeInHierarchy()) button = o.get();
    }
    ASSERT_NE(button, nullptr) << name;
    rig->backend.ScheduleTap(static_cast<long long>(rig->engine->time().frameCount),
                             ScreenRect(button).center());
    rig->Frames(3);
  }
};

TEST_F(MapUnlockTest, AfterAWinTheNextLevelOpensOnceAndEndsOpenAndInView) {
  Launch(kGameSceneIndex);
  rig->game().hub.FinishLevel(true);
  ASSERT_TRUE(rig->RunUntil([this] { return rig->game().hud.isFinishScreenDone(); }));
  Tap("LevelsButton");
  ASSERT_EQ(Shown().buildIndex(), kLevelMapSceneIndex);

  MapUnlock* unlock = Component<MapUnlock>();
  ASSERT_NE(unlock, nullptr);
  platform::GameObject* lock = Find("Lock", Holder(3));
  ASSERT_NE(lock, nullptr);
  // It opens on the level just won, the new one still under its lock.
  EXPECT_TRUE(lock->activeInHierarchy());
  EXPECT_EQ(rig->settings.GetInt("mapOpened"), 3) << "stored as it starts, so it plays once";
  EXPECT_TRUE(InView(2));
  // The glide, then the pop past full size.
  std::set<float> scales;
  std::vector<float> offsets;
  ASSERT_TRUE(rig->RunUntil(
      [&] {
        scales.insert(Scale(3));
        offsets.push_back(Find("Viewport")->GetComponent<platform::ScrollView>()->offset());
        return unlock->isDone();
      },
      240));
  EXPECT_GT(*scales.rbegin(), 1.1f) << "the node pops";
  EXPECT_NE(offsets.front(), offsets.back()) << "the map scrolls to it";
  EXPECT_FALSE(lock->activeInHierarchy());
  EXPECT_FLOAT_EQ(Scale(3), 1.0f);
  EXPECT_TRUE(InView(3));
  EXPECT_TRUE(Find("Node", Holder(3))->GetComponent<platform::Button>()->interactable);
  const float seconds =
      MapUnlock::kHoldSeconds + MapUnlock::kGlideSeconds + MapUnlock::kOpenSeconds;
  EXPECT_LE(static_cast<float>(offsets.size()), seconds * 60 + 3) << "a short animation";

  // Back to the title and to the map again: the level is open, with nothing to play.
  Tap("BackButton");
  Tap("LevelsButton");
  ASSERT_EQ(Shown().buildIndex(), kLevelMapSceneIndex);
  EXPECT_EQ(Component<MapUnlock>(), nullptr);
  EXPECT_EQ(Find("Lock", Holder(3)), nullptr);
  EXPECT_TRUE(InView(3));
}

TEST_F(MapUnlockTest, WithReducedMotionTheLevelIsOpenAndInViewAtOnce) {
  Launch(kLevelMapSceneIndex, [](platform::Settings& s) {
    s.SetInt("furthestLevel", 3);  // level 3 won, Next not yet taken
    s.SetInt(kReducedMotionKey, 1);
  });
  MapUnlock* unlock = Component<MapUnlock>();
  ASSERT_NE(unlock, nullptr);
  EXPECT_TRUE(unlock->isDone());
  EXPECT_FALSE(Find("Lock", Holder(3))->activeInHierarchy());
  EXPECT_TRUE(InView(3));
  EXPECT_EQ(rig->settings.GetInt("mapOpened"), 3);
  // The background stands still too.
  auto* drift = Component<DriftingShapes>();
  ASSERT_NE(drift, nullptr);
  const platform::Vector2 before = drift->shapes.front().rect->anchorMin;
  rig->Frames(120);
  EXPECT_EQ(drift->driftSeconds(), 0.0f);
  EXPECT_TRUE(drift->shapes.front().rect->anchorMin == before);
}

TEST_F(MapUnlockTest, TheBackgroundDriftsAtItsStepRateLeavingTheFramesBetweenUnchanged) {
  Launch(kLevelMapSceneIndex);
  auto* drift = Component<DriftingShapes>();
  ASSERT_NE(drift, nullptr);
  ASSERT_FALSE(drift->shapes.empty());
  int changes = 0;
  platform::Vector2 last = drift->shapes.front().rect->anchorMin;
  for (int i = 0; i < 120; ++i) {
    rig->Frames(1);
    const platform::Vector2 now = drift->shapes.front().rect->anchorMin;
    if (!(now == last)) ++changes;
    last = now;
  }
  // Two seconds: about the step rate twice over, not a change every frame.
  EXPECT_NEAR(changes, 2 * drift->stepsPerSecond, 2);
}

struct OpenedCase {
  const char* name;
  std::function<void(platform::Settings&)> store;
  int read;
  bool complains;
};
using testing_support::PrintTo;

class StoredMapOpened : public ::testing::TestWithParam<OpenedCase> {};

TEST_P(StoredMapOpened, ReadsAsTheFirstLevelUnlessAReachedLevelIsStored) {
  const OpenedCase& c = GetParam();
  platform::MemorySettings settings;
  c.store(settings);
  StoredComplaints complaints;
  EXPECT_EQ(ReadMapOpened(settings, 5, &complaints), c.read);
  EXPECT_EQ(complaints.Names(kMapOpenedKey), c.complains);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredMapOpened,
    ::testing::Values(
        OpenedCase{"Missing", [](auto&) {}, 0, false},
        OpenedCase{"Stored", [](auto& s) { s.SetInt(kMapOpenedKey, 3); }, 3, false},
        OpenedCase{"Float", [](auto& s) { s.SetFloat(kMapOpenedKey, 3.5f); }, 0, true},
        OpenedCase{"PastTheLastLevel", [](auto& s) { s.SetInt(kMapOpenedKey, 5); }, 0, true},
        OpenedCase{"Negative", [](auto& s) { s.SetInt(kMapOpenedKey, -1); }, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
