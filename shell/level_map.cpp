/*
 * Turns stored progress and level records into what the map may offer, and loads the scene a pick
 * leads to. `Awake` reads them once, so `PlayLevel` judges a pick by the progress as it stood
 * then. A replay reaches the game scene through `replayLevel`, set before the load is asked for.
 */
#include "shell/level_map.h"

#include <algorithm>
#include <string>

#include "platform/app/trace.h"
#include "platform/input/input.h"
#include "platform/scene/engine_services.h"

void OpenLevelMap(const platform::Scene& from) {
  if (platform::SceneLoader* loader = from.engine().sceneLoader)
    loader->LoadScene(kLevelMapSceneIndex);
}

std::string MapProgress::StarDigits() const {
  std::string digits;
  // One character a level, since `ReadLevelRecord` gives 0 to 3 stars.
  for (const LevelRecord& r : records) digits += static_cast<char>('0' + r.stars);
  return digits;
}

MapProgress ReadMapProgress(const platform::Settings& settings, const LevelSet& set) {
  MapProgress p;
  p.levelCount = std::max(set.count, 0);
  // With no levels `last` would be -1, and `std::clamp` is undefined when its upper bound is below
  // its lower.
  if (p.levelCount == 0) return p;
  const int last = p.levelCount - 1;
  // With 21 levels, `level` 5, no win pending and `reached` 8, `current` is 5 and `furthest` 8; a
  // `reached` of 30 is capped at 20, the last index.
  const Progress stored = ReadProgress(settings, set);
  // A win is counted at once: Play goes on to the level after it.
  p.current =
      std::clamp(stored.winPending() ? NextLevelIndex(stored.level, set) : stored.level, 0, last);
  // Counts every level advanced, the loop's included.
  p.furthest = std::max({p.current, stored.level, std::min(stored.reached, last)});
  p.records.reserve(static_cast<std::size_t>(p.levelCount));
  for (int i = 0; i < p.levelCount; ++i) p.records.push_back(ReadLevelRecord(settings, i));
  return p;
}

void LevelMap::Awake() {
  progress_ = ReadMapProgress(*engine().settings, levels);
  engine().trace->Emit("map", [&](auto& j) {
    j["reached"] = progress_.furthest + 1;
    j["current"] = progress_.current + 1;
    j["stars"] = progress_.StarDigits();
  });
}

void LevelMap::Start() {
  if (scrollView) scrollView->CentreOn(currentDepth);
}

void LevelMap::Update() {
  if (engine().input->GetKeyDown(platform::Key::Escape)) OpenTitle();
}

void LevelMap::PlayLevel(int index) {
  if (!progress_.IsReached(index)) return;
  if (replayLevel) {
    // Picking the current level drops any replay still held, which would otherwise play in its
    // place.
    if (index == progress_.current) {
      replayLevel->reset();
    } else {
      *replayLevel = index;
    }
  } else if (index != progress_.current) {
    return;  // nowhere to keep a replay: only the stored level can be played
  }
  engine().sceneLoader->LoadScene(kGameSceneIndex);
}

void LevelMap::OpenTitle() { engine().sceneLoader->LoadScene(kTitleSceneIndex); }
