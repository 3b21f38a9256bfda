// The home page's lists in the shipped "MainUI" scene: its holders carry the
// groups, the pack's row templates make real rows, and the rows draw.
// DUDOD_TABS_SCREENSHOT names a PNG to keep the frame for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/items/battle_rows.h"
#include "client/ui/items/cat_items.h"
#include "client/ui/items/mail_items.h"
#include "client/ui/items/season_items.h"
#include "client/ui/items/tv_rows.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/ui/pages/screen_drag.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/localization_manager.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "game/view/replay/headless_battle.h"
#include "model/battle/replay_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/season_config.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "model/player/statistics_records.h"
#include "model/quests/reward_strategies.h"
#include "platform/engine/application.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vessa::Networking::Testing::LoopbackTransport;

class TabListsSceneFixture : public ::testing::Test {
protected:
  void SetUp() override {
    device_ = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    ChannelTwoWrites::Global().Reset();
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    Vavovi::Zozad::Get().DisableHotpotLostNotice.SetValue(true);
    world_ = PagesTesting::MakeShippedWorld();
    ASSERT_TRUE(Engine::LoadResourcePack(*world_, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    ASSERT_TRUE(Engine::LoadResourcePack(*world_, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "cards").Loaded);
    // The start-up's card pictures and the packs' sprites, as a player sees them.
    PagesTesting::ProvideShippedPictures(pictures_);
    client_ = PagesTesting::ConnectLoopbackClient(*world_);
    data_ = std::make_shared<Model::GameData>();
    data_->CharacterLevel = 1;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data_);
  }
  void TearDown() override {
    world_.reset();
    for (auto& p : pictures_) p->Dispose();
    client_->Dispose();
    client_.reset();
    scope_.reset();
    ChannelTwoWrites::Global().Reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  // Only the last of the frames is drawn (DrawOnlyTheLast).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Vavovi::DialogsTesting::DrawOnlyTheLast(*world_, i, n);
      world_->Step();
      device_->RunQueuedActions();
    }
  }
  template <class T>
  T* Holder(const char* name) {
    // The hidden tabs too: a world lookup sees active objects only.
    auto* page = world_->Find("Canvas/MainUI/Pages/Strip/HomePage");
    auto* o = page ? page->Find(name) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
  }
  static std::shared_ptr<Model::BattleNotifyItem> Row(Model::BattleNotifyTypes kind, const char* name, int gold,
                                                      int rank, bool won) {
    auto d = std::make_shared<Model::BattleNotifyItem>();
    d->BattleType = kind;
    d->AttackerWin = won;
    d->GoldMod = gold;
    d->RankMod = rank;
    d->Replay = std::make_shared<Model::PlayerReplayItem>();
    d->Replay->PlayerName = std::string(name);
    d->Replay->PlayerId = 7;
    d->Replay->DefenderName = std::string(name);
    d->Replay->DefenderId = kind == Model::BattleNotifyTypes::Attack ? 0 : 7;
    d->Replay->Star = 2;
    d->Time = Vessa::DateTime::UtcNow().AddSeconds(-2 * 3600);
    return d;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  std::unique_ptr<Engine::World> world_;
  std::shared_ptr<LoopbackTransport> client_;
  std::shared_ptr<Model::GameData> data_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> pictures_;
};

TEST_F(TabListsSceneFixture, TheHomePageHoldsTheListsAndTheirRowsComeFromThePack) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world_);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(world_->LoadScene("MainUI"));
  for (const auto& warning : world_->LastSceneWarnings()) ADD_FAILURE() << warning;
  Frames(2);

  auto* battles = Holder<IBattleHistoryList>("BattleStates");
  ASSERT_NE(battles, nullptr);
  ASSERT_NE(Holder<ITVBattleList>("TVBattleStates"), nullptr);
  ASSERT_NE(Holder<IMailList>("MailStates"), nullptr);
  ASSERT_NE(Holder<ISeasonGroup>("SeasonStates"), nullptr);
  auto* cats = Holder<Gui_Group_CatSlotBehavior>("CatSlots");
  ASSERT_NE(cats, nullptr);
  ASSERT_NE(cats->GoldCat.Get(), nullptr) << "the scene's cats are the group's";

  // The rows are the cache's too, so a home page's mediator (when the
  // mapping rules of an earlier test attached one) shows the same rows on
  // its battle tab.
  const std::vector<std::shared_ptr<Model::BattleNotifyItem>> rows{
      Row(Model::BattleNotifyTypes::Defend, "Ann", -25, -3, true), Row(Model::BattleNotifyTypes::Attack, "7", 25, 12, true),
      Row(Model::BattleNotifyTypes::Defend, "<color=#FF0000>x</color>", 0, 5, false)};
  for (const auto& row : rows) Vavovi::VavoviClientGlobal::DataCache()->AddBattleNotify(row);
  battles->PerformDisplay(rows);
  // Nothing here enters the main screen: the door is opened by hand, over
  // its second.
  auto* door = world_->FindFirstOfType<Vavovi::DoorComponent>();
  ASSERT_NE(door, nullptr);
  door->OpenDoor({});
  data_->OpenedGameSystem = {Model::GameSystemEnum::GoldCat, Model::GameSystemEnum::RingCat,
                             Model::GameSystemEnum::ChallengeCat};
  data_->ChallengeChest = std::make_shared<Model::ChestState>();
  data_->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
  cats->PerformDisplay(data_);
  Frames(150);
  EXPECT_TRUE(cats->GoldCat.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(cats->GoldCat.Get()->GoldText.Get()->text(), "0/0") << "no gold made, no cap configured";
  EXPECT_FALSE(cats->ProtectionCat.Get()->GetSceneObject().ActiveSelf()) << "its system is closed";
  // The battle tab turned on scrolls the page to its rows, past the cats.
  if (auto* home = world_->FindFirstOfType<Gui_PageHomeBehavior>(); home && home->BattleStateBtn.Get())
    home->BattleStateBtn.Get()->SetIsOn(true);
  Frames(30);
  // The lists sit below the stoves and hotpots: the page is scrolled down
  // to them, from its top, as a finger would.
  for (auto* page : world_->FindAllOfType<ScreenDragPageComponent>(true)) {
    if (page->GetSceneObject().Name() != "HomePage") continue;
    page->ResetPosition();
    auto& t = page->GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, 600, t.LocalPosition().z});
  }
  Frames(2);
  ASSERT_EQ(battles->ItemCount(), 3);
  auto* group = Holder<Gui_Group_BattleStateBehavior>("BattleStates");
  auto* top = group->Items()[0].Get();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->Title.Get(), nullptr) << "the template's references resolve";
  EXPECT_TRUE(top->GetSceneObject().ActiveInHierarchy()) << "inside the visible band";
  EXPECT_EQ(group->Items()[2].Get()->GoldIncrementNum.Get()->text(), "-25");
  EXPECT_EQ(group->Items()[1].Get()->GoldIncrementNum.Get()->text(), "+25");
  EXPECT_EQ(top->Title.Get()->GetText().find("<color"), std::string::npos);

  Vavovi::DialogsTesting::KeepFrame(*backend, "DUDOD_TABS_SCREENSHOT");
}


// The replay rows' names, Replay and Share, the battle rows' Revenge, Share
// and Replay, the mails' Claim and the season's claims and page buttons were
// under a fingertip's height. Every widget a player taps in every home tab,
// in each row kind the tabs fill and in every state a row can show it
// (hidden ones too: each is measured where the scene puts it), is at least
// a fingertip high and wide at the 720x1280 reference.
TEST_F(TabListsSceneFixture, EveryButtonOfEveryRowOfEveryHomeTabIsAFingertipHighAndWide) {
  constexpr float kTapPx = 44;
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world_);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(world_->LoadScene("MainUI"));
  for (const auto& warning : world_->LastSceneWarnings()) ADD_FAILURE() << warning;
  Frames(2);
  // A row of each kind a player meets: a held defence, a broken one that
  // offers revenge, an attack; each with cards on both sides.
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> rows{
      Row(Model::BattleNotifyTypes::Defend, "Ann", -25, -3, true), Row(Model::BattleNotifyTypes::Defend, "Bo", 10, 2, false),
      Row(Model::BattleNotifyTypes::Attack, "Cy", 25, 12, true)};
  for (auto& row : rows) {
    row->StorageId = std::string("kept");
    for (const char* pet : {"Pebble", "Pebble"}) {
      auto card = std::make_shared<Model::PlayerPetItem>();
      card->Pet = std::string(pet);
      row->Replay->PlayerPets.push_back(card);
      row->Replay->DefenderPets.push_back(card);
    }
  }
  auto* battles = Holder<IBattleHistoryList>("BattleStates");
  auto* replays = Holder<ITVBattleList>("TVBattleStates");
  auto* mails = Holder<IMailList>("MailStates");
  ASSERT_NE(battles, nullptr);
  ASSERT_NE(replays, nullptr);
  ASSERT_NE(mails, nullptr);
  auto* page = world_->Find("Canvas/MainUI/Pages/Strip/HomePage");
  ASSERT_NE(page, nullptr);
  // Each tab as its toggle shows it: started before its rows come.
  for (const char* tab : {"TVBattleStates", "MailStates"}) page->Find(tab)->SetActive(true);
  Frames(2);
  mails->PerformDisplay(data_);
  battles->PerformDisplay(rows);
  replays->PerformDisplay(rows);
  Frames(2);
  const float toReference = 1280.f / static_cast<float>(world_->ScreenHeight());
  for (const char* tab : {"SeasonStates", "BattleStates", "TVBattleStates", "MailStates"}) {
    SCOPED_TRACE(tab);
    auto* holder = page->Find(tab);
    ASSERT_NE(holder, nullptr);
    std::vector<Engine::Selectable*> selectables;
    holder->GetComponentsInChildren<Engine::Selectable>(selectables, true);
    EXPECT_FALSE(selectables.empty());
    for (const auto* s : selectables) {
      const auto& o = s->GetSceneObject();
      const Engine::Camera* camera = nullptr;
      for (const auto* at = &o; at; at = at->Parent())
        if (const auto* canvas = at->GetComponent<Engine::Canvas>()) camera = canvas->GetCamera();
      const auto* rect = o.GetRectTransform();
      ASSERT_NE(rect, nullptr) << Engine::Testing::PathOf(o);
      const auto box = Engine::ScreenBounds(*rect, camera);
      EXPECT_GE(box.height * toReference, kTapPx - 0.5f)
          << Engine::Testing::PathOf(o) << " is " << box.width * toReference << " x " << box.height * toReference;
      EXPECT_GE(box.width * toReference, kTapPx - 0.5f)
          << Engine::Testing::PathOf(o) << " is " << box.width * toReference << " x " << box.height * toReference;
    }
  }
}


// A mail's text starts under its title and runs down from there, so no
// language's longer text climbs over the title.
TEST_F(TabListsSceneFixture, AMailsTextNeverRunsOverItsTitle) {
  ASSERT_TRUE(world_->LoadScene("MainUI"));
  auto* mails = Holder<Gui_Group_MailBehavior>("MailStates");
  ASSERT_NE(mails, nullptr);
  auto* item = mails->MailItem.Get();
  ASSERT_NE(item, nullptr);
  auto* title = item->Find("Title");
  auto* content = item->Find("Content");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(content, nullptr);
  const auto edge = [](Engine::SceneObject* o, bool top) {
    const Engine::Rect r = o->GetRectTransform()->GetRect();
    return o->GetTransform().LocalPosition().y + (top ? r.yMax() : r.yMin());
  };
  EXPECT_LE(edge(content, true), edge(title, false)) << "the text's box starts under the title";
  const auto anchor = content->GetComponent<Engine::Text>()->Alignment;
  EXPECT_TRUE(anchor == Engine::TextAnchor::UpperLeft || anchor == Engine::TextAnchor::UpperCenter ||
              anchor == Engine::TextAnchor::UpperRight)
      << "lines beyond the box run down, never up";
}

TEST_F(TabListsSceneFixture, TheSeasonTabShowsItsLevelsAPageAtATime) {
  auto season = std::make_shared<Model::SeasonConfig>();
  for (int level = 1; level <= 12; ++level) {
    auto entry = std::make_shared<Model::ExperienceRewardItem>();
    entry->Experience = 100;
    season->ExpRewards.push_back(entry);
  }
  Model::SeasonConfig::SetDefault(season);
  data_->SeasonData = std::make_shared<Model::PlayerSeasonData>();
  data_->SeasonData->Level = 2;
  data_->SeasonData->Experience = 40;
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world_);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(world_->LoadScene("MainUI"));
  for (const auto& warning : world_->LastSceneWarnings()) ADD_FAILURE() << warning;
  Frames(2);
  auto* door = world_->FindFirstOfType<Vavovi::DoorComponent>();
  ASSERT_NE(door, nullptr);
  door->OpenDoor({});
  auto* group = Holder<Gui_Group_SeasonBehavior>("SeasonStates");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->LevelRewardItems.size(), 4u);
  group->GetSceneObject().SetActive(true);
  Frames(150);
  group->UpdateDisplay();
  EXPECT_EQ(group->GetMaxPageIndex(), 2);
  group->GotoLevel(5);
  EXPECT_EQ(group->LevelRewardItems[0].Get()->Level, 5);
  group->GotoLevel(1);
  Frames(2);
  Vavovi::DialogsTesting::KeepFrame(*backend, "DUDOD_SEASON_SCREENSHOT");
  Model::SeasonConfig::SetDefault(nullptr);
}


// A level's reward count lay half under its Claim. Every level of the
// season, free and extra, claimable, claimed and locked, every kind of
// reward a level gives and every width of its count, in each language:
// each count shown is drawn whole, seen, and clear of every claim shown.
TEST_F(TabListsSceneFixture, EverySeasonRewardsCountIsReadInEveryStateBesideItsClaim) {
  std::vector<std::function<std::shared_ptr<Model::RewardItem>(std::int32_t)>> kinds;
  for (int c = static_cast<int>(Model::CurrencyTypes::Experience); c <= static_cast<int>(Model::CurrencyTypes::BlackIronCoin);
       ++c)
    kinds.push_back([c](std::int32_t n) {
      auto r = std::make_shared<Model::RewardItemCurrency>();
      r->Currency = static_cast<Model::CurrencyTypes>(c);
      r->Value = n;
      return r;
    });
  for (auto rare : {Model::RareValue::Normal, Model::RareValue::Legend})
    kinds.push_back([rare](std::int32_t n) {
      auto r = std::make_shared<Model::RewardItemRareCard>();
      r->Rare = rare;
      r->Count = n;
      return r;
    });
  const std::int32_t counts[] = {1, 22, 333, 4444, 55555, 666666, 7777777};
  auto season = std::make_shared<Model::SeasonConfig>();
  for (const auto& kind : kinds)
    for (const std::int32_t n : counts) {
      auto entry = std::make_shared<Model::ExperienceRewardItem>();
      entry->Experience = 100;
      entry->Reward = kind(n);
      entry->RewardEx = kind(n);
      season->ExpRewards.push_back(entry);
    }
  const auto levels = static_cast<std::int32_t>(season->ExpRewards.size());
  Model::SeasonConfig::SetDefault(season);
  data_->SeasonData = std::make_shared<Model::PlayerSeasonData>();
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world_);
  ASSERT_TRUE(backend);
  ASSERT_TRUE(world_->LoadScene("MainUI"));
  Frames(2);
  auto* door = world_->FindFirstOfType<Vavovi::DoorComponent>();
  ASSERT_NE(door, nullptr);
  door->OpenDoor({});
  auto* group = Holder<Gui_Group_SeasonBehavior>("SeasonStates");
  ASSERT_NE(group, nullptr);
  group->GetSceneObject().SetActive(true);
  Frames(150);
  // The ladder between the bars, as the season tab's tap leaves it.
  for (auto* page : world_->FindAllOfType<ScreenDragPageComponent>(true)) {
    if (page->GetSceneObject().Name() != "HomePage") continue;
    page->ResetPosition();
    auto& t = page->GetTransform();
    t.SetLocalPosition({t.LocalPosition().x, 600, t.LocalPosition().z});
  }
  Frames(2);
  const auto drawn = [&](const Vessa::Extensions::Tessel::DigiImageGroup& digits) {
    Engine::Rect box;
    for (const auto& glyph : digits.Images()) {
      const Engine::Rect r = Engine::Testing::SeenBounds(*world_, glyph.Get()->GetSceneObject());
      if (!(box.width > 0)) {
        box = r;
        continue;
      }
      const float x0 = std::min(box.xMin(), r.xMin()), x1 = std::max(box.xMax(), r.xMax());
      const float y0 = std::min(box.yMin(), r.yMin()), y1 = std::max(box.yMax(), r.yMax());
      box = {x0, y0, x1 - x0, y1 - y0};
    }
    return box;
  };
  const auto overlaps = [](const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  struct Progress {
    const char* Name;
    std::int32_t Level, Claimed, ClaimedEx;
  };
  const Progress progress[] = {{"claimable", levels, 0, 0}, {"claimed", levels, levels, levels}, {"locked", 0, 0, 0}};
  for (const char* language : {"en_us", "zh_cn", "zh_tw"}) {
    Vessa::Extensions::Tessel::LocalizationManager::Language(language);
    for (const Progress& p : progress) {
      data_->SeasonData->Level = p.Level;
      data_->SeasonData->ClaimedLevel = p.Claimed;
      data_->SeasonData->ClaimedLevelEx = p.ClaimedEx;
      group->UpdateDisplay();
      int shownCounts = 0;
      for (std::int32_t first = 1; first <= levels; first += static_cast<std::int32_t>(group->LevelRewardItems.size())) {
        group->GotoLevel(first);
        Frames(2);
        for (const auto& ref : group->LevelRewardItems) {
          auto* level = ref.Get();
          ASSERT_NE(level, nullptr);
          if (level->Level < 1 || level->Level > levels) continue;
          SCOPED_TRACE(std::string(language) + ", " + p.Name + ", level " + std::to_string(level->Level));
          std::vector<Engine::Rect> claims;
          for (auto* claim : {level->BtnClaim.Get(), level->BtnClaimEx.Get()})
            if (claim && claim->GetSceneObject().ActiveInHierarchy())
              claims.push_back(Engine::Testing::SeenBounds(*world_, claim->GetSceneObject()));
          for (auto* count : {level->IconCount.Get(), level->IconCountEx.Get()}) {
            ASSERT_NE(count, nullptr);
            if (!count->GetSceneObject().ActiveInHierarchy()) continue;
            ++shownCounts;
            const auto n = static_cast<std::size_t>((level->Level - 1) % std::size(counts));
            ASSERT_EQ(count->Images().size(), std::to_string(counts[n]).size());
            for (const auto& glyph : count->Images()) EXPECT_SEEN(*world_, &glyph.Get()->GetSceneObject());
            const Engine::Rect box = drawn(*count);
            for (const auto& claim : claims)
              EXPECT_FALSE(overlaps(box, claim)) << Engine::Testing::PathOf(count->GetSceneObject())
                                                 << " lies under a claim";
          }
        }
      }
      EXPECT_GT(shownCounts, levels) << p.Name << ": the levels show their counts";
    }
  }
  Vessa::Extensions::Tessel::LocalizationManager::Language("en_us");
  Model::SeasonConfig::SetDefault(nullptr);
}

// The default check beside the main screen: a battle may not take this
// program's device over, so the check cannot run, the record is refused and
// the main screen goes on.
TEST_F(TabListsSceneFixture, TheHeadlessCheckRunsBesideTheMainScreen) {
  ASSERT_EQ(Vavovi::Game::LoadBattleRules(std::filesystem::path(DUDOD_DATA_FOLDER) / "rules" / "BoardSample.xml"), "");
  ASSERT_TRUE(world_->LoadScene("MainUI"));
  Frames(2);
  int doors = 0;
  auto door = Vavovi::Zozad::Get().CloseDoorToGameScene.AddActionListener([&] { ++doors; });
  auto* battles = Holder<Gui_Group_BattleStateBehavior>("BattleStates");
  ASSERT_NE(battles, nullptr);
  auto d = Row(Model::BattleNotifyTypes::Defend, "Ann", 0, 0, true);
  d->Replay->Record = std::make_shared<Model::ReplayInfo>();
  d->Replay->Record->Level = std::string("BoardNone");
  battles->PerformDisplay({d});
  Frames(2);
  ASSERT_EQ(battles->ItemCount(), 1);
  battles->Items()[0].Get()->OnReplayClick();
  EXPECT_EQ(doors, 0);
  EXPECT_EQ(Engine::World::Current(), world_.get());
  Frames(5);
  battles->PerformDisplay({d, d});
  Frames(2);
  EXPECT_EQ(battles->ItemCount(), 2) << "the main screen goes on";
  door->Dispose();
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
