/*
 * Checks the JSON lines a trace writes, comparing whole strings so that key order, escaping and
 * the closing newline all count. Tests of the output go through one helper, which opens a string
 * stream on a new trace, emits a single event and returns the text. The last test opens no stream
 * and so covers the disabled state.
 */
#include "platform/app/trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::Time;
using platform::Trace;
using platform::TraceFields;

// One event at frame 12, 0.2 s, its fields filled by `fill`; the line written.
std::string Line(const std::function<void(TraceFields&)>& fill) {
  Time time;
  time.frameCount = 12;
  time.time = 0.2;
  Trace trace(time);
  std::ostringstream out;
  // Must come before the emit: with no stream opened the trace is off and the fill callback is not
  // run.
  trace.OpenStream(out);
  trace.Emit("probe", fill);
  return out.str();
}

TEST(Trace, WritesFrameTimeAndEventThenTheFieldsInTheOrderSet) {
  EXPECT_EQ(Line([](auto& j) {
              // Set out of alphabetical order on purpose: a writer that sorted its keys would put
              // "accepted" before "column" and fail.
              j["column"] = 3;
              j["accepted"] = true;
            }),
            "{\"frame\":12,\"t\":0.2,\"event\":\"probe\",\"column\":3,\"accepted\":true}\n");
}

TEST(Trace, WritesEachKindOfValueAsJson) {
  // Holds quotes so that escaping is tested; the "string" case captures it by reference, so it
  // must outlive the table.
  const std::string name = "bead \"7\"";
  struct Case {
    const char* what;
    std::function<void(TraceFields&)> fill;
    const char* json;
  };
  // The uint64 limit is 2^64 - 1, which a double would round to 18446744073709551616, so that row
  // fails if integers pass through double.
  const Case cases[] = {
      {"int", [](auto& j) { j["v"] = -7; }, "-7"},
      {"int64", [](auto& j) { j["v"] = std::numeric_limits<std::int64_t>::min(); },
       "-9223372036854775808"},
      {"uint64", [](auto& j) { j["v"] = std::numeric_limits<std::uint64_t>::max(); },
       "18446744073709551615"},
      // A float is widened to double first, so it shows all of its binary value.
      {"float", [](auto& j) { j["v"] = 0.5284403562545776f; }, "0.5284403562545776"},
      {"double", [](auto& j) { j["v"] = 0.1; }, "0.1"},
      {"bool", [](auto& j) { j["v"] = false; }, "false"},
      {"literal", [](auto& j) { j["v"] = "started"; }, "\"started\""},
      {"string", [&](auto& j) { j["v"] = name; }, "\"bead \\\"7\\\"\""},
      {"string_view", [](auto& j) { j["v"] = std::string_view("ORANGE"); }, "\"ORANGE\""},
      {"rows",
       [](auto& j) {
         // An empty row stays in the array as "", unlike an empty vector, which gives [].
         j["v"] = std::vector<std::string>{"RG.", ""};
       },
       "[\"RG.\",\"\"]"},
      {"no rows", [](auto& j) { j["v"] = std::vector<std::string>{}; }, "[]"},
      {"null", [](auto& j) { j["v"] = nullptr; }, "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Line(c.fill),
              std::string("{\"frame\":12,\"t\":0.2,\"event\":\"probe\",\"v\":") + c.json + "}\n")
        << c.what;
  }
}

TEST(Trace, AFieldSetAgainKeepsItsPlaceAndTakesTheNewValue) {
  EXPECT_EQ(Line([](auto& j) {
              j["a"] = 1;
              j["b"] = 2;
              j["a"] = "one";
              // The event name is itself a field, written before the callback runs, so this
              // replaces "probe" in third place instead of adding a key at the end.
              j["event"] = "renamed";
            }),
            "{\"frame\":12,\"t\":0.2,\"event\":\"renamed\",\"a\":\"one\",\"b\":2}\n");
}

TEST(Trace, WhenOffTheFieldsAreNeverFilled) {
  Time time;
  Trace trace(time);
  bool filled = false;
  // The flag shows whether the callback ran, which missing output alone could not prove.
  trace.Emit("probe", [&](auto&) { filled = true; });
  EXPECT_FALSE(trace.enabled());
  EXPECT_FALSE(filled);
}

}  // namespace
