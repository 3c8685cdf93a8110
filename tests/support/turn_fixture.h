#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/input/interaction_controller.h"
#include "tests/support/game_rig.h"

namespace testing_support {

/// Whole turns on a 7 x 6 level played past the tutorial: a board whose
/// initial beads take the given colours, a preview the test sets, taps
/// through the real input path.
class Turn : public ::testing::Test {
 protected:
  // Before the rig: the engine flushes its trace when it goes.
  std::stringstream trace;
  std::unique_ptr<GameRig> rig;

  // `rows` top first, one letter a cell (R G B O P K Y C), all the same length;
  // the letters fill the level's last cells, as the initial beads do.
  void Build(const std::vector<std::string>& rows, platform::Screen screen = {1080, 1920}) {
    int count = 0;
    for (const auto& r : rows) count += static_cast<int>(r.size());
    GameRig::Options options = LaterLevel(TestLevel(7, 6, count));
    options.screen = screen;
    rig.reset();  // one game at a time: a second Build plays a fresh board
    rig = std::make_unique<GameRig>(options);
    PaintBoard(*rig, rows);
    rig->Frames(60);  // settle
  }
  void Next(Pomelo::ColorType next, Pomelo::ColorType after = Pomelo::ColorType::PURPLE) {
    rig->board().SetBlockColorValue({Pomelo::ToInt(next), Pomelo::ToInt(after)});
  }
  // Writes the game's trace to `trace` from now on.
  void StartTrace() { rig->engine->trace().OpenStream(trace); }
  Pomelo::InteractionController& input() { return rig->input(); }
  int Counter(int c) { return rig->settings.GetInt("Coloumn" + std::to_string(c)); }
  // Taps a column and runs until its bead's turn is over; `dropped` is the bead it made.
  void Play(int column) {
    rig->TapColumn(column);
    rig->Frames(1);
    dropped = rig->board().Beads().back();
    ASSERT_TRUE(rig->RunUntil([&] { return !input().IsInputLocked(); }, 400));
  }
  // The beads that rows rising from below brought, in the order they came
  // (their records keep the row under the board), as board letters.
  std::string RisenBeads() {
    std::string letters;
    for (const Pomelo::ColorHandler* bead : rig->board().Beads()) {
      if (bead->chipColor().rowIndex == rig->board().PlayedLevel().row) {
        letters += Pomelo::ColorTypeLetter(bead->colorType());
      }
    }
    return letters;
  }
  // Gives the beads that rose from below the colours of `letters`, in the
  // order they came.
  void PaintRisenBeads(const std::string& letters) {
    std::size_t i = 0;
    for (Pomelo::ColorHandler* bead : rig->board().Beads()) {
      if (bead->chipColor().rowIndex == rig->board().PlayedLevel().row && i < letters.size()) {
        bead->SetColorType(BeadColor(letters[i++]));
      }
    }
  }

  Pomelo::ColorHandler* dropped = nullptr;
};

}  // namespace testing_support
