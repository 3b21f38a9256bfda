// Windows of the shipped "MainUI" scene as a player meets them, with the
// main screen's own rows and card pictures: the site dialog, whose quest
// rows show their card, type mark, new mark, completed background and, for
// a quest that asks for it, total progress; the quest detail's lines; the
// daily task rows; the chest window revealing a reward and its bar at or
// over the goal; the level-up window; the card info window of a card that
// can level up, in the three languages, with its cost digits read off the
// screen; the shared chest tip. DUDOD_REWARDS_SCREENSHOT,
// DUDOD_CHESTBAR_SCREENSHOT, DUDOD_LEVELUP_SCREENSHOT,
// DUDOD_CARD_LEVELUP_SCREENSHOT, DUDOD_CARD_LEVELUP_SHORT_SCREENSHOT,
// DUDOD_QUEST_DETAIL_SCREENSHOT, DUDOD_DAILY_TASK_SCREENSHOT and
// DUDOD_TIPS_SCREENSHOT name PNGs that keep a frame of each for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "client/entry/card_image_test_support.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/card_windows.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/daily_task_window.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/dialogs/levelup_window.h"
#include "client/ui/dialogs/player_info.h"
#include "client/ui/dialogs/quest_detail_dialog.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/engine/digi_image_group.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/core/reward_info.h"
#include "model/core/reward_pool.h"
#include "platform/engine/selectable.h"
#include "platform/engine/layout.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/site_dialog.h"
#include "client/ui/items/card_item.h"
#include "client/ui/dialogs/site_chest.h"
#include "client/ui/items/quest_items.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/main_ui.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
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
#include "model/core/model_data.h"
#include "model/core/card_records.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "model/quests/quest_icons.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/application.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"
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

class MainSceneDialogs : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    PagesTesting::ProvideShippedPictures(keep_);
    Vessa::DataStorage::Clear(true);
    save_ = std::make_shared<Model::GameData>();
    save_->CharacterLevel = 5;
  }
  void TearDown() override {
    for (auto& k : keep_) k->Dispose();
    ShippedSceneFixture::TearDown();
    Vessa::DataStorage::Clear(true);
    Model::DudodGameConfig::SetDefault(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
  }
  // The window of component C among those the scene's hosts made.
  template <class C>
  C* Window() {
    return world_->FindFirstOfType<C>(true);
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
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save_);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }
  // What a row draws of itself, for EXPECT_SEEN.
  static const Engine::SceneObject* Of(const Engine::Component* c) { return c ? &c->GetSceneObject() : nullptr; }

  static constexpr const char* kSite = "S.Pier";
  Model::Testing::FakeModelData data_;
  int rows_ = 0;
  std::shared_ptr<Model::GameData> save_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
};

// Whether a screen rectangle lies within another (half a pixel spare).
bool LiesInside(const Engine::Rect& inner, const Engine::Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

// The rows used to show only their card: the sample quests asked for no
// total bar and the row's other marks went unchecked on the real scene.
// The player window copies the player's id and says "Copied." in the
// screen's centre notice. The notice once lived on the main canvas, under
// the windows' canvas: it was drawn under the window that fired it and seen
// only once the window closed. While the window is open the notice is
// seen, on top at its centre.
TEST_F(MainSceneDialogs, TheCopyNoticeOfTheOpenPlayerWindowIsSeenAboveIt) {
  const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts("en_us");
  ASSERT_FALSE(texts.empty());
  Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
  Load();
  Vavovi::VavoviClientGlobal::DataCache()->PlayerPubId = std::string("PUB-2041");
  auto* window = world_->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
  ASSERT_NE(window, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::MyPlayerInfoVo::Empty());
  Frames(60);
  ASSERT_TRUE(window->GetSceneObject().ActiveInHierarchy()) << "the window is open";
  auto* main = world_->FindFirstOfType<Gui_MainUIBehavior>();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->CenterNotifyText.Get(), nullptr);
  window->PressCopy();
  Frames(20);  // grown, and held
  EXPECT_TRUE(window->GetSceneObject().ActiveInHierarchy()) << "the copy leaves the window open";
  EXPECT_EQ(main->CenterNotifyText.Get()->GetText(), "Copied.");
  EXPECT_SEEN(*world_, &main->CenterNotifyText.Get()->GetSceneObject());
}

// A window opened in the frame its scene starts stays open: a notice raised
// while the main screen loads (a save that could not be written) was shut
// unseen, because each window's start queued a hide that ran after it had
// been opened. Every window the scene's hosts make, each opened then.
TEST_F(MainSceneDialogs, EveryWindowOpenedInTheFrameItsSceneStartsStaysOpen) {
  ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
  ConnectClient();
  auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
  cache->SetData(save_);
  // Nothing drawn: what is asked is whether each window stays open, and
  // thirty windows' backdrops drawn for every frame cost minutes.
  ASSERT_TRUE(world_->LoadScene("MainUI"));
  world_->Step();  // every window starts; the queued actions of the frame wait
  const auto windows = world_->FindAllOfType<Vavovi::PopUpWindowComponent>(true);
  ASSERT_GT(windows.size(), 20u);
  for (auto* window : windows) window->PopUp(false, Vavovi::Functions::Valigns::Middle);
  Frames(10);
  for (auto* window : windows)
    EXPECT_TRUE(window->GetSceneObject().ActiveInHierarchy()) << Engine::Testing::PathOf(window->GetSceneObject());
}

// A name with a tab, a line break and a bell in it (as a server may hand
// any player's name over) is drawn on one line, the spacing ones as a
// space, the others as nothing, and is seen in the player window.
TEST_F(MainSceneDialogs, APlayersNameWithControlCharactersIsDrawnOnOneLine) {
  save_->PlayerName = std::string("Pep\tper\nRival\x07");
  Load();
  auto* window = world_->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
  ASSERT_NE(window, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::MyPlayerInfoVo::Empty());
  Frames(60);
  auto* name = window->Name.Get();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->DisplayedText(), "Pep per Rival");
  EXPECT_SEEN(*world_, &name->GetSceneObject());
}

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

// The quest detail's lines stood closer than a line is tall, so each bar
// touched the next line's title: every title and bar of a three-step quest
// is seen, and a gap parts each bar from the title below it. A line starts
// after the dialog gave it its progress, and its start used to hide the
// done step's mark again.
TEST_F(MainSceneDialogs, EachQuestDetailLineShowsItsTitleAndBarApartFromTheNext) {
  data_.Add("Tide", std::make_shared<Model::PetInfo>());
  Quest("Q.Steps", "Tide", {{2, 2}, {1, 3}, {0, 1}}, false, true);
  auto info = Model::ModelData::GetObject<QuestModel::QuestInfo>("Q.Steps");
  ASSERT_NE(info, nullptr);
  const char* titles[] = {"Win two challenges", "Cook three dishes", "Visit the pier"};
  for (std::size_t i = 0; i < info->Items.size(); ++i) {
    auto text = std::make_shared<Model::ClientTextInfo>();
    text->Text = std::string(titles[i]);
    const std::string key = "ClientText.Step" + std::to_string(i);
    data_.Add(key, text);
    info->Items[i]->Title = key;
  }
  Load();
  auto* dialog = Window<Vavovi::QuestDetailDialog>();
  ASSERT_NE(dialog, nullptr);
  auto vo = std::make_shared<Vavovi::ClientModel::QuestDetailDialogVo>();
  vo->Quest = save_->Quests.back();
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Seconds(12);
  ASSERT_TRUE(dialog->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
  std::vector<Gui_QuestProgressItemBehavior*> lines;
  for (const auto& slot : dialog->ProgressItems)
    if (slot.Get() && slot.Get()->ActiveSelf())
      if (auto* line = slot.Get()->GetComponentInChildren<Gui_QuestProgressItemBehavior>()) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(titles[i]);
    auto* title = lines[i]->TitleText.Get();
    auto* bar = lines[i]->Progress.Get();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(title->GetText(), titles[i]);
    EXPECT_SEEN(*world_, Of(title));
    EXPECT_SEEN(*world_, Of(bar));
    EXPECT_SEEN(*world_, Of(bar->PercentTxt.Get()));
    if (i == 0) {
      EXPECT_SEEN(*world_, lines[i]->OkIcon.Get()) << "the done step's mark";
    }
    if (i + 1 < lines.size()) {
      const auto barBox = Engine::Testing::SeenBounds(*world_, bar->GetSceneObject());
      const auto nextTitle = Engine::Testing::SeenBounds(*world_, lines[i + 1]->TitleText.Get()->GetSceneObject());
      EXPECT_GE(barBox.yMin() - nextTitle.yMax(), 4.0f) << "pixels between the bar and the next title";
    }
  }
  Keep("DUDOD_QUEST_DETAIL_SCREENSHOT");
}

// A daily task row drew its count twice, on its bar and in digits under
// it. A full row and a partial one each show their count once, in digits
// whose every glyph is seen, beside a bar that is seen.
TEST_F(MainSceneDialogs, ADailyTaskRowShowsItsCountOnce) {
  const struct {
    const char* Key;
    std::int32_t Value, Max;
    const char* Count;
  } tasks[] = {{"Task_Cook", 5, 5, "5/5"}, {"Task_Win", 1, 3, "1/3"}};
  for (const auto& t : tasks) {
    auto info = std::make_shared<Model::DailyTaskInfo>();
    info->MaxValue = t.Max;
    info->RewardType = Model::CurrencyTypes::Gold;
    info->RewardValue = 20;
    data_.Add(t.Key, info);
    auto slot = std::make_shared<Model::DailyTaskSlotItem>();
    slot->DailyTask = std::string(t.Key);
    slot->Value = t.Value;
    save_->DailyTaskSlots.push_back(slot);
  }
  Load();
  auto* window = Window<Vavovi::DailyTaskWindow>();
  ASSERT_NE(window, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::AchievementVo::Empty());
  Seconds(12);
  ASSERT_TRUE(window->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
  const auto rows = window->Rows();
  ASSERT_EQ(rows.size(), std::size(tasks));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& t = tasks[i];
    SCOPED_TRACE(t.Count);
    auto* bar = rows[i]->WorkDigi.Get();
    ASSERT_NE(bar, nullptr);
    // The bar is coloured rectangles, no sprite: on the screen and on top
    // at its centre.
    const auto barBox = Engine::Testing::SeenBounds(*world_, *bar->GetSceneObject().Find("Back"));
    EXPECT_TRUE(LiesInside(barBox, {0, 0, static_cast<float>(world_->ScreenWidth()),
                                     static_cast<float>(world_->ScreenHeight())}));
    const auto* top = Engine::Testing::TopmostDrawnAt(*world_, barBox.Center());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Parent(), &bar->GetSceneObject()) << Engine::Testing::PathOf(*top) << " on top of the bar";
    int shown = 0;
    std::vector<Engine::Text*> texts;
    rows[i]->GetSceneObject().GetComponentsInChildren<Engine::Text>(texts);
    for (auto* text : texts)
      if (text->GetSceneObject().ActiveInHierarchy() && text->GetText() == t.Count) ++shown;
    std::vector<Vessa::Extensions::Tessel::DigiImageGroup*> numbers;
    rows[i]->GetSceneObject().GetComponentsInChildren<Vessa::Extensions::Tessel::DigiImageGroup>(numbers);
    for (auto* digits : numbers) {
      if (!digits->GetSceneObject().ActiveInHierarchy() || digits->text() != t.Count) continue;
      ++shown;
      for (const auto& glyph : digits->Images()) EXPECT_SEEN(*world_, Of(glyph.Get()));
    }
    EXPECT_EQ(shown, 1) << "the count's displays";
  }
  Keep("DUDOD_DAILY_TASK_SCREENSHOT");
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

// A reward that brings its bar to or past its goal shows the bar full, not
// empty: the fill gives way to the full overlay and the count stays
// readable over it; below the goal the fill is what is seen.
TEST_F(MainSceneDialogs, TheChestWindowsBarIsSeenFullAtOrOverItsGoal) {
  Load();
  auto player = std::make_shared<Model::PlayerConfig>();
  Model::PlayerConfig::SetDefault(player);
  auto* chest = Window<Vavovi::ChestGetWindowComponent>();
  ASSERT_NE(chest, nullptr);
  auto* bar = chest->ProgressBar.Get();
  ASSERT_NE(bar, nullptr);
  const struct {
    int Held, Given, Goal;  // the player's rings after the reward, the reward, the bar's goal
    const char* Caption;
    bool Full;
  } cases[] = {{3, 2, 4, "3/4", false}, {4, 3, 4, "4/4", true}, {5, 4, 4, "5/4", true}, {515, 100, 500, "515/500", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Caption);
    player->CurrencyBankingStorageMax = c.Goal;
    save_->Ring = c.Held;
    auto reward = std::make_shared<Model::RewardInfo>();
    reward->Ring = c.Given;
    auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
    vo->Reward = reward;
    Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestGetVo>(vo);
    Seconds(40);
    ASSERT_NE(bar->PercentTxt.Get(), nullptr);
    EXPECT_EQ(bar->PercentTxt.Get()->GetText(), c.Caption);
    EXPECT_SEEN(*world_, Of(bar->PercentTxt.Get()));
    ASSERT_NE(bar->FullSlider.Get(), nullptr) << "the window names the bar's full overlay";
    if (c.Full) {
      if (c.Held == 5) Keep("DUDOD_CHESTBAR_SCREENSHOT");
      EXPECT_SEEN(*world_, bar->FullSlider.Get());
      EXPECT_FALSE(bar->Slider.Get()->GetSceneObject().ActiveInHierarchy());
    } else {
      EXPECT_SEEN(*world_, Of(bar->Slider.Get()));
      EXPECT_FALSE(bar->FullSlider.Get()->ActiveInHierarchy());
    }
    chest->GetComponent<Vavovi::PopUpWindowComponent>()->Close(false);
    Seconds(10);
  }
}

// What a frame of the main screen is drawn with: the main camera's viewport
// and size and the camera canvas's scale.
struct FrameShape {
  Engine::Rect Viewport;
  float CameraSize = 0;
  Engine::Vector3 CanvasScale;
  bool operator==(const FrameShape&) const = default;
};

std::ostream& operator<<(std::ostream& os, const FrameShape& f) {
  return os << "viewport " << f.Viewport.x << "," << f.Viewport.y << " " << f.Viewport.width << "x"
            << f.Viewport.height << ", camera size " << f.CameraSize << ", canvas scale " << f.CanvasScale.x << ","
            << f.CanvasScale.y;
}

FrameShape ShapeOf(Engine::World& world) {
  FrameShape f;
  if (auto* o = world.Find("Main Camera"))
    if (auto* cam = o->GetComponent<Engine::Camera>()) {
      f.Viewport = cam->ViewportRect;
      f.CameraSize = cam->OrthographicSize;
    }
  if (auto* canvas = world.Find("Canvas")) f.CanvasScale = canvas->GetTransform().LocalScale();
  return f;
}

// The main screen reloaded after a battle (a lost level's way home, the
// restart a language change makes), with every client component and the
// renderer attached: its first frame already has the steady frame's band,
// camera and canvas scale, not a full-height picture until the next tap.
TEST_F(MainSceneDialogs, TheMainScreenAfterABattleIsDrawnInTheSteadyFramesShapeFromItsFirstFrame) {
  Load();
  const FrameShape steady = ShapeOf(*world_);
  ASSERT_GT(steady.CameraSize, 0);
  ASSERT_LT(steady.Viewport.height, 1) << "the 720 x 1280 screen has bars above and below";
  for (bool inFrame : {true, false}) {
    SCOPED_TRACE(inFrame ? "loaded inside a frame" : "loaded between frames");
    ASSERT_TRUE(world_->LoadScene("Vavovi"));
    Frames(3);
    if (inFrame) {
      world_->LoadSceneAsync("MainUI");
      Frames(1);  // still the battle
    } else {
      ASSERT_TRUE(world_->LoadScene("MainUI"));
    }
    Frames(1);
    ASSERT_EQ(world_->ActiveSceneName(), "MainUI");
    EXPECT_EQ(ShapeOf(*world_), steady) << "the first frame";
    Frames(30);
    EXPECT_EQ(ShapeOf(*world_), steady) << "later";
  }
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

// The card info window of the main screen showing one of the player's
// cards that can level up, in a shipped language: the texts the code sets
// read the configuration, the bound ones the data store, so both get it.
class CardLevelUpFixture : public MainSceneDialogs {
protected:
  void SetUp() override {
    MainSceneDialogs::SetUp();
    savedReaders_ = Model::PetConfigReaders::Installed();
    Model::PetConfigReaders readers = savedReaders_;
    readers.CardLevelUpTable = [this](Model::RareValue rare) {
      return rare == Model::RareValue::Epic ? table_ : nullptr;
    };
    readers.StrengthenEffect = [] { return 1.0f; };
    Model::PetConfigReaders::Install(std::move(readers));
  }
  void TearDown() override {
    MainSceneDialogs::TearDown();
    Model::PetConfigReaders::Install(savedReaders_);
    Model::PetInfo::CreateCache({});
  }
  void Language(const char* language) {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(language);
    ASSERT_GT(texts.size(), 100u) << "the language file";
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
  }
  template <class T>
  std::shared_ptr<T> Curve(const std::string& key, std::vector<float> values) {
    auto c = std::make_shared<T>();
    c->LevelUps = std::move(values);
    data_.Add(key, c);
    return c;
  }
  // A sample pet (whose name each language holds) at level 1 with five
  // cards, four of which its next level asks for, and its level-up costs.
  Vavovi::CardInfoWindowComponent* OpenOwnCard(std::int32_t gold) {
    table_ = std::make_shared<Model::CardLevelUpInfo>();
    table_->Rare = Model::RareValue::Epic;
    for (auto [cards, cost, ring, experience] : {std::array{2, 120, 3, 15}, std::array{4, 480, 6, 40},
                                                std::array{8, 960, 12, 80}}) {
      auto row = std::make_shared<Model::CardLevelUpItem>();
      row->CardNum = cards;
      row->Gold = cost;
      row->Ring = ring;
      row->Experience = experience;
      table_->LevelUps.push_back(row);
    }
    auto pet = std::make_shared<Model::PetInfo>();
    pet->Enabled = true;
    pet->Rare = Model::RareValue::Epic;
    pet->FavorateFood = Model::PetFoodType::Sushi;
    Curve<Model::ValueLevelUpInfo>("Curve_Scene", {2, 4.5f, 7});
    Curve<Model::ValueLevelUpInfo>("Rate_Scene", {1.25f, 1.3f, 1.4f});
    pet->ScoreRate = std::string("Rate_Scene");
    auto attack = std::make_shared<Model::AttackAbilityInfo>();
    attack->LevelUps = std::string("Curve_Scene");
    attack->Icon = Model::SkillIcons::Bomb;
    pet->AttackAbilities = {attack};
    auto defend = std::make_shared<Model::DefendAbilityInfo>();
    defend->LevelUps = std::string("Curve_Scene");
    defend->Icon = Model::SkillIcons::Shield;
    pet->DefendAbilities = {defend};
    // An attack, which the next level raises, and a buff duration.
    auto upgrades = std::make_shared<Model::SkillUpgradeInfo>();
    upgrades->Attack = 3;
    upgrades->BuffDuration = 2;
    upgrades->Items = {Model::SkillUpgradeTypes::Attack, Model::SkillUpgradeTypes::Duration};
    pet->Upgrades = upgrades;
    data_.Add("Clover", pet);
    save_->Gold = gold;
    save_->Ring = 50;
    Load();
    auto* window = Window<Vavovi::CardInfoWindowComponent>();
    if (!window) return nullptr;
    auto card = std::make_shared<Model::PlayerPetItem>();
    card->Pet = std::string("Clover");
    card->Level = 1;
    card->CardNum = 5;
    auto vo = std::make_shared<Vavovi::ClientModel::CardInfoVo>();
    vo->Pet = card;
    vo->State = Vavovi::ClientModel::CardUseState::Equip;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Seconds(12);
    return window;
  }

  std::shared_ptr<Model::CardLevelUpInfo> table_;
  Model::PetConfigReaders savedReaders_;
};

class CardLevelUpLanguages : public CardLevelUpFixture, public ::testing::WithParamInterface<const char*> {};

// The level-up state's captions were checked by an estimate only: each text
// the window shows (name, level, notice, buttons) is seen and fits its box,
// and each number the code writes (the score, attack and defence with their
// gains, the gold, ring and experience of the level-up) is seen glyph by
// glyph, the costs inside their box.
TEST_P(CardLevelUpLanguages, EveryCaptionAndNumberOfALevelUpIsSeenAndFits) {
  Language(GetParam());
  auto* window = OpenOwnCard(1000);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
  ASSERT_TRUE(window->LevelupBox.Get()->ActiveInHierarchy()) << "the card can level up";
  std::vector<Engine::Text*> texts;
  window->GetSceneObject().GetComponentsInChildren<Engine::Text>(texts);
  int checked = 0;
  for (auto* text : texts) {
    const auto& o = text->GetSceneObject();
    if (text->GetText().empty() || !o.ActiveInHierarchy()) continue;
    SCOPED_TRACE(Engine::Testing::PathOf(o) + " \"" + text->GetText() + "\"");
    ++checked;
    EXPECT_SEEN(*world_, &o);
    const auto size = o.GetRectTransform()->GetRect();
    EXPECT_TRUE(Vavovi::ShippedTextsTesting::CaptionEstimatedToFit(text->GetText(), text->FontSize, size.width, size.height))
        << size.width << "x" << size.height << " at " << text->FontSize;
  }
  EXPECT_GE(checked, 6) << "name, level, captions and buttons";
  const Engine::Rect costBox = Engine::Testing::SeenBounds(*world_, *window->LevelupBox.Get());
  const struct {
    const char* Name;
    Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Digits;
    const char* Shown;
    bool Cost;
  } numbers[] = {{"score", window->ScoreText, "125%", false},   {"score gain", window->ScoreLvUpText, "+5%", false},
                 {"gold", window->GoldText, "480", true},      {"ring", window->RingText, "6", true},
                 {"experience", window->ExpText, "40", true}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.Name);
    auto* digits = n.Digits.Get();
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->text(), n.Shown);
    EXPECT_EQ(digits->Images().size(), std::string_view(n.Shown).size());
    for (const auto& glyph : digits->Images()) {
      EXPECT_SEEN(*world_, Of(glyph.Get()));
      if (n.Cost) {
        EXPECT_TRUE(LiesInside(Engine::Testing::SeenBounds(*world_, glyph.Get()->GetSceneObject()), costBox))
            << "inside the cost box";
      }
    }
  }
  for (auto* row : {window->AttackText.Get(), window->AttackLvUpText.Get(), window->DefendText.Get()}) {
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(Engine::Testing::PathOf(row->GetSceneObject()));
    ASSERT_FALSE(row->Images().empty()) << "the card has attack and defence, and gains attack";
    for (const auto& glyph : row->Images()) EXPECT_SEEN(*world_, Of(glyph.Get()));
  }
  Keep("DUDOD_CARD_LEVELUP_SCREENSHOT");
}

// The cost digits used to be white over a glow that blinks white across
// the whole box, so at its height they vanished. Through a whole blink, the
// lightest and darkest pixels of every glyph (its strokes and the box
// around them) stand apart by the 3:1 that large text asks, for the white
// gold of a card the player can pay and the red of one short of gold.
class CardCostDigits : public CardLevelUpFixture, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(CardCostDigits, StandOutFromTheirBoxThroughTheGlowsBlink) {
  const std::int32_t gold = GetParam();
  Language("en_us");
  auto* window = OpenOwnCard(gold);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->LevelupBox.Get()->ActiveInHierarchy());
  EXPECT_EQ(window->LevelupLight.Get()->GetSceneObject().ActiveInHierarchy(), gold >= 480);
  float worst = 1e9f;
  // A blink takes 0.4 s each way: a frame every 0.05 s meets its height.
  for (int frame = 0; frame < 16; ++frame) {
    Seconds(1, 0.05);
    const auto pixels = backend_->ReadPixels();
    ASSERT_GT(pixels.Width, 0);
    for (auto* digits : {window->GoldText.Get(), window->RingText.Get(), window->ExpText.Get()}) {
      for (const auto& glyph : digits->Images()) {
        const auto box = Engine::Testing::SeenBounds(*world_, glyph.Get()->GetSceneObject());
        worst = std::min(worst, PagesTesting::ContrastInside(pixels, box));
      }
    }
  }
  EXPECT_GE(worst, 3.0f) << "the weakest contrast of a cost glyph against its box";
  if (gold < 480) Keep("DUDOD_CARD_LEVELUP_SHORT_SCREENSHOT");
}

// Gold for the level-up (480) and short of it.
INSTANTIATE_TEST_SUITE_P(HeldGold, CardCostDigits, ::testing::Values(1000, 100));

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, CardLevelUpLanguages, ::testing::Values("en_us", "zh_cn", "zh_tw"));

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

// A site with a banking chest of two pets and a side quest, its window open
// on the real scene.
class SiteWindows : public MainSceneDialogs {
protected:
  void OpenSite(bool timed) {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts("en_us");
    ASSERT_FALSE(texts.empty());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
    for (const char* pet : {"Tide", "Brine"}) data_.Add(pet, std::make_shared<Model::PetInfo>());
    site_ = std::make_shared<QuestModel::SiteInfo>();
    site_->FavFood = Model::PetFoodType::Crab;
    site_->BankingCurrency1 = Model::CurrencyTypes::Ring;
    site_->BankingAmount1 = 30;
    site_->PreviewPets = {std::string("Tide"), std::string("Brine")};
    Stored("Sites", kSite, site_);
    auto siteItem = std::make_shared<QuestModel::PlayerSiteItem>();
    siteItem->Site = std::string(kSite);
    siteItem->OfferEnabled = true;
    if (timed) {
      siteItem->TimeEnabled = true;
      siteItem->StartTime = Vessa::DateTime::UtcNow() - Vessa::TimeSpan::FromSeconds(3600);
      siteItem->EndTime = Vessa::DateTime::UtcNow() + Vessa::TimeSpan::FromSeconds(26 * 3600 + 5 * 60 + 9);
    }
    save_->Sites.push_back(siteItem);
    Quest("Q.Supper", "Tide", {{1, 2}}, false, true);
    ASSERT_NO_FATAL_FAILURE(Load());
    dialog_ = Window<Vavovi::SiteDialog>();
    ASSERT_NE(dialog_, nullptr);
    auto vo = std::make_shared<Vavovi::ClientModel::SiteDialogVo>();
    vo->Site = site_;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Seconds(12);
    ASSERT_TRUE(SiteOpen());
  }
  bool SiteOpen() const { return dialog_->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp(); }
  Engine::SceneObject* Row(std::size_t i) const {
    auto* slot = i < dialog_->QuestItems.size() ? dialog_->QuestItems[i].Get() : nullptr;
    auto* row = slot ? slot->GetComponentInChildren<Gui_QuestItemBehavior>() : nullptr;
    return row && row->Background.Get() ? &row->Background.Get()->GetSceneObject() : nullptr;
  }
  // What a plain button draws: its caption.
  static const Engine::SceneObject* Caption(const Engine::Component* button) {
    std::vector<Engine::Text*> texts;
    if (button) button->GetSceneObject().GetComponentsInChildren(texts);
    return texts.empty() ? nullptr : &texts.front()->GetSceneObject();
  }
  static Engine::Rect Bounds(const Engine::SceneObject& o) {
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return Engine::Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
  }

  std::shared_ptr<QuestModel::SiteInfo> site_;
  Vavovi::SiteDialog* dialog_ = nullptr;
};

// A window the site opens (a quest's detail from its row, the chest's
// preview from the banking chest) once closed the site for good: its X
// left the player on the map. Each stacks over the site, is seen there,
// and its X brings the player back to the site, which the site's claims
// (they refresh the site) expect.
TEST_F(SiteWindows, EveryWindowOpenedFromTheSiteClosesBackToTheSite) {
  ASSERT_NO_FATAL_FAILURE(OpenSite(false));
  auto* detail = Window<Vavovi::QuestDetailDialog>();
  auto* preview = Window<Vavovi::SiteChestPreviewDialog>();
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(preview, nullptr);
  const struct {
    const char* Name;
    std::function<Engine::SceneObject*()> Opener;
    Engine::Component* Window;
    Engine::Button* Close;
  } cases[] = {
      {"quest detail", [this] { return Row(0); }, detail, detail->CloseButton.Get()},
      {"chest preview", [this] { return const_cast<Engine::SceneObject*>(Caption(dialog_->BankingChestPreviewButton.Get())); },
       preview,
       preview->CloseButton.Get()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* opener = c.Opener();
    ASSERT_NE(opener, nullptr);
    ASSERT_NE(c.Close, nullptr);
    EXPECT_SEEN(*world_, opener);
    TapOverlay(*opener);
    Seconds(12);
    auto* window = c.Window->GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_TRUE(window->IsPoppedUp()) << "the tap opens it";
    EXPECT_TRUE(SiteOpen()) << "the site stays under it";
    EXPECT_SEEN(*world_, Caption(c.Close));
    TapOverlay(c.Close->GetSceneObject());
    Seconds(12);
    EXPECT_FALSE(window->IsPoppedUp());
    ASSERT_TRUE(SiteOpen()) << "back on the site";
    EXPECT_SEEN(*world_, Caption(dialog_->CloseButton.Get()));
    EXPECT_SEEN(*world_, opener) << "the site takes the next tap";
  }
}

// The page buttons: the page shown is the one whose button cannot be
// pressed, and it was drawn greyed while the other looked lit. On each
// page its own button is drawn brighter than the other, and both are seen.
TEST_F(SiteWindows, ThePageShownHasTheLitButton) {
  ASSERT_NO_FATAL_FAILURE(OpenSite(false));
  auto* quests = dialog_->QuestMainToggle.Get();
  auto* offers = dialog_->QuestTimeLimitedToggle.Get();
  ASSERT_NE(quests, nullptr);
  ASSERT_NE(offers, nullptr);
  const auto brightness = [](Engine::Button* b) {
    const auto c = b->GetSceneObject().GetComponent<Engine::Image>()->DrawnColor();
    return (c.r + c.g + c.b) * c.a;
  };
  const struct {
    const char* Page;
    Engine::Button *Shown, *Other;
  } pages[] = {{"offers", offers, quests}, {"quests", quests, offers}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.Page);
    TapOverlay(page.Other->GetSceneObject());  // from the page left
    TapOverlay(page.Shown->GetSceneObject());
    Frames(5);
    EXPECT_FALSE(page.Shown->IsInteractable()) << "the page is shown";
    EXPECT_TRUE(page.Other->IsInteractable());
    EXPECT_GT(brightness(page.Shown), brightness(page.Other) * 1.3f);
    EXPECT_FLOAT_EQ(page.Shown->GetSceneObject().GetComponent<Engine::Image>()->DrawnColor().a, 1.0f) << "opaque";
    EXPECT_SEEN(*world_, Caption(page.Shown));
    EXPECT_SEEN(*world_, Caption(page.Other));
  }
}

// A time-limited site's time left was drawn over the banking chest's top:
// it is seen, and it stands clear of the title above and the chest below.
TEST_F(SiteWindows, ASitesTimeLeftStandsClearOfItsTitleAndBankingChest) {
  ASSERT_NO_FATAL_FAILURE(OpenSite(true));
  auto* time = dialog_->TimeRestText.Get();
  ASSERT_NE(time, nullptr);
  ASSERT_TRUE(time->GetSceneObject().ActiveInHierarchy());
  EXPECT_FALSE(time->GetText().empty());
  EXPECT_SEEN(*world_, &time->GetSceneObject());
  const auto timeBox = Bounds(time->GetSceneObject());
  for (const Engine::SceneObject* other :
       {static_cast<const Engine::SceneObject*>(dialog_->BankingGroup.Get()),
        static_cast<const Engine::SceneObject*>(&dialog_->IslandTitleText.Get()->GetSceneObject())}) {
    SCOPED_TRACE(Engine::Testing::PathOf(*other));
    const auto box = Bounds(*other);
    EXPECT_TRUE(timeBox.yMin() >= box.yMax() - 0.5f || timeBox.yMax() <= box.yMin() + 0.5f)
        << "time " << timeBox.yMin() << ".." << timeBox.yMax() << ", other " << box.yMin() << ".." << box.yMax();
  }
}

// The chest preview showed its cards at the panel's left, its right half
// and foot empty, under no title. For every number of pets from none to
// one per tile: the title is seen, every card is seen with its level, and
// the cards stand centred in the panel, inside it.
TEST_F(SiteWindows, TheChestPreviewShowsItsTitleAndItsCardsCentredForEveryCount) {
  ASSERT_NO_FATAL_FAILURE(OpenSite(false));
  auto* preview = Window<Vavovi::SiteChestPreviewDialog>();
  ASSERT_NE(preview, nullptr);
  const std::size_t tiles = preview->Cards.size();
  ASSERT_GE(tiles, 2u);
  // Pets the cards pack has pictures of.
  const char* pets[] = {"Ember", "Pebble", "Gale", "Moss", "Ace", "King"};
  ASSERT_LE(tiles, std::size(pets));
  std::vector<Vessa::NullableString> keys;
  for (std::size_t i = 0; i < tiles; ++i) {
    data_.Add(pets[i], std::make_shared<Model::PetInfo>());
    keys.push_back(std::string(pets[i]));
  }
  Engine::SceneObject* panel = nullptr;
  for (int i = 0; i < preview->GetSceneObject().ChildCount(); ++i)
    if (preview->GetSceneObject().GetChild(i)->Name() == "Panel") panel = preview->GetSceneObject().GetChild(i);
  ASSERT_NE(panel, nullptr);
  const auto panelBox = Bounds(*panel);
  for (std::size_t n = 0; n <= tiles; ++n) {
    SCOPED_TRACE(std::to_string(n) + " pets");
    auto vo = std::make_shared<Vavovi::ClientModel::SiteChestPreviewDialogVo>();
    vo->FoodType = Model::PetFoodType::Crab;
    vo->Pets = std::vector<Vessa::NullableString>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n));
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Seconds(12);
    ASSERT_TRUE(preview->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
    Engine::Text* title = nullptr;
    std::vector<Engine::Text*> texts;
    preview->GetSceneObject().GetComponentsInChildren(texts);
    for (auto* t : texts)
      if (t->GetSceneObject().Name() == "Title") title = t;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Cards inside");
    EXPECT_SEEN(*world_, &title->GetSceneObject());
    EXPECT_SEEN(*world_, &preview->Icon.Get()->GetSceneObject());
    float left = 1e9f, right = -1e9f;
    std::size_t shown = 0;
    for (const auto& slot : preview->Cards) {
      if (!slot.Get() || !slot.Get()->ActiveSelf()) continue;
      ++shown;
      auto* card = slot.Get()->GetComponentInChildren<Gui_CardItemBehavior>();
      ASSERT_NE(card, nullptr);
      const auto box = Bounds(*slot.Get());
      EXPECT_TRUE(LiesInside(box, panelBox)) << "inside the panel";
      left = std::min(left, box.xMin());
      right = std::max(right, box.xMax());
      // The pet's picture on the tile.
      std::vector<Engine::Image*> images;
      card->GetSceneObject().GetComponentsInChildren(images);
      const Engine::Image* picture = nullptr;
      for (auto* image : images)
        if (!picture && image->GetSprite() && image->GetSprite()->Name.rfind("PetCard/", 0) == 0) picture = image;
      ASSERT_NE(picture, nullptr);
      // The tile's frame lies over its picture by the tile's own design.
      EXPECT_TRUE(picture->GetSceneObject().ActiveInHierarchy());
    }
    EXPECT_EQ(shown, n);
    if (n > 0) {
      EXPECT_NEAR((left + right) / 2, panelBox.Center().x, 2.0f) << "centred";
    }
    if (n == tiles) {
      EXPECT_GT(right - left, panelBox.width * 0.6f) << "the full row spans the panel";
    }
  }
  Keep("DUDOD_SITE_CHEST_PREVIEW_SCREENSHOT");
}

// The quest rows' hotpot cards were flat squares of one colour: the card of
// every rarity a quest can show is a picture of the pack with marks on it,
// seen on its row, and no two rarities share a picture.
TEST_F(SiteWindows, EveryHotpotRaritysQuestCardIsAPictureOfItsOwn) {
  const Model::RareValue rarities[] = {Model::RareValue::Normal, Model::RareValue::Rare, Model::RareValue::Epic,
                                       Model::RareValue::Legend};
  const char* keys[] = {"Q.Pot0", "Q.Pot1", "Q.Pot2", "Q.Pot3"};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    Quest(keys[i], "Tide", {{0, 1}}, false, false);
    auto icon = std::make_shared<QuestModel::QuestIcon_Hotpot>();
    icon->Type = Model::HotpotTypes::Gold;
    icon->Rare = rarities[i];
    Model::ModelData::GetObject<QuestModel::QuestInfo>(keys[i])->Icon = icon;
  }
  ASSERT_NO_FATAL_FAILURE(OpenSite(false));
  std::vector<std::string> sprites;
  for (std::size_t i = 0; i < dialog_->QuestItems.size(); ++i) {
    auto* slot = dialog_->QuestItems[i].Get();
    auto* row = slot && slot->ActiveSelf() ? slot->GetComponentInChildren<Gui_QuestItemBehavior>() : nullptr;
    if (!row || !row->DisplayedData() || row->DisplayedData()->Quest.value_or("").rfind("Q.Pot", 0) != 0) continue;
    SCOPED_TRACE(row->DisplayedData()->Quest.value_or(""));
    // The rows below the fold are brought into view first.
    if (auto* scroll = dialog_->QuestItems[0].Get()->Parent()->Parent()->GetComponent<Engine::ScrollArea>()) {
      scroll->SetVerticalNormalizedPosition(i < 2 ? 1.0f : 0.0f);
      Frames(3);
    }
    ASSERT_NE(row->CardImage(), nullptr);
    auto* card = row->CardImage()->Card.Get();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetSprite(), nullptr) << "a picture of the pack";
    sprites.push_back(card->GetSprite()->Name);
    EXPECT_EQ(sprites.back().rfind("Hotpot/Hotpot.Hotpot_", 0), 0u) << sprites.back();
    EXPECT_SEEN(*world_, &card->GetSceneObject());
    const auto seen = Engine::Testing::SeenBounds(*world_, card->GetSceneObject());
    const Engine::Rect middle(seen.x + seen.width * 0.2f, seen.y + seen.height * 0.2f, seen.width * 0.6f,
                              seen.height * 0.6f);
    EXPECT_GE(PagesTesting::ContrastInside(*backend_, middle), 2.0f) << "marks on it, not a flat square";
  }
  EXPECT_EQ(sprites.size(), std::size(keys));
  std::sort(sprites.begin(), sprites.end());
  EXPECT_EQ(std::unique(sprites.begin(), sprites.end()), sprites.end()) << "a picture per rarity";
}

// An offer's lock was a plain grey square: on the offers page each offer's
// row shows its lock, seen, a picture with marks on it.
TEST_F(SiteWindows, AnOffersLockIsAPicture) {
  for (const char* key : {"Q.OfferA", "Q.OfferB"}) {
    auto info = std::make_shared<QuestModel::QuestInfo>();
    info->Type = QuestModel::QuestTypes::SideQuest;
    info->OwnerSite = std::string(kSite);
    Stored("Quests", key, info);
    save_->DailyQuestsOffer.push_back(std::string(key));
  }
  ASSERT_NO_FATAL_FAILURE(OpenSite(false));
  TapOverlay(dialog_->QuestTimeLimitedToggle.Get()->GetSceneObject());
  Frames(5);
  int locks = 0;
  for (const auto& slot : dialog_->QuestItems) {
    auto* row = slot.Get() && slot.Get()->ActiveSelf() ? slot.Get()->GetComponentInChildren<Gui_QuestItemBehavior>()
                                                        : nullptr;
    if (!row || !row->LockIcon.Get() || !row->LockIcon.Get()->ActiveInHierarchy()) continue;
    ++locks;
    const auto* lock = row->LockIcon.Get();
    EXPECT_SEEN(*world_, lock);
    // The middle, clear of a rim.
    const auto seen = Engine::Testing::SeenBounds(*world_, *lock);
    const Engine::Rect middle(seen.x + seen.width * 0.25f, seen.y + seen.height * 0.25f, seen.width * 0.5f,
                              seen.height * 0.5f);
    EXPECT_GE(PagesTesting::ContrastInside(*backend_, middle), 2.0f) << "marks on it, not a flat square";
  }
  EXPECT_EQ(locks, 2);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
