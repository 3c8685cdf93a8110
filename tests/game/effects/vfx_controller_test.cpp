// The effect pools of the game scene: built once, handed out idle-first,
// coloured from the theme, and silent when they run dry.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "game/effects/explosion_handler.h"
#include "game/effects/nova_handler.h"
#include "game/effects/trail_handler.h"
#include "game/explosion/explosion_controller.h"
#include "platform/render/particle_system.h"
#include "shell/canvas_controller.h"
#include "shell/event_manager.h"
#include "shell/player_prefs.h"
#include "tests/game/effects/effects_rig.h"

namespace {

using effects_testing::Busy;
using effects_testing::EffectsRig;
using effects_testing::kBeadPoint;
using effects_testing::SameGradient;
using platform::GameObject;
using Pomelo::ColorType;
using Pomelo::EffectPool;
using Pomelo::ExplosionHandler;
using Pomelo::NovaHandler;
using Pomelo::TrailHandler;
using Pomelo::VFXController;

TEST(EffectPools, AreBuiltAtTheFirstFrameIdleAndUnderTheirContainers) {
  EffectsRig rig;
  VFXController& vfx = rig.vfx();
  struct Pool {
    const EffectPool& objects;
    GameObject* container;
  };
  const Pool pools[] = {{vfx.explosionBlasts, vfx.explosionContainer},
                        {vfx.trails, vfx.trailContainer},
                        {vfx.novas, vfx.novaContainer}};
  std::set<const GameObject*> seen;
  for (const Pool& pool : pools) {
    ASSERT_GT(pool.objects.size(), 0u);
    for (const GameObject* o : pool.objects) {
      EXPECT_FALSE(o->activeSelf());
      EXPECT_EQ(o->parent(), pool.container);
      EXPECT_TRUE(seen.insert(o).second) << "an object sits in two pool slots";
    }
  }
  for (GameObject* o : vfx.explosionBlasts) {
    const auto* h = o->GetComponent<ExplosionHandler>();
    ASSERT_TRUE(h && h->beadBubbleBlast && h->bubbleSubEmitter && h->glow && h->droplets);
  }
  for (GameObject* o : vfx.trails) {
    const auto* h = o->GetComponent<TrailHandler>();
    ASSERT_TRUE(h && h->trail && h->trailFlakes && h->ribbon);
  }
  for (GameObject* o : vfx.novas) {
    const auto* h = o->GetComponent<NovaHandler>();
    ASSERT_TRUE(h && h->nova && h->glow);
  }
  EXPECT_FALSE(vfx.textObject->activeSelf());

  // Made once: later frames and shows add nothing.
  const std::size_t objects = rig.ObjectCount();
  rig.Frames(10);
  vfx.ShowExplosion(kBeadPoint, ColorType::RED);
  vfx.ShowNova(kBeadPoint, ColorType::RED);
  vfx.ShowTrail(kBeadPoint, ColorType::RED, false);
  rig.Frames(10);
  EXPECT_EQ(vfx.explosionBlasts.size(), 25u);
  EXPECT_EQ(vfx.trails.size(), 50u);
  EXPECT_EQ(vfx.novas.size(), 25u);
  EXPECT_EQ(rig.ObjectCount(), objects);
}

// Each show takes the first idle object of its pool, puts it at the bead and
// gives it the colours of the bead's preset; COLORFUL uses preset 7 like any other.
TEST(EffectPools, AShowTakesTheFirstIdleObjectPlacesAndColoursIt) {
  for (ColorType color :
       {ColorType::RED, ColorType::BLUE, ColorType::YELLOW, ColorType::COLORFUL}) {
    SCOPED_TRACE(std::string(Pomelo::ColorTypeName(color)));
    EffectsRig rig;
    VFXController& vfx = rig.vfx();
    const Pomelo::ThemePreset& preset = rig.Preset(color);
    const platform::Vector3 second = kBeadPoint + platform::Vector3{1.0f, 0.5f, 0};

    vfx.ShowExplosion(kBeadPoint, color);
    vfx.ShowExplosion(second, color);
    ASSERT_EQ(Busy(vfx.explosionBlasts), 2);
    EXPECT_TRUE(vfx.explosionBlasts[0]->activeSelf());
    EXPECT_EQ(vfx.explosionBlasts[0]->transform().position(), kBeadPoint);
    EXPECT_EQ(vfx.explosionBlasts[1]->transform().position(), second);
    const auto& blast = *vfx.explosionBlasts[0]->GetComponent<ExplosionHandler>();
    for (const platform::ParticleSystem* part :
         {blast.beadBubbleBlast, blast.bubbleSubEmitter, blast.glow, blast.droplets}) {
      EXPECT_EQ(part->startColor, preset.beadColor);
    }
    EXPECT_FALSE(blast.beadBubbleBlast->colorOverLifetime.enabled);

    vfx.ShowNova(kBeadPoint, color);
    ASSERT_TRUE(vfx.novas[0]->activeSelf());
    EXPECT_EQ(vfx.novas[0]->transform().position(), kBeadPoint);
    const auto& nova = *vfx.novas[0]->GetComponent<NovaHandler>();
    EXPECT_TRUE(SameGradient(nova.nova->colorOverLifetime.color, preset.glowGradient));
    EXPECT_EQ(nova.glow->startColor, preset.beadColor);

    // Sent to the COLORFUL counter, the trail still wears the bead's colours.
    vfx.ShowTrail(kBeadPoint, color, true);
    ASSERT_TRUE(vfx.trails[0]->activeSelf());
    EXPECT_EQ(vfx.trails[0]->transform().position(), kBeadPoint);
    const auto& trail = *vfx.trails[0]->GetComponent<TrailHandler>();
    EXPECT_TRUE(SameGradient(trail.trail->colorOverLifetime.color, preset.trail));
    EXPECT_TRUE(SameGradient(trail.trailFlakes->colorOverLifetime.color, preset.trailFlakes));
    EXPECT_TRUE(SameGradient(trail.ribbon->colorGradient, preset.trail));

    // The effects play in the frames that follow.
    rig.Frames(3);
    EXPECT_GT(blast.beadBubbleBlast->particleCount(), 0);
    EXPECT_GT(nova.nova->particleCount(), 0);
    EXPECT_GT(trail.trail->particleCount(), 0);
  }
}

// An explosion hides itself 1 s after it shows; the pool then hands the same
// object out again, in the next bead's colour. Parts a template leaves unset are skipped.
TEST(EffectPools, AnExplosionHidesOneSecondAfterItShowsAndIsReusedWithItsNewColour) {
  EffectsRig rig;
  VFXController& vfx = rig.vfx();
  GameObject* first = vfx.explosionBlasts[0];
  auto& blast = *first->GetComponent<ExplosionHandler>();
  platform::ParticleSystem* leftOut = blast.droplets;
  const platform::Color templateColor = leftOut->startColor;
  blast.bubbleSubEmitter = nullptr;
  blast.droplets = nullptr;
  blast.beadBubbleBlast->colorOverLifetime.enabled = true;

  const double shown = rig.Now();
  vfx.ShowExplosion(kBeadPoint, ColorType::GREEN);
  EXPECT_EQ(blast.beadBubbleBlast->startColor, rig.Preset(ColorType::GREEN).beadColor);
  EXPECT_EQ(blast.glow->startColor, rig.Preset(ColorType::GREEN).beadColor);
  EXPECT_EQ(leftOut->startColor, templateColor);
  EXPECT_FALSE(blast.beadBubbleBlast->colorOverLifetime.enabled);
  ASSERT_TRUE(rig.RunUntil([&] { return !first->activeSelf(); }, 120));
  // Hidden 1 s after it was shown, in the frame that ends the wait.
  EXPECT_GE(rig.Now() - shown, ExplosionHandler::kShowSeconds);
  EXPECT_LT(rig.Now() - shown, ExplosionHandler::kShowSeconds + 2.5 / 60);

  vfx.ShowExplosion(kBeadPoint, ColorType::PURPLE);
  EXPECT_TRUE(first->activeSelf()) << "the idle first entry is reused first";
  EXPECT_FALSE(vfx.explosionBlasts[1]->activeSelf());
  EXPECT_EQ(blast.beadBubbleBlast->startColor, rig.Preset(ColorType::PURPLE).beadColor);
  rig.Frames(2);
  EXPECT_GT(blast.beadBubbleBlast->particleCount(), 0) << "a reused burst plays again";
}

// A show on a pool with every object busy shows nothing, makes nothing and
// leaves the busy objects where they are.
TEST(EffectPools, AFullPoolShowsNothing) {
  using Show = void (*)(VFXController&, platform::Vector3);
  const struct {
    const char* name;
    EffectPool VFXController::*pool;
    Show show;
  } cases[] = {
      {"explosion", &VFXController::explosionBlasts,
       [](VFXController& v, platform::Vector3 p) { v.ShowExplosion(p, ColorType::RED); }},
      {"nova", &VFXController::novas,
       [](VFXController& v, platform::Vector3 p) { v.ShowNova(p, ColorType::RED); }},
      {"trail", &VFXController::trails,
       [](VFXController& v, platform::Vector3 p) { v.ShowTrail(p, ColorType::RED, false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsRig rig;
    VFXController& vfx = rig.vfx();
    const EffectPool& pool = vfx.*c.pool;
    for (std::size_t i = 0; i < pool.size(); ++i) c.show(vfx, kBeadPoint);
    ASSERT_EQ(Busy(pool), static_cast<long>(pool.size()));
    const std::size_t objects = rig.ObjectCount();
    const std::size_t size = pool.size();
    const platform::Vector3 elsewhere{-2.0f, 2.0f, 0};
    c.show(vfx, elsewhere);
    EXPECT_EQ(rig.ObjectCount(), objects);
    EXPECT_EQ(pool.size(), size);
    for (const GameObject* o : pool) EXPECT_FALSE(o->transform().position() == elsewhere);
    rig.Frames(2);
  }
}

// The nova and the text burst have no code that hides them: their particles
// must, or their pools run dry after one use each.
TEST(EffectPools, NovaAndTextBurstHideThemselvesOncePlayed) {
  EffectsRig rig;
  VFXController& vfx = rig.vfx();
  auto picture = std::make_shared<platform::Texture>(platform::MakeImage(4, 4), "word");
  vfx.textTextures.fill(picture);
  vfx.ShowNova(kBeadPoint, ColorType::BLUE);
  vfx.ShowTextAnimation(6);
  const GameObject* shown[] = {vfx.novas[0], vfx.textObject};
  for (const GameObject* o : shown) ASSERT_TRUE(o->activeSelf());
  rig.Frames(5);
  for (const GameObject* o : shown) EXPECT_TRUE(o->activeSelf()) << o->name() << " hid at once";
  EXPECT_TRUE(rig.RunUntil(
      [&] {
        return std::none_of(std::begin(shown), std::end(shown),
                            [](const GameObject* o) { return o->activeSelf(); });
      },
      180));
}

// Group sizes map to pictures 5 -> 0 ... 10 and more -> 5; sizes below 5
// show the first picture, and no size reads past the six.
TEST(TextBurst, ShowsThePictureOfTheGroupSizeClampedToTheSix) {
  EffectsRig rig;
  VFXController& vfx = rig.vfx();
  for (std::size_t i = 0; i < vfx.textTextures.size(); ++i) {
    vfx.textTextures[i] =
        std::make_shared<platform::Texture>(platform::MakeImage(4, 4), "word " + std::to_string(i));
  }
  auto* burst = vfx.textObject->GetComponent<platform::ParticleSystem>();
  ASSERT_TRUE(burst && burst->material);
  const struct {
    int number;
    std::size_t picture;
  } cases[] = {{5, 0},       {6, 1}, {7, 2}, {9, 4},  {10, 5},     {12, 5},
               {INT_MAX, 5}, {4, 0}, {0, 0}, {-3, 0}, {INT_MIN, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    vfx.ShowTextAnimation(c.number);
    EXPECT_TRUE(vfx.textObject->activeSelf());
    EXPECT_EQ(burst->material->mainTexture, vfx.textTextures[c.picture]);
  }
  // The word's material is its own: swapping it leaves every other effect's look alone.
  for (GameObject* o : vfx.explosionBlasts) {
    const auto& h = *o->GetComponent<ExplosionHandler>();
    EXPECT_NE(h.beadBubbleBlast->material, burst->material);
  }
}

void StoreReducedMotion(platform::Settings& settings, bool on) {
  PlayerPrefs prefs = ReadPlayerPrefs(settings);
  prefs.reducedMotion = on;
  WritePlayerPrefs(settings, prefs);
}

// How the win's confetti plays: how long until its last piece is gone, and how high a piece
// flies (world units; the camera shows 6 above the middle).
struct ConfettiRun {
  int frames = 0;
  float highest = -1e9f;
};

ConfettiRun PlayWinConfetti(bool reducedMotion) {
  EffectsRig rig;
  StoreReducedMotion(rig.settings, reducedMotion);
  rig.hub().FinishLevel(true);
  ConfettiRun run;
  for (int frame = 0; frame < 600; ++frame) {
    rig.Frames(1);
    int alive = 0;
    for (const auto* system :
         rig.engine->activeScene()->FindObjectsOfType<platform::ParticleSystem>()) {
      const GameObject* root = system->gameObject().parent();
      if (!root || root->name() != "Confetti" || root->parent()) continue;
      alive += system->particleCount();
      for (const platform::Particle& p : system->particles()) {
        run.highest = std::max(run.highest, p.position.y);
      }
    }
    if (alive > 0) run.frames = frame + 1;
  }
  return run;
}

TEST(ReducedMotion, TheWinConfettiIsShortAndStaysOffTheTopOfTheScreen) {
  const ConfettiRun full = PlayWinConfetti(false);
  const ConfettiRun reduced = PlayWinConfetti(true);
  ASSERT_GT(full.frames, 0);
  ASSERT_GT(reduced.frames, 0) << "reduced, not removed";
  EXPECT_LT(reduced.frames * 2, full.frames);
  EXPECT_GT(full.highest, 5.0f) << "the shower falls from the top";
  EXPECT_LT(reduced.highest, 3.0f);
}

TEST(ReducedMotion, TheTextBurstKeepsItsWordButNotItsConfetti) {
  EffectsRig rig;
  VFXController& vfx = rig.vfx();
  vfx.textTextures.fill(std::make_shared<platform::Texture>(platform::MakeImage(4, 4), "word"));
  for (const bool reduced : {true, false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "full");
    StoreReducedMotion(rig.settings, reduced);
    vfx.ShowTextAnimation(7);
    EXPECT_TRUE(vfx.textObject->activeSelf()) << "the word shows either way";
    ASSERT_FALSE(vfx.textObject->children().empty());
    for (const GameObject* part : vfx.textObject->children()) {
      EXPECT_EQ(part->activeSelf(), !reduced) << part->name();
    }
  }
}

TEST(TextBurst, ShowsNothingWithoutAPicture) {
  EffectsRig rig;
  VFXController& vfx = rig.vfx();
  vfx.textTextures = {};
  vfx.ShowTextAnimation(7);
  EXPECT_FALSE(vfx.textObject->activeSelf());
  rig.Frames(2);
}

}  // namespace

namespace {

// With every trail in flight, a further trail cannot fly; its counter is
// credited at once, or a met level would never announce its win.
TEST(EffectPools, ATrailThatCannotFlyStillCreditsItsCounter) {
  EffectsRig rig;
  VFXController& vfx = rig.vfx();
  for (std::size_t i = 0; i < vfx.trails.size(); ++i)
    vfx.ShowTrail(kBeadPoint, ColorType::BLUE, false);
  const int before = rig.Counter(ColorType::RED).CurrentValue();
  vfx.ShowTrail(kBeadPoint, ColorType::RED, false);
  EXPECT_EQ(rig.Counter(ColorType::RED).CurrentValue(), before - 1);
}

// A full pool costs only the picture, in a real turn: with every effect busy
// while a red group bursts, its beads still leave the board, and every goal
// credit they make reaches the visible counter as well as the hidden one.
TEST(EffectPools, FullPoolsLeaveTheBurstAndItsCreditsWhole) {
  EffectsRig rig;
  testing_support::PaintBoard(rig, {"GRBGBG", "BRRGBG"});
  rig.Frames(60);
  rig.board().SetBlockColorValue({Pomelo::ToInt(ColorType::RED), Pomelo::ToInt(ColorType::PURPLE)});
  const int redBefore = rig.Counter(ColorType::RED).InvisibleCurrentValue();
  rig.TapColumn(1);  // a red on the reds of column 1, beside the red of (6, 2): four reds
  rig.Frames(1);
  const std::size_t beadsBefore = rig.board().Beads().size();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.explosion().IsExploding(); }));
  ASSERT_GT(rig.board().Beads().size(), beadsBefore - 4) << "the group has gone already";

  VFXController& vfx = rig.vfx();
  for (std::size_t i = 0; i < vfx.trails.size(); ++i)
    vfx.ShowTrail(kBeadPoint, ColorType::BLUE, false);
  for (std::size_t i = 0; i < vfx.explosionBlasts.size(); ++i)
    vfx.ShowExplosion(kBeadPoint, ColorType::BLUE);
  for (std::size_t i = 0; i < vfx.novas.size(); ++i) vfx.ShowNova(kBeadPoint, ColorType::BLUE);
  ASSERT_EQ(Busy(vfx.trails) + Busy(vfx.explosionBlasts) + Busy(vfx.novas), 100);

  rig.Frames(180);
  EXPECT_EQ(rig.board().Beads().size(), beadsBefore - 4);
  EXPECT_EQ(rig.Counter(ColorType::RED).InvisibleCurrentValue(), redBefore - 4);
  for (ColorType goal : {ColorType::RED, ColorType::COLORFUL}) {
    EXPECT_EQ(rig.Counter(goal).CurrentValue(), rig.Counter(goal).InvisibleCurrentValue())
        << Pomelo::ColorTypeName(goal);
  }
}

}  // namespace
