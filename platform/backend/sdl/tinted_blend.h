#pragma once

#include <SDL.h>

namespace platform {

/// Blends `src` (packed ARGB) at `at` onto `dst` (XRGB or ARGB, 32 bits) inside `clip`, tinted by
/// `mod` and blended by `blend` (BLEND or ADD), giving the very pixels SDL's own blit gives for a
/// tinted copy: the same clipping and the same integer rounding, only several pixels at a time.
/// Returns false, drawing nothing, for any case it does not copy exactly (other formats or blend
/// modes, an untinted copy, which SDL blends by another rounding, a surface that must be locked).
bool BlendTinted(const SDL_Surface& src, SDL_Surface& dst, SDL_Rect at, const SDL_Rect& clip,
                 SDL_Color mod, SDL_BlendMode blend);

}  // namespace platform
