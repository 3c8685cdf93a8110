#pragma once

#include <string>
#include <vector>

#include "platform/analytics/analytics.h"

namespace platform {

// One report as MemoryAnalytics saw it; `level_complete` and `score` are only meaningful for
// game_finished.
struct AnalyticsReport {
  std::string event;
  std::string level;
  bool level_complete = false;
  int score = 0;
  AnalyticsProperties extra;
};

// Keeps reports in a vector, so tests can check what the game reported.
class MemoryAnalytics final : public Analytics {
 public:
  /// Records a game_started report.
  void GameStarted(const std::string& levelNumber, const AnalyticsProperties& extra = {}) override {
    reports_.push_back({std::string(kGameStartedEvent), levelNumber, false, 0, extra});
  }
  /// Records a game_finished report.
  void GameFinished(bool levelComplete, int score, const std::string& levelNumber,
                    const AnalyticsProperties& extra = {}) override {
    reports_.push_back({std::string(kGameFinishedEvent), levelNumber, levelComplete, score, extra});
  }
  /// Every report so far, oldest first; valid until the next report.
  const std::vector<AnalyticsReport>& reports() const { return reports_; }

 private:
  std::vector<AnalyticsReport> reports_;
};

}  // namespace platform
