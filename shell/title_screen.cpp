#include "shell/title_screen.h"

#include "platform/app/trace.h"
#include "platform/scene/engine_services.h"

void TitleScreen::Awake() {
  scene().ClaimInstance(instance, this);
  progress_ = ReadMapProgress(*engine().settings, levelCount, loopStartLevel);
  engine().trace->Emit("title", [&](auto& j) { j["level"] = progress_.current + 1; });
}

void TitleScreen::Play() {
  if (replayLevel) replayLevel->reset();
  engine().sceneLoader->LoadScene(kGameSceneIndex);
}

void TitleScreen::OpenLevels() { OpenLevelMap(scene()); }
