// How long the sequences phase takes when many sequences wait one frame each.
#include <benchmark/benchmark.h>

#include "platform/analytics/memory_analytics.h"
#include "platform/app/engine.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/storage/memory_settings.h"

namespace {

// Never finishes: each resume goes round the loop to the next wait, so the number of sequences
// stays the same from frame to frame.
platform::Sequence EveryFrame() {
  for (;;) co_await platform::WaitFrame{};
}

class Host : public platform::Component {};

void BM_ResumeSequencesWaitingOneFrame(benchmark::State& state) {
  platform::HeadlessBackend backend;
  platform::MemorySettings settings;
  platform::MemoryAnalytics analytics;
  platform::Engine engine(backend, settings, analytics);
  Host* host = nullptr;
  // The builder hands the component out through host, which must be set before sequences can be
  // started on it below.
  engine.RegisterScene(
      0, [&](platform::Scene& s) { host = &s.CreateObject("h")->AddComponent<Host>(); });
  engine.LoadScene(0);
  engine.RunFrame();
  for (int i = 0; i < state.range(0); ++i) host->StartSequence(EveryFrame());
  // One iteration is a whole frame, in which each of the 10,000 sequences resumes once.
  for (auto _ : state) engine.RunFrame();
  state.counters["sequences"] = static_cast<double>(engine.activeScene()->sequences().size());
}
BENCHMARK(BM_ResumeSequencesWaitingOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
