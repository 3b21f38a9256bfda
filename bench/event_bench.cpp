// Calls through callbacks and event raises: neither may allocate per call
// (a raise shares the subscriber list instead of copying it).
#include <benchmark/benchmark.h>

#include "framework/foundation/callback.h"
#include "framework/foundation/event.h"

namespace {

struct Sink {
  long Total = 0;
  void OnValue(int v) { Total += v; }
};

void BM_CallBoundMember(benchmark::State& state) {
  Sink sink;
  const auto cb = Vessa::Callback<void(int)>::Bind<&Sink::OnValue>(sink);
  for (auto _ : state) cb(1);
  benchmark::DoNotOptimize(sink.Total);
}
BENCHMARK(BM_CallBoundMember);

void BM_RaiseEvent(benchmark::State& state) {
  Sink sinks[8];
  Vessa::Event<int> event;
  for (int i = 0; i < state.range(0); ++i) event.Add(Vessa::Callback<void(int)>::Bind<&Sink::OnValue>(sinks[i]));
  for (auto _ : state) event.Raise(1);
  benchmark::DoNotOptimize(sinks[0].Total);
}
BENCHMARK(BM_RaiseEvent)->Arg(1)->Arg(8);

}  // namespace
