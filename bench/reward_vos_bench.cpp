// The reward display records of a bundle with twelve currencies, five cards
// and three items, against a hand-written loop that makes the same records
// from the same player cache in the same run. Goal: within 2x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/entry/reward_vo_helper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/game_data_cache.h"
#include "model/core/card_records.h"
#include "model/core/model_data.h"
#include "model/core/reward_info.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "protocol/core/vavovi_client_global.h"
#include "ratio_report.h"

namespace Bench {

using namespace Vavovi;

// The pets' configurations, for the rarity order.
class Pets final : public Model::IModelDataSource {
public:
  // Answers only for PetInfo. Any other type, or a key missing from the list, gives an empty
  // Boxed. The types are compared by address, so the test relies on TypeOf handing out one object
  // per type.
  Vessa::Boxed GetObject(std::string_view key, const Vessa::Type& type) override {
    if (&type != &Vessa::TypeOf<Model::PetInfo>()) return {};
    for (const auto& [k, v] : pets)
      if (k == key) return Vessa::Boxed(v);
    return {};
  }
  Vessa::Boxed GetFirstObject(const Vessa::Type&) override { return {}; }
  std::vector<std::pair<std::string, std::shared_ptr<Model::PetInfo>>> pets;
};

// Prepare allocates both and nothing here deletes them, so the source registered with ModelData
// stays alive for as long as the benchmarks run.
Pets* pets = nullptr;
VavoviClientGlobal::TestScope* scope = nullptr;
// Null until Prepare has run. Both benchmarks dereference it without a check and only read it, so
// they work on the same input.
std::shared_ptr<Model::RewardInfo> reward;

void Prepare() {
  scope = new VavoviClientGlobal::TestScope();
  pets = new Pets();
  Model::ModelData::SetSource(pets);
  auto data = std::make_shared<Model::GameData>();
  reward = std::make_shared<Model::RewardInfo>();
  Model::RewardInfo& r = *reward;
  // Each of the twelve amounts must be at least 1, or the hand loop makes no record for it and the
  // total falls short of twenty.
  for (std::int32_t* f : {&r.Gold, &r.Vitality, &r.Ring, &r.Wasabi, &r.Ketchup, &r.Beer, &r.Sala, &r.SoySauce, &r.Jam,
                          &r.BlackIronCoin, &r.Diamond, &r.Experience})
    *f = 10;
  data->Gold = data->Diamond = data->Experience = 500;
  for (int i = 0; i < 5; ++i) {
    const std::string key = "Pet" + std::to_string(i);
    auto info = std::make_shared<Model::PetInfo>();
    // Rarities for i = 0 to 4 come out as 4, 3, 2, 1, 4, and the counts below as 5, 4, 3, 2, 1.
    // Pet0 and Pet4 tie on rarity, so the count has to decide between them.
    info->Rare = static_cast<Model::RareValue>(4 - i % 4);
    info->Enabled = true;
    pets->pets.push_back({key, info});
    // The player must hold an entry for every card in the reward, because the hand loop
    // dereferences the result of GetPetItem unchecked. The items below need the same.
    auto held = std::make_shared<Model::PlayerPetItem>();
    held->Pet = key;
    held->CardNum = 20;
    data->Pets.push_back(held);
    auto card = std::make_shared<Model::CardInstance>();
    card->PetCard = key;
    card->Count = 5 - i;
    r.Cards.push_back(card);
  }
  for (int i = 0; i < 3; ++i) {
    auto item = std::make_shared<Model::PlayerInventoryItem>();
    item->Item = "Item" + std::to_string(i);
    item->Count = 2;
    r.InventoryItems.push_back(item);
    auto held = std::make_shared<Model::PlayerInventoryItem>();
    held->Item = item->Item;
    held->Count = 9;
    data->InventoryItems.push_back(held);
  }
  VavoviClientGlobal::DataCache()->SetData(data);
}

void CreateRewardVos(benchmark::State& s) {
  for (auto _ : s) {
    auto vos = RewardVoHelper::CreateRewardVos(reward.get());
    benchmark::DoNotOptimize(vos);
  }
}

// The same twenty records, written out by hand.
void HandLoop(benchmark::State& s) {
  using Model::CurrencyTypes;
  const auto& cache = *VavoviClientGlobal::DataCache();
  const Model::RewardInfo& r = *reward;
  for (auto _ : s) {
    std::vector<std::shared_ptr<Client::RewardVo>> out;
    auto currency = [&](CurrencyTypes t, std::int32_t amount) {
      // An amount of zero or less leaves no record at all, rather than one with a count of zero.
      if (amount < 1) return;
      auto vo = std::make_shared<Client::RewardVo>();
      vo->Type = Client::ResourceType::Currency;
      vo->Data = t;
      vo->Count = amount;
      vo->TotalCount = cache.GetCurrency(t) - amount;
      out.push_back(std::move(vo));
    };
    // The order of these calls is the order of the records, with the cards and then the items
    // after them.
    currency(CurrencyTypes::Gold, r.Gold);
    currency(CurrencyTypes::Vitality, r.Vitality);
    currency(CurrencyTypes::Ring, r.Ring);
    currency(CurrencyTypes::Wasabi, r.Wasabi);
    currency(CurrencyTypes::Ketchup, r.Ketchup);
    currency(CurrencyTypes::Beer, r.Beer);
    currency(CurrencyTypes::Sala, r.Sala);
    currency(CurrencyTypes::SoySauce, r.SoySauce);
    currency(CurrencyTypes::Jam, r.Jam);
    currency(CurrencyTypes::BlackIronCoin, r.BlackIronCoin);
    currency(CurrencyTypes::Diamond, r.Diamond);
    currency(CurrencyTypes::Experience, r.Experience);
    // A copy of the pointers, since the reward is const and has to stay unsorted for the next
    // iteration.
    auto cards = r.Cards;
    // Ascending rarity, then ascending count: the prepared cards come out as Pet3, Pet2, Pet1,
    // Pet4, Pet0. Cards equal in both keep the order they had in the reward.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
      const int ra = static_cast<int>(a->GetPetCardObject()->Rare), rb = static_cast<int>(b->GetPetCardObject()->Rare);
      return ra != rb ? ra < rb : a->Count < b->Count;
    });
    for (const auto& c : cards) {
      auto vo = std::make_shared<Client::RewardVo>();
      vo->Type = Client::ResourceType::Pet;
      vo->Data = c;
      vo->Count = c->Count;
      // With 20 cards held, Pet0's count of 5 gives a total of 15.
      vo->TotalCount = cache.GetPetItem(*c->PetCard)->CardNum - c->Count;
      out.push_back(std::move(vo));
    }
    for (const auto& i : r.InventoryItems) {
      auto vo = std::make_shared<Client::RewardVo>();
      vo->Type = Client::ResourceType::InventoryItem;
      vo->Data = Vessa::Boxed(i->Item);
      vo->Count = i->Count;
      // Here 9 held less 2 rewarded gives 7.
      vo->TotalCount = cache.GetInventoryItem(*i->Item)->Count - i->Count;
      out.push_back(std::move(vo));
    }
    // Moving the vector into a shared const list is part of the timed work, as is freeing the list
    // and its records at the end of each iteration.
    auto list = std::make_shared<const std::vector<std::shared_ptr<Client::RewardVo>>>(std::move(out));
    benchmark::DoNotOptimize(list);
  }
}

// The first name is measured against the second, so a hand loop of 10 microseconds would allow 20
// for the helper.
constexpr Goal kGoals[] = {{"Bench::CreateRewardVos", "Bench::HandLoop", 2.0}};

}  // namespace Bench

BENCHMARK(Bench::CreateRewardVos);
BENCHMARK(Bench::HandLoop);

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] { Bench::Prepare(); }); }
