// Where a sprite sits in the world, and the order renderers are drawn in.
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/render_registry.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/scene.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::GameObject;
using platform::Rect;
using platform::Renderer;
using platform::RenderRegistry;
using platform::Scene;
using platform::SpriteRenderer;
using platform::Texture;
using platform::Vector2;
using platform::Vector3;

struct SizeCase {
  const char* name;
  platform::RectInt region;
  float pixelsPerUnit;
  Vector2 pivot;
  Vector3 parentScale, ownScale;
  Rect expected;  // with the object at world (10, 20)
  Vector2 offset{};
};
using testing_support::PrintTo;

class SpriteSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SpriteSizeTest, RegionOverPixelsPerUnitTimesLossyScaleAroundThePivot) {
  const SizeCase c = GetParam();
  testing_support::EngineRig rig([](Scene&) {});
  auto texture = std::make_shared<Texture>(platform::MakeImage(256, 256));
  GameObject* parent = rig.scene().CreateObject("board");
  parent->transform().SetLocalScale(c.parentScale);
  GameObject* o = rig.scene().CreateObject("bead", parent);
  o->transform().SetLocalScale(c.ownScale);
  o->transform().SetPosition({10, 20, 0});
  auto& sr = o->AddComponent<SpriteRenderer>();
  sr.sprite = platform::MakeSprite(texture, c.region, c.pixelsPerUnit);
  sr.sprite.pivot = c.pivot;
  sr.offset = c.offset;
  const Rect r = sr.worldRect();
  EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(r.width, c.expected.width, 1e-4f);
  EXPECT_NEAR(r.height, c.expected.height, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteSizeTest,
    ::testing::Values(
        // A 128 px bead at 100 px/unit, centred.
        SizeCase{"CentredBead",
                 {0, 0, 128, 128},
                 100,
                 {0.5f, 0.5f},
                 {1, 1, 1},
                 {1, 1, 1},
                 {9.36f, 19.36f, 1.28f, 1.28f}},
        // Parent and own scales multiply; a bottom-left pivot puts the corner on the point.
        SizeCase{"ScalesMultiply",
                 {8, 8, 128, 64},
                 100,
                 {0, 0},
                 {0.5f, 2, 1},
                 {2, 0.5f, 1},
                 {10, 20, 1.28f, 0.64f}},
        // An empty region is the whole texture; a top-centre pivot hangs it below the point.
        SizeCase{"WholeTextureHanging", {}, 128, {0.5f, 1}, {1, 1, 1}, {1, 1, 1}, {9, 18, 2, 2}},
        // A mirrored sprite keeps its size and mirrors its pivot.
        SizeCase{
            "Mirrored", {0, 0, 100, 100}, 100, {0, 0.5f}, {1, 1, 1}, {-1, 1, 1}, {9, 19.5f, 1, 1}},
        // An offset moves the picture in world units, whatever the scales.
        SizeCase{"Offset",
                 {0, 0, 100, 100},
                 100,
                 {0.5f, 0.5f},
                 {2, 2, 1},
                 {1, 1, 1},
                 {9.25f, 18.5f, 2, 2},
                 {0.25f, -0.5f}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RenderRegistry, DrawsBySortingOrderThenCreationOrderAndOnlyWhatIsShown) {
  testing_support::EngineRig rig([](Scene&) {});
  Scene& scene = rig.scene();
  std::vector<Renderer*> made;
  for (int order : {2, 0, 2, 1, 0}) {
    auto& r = scene.CreateObject("r")->AddComponent<SpriteRenderer>();
    r.sortingOrder = order;
    made.push_back(&r);
  }
  auto& trail = scene.CreateObject("trail")->AddComponent<platform::TrailRenderer>();
  trail.sortingOrder = 1;
  made.push_back(&trail);
  const auto order = [&] { return scene.FindSystem<RenderRegistry>()->DrawOrder(); };
  EXPECT_EQ(order(),
            (std::vector<Renderer*>{made[1], made[4], made[3], made[5], made[0], made[2]}));

  // Hidden ones drop out; shown again, they go back to their creation place, not to the end.
  made[1]->SetEnabled(false);
  made[3]->gameObject().SetActive(false);
  EXPECT_EQ(order(), (std::vector<Renderer*>{made[4], made[5], made[0], made[2]}));
  made[1]->SetEnabled(true);
  made[3]->gameObject().SetActive(true);
  EXPECT_EQ(order(),
            (std::vector<Renderer*>{made[1], made[4], made[3], made[5], made[0], made[2]}));

  // An object asked to go is no longer drawn, even before it is freed.
  scene.Destroy(&made[0]->gameObject());
  EXPECT_EQ(order(), (std::vector<Renderer*>{made[1], made[4], made[3], made[5], made[2]}));
}

}  // namespace
