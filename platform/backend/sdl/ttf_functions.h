#pragma once

#include <SDL_ttf.h>

#include <string>

namespace platform {

/// The SDL_ttf functions the game draws text with. On the desktop the library, with FreeType,
/// HarfBuzz and GLib under it, is opened the first time text is needed: a window shows its
/// background before any text is drawn, and headless runs without a screenshot draw none.
struct TtfFunctions {
  decltype(&::TTF_Init) Init = nullptr;
  decltype(&::TTF_Quit) Quit = nullptr;
  decltype(&::TTF_OpenFont) OpenFont = nullptr;
  decltype(&::TTF_CloseFont) CloseFont = nullptr;
  decltype(&::TTF_SetFontStyle) SetFontStyle = nullptr;
  decltype(&::TTF_SetFontOutline) SetFontOutline = nullptr;
  decltype(&::TTF_SetFontHinting) SetFontHinting = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;
};

/// SDL_ttf's functions, loaded once for the run (safe from any thread); null, with why, when the
/// library or one of them is missing.
const TtfFunctions* Ttf(std::string* error);

}  // namespace platform
