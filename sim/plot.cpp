/*
 * Draws level summaries as a picture of two stacked panels, win rate above and median seconds to
 * win below, and writes it as a PNG. CanWritePlot tests the target path without drawing anything.
 * WritePlot groups the rows by bot, picks the scales, and runs both panels through one loop driven
 * by a small table of labels, limits and value functions. Pixels are painted back to front, so the
 * order of the drawing calls decides what stays visible.
 */
#include "sim/plot.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/backend/sdl/text_image.h"
#include "platform/core/printable.h"
#include "platform/render/png_writer.h"
#include "sim/grade.h"

namespace sim {

namespace {

using platform::Image;
using platform::Rgba8;

constexpr int kWidth = 1400, kHeight = 1000;
constexpr int kLeft = 120, kRight = 40, kTop = 90, kGap = 110, kBottom = 90;
constexpr Rgba8 kInk{40, 40, 48, 255}, kGrid{220, 220, 226, 255}, kPaper{255, 255, 255, 255};
constexpr Rgba8 kHard = kHardShade, kRest = kRestShade;
constexpr Rgba8 kThreeStars = kThreeStarMark, kTwoStars = kTwoStarMark;

// A name that is neither "random" nor "greedy" gets the orange, so two such bots in one plot would
// look alike.
Rgba8 BotColour(const std::string& bot) {
  if (bot == "random") return {150, 150, 150, 255};
  if (bot == "greedy") return {40, 110, 200, 255};
  return {230, 120, 30, 255};
}

// The right and bottom edges are left out, so Fill from 5 to 8 paints 5, 6 and 7. The box is
// clipped to the image, so callers may pass corners outside it.
void Fill(Image& image, int x0, int y0, int x1, int y1, Rgba8 c) {
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
      platform::SetPixel(image, x, y, c);
  }
}

void Line(Image& image, double x0, double y0, double x1, double y1, Rgba8 c, int thick) {
  // One step more than the longer side in pixels leaves no holes in the line, and keeps the
  // division below from meeting 0 when both ends are the same.
  const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
    const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
    // Centres the brush on the point: thickness 3 covers x - 1 to x + 1, thickness 1 just x.
    Fill(image, x - thick / 2, y - thick / 2, x + (thick + 1) / 2, y + (thick + 1) / 2, c);
  }
}

// Words in the game's font; a plot without a font still shows its lines.
class Writer {
 public:
  // Looks the fonts up once for the whole plot. The result is not checked here; Text returns
  // without drawing when it gets no image.
  Writer() { platform::ResolveFontFiles({}, &fonts_, &error_); }
  // Draws `text` with its anchor at x, y: align 0 left, 1 centre, 2 right; vertically centred.
  void Text(Image& image, const std::string& text, int x, int y, int align, int size = 22,
            bool vertical = false) {
    platform::TextImageStyle style;
    style.pixelSize = size;
    style.fill = {0.16f, 0.16f, 0.19f, 1};
    style.outlinePx = 0;
    style.bold = false;
    std::string error;
    std::optional<Image> drawn = platform::DrawTextImage(fonts_, text, style, &error);
    if (!drawn) return;
    // Turned before the size is read, so the anchor and the centring apply to the text as it
    // stands on the plot.
    if (vertical) drawn = Turned(*drawn);
    const int w = drawn->width, h = drawn->height;
    // For text 40 pixels wide anchored at 100, the left edge lands on 100, 80 or 60.
    const int left = align == 0 ? x : align == 1 ? x - w / 2 : x - w;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        platform::BlendPixel(image, left + i, y - h / 2 + j, platform::GetPixel(*drawn, i, j));
      }
    }
  }

 private:
  static Image Turned(const Image& in) {  // a quarter turn anticlockwise
    // Width and height change places. The top right pixel of the source becomes the top left one
    // here, so the text reads from bottom to top.
    Image out = platform::MakeImage(in.height, in.width);
    for (int y = 0; y < in.height; ++y) {
      for (int x = 0; x < in.width; ++x) {
        platform::SetPixel(out, y, in.width - 1 - x, platform::GetPixel(in, x, y));
      }
    }
    return out;
  }
  platform::FontFiles fonts_;
  std::string error_;
};

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// What the rows were played with: "1000 games a level, seed base 7", or where rows differ,
// "100 to 1000 games a level" and "mixed seed bases".
std::string RunText(const std::vector<LevelRow>& rows) {
  if (rows.empty()) return "no games";
  int fewest = rows[0].games, most = rows[0].games;
  // Stays true only if the first row has a seed base and every other row has the same one. That is
  // also what makes it valid to dereference the first row's base at the end.
  bool oneBase = rows[0].seedBase.has_value();
  for (const LevelRow& r : rows) {
    fewest = std::min(fewest, r.games);
    most = std::max(most, r.games);
    oneBase = oneBase && r.seedBase == rows[0].seedBase;
  }
  std::string text = std::to_string(fewest) +
                     (most == fewest ? "" : " to " + std::to_string(most)) + " games a level, ";
  return text + (oneBase ? "seed base " + std::to_string(*rows[0].seedBase)
                         : std::string("mixed seed bases"));
}

// Gives null for a level outside the set, and so for every level when the set is empty; callers
// then leave out the bands and limits. The pointer is into `levels` and lasts no longer than it
// does.
const Pomelo::LevelData* DataOf(const std::vector<Pomelo::Level>& levels, int level) {
  if (level < 1 || static_cast<std::size_t>(level) > levels.size()) return nullptr;
  return &levels[static_cast<std::size_t>(level - 1)].levelData;
}

}  // namespace

// Tests in turn that the folder exists, that the path is not itself a folder, and that the folder
// can be written to. `error` must not be null, as each refusal writes to it.
bool CanWritePlot(const std::filesystem::path& file, std::string* error) {
  // A bare file name has no parent path, so the current folder is tested for it.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::string name = platform::Printable(file.string());
  // With an error code the folder tests do not throw; a path that cannot be examined counts as no
  // folder.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    *error =
        "cannot write the plot to " + name + ": no folder " + platform::Printable(folder.string());
    return false;
  }
  if (std::filesystem::is_directory(file, ec)) {
    *error = "cannot write the plot to " + name + ": it is a folder";
    return false;
  }
  if (::access(folder.c_str(), W_OK) != 0) {
    *error = "cannot write the plot to " + name + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool WritePlot(const std::vector<LevelRow>& rows, const std::vector<Pomelo::Level>& levels,
               const std::filesystem::path& file, std::string* error) {
  // The map sorts bots by name, which fixes both their drawing order and the legend's. Each bot's
  // rows keep the order they came in and are joined in that order, so they should arrive by rising
  // level. The pointers are into `rows`.
  std::map<std::string, std::vector<const LevelRow*>> byBot;
  int firstLevel = 1 << 30, lastLevel = 0;
  double maxSeconds = 10;
  for (const LevelRow& r : rows) {
    byBot[r.bot].push_back(&r);
    firstLevel = std::min(firstLevel, r.level);
    lastLevel = std::max(lastLevel, r.level);
    maxSeconds = std::max(maxSeconds, r.medianSeconds);
    if (const Pomelo::LevelData* data = DataOf(levels, r.level)) {
      // Makes room for the two-star mark even when every median lies well below it.
      maxSeconds = std::max<double>(maxSeconds, data->secondTwoStar);
    }
  }
  // Without rows the two limits would keep their starting values; this leaves an empty plot with
  // level 1 on its axis.
  if (rows.empty()) firstLevel = lastLevel = 1;
  // Whole steps of 10, 20, 50, ... seconds on the second panel.
  double step = 10;
  while (maxSeconds / step > 8) step *= step == 10 || step == 100 ? 2 : 2.5;
  // Rounded up to a whole step so that the top grid line is the panel's edge: 130 s in steps of 20
  // gives 140.
  const double secondsTop = std::ceil(maxSeconds / step) * step;

  Image image = platform::MakeImage(kWidth, kHeight);
  Fill(image, 0, 0, kWidth, kHeight, kPaper);
  Writer writer;
  // Comes to 355 pixels, which puts the first panel at 90 to 445 and the second at 555 to 910.
  const int panelHeight = (kHeight - kTop - kGap - kBottom) / 2;
  const int plotWidth = kWidth - kLeft - kRight;
  // Keeps 20 pixels free at both ends of the axis. Levels 1 to 11 stand 120 pixels apart, from 140
  // to 1340. A span of at least 1 avoids dividing by 0 when there is a single level, which then
  // stands at the left.
  const auto xOf = [&](int level) {
    const int span = std::max(1, lastLevel - firstLevel);
    return kLeft + 20.0 + (plotWidth - 40.0) * (level - firstLevel) / span;
  };
  struct Panel {
    int top;
    double maxValue, step;
    std::string label;
    // Must answer in the units of `maxValue`; a value that is not a number leaves the point out.
    double (*value)(const LevelRow&);
    double (*margin)(const LevelRow&);  // either way of the value; null for none
    bool starLimits;
  };
  const Panel panels[2] = {
      {kTop, 100, 20, "win rate (%) with its 95% margin",
       [](const LevelRow& r) { return 100 * r.winRate; },
       [](const LevelRow& r) { return 100 * Margin(r.winRate, r.games); }, false},
      {kTop + panelHeight + kGap, secondsTop, step, "median seconds to win",
       // A level the bot never won has no time to show.
       [](const LevelRow& r) { return r.wins ? r.medianSeconds : std::nan(""); }, nullptr, true}};
  writer.Text(image, "Pomelo levels by bot: " + RunText(rows), kWidth / 2, 30, 1, 28);
  const double column = (plotWidth - 40.0) / std::max(1, lastLevel - firstLevel);
  // Within a panel the bands go down first, then the grid, the axes, the star limits and last the
  // bots' lines, each painting over what is already there.
  for (const Panel& p : panels) {
    const int bottom = p.top + panelHeight;
    // Image rows count downwards, so 0 falls on the bottom line and `maxValue` on the panel's top.
    const auto yOf = [&](double v) { return bottom - panelHeight * v / p.maxValue; };
    // The designer's hard and rest levels, as bands behind their column.
    for (int level = firstLevel; level <= lastLevel; ++level) {
      const Pomelo::LevelData* data = DataOf(levels, level);
      if (!data || data->designNote == Pomelo::DesignNote::None) continue;
      // Half the distance between levels, so neighbouring bands do not overlap, but no more than
      // 30 pixels: at 120 pixels apart the band is 60 wide.
      const double x = xOf(level), half = std::min(column / 2, 30.0);
      Fill(image, static_cast<int>(x - half), p.top, static_cast<int>(x + half), bottom,
           data->designNote == Pomelo::DesignNote::Hard ? kHard : kRest);
    }
    // The small allowance keeps rounding in the repeated additions from dropping the top grid
    // line.
    for (double v = 0; v <= p.maxValue + 1e-9; v += p.step) {
      const int y = static_cast<int>(std::lround(yOf(v)));
      Fill(image, kLeft, y, kWidth - kRight, y + 1, kGrid);
      writer.Text(image, Number(v), kLeft - 10, y, 2, 20);
    }
    Fill(image, kLeft, p.top, kLeft + 2, bottom + 1, kInk);
    Fill(image, kLeft, bottom, kWidth - kRight, bottom + 2, kInk);
    for (int level = firstLevel; level <= lastLevel; ++level) {
      const int x = static_cast<int>(std::lround(xOf(level)));
      Fill(image, x, bottom, x + 2, bottom + 8, kInk);
      writer.Text(image, std::to_string(level), x, bottom + 22, 1, 18);
      const Pomelo::LevelData* data = DataOf(levels, level);
      if (data && data->designNote != Pomelo::DesignNote::None) {
        writer.Text(image, data->designNote == Pomelo::DesignNote::Hard ? "hard" : "rest", x,
                    bottom + 38, 1, 14);
      }
      // The star limits: a win under the lower mark earns three stars, under the upper two.
      if (data && p.starLimits) {
        for (const auto& [limit, colour] :
             {std::pair{data->secondThreeStar, kThreeStars}, {data->secondTwoStar, kTwoStars}}) {
          const int y = static_cast<int>(std::lround(yOf(limit)));
          // Six dashes of 5 pixels with gaps of 3, from 24 pixels left of the level to 21 right of
          // it.
          for (int dash = -24; dash < 24; dash += 8)
            Fill(image, x + dash, y - 1, x + dash + 5, y + 2, colour);
        }
      }
    }
    writer.Text(image, "level", kLeft + plotWidth / 2, bottom + 60, 1, 22);
    writer.Text(image, p.label, 40, p.top + panelHeight / 2, 1, 22, true);
    for (const auto& [bot, botRows] : byBot) {
      const Rgba8 colour = BotColour(bot);
      for (std::size_t i = 0; i < botRows.size(); ++i) {
        // The row is skipped but stays in the list, so the test on the row before it further down
        // breaks the line at this level instead of bridging it.
        if (std::isnan(p.value(*botRows[i]))) continue;
        const double x = xOf(botRows[i]->level), y = yOf(p.value(*botRows[i]));
        if (p.margin) {
          const double value = p.value(*botRows[i]), margin = p.margin(*botRows[i]);
          // The bar stops at the panel's edge: 98 % with a margin of 3 is drawn up to 100, not
          // 101.
          const double high = yOf(std::min(p.maxValue, value + margin));
          const double low = yOf(std::max(0.0, value - margin));
          Line(image, x, high, x, low, colour, 1);
          Line(image, x - 5, high, x + 5, high, colour, 1);
          Line(image, x - 5, low, x + 5, low, colour, 1);
        }
        Fill(image, static_cast<int>(x) - 4, static_cast<int>(y) - 4, static_cast<int>(x) + 5,
             static_cast<int>(y) + 5, colour);
        if (i > 0 && !std::isnan(p.value(*botRows[i - 1]))) {
          Line(image, xOf(botRows[i - 1]->level), yOf(p.value(*botRows[i - 1])), x, y, colour, 3);
        }
      }
    }
  }
  int legendX = kLeft + 20;
  // Walks the same map as the panels, so names and colours match the lines.
  for (const auto& [bot, botRows] : byBot) {
    Fill(image, legendX, 60, legendX + 30, 66, BotColour(bot));
    writer.Text(image, bot, legendX + 38, 63, 0, 20);
    legendX += 180;
  }
  // The marks' key, where the level set gave them.
  if (!levels.empty()) {
    // Falls at 525, in the gap between the panels: under the first one's "level" label at 505 and
    // above the second one's top at 555.
    const int keyY = kTop + panelHeight + kGap - 30;
    // Carried through both loops below, so the four entries share one row, starting at 140, 360,
    // 580 and 760.
    int keyX = kLeft + 20;
    for (const auto& [colour, name] :
         {std::pair{kThreeStars, "three-star limit"}, {kTwoStars, "two-star limit"}}) {
      Fill(image, keyX, keyY - 1, keyX + 30, keyY + 2, colour);
      writer.Text(image, name, keyX + 38, keyY, 0, 18);
      keyX += 220;
    }
    for (const auto& [colour, name] : {std::pair{kHard, "hard level"}, {kRest, "rest level"}}) {
      Fill(image, keyX, keyY - 8, keyX + 30, keyY + 8, colour);
      writer.Text(image, name, keyX + 38, keyY, 0, 18);
      keyX += 180;
    }
  }
  return platform::WritePng(image, file, error);
}

}  // namespace sim
