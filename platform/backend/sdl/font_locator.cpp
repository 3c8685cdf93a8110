#include "platform/backend/sdl/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/backend/sdl/shared_library.h"

namespace platform {

namespace {

// fontconfig is asked once a run, on a helper thread while the window opens, and is opened
// there: as a library linked to the game it, with expat, was mapped before main ran.
struct Fontconfig {
  decltype(&::FcInitLoadConfigAndFonts) InitLoadConfigAndFonts = nullptr;
  decltype(&::FcConfigDestroy) ConfigDestroy = nullptr;
  decltype(&::FcNameParse) NameParse = nullptr;
  decltype(&::FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&::FcFontMatch) FontMatch = nullptr;
  decltype(&::FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&::FcPatternGetString) PatternGetString = nullptr;
  decltype(&::FcStrCmpIgnoreCase) StrCmpIgnoreCase = nullptr;
  std::string error;  // empty once every function is there
};

const Fontconfig& Fc() {
  static const Fontconfig fc = [] {
    Fontconfig f;
    SharedLibrary library;
    std::string& e = f.error;
    const bool all = library.Open("libfontconfig.so.1", &e) &&
                     library.Bind(f.InitLoadConfigAndFonts, "FcInitLoadConfigAndFonts", &e) &&
                     library.Bind(f.ConfigDestroy, "FcConfigDestroy", &e) &&
                     library.Bind(f.NameParse, "FcNameParse", &e) &&
                     library.Bind(f.ConfigSubstitute, "FcConfigSubstitute", &e) &&
                     library.Bind(f.DefaultSubstitute, "FcDefaultSubstitute", &e) &&
                     library.Bind(f.FontMatch, "FcFontMatch", &e) &&
                     library.Bind(f.PatternDestroy, "FcPatternDestroy", &e) &&
                     library.Bind(f.PatternGetString, "FcPatternGetString", &e) &&
                     library.Bind(f.StrCmpIgnoreCase, "FcStrCmpIgnoreCase", &e);
    if (!all && e.empty()) e = "fontconfig could not be loaded";
    return f;
  }();
  return fc;
}

struct ConfigDeleter {
  void operator()(FcConfig* c) const { Fc().ConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { Fc().PatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string Field(const FcPattern* p, const char* object, int n) {
  FcChar8* s = nullptr;
  if (Fc().PatternGetString(p, object, n, &s) != FcResultMatch || !s) return {};
  return reinterpret_cast<const char*>(s);
}

bool SameFamily(const FcPattern* asked, const FcPattern* found) {
  const std::string want = Field(asked, FC_FAMILY, 0);
  if (want.empty()) return true;
  for (int i = 0;; ++i) {
    const std::string have = Field(found, FC_FAMILY, i);
    if (have.empty()) return false;
    if (Fc().StrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(want.c_str()),
                              reinterpret_cast<const FcChar8*>(have.c_str())) == 0) {
      return true;
    }
  }
}

bool Lookup(const std::string& pattern, std::string* file, std::string* error) {
  const Fontconfig& fc = Fc();
  if (!fc.error.empty()) {
    *error = "No font can be looked up for \"" + pattern + "\": " + fc.error;
    return false;
  }
  // A private configuration, freed after the lookup, rather than
  // fontconfig's process-wide one that is never released.
  ConfigPtr config(fc.InitLoadConfigAndFonts());
  if (!config) {
    *error = "fontconfig could not load its configuration while looking for \"" + pattern + "\"";
    return false;
  }
  PatternPtr asked(fc.NameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
  if (!asked) {
    *error = "\"" + pattern + "\" is not a fontconfig pattern";
    return false;
  }
  fc.ConfigSubstitute(config.get(), asked.get(), FcMatchPattern);
  fc.DefaultSubstitute(asked.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(fc.FontMatch(config.get(), asked.get(), &result));
  const std::string path = found ? Field(found.get(), FC_FILE, 0) : std::string();
  if (!found || path.empty()) {
    *error = "No font matches \"" + pattern + "\" through fontconfig";
    return false;
  }
  // fontconfig always offers some font; a stand-in with other metrics would
  // quietly change every layout, so only the family asked for will do.
  if (!SameFamily(asked.get(), found.get())) {
    *error = "No font of the family \"" + pattern + "\" is installed (fontconfig offers \"" +
             Field(found.get(), FC_FAMILY, 0) + "\" at " + path + ")";
    return false;
  }
  *file = path;
  return true;
}

}  // namespace

bool LocateFont(const std::string& pattern, std::string* file, std::string* error) {
  std::string found, why;
  if (!Lookup(pattern, &found, &why)) {
    if (error) *error = why;
    return false;
  }
  *file = found;
  return true;
}

}  // namespace platform
