#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/random.h"
#include "platform/core/vec.h"
#include "platform/render/particle_material.h"
#include "platform/render/renderer.h"

namespace platform {

/// A value picked uniformly between two bounds for each new particle; one
/// number makes both bounds the same.
struct FloatRange {
  float min = 0, max = 0;
  /// Both bounds `value`; implicit, so `startSpeed = 5.0f` reads as plainly as a field of one
  /// number.
  constexpr FloatRange(float value = 0) : min(value), max(value) {}
  /// Between `lo` and `hi`.
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  /// A value in [min, max], drawn from `random`.
  float Pick(Random& random) const;
};

/// What happens to the object once the effect has played out: emission over
/// and no particle left.
enum class StopAction : std::uint8_t { None, Disable, Destroy, Callback };

/// What Stop does with the particles already alive.
enum class ParticleStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

/// One live particle, in world space.
struct Particle {
  Vector3 position;
  Vector2 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  Color startColor;
};

/// How a particle system looks and behaves, with the defaults of a fresh
/// system. Filled in place, naming only what differs from them:
///   {.duration = 0.2f, .looping = false, .emission = {.rateOverTime = 0, .burstCount = 12}}
struct ParticleSettings {
  // Every member has its own initializer, even the empty `{}`: a list that
  // names only some of them is then complete and draws no warning.

  /// Shared with other systems; may be null (nothing is drawn).
  std::shared_ptr<ParticleMaterial> material{};

  /// Seconds one run of emission lasts.
  float duration = 5;
  bool looping = true;
  /// Play from the start whenever the object becomes active; going inactive
  /// then ends the run and clears its particles.
  bool playOnAwake = true;

  struct Emission {
    bool enabled = true;
    /// Particles a second while emitting.
    float rateOverTime = 10;
    /// Particles emitted at once at the start of each run.
    int burstCount = 0;
  } emission{};

  FloatRange startLifetime = 5.0f;
  /// World units per second, along a direction picked from the shape.
  FloatRange startSpeed = 5.0f;
  /// Particle width and height in world units.
  FloatRange startSize = 1.0f;
  Color startColor = Color::White();

  /// Where particles start and which way they go: within `radius` of the
  /// object, moving outward along a direction within `arcDegrees` centred on
  /// `directionDegrees` (0 = +x, 90 = up).
  struct Shape {
    float radius = 0;
    float arcDegrees = 360;
    float directionDegrees = 90;
  } shape{};

  /// Multiplies ParticleSystem::kGravity (world y) as each particle's downward acceleration.
  float gravityModifier = 0;

  /// Colour over the particle's life (multiplied with its start colour),
  /// only while `enabled`.
  struct ColorOverLifetime {
    bool enabled = false;
    Gradient color{};
  } colorOverLifetime{};

  /// Size multiplier from `start` to `end` over the particle's life, only while `enabled`.
  struct SizeOverLifetime {
    bool enabled = false;
    float start = 1;
    float end = 0;
  } sizeOverLifetime{};

  int maxParticles = 1000;
  StopAction stopAction = StopAction::None;
};

/// Emits particles from its object's world position and moves them in world
/// space, so a moving emitter leaves its older particles behind. Simulated in
/// Update with the frame time and the engine's random source. Its settings
/// are its own fields and may change at any time, also while it plays.
class ParticleSystem : public Renderer, public ParticleSettings {
 public:
  static constexpr float kGravity = -9.81f;

  /// A system with the default settings and no material.
  ParticleSystem() : ParticleSystem(ParticleSettings{}) {}
  /// A system set up as `settings` say.
  explicit ParticleSystem(const ParticleSettings& settings)
      : Renderer(RendererKind::Particles), ParticleSettings(settings) {}

  /// Called once the effect has played out, when stopAction is Callback.
  std::function<void()> onStopped;

  /// Starts a run from time 0 (nothing if already emitting).
  void Play();
  /// Ends emission; the stop action follows once the live particles are gone.
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Removes every live particle at once.
  void Clear();
  /// Emits `count` particles now, whether playing or not.
  void Emit(int count);
  /// Moves the effect on by `dt` seconds: ages and moves particles, emits, and applies the stop
  /// action. In a run that is never drawn (EngineServices::unseen) the particles keep every
  /// random draw and their ages, so the effect ends on the same frame, but neither move, nor
  /// have a place, nor keep an order.
  void Simulate(float dt);

  /// From Play until the last particle dies after emission ended.
  bool isPlaying() const { return state_ != State::Stopped; }
  /// From Play until the end of a non-looping run, or Stop.
  bool isEmitting() const { return state_ == State::Emitting; }
  /// Seconds into the current run.
  float time() const { return time_; }
  /// Particles alive now.
  int particleCount() const { return static_cast<int>(particles_.size() + lives_.size()); }
  /// The live particles, in no particular order; none in a run that is never drawn, whose
  /// particles are only their ages.
  const std::vector<Particle>& particles() const { return particles_; }
  /// A particle's colour now: its start colour, times colour over lifetime when switched on.
  Color ColorOf(const Particle& p) const;
  /// A particle's size now in world units: its start size, times size over lifetime when switched
  /// on.
  float SizeOf(const Particle& p) const;

 protected:
  void Update() override;
  void OnRendererEnable() override;
  void OnRendererDisable() override;

 private:
  enum class State : std::uint8_t { Stopped, Emitting, Finishing };
  // All a particle is in a run that is never drawn: aging a sixth of the bytes is most of what
  // its effects cost there.
  struct Life {
    float age;
    float lifetime;
  };
  void Finish();
  bool Empty() const { return particles_.empty() && lives_.empty(); }
  void ClearParticles() {
    particles_.clear();
    lives_.clear();
  }

  std::vector<Particle> particles_;
  std::vector<Life> lives_;
  State state_ = State::Stopped;
  float time_ = 0;
  float rateCarry_ = 0;
  bool burstDue_ = false;
};

}  // namespace platform
