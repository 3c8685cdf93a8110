#include "content/effect_templates.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
using platform::FloatRange;
using platform::GameObject;
using platform::Gradient;
using platform::ParticleMaterial;
using platform::ParticleSystem;
using Material = std::shared_ptr<ParticleMaterial>;

// Draw order of the effects: all above the beads (5 to 7), below the tutorial
// hand (20); the HUD canvas draws after the world anyway.
enum SortingOrder {
  kNovaOrder = 8,
  kBlastOrder = 9,
  kBlastGlowOrder = 10,
  kPlusOrder = 11,
  kRibbonOrder = 12,
  kTrailOrder = 13,
  kTextOrder = 15,
};

// The plus explosion has no place of its own: it shows where its pool stands,
// over the middle of the board.
constexpr platform::Vector3 kPlusExplosionPosition{0.0f, -0.4f, 0.0f};
// The text burst shows over the upper middle of the board.
constexpr platform::Vector3 kTextBurstPosition{0.0f, 0.9f, 0.0f};

// One particle part of an effect, as the editor would set it up.
struct Emitter {
  Material material{};
  int order = 0;
  bool looping = false;
  float duration = 0.1f;  // emission time of a run; bursts leave at its start
  int burst = 0;
  float rate = 0;  // particles a second
  FloatRange lifetime = 0.5f;
  FloatRange speed = 0.0f;
  FloatRange size = 0.3f;
  float radius = 0;
  float arcDegrees = 360;
  float directionDegrees = 90;
  float gravity = 0;
  Color color = Color::White();
  float sizeStart = 1, sizeEnd = 1;  // size over lifetime, when they differ
  std::optional<Gradient> colorOverLifetime{};
  platform::StopAction stopAction = platform::StopAction::None;
};

ParticleSystem& AddEmitter(GameObject* o, const Emitter& e) {
  auto& p = o->AddComponent<ParticleSystem>();
  p.material = e.material;
  p.sortingOrder = e.order;
  p.looping = e.looping;
  p.duration = e.duration;
  p.emission.burstCount = e.burst;
  p.emission.rateOverTime = e.rate;
  p.startLifetime = e.lifetime;
  p.startSpeed = e.speed;
  p.startSize = e.size;
  p.shape.radius = e.radius;
  p.shape.arcDegrees = e.arcDegrees;
  p.shape.directionDegrees = e.directionDegrees;
  p.gravityModifier = e.gravity;
  p.startColor = e.color;
  p.sizeOverLifetime = {e.sizeStart != e.sizeEnd, e.sizeStart, e.sizeEnd};
  if (e.colorOverLifetime) p.colorOverLifetime = {true, *e.colorOverLifetime};
  p.stopAction = e.stopAction;
  return p;
}

// A part on its own child object, so every part of an effect emits from the effect's centre.
ParticleSystem& AddPart(platform::Scene& scene, GameObject* effect, std::string name,
                        const Emitter& e) {
  return AddEmitter(scene.CreateObject(std::move(name), effect), e);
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
    handler.glow = &AddPart(scene, o, "Glow",
                            {.material = m.soft,
                             .order = kBlastOrder,
                             .burst = 1,
                             .lifetime = 0.3f,
                             .size = 1.6f,
                             .sizeStart = 0.5f,
                             .sizeEnd = 1.3f,
                             .colorOverLifetime = Fade({{0.55f, 0.0f}, {0.0f, 1.0f}})});
    handler.beadBubbleBlast = &AddPart(scene, o, "BeadBubbleBlast",
                                       {.material = m.soft,
                                        .order = kBlastOrder,
                                        .burst = 18,
                                        .lifetime = {0.3f, 0.55f},
                                        .speed = {1.5f, 4.0f},
                                        .size = {0.3f, 0.55f},
                                        .radius = 0.2f,
                                        .gravity = 0.2f,
                                        .sizeEnd = 0.0f});
    handler.bubbleSubEmitter = &AddPart(scene, o, "BubbleSubEmitter",
                                        {.material = m.bubble,
                                         .order = kBlastOrder,
                                         .burst = 7,
                                         .lifetime = {0.45f, 0.75f},
                                         .speed = {0.6f, 1.8f},
                                         .size = {0.12f, 0.24f},
                                         .radius = 0.25f,
                                         .gravity = -0.08f,
                                         .sizeEnd = 0.2f});
    handler.droplets = &AddPart(scene, o, "Droplets",
                                {.material = m.soft,
                                 .order = kBlastOrder,
                                 .burst = 8,
                                 .lifetime = {0.5f, 0.8f},
                                 .speed = {2.5f, 4.5f},
                                 .size = {0.12f, 0.18f},
                                 .arcDegrees = 140,
                                 .gravity = 1.0f,
                                 .sizeEnd = 0.4f});
    AddPart(scene, o, "Sparks",
            {.material = m.glowing,
             .order = kBlastGlowOrder,
             .burst = 8,
             .lifetime = {0.2f, 0.35f},
             .speed = {3.0f, 5.5f},
             .size = {0.08f, 0.14f},
             .sizeEnd = 0.0f});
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
    // One speed and one lifetime for every dot, so they stay a ring.
    handler.nova = &AddEmitter(o, {.material = m.soft,
                                   .order = kNovaOrder,
                                   .burst = 36,
                                   .lifetime = 0.38f,
                                   .speed = 2.4f,
                                   .size = 0.3f,
                                   .radius = 0.25f,
                                   .sizeEnd = 0.3f,
                                   .colorOverLifetime = Gradient(),
                                   .stopAction = platform::StopAction::Disable});
    handler.glow = &AddPart(scene, o, "Glow",
                            {.material = m.soft,
                             .order = kNovaOrder,
                             .burst = 1,
                             .lifetime = 0.3f,
                             .size = 1.4f,
                             .sizeStart = 0.4f,
                             .sizeEnd = 1.6f,
                             .colorOverLifetime = Fade({{0.5f, 0.0f}, {0.0f, 1.0f}})});
    return o;
  };
}

// A glowing head shedding flakes, with a ribbon behind it: it waits at the
// bead, zips to the goal counter and glows there until its handler hides it.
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
    handler.trail = &AddPart(scene, o, "TrailHead",
                             {.material = m.soft,
                              .order = kTrailOrder,
                              .looping = true,
                              .duration = 1.0f,
                              .burst = 6,
                              .rate = 45,
                              .lifetime = {0.25f, 0.4f},
                              .speed = {0.0f, 0.3f},
                              .size = {0.35f, 0.5f},
                              .sizeEnd = 0.2f,
                              .colorOverLifetime = Gradient()});
    handler.trailFlakes = &AddPart(scene, o, "TrailFlakes",
                                   {.material = m.soft,
                                    .order = kTrailOrder,
                                    .looping = true,
                                    .duration = 1.0f,
                                    .rate = 40,
                                    .lifetime = {0.35f, 0.6f},
                                    .speed = {1.0f, 2.2f},
                                    .size = {0.12f, 0.2f},
                                    .gravity = 0.1f,
                                    .sizeEnd = 0.0f,
                                    .colorOverLifetime = Gradient()});
    return o;
  };
}

// A cross of light over the board: a flash and four beams along the axes.
platform::Template PlusExplosionTemplate(const Materials& m) {
  return [m](platform::Scene& scene, GameObject* parent) {
    const Color gold{1.0f, 0.72f, 0.18f, 1.0f};
    GameObject* o = scene.CreateObject("PlusExplosion", parent);
    o->SetActive(false);
    // The flash lives longest, so hiding with it never cuts a beam short.
    AddEmitter(o, {.material = m.soft,
                   .order = kPlusOrder,
                   .burst = 1,
                   .lifetime = 0.6f,
                   .size = 3.0f,
                   .color = gold,
                   .sizeStart = 0.3f,
                   .sizeEnd = 1.0f,
                   .colorOverLifetime = Fade({{0.8f, 0.0f}, {0.0f, 1.0f}}),
                   .stopAction = platform::StopAction::Disable});
    for (float direction : {0.0f, 90.0f, 180.0f, 270.0f}) {
      AddPart(scene, o, "Beam",
              {.material = m.soft,
               .order = kPlusOrder,
               .burst = 16,
               .lifetime = {0.4f, 0.5f},
               .speed = {2.0f, 9.0f},
               .size = {0.25f, 0.4f},
               .arcDegrees = 6,
               .directionDegrees = direction,
               .color = gold,
               .sizeEnd = 0.0f});
      AddPart(scene, o, "BeamCore",
              {.material = m.glowing,
               .order = kPlusOrder,
               .burst = 10,
               .lifetime = {0.3f, 0.4f},
               .speed = {2.0f, 9.0f},
               .size = {0.1f, 0.16f},
               .arcDegrees = 3,
               .directionDegrees = direction,
               .sizeEnd = 0.0f});
    }
    return o;
  };
}

// The word for a big group pops up over the board and fades, with confetti.
// Its picture lives in the word's own material, so swapping it touches nothing else.
GameObject* MakeTextBurst(platform::Scene& scene, GameObject* parent, const Materials& m) {
  GameObject* o = scene.CreateObject("TextBurst", parent);
  o->transform().SetLocalPosition(kTextBurstPosition);
  o->SetActive(false);
  auto word = std::make_shared<ParticleMaterial>();
  AddEmitter(o,
             {.material = word,
              .order = kTextOrder,
              .duration = 0.05f,
              .burst = 1,
              .lifetime = 1.1f,
              .size = 4.6f,
              .sizeStart = 0.7f,
              .sizeEnd = 1.0f,
              .colorOverLifetime = Fade({{0.0f, 0.0f}, {1.0f, 0.1f}, {1.0f, 0.7f}, {0.0f, 1.0f}}),
              .stopAction = platform::StopAction::Disable});
  for (const Color& c : {Color{1.0f, 0.45f, 0.7f, 1.0f}, Color{1.0f, 0.85f, 0.3f, 1.0f},
                         Color{0.35f, 0.85f, 1.0f, 1.0f}}) {
    AddPart(scene, o, "Confetti",
            {.material = m.confetti,
             .order = kTextOrder - 1,
             .burst = 18,
             .lifetime = {0.7f, 1.0f},
             .speed = {2.0f, 5.0f},
             .size = {0.1f, 0.16f},
             .radius = 0.6f,
             .gravity = 0.6f,
             .color = c,
             .sizeEnd = 0.5f,
             .colorOverLifetime = Fade({{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}})});
  }
  return o;
}

}  // namespace

Pomelo::VFXController& BuildEffects(platform::Scene& scene, const GameAssets& assets) {
  const Materials materials{MakeMaterial(assets.sprites, kParticle, platform::BlendMode::Alpha),
                            MakeMaterial(assets.sprites, kParticle, platform::BlendMode::Additive),
                            MakeMaterial(assets.sprites, kBeadWhite, platform::BlendMode::Alpha),
                            MakeMaterial(assets.sprites, kConfetti, platform::BlendMode::Alpha)};

  GameObject* effects = scene.CreateObject("Effects");
  auto& vfx = scene.CreateObject("VFXController", effects)->AddComponent<Pomelo::VFXController>();
  vfx.explosionBlast = ExplosionTemplate(materials);
  vfx.trail = TrailTemplate(materials);
  vfx.plusExplosion = PlusExplosionTemplate(materials);
  vfx.nova = NovaTemplate(materials);
  vfx.explosionContainer = scene.CreateObject("Explosions", effects);
  vfx.trailContainer = scene.CreateObject("Trails", effects);
  vfx.plusExplosionContainer = scene.CreateObject("PlusExplosions", effects);
  vfx.plusExplosionContainer->transform().SetLocalPosition(kPlusExplosionPosition);
  vfx.novaContainer = scene.CreateObject("Novas", effects);
  vfx.textObject = MakeTextBurst(scene, effects, materials);
  vfx.textTextures = assets.textBurstTextures;
  return vfx;
}

}  // namespace content
