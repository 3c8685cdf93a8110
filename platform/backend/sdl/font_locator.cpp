/*
 * Asks fontconfig for the file that matches a pattern and accepts the answer only if its family
 * fits. LocateFont calls Lookup, which loads a configuration, parses and completes the pattern,
 * matches it and compares families through SameFamily. Strings are copied out of fontconfig's
 * objects before the owning pointers free them, and the caller's `file` is written only on
 * success.
 */
#include "platform/backend/sdl/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

namespace {

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Returns the n-th value as a copy, since the pattern keeps ownership of its string; a missing
// value comes back empty.
std::string Field(const FcPattern* p, const char* object, int n) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, n, &s) != FcResultMatch || !s) return {};
  return reinterpret_cast<const char*>(s);
}

// A font may carry several family names, so each is tried, ignoring case, until Field returns an
// empty one.
bool SameFamily(const FcPattern* asked, const FcPattern* found) {
  const std::string want = Field(asked, FC_FAMILY, 0);
  if (want.empty()) return true;
  for (int i = 0;; ++i) {
    const std::string have = Field(found, FC_FAMILY, i);
    if (have.empty()) return false;
    if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(want.c_str()),
                           reinterpret_cast<const FcChar8*>(have.c_str())) == 0) {
      return true;
    }
  }
}

bool Lookup(const std::string& pattern, std::string* file, std::string* error) {
  // A private configuration, freed after the lookup, rather than
  // fontconfig's process-wide one that is never released.
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) {
    *error = "fontconfig could not load its configuration while looking for \"" + pattern + "\"";
    return false;
  }
  // Declared after the configuration, so the patterns are freed before it.
  PatternPtr asked(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
  if (!asked) {
    *error = "\"" + pattern + "\" is not a fontconfig pattern";
    return false;
  }
  // Matching expects both steps first: the configuration's rules, then defaults for what the
  // pattern leaves open.
  FcConfigSubstitute(config.get(), asked.get(), FcMatchPattern);
  FcDefaultSubstitute(asked.get());
  FcResult result = FcResultNoMatch;
  PatternPtr found(FcFontMatch(config.get(), asked.get(), &result));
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
  // Lookup writes its message without a null check, so it gets a local string; the caller's
  // `error` may be null.
  std::string found, why;
  if (!Lookup(pattern, &found, &why)) {
    if (error) *error = why;
    return false;
  }
  *file = found;
  return true;
}

}  // namespace platform
