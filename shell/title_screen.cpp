/*
 * Reads the level progress once in Awake, then turns Play, Levels and Escape into a scene load,
 * the map, or a closed card or quit request.
 */
#include "shell/title_screen.h"

#include "platform/app/application.h"
#include "platform/app/trace.h"
#include "platform/input/input.h"
#include "platform/scene/engine_services.h"
#include "platform/scene/scene.h"
#include "shell/settings_controller.h"

void TitleScreen::Awake() {
  progress_ = ReadMapProgress(*engine().settings, levels);
  // `current` counts from 0, so the first level is traced as 1.
  engine().trace->Emit("title", [&](auto& j) { j["level"] = progress_.current + 1; });
}

void TitleScreen::Update() {
  if (!engine().input->GetKeyDown(platform::Key::Escape)) return;
  auto* settings = scene().FindObjectOfType<SettingsController>(true);
  if (settings && settings->isOpen()) {
    settings->Close();
  } else {
    engine().application->quitRequested = true;
  }
}

void TitleScreen::Play() {
  // Empties the optional itself before the load, so no earlier pick is waiting when the game scene
  // starts.
  if (replayLevel) replayLevel->reset();
  engine().sceneLoader->LoadScene(kGameSceneIndex);
}

void TitleScreen::OpenLevels() { OpenLevelMap(scene()); }
