// Windows of the shipped "MainUI" scene as a player meets them, with the
// main screen's own rows and card pictures: the site dialog, whose quest
// rows show their card, type mark, new mark, completed background and, for
// a quest that asks for it, total progress; the chest window revealing a
// reward; the level-up window; the shared chest tip. DUDOD_REWARDS_SCREENSHOT,
// DUDOD_LEVELUP_SCREENSHOT and DUDOD_TIPS_SCREENSHOT name PNGs that keep a
// frame of each for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/entry/card_image_test_support.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/digi_image_group.h"
#include "model/config/game_config.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "platform/engine/selectable.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/site_dialog.h"
#include "client/ui/items/quest_items.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/page_components.h"
#include "game/view/screens/window_components.h"
#include "model/config/battle_config.h"
#include "client/viewobjects/player_vos.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/data_storage.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "client/entry/card_image_component.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/player/game_data.h"
#include "model/quests/quest_icons.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
namespace QuestModel = Vavovi::QuestModel;
using Vessa::Networking::Testing::LoopbackTransport;

class MainSceneDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    device_ = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    ChannelTwoWrites::Global().Reset();
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    // The cards are the start-up's own factory's; the suite shares it.
    Vavovi::ICardImageFactory* factory = Vavovi::SharedCardImageModule();
    keep_.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::ICardImageFactory>(
        std::shared_ptr<Vavovi::ICardImageFactory>(std::shared_ptr<void>(), factory)));
    // The rows are the loaded packs' templates, the pictures their sprites.
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Vavovi::GameObjectResource>(
        std::make_shared<Vavovi::ResourceProducer<Vavovi::GameObjectResource>>(
            [](const Vessa::NullableString& name) -> std::shared_ptr<Vavovi::GameObjectResource> {
              auto* world = Engine::World::Current();
              if (!world || !name || !Engine::WorldResources(*world).FindTemplate(*name)) return nullptr;
              auto product = std::make_shared<Vavovi::GameObjectResource>();
              product->Object = Engine::InstantiateTemplate(*world, *name)->GetRef();
              return product;
            })));
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Vavovi::SpriteResource>(
        std::make_shared<Vavovi::ResourceProducer<Vavovi::SpriteResource>>(
            [](const Vessa::NullableString& name) -> std::shared_ptr<Vavovi::SpriteResource> {
              auto* world = Engine::World::Current();
              auto sprite = world && name ? Engine::WorldResources(*world).FindSprite(*name) : nullptr;
              if (!sprite) return nullptr;
              auto product = std::make_shared<Vavovi::SpriteResource>();
              product->Sprite = std::move(sprite);
              return product;
            })));
    Vessa::DataStorage::Clear(true);
    save_ = std::make_shared<Model::GameData>();
    save_->CharacterLevel = 5;
  }
  void TearDown() override {
    for (auto& k : keep_) k->Dispose();
    world_.reset();
    backend_.reset();
    if (client_) client_->Dispose();
    client_.reset();
    scope_.reset();
    Vessa::DataStorage::Clear(true);
    Model::DudodGameConfig::SetDefault(nullptr);
    ChannelTwoWrites::Global().Reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  // The window of component C among those the scene's hosts made.
  template <class C>
  C* Window() {
    return world_->FindFirstOfType<C>(true);
  }
  // Keeps the frame when the variable names a file.
  void Keep(const char* variable) {
    if (const char* path = std::getenv(variable)) {
      std::string error;
      EXPECT_TRUE(backend_->SaveScreenshot(path, &error)) << error;
    }
  }
  // A record in the configuration store the links read and in the data
  // store that knows its key.
  template <class T>
  void Stored(const std::string& table, const std::string& key, std::shared_ptr<T> record) {
    data_.Add(key, record);
    auto collection = std::make_shared<Vessa::DataCollection>(Vessa::NullableString(table), Vessa::NullableString(table));
    auto row = std::make_shared<Vessa::DataObject>(Vessa::NullableString(key),
                                                   Vessa::NullableString(std::to_string(++rows_)));
    row->Add(record);
    collection->AddDataObject(row);
    Vessa::DataStorage::AddCollection(collection, Vessa::DataConflictMode::Override);
  }
  // A side quest of the site with a pet's card and a step per count.
  void Quest(const char* key, const char* pet, std::vector<std::pair<int, int>> steps, bool isNew, bool total) {
    auto info = std::make_shared<QuestModel::QuestInfo>();
    info->Type = QuestModel::QuestTypes::SideQuest;
    info->OwnerSite = std::string(kSite);
    info->ShowTotalPercentage = total;
    auto icon = std::make_shared<QuestModel::QuestIcon_Pet>();
    icon->Pet = std::string(pet);
    info->Icon = icon;
    auto quest = std::make_shared<QuestModel::PlayerQuest>();
    quest->Quest = std::string(key);
    quest->IsNew = isNew;
    for (auto [done, max] : steps) {
      auto item = std::make_shared<QuestModel::QuestConditionItem>();
      item->ValueMax = max;
      info->Items.push_back(item);
      auto progress = std::make_shared<QuestModel::PlayerQuestProgress>();
      progress->Progress = done;
      progress->Completed = done >= max;
      quest->Progress.push_back(progress);
    }
    Stored("Quests", key, info);
    save_->Quests.push_back(quest);
  }
  void Load() {
    world_ = std::make_unique<Engine::World>();
    world_->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    world_->Application().StreamingAssetsPath = DUDOD_DATA_FOLDER;
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vavovi::RegisterClientComponents(world_->Components());
    Vavovi::RegisterDialogComponents(world_->Components());
    Vavovi::RegisterPageComponents(world_->Components());
    ApplyMainScreenRulesOnce();
    for (const char* pack : {"ui", "cards"})
      ASSERT_TRUE(Engine::LoadResourcePack(*world_, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / pack).Loaded);
    client_ = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(client_);
    client_->Connect("127.0.0.1", 4000);
    world_->Step();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    Engine::SdlSettings settings;
    settings.Offscreen = true;
    settings.Audio = false;
    std::string error;
    backend_ = Engine::SdlBackend::Create(settings, &error);
    ASSERT_TRUE(backend_) << error;
    backend_->Attach(*world_);
    ASSERT_TRUE(world_->LoadScene("MainUI"));
    for (const auto& warning : world_->LastSceneWarnings()) ADD_FAILURE() << warning;
    Frames(2);
    auto* door = world_->FindFirstOfType<Vavovi::DoorComponent>();
    ASSERT_NE(door, nullptr);
    door->OpenDoor({});
    Frames(150);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world_->Step();
      device_->RunQueuedActions();
    }
  }
  // Frames of a given length, for windows that animate over seconds.
  void Seconds(int frames, double delta = 0.05) {
    for (int i = 0; i < frames; ++i) {
      world_->Step(delta);
      device_->RunQueuedActions();
    }
  }
  // What a row draws of itself, for EXPECT_SEEN.
  static const Engine::SceneObject* Of(const Engine::Component* c) { return c ? &c->GetSceneObject() : nullptr; }

  static constexpr const char* kSite = "S.Pier";
  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  std::shared_ptr<Model::GameData> save_;
  std::unique_ptr<Engine::World> world_;
  std::shared_ptr<Engine::SdlBackend> backend_;
  std::shared_ptr<LoopbackTransport> client_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
};

// The rows used to show only their card: the sample quests asked for no
// total bar and the row's other marks went unchecked on the real scene.
TEST_F(MainSceneDialogs, EachQuestRowShowsItsCardTypeNewMarkDoneBackgroundAndTotalBar) {
  for (const char* pet : {"Tide", "Brine"}) data_.Add(pet, std::make_shared<Model::PetInfo>());
  auto site = std::make_shared<QuestModel::SiteInfo>();
  site->FavFood = Model::PetFoodType::Crab;
  Stored("Sites", kSite, site);
  auto siteItem = std::make_shared<QuestModel::PlayerSiteItem>();
  siteItem->Site = std::string(kSite);
  save_->Sites.push_back(siteItem);
  Quest("Q.Supper", "Tide", {{1, 2}, {0, 2}}, true, true);
  Quest("Q.Feast", "Brine", {{2, 2}}, false, true);
  Quest("Q.Plain", "Tide", {{0, 1}}, false, false);
  Load();
  auto* dialog = world_->FindFirstOfType<Vavovi::SiteDialog>(true);
  ASSERT_NE(dialog, nullptr);
  auto vo = std::make_shared<Vavovi::ClientModel::SiteDialogVo>();
  vo->Site = site;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Frames(30);

  std::vector<Gui_QuestItemBehavior*> rows;
  for (const auto& slot : dialog->QuestItems)
    if (slot.Get() && slot.Get()->ActiveSelf())
      if (auto* row = slot.Get()->GetComponentInChildren<Gui_QuestItemBehavior>()) rows.push_back(row);
  ASSERT_EQ(rows.size(), 3u);
  const struct {
    const char* Quest;
    bool New, Done;
    const char* Total;  // null: no bar
  } cases[] = {{"Q.Supper", true, false, "25%"}, {"Q.Feast", false, true, "100%"}, {"Q.Plain", false, false, nullptr}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& c = cases[i];
    auto* row = rows[i];
    SCOPED_TRACE(c.Quest);
    ASSERT_NE(row->DisplayedData(), nullptr);
    EXPECT_EQ(row->DisplayedData()->Quest.value_or(""), c.Quest);
    ASSERT_NE(row->CardImage(), nullptr);
    EXPECT_SEEN(*world_, Of(row->CardImage()->Card.Get()));
    EXPECT_SEEN(*world_, Of(row->QuestTypeIcon.Get()));
    EXPECT_EQ(row->QuestTypeIcon.Get()->currentSprite, static_cast<int>(Model::PetFoodType::Crab)) << "the site's food";
    if (c.New) EXPECT_SEEN(*world_, row->NewIcon.Get());
    else EXPECT_FALSE(row->NewIcon.Get()->ActiveInHierarchy());
    EXPECT_EQ(row->Background.Get()->currentSprite, c.Done ? 1 : 0);
    auto* bar = row->Progress.Get();
    if (c.Total) {
      ASSERT_NE(bar->PercentTxt.Get(), nullptr);
      EXPECT_EQ(bar->PercentTxt.Get()->GetText(), c.Total);
      EXPECT_SEEN(*world_, Of(bar->PercentTxt.Get()));
      EXPECT_SEEN(*world_, Of(bar->Slider.Get()));
    } else {
      EXPECT_FALSE(bar->GetSceneObject().ActiveInHierarchy());
    }
  }
}

// A chest's bundle revealed card by card over the main screen, its count
// on each card seen.
TEST_F(MainSceneDialogs, TheChestWindowRevealsABundleOnScreen) {
  save_->Gold = 300;
  Load();
  auto* chest = Window<Vavovi::ChestGetWindowComponent>();
  ASSERT_NE(chest, nullptr);
  auto reward = std::make_shared<Model::RewardInfo>();
  reward->Type = Model::RewardTypes::FirstTime;
  reward->Gold = 120;
  reward->Diamond = 3;
  auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
  vo->Reward = reward;
  vo->Quality = Model::ChestQuality::Quality4;
  Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestGetVo>(vo);
  EXPECT_EQ(chest->Chest.Get()->GetSprite()->Name, "Chest/Quality4_close");
  Seconds(25);
  EXPECT_EQ(chest->Chest.Get()->GetSprite()->Name, "Chest/Quality4_open");
  ASSERT_EQ(chest->Cards().size(), 2u);
  auto* first = chest->Cards()[0].Get();
  ASSERT_NE(first->CardNumText.Get(), nullptr);
  EXPECT_EQ(first->CardNumText.Get()->GetText(), "+120");
  EXPECT_SEEN(*world_, Of(first->CardNumText.Get()));
  EXPECT_SEEN(*world_, Of(chest->Titles[0].Get()->GetComponentInChildren<Engine::Text>())) << "the first-time title";
  EXPECT_EQ(chest->Count(), 1);
  Keep("DUDOD_REWARDS_SCREENSHOT");
  chest->PressNext();
  Seconds(10);
  EXPECT_EQ(chest->Count(), 2);
  EXPECT_SEEN(*world_, Of(chest->Cards()[1].Get()->CardNumText.Get()));
}

// A character level-up: its rows slide in and are seen, and next closes it
// with the callback run once.
TEST_F(MainSceneDialogs, TheLevelUpWindowShowsTheCharacterPanel) {
  save_->CharacterLevel = 4;
  Load();
  auto* levelup = Window<Vavovi::LevelupComponent>();
  ASSERT_NE(levelup, nullptr);
  auto* character = levelup->CharacterLvUp.Get();
  ASSERT_NE(character, nullptr);
  int called = 0;
  auto vo = std::make_shared<Vavovi::ClientModel::CharacterLevelUpVo>();
  vo->CallBack = Vessa::Callback<void()>([&called] { ++called; });
  Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::CharacterLevelUpVo>(vo);
  EXPECT_TRUE(levelup->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
  Seconds(25);
  EXPECT_TRUE(character->CanClose());
  ASSERT_FALSE(character->Group.empty());
  EXPECT_SEEN(*world_, character->Group.back().Get()->GetComponentInChildren<Engine::Text>()
                           ? &character->Group.back().Get()->GetComponentInChildren<Engine::Text>()->GetSceneObject()
                           : nullptr);
  Keep("DUDOD_LEVELUP_SCREENSHOT");
  character->PressNext();
  Seconds(10);
  EXPECT_EQ(called, 1);
}

// The shared chest tip: a timer chest's gold and diamond ranges seen beside
// the asked screen point, the rows without a range hidden, and its mask's
// tap sending it back out of sight.
TEST_F(MainSceneDialogs, TheChestTipShowsAChestsRangesBesideTheAskedPoint) {
  auto config = std::make_shared<Model::DudodGameConfig>();
  config->TimerChestReward = std::string("reward-scene-timer");
  Model::DudodGameConfig::SetDefault(config);
  auto pool = std::make_shared<Model::RewardPool>();
  auto item = std::make_shared<Model::RewardPoolItem>();
  item->GoldMin = 40;
  item->GoldMax = 90;
  item->DiamondMin = 2;
  item->DiamondMax = 2;
  pool->PoolItems = {item};
  data_.Add("reward-scene-timer", pool);
  Load();
  Vavovi::DetailWindowComponent* tip = nullptr;
  for (auto* t : world_->FindAllOfType<Vavovi::DetailWindowComponent>(true))
    if (const auto* parent = t->GetSceneObject().Parent(); parent && parent->GetComponent<Vavovi::DialogHost>()) tip = t;
  ASSERT_NE(tip, nullptr);
  const auto resting = tip->GetSceneObject().GetTransform().Position();
  auto vo = std::make_shared<Vavovi::ClientModel::ChestDetailVo>();
  vo->ChestType = Model::ChestTypes::Timer;
  vo->Pos = {360, 640, 0};
  Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestDetailVo>(vo);
  Frames(2);
  const auto row = [](const Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup>& display) {
    return display.Get() ? display.Get()->GetSceneObject().Parent() : nullptr;
  };
  ASSERT_NE(row(tip->Gold), nullptr);
  EXPECT_SEEN(*world_, row(tip->Gold)->Find("Caption"));
  EXPECT_SEEN(*world_, row(tip->Diamond)->Find("Caption"));
  EXPECT_FALSE(row(tip->Hotpot)->ActiveSelf());
  EXPECT_FALSE(row(tip->SSRCard)->ActiveSelf());
  EXPECT_FLOAT_EQ(tip->GetSceneObject().GetTransform().Position().x, 360);
  ASSERT_NE(tip->Mask(), nullptr);
  EXPECT_TRUE(tip->Mask()->ActiveSelf());
  Keep("DUDOD_TIPS_SCREENSHOT");
  tip->Mask()->GetComponent<Engine::Button>()->OnClick.Invoke();
  EXPECT_FLOAT_EQ(tip->GetSceneObject().GetTransform().Position().y, resting.y);
  EXPECT_FALSE(tip->Mask()->ActiveSelf());
}

// The home page's ship opens the rank detail: the player's rank level, the
// ship under its band's sail, the arrows paging within the bands, and a
// hotpot chest opening the shared tip for the level shown.
TEST_F(MainSceneDialogs, TheShipOpensTheRankDetailWhichPagesTheBandsAndOpensAChestsTip) {
  auto bands = std::make_shared<Model::BattleConfig>();
  for (int rank : {0, 100, 250}) {
    auto band = std::make_shared<Model::RankConfig>();
    band->Rank = rank;
    bands->RankConfigs.push_back(band);
  }
  bands->CreateCache();
  Model::BattleConfig::SetDefault(bands);
  save_->BattleRank = 150;
  auto rankText = std::make_shared<Model::ClientTextInfo>();
  rankText->Text = "Rank {0}";  // the built-in English
  data_.Add("ClientText.RankLevel", rankText);
  Load();
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  Engine::Button* ship = page->ShipBtn.Get();
  ASSERT_NE(ship, nullptr);
  auto* window = Window<Vavovi::Game::BattleDetalWindowComponent>();
  ASSERT_NE(window, nullptr) << "the scene holds the rank detail";
  EXPECT_NOT_SEEN(*world_, &window->GetSceneObject());
  // The ship is tapped where it is drawn.
  const Engine::Vector2 at = Engine::Testing::SeenBounds(*world_, ship->GetSceneObject()).Center();
  world_->GetInput().MovePointer(at);
  world_->GetInput().PressPointer(at);
  Frames(1);
  world_->GetInput().ReleasePointer();
  Frames(30);
  ASSERT_NE(window->RankLevelText.Get(), nullptr);
  EXPECT_SEEN(*world_, &window->RankLevelText.Get()->GetSceneObject());
  EXPECT_EQ(window->_currentRankLevel, 2) << "the player's own level first";
  Engine::SceneObject* sailObject = window->Ship.Get() ? window->Ship.Get()->Find("Sail") : nullptr;
  ASSERT_NE(sailObject, nullptr);
  auto* sailImage = sailObject->GetComponent<Vessa::Extensions::Tessel::IndexedImage>();
  ASSERT_NE(sailImage, nullptr);
  EXPECT_SEEN(*world_, sailObject);
  EXPECT_EQ(sailImage->currentSprite, 1) << "the ship sails under the shown band's sail";

  struct Step {
    const char* arrow;
    int level;
    const char* rank;
  };
  for (const Step& step : {Step{"next", 3, "250+"}, Step{"previous", 2, "100+"}, Step{"previous", 1, "0+"}}) {
    SCOPED_TRACE(step.level);
    Engine::Button* arrow = std::string(step.arrow) == "next" ? window->NextButton.Get() : window->PreviousButton.Get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->IsInteractable());
    EXPECT_SEEN(*world_, &arrow->GetSceneObject());
    arrow->OnClick.Invoke();
    Frames(2);
    EXPECT_EQ(window->_currentRankLevel, step.level);
    EXPECT_EQ(window->RankText.Get()->text(), step.rank);
    EXPECT_EQ(window->RankLevelText.Get()->GetText(), "Rank " + std::to_string(step.level));
    EXPECT_EQ(sailImage->currentSprite, step.level - 1);
  }
  EXPECT_FALSE(window->PreviousButton.Get()->IsInteractable()) << "no level below the first";

  // A chest of the level shown opens the shared tip beside it.
  ASSERT_EQ(window->ChestDetailButton.size(), 4u);
  Engine::Button* chest = window->ChestDetailButton[2].Get();
  ASSERT_NE(chest, nullptr);
  EXPECT_SEEN(*world_, &chest->GetSceneObject());
  Vavovi::DetailWindowComponent* tip = nullptr;
  for (auto* t : world_->FindAllOfType<Vavovi::DetailWindowComponent>(true))
    if (const auto* parent = t->GetSceneObject().Parent(); parent && parent->GetComponent<Vavovi::DialogHost>()) tip = t;
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->Mask(), nullptr);
  EXPECT_FALSE(tip->Mask()->ActiveSelf());
  chest->OnClick.Invoke();
  Frames(2);
  EXPECT_TRUE(tip->Mask()->ActiveSelf()) << "the tip is up";
  EXPECT_NEAR(tip->GetSceneObject().GetTransform().Position().x, chest->GetTransform().Position().x, 1)
      << "beside the chest tapped";
  Keep("DUDOD_RANK_DETAIL_SCREENSHOT");
  Model::BattleConfig::SetDefault(nullptr);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
