// The island map's content in the real "MainUI" scene: the three sites
// (one fogged), a quest island at its quest's locator, a resource island
// counting down, the solo slots and the NPC dock; the page's placement
// rules (priorities, missing locators said once, ended battles removed,
// surplus adventures said once, the reveal's order) and its lifetimes; and
// a look at the map.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/main_screen_seams.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/items/island_items.h"
#include "client/ui/items/quest_items.h"
#include "client/ui/items/site_items.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/level_island.h"
#include "client/ui/pages/npc_icons.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/ui/pages/level_tables_fixture_test.h"
#include "client/app/data_service.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/engine/indexed_image.h"
#include "framework/types/object_type.h"
#include "game/view/screens/window_components.h"
#include "model/config/client_text_info.h"
#include "model/config/pet_config_rules.h"
#include "model/pets/level_conditions.h"
#include "testing/seen/seen.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "game/rules/rule_tables.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/resource_island.h"
#include "model/config/solo_adventure.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_data.h"
#include "model/pets/level_records.h"
#include "model/player/game_data.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/level_messages.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Zozad;
namespace QuestModel = Vavovi::QuestModel;

// An economy service for the two tests that start a level. The vitality check is the one Test call
// that runs its callback; the others drop theirs, so a flow waiting on a gold, ring or diamond
// check stops there without an error. The Can... questions answer yes whatever the amount.
class IslandSceneEconomy final : public Vessa::RootObject, public Vavovi::Game::IEconomyService {
public:
  const Vessa::Type& GetType() const override { return IEconomyService::StaticType(); }
  void TestGoldOrDiamond(std::int32_t, ResultCallback, bool) override {}
  // Answers before it returns, so whatever the caller does with the result happens inside the same
  // Invoke. The side-level test relies on this: it counts the sent requests right after raising
  // the start signal, with no frame in between.
  void TestVitalityOrDiamond(std::int32_t, ResultCallback cb) override { cb(answer); }
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const Vessa::NullableString&, const Vessa::NullableString&, bool, ResultCallback) override {}
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
  // Handed to the callback of the vitality check. With UseDiamond the side-level test expects the
  // StartLevel request to have ConsumeDiamond set; a test that needs another outcome can change
  // this field before it starts the level.
  Vavovi::Game::ConsumeState answer = Vavovi::Game::ConsumeState::UseDiamond;
};

// The sample world the scene expects: three sites (the lookout is not the
// player's yet, so it shows under its fog), a main quest at the market, a
// side quest bound to side level L.1 at locator "Loc_S.1", and a
// resource battle the player defends at "Res.North".
class IslandContentScene : public ::testing::Test {
protected:
  // Builds the process-wide state first, then the model records, the world with its packs and
  // pictures, and last the player's data in the cache. No scene is loaded here: a test adds its
  // own quests, records or adventures after this and then calls Open, so the first display already
  // sees them.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    ChannelTwoWrites::Global().Reset();
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    auto& z = Zozad::Get();
    z.ApplicationStarted.SetValue(true);
    z.GuiInputEnabled.SetValue(true);
    z.OpenDoorTargetPage.SetValue(Vavovi::Functions::PageId::Home);
    // Site keys with the helper that stands at each. The keys come back in the quests' owner sites
    // and in the player's own list below, which leaves out S.3; that one also gets FogEnabled, and
    // the map test expects its fog to show.
    const std::vector<std::pair<std::string, std::string>> sites = {
        {"S.1", "Npc.Bramble"}, {"S.2", "Npc.Juniper"}, {"S.3", "Npc.Thistle"}};
    for (const auto& [key, npc] : sites) {
      auto info = std::make_shared<QuestModel::SiteInfo>();
      info->SiteNpc = npc;
      info->FogEnabled = key == "S.3";
      info->FavFood = Vavovi::Model::PetFoodType::Crab;
      records.Add<QuestModel::SiteInfo>(key, info);
    }
    // Quest.Main has no location and is not in location mode, so it gives no island. Quest.Cove
    // belongs to S.2 but stands at Loc_S.1, so owner and locator differ on purpose of the checks:
    // the plain sample world has exactly one quest island.
    Quest("Quest.Main", QuestModel::QuestTypes::MainQuest, "S.1", "", false);
    Quest("Quest.Cove", QuestModel::QuestTypes::SideQuest, "S.2", "Loc_S.1", true);
    records.Add<Vavovi::Model::SideLevelInfo>("L.1", std::make_shared<Vavovi::Model::SideLevelInfo>());

    world = PagesTesting::MakeShippedWorld();
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "cards").Loaded);
    // The start-up's card pictures and the packs' sprites, as a player sees them.
    PagesTesting::ProvideShippedPictures(subs);
    // The initializer of a function-local static runs once per process, so the first test's SetUp
    // applies these mapping rules and later tests find them already applied. The cast below merely
    // uses the value, which keeps the compiler from reporting an unused variable.
    static const bool ruled = [] {
      const auto& rules = Vavovi::MainScreenMapping();
      for (auto rule : {rules.MainUIMediator, rules.HeaderMediator, rules.NaviBarItemNotProvided, rules.SpanNotProvided,
                        rules.SpanLayoutNotProvided, rules.DragPageNotProvided})
        rule();
      return true;
    }();
    static_cast<void>(ruled);
    // Messages the client sends collect in its Sent list, where the level tests look for
    // StartLevel, and a test plays the server by calling Reply.
    client = PagesTesting::ConnectLoopbackClient(*world);

    game = std::make_shared<Vavovi::Model::GameData>();
    // The same id as PlayerIdA in Battle, which makes the player the defending side of the sample
    // battles.
    game->Id = 7;
    game->Gold = 500;
    game->CharacterLevel = 4;
    for (const char* key : {"S.1", "S.2"}) {
      auto s = std::make_shared<QuestModel::PlayerSiteItem>();
      s->Site = std::string(key);
      game->Sites.push_back(s);
    }
    for (const char* key : {"Quest.Main", "Quest.Cove"}) {
      auto q = std::make_shared<QuestModel::PlayerQuest>();
      q->Quest = std::string(key);
      q->IsNew = true;
      // One progress entry per quest, to match the single condition item that Quest adds to each
      // record. A quest given more condition items would need as many entries here.
      q->Progress.push_back(std::make_shared<QuestModel::PlayerQuestProgress>());
      game->Quests.push_back(q);
    }
    // One adventure for a page with two slots: the first shows and the second stays off. Tests
    // that need a full or overfull row push more before Open.
    game->SoloAdventureItems.push_back(std::make_shared<Vavovi::Model::PlayerSoloAdventureItem>());
    // Must be set before the first Battle call, which counts its end times from this value. The
    // cache gets the same moment as its server time, so the seconds given to Battle are the
    // seconds left.
    now = Vessa::DateTime(2027, 1, 1, 9, 0, 0);
    // The default configuration outlives the test, so the one in force is kept here and put back
    // in TearDown.
    savedIslands = Vavovi::Model::ResourceIslandConfig::Default();
    auto islands = std::make_shared<Vavovi::Model::ResourceIslandConfig>();
    islands->MaxCount = 3;
    Vavovi::Model::ResourceIslandConfig::SetDefault(islands);
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(game);
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(now));
    // 3 * 3600 + 25 * 60 is 12300 seconds, which the map test reads back from the island as
    // "3:25:00".
    cache->UpdateResourceIsland(0, Battle("battle-1", "Res.North", 3 * 3600 + 25 * 60));
  }
  // Listeners go first: several capture locals of the test body by reference, and those are gone
  // by now, so nothing raised while the world ends may reach them. The world goes before the
  // client connected to it, and the client scope is released after both.
  void TearDown() override {
    for (auto& s : subs) s->Dispose();
    world.reset();
    client->Dispose();
    client.reset();
    scope.reset();
    ChannelTwoWrites::Global().Reset();
    Vavovi::Model::ResourceIslandConfig::SetDefault(savedIslands);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  // Adds a quest record under the key and returns the same object. Every quest has one condition
  // with a maximum of 3 and is bound to side level L.1; an empty location leaves BindingLocation
  // unset instead of storing an empty name.
  std::shared_ptr<QuestModel::QuestInfo> Quest(const std::string& key, QuestModel::QuestTypes type,
                                               const std::string& site, const std::string& location, bool mapped) {
    auto q = std::make_shared<QuestModel::QuestInfo>();
    q->Type = type;
    q->OwnerSite = site;
    q->LocationMode = mapped;
    if (!location.empty()) q->BindingLocation = location;
    // Shared by all the quests made here, and different from any quest key, so a start request
    // that carried the quest's key by mistake would show up in the side-level test.
    q->BindingSideLevel = std::string("L.1");
    q->Items.push_back(std::make_shared<QuestModel::QuestConditionItem>());
    q->Items.back()->ValueMax = 3;
    records.Add<QuestModel::QuestInfo>(key, q);
    return q;
  }
  // A battle in which the player is side A and defends. The attack ends with the defence and the
  // claim stays open eight hours longer: with 600 seconds left at 9:00, defence and attack end at
  // 9:10 and the claim at 17:10.
  std::shared_ptr<Vavovi::Model::ResourceIslandBattleData> Battle(const std::string& id, const std::string& location,
                                                                  int defendLeftS) {
    auto b = std::make_shared<Vavovi::Model::ResourceIslandBattleData>();
    b->Id = id;
    b->PlayerIdA = 7;
    b->PlayerIdB = 9;
    b->PlayerLocationA = location;
    b->DefendSide = Vavovi::Model::ABFactionSide::FactionA;
    b->DefendEndTime = now + Vessa::TimeSpan::FromSeconds(defendLeftS);
    b->AttackEndTime = b->DefendEndTime;
    b->ClaimEndTime = b->DefendEndTime + Vessa::TimeSpan::FromHours(8);
    auto rival = std::make_shared<Vavovi::Model::PlayerBattleSetupInfo>();
    rival->PlayerName = std::string("Rival");
    b->PlayerSetupB = rival;
    return b;
  }
  // Loads the scene, shows the page with the player's data and opens the island map. A fatal
  // assertion in here returns from this helper alone, so tests call it inside
  // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null page.
  void Open() {
    ASSERT_TRUE(world->LoadScene("MainUI"));
    // Any warning from loading the scene fails the test, but the loop goes on so that all of them
    // are listed.
    for (const auto& warning : world->LastSceneWarnings()) ADD_FAILURE() << warning;
    Frames(40);
    page = world->FindFirstOfType<Gui_LevelIslandPageBehavior>(true);
    ASSERT_NE(page, nullptr);
    auto* home = world->FindFirstOfType<Gui_PageHomeBehavior>(true);
    ASSERT_NE(home, nullptr);
    page->PerformDisplay(game);
    home->OpenIsland();
    Frames(10);
  }
  // The device's queued actions run after the world's step, so work that the step queues is done
  // within the same frame.
  void Frame() {
    world->Step();
    device->RunQueuedActions();
  }
  // Only the last of the frames is drawn (DrawOnlyTheLast).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Vavovi::DialogsTesting::DrawOnlyTheLast(*world, i, n);
      Frame();
    }
  }
  // Counts the errors and warnings that contain the text, one per log entry however often the text
  // occurs in it. The device has collected since SetUp, so "said once" covers the opening of the
  // map as well as the calls a test makes later.
  int ErrorsSaying(const std::string& part) const {
    int n = 0;
    for (const auto& e : device->Logs(Vessa::LogMessageType::Error))
      n += e.Message.ToDebugString().find(part) != std::string::npos;
    for (const auto& e : device->Logs(Vessa::LogMessageType::Warning))
      n += e.Message.ToDebugString().find(part) != std::string::npos;
    return n;
  }
  // Finds a site by its id rather than its place in the list, skips empty references, and gives
  // null when no site matches. It reads page, so it works after Open and until a test destroys the
  // page.
  Gui_SiteBehavior* Site(const std::string& key) const {
    for (const auto& s : page->Sites)
      if (auto* site = s.Get(); site && site->SiteId == key) return site;
    return nullptr;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  Vavovi::Model::Testing::FakeModelData records;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::GameData> game;
  Vessa::DateTime now;
  std::shared_ptr<Vavovi::Model::ResourceIslandConfig> savedIslands;
  // Listeners and provided services registered by SetUp and the tests. TearDown disposes them, so
  // a test that adds one without storing it here would leave it to the next test.
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  // Owned by the world and filled by Open. Tests that destroy its object set this to null at once,
  // because the pointer would otherwise dangle.
  Gui_LevelIslandPageBehavior* page = nullptr;
};

TEST_F(IslandContentScene, TheMapShowsItsSitesAQuestIslandAndAResourceIslandCountingDown) {
  // The window is attached before Open so that the map is drawn into it from its first frames; the
  // picture at the end comes from this backend.
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(page->Sites.size(), 3u);
  auto* lookout = Site("S.3");
  ASSERT_NE(lookout, nullptr);
  EXPECT_TRUE(lookout->LockedFog.Get()->GetSceneObject().ActiveInHierarchy()) << "the lookout is not the player's";
  auto* market = Site("S.1");
  EXPECT_FALSE(market->LockedFog.Get()->GetSceneObject().ActiveInHierarchy());
  EXPECT_TRUE(market->Npc.Get()->ActiveInHierarchy());
  // Looked up by locator, not by owner: the quest belongs to S.2 and its island is at Loc_S.1.
  auto* cove = page->QuestIslandAt("Loc_S.1");
  ASSERT_NE(cove, nullptr) << "the location-mode quest stands at its locator";
  EXPECT_TRUE(cove->Interactable());
  auto* resource = page->ResourceIslandOf("battle-1");
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->TimeCaption(), "3:25:00");
  EXPECT_TRUE(page->SoloAdventures[0].Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(page->SoloAdventures[1].Get()->GetSceneObject().ActiveSelf());
  // Frames draws just its last frame, so the picture kept below is the fifth, after the checks.
  Frames(5);
  Vavovi::DialogsTesting::KeepFrame(*backend, "DUDOD_ISLANDMAP_SCREENSHOT");
}

// The solo adventure's button was a plain purple disc with nothing to say
// what it opens. Every slot the player has shows a picture with marks on
// it and, under it, the caption of the window it opens, both seen.
TEST_F(IslandContentScene, EverySoloAdventureShowsItsPictureAndCaption) {
  // The checks here are about what a player can see, not about active flags, so the test needs the
  // window, an open door and the map moved to each slot in turn.
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  // The second adventure fills the second slot. Without it the loop would stop there, since it
  // asserts that every slot is active.
  game->SoloAdventureItems.push_back(std::make_shared<Vavovi::Model::PlayerSoloAdventureItem>());
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* door = world->FindFirstOfType<Vavovi::DoorComponent>(true);
  ASSERT_NE(door, nullptr);
  // The door is opened and given 60 frames before anything is checked as seen.
  door->OpenDoor({});
  Frames(60);
  ASSERT_GE(page->SoloAdventures.size(), 2u);
  for (const auto& slot : page->SoloAdventures) {
    auto* adventure = slot.Get();
    ASSERT_NE(adventure, nullptr);
    SCOPED_TRACE(Engine::Testing::PathOf(adventure->GetSceneObject()));
    ASSERT_TRUE(adventure->GetSceneObject().ActiveSelf());
    // The map brought to the slot, as a drag would.
    auto* button = &adventure->LevelButton.Get()->GetSceneObject();
    auto* content = page->GetSceneObject().Find("Content");
    ASSERT_NE(content, nullptr);
    // Corner 0 is the bottom left and corner 1 the top left, so the mean of their heights is the
    // middle of the page in world units.
    const auto pageCorners = page->GetSceneObject().GetRectTransform()->GetWorldCorners();
    const float pageMiddle = (pageCorners[0].y + pageCorners[1].y) / 2;
    // The distance to move is in world units while the local position is in the parent's, hence
    // the division. A gap of 120 at a parent scale of 2 moves the content by 60; without a parent
    // the two units agree and the scale is 1.
    const float scale = content->GetTransform().Parent() ? content->GetTransform().Parent()->LossyScale().y : 1.0f;
    const auto at = button->GetTransform().Position();
    auto local = content->GetTransform().LocalPosition();
    local.y += (pageMiddle - at.y) / scale;
    content->GetTransform().SetLocalPosition(local);
    Frames(3);
    EXPECT_SEEN(*world, button);
    const auto seen = Engine::Testing::SeenBounds(*world, *button);
    // The central half of the visible button, a quarter in from each side: bounds 80 wide from x =
    // 100 are measured from 120 to 160. The rim's contrast with the map thus cannot pass for a
    // picture.
    const Engine::Rect middle(seen.x + seen.width * 0.25f, seen.y + seen.height * 0.25f, seen.width * 0.5f,
                              seen.height * 0.5f);
    EXPECT_GE(PagesTesting::ContrastInside(*backend, middle), 2.0f) << "a picture, not a flat disc";
    Engine::Text* caption = nullptr;
    std::vector<Engine::Text*> texts;
    adventure->GetSceneObject().GetComponentsInChildren(texts);
    // The first text with any content, in the order the children are returned, counts as the
    // caption; empty texts are passed over.
    for (auto* t : texts)
      if (!caption && !t->GetText().empty()) caption = t;
    ASSERT_NE(caption, nullptr) << "a caption";
    EXPECT_SEEN(*world, &caption->GetSceneObject());
    // Heights grow upward, so the caption's top has to lie below the button's bottom edge. The
    // added 1 lets the two touch or overlap by less than one unit.
    EXPECT_LT(Engine::Testing::SeenBounds(*world, caption->GetSceneObject()).yMax(), seen.yMin() + 1)
        << "under the button";
  }
}

// The map opened where the ship put it: a ship at home or at a site left
// the glowing island far up under the header, and the ship's home lay
// below the view. The map opens with the glowing island's glow and the
// resource islands below the header, and the ship at home in view.
TEST_F(IslandContentScene, TheMapOpensWithTheGlowingIslandAndTheResourceIslandsSeen) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* door = world->FindFirstOfType<Vavovi::DoorComponent>(true);
  ASSERT_NE(door, nullptr);
  door->OpenDoor({});
  Frames(60);
  auto* space = page->LevelItemSpace.Get();
  // The cases below reach the tenth place, so at least ten islands must exist. This also
  // guarantees that the loop finds a glowing island in every case.
  ASSERT_TRUE(space && space->ChildCount() >= 10);
  auto* resource = page->ResourceIslandOf("battle-1");
  ASSERT_NE(resource, nullptr);
  struct Case {
    const char* Name;
    int Glowing;  // the place of the island the player goes on with
    bool ShipSeen, ResourceSeen;  // the first island leaves no room above
  };
  for (const Case& c : {Case{"the first island", 0, true, false}, Case{"the sixth island", 5, false, true},
                        Case{"the last island", 9, false, false}}) {
    SCOPED_TRACE(c.Name);
    // One series of ten shows at a time.
    Gui_LevelIslandItemBehavior* glowing = nullptr;
    // Sets the active state and the light of every island afresh, so nothing is left over from the
    // case before; all three cases share one opened scene.
    for (int i = 0; i < space->ChildCount(); ++i) {
      auto* island = space->GetChild(i)->GetComponent<Gui_LevelIslandItemBehavior>();
      ASSERT_NE(island, nullptr);
      island->GetSceneObject().SetActive(i < 10);
      island->Light.Get()->GetSceneObject().SetActive(i == c.Glowing);
      if (i == c.Glowing) glowing = island;
    }
    // The lights were changed by hand after the page had opened, so the ship is placed again and
    // then the map. The ship goes first because the map's position is taken from it.
    page->UpdateShipPosition(false);
    page->ScreenToShipPosition(0);
    Frames(2);
    // The glow is drawn under its island: the island is seen, and the
    // glow's top stands under the header.
    EXPECT_SEEN(*world, &glowing->LevelButton.Get()->GetSceneObject());
    const auto* header = world->Find("Canvas/MainUI/Header");
    ASSERT_NE(header, nullptr);
    // The glow's top left corner against the header's bottom left: at the same height they just
    // touch, which is allowed. Rectangles are compared because the island covers part of the glow.
    EXPECT_LE(glowing->Light.Get()->GetSceneObject().GetRectTransform()->GetWorldCorners()[1].y,
              header->GetRectTransform()->GetWorldCorners()[0].y);
    // False means the case makes no claim, not that the island must be hidden. The same holds for
    // the ship below.
    if (c.ResourceSeen) {
      EXPECT_SEEN(*world, &resource->LevelButton.Get()->GetSceneObject());
    }
    if (c.ShipSeen) {
      EXPECT_SEEN(*world, page->Ship.Get());
    }
  }
}

TEST_F(IslandContentScene, AQuestWithoutItsLocatorIsNotShownAndSaidOnce) {
  Quest("Quest.Lost", QuestModel::QuestTypes::SideQuest, "S.2", "Isle.Nowhere", true);
  auto q = std::make_shared<QuestModel::PlayerQuest>();
  q->Quest = std::string("Quest.Lost");
  q->Progress.push_back(std::make_shared<QuestModel::PlayerQuestProgress>());
  game->Quests.push_back(q);
  Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
  ASSERT_NO_FATAL_FAILURE(Open());
  // Two more refreshes after the display in Open give the page several chances to repeat its
  // message; the count below must still be one.
  page->UpdateDisplay();
  page->UpdateDisplay();
  // The one island is Quest.Cove's. Quest.Main is not in location mode and the lost quest has
  // nowhere to stand.
  EXPECT_EQ(page->QuestIslandCount(), 1u);
  EXPECT_EQ(ErrorsSaying("Isle.Nowhere"), 1);
}

TEST_F(IslandContentScene, ANavigationTakesAnIslandOverARefreshOnlyForAHigherPriority) {
  // A main quest at the cove: priority 100 against the side quest's 50.
  auto main = Vavovi::Model::ModelData::GetObject<QuestModel::QuestInfo>(Vessa::NullableString("Quest.Main"));
  // Changes the record that the fixture added, so it has to happen before Open. Both quests then
  // claim Loc_S.1, which is what makes their priorities matter.
  main->BindingLocation = std::string("Loc_S.1");
  main->LocationMode = true;
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* cove = page->QuestIslandAt("Loc_S.1");
  ASSERT_NE(cove, nullptr);
  EXPECT_EQ(cove->DisplayedData()->Quest, "Quest.Main") << "the refresh took the higher priority";
  // Called directly with all its flags off, this follows the same priority rule as a refresh: 50
  // does not displace 100. The signal raised below leads to the opposite result for the same
  // quest. The island object stays the same throughout and just changes the quest it displays.
  page->NavigateToQuestLocation("Quest.Cove", false, false, false);
  EXPECT_EQ(cove->DisplayedData()->Quest, "Quest.Main") << "a lower priority never replaces it";
  Zozad::Get().NavigateToQuestLocation.Invoke(Vessa::NullableString("Quest.Cove"), false);
  EXPECT_EQ(cove->DisplayedData()->Quest, "Quest.Cove") << "a navigation always does";
  EXPECT_EQ(page->QuestIslandCount(), 1u) << "two quests of one place share one island";
}

TEST_F(IslandContentScene, ABattleWithoutItsLocatorIsSkippedAndEndedBattlesStillLeave) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(page->ResourceIslandCount(), 1u);
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  // Writes over entry 0, which held battle-1, so that battle ends by no longer being in the cache.
  // The lost battle stands before battle-2 on purpose: a page that stopped at the missing locator
  // would never place the second.
  cache->UpdateResourceIsland(0, Battle("battle-lost", "Res.Nowhere", 600));
  cache->UpdateResourceIsland(1, Battle("battle-2", "Res.South", 600));
  page->UpdateResourceIslands();
  EXPECT_EQ(page->ResourceIslandOf("battle-1"), nullptr) << "the ended battle's island is gone";
  EXPECT_NE(page->ResourceIslandOf("battle-2"), nullptr) << "the entry after the lost one is placed";
  EXPECT_EQ(page->ResourceIslandOf("battle-lost"), nullptr);
  // A second pass over the same entries, to show that the missing locator is not reported again.
  page->UpdateResourceIslands();
  EXPECT_EQ(ErrorsSaying("Res.Nowhere"), 1);
}

TEST_F(IslandContentScene, AdventuresBeyondTheSlotsAreNotShownAndSaidOnce) {
  // Three more make four adventures for two slots, so two have no place. Open displays them and
  // the call after it does so again, yet the surplus is to be reported once.
  for (int i = 0; i < 3; ++i) game->SoloAdventureItems.push_back(std::make_shared<Vavovi::Model::PlayerSoloAdventureItem>());
  ASSERT_NO_FATAL_FAILURE(Open());
  page->UpdateSoloAdventures();
  EXPECT_TRUE(page->SoloAdventures[1].Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(ErrorsSaying("solo adventures for 2 slots"), 1);
}

TEST_F(IslandContentScene, TheRevealWalksTheIslandsOfTheSiteInCreationOrderTwoTenthsApart) {
  // Owners and locators are crossed: Quest.Reef belongs to S.1 and stands at Loc_S.2, while
  // Quest.Cove belongs to S.2 and stands at Loc_S.1. A reveal that chose islands by locator
  // instead of owner would therefore pick the wrong one.
  Quest("Quest.Reef", QuestModel::QuestTypes::SideQuest, "S.1", "Loc_S.2", true);
  auto q = std::make_shared<QuestModel::PlayerQuest>();
  q->Quest = std::string("Quest.Reef");
  q->Progress.push_back(std::make_shared<QuestModel::PlayerQuestProgress>());
  game->Quests.push_back(q);
  Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_EQ(page->QuestIslandCount(), 2u);
  // The listener is added after Open, so sounds of the opening are not counted. The number of
  // sounds tells how many islands have started their reveal.
  std::vector<std::string> sounds;
  subs.push_back(Zozad::Get().PlaySoundOverlap.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&)>([&](const Vessa::NullableString& s) { sounds.push_back(s.value_or("")); })));
  // For S.2 this shrinks Quest.Cove's island to scale 0, the state from which it is revealed, and
  // leaves Quest.Reef's at 1. Both are checked before any frame runs, so the hiding has to happen
  // within the signal.
  Zozad::Get().AniUnlockQuests.Invoke(QuestModel::QuestTypes::MainQuest, Vessa::NullableString("S.2"));
  EXPECT_EQ(page->QuestIslandAt("Loc_S.2")->GetSceneObject().GetTransform().LocalScale().x, 1)
      << "an island of another site is left alone";
  EXPECT_EQ(page->QuestIslandAt("Loc_S.1")->GetSceneObject().GetTransform().LocalScale().x, 0);
  Zozad::Get().AniUnlockQuests.Invoke(QuestModel::QuestTypes::None, Vessa::NullableString());
  Frames(2);
  EXPECT_EQ(sounds.size(), 1u) << "the first island starts at once";
  // These frames have to cover the 0.2 s gap; with a shorter world step more of them would be
  // needed.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_EQ(sounds.size(), 2u) << "the second 0.2 s later";
}

TEST_F(IslandContentScene, ASideLevelStartSendsTheBoundLevelAndAnAnswerAfterThePageLeftEntersNothing) {
  auto economy = std::make_shared<IslandSceneEconomy>();
  // The shared_ptr built here shares ownership with economy but points at its interface part, so
  // the service lives as long as the registration does.
  subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::Game::IEconomyService>(
      std::shared_ptr<Vavovi::Game::IEconomyService>(economy, economy.get())));
  // A free hotpot slot: no question before the start.
  game->HotpotSlots = {std::make_shared<Vavovi::Model::HotpotSlotItem>()};
  // The bound level has its rule row: a level without one is refused
  // before the request.
  pugi::xml_document rules;
  ASSERT_TRUE(rules.load_string("<Levels><LevelInfo><Key>L.1</Key></LevelInfo></Levels>"));
  Vavovi::Infos::LevelInfoManager::Global().ReadXml(rules.child("Levels"), true);
  // The rule table is global, so a destructor empties it. That also happens when an ASSERT leaves
  // the test early, where a plain call at the end would be skipped.
  struct ClearRules {
    ~ClearRules() { Vavovi::Infos::LevelInfoManager::Global().Clear(); }
  } clearRules;
  ASSERT_NO_FATAL_FAILURE(Open());
  // Goes through everything sent so far on each call and skips other message types, so its size is
  // a running total and not what came since the last look.
  const auto starts = [this] {
    std::vector<std::shared_ptr<Vavovi::Protocol::StartLevel>> out;
    for (const auto& p : client->Sent)
      if (auto body = p.Body.TryGetRef<Vavovi::Protocol::StartLevel>()) out.push_back(body);
    return out;
  };
  int doors = 0;
  subs.push_back(Zozad::Get().CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([&] { ++doors; })));
  Zozad::Get().RequestStartQuestSideLevel.Invoke(Vessa::NullableString("Quest.Unknown"));
  EXPECT_TRUE(starts().empty()) << "a quest the player does not have starts nothing";
  Zozad::Get().RequestStartQuestSideLevel.Invoke(Vessa::NullableString("Quest.Cove"));
  ASSERT_EQ(starts().size(), 1u);
  EXPECT_EQ(starts()[0]->LevelKey, "L.1") << "the bound side level, not the quest key";
  EXPECT_TRUE(starts()[0]->ConsumeDiamond);
  // The page goes while its request is still unanswered. The frames that follow let the removal
  // finish before the reply arrives, and the door count then shows that the late answer closed no
  // door to the game scene.
  world->Destroy(&page->GetSceneObject());
  page = nullptr;
  Frames(2);
  client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vavovi::Protocol::StartLevelResult>()), 1);
  Frames(2);
  EXPECT_EQ(doors, 0);
}

TEST_F(IslandContentScene, ASiteFadeCompletingAfterThePageIsGoneReachesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open());
  page->DoSiteUnlockAnimation("S.1");
  Frames(20);
  // Makes sure the fade is still running after 20 frames. Had it already ended, destroying the
  // page would prove nothing about a fade that completes later.
  ASSERT_TRUE(Site("S.1")->Animating());
  world->Destroy(&page->GetSceneObject());
  page = nullptr;
  // Runs well past the point where the fade would have ended. There is no value to check: the test
  // passes if no step touches the destroyed page or its site.
  for (int i = 0; i < 120; ++i) Frame();
  SUCCEED();
}

TEST_F(IslandContentScene, TheDocksCopiesFollowTheirPortraitAndOutliveItHidden) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* dock = world->FindFirstOfType<NpcIconDockView>(true);
  ASSERT_NE(dock, nullptr);
  ASSERT_EQ(dock->NpcIcons.size(), 3u);
  auto* up = dock->CopyUp(0);
  // The dock keeps two copies of a portrait, one above and one below, found by the portrait's
  // index. Index 0 is the helper of S.1.
  auto* down = dock->CopyDown(0);
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(up->NpcId, "Npc.Bramble");
  // The market has a main quest: its portrait shows the main mark, and so
  // do its copies once the site has announced it.
  EXPECT_TRUE(up->QuestIcon.Get()->GetSceneObject().ActiveSelf());
  std::vector<std::string> moves;
  subs.push_back(Zozad::Get().MoveIslandScreenGlobal.AddActionListener(
      Vessa::Callback<void(const Engine::Vector3&, const float&)>(
          [&](const Engine::Vector3&, const float& d) { moves.push_back(std::to_string(d)); })));
  // One direct call and one click on the button must together give exactly one move, which is the
  // count that later clicks are compared with.
  up->NpcButtonClicked();
  auto* button = up->NpcIcon.Get()->GetSceneObject().GetComponent<Engine::Button>();
  ASSERT_NE(button, nullptr);
  button->OnClick.Invoke();
  EXPECT_EQ(moves.size(), 1u);
  // Destroys the portrait itself, not its copies. They stay alive but hidden, so the pointers up,
  // down and button remain valid for the checks that follow.
  world->Destroy(&dock->NpcIcons[0].Get()->GetSceneObject());
  Frames(3);
  EXPECT_FALSE(up->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(down->GetSceneObject().ActiveSelf());
  button->OnClick.Invoke();
  Zozad::Get().GuiOnNpcIconUpdated.Invoke(Vessa::NullableString("Npc.Bramble"));
  EXPECT_EQ(moves.size(), 1u) << "a copy of a gone portrait moves nothing";
}


// The main level table of the first three levels, and nothing else.
using ThreeMainLevels = PagesTesting::LevelTablesData;

// M.1 and M.2 cleared, M.3 asks for character level 2 and pays 80 gold
// once: a tap on M.3 shows its condition window on the map, whose Start
// starts M.3 only once the condition is met and whose Close only closes.
TEST_F(IslandContentScene, ATapOnALevelWithAConditionShowsItsWindowWhoseStartStartsTheLevel) {
  // Everything the map reads on opening is prepared first: the level table, the rule rows, the
  // condition with its text, and the player's records. After that one opened map is used twice,
  // with character level 1 and then 2.
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  auto economy = std::make_shared<IslandSceneEconomy>();
  subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::Game::IEconomyService>(
      std::shared_ptr<Vavovi::Game::IEconomyService>(economy, economy.get())));
  auto levels = std::make_shared<ThreeMainLevels>();
  levels->MakeMainLevels(3);
  subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::IDataService>(
      std::shared_ptr<Vavovi::IDataService>(levels, levels.get())));
  pugi::xml_document rules;
  ASSERT_TRUE(rules.load_string("<Levels><LevelInfo><Key>M.1</Key></LevelInfo><LevelInfo><Key>M.2</Key></LevelInfo>"
                                "<LevelInfo><Key>M.3</Key></LevelInfo></Levels>"));
  Vavovi::Infos::LevelInfoManager::Global().ReadXml(rules.child("Levels"), true);
  struct ClearRules {
    ~ClearRules() { Vavovi::Infos::LevelInfoManager::Global().Clear(); }
  } clearRules;
  // Level 2 supplies both the number in the sentence and the right side of the progress, so the
  // window reads "Reach character level 2" with "1/2" and later "2/2".
  auto condition = std::make_shared<Vavovi::Model::LvCondition_CharacterLevel>();
  condition->Level = 2;
  auto info = std::make_shared<Vavovi::Model::LevelConditionInfo>();
  info->Condition = condition;
  info->RewardType = Vavovi::Model::CurrencyTypes::Gold;
  info->RewardValue = 80;
  records.Add<Vavovi::Model::LevelConditionInfo>("M.3", info);
  // Comes before the type information is asked for, because the key found there is what the
  // description is stored under.
  Vavovi::Model::InstallPetConfigReaders();
  auto* typeInfo = Vessa::ObjectType::GetTypeInfo(&Vessa::TypeOf<Vavovi::Model::LvCondition_CharacterLevel>());
  ASSERT_TRUE(typeInfo && typeInfo->Key());
  auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
  text->Description = std::string("Reach character level {0}");
  // The text belongs to the kind of condition, not to level M.3; {0} is replaced by the level the
  // condition asks for.
  records.Add<Vavovi::Model::ClientTextInfo>(*typeInfo->Key(), text);
  game->HotpotSlots = {std::make_shared<Vavovi::Model::HotpotSlotItem>()};
  for (const auto& [key, state] : std::vector<std::pair<const char*, Vavovi::Model::LevelPlayState>>{
           {"M.1", Vavovi::Model::LevelPlayState::Cleared},
           {"M.2", Vavovi::Model::LevelPlayState::Cleared},
           {"M.3", Vavovi::Model::LevelPlayState::New}}) {
    auto record = std::make_shared<Vavovi::Model::PlayerLevelItem>();
    record->Level = std::string(key);
    record->State = state;
    game->MainLevels.push_back(record);
  }
  // The fixture's player has level 4, which would meet the condition from the start.
  game->CharacterLevel = 1;
  for (const auto& record : game->MainLevels) Vavovi::VavoviClientGlobal::DataCache()->Fix_AddMainLine(record);
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* door = world->FindFirstOfType<Vavovi::DoorComponent>(true);
  ASSERT_NE(door, nullptr);
  door->OpenDoor({});
  Frames(60);
  auto* dialog = world->FindFirstOfType<Vavovi::Game::MainLevelConditionDialogComponent>(true);
  ASSERT_NE(dialog, nullptr) << "the scene holds the condition window";
  auto* space = page->LevelItemSpace.Get();
  ASSERT_TRUE(space && space->ChildCount() >= 3);
  // Children count from 0, so this is the third island. The check on its displayed level below
  // confirms that it is M.3.
  auto* island = space->GetChild(2)->GetComponent<Gui_LevelIslandItemBehavior>();
  ASSERT_NE(island, nullptr);
  // Raises the click directly instead of going through the pointer, then gives the window 40
  // frames to appear or change.
  const auto tap = [&] {
    island->LevelButton.Get()->OnClick.Invoke();
    Frames(40);
  };
  // Counts just the start requests for M.3 over the whole test, so the 1 expected at the end also
  // proves that the earlier clicks sent none.
  const auto starts = [this] {
    int n = 0;
    for (const auto& p : client->Sent)
      if (auto body = p.Body.TryGetRef<Vavovi::Protocol::StartLevel>()) n += body->LevelKey == "M.3";
    return n;
  };
  auto* caption = dialog->ProgressText.Get();
  ASSERT_NE(caption, nullptr);
  auto* startLabel = dialog->StartButton.Get()->GetSceneObject().GetChild(0);  // its caption
  ASSERT_NE(startLabel, nullptr);

  // Level 1: the window shows the condition, 1/2 and a locked Start.
  ASSERT_NE(island->DisplayedData(), nullptr);
  ASSERT_EQ(island->DisplayedData()->Level, "M.3");
  ASSERT_NE(Vavovi::Model::ModelData::GetObject<Vavovi::Model::LevelConditionInfo>(Vessa::NullableString("M.3")), nullptr);
  {
    // Sends the dialog's request through the mapper by hand before the first tap. If the window is
    // not reached, the test stops here rather than at the tap, where the island could be at fault
    // too. Closing it again gives the tap a fresh start.
    auto probe = std::make_shared<Vavovi::ClientModel::MainLevelConditionDialogVo>();
    Vessa::Rez::RezMapper::Global()->Handle(probe);
    ASSERT_TRUE(dialog->Shown.Popped) << "the mapper reaches the scene's window";
    dialog->HandleClose();
  }
  tap();
  ASSERT_TRUE(dialog->Shown.Popped);
  EXPECT_SEEN(*world, &dialog->ConditionText.Get()->GetSceneObject());
  EXPECT_EQ(dialog->ConditionText.Get()->GetText(), "Reach character level 2");
  EXPECT_SEEN(*world, &caption->GetSceneObject());
  EXPECT_EQ(caption->GetText(), "1/2");
  EXPECT_SEEN(*world, startLabel);
  EXPECT_SEEN(*world, dialog->LockIcon.Get());
  EXPECT_SEEN(*world, &dialog->RewardText.Get()->GetSceneObject()) << "the gold it pays";
  EXPECT_FALSE(dialog->StartButton.Get()->Interactable());
  // Raises OnClick although the button is not interactable. The handler itself must therefore
  // refuse the start, and the window has to stay open.
  dialog->StartButton.Get()->OnClick.Invoke();
  Frames(40);
  EXPECT_EQ(starts(), 0) << "start is locked while the condition is not met";
  EXPECT_SEEN(*world, &dialog->ConditionText.Get()->GetSceneObject());
  dialog->CloseButton.Get()->OnClick.Invoke();
  Frames(60);
  EXPECT_NOT_SEEN(*world, &dialog->ConditionText.Get()->GetSceneObject()) << "close closes";
  EXPECT_EQ(starts(), 0) << "close only closes";

  // Level 2: met; Start closes the window and starts M.3.
  Vavovi::VavoviClientGlobal::DataCache()->Data()->CharacterLevel = 2;
  // The level changed while the window was closed, so this tap must work out the condition again
  // and not show the earlier "1/2".
  tap();
  EXPECT_EQ(caption->GetText(), "2/2");
  EXPECT_SEEN(*world, dialog->OkIcon.Get());
  EXPECT_FALSE(dialog->LockIcon.Get()->ActiveInHierarchy());
  ASSERT_SEEN(*world, startLabel);
  EXPECT_TRUE(dialog->StartButton.Get()->Interactable());
  dialog->StartButton.Get()->OnClick.Invoke();
  Frames(60);
  EXPECT_EQ(starts(), 1);
  EXPECT_NOT_SEEN(*world, &dialog->ConditionText.Get()->GetSceneObject());
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
