#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/storage/settings.h"
#include "shell/stored_value.h"

namespace Pomelo {

/// A rule the game says in words the first time a player meets it.
enum class Hint : std::uint8_t {
  Rainbow,  // a rainbow goal counter: it counts beads of every colour
  Group,    // three touching beads of a colour that wait for a dropped bead
  Rise,     // a turn without a burst raised a row
  Warning,  // a column stands one below the top: the red line
};
inline constexpr std::array<Hint, 4> kHints = {Hint::Rainbow, Hint::Group, Hint::Rise,
                                               Hint::Warning};

/// The hint's name, for the trace: "rainbow", "group", "rise", "warning".
std::string_view HintName(Hint hint);
/// The one line the player reads.
std::string_view HintText(Hint hint);
/// The stored key that marks the hint shown: "HintRainbow", "HintGroup", "HintRise",
/// "HintWarning".
std::string_view HintKey(Hint hint);

/// The hint has been shown to this player: its key holds 1. Missing, or a value of the wrong
/// kind or out of range (anything but 0 or 1), reads as not shown (with a line in `complaints`
/// when given), so the worst a damaged file costs is one hint shown again.
bool ReadHintShown(const platform::Settings& settings, Hint hint,
                   StoredComplaints* complaints = nullptr);
void MarkHintShown(platform::Settings& settings, Hint hint);

}  // namespace Pomelo
