/*
 * Builds a small standalone scene in one pass: a camera, a still row of bead pictures, a floor
 * with a box above it, and a title on its own canvas. The box is the one object given a body, so
 * its fall comes from physics once the scene runs, with no handler driving it.
 */
#include "content/demo_scene.h"

#include "content/sprite_atlas.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

namespace content {

void BuildDemoScene(platform::Scene& scene, const GameAssets& assets) {
  const platform::SpriteSheet& sheet = assets.sprites;
  platform::GameObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto& camera = cameraObject->AddComponent<platform::Camera>();
  // Half the view's height: y runs from -6 to 6, which holds the beads at 3 and the floor at -3.5.
  camera.orthographicSize = 6;
  camera.backgroundColor = {0.09f, 0.13f, 0.27f, 1.0f};

  // A row of every bead colour.
  for (std::size_t i = 0; i < kBeadColorSprites.size(); ++i) {
    platform::GameObject* bead = scene.CreateObject(std::string(kBeadColorSprites[i]));
    // The 0.9 step from -2.7 centres the row on x = 0 only for seven colours; another count needs
    // a new start.
    bead->transform().SetLocalPosition({-2.7f + 0.9f * static_cast<float>(i), 3.0f, 0});
    bead->transform().SetLocalScale({0.7f, 0.7f, 1});
    bead->AddComponent<platform::SpriteRenderer>().sprite = sheet.Get(kBeadColorSprites[i]);
  }

  platform::GameObject* floor = scene.CreateObject("Floor");
  floor->transform().SetLocalPosition({0, -3.5f, 0});
  floor->transform().SetLocalScale({4, 1.5f, 1});
  floor->AddComponent<platform::SpriteRenderer>().sprite = sheet.Get(kLowTile);
  // Sized before the object's scale: 0.48 * 1.5 = 0.72 high, so the floor's top is at -3.5 + 0.36
  // = -3.14.
  floor->AddComponent<platform::BoxCollider2D>(platform::ColliderSettings{.size = {1.28f, 0.48f}});

  platform::GameObject* box = scene.CreateObject("Box");
  box->transform().SetLocalPosition({0, 1.5f, 0});
  auto& picture = box->AddComponent<platform::SpriteRenderer>();
  picture.sprite = sheet.Get(kCell);
  // The cell picture is near-white, so this tint becomes the box's colour.
  picture.color = {1.0f, 0.78f, 0.35f, 1};
  box->AddComponent<platform::BoxCollider2D>(platform::ColliderSettings{.size = {1.28f, 1.28f}});
  auto& body = box->AddComponent<platform::Rigidbody2D>(
      platform::BodySettings{.type = platform::BodyType::Dynamic, .freezeRotation = true});
  // A downward push, so the box doesn't start its 4-unit drop from rest.
  body.AddImpulse({0, -20});

  platform::GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<platform::Canvas>();
  platform::GameObject* title = scene.CreateObject("Title", canvasObject);
  // Hung from the canvas's top centre, 200 down, so the title keeps its distance from the top
  // edge.
  title->AddComponent<platform::RectTransform>().AnchorAt({0.5f, 1.0f}, {1000, 200}, {0, -200});
  auto& text = title->AddComponent<platform::UIText>();
  text.text = "Pomelo";
  text.fontSize = 120;
  text.bold = true;
  text.outline = true;
  text.color = {1.0f, 0.86f, 0.4f, 1};
}

}  // namespace content
