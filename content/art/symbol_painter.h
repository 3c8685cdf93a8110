#pragma once

#include <array>

#include "content/art/raster.h"
#include "platform/render/image.h"

namespace content::art {

/// The shapes told apart by outline alone, for players who cannot tell the bead colours by hue:
/// one for each plain colour in the board's order (the circle is a ring), and the sparkle of the
/// rainbow bead.
enum class BeadSymbol { Circle, Triangle, Square, Diamond, Star, Cross, Heart, Sparkle };

inline constexpr std::array<BeadSymbol, 8> kBeadSymbols = {
    BeadSymbol::Circle, BeadSymbol::Triangle, BeadSymbol::Square, BeadSymbol::Diamond,
    BeadSymbol::Star,   BeadSymbol::Cross,    BeadSymbol::Heart,  BeadSymbol::Sparkle};

/// Paints the symbol over the middle of `canvas`: white, ringed by a dark outline, about half
/// as wide as a 128 px bead.
void PaintSymbolOn(Raster& canvas, BeadSymbol symbol);
/// The symbol alone, 128x128 on clear, centred where a bead's centre is.
platform::Image PaintSymbol(BeadSymbol symbol);

}  // namespace content::art
