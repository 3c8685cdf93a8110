// Every tap is answered: a tap the board turns away (a full column, a column the first level's
// tutorial does not ask for) shakes its arrow, plays the soft low cue and says `refused` in the
// trace, while a tap that meets a bead still on its way stays silent; a full column's arrow is
// dimmed, and a column one cell from the top is marked in its arrow and its top tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/base/arrow_handler.h"
#include "game/beads/base_handler.h"
#include "game/input/interaction_controller.h"
#include "platform/render/sprite_renderer.h"
#include "shell/player_prefs.h"
#include "shell/sound_cue.h"
#include "tests/support/game_rig.h"
#include "tests/support/named_case.h"
#include "tests/support/recording_audio.h"

namespace {

using Pomelo::ColorType;
using testing_support::GameRig;
using testing_support::RecordingAudio;

constexpr int kRows = 7;
constexpr int kColumns = 6;

// A 7 x 6 board's beads, top first, a letter a cell: `full` full rows at the bottom and over
// them `extra` beads at the right end of the next row up (as a level's initial beads fill the
// last cells). No two touching beads share a colour, so a drop of a colour the board lacks
// bursts nothing.
std::vector<std::string> Checkered(int full, int extra = 0) {
  const std::string colours = "RGBO";
  std::vector<std::string> out;
  for (int r = kRows - full - (extra > 0 ? 1 : 0); r < kRows; ++r) {
    std::string line;
    const int from = r < kRows - full ? kColumns - extra : 0;
    for (int c = from; c < kColumns; ++c) {
      line += colours[static_cast<std::size_t>((c + 2 * r) % 4)];
    }
    out.push_back(line);
  }
  return out;
}

struct Refusal {
  int column;
  std::string reason;
  bool operator==(const Refusal&) const = default;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.column << ' ' << r.reason; }

// A game scene with its trace and sounds kept.
class Board {
 public:
  std::stringstream trace;  // before the rig: the engine flushes its trace when it goes
  RecordingAudio audio;
  std::unique_ptr<GameRig> rig;

  ~Board() {
    if (rig) rig->engine->SetAudio(nullptr);
  }
  void Start(GameRig::Options options) {
    rig = std::make_unique<GameRig>(std::move(options));
    rig->engine->trace().OpenStream(trace);
    rig->engine->SetAudio(&audio);
  }
  // A later level's 7 x 6 board holding `cells` (top first), settled.
  void StartCrowded(const std::vector<std::string>& cells, bool reducedMotion = false) {
    int count = 0;
    for (const std::string& r : cells) count += static_cast<int>(r.size());
    GameRig::Options o =
        testing_support::LaterLevel(testing_support::TestLevel(kRows, kColumns, count));
    o.prepare = [reducedMotion](platform::Settings& s) {
      s.SetInt("currentLevel", 4);
      s.SetInt(kReducedMotionKey, reducedMotion ? 1 : 0);
    };
    Start(o);
    testing_support::PaintBoard(*rig, cells);
    rig->Frames(60);
    // A colour the board lacks, so a drop bursts nothing.
    rig->board().SetBlockColorValue(
        {Pomelo::ToInt(ColorType::PURPLE), Pomelo::ToInt(ColorType::PINK)});
  }
  Pomelo::InteractionController& input() const { return rig->input(); }
  long long Frame() const { return static_cast<long long>(rig->engine->time().frameCount); }
  int Height(int c) const { return rig->board().Model().Height(c); }
  bool Locked() const { return rig->input().IsInputLocked(); }
  platform::SpriteRenderer& Arrow(int c) const {
    return *rig->board()
                .arrowHandlers()[static_cast<std::size_t>(c)]
                ->GetComponent<platform::SpriteRenderer>();
  }
  platform::SpriteRenderer& TopTile(int c) const {
    return *rig->board()
                .baseHandlers()[static_cast<std::size_t>(c)]
                ->GetComponent<platform::SpriteRenderer>();
  }
  void Key(platform::Key key) {
    rig->backend.ScheduleKey(Frame(), key);
    rig->Frames(1);
  }
  // The `refused` events of the trace so far.
  std::vector<Refusal> Refusals() const {
    const std::regex line(R"re("event":"refused","column":(\d+),"reason":"(\w+)")re");
    std::vector<Refusal> found;
    const std::string text = trace.str();
    for (auto m = std::sregex_iterator(text.begin(), text.end(), line); m != std::sregex_iterator();
         ++m) {
      found.push_back({std::stoi((*m)[1].str()), (*m)[2].str()});
    }
    return found;
  }
  std::size_t RefusedCues() const { return audio.Of(SoundCue::Refused).size(); }
};

struct RefusalCase {
  const char* name;
  bool firstLevel;  // on the fresh first level the tutorial asks for column 3 (from 0)
  bool byKey;       // the column's digit key rather than a touch
  bool reducedMotion;
  int column;
  const char* reason;
};
using testing_support::PrintTo;

class RefusedTap : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedTap, ShakesTheArrowUnlessMotionIsReducedPlaysTheCueAndSaysWhy) {
  const RefusalCase& c = GetParam();
  Board b;
  if (c.firstLevel) {
    GameRig::Options o;
    o.prepare = [&c](platform::Settings& s) { s.SetInt(kReducedMotionKey, c.reducedMotion); };
    b.Start(o);
  } else {
    // The column full, and those right of it; every other one a cell from the top.
    b.StartCrowded(Checkered(kRows - 1, kColumns - c.column), c.reducedMotion);
    ASSERT_EQ(b.Height(c.column), kRows);
  }
  const std::size_t beads = b.rig->board().Beads().size();
  const int counted = b.Height(c.column);
  const platform::Vector3 arrowAt =
      b.rig->board().arrowHandlers()[static_cast<std::size_t>(c.column)]->transform().position();
  if (c.byKey) {
    b.Key(static_cast<platform::Key>(static_cast<int>(platform::Key::Digit1) + c.column));
  } else {
    b.rig->TapColumn(c.column);
    b.rig->Frames(1);
  }
  EXPECT_EQ(b.Refusals(), (std::vector<Refusal>{{c.column, c.reason}}));
  ASSERT_EQ(b.RefusedCues(), 1u);
  EXPECT_FLOAT_EQ(b.audio.Of(SoundCue::Refused)[0].gain, 0.7f);
  EXPECT_FALSE(b.Locked());
  EXPECT_EQ(b.Height(c.column), counted);

  // The shake swings the arrow's picture both ways for a third of a second, then puts it back;
  // the arrow itself, where a bead enters, never moves.
  float left = 0, right = 0;
  for (int f = 0; f < 30; ++f) {
    const float x = b.Arrow(c.column).offset.x;
    left = std::min(left, x);
    right = std::max(right, x);
    EXPECT_EQ(b.Arrow(c.column).offset.y, 0.0f);
    for (int other = 0; other < 6; ++other) {
      if (other != c.column) {
        EXPECT_EQ(b.Arrow(other).offset.x, 0.0f) << "column " << other;
      }
    }
    EXPECT_EQ(
        b.rig->board().arrowHandlers()[static_cast<std::size_t>(c.column)]->transform().position(),
        arrowAt);
    b.rig->Frames(1);
  }
  const float width = b.Arrow(c.column).worldSize().x;
  if (c.reducedMotion) {
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 0.0f);
  } else {
    EXPECT_LT(left, -0.05f * width);
    EXPECT_GT(right, 0.05f * width);
  }
  EXPECT_EQ(b.Arrow(c.column).offset.x, 0.0f);
  EXPECT_FALSE(b.input().looks().IsShaking(c.column));
  EXPECT_EQ(b.rig->board().Beads().size(), beads);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedTap,
    ::testing::Values(RefusalCase{"FullColumn", false, false, false, 3, "full"},
                      RefusalCase{"FullColumnByKey", false, true, false, 5, "full"},
                      RefusalCase{"FullColumnReducedMotion", false, false, true, 3, "full"},
                      RefusalCase{"NotTheTutorialsColumn", true, false, false, 1, "tutorial"},
                      RefusalCase{"NotTheTutorialsColumnByKey", true, true, false, 5, "tutorial"},
                      RefusalCase{"NotTheTutorialsColumnReducedMotion", true, false, true, 0,
                                  "tutorial"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RefusedTap, ATapWhileABeadIsOnItsWayIsSilentAndTheFramesAfterTheLockFreesAnswerAgain) {
  Board b;
  // Column 5 full, the others a cell from the top; two purples under the top of column 0,
  // so the drop there bursts and the full column does not end the level.
  std::vector<std::string> cells = Checkered(kRows - 1, 1);
  cells[1][0] = cells[1][1] = 'P';
  b.StartCrowded(cells);
  ASSERT_EQ(b.Height(5), kRows);
  b.rig->TapColumn(0);
  b.rig->Frames(2);  // down, then up: the finger is free for the next tap
  ASSERT_TRUE(b.Locked());
  // A finger drumming on the full column and another while the bead falls and its group
  // bursts: a tap every other frame (down, then up), none a refusal the player must hear.
  int frames = 0;
  while (b.Locked() && frames < 400) {
    b.rig->TapColumn(frames % 4 == 0 ? 5 : 1);
    b.rig->Frames(2);
    frames += 2;
  }
  ASSERT_FALSE(b.Locked());
  EXPECT_TRUE(b.Refusals().empty());
  EXPECT_EQ(b.RefusedCues(), 0u);
  EXPECT_EQ(b.Height(1), kRows - 2);  // its purple went in the group, and nothing came
  // The lock is the turn's, no longer: the next frame's tap on the full column is answered,
  // and the one after it on column 1 drops a bead.
  b.rig->TapColumn(5);
  b.rig->Frames(2);
  EXPECT_EQ(b.Refusals(), (std::vector<Refusal>{{5, "full"}}));
  EXPECT_EQ(b.RefusedCues(), 1u);
  const std::size_t beads = b.rig->board().Beads().size();
  b.rig->TapColumn(1);
  b.rig->Frames(1);
  EXPECT_TRUE(b.Locked());
  EXPECT_EQ(b.rig->board().Beads().size(), beads + 1);
}

// How far a colour has gone toward the warning's red from `own`: its green and blue given up.
float Redder(platform::Color now, platform::Color own) {
  return ((own.g - now.g) + (own.b - now.b)) / 2;
}

TEST(ColumnLooks, OnACrowdedBoardTheFullColumnIsDimmedAndTheOnesACellFromTheTopPulseRed) {
  Board b;
  b.StartCrowded(Checkered(5));
  std::vector<platform::Color> arrows, tops;
  for (int c = 0; c < 6; ++c) {
    arrows.push_back(b.Arrow(c).color);
    tops.push_back(b.TopTile(c).color);
  }
  // Column 0 one cell from the top, and only it marked; every other column as it was.
  b.rig->TapColumn(0);
  b.rig->Frames(2);
  ASSERT_EQ(b.Height(0), 6);
  EXPECT_GT(Redder(b.Arrow(0).color, arrows[0]), 0.1f);
  EXPECT_GT(Redder(b.TopTile(0).color, tops[0]), 0.1f);
  for (int c = 1; c < 6; ++c) {
    EXPECT_EQ(b.Arrow(c).color, arrows[static_cast<std::size_t>(c)]) << "column " << c;
    EXPECT_EQ(b.TopTile(c).color, tops[static_cast<std::size_t>(c)]) << "column " << c;
  }
  EXPECT_FALSE(b.rig->board().baseHandlers()[0]->IsRedLineAnimationRunning());
  // The quiet turn pushes a row up: column 0 is full, the other five a cell from the top.
  b.rig->Frames(120);
  ASSERT_EQ(b.Height(0), 7);
  for (int c = 1; c < 6; ++c) ASSERT_EQ(b.Height(c), 6);
  EXPECT_TRUE(b.rig->board().baseHandlers()[0]->IsRedLineAnimationRunning())
      << "the rules' warning";

  // The full column's arrow is dimmed, not red; its top tile is red with the others'.
  EXPECT_LT(b.Arrow(0).color.a, 0.5f * arrows[0].a);
  EXPECT_LT(Redder(b.Arrow(0).color, arrows[0]), 0.01f);
  // The pulse: over one beat each marked arrow and top tile swings between faint and strong red.
  std::vector<float> low(6, 1), high(6, 0);
  for (int f = 0; f < 60; ++f) {
    for (int c = 1; c < 6; ++c) {
      const float red = Redder(b.Arrow(c).color, arrows[static_cast<std::size_t>(c)]);
      low[static_cast<std::size_t>(c)] = std::min(low[static_cast<std::size_t>(c)], red);
      high[static_cast<std::size_t>(c)] = std::max(high[static_cast<std::size_t>(c)], red);
      EXPECT_GT(Redder(b.TopTile(c).color, tops[static_cast<std::size_t>(c)]), 0.1f);
    }
    EXPECT_GT(Redder(b.TopTile(0).color, tops[0]), 0.1f);
    b.rig->Frames(1);
  }
  for (int c = 1; c < 6; ++c) {
    EXPECT_GT(high[static_cast<std::size_t>(c)] - low[static_cast<std::size_t>(c)], 0.2f)
        << "column " << c;
  }

  // Tapping the full column is refused; the others still take beads.
  b.rig->TapColumn(0);
  b.rig->Frames(1);
  EXPECT_EQ(b.Refusals(), (std::vector<Refusal>{{0, "full"}}));
  EXPECT_EQ(b.RefusedCues(), 1u);
  EXPECT_FALSE(b.Locked());
  b.rig->Frames(1);
  b.rig->TapColumn(3);
  b.rig->Frames(1);
  EXPECT_TRUE(b.Locked());
}

TEST(ColumnLooks, UnderReducedMotionTheMarkHoldsSteadyAndGoesWhenTheColumnHasRoomAgain) {
  Board b;
  // Column 5 a cell from the top, the rest lower; purples at its top and beside it below, so a
  // purple dropped there fills it and bursts.
  std::vector<std::string> cells = Checkered(5, 1);
  cells[0][0] = 'P';
  cells[1][4] = 'P';
  b.StartCrowded(cells, true);
  ASSERT_EQ(b.Height(5), kRows - 1);
  // Column 3 is striped as column 5 is and stays unmarked throughout: its colours are column
  // 5's own.
  const platform::Color arrow = b.Arrow(3).color, top = b.TopTile(3).color;
  const platform::Color marked = b.Arrow(5).color;
  EXPECT_GT(Redder(marked, arrow), 0.1f);
  EXPECT_GT(Redder(b.TopTile(5).color, top), 0.1f);
  for (int f = 0; f < 60; ++f) {
    b.rig->Frames(1);
    EXPECT_EQ(b.Arrow(5).color, marked);
  }

  // Full while the purple falls: dimmed, and the keys' light over it keeps the dim.
  b.rig->TapColumn(5);
  b.rig->Frames(2);
  ASSERT_EQ(b.Height(5), kRows);
  b.Key(platform::Key::Digit6);  // a bead is on its way: lit, not refused
  ASSERT_EQ(b.input().litColoumn(), 5);
  EXPECT_LT(b.Arrow(5).color.a, 0.5f * arrow.a);
  EXPECT_NE(b.Arrow(5).color.r, arrow.r);  // lit as well
  EXPECT_TRUE(b.Refusals().empty());

  // The group takes the column down to room again: every colour exactly the board's own.
  ASSERT_TRUE(b.rig->RunUntil([&] { return !b.Locked(); }, 400));
  b.rig->Frames(30);
  ASSERT_LT(b.Height(5), kRows - 1);
  b.Key(platform::Key::Left);  // the light moves on
  EXPECT_EQ(b.Arrow(5).color, arrow);
  EXPECT_EQ(b.TopTile(5).color, top);
  EXPECT_EQ(b.Arrow(5).offset.x, 0.0f);
}

}  // namespace
