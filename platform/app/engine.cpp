#include "platform/app/engine.h"

#include <algorithm>
#include <string>

#include "platform/storage/settings.h"

namespace platform {

Engine::Engine(Backend& backend, Settings& settings, Analytics& analytics, Config config)
    : backend_(backend),
      settings_(settings),
      analytics_(analytics),
      config_(config),
      random_(config.seed),
      // Seeded apart from the game's source, so a setting that changes the looks (fewer
      // confetti, a word with no font to draw it) leaves the beads a seed deals alone.
      effectsRandom_(config.seed ^ 0x9e3779b97f4a7c15ULL),
      trace_(time_) {
  services_.time = &time_;
  services_.random = &random_;
  services_.effectsRandom = &effectsRandom_;
  services_.unseen = config.unseen;
  services_.log = &log_;
  services_.settings = &settings_;
  services_.analytics = &analytics_;
  services_.input = &input_;
  services_.screen = &screen_;
  services_.application = &application_;
  services_.trace = &trace_;
  services_.sceneLoader = this;
  services_.audio = &audio_;
}

Engine::~Engine() { Shutdown(); }

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) {
  builders_[buildIndex] = std::move(builder);
}

void Engine::LoadScene(int buildIndex) {
  if (!builders_.contains(buildIndex)) {
    log_.Log("No scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingLoad_ = buildIndex;
  // Asked for during a frame: the next one. Between frames: the next to run.
  loadFrame_ = inFrame_ ? time_.frameCount + 1 : time_.frameCount;
}

void Engine::DoSceneLoad() {
  const int index = pendingLoad_;
  pendingLoad_ = -1;
  // The old scene goes first (its sequences end, its objects are freed, its
  // instance pointers are cleared) so nothing of it sees the new one.
  scene_.reset();
  // A full-sync checkpoint here, not in a frame: progress so far survives a
  // power loss from this level on.
  settings_.Checkpoint();
  trace_.Emit("scene", [&](TraceFields& j) { j["index"] = index; });
  scene_ = std::make_unique<Scene>(services_, index);
  Scene::BuildScope scope(*scene_);
  builders_.at(index)(*scene_);
}

bool Engine::RunFrame() {
  if (shutDown_) return false;
  inFrame_ = true;
  time_.deltaTime = std::min(backend_.FrameDelta(application_), config_.maxFrameDelta);

  // 1. Input: this frame's touches.
  time_.phase = FramePhase::Input;
  const bool keepGoing =
      backend_.PollEvents(static_cast<long long>(time_.frameCount), input_, screen_);
  input_.BeginFrame();

  // 2. A load requested in the previous frame: old scene out, new one built and created.
  time_.phase = FramePhase::SceneLoad;
  if (pendingLoad_ >= 0 && time_.frameCount >= loadFrame_) DoSceneLoad();

  if (scene_) {
    // 3. UI: the HUD takes this frame's press first and marks it taken; the
    //    board reads that in its own step.
    time_.phase = FramePhase::UI;
    scene_->RunUI();

    // 4. First-frame steps of components not yet started.
    time_.phase = FramePhase::FirstFrame;
    scene_->RunFirstFrame();

    // 5. Physics in fixed steps from an accumulator; none while the scene is paused.
    time_.phase = FramePhase::Physics;
    if (!scene_->paused()) physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (physicsAccumulator_ + 1e-7 >= kFixedStep && steps < config_.maxStepsPerFrame) {
      scene_->RunFixedStep(kFixedStep);
      physicsAccumulator_ -= kFixedStep;
      ++steps;
    }
    if (steps == config_.maxStepsPerFrame) physicsAccumulator_ = 0;

    // 6. Per-frame steps of active components, in creation order.
    time_.phase = FramePhase::Update;
    scene_->RunUpdate();

    // 7. Sequences whose wait is over.
    time_.phase = FramePhase::Sequences;
    scene_->RunSequences();

    // 8. Render.
    time_.phase = FramePhase::Render;
    backend_.Render(*scene_);

    // 9. Sequences waiting for the end of the frame.
    time_.phase = FramePhase::EndOfFrame;
    scene_->RunEndOfFrame();

    // 10. Objects destroyed during the frame are freed, now that nothing runs.
    time_.phase = FramePhase::DestroyFlush;
    scene_->FlushDestroyed();
  }
  // 11. The frame's writes reach the disk in one transaction. A scene that has
  //     just paused may be one the player is leaving for good (a minimised
  //     window the system closes): its progress is checkpointed in full too.
  time_.phase = FramePhase::Commit;
  settings_.CommitFrame();
  const bool paused = scene_ && scene_->paused();
  if (paused && !pausedAtCommit_) settings_.Checkpoint();
  pausedAtCommit_ = paused;

  // 12. Frame time advances.
  time_.phase = FramePhase::Advance;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  inFrame_ = false;
  return keepGoing && !application_.quitRequested;
}

long long Engine::Run(long long maxFrames) {
  long long frames = 0;
  while (maxFrames < 0 || frames < maxFrames) {
    ++frames;
    if (!RunFrame()) break;
  }
  return frames;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  scene_.reset();
  settings_.CommitFrame();
  settings_.Checkpoint();
  trace_.Flush();
}

}  // namespace platform
