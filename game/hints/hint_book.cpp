/*
 * Keeps each hint's trace name, settings key and text in one table, and reads and writes the
 * stored mark through that key.
 */
#include "game/hints/hint_book.h"

#include <string>

namespace Pomelo {

namespace {

struct Entry {
  std::string_view name;
  std::string_view key;
  std::string_view text;
};

// One line each, short enough for the narrowest screen.
constexpr std::array<Entry, kHints.size()> kBook = {{
    {"rainbow", "HintRainbow", "The rainbow goal counts every colour"},
    {"group", "HintGroup", "A group bursts when a dropped bead joins it"},
    {"rise", "HintRise", "No burst: a new row rises from below"},
    {"warning", "HintWarning", "Red line: a column is nearly full"},
}};

// The enum value is the index, so the rows of `kBook` must stand in the order of `Hint`; a swapped
// row would show one rule's text and store it under another's key.
const Entry& Of(Hint hint) { return kBook[static_cast<std::size_t>(hint)]; }

}  // namespace

std::string_view HintName(Hint hint) { return Of(hint).name; }
std::string_view HintText(Hint hint) { return Of(hint).text; }
std::string_view HintKey(Hint hint) { return Of(hint).key; }

bool ReadHintShown(const platform::Settings& settings, Hint hint, StoredComplaints* complaints) {
  // Only a stored 1 counts as shown; no value falls back to 0.
  return ReadStoredInt(settings, std::string(HintKey(hint)), 0, 1, "0 (not shown yet)", complaints)
             .value_or(0) == 1;
}

void MarkHintShown(platform::Settings& settings, Hint hint) {
  settings.SetInt(std::string(HintKey(hint)), 1);
}

}  // namespace Pomelo
