#pragma once

#include <optional>
#include <string>

#include "platform/render/image.h"
#include "platform/storage/settings.h"

namespace app {

inline constexpr const char* kWindowXKey = "WindowX";
inline constexpr const char* kWindowYKey = "WindowY";
inline constexpr const char* kWindowWidthKey = "WindowWidth";
inline constexpr const char* kWindowHeightKey = "WindowHeight";

/// Where the window was at the end of the last run, or none when it was never stored. A key
/// missing, or holding a float or a size below 1, gives none and says which key in `complaint`;
/// whether the place is still on a display is the window's to judge.
std::optional<platform::RectInt> ReadWindowPlace(const platform::Settings& settings,
                                                 std::string* complaint);
/// Stores the window's place; free when it has not moved. Durable at the frame's commit.
void StoreWindowPlace(platform::Settings& settings, const platform::RectInt& place);

}  // namespace app
