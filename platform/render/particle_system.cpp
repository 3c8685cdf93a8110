#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

float FloatRange::Pick(Random& random) const { return min == max ? min : random.Range(min, max); }

void ParticleSystem::Play() {
  if (state_ == State::Emitting) return;
  state_ = State::Emitting;
  time_ = 0;
  rateCarry_ = 0;
  // The burst waits for the first simulation step, so it leaves from where
  // the object stands then, not from where it was when Play was called.
  burstDue_ = true;
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearParticles();
  if (state_ == State::Emitting) state_ = State::Finishing;
  burstDue_ = false;
  if (state_ == State::Finishing && Empty()) Finish();
}

void ParticleSystem::Clear() { ClearParticles(); }

void ParticleSystem::Emit(int count) {
  Random* random = engine().effectsRandom;
  if (!random) return;
  const bool unseen = engine().unseen;
  const Vector3 origin = unseen ? Vector3{} : transform().position();
  constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
    // Every draw is made, seen or not, in the same order: an effect nobody sees still moves its
    // random source on exactly as far as one on a screen.
    const float half = std::clamp(shape.arcDegrees, 0.0f, 360.0f) * 0.5f;
    const float turn = random->Range(-half, half);
    const float spread = shape.radius > 0 ? random->Range(0.0f, 1.0f) : 0.0f;
    const float speed = startSpeed.Pick(*random);
    const float lifetime = std::max(startLifetime.Pick(*random), 1e-4f);
    const float size = startSize.Pick(*random);
    if (unseen) {
      lives_.push_back({0.0f, lifetime});
      continue;
    }
    Particle p;
    const float angle = (shape.directionDegrees + turn) * kDegrees;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    // sqrt keeps the start points evenly spread over the disc, not bunched at its centre.
    const float r = shape.radius > 0 ? shape.radius * std::sqrt(spread) : 0.0f;
    p.position = origin + ToVector3(dir * r);
    p.velocity = dir * speed;
    p.lifetime = lifetime;
    p.startSize = size;
    p.startColor = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  // A pooled effect waiting for its next show has nothing to age, emit or finish.
  if (state_ == State::Stopped && Empty()) return;
  if (dt < 0) dt = 0;
  // Old particles move first, so the ones born this step show at their start point.
  const float fall = kGravity * gravityModifier * dt;
  if (engine().unseen) {
    // Where a particle is, and the order they are drawn in, matter only to a picture; its age,
    // which ends it, is kept. The last takes a dead one's place, with no shuffle of the rest.
    for (std::size_t i = 0; i < lives_.size();) {
      Life& p = lives_[i];
      p.age += dt;
      if (p.age < p.lifetime) {
        ++i;
        continue;
      }
      p = lives_.back();
      lives_.pop_back();
    }
  } else {
    std::erase_if(particles_, [dt](Particle& p) {
      p.age += dt;
      return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
      p.velocity.y += fall;
      p.position += ToVector3(p.velocity * dt);
    }
  }

  if (state_ == State::Emitting) {
    if (burstDue_) {
      burstDue_ = false;
      if (emission.enabled) Emit(emission.burstCount);
    }
    const float span = looping ? dt : std::clamp(duration - time_, 0.0f, dt);
    if (emission.enabled && emission.rateOverTime > 0) {
      rateCarry_ += emission.rateOverTime * span;
      const int n = static_cast<int>(rateCarry_);
      rateCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    time_ += dt;
    if (time_ >= duration) {
      if (looping && duration > 0) {
        time_ = std::fmod(time_, duration);
        burstDue_ = true;
      } else {
        time_ = duration;
        state_ = State::Finishing;
      }
    }
  }
  if (state_ == State::Finishing && Empty()) Finish();
}

void ParticleSystem::Finish() {
  state_ = State::Stopped;
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject().SetActive(false);
      break;
    case StopAction::Destroy:
      scene().Destroy(&gameObject());
      break;
    case StopAction::Callback:
      if (onStopped) onStopped();
      break;
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (!colorOverLifetime.enabled) return p.startColor;
  const Color k = colorOverLifetime.color.Evaluate(p.age / p.lifetime);
  return {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  if (!sizeOverLifetime.enabled) return p.startSize;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.startSize *
         (sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t);
}

void ParticleSystem::Update() { Simulate(engine().time ? engine().time->deltaTime : 0.0f); }

void ParticleSystem::OnRendererEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnRendererDisable() {
  // A pooled effect is switched off and on again for its next use; it must
  // start over then, not carry on with the last run's leftovers.
  if (!playOnAwake) return;
  state_ = State::Stopped;
  ClearParticles();
  burstDue_ = false;
}

}  // namespace platform
