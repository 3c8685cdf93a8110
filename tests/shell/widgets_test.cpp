// The hint text's slide and fade, and the four-panel switch.
#include <gtest/gtest.h>

#include <array>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "shell/fading_text.h"
#include "shell/panel_switch.h"
#include "tests/support/engine_rig.h"
#include "tests/support/named_case.h"

namespace {

using platform::Color;
using platform::Vector2;
using testing_support::EngineRig;

constexpr Vector2 kStart{10, 20};
constexpr Vector2 kChange{60, -30};
constexpr Color kInk{0.2f, 0.4f, 0.6f, 1};

// A hint on an object made inactive, its settings set, shown by the test.
struct HintRig : EngineRig {
  FadingText* hint = nullptr;
  explicit HintRig(float seconds, bool startOnEnable = true) : EngineRig([](platform::Scene&) {}) {
    platform::Scene::BuildScope scope(scene());
    platform::GameObject* o = scene().CreateObject("hint");
    o->SetActive(false);
    o->AddComponent<platform::RectTransform>().anchoredPosition = kStart;
    o->AddComponent<platform::UIText>().color = kInk;
    hint = &o->AddComponent<FadingText>();
    hint->changeAmount = kChange;
    hint->seconds = seconds;
    hint->colorStartAlpha = 0.25f;
    hint->startOnEnable = startOnEnable;
  }
  Vector2 at() const { return hint->rectTransform->anchoredPosition; }
  float alpha() const { return hint->text->color.a; }
  void Show(bool on) { hint->gameObject().SetActive(on); }
};

TEST(FadingText, SlidesAndFadesInOverItsSecondsEachTimeItIsShown) {
  HintRig rig(0.5f);
  rig.Show(true);
  // The first step, inside the enable: still at the start, faint.
  EXPECT_EQ(rig.at(), kStart);
  EXPECT_FLOAT_EQ(rig.alpha(), 0.25f);
  rig.Frames(15);  // half way: 15 of 30 frames counted
  EXPECT_NEAR(rig.at().x, kStart.x + kChange.x * 0.5f, 1e-3f);
  EXPECT_NEAR(rig.at().y, kStart.y + kChange.y * 0.5f, 1e-3f);
  EXPECT_NEAR(rig.alpha(), 0.625f, 1e-3f);
  rig.Frames(20);
  EXPECT_EQ(rig.at(), kStart + kChange);
  EXPECT_EQ(rig.hint->text->color, kInk);
  EXPECT_TRUE(rig.hint->isAnimationRunning);
  // Hidden after the slide, it still snaps back, and slides again when shown.
  rig.Show(false);
  EXPECT_EQ(rig.at(), kStart);
  EXPECT_FLOAT_EQ(rig.alpha(), 0.25f);
  rig.Show(true);
  rig.Frames(40);
  EXPECT_EQ(rig.at(), kStart + kChange);
}

TEST(FadingText, HiddenMidSlideStopsAndGoesBackToTheStart) {
  HintRig rig(1.0f);
  rig.Show(true);
  rig.Frames(20);
  ASSERT_NE(rig.at(), kStart);
  rig.Show(false);
  EXPECT_EQ(rig.at(), kStart);
  EXPECT_FLOAT_EQ(rig.alpha(), 0.25f);
  EXPECT_FALSE(rig.hint->isAnimationRunning);
  rig.Frames(60);  // the slide is over for good
  EXPECT_EQ(rig.at(), kStart);
}

TEST(FadingText, NoSecondsJumpsToTheEndInTheFirstStep) {
  HintRig rig(0.0f);
  rig.Show(true);
  EXPECT_EQ(rig.at(), kStart + kChange);
  EXPECT_EQ(rig.hint->text->color, kInk);
}

TEST(FadingText, WithoutStartOnEnableItWaitsForTheCallAndStopAloneChangesNothing) {
  HintRig rig(0.5f, /*startOnEnable=*/false);
  rig.Show(true);
  rig.Frames(40);
  EXPECT_EQ(rig.at(), kStart);
  EXPECT_FLOAT_EQ(rig.alpha(), 0.25f);
  rig.hint->rectTransform->anchoredPosition = {1, 1};
  rig.hint->StopButtonAnimation();  // nothing was started
  EXPECT_EQ(rig.at(), (Vector2{1, 1}));
  // The slide goes from where the text stands to the start plus the change.
  rig.hint->StartButtonAnimation();
  rig.Frames(40);
  EXPECT_EQ(rig.at(), kStart + kChange);
}

// Shown objects after each switch: panels 1-4, shadows a, b, buttons 1-4.
struct SwitchCase {
  const char* name;
  void (PanelSwitch::*op)();
  std::array<bool, 10> shown;
};
using testing_support::PrintTo;

class PanelSwitches : public testing::TestWithParam<SwitchCase> {};

TEST_P(PanelSwitches, ShowOnePanelWithItsButtonsAndShadows) {
  EngineRig rig([](platform::Scene&) {});
  std::array<platform::GameObject*, 10> objects{};
  auto& panels = rig.scene().CreateObject("switch")->AddComponent<PanelSwitch>();
  for (auto& o : objects) o = rig.scene().CreateObject("part");
  panels.panel_01 = objects[0];
  panels.panel_02 = objects[1];
  panels.panel_03 = objects[2];
  panels.panel_04 = objects[3];
  panels.panel_shadows_a = objects[4];
  panels.panel_shadows_b = objects[5];
  panels.panel_buttons_01 = objects[6];
  panels.panel_buttons_02 = objects[7];
  panels.panel_buttons_03 = objects[8];
  panels.panel_buttons_04 = objects[9];
  // From every other panel, so no flag is right by accident.
  for (auto other : {&PanelSwitch::SwitchPanel_01, &PanelSwitch::SwitchPanel_02,
                     &PanelSwitch::SwitchPanel_03, &PanelSwitch::SwitchPanel_04}) {
    (panels.*other)();
    (panels.*GetParam().op)();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(objects[i]->activeSelf(), GetParam().shown[i]) << "object " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanelSwitches,
    testing::Values(
        SwitchCase{"First", &PanelSwitch::SwitchPanel_01, {1, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
        SwitchCase{"Second", &PanelSwitch::SwitchPanel_02, {0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
        SwitchCase{"Third", &PanelSwitch::SwitchPanel_03, {0, 0, 1, 0, 1, 0, 0, 0, 1, 0}},
        SwitchCase{"Fourth", &PanelSwitch::SwitchPanel_04, {0, 0, 0, 1, 0, 1, 0, 0, 0, 1}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
