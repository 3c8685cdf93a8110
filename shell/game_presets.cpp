/*
 * Applies app-wide settings through the engine's services and asks the scene loader for the first
 * scene, each as its component is created.
 */
#include "shell/game_presets.h"

#include "platform/app/application.h"
#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/scene/engine_services.h"

void GamePresets::Awake() {
  engine().log->SetEnabled(false);
  engine().input->SetMultiTouchEnabled(false);
  engine().application->targetFrameRate = 60;
  engine().application->sleepTimeout = platform::Application::kNeverSleep;
}

void GameStarter::Awake() { engine().sceneLoader->LoadScene(opens); }
