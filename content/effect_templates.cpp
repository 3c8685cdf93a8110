#include "content/effect_templates.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "content/sorting_orders.h"
#include "content/sprite_atlas.h"
#include "game/effects/explosion_handler.h"
#include "game/effects/nova_handler.h"
#include "game/effects/trail_handler.h"
#include "platform/render/particle_material.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Gradient;
using platform::ParticleMaterial;
using platform::ParticleSettings;
using platform::ParticleSystem;
using Material = std::shared_ptr<ParticleMaterial>;

// The text burst shows under the board's plinth, in the board root's units, so it never hides
// the landing of the bead that may drop while it plays; the board's bottom lies about 3.5
// below the root on every level.
constexpr platform::Vector3 kTextBurstPosition{0.0f, -4.45f, 0.0f};

// A burst's run: its particles leave at the start; the rest of the run is
// only the wait for them.
constexpr float kBurstRun = 0.1f;

ParticleSystem& AddEmitter(GameObject* o, int order, const ParticleSettings& settings) {
  auto& p = o->AddComponent<ParticleSystem>(settings);
  p.sortingOrder = order;
  return p;
}

// A part on its own child object, so every part of an effect emits from the effect's centre.
ParticleSystem& AddPart(platform::Scene& scene, GameObject* effect, std::string name, int order,
                        const ParticleSettings& settings) {
  return AddEmitter(scene.CreateObject(std::move(name), effect), order, settings);
}

// White throughout, its alpha running through `alphas` (time, alpha).
Gradient Fade(std::vector<platform::GradientAlphaKey> alphas) {
  return Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, std::move(alphas));
}

Material MakeMaterial(const platform::SpriteSheet& sheet, std::string_view sprite,
                      platform::BlendMode blend) {
  auto m = std::make_shared<ParticleMaterial>();
  m->mainTexture = sheet.texture();
  m->textureRegion = sheet.Get(sprite).region;
  m->blend = blend;
  return m;
}

struct Materials {
  Material soft;     // soft dot, drawn over what is below
  Material glowing;  // soft dot, added to what is below: only for white sparkles
  Material bubble;   // the bead's glossy disc in grey, for bubbles tinted in its colour
  Material confetti;
};

// The bead breaking apart: a haze of its colour, a burst of soft blobs,
// little glossy bubbles drifting up, droplets thrown up that fall back, and a
// few white sparks for the shine. Hidden by its handler 1 s after it shows.
// The tiles are nearly white, so the coloured parts blend over them rather
// than add to them, which would wash them out.
platform::Template ExplosionTemplate(const Materials& m) {
  return [m](platform::Scene& scene, GameObject* parent) {
    GameObject* o = scene.CreateObject("ExplosionBlast", parent);
    o->SetActive(false);
    auto& handler = o->AddComponent<Pomelo::ExplosionHandler>();
    handler.glow = &AddPart(
        scene, o, "Glow", kBlastOrder,
        {.material = m.soft,
         .duration = kBurstRun,
         .looping = false,
         .emission = {.rateOverTime = 0, .burstCount = 1},
         .startLifetime = 0.3f,
         .startSpeed = 0.0f,
         .startSize = 1.6f,
         .colorOverLifetime = {.enabled = true, .color = Fade({{0.55f, 0.0f}, {0.0f, 1.0f}})},
         .sizeOverLifetime = {.enabled = true, .start = 0.5f, .end = 1.3f}});
    handler.beadBubbleBlast = &AddPart(scene, o, "BeadBubbleBlast", kBlastOrder,
                                       {.material = m.soft,
                                        .duration = kBurstRun,
                                        .looping = false,
                                        .emission = {.rateOverTime = 0, .burstCount = 18},
                                        .startLifetime = {0.3f, 0.55f},
                                        .startSpeed = {1.5f, 4.0f},
                                        .startSize = {0.3f, 0.55f},
                                        .shape = {.radius = 0.2f},
                                        .gravityModifier = 0.2f,
                                        .sizeOverLifetime = {.enabled = true, .end = 0.0f}});
    handler.bubbleSubEmitter = &AddPart(scene, o, "BubbleSubEmitter", kBlastOrder,
                                        {.material = m.bubble,
                                         .duration = kBurstRun,
                                         .looping = false,
                                         .emission = {.rateOverTime = 0, .burstCount = 7},
                                         .startLifetime = {0.45f, 0.75f},
                                         .startSpeed = {0.6f, 1.8f},
                                         .startSize = {0.12f, 0.24f},
                                         .shape = {.radius = 0.25f},
                                         .gravityModifier = -0.08f,
                                         .sizeOverLifetime = {.enabled = true, .end = 0.2f}});
    handler.droplets = &AddPart(scene, o, "Droplets", kBlastOrder,
                                {.material = m.soft,
                                 .duration = kBurstRun,
                                 .looping = false,
                                 .emission = {.rateOverTime = 0, .burstCount = 8},
                                 .startLifetime = {0.5f, 0.8f},
                                 .startSpeed = {2.5f, 4.5f},
                                 .startSize = {0.12f, 0.18f},
                                 .shape = {.arcDegrees = 140},
                                 .gravityModifier = 1.0f,
                                 .sizeOverLifetime = {.enabled = true, .end = 0.4f}});
    AddPart(scene, o, "Sparks", kBlastGlowOrder,
            {.material = m.glowing,
             .duration = kBurstRun,
             .looping = false,
             .emission = {.rateOverTime = 0, .burstCount = 8},
             .startLifetime = {0.2f, 0.35f},
             .startSpeed = {3.0f, 5.5f},
             .startSize = {0.08f, 0.14f},
             .sizeOverLifetime = {.enabled = true, .end = 0.0f}});
    return o;
  };
}

// A ring of light racing out from the bead over a flash of its colour. The
// ring (on the effect's own object) outlives the flash and hides the object
// when it has played.
platform::Template NovaTemplate(const Materials& m) {
  return [m](platform::Scene& scene, GameObject* parent) {
    GameObject* o = scene.CreateObject("Nova", parent);
    o->SetActive(false);
    auto& handler = o->AddComponent<Pomelo::NovaHandler>();
    // One speed and one lifetime for every dot, so they stay a ring. Its
    // colour over lifetime is the theme's, set at each show.
    handler.nova = &AddEmitter(o, kNovaOrder,
                               {.material = m.soft,
                                .duration = kBurstRun,
                                .looping = false,
                                .emission = {.rateOverTime = 0, .burstCount = 36},
                                .startLifetime = 0.38f,
                                .startSpeed = 2.4f,
                                .startSize = 0.3f,
                                .shape = {.radius = 0.25f},
                                .colorOverLifetime = {.enabled = true},
                                .sizeOverLifetime = {.enabled = true, .end = 0.3f},
                                .stopAction = platform::StopAction::Disable});
    handler.glow = &AddPart(
        scene, o, "Glow", kNovaOrder,
        {.material = m.soft,
         .duration = kBurstRun,
         .looping = false,
         .emission = {.rateOverTime = 0, .burstCount = 1},
         .startLifetime = 0.3f,
         .startSpeed = 0.0f,
         .startSize = 1.4f,
         .colorOverLifetime = {.enabled = true, .color = Fade({{0.5f, 0.0f}, {0.0f, 1.0f}})},
         .sizeOverLifetime = {.enabled = true, .start = 0.4f, .end = 1.6f}});
    return o;
  };
}

// A glowing head shedding flakes, with a ribbon behind it: it waits at the
// bead, zips to the goal counter and glows there until its handler hides it.
// Both parts take the theme's colour over lifetime at each show.
platform::Template TrailTemplate(const Materials& m) {
  return [m](platform::Scene& scene, GameObject* parent) {
    GameObject* o = scene.CreateObject("Trail", parent);
    o->SetActive(false);
    auto& handler = o->AddComponent<Pomelo::TrailHandler>();
    GameObject* ribbonObject = scene.CreateObject("Ribbon", o);
    auto& ribbon = ribbonObject->AddComponent<platform::TrailRenderer>();
    ribbon.sortingOrder = kRibbonOrder;
    // Longer than the wait at the bead, so the streak still starts at the bead after the zip.
    ribbon.time = 0.45f;
    ribbon.startWidth = 0.22f;
    ribbon.endWidth = 0.0f;
    ribbon.minVertexDistance = 0.05f;
    handler.ribbon = &ribbon;
    handler.trail = &AddPart(scene, o, "TrailHead", kFlyingTrailOrder,
                             {.material = m.soft,
                              .duration = 1.0f,
                              .looping = true,
                              .emission = {.rateOverTime = 45, .burstCount = 6},
                              .startLifetime = {0.25f, 0.4f},
                              .startSpeed = {0.0f, 0.3f},
                              .startSize = {0.35f, 0.5f},
                              .colorOverLifetime = {.enabled = true},
                              .sizeOverLifetime = {.enabled = true, .end = 0.2f}});
    handler.trailFlakes = &AddPart(scene, o, "TrailFlakes", kFlyingTrailOrder,
                                   {.material = m.soft,
                                    .duration = 1.0f,
                                    .looping = true,
                                    .emission = {.rateOverTime = 40},
                                    .startLifetime = {0.35f, 0.6f},
                                    .startSpeed = {1.0f, 2.2f},
                                    .startSize = {0.12f, 0.2f},
                                    .gravityModifier = 0.1f,
                                    .colorOverLifetime = {.enabled = true},
                                    .sizeOverLifetime = {.enabled = true, .end = 0.0f}});
    return o;
  };
}

// The word for a big group pops up under the board and fades, with confetti that stays low.
// Its picture lives in the word's own material, so swapping it touches nothing else.
GameObject* MakeTextBurst(platform::Scene& scene, GameObject* parent, const Materials& m) {
  GameObject* o = scene.CreateObject("TextBurst", parent);
  o->transform().SetLocalPosition(kTextBurstPosition);
  o->SetActive(false);
  auto word = std::make_shared<ParticleMaterial>();
  AddEmitter(o, kTextOrder,
             {.material = word,
              .duration = 0.05f,
              .looping = false,
              .emission = {.rateOverTime = 0, .burstCount = 1},
              .startLifetime = 1.1f,
              .startSpeed = 0.0f,
              .startSize = 4.6f,
              .colorOverLifetime = {.enabled = true,
                                    .color = Fade(
                                        {{0.0f, 0.0f}, {1.0f, 0.1f}, {1.0f, 0.7f}, {0.0f, 1.0f}})},
              .sizeOverLifetime = {.enabled = true, .start = 0.7f, .end = 1.0f},
              .stopAction = platform::StopAction::Disable});
  for (const Color& c : {Color{1.0f, 0.45f, 0.7f, 1.0f}, Color{1.0f, 0.85f, 0.3f, 1.0f},
                         Color{0.35f, 0.85f, 1.0f, 1.0f}}) {
    AddPart(scene, o, "Confetti", kConfettiOrder,
            {.material = m.confetti,
             .duration = kBurstRun,
             .looping = false,
             .emission = {.rateOverTime = 0, .burstCount = 18},
             .startLifetime = {0.7f, 1.0f},
             .startSpeed = {1.5f, 3.2f},
             .startSize = {0.1f, 0.16f},
             .startColor = c,
             .shape = {.radius = 0.6f},
             .gravityModifier = 0.6f,
             .colorOverLifetime = {.enabled = true,
                                   .color = Fade({{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}})},
             .sizeOverLifetime = {.enabled = true, .end = 0.5f}});
  }
  return o;
}

// The win's confetti in the level's five festive colours: two cannons at the
// board's sides fire up and inward, and a shower drifts down from the top.
// It plays once, over the board, and switches its parts off when done.
constexpr Color kConfettiColors[] = {{1.0f, 0.42f, 0.62f, 1.0f},
                                     {1.0f, 0.83f, 0.25f, 1.0f},
                                     {0.33f, 0.82f, 1.0f, 1.0f},
                                     {0.52f, 0.92f, 0.45f, 1.0f},
                                     {0.78f, 0.55f, 1.0f, 1.0f}};
// World units: the camera shows 6 above and below the middle.
constexpr platform::Vector3 kConfettiCannonLeft{-3.1f, -1.2f, 0.0f};
constexpr platform::Vector3 kConfettiCannonRight{3.1f, -1.2f, 0.0f};
constexpr platform::Vector3 kConfettiShower{0.0f, 6.8f, 0.0f};

// Reduced motion: the cannons fire fewer, slower pieces that are gone in about a second.
platform::Template ConfettiTemplate(const Materials& m, bool reducedMotion) {
  return [m, reducedMotion](platform::Scene& scene, GameObject* parent) {
    GameObject* o = scene.CreateObject("Confetti", parent);
    const Gradient fadeOut = Fade({{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
    for (const Color& c : kConfettiColors) {
      for (const auto& [at, direction] :
           {std::pair{kConfettiCannonLeft, 68.0f}, std::pair{kConfettiCannonRight, 112.0f}}) {
        ParticleSystem& cannon =
            AddPart(scene, o, "Cannon", kConfettiOrder,
                    {.material = m.confetti,
                     .duration = kBurstRun,
                     .looping = false,
                     .emission = {.rateOverTime = 0, .burstCount = reducedMotion ? 5 : 9},
                     .startLifetime = reducedMotion ? platform::FloatRange{0.8f, 1.1f}
                                                    : platform::FloatRange{2.2f, 2.8f},
                     .startSpeed = reducedMotion ? platform::FloatRange{3.0f, 4.5f}
                                                 : platform::FloatRange{6.0f, 9.5f},
                     .startSize = {0.16f, 0.26f},
                     .startColor = c,
                     .shape = {.radius = 0.15f, .arcDegrees = 28, .directionDegrees = direction},
                     .gravityModifier = 0.6f,
                     .colorOverLifetime = {.enabled = true, .color = fadeOut},
                     .stopAction = platform::StopAction::Disable});
        cannon.transform().SetLocalPosition(at);
      }
      if (reducedMotion) continue;
      ParticleSystem& shower = AddPart(
          scene, o, "Shower", kConfettiOrder,
          {.material = m.confetti,
           .duration = 1.6f,
           .looping = false,
           .emission = {.rateOverTime = 9, .burstCount = 0},
           .startLifetime = {2.6f, 3.2f},
           .startSpeed = {0.6f, 1.6f},
           .startSize = {0.14f, 0.22f},
           .startColor = c,
           .shape = {.radius = 3.4f, .arcDegrees = 30, .directionDegrees = 270},
           .gravityModifier = 0.12f,
           .colorOverLifetime = {.enabled = true,
                                 .color = Fade(
                                     {{0.0f, 0.0f}, {1.0f, 0.08f}, {1.0f, 0.8f}, {0.0f, 1.0f}})},
           .stopAction = platform::StopAction::Disable});
      shower.transform().SetLocalPosition(kConfettiShower);
    }
    return o;
  };
}

}  // namespace

platform::Template WinConfettiTemplate(const GameAssets& assets, bool reducedMotion) {
  Materials m{};
  m.confetti = MakeMaterial(assets.sprites, kConfetti, platform::BlendMode::Alpha);
  return ConfettiTemplate(m, reducedMotion);
}

Pomelo::VFXController& BuildEffects(platform::Scene& scene, const GameAssets& assets,
                                    platform::GameObject* boardRoot) {
  const Materials materials{MakeMaterial(assets.sprites, kParticle, platform::BlendMode::Alpha),
                            MakeMaterial(assets.sprites, kParticle, platform::BlendMode::Additive),
                            MakeMaterial(assets.sprites, kBeadWhite, platform::BlendMode::Alpha),
                            MakeMaterial(assets.sprites, kConfetti, platform::BlendMode::Alpha)};

  GameObject* effects = scene.CreateObject("Effects");
  auto& vfx = scene.CreateObject("VFXController", effects)->AddComponent<Pomelo::VFXController>();
  vfx.explosionBlast = ExplosionTemplate(materials);
  vfx.trail = TrailTemplate(materials);
  vfx.nova = NovaTemplate(materials);
  vfx.explosionContainer = scene.CreateObject("Explosions", effects);
  vfx.trailContainer = scene.CreateObject("Trails", effects);
  vfx.novaContainer = scene.CreateObject("Novas", effects);
  vfx.textObject = MakeTextBurst(scene, boardRoot ? boardRoot : effects, materials);
  vfx.textTextures = assets.textBurstTextures;
  return vfx;
}

}  // namespace content
