// One tap script's text, read, put in frame order and scheduled as a headless run plays it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/tap_script.h"
#include "fuzz/one_line.h"
#include "platform/backend/headless/headless_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::TapScript script = app::ParseTapScript(text, "taps.txt");
  fuzz::RequireOneLine(script.error);
  // A script is either refused or played: an error must come with no commands.
  if (!script.error.empty() && !script.commands.empty()) std::abort();
  platform::HeadlessBackend backend;
  // Scheduled in the order parsed, ahead of the sorting below.
  for (const app::TapCommand& c : script.commands) backend.ScheduleTap(c.frame, c.point);
  const auto order = app::CommandsByFrame(script);
  for (std::size_t i = 1; i < order.size(); ++i) {
    const auto& before = script.commands[order[i - 1]];
    const auto& after = script.commands[order[i]];
    if (before.frame > after.frame || (before.frame == after.frame && before.line > after.line)) {
      std::abort();
    }
  }
  return 0;
}
