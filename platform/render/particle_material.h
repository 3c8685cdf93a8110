#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace platform {

/// How particles mix with what is under them.
enum class BlendMode : std::uint8_t { Alpha, Additive };

/// The look particle systems draw with. Shared on purpose: systems hold it by
/// pointer, so changing its texture changes every system using it at once.
struct ParticleMaterial {
  std::shared_ptr<const Texture> mainTexture;
  /// Texture pixels drawn per particle; empty means the whole texture.
  RectInt textureRegion;
  BlendMode blend = BlendMode::Alpha;
};

}  // namespace platform
