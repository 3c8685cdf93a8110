#include "content/hud.h"

#include "content/goal_panel.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "shell/event_manager.h"

namespace content {

namespace {

using platform::GameObject;
using platform::Vector2;

GameObject* Panel(platform::Scene& scene, GameObject* parent, const char* name) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<platform::RectTransform>().Stretch();
  return o;
}

platform::UIText& Text(platform::Scene& scene, GameObject* parent, const char* name, Vector2 anchor,
                       Vector2 size, Vector2 position, float fontSize, std::string text) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<platform::RectTransform>().AnchorAt(anchor, size, position);
  auto& t = o->AddComponent<platform::UIText>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.bold = true;
  t.outline = true;
  t.outlineColor = {0.05f, 0.08f, 0.2f, 0.9f};
  return t;
}

platform::UIImage& Image(platform::Scene& scene, GameObject* parent, const char* name,
                         Vector2 anchor, Vector2 size, Vector2 position, platform::Color color) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<platform::RectTransform>().AnchorAt(anchor, size, position);
  auto& image = o->AddComponent<platform::UIImage>();
  image.color = color;
  return image;
}

// A rounded-looking button: a coloured plate with a label, calling `click`.
void AddButton(platform::Scene& scene, GameObject* parent, const char* name, Vector2 position,
               platform::Color color, const char* label, void (EventManager::*click)()) {
  auto& plate = Image(scene, parent, name, {0.5f, 0.5f}, {520, 170}, position, color);
  plate.raycastTarget = true;
  auto& button = plate.gameObject().AddComponent<platform::Button>();
  button.onClick = [click] {
    if (EventManager::instance) (EventManager::instance->*click)();
  };
  Text(scene, &plate.gameObject(), "Label", {0.5f, 0.5f}, {520, 150}, {}, 64, label);
}

}  // namespace

CanvasController& BuildHud(platform::Scene& scene, const GameAssets& assets) {
  // The goal and preview panels draw from the atlas; the rest is plain panels and text.
  GameObject* root = scene.CreateObject("Canvas");
  root->AddComponent<platform::Canvas>().sortingOrder = 10;
  auto& hud = root->AddComponent<CanvasController>();

  GameObject* game = Panel(scene, root, "GamePanel");
  hud.gamePanel = game;
  hud.levelInfo = &Text(scene, game, "LevelInfo", {0.5f, 1.0f}, {600, 110}, {0, -90}, 64, "");
  hud.hasLevelInfo = true;
  hud.hasCurrency = false;
  BuildGoalAndPreviewPanels(scene, game, assets);

  GameObject* finish = Panel(scene, root, "FinishPanel");
  hud.finishPanel = finish;
  auto& dim =
      Image(scene, finish, "Backdrop", {0.5f, 0.5f}, {4000, 6000}, {}, {0.02f, 0.03f, 0.1f, 0.72f});
  dim.raycastTarget = true;  // the board under the finish screen takes no taps
  GameObject* win = Panel(scene, finish, "WinPanel");
  hud.winPanel = win;
  hud.levelCompletedTMP =
      &Text(scene, win, "Headline", {0.5f, 0.5f}, {1000, 160}, {0, 380}, 96, "Level Completed!");
  AddButton(scene, win, "NextButton", {0, -300}, {0.36f, 0.85f, 0.45f, 1}, "Next",
            &EventManager::ClickNextButton);
  GameObject* fail = Panel(scene, finish, "FailPanel");
  hud.failPanel = fail;
  Text(scene, fail, "Headline", {0.5f, 0.5f}, {1000, 160}, {0, 380}, 96, "Out of room!");
  AddButton(scene, fail, "RestartButton", {0, -300}, {1.0f, 0.55f, 0.3f, 1}, "Try again",
            &EventManager::ClickRestartButton);
  win->SetActive(false);
  fail->SetActive(false);
  finish->SetActive(false);

  GameObject* tutorial = Panel(scene, root, "TutorialPanel");
  hud.tutorialPanel = tutorial;
  tutorial->SetActive(false);
  return hud;
}

}  // namespace content
