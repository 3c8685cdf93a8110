#include "content/start_card.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "content/hud_parts.h"
#include "content/sprite_atlas.h"
#include "game/base/board_port.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/canvas_controller.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// A level has at most eight goals: two rows of four.
constexpr std::size_t kSlots = 8;
constexpr std::size_t kSlotsARow = 4;
constexpr float kSlotPitch = 180;
constexpr float kRowPitch = 210;
constexpr Vector2 kBeadSize{132, 132};
constexpr float kCardWidth = 820;
constexpr float kRibbonHeight = 170;
// The star times, a row above the hint: three stars and their limit, two and theirs.
constexpr float kStarRowHeight = 110;
constexpr float kStarRowLift = 150;  // above the card's bottom edge
constexpr float kTimeStarSize = 54;
constexpr float kTimeStarPitch = 50;
constexpr float kStarGroupX = 190;  // each group's centre, either side of the middle

const Color kBackdrop{0.02f, 0.03f, 0.10f, 0.55f};
const Color kRibbon{1.0f, 0.63f, 0.16f, 1.0f};
const Color kRibbonInk{0.62f, 0.30f, 0.02f, 1.0f};
const Color kQuietInk{0.42f, 0.47f, 0.64f, 1.0f};

struct Slot {
  GameObject* object = nullptr;
  platform::UIImage* bead = nullptr;
  platform::UIText* count = nullptr;
};

struct StartFace {
  GameObject* holder = nullptr;
  platform::UIText* headline = nullptr;
  std::array<Slot, kSlots> slots{};
  platform::UIText* threeStarTime = nullptr;
  platform::UIText* twoStarTime = nullptr;
};

CardLook Look(std::size_t rows) {
  const float height =
      kRibbonHeight + 28 + 110 + kRowPitch * static_cast<float>(rows) + kStarRowHeight + 90;
  return {.size = {kCardWidth, height},
          .ribbon = kRibbon,
          .ribbonInk = kRibbonInk,
          .ribbonHeight = kRibbonHeight,
          .headlineSize = 84};
}

// Whole seconds as the clock counts them: a limit of 24.5 s is met by 24 s and missed at 25 s.
std::string SecondsText(float seconds) {
  return std::to_string(static_cast<long long>(seconds)) + " s";
}

}  // namespace

namespace {

// A run of lit stars and the seconds they ask for at most, centred at `x`.
platform::UIText* StarTime(platform::Scene& scene, const GameAssets& assets, GameObject* face,
                           float x, float y, int stars) {
  const float starsWidth = kTimeStarPitch * static_cast<float>(stars - 1);
  const float left = x - (starsWidth + 150) / 2;
  for (int i = 0; i < stars; ++i) {
    GameObject* star =
        UIObject(scene, face, "TimeStar", {0.5f, 0.5f}, {kTimeStarSize, kTimeStarSize},
                 {left + kTimeStarPitch * static_cast<float>(i), y});
    auto& image = star->AddComponent<platform::UIImage>();
    image.sprite = assets.sprites.Get(kStarYellow);
    image.preserveAspect = true;
  }
  return &Label(scene, face, "StarTime", {0.5f, 0.5f}, {150, 60}, {left + starsWidth + 40 + 75, y},
                44, kInk);
}

// The card for `rows` rows of goals, so each card fits what it holds.
StartFace BuildStartFace(platform::Scene& scene, GameObject* start, const GameAssets& assets,
                         std::size_t rows) {
  StartFace c{};
  const CardLook look = Look(rows);
  GameObject* face = RibbonCard(scene, start, assets.sprites.Get(kPanel),
                                assets.sprites.Get(kParticle), look, &c.headline);
  c.holder = face->parent();
  Label(scene, face, "Goals", {0.5f, 0.5f}, {700, 60}, {0, BelowRibbon(look) - 60}, 44, kQuietInk,
        "Goals");
  Label(scene, face, "Hint", {0.5f, 0.5f}, {700, 50}, {0, -look.size.y / 2 + 56}, 34, kQuietInk,
        "Tap to play");
  const float starY = -look.size.y / 2 + kStarRowLift;
  c.threeStarTime = StarTime(scene, assets, face, -kStarGroupX, starY, 3);
  c.twoStarTime = StarTime(scene, assets, face, kStarGroupX, starY, 2);
  for (Slot& slot : c.slots) {
    slot.object = UIObject(scene, face, "Goal", {0.5f, 0.5f}, {kSlotPitch, kRowPitch}, {});
    GameObject* bead = UIObject(scene, slot.object, "Bead", {0.5f, 0.5f}, kBeadSize, {0, 30});
    slot.bead = &bead->AddComponent<platform::UIImage>();
    slot.bead->preserveAspect = true;
    slot.count =
        &Label(scene, slot.object, "Count", {0.5f, 0.5f}, {kSlotPitch, 64}, {0, -68}, 56, kInk);
  }
  return c;
}

// Shows the card that fits the played level's goals, filled with them and its star times.
void FillStartCard(const std::array<StartFace, 2>& cards, const Pomelo::BoardPort& board,
                   const CanvasController& hud, const Pomelo::ThemeContainer& theme) {
  const std::size_t goals = std::min(board.PlayedLevel().goals.size(), kSlots);
  const std::size_t rows = goals > kSlotsARow ? 2 : 1;
  for (std::size_t r = 0; r < cards.size(); ++r) cards[r].holder->SetActive(r + 1 == rows);
  const StartFace& card = cards[rows - 1];
  card.headline->text = "Level " + std::to_string(hud.CurrentLevel() + 1);
  // The targets before the clock runs: a win within these seconds earns the stars.
  card.threeStarTime->text = SecondsText(board.PlayedLevel().secondThreeStar);
  card.twoStarTime->text = SecondsText(board.PlayedLevel().secondTwoStar);
  // Rows of up to four, centred; the first row takes the odd one out.
  const float top = BelowRibbon(Look(rows)) - 110 - kRowPitch / 2;
  const std::size_t firstRow = rows == 2 ? (goals + 1) / 2 : goals;
  for (std::size_t i = 0; i < card.slots.size(); ++i) {
    const Slot& slot = card.slots[i];
    slot.object->SetActive(i < goals);
    if (i >= goals) continue;
    const Pomelo::Goal& goal = board.PlayedLevel().goals[i];
    const std::size_t row = i < firstRow ? 0 : 1;
    const std::size_t inRow = row == 0 ? firstRow : goals - firstRow;
    const std::size_t at = row == 0 ? i : i - firstRow;
    const float x = (static_cast<float>(at) - static_cast<float>(inRow - 1) / 2) * kSlotPitch;
    slot.object->GetComponent<platform::RectTransform>()->anchoredPosition = {
        x, top - kRowPitch * static_cast<float>(row)};
    // The HUD's picture of the goal, symbol and all.
    slot.bead->sprite = theme.BeadSprite(static_cast<int>(goal.colorType));
    slot.count->text = std::to_string(goal.count);
  }
}

}  // namespace

GameObject* BuildStartCard(platform::Scene& scene, GameObject* root, const GameAssets& assets,
                           PauseController& pause, const Pomelo::BoardPort& board,
                           const CanvasController& hud, const Pomelo::ThemeContainer& theme) {
  GameObject* start = Panel(scene, root, "StartCard");
  GameObject* dim = Panel(scene, start, "Backdrop");
  dim->AddComponent<platform::UIImage>().color = kBackdrop;
  auto& skip = dim->AddComponent<platform::Button>();
  skip.clickOnEnter = true;
  PauseController* p = &pause;
  skip.onClick = [p] { p->EndStartCard(); };

  std::array<StartFace, 2> cards{};
  for (std::size_t rows = 1; rows <= cards.size(); ++rows) {
    cards[rows - 1] = BuildStartFace(scene, start, assets, rows);
  }
  pause.fillStartCard = [cards, &board, &hud, &theme] { FillStartCard(cards, board, hud, theme); };
  return start;
}

}  // namespace content
