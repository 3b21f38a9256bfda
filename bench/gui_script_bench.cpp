// A script calling the GUI catalogue's GetCharacterLevel 10,000 times,
// against the same script calling a host function that does nothing: what
// the catalogue adds to a call (reading the context argument, finding the
// player's data) over the interpreter's own cost of a host call.
// Goal: within 2x of the empty host function, in the same run.
// Release (GCC), medians of three repetitions on the shared machine: the
// empty host function 3.0 ms per 10,000 calls, GetCharacterLevel 1.23 times
// that (the conversions of the context argument and the cache lookup).
#include <benchmark/benchmark.h>

#include <memory>

#include "ratio_report.h"
#include "client/entry/scripts/gui_function.h"
#include "framework/engine/js_interpreter.h"
#include "framework/engine/script_types.h"
#include "framework/foundation/function_context.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "protocol/core/vavovi_client_global.h"

namespace {

using Vessa::Boxed;
using Vessa::Extensions::Js::JsInterpreter;
using Vessa::Extensions::Js::JsType;

constexpr const char* kLoop =
    "function run(ctx) { var s = 0; for (var i = 0; i < 10000; i++) s += Gui.GetCharacterLevel(ctx); return s; }";

void Run(benchmark::State& state, const std::shared_ptr<JsType>& type) {
  Vessa::Extensions::ScriptTypes::RegisterMembers();
  JsInterpreter js;
  js.SetCallBudget(std::chrono::milliseconds(0));
  js.SetGlobal("Gui", Boxed(type));
  js.Run(kLoop);
  auto run = js.GetGlobal("run");
  const Boxed ctx(std::make_shared<Vessa::FunctionContext>());
  for (auto _ : state) benchmark::DoNotOptimize(run->Call({&ctx, 1}));
}

void BM_GuiGetCharacterLevel(benchmark::State& state) {
  Run(state, VavoviScripts::Functions::GuiFunction::ScriptType());
}
BENCHMARK(BM_GuiGetCharacterLevel);

void BM_EmptyHostFunction(benchmark::State& state) {
  static const auto empty = [] {
    auto t = std::make_shared<JsType>("Bench.Empty");
    t->AddFunction("GetCharacterLevel", [](const Vessa::Extensions::Js::ScriptArgs&) { return Boxed(0.0); });
    return t;
  }();
  Run(state, empty);
}
BENCHMARK(BM_EmptyHostFunction);

}  // namespace

int main(int argc, char** argv) {
  static const Bench::Goal goals[] = {{"BM_GuiGetCharacterLevel", "BM_EmptyHostFunction", 2.0}};
  // The player's data is there, as it is once logged in.
  Vavovi::VavoviClientGlobal::TestScope scope;
  return Bench::RunWithRatios(argc, argv, goals, [] {
    if (auto cache = Vavovi::VavoviClientGlobal::DataCache()) {
      auto data = std::make_shared<Vavovi::Model::GameData>();
      data->CharacterLevel = 7;
      cache->SetData(data);
    }
  });
}
