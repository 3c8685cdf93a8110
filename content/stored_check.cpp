/*
 * Runs the stored-value readers over the settings only for the complaints they record, dropping
 * whatever they return, then adds the settings the store itself could not read.
 */
#include "content/stored_check.h"

#include <limits>

#include "content/scenes.h"
#include "game/base/board_rules.h"
#include "game/hints/hint_book.h"
#include "shell/level_records.h"
#include "shell/map_unlock.h"
#include "shell/player_prefs.h"
#include "shell/progress.h"
#include "shell/stored_value.h"

namespace content {

std::vector<std::string> CheckStoredValues(const platform::Settings& settings,
                                           const GameAssets& assets) {
  StoredComplaints complaints;
  const LevelSet levels = LevelSetOf(assets);
  ReadProgress(settings, levels, &complaints);
  // Indices start at 0, so with 3 levels this reads records 0, 1 and 2; with no levels it reads
  // none.
  for (int i = 0; i < levels.count; ++i) ReadLevelRecord(settings, i, &complaints);
  ReadMapOpened(settings, levels.count, &complaints);
  for (const Pomelo::Hint hint : Pomelo::kHints) ReadHintShown(settings, hint, &complaints);
  ReadPlayerPrefs(settings, &complaints);
  // Any int but 0 is a tutorial step done, as the tutorial reads them; only an int will do.
  for (std::string_view flag : {Pomelo::kFirstTutorialKey, Pomelo::kSecondTutorialKey}) {
    ReadStoredInt(settings, std::string(flag), std::numeric_limits<int>::min(),
                  std::numeric_limits<int>::max(), "0 (not done)", &complaints);
  }
  ReadCurrency(settings, &complaints);
  // This pass has to follow all the readers above, since it relies on the keys they have already
  // named in the shared complaints.
  for (const platform::UnreadSetting& unread : settings.UnreadSettings()) {
    // Without this skip, an unreadable value that a reader has complained about would be reported
    // twice.
    if (complaints.Names(unread.key)) continue;
    complaints.Add(unread.key, "stored setting \"" + unread.key + "\" " + UnreadText(unread) +
                                   "; it reads as missing");
  }
  return complaints.lines;
}

}  // namespace content
