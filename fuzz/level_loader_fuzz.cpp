// One level file's text, read both as the first level (the tutorial board) and as any other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/level_loader.h"
#include "fuzz/one_line.h"
#include "game/base/level.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const bool isFirstLevel : {true, false}) {
    Pomelo::LevelData level;
    const std::string refusal = content::ReadLevelText(text, "level.json", isFirstLevel, &level);
    fuzz::RequireOneLine(refusal);
    if (refusal.empty() &&
        (level.row < Pomelo::kMinRow || level.row > Pomelo::kMaxRow ||
         level.coloumn < Pomelo::kMinColoumn || level.coloumn > Pomelo::kMaxColoumn ||
         level.goals.empty() || level.goals.size() > Pomelo::kColorTypeCount ||
         level.secondThreeStar > level.secondTwoStar)) {
      std::abort();  // accepted a level outside what the loader promises
    }
  }
  return 0;
}
