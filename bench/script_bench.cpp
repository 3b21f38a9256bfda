// The cost of one script call with its event context: a context the caller
// keeps from tick to tick, against a new one per call (what the controller
// module builds for every event), which makes the interpreter wrap a host
// object it has not seen and, later, finalize the wrapper it lets go.
// Goal: the fresh context costs no more than the reused one did before the
// wrapper cache was reworked (4 us fresh against 1.4 us reused then).
// Wall times on the shared machine move with its load, so the figures come
// in pairs run side by side, and as instructions per call under valgrind
// (callgrind, inclusive of JsController::CallScript), which the load does
// not move:
//   instructions per call     reused   fresh
//   before the table of hosts  6,800  10,000
//   after                      4,300   6,200
// Release, medians of five repetitions, load 15 to 23 on 15 cores: before
// reused 1.0-1.8 us, fresh 2.6-3.8 us; after reused 1.0-1.3 us, fresh
// 1.4-2.5 us. Most of what the fresh call still adds is Duktape's own
// finalizer call per wrapper, which a wrapper needs: it may outlive the cache.
// Also a controller switched off for overrunning its budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/engine/engine_log.h"
#include "framework/engine/js_controller.h"
#include "framework/engine/script_types.h"
#include "framework/foundation/function_context.h"

namespace {

using Vessa::FunctionContext;
using Vessa::NullableString;
using Vessa::Extensions::JsController;

constexpr const char* kReadsTheContext =
    "var n = 0; function Update(ctx) { if (ctx.EventKey === 'Tick') n++; }";

void BM_ScriptCallReusedContext(benchmark::State& state) {
  Vessa::Extensions::ScriptTypes::RegisterMembers();
  JsController controller(kReadsTheContext);
  auto ctx = std::make_shared<FunctionContext>(NullableString("Tick"));
  for (auto _ : state) controller.Update(ctx);
}
BENCHMARK(BM_ScriptCallReusedContext);

void BM_ScriptCallFreshContext(benchmark::State& state) {
  Vessa::Extensions::ScriptTypes::RegisterMembers();
  JsController controller(kReadsTheContext);
  for (auto _ : state) controller.Update(std::make_shared<FunctionContext>(NullableString("Tick")));
}
BENCHMARK(BM_ScriptCallFreshContext);

// The context passed but not read.
void BM_ScriptCallFreshContextUnread(benchmark::State& state) {
  JsController controller("var n = 0; function Update(ctx) { n++; }");
  for (auto _ : state) controller.Update(std::make_shared<FunctionContext>(NullableString("Tick")));
}
BENCHMARK(BM_ScriptCallFreshContextUnread);

// A switched-off controller costs nothing per tick.
void BM_ScriptCallSwitchedOff(benchmark::State& state) {
  Vessa::Extensions::Tessel::EngineLog::SetSink([](auto, auto) {});
  Vessa::Extensions::Js::JsInterpreter::SetDefaultCallBudget(std::chrono::milliseconds(1));
  JsController controller("function Update(ctx) { for (;;) {} }");
  Vessa::Extensions::Js::JsInterpreter::SetDefaultCallBudget(std::chrono::milliseconds(200));
  auto ctx = std::make_shared<FunctionContext>(NullableString("Tick"));
  while (!controller.SwitchedOff()) controller.Update(ctx);
  for (auto _ : state) controller.Update(ctx);
}
BENCHMARK(BM_ScriptCallSwitchedOff);

}  // namespace
