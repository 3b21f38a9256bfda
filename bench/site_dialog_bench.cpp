// The site dialog's display with eight quest rows over 200 quests of the
// site in the data cache, against the cache's lookup of the site's quests
// and the stable sort by start time alone, in the same run. The dialog fills
// only its rows, so the lookup and the sort should be nearly all of it.
// Goal: within 1.5x.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ratio_report.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/item_seams.h"
#include "client/ui/dialogs/site_dialog.h"
#include "client/viewobjects/player_vos.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_event_handle.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace {

// Times two benchmarks over one shared scene, which is built once and then reused, so both see the
// same cache, site id and quests. The scene's constructor stores the records, hands the player's
// data to the cache, builds the window under a canvas and steps the world until the dialog can
// take its view object. One benchmark then redraws that dialog, the other repeats the lookup and
// sort by hand, and main passes the allowed ratio between them to the report.
constexpr int kQuests = 200;
constexpr int kRows = 8;

// The least a quest row does: keep what it is shown.
class BenchQuestRow final : public Engine::ComponentBase<BenchQuestRow>, public Vavovi::IQuestRowView {
public:
  std::string_view TypeName() const override { return "BenchQuestRow"; }
  void Display(const std::shared_ptr<Vavovi::QuestModel::PlayerQuest>& quest) override { quest_ = quest; }
  void ClearDisplay() override { quest_ = nullptr; }
  std::shared_ptr<Vavovi::QuestModel::PlayerQuest> Shown() const override { return quest_; }
  void SetOfferMode(bool) override {}
  Engine::SceneObject* BackgroundObject() override { return nullptr; }
  Vessa::Rez::IRezEvent<Vavovi::IQuestRowView*>& NavigateRequired() override { return navigate_; }
  Vessa::Rez::IRezEvent<Vavovi::QuestRowClaim>& ClaimRewardRequired() override { return claim_; }
  Vessa::Rez::IRezEvent<Vavovi::IQuestRowView*>& BuyRequired() override { return buy_; }

private:
  std::shared_ptr<Vavovi::QuestModel::PlayerQuest> quest_;
  Vessa::Rez::RezEventHandle<Vavovi::IQuestRowView*> navigate_, buy_;
  Vessa::Rez::RezEventHandle<Vavovi::QuestRowClaim> claim_;
};

template <class T>
void StoreRecord(const std::string& table, const std::string& key, int id, std::shared_ptr<T> record) {
  auto collection = std::make_shared<Vessa::DataCollection>(Vessa::NullableString(table + key),
                                                            Vessa::NullableString(table + key));
  auto row = std::make_shared<Vessa::DataObject>(Vessa::NullableString(key), Vessa::NullableString(std::to_string(id)));
  row->Add(std::move(record));
  collection->AddDataObject(row);
  Vessa::DataStorage::AddCollection(collection, Vessa::DataConflictMode::Override);
}

// A started site dialog over a site with 200 quests, 1 in 10 hidden, start
// times with ties.
struct SiteScene {
  SiteScene() {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::DataStorage::Clear(true);
    site = std::make_shared<Vavovi::QuestModel::SiteInfo>();
    StoreRecord("Sites", "Isle", 1, site);
    // The id is asked for by the stored object itself, so this must follow the StoreRecord call
    // above. The player's site item and each quest's OwnerSite then use the same id.
    siteId = Vessa::DataStorage::GetDataId(Vessa::Boxed(site)).value_or("");
    auto game = std::make_shared<Vavovi::Model::GameData>();
    auto siteItem = std::make_shared<Vavovi::QuestModel::PlayerSiteItem>();
    siteItem->Site = siteId;
    game->Sites.push_back(siteItem);
    for (int i = 0; i < kQuests; ++i) {
      const std::string key = "Q" + std::to_string(i);
      auto info = std::make_shared<Vavovi::QuestModel::QuestInfo>();
      info->Type = Vavovi::QuestModel::QuestTypes::SideQuest;
      info->OwnerSite = siteId;
      info->HideInListView = i % 10 == 0;
      StoreRecord("Quests", key, 100 + i, info);
      auto quest = std::make_shared<Vavovi::QuestModel::PlayerQuest>();
      // The player's quest refers to its QuestInfo by the row key, not by the numeric id, so this
      // must stay equal to the key passed to StoreRecord.
      quest->Quest = key;
      // 7919 leaves 19 modulo 50, so the offsets jump about instead of rising: quests 0, 1, 2 and
      // 3 get 0, 19, 38 and 7 seconds. They repeat after 50 quests, so each offset is shared by
      // four, such as quests 1, 51, 101 and 151.
      quest->StartTime = Vessa::DateTime(2026, 1, 1) + Vessa::TimeSpan::FromSeconds((i * 7919) % 50);
      game->Quests.push_back(quest);
    }
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    auto* canvas = world.CreateUIObject("Canvas");
    canvas->AddComponent<Vavovi::WindowManagerComponent>();
    auto* root = world.CreateUIObject("Site", canvas);
    auto* window = root->AddComponent<Vavovi::PopUpWindowComponent>();
    window->SoundOpen = window->SoundClose = false;
    dialog = root->AddComponent<Vavovi::SiteDialog>();
    const auto button = [&](const char* name) {
      return world.CreateUIObject(name, root)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    };
    dialog->CloseButton = button("Close");
    dialog->BankingChestPreviewButton = button("Preview");
    dialog->QuestMainToggle = button("Main");
    dialog->QuestTimeLimitedToggle = button("Offers");
    for (const char* name : {"Slot1", "Slot2"}) {
      auto* slot = world.CreateUIObject(name, root)->AddComponent<Vavovi::BankingCurrencyComponent>();
      slot->BackGroundButton = button(name);
      (std::string(name) == "Slot1" ? dialog->BankingCurrency1 : dialog->BankingCurrency2) =
          slot->GetRefAs<Vavovi::BankingCurrencyComponent>();
    }
    dialog->SiteNpcName = world.CreateUIObject("Name", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    for (int i = 0; i < kRows; ++i) {
      auto* row = world.CreateUIObject("Row" + std::to_string(i), root);
      row->AddComponent<BenchQuestRow>();
      // The list takes a reference to the row's scene object, not to the component just added to
      // it.
      dialog->QuestItems.push_back(row->GetRef());
    }
    // Frames run before the view object is handled, so that the new components can start first;
    // one more frame follows it.
    for (int i = 0; i < 3; ++i) world.Step(0.02);
    auto vo = std::make_shared<Vavovi::ClientModel::SiteDialogVo>();
    vo->Site = site;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world.Step(0.02);
  }
  // Declared first and so destroyed last. The dialog pointer below is a plain one into this world
  // and does not own what it points to.
  Engine::World world;
  std::shared_ptr<Vavovi::QuestModel::SiteInfo> site;
  std::string siteId;
  Vavovi::SiteDialog* dialog = nullptr;
};

SiteScene& Scene() {
  static SiteScene scene;
  return scene;
}

void BM_SiteDialogDisplay(benchmark::State& state) {
  auto& s = Scene();
  for (auto _ : state) {
    s.dialog->UpdateDisplay();
    // The name's fade tweens of each display are killed by the next one;
    // a frame now and then lets the world drop them as play would.
    s.world.Step(0.0f);
  }
}
BENCHMARK(BM_SiteDialogDisplay);

void BM_QuestsBySiteAndSort(benchmark::State& state) {
  auto& s = Scene();
  const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  for (auto _ : state) {
    // Plain auto gives each pass its own container, so every sort starts from the lookup's order
    // and not from an already sorted list.
    auto quests = cache->GetQuestsBySite(s.siteId, false);
    // Latest start comes first. Quests with equal ticks keep the order the lookup gave them, which
    // a plain sort would not promise.
    std::stable_sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) {
      return a->StartTime.Ticks() > b->StartTime.Ticks();
    });
    benchmark::DoNotOptimize(quests.data());
    s.world.Step(0.0f);
  }
}
BENCHMARK(BM_QuestsBySiteAndSort);

// The strings must match the function names given to BENCHMARK. With the baseline at 10
// microseconds, the display may take up to 15.
const Bench::Goal kGoals[] = {{"BM_SiteDialogDisplay", "BM_QuestsBySiteAndSort", 1.5}};

}  // namespace

// The callback builds the scene through the same static that the benchmarks use, so whichever call
// comes first pays for the setup and later ones only fetch it.
int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] { Scene(); });
}
