/*
 * Fills a table of SDL_ttf function pointers, from the linked library in the browser build and
 * from a shared library elsewhere. Ttf runs Load on its first call and keeps the result, failure
 * included, so a failed load is not tried again. The error string alone decides whether callers
 * get the table or null.
 */
#include "platform/backend/sdl/ttf_functions.h"

#ifndef __EMSCRIPTEN__
#include "platform/backend/sdl/shared_library.h"
#endif

namespace platform {

namespace {

struct Loaded {
  TtfFunctions functions;
  std::string error;  // empty once every function is there
};

Loaded Load() {
  Loaded loaded;
  TtfFunctions& f = loaded.functions;
#ifdef __EMSCRIPTEN__
  // The browser build links SDL_ttf into the game.
  f = {&TTF_Init,
       &TTF_Quit,
       &TTF_OpenFont,
       &TTF_CloseFont,
       &TTF_SetFontStyle,
       &TTF_SetFontOutline,
       &TTF_SetFontHinting,
       &TTF_SetFontWrappedAlign,
       &TTF_RenderUTF8_Blended_Wrapped};
#else
  SharedLibrary library;
  std::string& error = loaded.error;
  // The chain stops at the first failure, so later names are not looked up and their pointers stay
  // null.
  const bool all =
      library.Open("libSDL2_ttf-2.0.so.0", &error) && library.Bind(f.Init, "TTF_Init", &error) &&
      library.Bind(f.Quit, "TTF_Quit", &error) &&
      library.Bind(f.OpenFont, "TTF_OpenFont", &error) &&
      library.Bind(f.CloseFont, "TTF_CloseFont", &error) &&
      library.Bind(f.SetFontStyle, "TTF_SetFontStyle", &error) &&
      library.Bind(f.SetFontOutline, "TTF_SetFontOutline", &error) &&
      library.Bind(f.SetFontHinting, "TTF_SetFontHinting", &error) &&
      library.Bind(f.SetFontWrappedAlign, "TTF_SetFontWrappedAlign", &error) &&
      library.Bind(f.RenderUTF8_Blended_Wrapped, "TTF_RenderUTF8_Blended_Wrapped", &error);
  // Ttf takes an empty error for success, so a failure without a message must get one here.
  if (!all && error.empty()) error = "SDL_ttf could not be loaded";
#endif
  return loaded;
}

}  // namespace

const TtfFunctions* Ttf(std::string* error) {
  static const Loaded loaded = Load();
  if (!loaded.error.empty()) {
    if (error) *error = "Text cannot be drawn: " + loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}

}  // namespace platform
