// The shell's tick and a script controller's Update call: the cost per tick
// with the client's 14 modules and an empty main-thread queue, and the cost
// of one "Update" through the interpreter beside a direct C++ call.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/engine/engine_log.h"
#include "framework/engine/js_controller.h"
#include "framework/engine/rez_module.h"
#include "framework/engine/tessel_rez_application.h"
#include "ratio_report.h"

namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;

// A module that, like the client's, listens to the tick.
class TickingModule final : public Vessa::Rez::RezModule {
public:
  int Ticks = 0;

protected:
  void OnStart() override {
    Listeners() += TesselRezApplication::UpdateAction().AddActionListener(
        Vessa::Callback<void()>::Bind<&TickingModule::Tick>(*this));
  }

private:
  friend class Vessa::Rez::RezModule;
  TickingModule() = default;
  void Tick() { ++Ticks; }
};

// Modules live for the process and hear every later start: the 13 modules
// and the application are made once, so that each run measures exactly 14
// listeners of the tick, not those of the runs before it as well.
const std::vector<std::shared_ptr<TickingModule>>& StartShell() {
  static const auto modules = [] {
    Vessa::Extensions::Tessel::EngineLog::SetSink([](auto, auto) {});
    std::vector<std::shared_ptr<TickingModule>> made;
    for (int i = 0; i < 13; ++i) made.push_back(Vessa::Rez::RezModule::Create<TickingModule>());
    TesselRezApplication::Initialize();  // the 14th module, with the queue pump
    return made;
  }();
  return modules;
}

void BM_ShellTickWith14Modules(benchmark::State& state) {
  const auto& modules = StartShell();
  const int before = modules.front()->Ticks;
  for (auto _ : state) TesselRezApplication::UpdateAction().Invoke();
  if (modules.front()->Ticks - before != static_cast<int>(state.iterations()))
    state.SkipWithError("a module did not hear each tick once");
}
BENCHMARK(BM_ShellTickWith14Modules);

// The tick's floor: 14 bare module updates, each a virtual call through a
// vector, all of one kind. A second kind is made as well and every pointer
// passes through DoNotOptimize, so the compiler can see neither which
// Update runs nor fold the calls away: with one kind in sight it had turned
// the loop into 14 additions and no call at all.
struct BareModule {
  virtual ~BareModule() = default;
  virtual void Update() = 0;
  int Ticks = 0;
};
struct CountingModule final : BareModule {
  void Update() override { ++Ticks; }
};
struct OtherModule final : BareModule {
  void Update() override { Ticks += 2; }
};

void BM_BareModuleUpdates14(benchmark::State& state) {
  std::vector<std::unique_ptr<BareModule>> modules;
  for (int i = 0; i < 14; ++i) modules.push_back(std::make_unique<CountingModule>());
  auto other = std::make_unique<OtherModule>();
  BareModule* otherModule = other.get();
  benchmark::DoNotOptimize(otherModule);
  for (auto _ : state) {
    for (auto& m : modules) {
      BareModule* module = m.get();
      benchmark::DoNotOptimize(module);
      module->Update();
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(modules.front()->Ticks);
}
BENCHMARK(BM_BareModuleUpdates14);

struct NativeUpdate final : Vessa::Controlling::Controller {
  int Count = 0;
  void Update(const Vessa::FunctionContextPtr&) override { ++Count; }
};

void BM_ScriptUpdate(benchmark::State& state) {
  Vessa::Extensions::JsController controller("var n = 0; function Update(ctx) { n++; }");
  auto ctx = std::make_shared<Vessa::FunctionContext>(Vessa::NullableString("Update"));
  for (auto _ : state) controller.Update(ctx);
}
BENCHMARK(BM_ScriptUpdate);

void BM_NativeUpdate(benchmark::State& state) {
  auto controller = std::make_shared<NativeUpdate>();
  std::shared_ptr<Vessa::Controlling::Controller> base = controller;
  auto ctx = std::make_shared<Vessa::FunctionContext>(Vessa::NullableString("Update"));
  for (auto _ : state) {
    base->Update(ctx);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(controller->Count);
}
BENCHMARK(BM_NativeUpdate);

constexpr Bench::Goal kGoals[] = {
    {"BM_ShellTickWith14Modules", "BM_BareModuleUpdates14", 3.0},
};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] { StartShell(); });
}
