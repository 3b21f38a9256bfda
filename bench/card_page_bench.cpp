// The card page's owned grid redrawn with 200 pets: a redraw that reuses
// every tile (the same pets again) against one that makes every tile anew
// (another 200 pets each time), in the same run. Tiles are kept by key, so
// the reusing redraw must cost at most 0.3 of the making one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/card_item.h"
#include "client/ui/items/item_components.h"
#include "client/ui/items/pet_groups.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/profession_records.h"
#include "model/player/game_data.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "ratio_report.h"

namespace Bench {

using VavoviScripts::GuiComponent::Gui_Group_PetBehavior;
using VavoviScripts::GuiComponent::PetItemList;

// Stands in for the deck service with fixed answers: both sides are on deck A and each request to
// change is refused, so no redraw meets a changed deck.
class BenchDecks final : public Vessa::RootObject, public Vavovi::Game::ICardDeckService {
public:
  const Vessa::Type& GetType() const override { return ICardDeckService::StaticType(); }
  Vavovi::Model::CardDeckTypes AttackCardDeck() const override { return Vavovi::Model::CardDeckTypes::A; }
  Vavovi::Model::CardDeckTypes DefendCardDeck() const override { return Vavovi::Model::CardDeckTypes::A; }
  void UpdateFocusingCardDeck() override {}
  bool RequestChangeAttackCardDeck(Vavovi::Model::CardDeckTypes) override { return false; }
  bool RequestChangeDefendCardDeck(Vavovi::Model::CardDeckTypes) override { return false; }
};

constexpr int kPets = 200;

// Holds one world, one pet group and two lists of 200 pets. Each benchmark function builds its own
// grid before its loop, so neither its cost nor any tile left by the other benchmark enters the
// timing.
struct PetGrid {
  PetGrid() {
    // The singleton's state lives outside the world, so it is reset before this grid uses it, and
    // again by the destructor once the world is gone.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/mainui");
    VavoviScripts::GuiComponent::ProvideCardItemProducers(keep);
    // The pointer given to the mapper shares ownership with decks but points at its interface
    // part. The registration is kept so that the destructor can dispose it.
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::Game::ICardDeckService>(
        std::shared_ptr<Vavovi::Game::ICardDeckService>(decks, decks.get())));
    game->CharacterLevel = 10;
    game->CardDecks.push_back(std::make_shared<Vavovi::Model::PlayerCardDeck>());
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    for (int set = 0; set < 2; ++set)
      for (int i = 0; i < kPets; ++i) {
        // The set number is part of the key, so the lists share none: Pet_0_7 and Pet_1_7 are
        // different pets, and no tile of one list can serve the other.
        const std::string key = "Pet_" + std::to_string(set) + "_" + std::to_string(i);
        auto info = std::make_shared<Vavovi::Model::PetInfo>();
        info->Enabled = true;
        // The remainders vary the tiles the same way in both lists. Pet 199 gets rarity 3, unlock
        // level 3 and level 5. Unlock levels stop at 6, below the character level of 10 set above.
        info->Rare = static_cast<Vavovi::Model::RareValue>(i % 4);
        info->UnlockCharacterLevel = i % 7;
        data.Add<Vavovi::Model::PetInfo>(key, info);
        auto pet = std::make_shared<Vavovi::Model::PlayerPetItem>();
        pet->Pet = key;
        pet->Level = 1 + i % 5;
        lists[set]->push_back(pet);
      }
    group = world->CreateUIObject("PetGroup")->AddComponent<Gui_Group_PetBehavior>();
    // The new group's first frame is spent here, outside either measured loop.
    world->Step();
  }
  ~PetGrid() {
    // The registrations sit in a global mapper that outlives this grid, so they are withdrawn
    // while the world still stands; the singleton is reset last.
    for (auto& k : keep) k->Dispose();
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  Vavovi::VavoviClientGlobal::TestScope scope;
  Vavovi::Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<BenchDecks> decks = std::make_shared<BenchDecks>();
  std::shared_ptr<Vavovi::Model::GameData> game = std::make_shared<Vavovi::Model::GameData>();
  std::shared_ptr<PetItemList> lists[2] = {std::make_shared<PetItemList>(), std::make_shared<PetItemList>()};
  // Not owned: the component belongs to the world, so the pointer is invalid after world.reset().
  Gui_Group_PetBehavior* group = nullptr;
};

// Each redraw is followed by a frame, so that the tiles a redraw drops are
// destroyed within the measured time, as a scene would.
void BM_CardPageRedrawReusingTiles(benchmark::State& state) {
  PetGrid grid;
  // Makes the 200 tiles before timing starts, so that even the first measured redraw finds them
  // all.
  grid.group->PerformDisplay(grid.lists[0]);
  grid.world->Step();
  for (auto _ : state) {
    grid.group->PerformDisplay(grid.lists[0]);
    grid.world->Step();
  }
  state.counters["tiles"] = static_cast<double>(grid.group->PetCards().size());
}
BENCHMARK(BM_CardPageRedrawReusingTiles);

void BM_CardPageRedrawMakingTiles(benchmark::State& state) {
  PetGrid grid;
  int set = 0;
  for (auto _ : state) {
    // The first pass fills an empty grid; each later one finds only the other list's tiles.
    grid.group->PerformDisplay(grid.lists[set]);
    grid.world->Step();
    set = 1 - set;
  }
  state.counters["tiles"] = static_cast<double>(grid.group->PetCards().size());
}
BENCHMARK(BM_CardPageRedrawMakingTiles);

// The names must match the registered ones, which carry no namespace because BENCHMARK is used
// inside it. If making takes 10 ms, reusing may take 3 ms.
constexpr Goal kGoals[] = {{"BM_CardPageRedrawReusingTiles", "BM_CardPageRedrawMakingTiles", 0.3}};

}  // namespace Bench

// The setup callback is empty because each benchmark builds its own grid.
int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {}); }
