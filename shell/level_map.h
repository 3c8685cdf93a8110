#pragma once

#include <optional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/storage/settings.h"
#include "platform/ui/scroll_view.h"
#include "shell/level_records.h"
#include "shell/progress.h"

/// The game's scenes by build index.
inline constexpr int kGameSceneIndex = 1;
inline constexpr int kLevelMapSceneIndex = 2;
inline constexpr int kTitleSceneIndex = 3;

/// Leaves whatever scene is up (a finish card, a pause card, the title) for
/// the level map, at the start of the next frame.
void OpenLevelMap(const platform::Scene& from);

/// Where the player stands in the level set, as the map and the title show it.
struct MapProgress {
  int levelCount = 0;
  /// The level Play continues at (from 0): the stored level, or the one after
  /// it once it is won.
  int current = 0;
  /// The furthest level reached: it and every level before it may be played.
  int furthest = 0;
  /// One a level, in order.
  std::vector<LevelRecord> records;

  bool IsReached(int index) const { return index >= 0 && index < levelCount && index <= furthest; }
  /// The stars of every level, one digit a level (0 for none), for the trace.
  std::string StarDigits() const;
};

/// The progress the HUD keeps and each level's record, read as the HUD reads
/// them. A level won counts at once, before any Next: the one after it is
/// reached and is where Play continues. A player past the last level has
/// reached every level, even when the loop has taken the stored level back
/// into the middle of the set.
MapProgress ReadMapProgress(const platform::Settings& settings, const LevelSet& set);

/// The level map's keeper: reads the progress as the scene opens and plays
/// the level a player picks. Replaying an earlier level moves no stored
/// progress: the game scene plays it in place of the stored level until Next.
/// Escape goes back to the title card.
class LevelMap : public platform::Component {
 public:
  LevelSet levels;
  /// Where a level picked to play again waits for the game scene (the HUD's
  /// `replayLevel`); null: nothing keeps it, and every pick plays the stored level.
  std::optional<int>* replayLevel = nullptr;
  /// The scrolling path, and how far below its top the current level's node
  /// sits (reference pixels): the map opens scrolled to it.
  platform::ScrollView* scrollView = nullptr;
  float currentDepth = 0;

  /// Read at creation.
  const MapProgress& progress() const { return progress_; }
  /// Plays a reached level in the game scene: the current one as the stored
  /// progress, an earlier (or, past the loop, a later) one as a replay. A
  /// level not reached: nothing.
  void PlayLevel(int index);
  /// Back to the title card.
  void OpenTitle();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  MapProgress progress_;
};
