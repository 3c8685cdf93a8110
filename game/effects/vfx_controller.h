#pragma once

#include <array>
#include <memory>
#include <optional>

#include "game/base/color_type.h"
#include "game/effects/effect_pool.h"
#include "platform/core/vec.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace Pomelo {

class ThemeContainer;
class UIController;
struct ThemePreset;

/// The particle effects of an explosion. Three effect pools are filled at the
/// scene's first frame; each show hands out the first idle object of its
/// pool, placed and coloured for the bead.
class VFXController : public platform::Component {
 public:
  /// Who the effects reach: the goals the trails fly to and credit, the theme that colours them.
  /// Both live as long as the scene.
  struct Collaborators {
    UIController& goals;
    const ThemeContainer& theme;
  };
  /// Hands in the collaborators; the scene's builder does, before the first frame.
  void Connect(const Collaborators& with) { with_.emplace(with); }

  /// Pictures of the text burst, for groups of 5, 6, 7, 8, 9 and 10 or more beads.
  static constexpr int kTextPictureCount = 6;

  platform::Template explosionBlast;  // one explosion; carries an ExplosionHandler
  platform::Template trail;           // one flying trail; carries a TrailHandler
  platform::Template nova;            // one nova; carries a NovaHandler, hides itself when played
  // The pools, filled once at the first frame.
  EffectPool explosionBlasts;
  EffectPool trails;
  EffectPool novas;
  platform::GameObject* explosionContainer = nullptr;  // scene reference
  platform::GameObject* trailContainer = nullptr;      // scene reference
  platform::GameObject* novaContainer = nullptr;       // scene reference

 private:
  // Pool sizes: 100 objects in all.
  int explosionCount = 25;
  int trailCount = 50;
  int novaCount = 25;

 public:
  /// The text burst: its particle system's shared material shows the picture.
  platform::GameObject* textObject = nullptr;
  /// The burst's pictures by group size; a null entry shows nothing.
  std::array<std::shared_ptr<const platform::Texture>, kTextPictureCount> textTextures{};

  /// Shows an explosion at `position` (world) in the colours of `colorType`; it hides after 1 s.
  void ShowExplosion(platform::Vector3 position, ColorType colorType);
  /// Sends a trail in the colours of `colorType` from `position` (world) to
  /// the goal counter of COLORFUL when `hasColorful`, else of `colorType`;
  /// the counter's visible value drops when it arrives.
  void ShowTrail(platform::Vector3 position, ColorType colorType, bool hasColorful);
  /// Shows a nova at `position` (world) in the colours of `colorType`.
  void ShowNova(platform::Vector3 position, ColorType colorType);
  /// Shows the text burst's picture for a group of `number` beads (5 or more;
  /// a smaller number shows the picture of 5, a larger than 10 that of 10, so
  /// no group size reads past the pictures); its confetti only while the player's
  /// reduced-motion choice is off.
  void ShowTextAnimation(int number);

 protected:
  void Start() override;

 private:
  bool ReducedMotion() const;
  const Collaborators& With() const;
  const ThemePreset& Colors(ColorType colorType) const;

  std::optional<Collaborators> with_;
};

}  // namespace Pomelo
