#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/base/board_model.h"
#include "game/beads/color_handler.h"
#include "game/input/interaction_controller.h"
#include "shell/level_controller.h"
#include "tests/support/game_rig.h"

namespace {

using testing_support::GameRig;

// What the board model and the beads must agree on once a turn has settled: every bead the
// model has on the board is a bead still shown, and each column holds, where the beads
// physically are, as many beads of each colour as the model counts into it. The model's
// booked rows may lag the picture (that is the rules'), its columns and colours may not.
void ExpectModelMatchesBodies(const GameRig& rig, int turn) {
  const Pomelo::GameController& board = rig.board();
  const Pomelo::BoardModel& model = board.Model();
  const std::vector<std::string> rows = board.BoardRows();
  for (const Pomelo::ColorHandler* bead : board.Beads()) {
    EXPECT_TRUE(bead->gameObject().activeInHierarchy())
        << "turn " << turn << ": " << bead->gameObject().name() << " is gone from the screen";
  }
  for (int c = 0; c < model.coloumn(); ++c) {
    std::string seen;
    for (const std::string& row : rows) {
      if (row[static_cast<std::size_t>(c)] != '.') seen += row[static_cast<std::size_t>(c)];
    }
    std::string booked;
    for (Pomelo::BoardModel::BeadId id : model.OnBoard()) {
      if (model.Record(id).coloumnIndex == c) {
        booked += Pomelo::ColorTypeLetter(model.Record(id).colorType);
      }
    }
    std::sort(seen.begin(), seen.end());
    std::sort(booked.begin(), booked.end());
    EXPECT_EQ(booked, seen) << "turn " << turn << ", column " << c;
    EXPECT_EQ(model.Height(c), static_cast<int>(booked.size())) << "turn " << turn << ", " << c;
  }
}

// A shipped level past the tutorial (its index) and a seed for the engine and the taps.
class ModelAndBodies : public testing::TestWithParam<std::tuple<int, int>> {};

// Real turns of every shipped level, taps drawn from the seed on columns with room: the model
// is checked each time the game traces the settled board, until the level ends.
TEST_P(ModelAndBodies, AgreeAfterEverySettledTurn) {
  const auto [level, seed] = GetParam();
  GameRig::Options options;
  options.seed = static_cast<std::uint64_t>(seed);
  options.prepare = [level = level](platform::Settings& s) {
    s.SetInt("level", level);
    s.SetInt("currentLevel", level);
  };
  GameRig rig(options);
  std::stringstream trace;
  rig.engine->trace().OpenStream(trace);
  rig.Frames(60);
  std::mt19937 taps(static_cast<std::mt19937::result_type>(seed));
  const int coloumns = rig.board().Model().coloumn();
  std::size_t read = 0;
  auto settledBoard = [&] {
    const std::size_t at = trace.str().find(R"("event":"board")", read);
    if (at == std::string::npos) return false;
    read = at + 1;
    return true;
  };
  int turns = 0;
  for (; turns < 60 && rig.state().currentGameState() != GameStates::Finish; ++turns) {
    int coloumn = static_cast<int>(taps() % static_cast<unsigned>(coloumns));
    while (rig.board().Model().HasBeadInTopRow(coloumn)) coloumn = (coloumn + 1) % coloumns;
    rig.TapColumn(coloumn);
    ASSERT_TRUE(rig.RunUntil(settledBoard, 900)) << "turn " << turns << " never settled";
    if (rig.state().currentGameState() == GameStates::Finish) break;
    ExpectModelMatchesBodies(rig, turns);
    if (HasFailure()) return;
  }
  EXPECT_GT(turns, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ModelAndBodies,
                         testing::Combine(testing::Range(1, 21), testing::Values(1, 2, 3)));

}  // namespace
