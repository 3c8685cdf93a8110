/*
 * Turns the arguments into options and runs the one thing they ask for. ParseCommandLine fills a
 * CliOptions or stops at the first error, and RunPomelo takes only the options, so the caller has
 * to look at the error first. RunPomelo tries its modes in a fixed order: simulator, help, level
 * validation, analytics, then the game itself, so an earlier one wins when several are asked for.
 * The default folders come from the environment, with the home folder as the fallback.
 */
#include "app/cli.h"

#include <cstdlib>
#include <map>

#include "app/game_run.h"
#include "app/storage_setup.h"
#include "app/tap_script.h"
#include "platform/analytics/outbox_analytics.h"
#include "platform/core/compat_charconv.h"
#include "platform/core/file_read.h"
#include "platform/core/printable.h"
#include "platform/storage/database.h"
#include "sim/sim_cli.h"

namespace app {

namespace {

// A million games a level is a tuning run's, for pomelo sim's shards.
constexpr int kMostValidateGames = 1000000;

// Succeeds only when the number fills the whole string: "12x" stops at the x and is refused, as
// are an empty string, a leading space or plus sign, and a value too large for T. `*out` may
// already hold the 12 of "12x" on failure, so use it only after true.
template <typename T>
bool ParseWhole(const std::string& s, T* out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// WxH, or WxH@R with R the pixels a point (a phone's device pixel ratio), 0.5 to 8.
bool ParseScreen(const std::string& s, int* w, int* h, float* ratio) {
  // For "1170x2532@3", x is 4 and at is 9: the width is the 4 characters before x, the height the
  // 9 - 4 - 1 = 4 after it, and the ratio the rest.
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  // The search starts at the x, so an @ before it stays in the width and fails there as a
  // non-number.
  const auto at = s.find('@', x);
  if (at != std::string::npos) {
    const std::string r = s.substr(at + 1);
    auto [ptr, ec] = std::from_chars(r.data(), r.data() + r.size(), *ratio);
    // The range is written as a negated "inside" test because from_chars reads "nan", and every
    // comparison with NaN is false: testing for below 0.5 or above 8 would let it through.
    if (ec != std::errc() || ptr != r.data() + r.size() || !(*ratio >= 0.5f && *ratio <= 8.0f)) {
      return false;
    }
  }
  // Without an @, `at` is npos and the count at - x - 1 is huge; substr cuts it off at the end of
  // the string, so the height is all that follows the x. The limits are compared only once both
  // numbers have parsed.
  return ParseWhole(s.substr(0, x), w) && ParseWhole(s.substr(x + 1, at - x - 1), h) && *w >= 64 &&
         *h >= 64 && *w <= 16384 && *h <= 16384;
}

}  // namespace

// Also printed by GameRun::Play after a --level beyond the last one. The defaults in the text are
// typed by hand, so a change to one in CliOptions, such as the 1080x1920 screen, has to be
// repeated here.
std::string Usage() {
  // A raw string: line breaks and indentation print exactly as typed, and a closing bracket
  // directly followed by a double quote would end the text early.
  return R"(Usage: pomelo [options]
  or:  pomelo sim [options]
Pomelo: tap a column, drop the bead, burst the colours.

Options:
  (no options)          play in a window; the mouse acts as a finger, Escape pauses
                        (without a display this stops at once: use --headless);
                        with sound: in play M mutes, - and + set the volume (stored);
                        without a sound device it plays silent;
                        F11 or Alt+Enter switches to full screen and back
  --level N             play level N (1-based) as a scratch run: its settings stay in
                        memory and no stored setting changes; with --data-dir they start
                        as that folder stores them, and its reports go to its outbox
  --data-dir DIR        keep the settings database in DIR
                        (default $XDG_DATA_HOME/pomelo, else ~/.local/share/pomelo);
                        one copy of the game at a time: a second one on the same folder
                        says so and exits with code 1; a read-only one is played from
                        without saving
  --assets DIR          read levels and theme from DIR
  --font FILE           draw text with this TrueType font instead of DejaVu Sans
  --seed S              seed the random source, for a reproducible game (with --validate,
                        the seed base of its games)
  --log                 keep the debug log on
  --colour-blind        a white symbol on every bead, one shape a colour, for this run
                        (whatever the stored choice)
  --analytics           print the stored analytics reports and exit

  --headless            run without a window or sound, 1/60 s a frame
  --frames N            stop after N frames
  --tap-script FILE     scripted taps: lines "FRAME COLUMN", "FRAME next", "FRAME restart",
                        "FRAME enter" (the Enter key), "FRAME key NAME" (escape, space,
                        left, right, up, down, m, plus, minus, 1 to 9), "FRAME unfocus"
                        (the window losing the focus), "FRAME tap X Y" (screen pixels
                        from the top-left), "FRAME hover X Y" (a mouse pointer resting
                        there), "FRAME detonate X Y" (with --dev); # starts a comment
  --trace FILE          write the run's events as JSON lines
  --until-finish        stop once the level's finish screen is up and its result reported
  --screen WxH[@R]      screen size in pixels for a headless run (default 1080x1920), and
                        the pixels a point R, as a phone's device pixel ratio (default 1):
                        buttons take touches over at least 44 points
  --screenshot FILE     write the last frame as a PNG
  --start-card          show the level's start card before every level but the first, as a
                        window does (headless runs leave it out unless asked)
  --demo                show the engine's demonstration scene instead of the game
  --overlay TYPE        raise a tutorial overlay as the level starts, for a look at it:
                        endless (the how-to-play) or horizontal (a sweeping hand);
                        a tap ends it
  --open WHAT           open on the title card (title), the level map (map) or the stored
                        level (level); the window opens on the title card, and --level
                        and --headless runs on the level
  --dev                 development aids: in the window a right click on a bead, and in a
                        tap script "FRAME detonate X Y" at a screen point, run the
                        line-match burst on that bead
  --mark-frames         write "frame N" to standard error as each frame ends, its progress
                        saved (for tests that stop the game at a frame)
  --validate DIR        read every level file of DIR (or of DIR/levels) and the
                        theme.json beside them, then play each good level with the
                        look-ahead bot at its own pace and at a player's 1.0 and 2.0 s a
                        turn; a line a file: OK with the win rate and its margin, the
                        median seconds and turns, the star shares at 1.0 and 2.0 s, the
                        early losses and any warnings (chances that are not 100, a goal
                        past ten minutes, a median past the two-star time, a step against
                        the curve, a star or fairness target missed), or the refusal;
                        exit code 2 on a refusal
  --games N             with --validate, games a level at each pace (default 385, a
                        margin of 5 points at most)
  --help                show this text

  SIGINT (Ctrl+C) or SIGTERM stops the game after the frame under way, which is saved;
  it then exits with code 128 + the signal: 130 or 143 (a second one ends it at once)

  pomelo sim ...        play levels headless with bots and print their table
                        (pomelo sim --help for its options)
)";
}

// Reads left to right in one pass; a repeated --level or --seed keeps its last value. On an error
// the options hold whatever was read before it.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CliOptions& o = r.options;
  auto fail = [&](const std::string& what) {
    r.error = what;
    return r;
  };
  // Only the first argument selects the simulator. The rest go to it unread, so "pomelo sim
  // --help" reaches the simulator's own help and not the one here.
  if (!args.empty() && args[0] == "sim") {
    o.sim.emplace(args.begin() + 1, args.end());
    return r;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands and moves i past it, so the loop doesn't read it again
    // as an option. `a` was bound before the move and still names the option in later messages.
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--log") {
      o.log = true;
    } else if (a == "--until-finish") {
      o.untilFinish = true;
    } else if (a == "--analytics") {
      o.analytics = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--colour-blind") {
      o.colourBlind = true;
    } else if (a == "--dev") {
      o.dev = true;
    } else if (a == "--overlay") {
      if (!value(&v) || (v != "endless" && v != "horizontal")) {
        return fail("--overlay needs endless or horizontal");
      }
      o.overlay = v;
    } else if (a == "--start-card") {
      o.startCard = true;
    } else if (a == "--open") {
      if (!value(&v) || (v != "level" && v != "title" && v != "map")) {
        return fail("--open needs level, title or map");
      }
      o.open = v;
    } else if (a == "--mark-frames") {
      o.markFrames = true;
    } else if (a == "--frames") {
      long long n = 0;
      // Zero is a real request, told apart from "not given" by the optional: the run starts and
      // ends without playing a frame.
      if (!value(&v) || !ParseWhole(v, &n) || n < 0)
        return fail("--frames needs a whole number of 0 or more");
      o.frames = n;
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      // No test for a negative is needed: from_chars takes no minus sign for an unsigned type.
      if (!value(&v) || !ParseWhole(v, &s)) return fail("--seed needs a whole number of 0 or more");
      o.seed = s;
    } else if (a == "--level") {
      int n = 0;
      // Zero is refused because CliOptions uses it for "no level asked for". The upper limit waits
      // for GameRun::Play, which knows the level count once the data is loaded.
      if (!value(&v) || !ParseWhole(v, &n) || n < 1)
        return fail("--level needs a level number of 1 or more");
      o.level = n;
    } else if (a == "--screen") {
      if (!value(&v) || !ParseScreen(v, &o.screenWidth, &o.screenHeight, &o.pixelsPerPoint)) {
        return fail(
            "--screen needs WIDTHxHEIGHT in pixels, each 64 to 16384, such as 1080x1920, and "
            "optionally @RATIO, the pixels a point from 0.5 to 8, such as 1170x2532@3");
      }
    } else if (a == "--games") {
      int n = 0;
      if (!value(&v) || !ParseWhole(v, &n) || n < 1 || n > kMostValidateGames) {
        return fail("--games needs a whole number from 1 to " + std::to_string(kMostValidateGames));
      }
      o.games = n;
    } else if (a == "--validate") {
      if (!value(&v) || v.empty()) return fail("--validate needs a folder of level files");
      o.validate = std::filesystem::path(v);
    } else if (a == "--trace" || a == "--tap-script" || a == "--screenshot" || a == "--data-dir" ||
               a == "--assets" || a == "--font") {
      if (!value(&v) || v.empty()) return fail(a + " needs a path");
      // These keys must match the names in the condition above: a name added only there would make
      // at() throw. Each points at the field its path is stored in.
      std::map<std::string, std::optional<std::filesystem::path>*> paths = {
          {"--trace", &o.trace},           {"--tap-script", &o.tapScript},
          {"--screenshot", &o.screenshot}, {"--data-dir", &o.dataDir},
          {"--assets", &o.assets},         {"--font", &o.font}};
      *paths.at(a) = std::filesystem::path(v);
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  // Checks between options wait until all are read, so --games may come before or after
  // --validate.
  if (o.games && !o.validate) return fail("--games goes with --validate");
  // `!o.frames` asks whether the option was given, so --frames 0 passes. Help and analytics are
  // let through because they return before a game starts. With --until-finish alone, GameRun::Play
  // still stops after 60 * 60 * 10 = 36000 frames.
  if (o.headless && !o.frames && !o.untilFinish && !o.help && !o.analytics) {
    return fail("--headless needs --frames N or --until-finish, or it would never end");
  }
  return r;
}

namespace {

// The game's folder under the XDG base directory `xdgVariable`, else under `homeFallback` in the
// home folder.
std::optional<std::filesystem::path> XdgFolder(const char* xdgVariable,
                                               const std::filesystem::path& homeFallback) {
  // A variable set to an empty string counts as unset; otherwise the result would be a bare
  // relative "pomelo".
  if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) {
    return std::filesystem::path(xdg) / "pomelo";
  }
  // With HOME=/home/me and a fallback of .local/share this gives /home/me/.local/share/pomelo.
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / homeFallback / "pomelo";
  }
  return std::nullopt;
}

}  // namespace

// With neither variable set, the data goes to .pomelo in the current directory, so there is always
// a folder to try.
std::filesystem::path DefaultDataDir() {
  return XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share")
      .value_or(std::filesystem::path(".pomelo"));
}

// Unlike the data folder this has no last resort, so callers must handle an empty result.
std::optional<std::filesystem::path> DefaultCacheDir() {
  return XdgFolder("XDG_CACHE_HOME", ".cache");
}

namespace {

// Writes one line a report, its four fields parted by tabs. An empty outbox prints nothing and
// still counts as success.
int PrintAnalytics(platform::Database& db, std::ostream& out) {
  for (const platform::OutboxRow& row : platform::OutboxAnalytics::ReadOutbox(db)) {
    // The rows are the save file's, which anything may have written.
    out << row.id << '\t' << row.unix_time << '\t' << platform::Printable(row.event) << '\t'
        << platform::Printable(row.fields) << '\n';
  }
  return 0;
}

}  // namespace

int RunPomelo(const CliOptions& options, std::ostream& out, std::ostream& err) {
  if (options.sim) return sim::RunSim(*options.sim, out, err);
  if (options.help) {
    out << Usage();
    return 0;
  }
  if (options.validate) {
    // Without --seed the games start from seed base 1, not a random one, whereas a normal game is
    // handed the unset seed as it is.
    return sim::ValidateLevels(*options.validate, out, err,
                               options.games.value_or(sim::kGamesForFivePoints), 0,
                               options.seed.value_or(1));
  }
  if (options.analytics) {
    const std::filesystem::path dataDir = options.dataDir.value_or(DefaultDataDir());
    Storage storage = OpenStorage(dataDir, err);
    // Tested before the database pointer so that a second copy of the game gets its own message.
    // The null test after it must stay ahead of the dereference.
    if (storage.folderInUse) {
      err << "pomelo: " << FolderInUseMessage(dataDir) << '\n';
      return 1;
    }
    if (!storage.database) return 1;
    return PrintAnalytics(*storage.database, out);
  }

  // Checked here for every game, even a headless one that draws nothing, so a mistyped path ends
  // with code 2 before any window or storage opens.
  if (options.font) {
    if (std::string why; !platform::IsReadableRegularFile(*options.font, &why)) {
      err << "pomelo: --font " << platform::Printable(options.font->string()) << ": " << why
          << '\n';
      return 2;
    }
  }
  // Stays empty without --tap-script, and the run then simply finds no commands to play. A script
  // that fails to load stops here with code 2, but a detonate without --dev is refused later, in
  // GameRun::Play.
  TapScript script;
  if (options.tapScript) {
    script = LoadTapScript(*options.tapScript);
    if (!script.error.empty()) {
      err << "pomelo: " << script.error << '\n';
      return 2;
    }
  }
  GameRun run(options, script);
  return run.Play(out, err);
}

}  // namespace app
