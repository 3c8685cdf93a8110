#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Extra name/value pairs sent along with a report, in the order given.
using AnalyticsProperties = std::vector<std::pair<std::string, std::string>>;

// Event names as they appear in stored and printed reports.
inline constexpr std::string_view kGameStartedEvent = "game_started";
inline constexpr std::string_view kGameFinishedEvent = "game_finished";

// Gameplay reports: how levels go, never who plays them. Reports carry no personal data, so
// never put names, device ids or free text typed by the player in `extra`. Game thread only.
class Analytics {
 public:
  virtual ~Analytics() = default;

  /// A level began. `levelNumber` is the level's id as text ("12", "bonus-3").
  virtual void GameStarted(const std::string& levelNumber,
                           const AnalyticsProperties& extra = {}) = 0;
  /// A level ended: cleared when `levelComplete`, else lost or abandoned; `score` in points.
  virtual void GameFinished(bool levelComplete, int score, const std::string& levelNumber,
                            const AnalyticsProperties& extra = {}) = 0;
};

}  // namespace platform
