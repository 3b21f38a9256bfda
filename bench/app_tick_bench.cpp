// The client's fixed-step tick as the start-up builds it: the fourteen
// modules with three empty controllers in the controller module's slots,
// against the floor of fourteen bare module updates in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "client/entry/client_components.h"
#include "client/entry/controller_sub_system.h"
#include "client/entry/dudod_startup.h"
#include "framework/engine/engine_log.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/controller.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "platform/engine/world.h"
#include "ratio_report.h"

namespace {

using Vessa::Extensions::Tessel::TesselRezApplication;

struct EmptyController final : Vessa::Controlling::Controller {
  int Updates = 0;
  void Update(const Vessa::FunctionContextPtr&) override { ++Updates; }
};

struct Client {
  std::unique_ptr<Engine::World> World;
  std::shared_ptr<EmptyController> Level, Mainline;
};

// Built once, as the start-up runs once per process, and kept to the end:
// the world is never torn down under the modules.
Client& StartClient() {
  static Client* client = [] {
    Vessa::Extensions::Tessel::EngineLog::SetSink([](auto, auto) {});
    auto* made = new Client;
    Client& c = *made;
    c.World = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(c.World->Components());
    Vavovi::RegisterClientComponents(c.World->Components());
    c.World->CreateObject("Startup")->AddComponentByName("DudodStartup");
    const auto controllers = Vessa::Rez::RezMapper::Global()->Get<Vavovi::ControllerSubSystem>();
    c.Level = std::make_shared<EmptyController>();
    c.Mainline = std::make_shared<EmptyController>();
    if (controllers) {
      controllers->LevelController(c.Level);
      controllers->MainlineController(c.Mainline);
    }
    return made;
  }();
  return *client;
}

// The global controller comes only with a game login; the level and the
// main-line slots hold the empty controllers, the global slot is visited
// and found empty.
void BM_ClientTickWith14Modules(benchmark::State& state) {
  Client& client = StartClient();
  const int before = client.Level->Updates;
  for (auto _ : state) TesselRezApplication::UpdateAction().Invoke();
  if (client.Level->Updates - before != static_cast<int>(state.iterations()))
    state.SkipWithError("the level controller did not hear each tick once");
}
BENCHMARK(BM_ClientTickWith14Modules);

// The floor: 14 bare module updates called through a vector.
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

// The same 14 bare modules heard through a tree action of their own, as
// the shell's tick reaches its listeners: the floor of the tick's dispatch.
void BM_TreeTickWith14BareModules(benchmark::State& state) {
  auto tree = std::make_shared<Vessa::Rez::RezTree>();
  const Vessa::Rez::RezAction<> tick(tree, "Bench.Tick");
  std::vector<std::unique_ptr<CountingModule>> modules;
  std::vector<std::shared_ptr<Vessa::IDisposable>> listeners;
  for (int i = 0; i < 14; ++i) {
    modules.push_back(std::make_unique<CountingModule>());
    listeners.push_back(
        tick.AddActionListener(Vessa::Callback<void()>::Bind<&CountingModule::Update>(*modules.back())));
  }
  for (auto _ : state) tick.Invoke();
  benchmark::DoNotOptimize(modules.front()->Ticks);
  for (auto& l : listeners) l->Dispose();
}
BENCHMARK(BM_TreeTickWith14BareModules);

// Against the tree's floor the tick is to stay within 2x; against plain
// virtual calls the figure shows what the tree's dispatch costs.
constexpr Bench::Goal kGoals[] = {
    {"BM_ClientTickWith14Modules", "BM_TreeTickWith14BareModules", 2.0},
    {"BM_ClientTickWith14Modules", "BM_BareModuleUpdates14", 2.0},
};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] { StartClient(); });
}
