// Ray and point queries against a row of unit boxes along the x axis, one of
// each kind the queries must tell apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/layers.h"
#include "tests/platform/physics/physics_rig.h"

namespace {

using namespace physics_testing;
using platform::Layers;
using platform::RaycastHit2D;

// Each test gets a freshly built row, so one may switch, move or destroy boxes without disturbing
// the next. Boxes are one unit wide, so a box centred at x spans x - 0.5 to x + 0.5; the distances
// in the tests follow from that.
class QueryRow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = rig.scene();
    const int other = s.layers().Define("QueryOther");
    // Made far to near, so creation order cannot pass for distance order.
    MakeBox(s, "far", {14, 0}, {});
    // No gravity, because nothing lies under it: a falling box would leave the x axis during the
    // stepped frames and the rays would miss it.
    dynamic = MakeBox(s, "dynamic", {11, 0}, {}, BodySettings{.gravityScale = 0});
    MakeBox(s, "other", {9, 0}, {}).object->SetLayer(other);
    // Switching off this parent takes the box at 7 out of the queries without touching the box's
    // own active flag.
    holder = s.CreateObject("holder");
    inactive = MakeBox(s, "inactive", {7, 0}, {}, std::nullopt, holder);
    disabled = MakeBox(s, "disabled", {5, 0}, {});
    MakeBox(s, "trigger", {3, 0}, {.isTrigger = true});
    MakeBox(s, "inside", {0, 0}, {});
    holder->SetActive(false);
    disabled.collider->SetEnabled(false);
    rig.Frames(1);
  }

  // Keeps the order of the hits, so comparing the result with a list checks the order as well as
  // the set.
  std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject().name());
    return names;
  }
  // Starts in the middle of "inside", which therefore comes first. A reach of 13 ends half a unit
  // short of "far", whose near edge is at 13.5.
  std::vector<std::string> CastRight(float distance) {
    return Names(rig.world().RaycastAll({0, 0}, {1, 0}, distance));
  }

  PhysicsRig rig;
  GameObject* holder = nullptr;
  Box dynamic, inactive, disabled;
};

TEST_F(QueryRow, RaycastAllReportsTheBoxAtTheOriginThenEveryBoxCrossedNearestFirst) {
  struct Case {
    const char* what;
    Vector2 origin;
    Vector2 direction;
    float distance;
    std::uint32_t mask;
    std::vector<std::string> expected;
  };
  const std::uint32_t other = rig.scene().layers().GetMask({"QueryOther"});
  // The trigger's near edge is at 2.5, so 2.4 misses it and 2.6 meets it. The direction of length
  // 0.25 must still reach 13 units; scaled by its length the ray would end at 3.25, after the
  // trigger but before "other". With no distance, no direction or nothing ahead, the box around
  // the origin is still reported.
  const Case cases[] = {
      {"every layer", {0, 0}, {1, 0}, 13, Layers::kAll, {"inside", "trigger", "other", "dynamic"}},
      {"the other way",
       {12.2f, 0},
       {-1, 0},
       13,
       Layers::kAll,
       {"dynamic", "other", "trigger", "inside"}},
      {"direction of any length",
       {0, 0},
       {0.25f, 0},
       13,
       Layers::kAll,
       {"inside", "trigger", "other", "dynamic"}},
      {"default layer only",
       {0, 0},
       {1, 0},
       13,
       rig.scene().layers().GetMask({"Default"}),
       {"inside", "trigger", "dynamic"}},
      {"other layer only", {0, 0}, {1, 0}, 13, other, {"other"}},
      {"stops at the distance", {0, 0}, {1, 0}, 2.4f, Layers::kAll, {"inside"}},
      {"just reaches a box", {0, 0}, {1, 0}, 2.6f, Layers::kAll, {"inside", "trigger"}},
      {"zero distance", {0, 0}, {1, 0}, 0, Layers::kAll, {"inside"}},
      {"zero direction", {0, 0}, {0, 0}, 13, Layers::kAll, {"inside"}},
      {"pointing away", {0, 0}, {-1, 0}, 13, Layers::kAll, {"inside"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(rig.world().RaycastAll(c.origin, c.direction, c.distance, c.mask)), c.expected);
  }
}

TEST_F(QueryRow, HitsGiveTheEntryPointAndDistanceAlongTheRay) {
  // Off the boxes' centre line but within their half height of 0.5, so a hit that gave the box's
  // centre instead of the entry point would show in y.
  const auto hits = rig.world().RaycastAll({0, 0.25f}, {1, 0}, 13);
  // Stops the test here on a wrong count, since the loop indexes a table of four edges by hit.
  ASSERT_EQ(hits.size(), 4u);
  // The ray starts at x = 0, so one table serves both distance and point.x. The first entry is 0
  // because the origin is already inside that box; the others are centre minus 0.5, as 9 - 0.5 =
  // 8.5.
  const float nearEdges[] = {0, 2.5f, 8.5f, 10.5f};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(hits[i].collider->gameObject().name());
    EXPECT_NEAR(hits[i].distance, nearEdges[i], 1e-5f);
    EXPECT_NEAR(hits[i].point.x, nearEdges[i], 1e-5f);
    EXPECT_NEAR(hits[i].point.y, 0.25f, 1e-5f);
  }
}

TEST_F(QueryRow, ARayStartingOnABoxEdgeReportsThatBoxOnce) {
  // 2.5 is exactly the trigger's left edge, where the box could count both as holding the origin
  // and as crossed by the ray.
  const auto hits = rig.world().RaycastAll({2.5f, 0}, {1, 0}, 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "trigger");
  EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST_F(QueryRow, PresenceFollowsActivationAndTheEnabledFlagAtOnce) {
  // Moved while inactive: it must come back where its transform is now.
  inactive.object->transform().SetLocalPosition({7.5f, 0, 0});
  // No frame is run between these switches and the casts, so the queries must reflect them without
  // waiting for a step.
  holder->SetActive(true);
  disabled.collider->SetEnabled(true);
  EXPECT_EQ(CastRight(13), (std::vector<std::string>{"inside", "trigger", "disabled", "inactive",
                                                     "other", "dynamic"}));
  const auto hits = rig.world().RaycastAll({0, 0}, {1, 0}, 13);
  // The fourth hit is the box moved to 7.5, entered at 7.5 - 0.5 = 7; at its old place it would be
  // entered at 6.5.
  EXPECT_NEAR(hits[3].distance, 7.0f, 1e-5f);

  holder->SetActive(false);
  // This time the box goes through its object while its collider stays enabled, so either switch
  // alone must hide it.
  disabled.object->SetActive(false);
  EXPECT_EQ(CastRight(13), (std::vector<std::string>{"inside", "trigger", "other", "dynamic"}));

  rig.scene().Destroy(dynamic.object);
  // Unlike the switches above, destruction is given a frame before the row is cast again.
  rig.Frames(1);
  EXPECT_EQ(CastRight(13), (std::vector<std::string>{"inside", "trigger", "other"}));
}

TEST_F(QueryRow, OverlapPointFindsSolidAndTriggerBoxesOnTheMask) {
  struct Case {
    Vector2 point;
    std::uint32_t mask;
    const char* expected;  // null: nothing there
  };
  const Case cases[] = {
      {{0.4f, -0.4f}, Layers::kAll, "inside"},
      {{3.2f, 0.3f}, Layers::kAll, "trigger"},
      {{11, 0}, Layers::kAll, "dynamic"},
      {{9, 0}, Layers::kAll, "other"},
      {{9, 0}, rig.scene().layers().GetMask({"Default"}), nullptr},
      {{1.5f, 0}, Layers::kAll, nullptr},
      {{3, 0.55f}, Layers::kAll, nullptr},  // inside Box2D's fattened box only
      {{5, 0}, Layers::kAll, nullptr},      // disabled collider
      {{7, 0}, Layers::kAll, nullptr},      // inactive parent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
    auto* found = rig.world().OverlapPoint(c.point, c.mask);
    if (c.expected) {
      // Must stop the test on null, as the next line dereferences the result.
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->gameObject().name(), c.expected);
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
}

}  // namespace
