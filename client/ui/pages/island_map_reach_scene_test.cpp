// Everything on the shipped "MainUI" island map is in a finger's reach: the
// map opened on the ship shows the island the player goes on with in each
// of the three series, the finger drags the map from its sites at the
// bottom to the last island at the top and back, and each island and site
// dragged into view takes the tap that opens it. Drags and taps go through
// the world's pointer at what the window draws, as a player's would; an
// island's tap opens its condition window, whose Start starts the level.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/site_dialog.h"
#include "client/ui/items/site_items.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/level_island.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/ui/pages/level_tables_fixture_test.h"
#include "client/ui/pages/npc_icons.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/data_storage.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "game/rules/rule_tables.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "game/view/screens/window_components.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_records.h"
#include "model/player/game_data.h"
#include "model/quests/site_records.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/level_messages.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Zozad;
namespace Model = Vavovi::Model;
namespace QuestModel = Vavovi::QuestModel;

constexpr int kMainLevels = 30;

class ReachEconomy final : public Vessa::RootObject, public Vavovi::Game::IEconomyService {
public:
  const Vessa::Type& GetType() const override { return IEconomyService::StaticType(); }
  void TestGoldOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestVitalityOrDiamond(std::int32_t, ResultCallback cb) override { cb(Vavovi::Game::ConsumeState::Enough); }
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const Vessa::NullableString&, const Vessa::NullableString&, bool, ResultCallback) override {}
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
};

struct Dock {
  QuestModel::ShipPositionTypes Type;
  const char* Key;
};

// The sample world's three sites, all the player's; the thirty main levels
// with their rules; the player's records up to the level it goes on with.
class IslandMapReachScene : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    auto& z = Zozad::Get();
    z.ApplicationStarted.SetValue(true);
    z.GuiInputEnabled.SetValue(true);
    z.OpenDoorTargetPage.SetValue(Vavovi::Functions::PageId::Home);
    auto sites = std::make_shared<Vessa::DataCollection>(Vessa::NullableString("Sites"), Vessa::NullableString("Sites"));
    int row = 0;
    for (const auto& [key, npc] : std::vector<std::pair<std::string, std::string>>{
             {"S.1", "Npc.Bramble"}, {"S.2", "Npc.Juniper"}, {"S.3", "Npc.Thistle"}}) {
      auto info = std::make_shared<QuestModel::SiteInfo>();
      info->SiteNpc = npc;
      info->FogEnabled = key == "S.3";
      records_.Add<QuestModel::SiteInfo>(key, info);
      // The site window knows a site by its stored key and data id.
      auto object = std::make_shared<Vessa::DataObject>(Vessa::NullableString(key),
                                                        Vessa::NullableString(std::to_string(++row)));
      object->Add(info);
      sites->AddDataObject(object);
      auto mine = std::make_shared<QuestModel::PlayerSiteItem>();
      mine->Site = key;
      game_->Sites.push_back(mine);
    }
    Vessa::DataStorage::AddCollection(sites, Vessa::DataConflictMode::Override);
    levels_ = std::make_shared<PagesTesting::LevelTablesData>();
    levels_->MakeMainLevels(kMainLevels);
    std::string xml = "<Levels>";
    for (int n = 1; n <= kMainLevels; ++n) xml += "<LevelInfo><Key>M." + std::to_string(n) + "</Key></LevelInfo>";
    xml += "</Levels>";
    pugi::xml_document rules;
    ASSERT_TRUE(rules.load_string(xml.c_str()));
    Vavovi::Infos::LevelInfoManager::Global().ReadXml(rules.child("Levels"), true);
    // Each main level has its condition record, as the sample world's
    // have: a met one opens the island's window, whose Start starts it.
    for (int n = 1; n <= kMainLevels; ++n) {
      auto condition = std::make_shared<Model::LvCondition_CharacterLevel>();
      condition->Level = 1;
      auto info = std::make_shared<Model::LevelConditionInfo>();
      info->Condition = condition;
      records_.Add<Model::LevelConditionInfo>("M." + std::to_string(n), info);
    }
    game_->Id = 7;
    game_->CharacterLevel = 30;
    game_->HotpotSlots = {std::make_shared<Model::HotpotSlotItem>()};
  }
  void TearDown() override {
    for (auto& s : subs_) s->Dispose();
    subs_.clear();
    EndScene();
    Vavovi::Infos::LevelInfoManager::Global().Clear();
    Vessa::DataStorage::Clear(true);
  }

  // M.1 up to M.`current` in the player's records, the last new and the
  // others cleared, the ship at `dock`; the map opened from the home page.
  void Open(int current, Dock dock) {
    for (int n = 1; n <= current; ++n) {
      auto record = std::make_shared<Model::PlayerLevelItem>();
      record->Level = "M." + std::to_string(n);
      record->State = n < current ? Model::LevelPlayState::Cleared : Model::LevelPlayState::New;
      record->Star = n < current ? 3 : 0;
      game_->MainLevels.push_back(record);
    }
    auto ship = std::make_shared<QuestModel::ShipPositionItem>();
    ship->Type = dock.Type;
    if (dock.Key) ship->Key = std::string(dock.Key);
    game_->ShipPosition = ship;
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    auto economy = std::make_shared<ReachEconomy>();
    subs_.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::Game::IEconomyService>(
        std::shared_ptr<Vavovi::Game::IEconomyService>(economy, economy.get())));
    subs_.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::IDataService>(
        std::shared_ptr<Vavovi::IDataService>(levels_, levels_.get())));
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime(2027, 1, 1, 9, 0, 0)));
    cache->SetData(game_);
    for (const auto& record : game_->MainLevels) cache->Fix_AddMainLine(record);
    if (width_ == 720 && height_ == 1280) {
      ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    } else {
      Engine::SdlSettings settings;
      settings.Offscreen = true;
      settings.Audio = false;
      settings.Width = width_;
      settings.Height = height_;
      std::string error;
      backend_ = Engine::SdlBackend::Create(settings, &error);
      ASSERT_TRUE(backend_) << error;
      backend_->Attach(*world_);
    }
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    page_ = world_->FindFirstOfType<Gui_LevelIslandPageBehavior>(true);
    ASSERT_NE(page_, nullptr);
    auto* home = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
    ASSERT_NE(home, nullptr);
    page_->PerformDisplay(game_);
    home->OpenIsland();
    Frames(20);
  }

  const Engine::SceneObject* IslandButton(int n) const {
    auto* space = page_->LevelItemSpace.Get();
    if (!space || space->ChildCount() < n) return nullptr;
    auto* island = space->GetChild(n - 1)->GetComponent<Gui_LevelIslandItemBehavior>();
    auto* button = island ? island->LevelButton.Get() : nullptr;
    return button ? &button->GetSceneObject() : nullptr;
  }
  Gui_SiteBehavior* Site(const std::string& key) const {
    for (const auto& s : page_->Sites)
      if (auto* site = s.Get(); site && site->SiteId == key) return site;
    return nullptr;
  }
  const Engine::SceneObject* Portrait(const std::string& key) const {
    auto* site = Site(key);
    auto* npc = site ? site->Npc.Get() : nullptr;
    return npc ? npc->Find("Portrait") : nullptr;
  }

  // A press on the map's sea (nothing there takes a tap), the finger moved
  // by `by` pixels (y up) in twelve steps, held still, and lifted.
  void DragMap(float by) {
    const float width = static_cast<float>(world_->ScreenWidth());
    const float height = static_cast<float>(world_->ScreenHeight());
    const std::vector<Engine::DrawItem> list = Engine::BuildDrawList(*world_);
    const float fromY = height / 2 - by / 2;
    Engine::Vector2 from{width / 2, fromY};
    for (const float share : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
      const Engine::Vector2 at{width * share, fromY};
      bool free = true;
      for (const auto* o = Engine::TopmostDrawnAt(list, at); o && free; o = o->Parent())
        free = o->GetComponent<Engine::Selectable>() == nullptr;
      if (free) {
        from = at;
        break;
      }
    }
    auto& input = world_->GetInput();
    input.MovePointer(from);
    input.PressPointer(from);
    Frames(1);
    for (int i = 1; i <= 12; ++i) {
      input.MovePointer({from.x, from.y + by * static_cast<float>(i) / 12});
      Frames(1);
    }
    Frames(4);
    input.ReleasePointer({from.x, from.y + by});
    Frames(20);
  }
  // Drags the map toward `target`, at most 40 % of the window a drag, until
  // the player sees it; fails when a drag no longer moves it.
  ::testing::AssertionResult DragIntoView(const Engine::SceneObject* target) {
    if (!target) return ::testing::AssertionFailure() << "no such object";
    const float height = static_cast<float>(world_->ScreenHeight());
    for (int drag = 0; drag < 60; ++drag) {
      if (Engine::Testing::IsSeen(*world_, target)) return ::testing::AssertionSuccess();
      const Engine::Rect box = Engine::Testing::SeenBounds(*world_, *target);
      if (!(box.height > 0)) return ::testing::AssertionFailure() << Engine::Testing::PathOf(*target) << " draws nothing";
      DragMap(std::clamp(height / 2 - box.Center().y, -0.4f * height, 0.4f * height));
      const Engine::Rect after = Engine::Testing::SeenBounds(*world_, *target);
      if (std::abs(after.Center().y - box.Center().y) < 1 && !Engine::Testing::IsSeen(*world_, target))
        return ::testing::AssertionFailure() << Engine::Testing::PathOf(*target) << " stays at screen y "
                                             << box.Center().y << ": " << Engine::Testing::IsSeen(*world_, target).message();
    }
    return Engine::Testing::IsSeen(*world_, target);
  }
  void TapSeen(const Engine::SceneObject& target) {
    TapAt(Engine::Testing::SeenBounds(*world_, target).Center());
    Frames(30);
  }
  int StartsOf(const std::string& key) const {
    int n = 0;
    for (const auto& p : client_->Sent)
      if (auto body = p.Body.TryGetRef<Vavovi::Protocol::StartLevel>()) n += body->LevelKey == key;
    return n;
  }
  const Vavovi::SiteDialog* OpenSiteWindow() const {
    for (auto* dialog : world_->FindAllOfType<Vavovi::SiteDialog>(true))
      if (auto* window = dialog->GetComponent<Vavovi::PopUpWindowComponent>(); window && window->IsPoppedUp())
        return dialog;
    return nullptr;
  }

  Model::Testing::FakeModelData records_;
  std::shared_ptr<Model::GameData> game_ = std::make_shared<Model::GameData>();
  std::shared_ptr<PagesTesting::LevelTablesData> levels_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs_;
  Gui_LevelIslandPageBehavior* page_ = nullptr;
  // The window's shape in pixels.
  int width_ = 720, height_ = 1280;
};

// Where the player goes on in each series, with the ship where the road
// before it left it (the last island played, of the series before at a
// boundary).
struct IslandCase {
  int Island;
  Dock Ship;
};

void PrintTo(const IslandCase& c, std::ostream* os) { *os << "island " << c.Island; }

class IslandsInReach : public IslandMapReachScene, public ::testing::WithParamInterface<IslandCase> {};

TEST_P(IslandsInReach, TheMapOpensOnTheIslandAndAfterADragToTheSitesADragBackAndATapStartIt) {
  const IslandCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(c.Island, c.Ship));
  const auto* island = IslandButton(c.Island);
  ASSERT_NE(island, nullptr);
  EXPECT_SEEN(*world_, island) << "the map opened on the ship shows the island the player goes on with";
  ASSERT_TRUE(DragIntoView(Portrait("S.1"))) << "down to the market";
  ASSERT_TRUE(DragIntoView(island)) << "and back up";
  TapSeen(*island);
  auto* window = world_->FindFirstOfType<Vavovi::Game::MainLevelConditionDialogComponent>(true);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Shown.Popped) << "the tap opens the island's window";
  Keep("DUDOD_ISLANDREACH_SCREENSHOT");
  const auto* start = window->StartButton.Get();
  ASSERT_NE(start, nullptr);
  ASSERT_SEEN(*world_, start->GetSceneObject().Find("Caption"));
  TapOverlay(*start->GetSceneObject().Find("Caption"));
  Frames(40);
  EXPECT_EQ(StartsOf("M." + std::to_string(c.Island)), 1) << "its Start starts the island's level";
}

using Ship = QuestModel::ShipPositionTypes;
INSTANTIATE_TEST_SUITE_P(FirstTenthEleventhTwentyFirstAndLast, IslandsInReach,
                         ::testing::Values(IslandCase{1, {Ship::Homeland, nullptr}},
                                           IslandCase{10, {Ship::MainLineLevel, "M.9"}},
                                           IslandCase{11, {Ship::MainLineLevel, "M.10"}},
                                           IslandCase{21, {Ship::MainLineLevel, "M.20"}},
                                           IslandCase{30, {Ship::MainLineLevel, "M.29"}}),
                         [](const auto& info) { return "Island" + std::to_string(info.param.Island); });

// The dock of the portraits the map has scrolled away was drawn where no
// player saw it (its top row under the header, its foot row below the
// window's edge, every copy of a row on one spot) with its badge counts at
// 7 x 11 pixels. The map is moved over its reach and a screen beyond it at
// each end (so every portrait passes the band's top and its foot) in steps
// shorter than a portrait: at each position, every portrait whose middle
// lies under the header or below the window's lower edge has a docked copy
// the player sees, beside the other copies of its row, with its badge's
// count seen and each of its digits at least 16 pixels tall. A tap on each
// copy moves the map to its portrait.
TEST_F(IslandMapReachScene, EveryPortraitScrolledAwayIsDockedWithItsBadgeSeen) {
  ASSERT_NO_FATAL_FAILURE(Open(1, {Ship::Homeland, nullptr}));
  auto* dock = world_->FindFirstOfType<NpcIconDockView>(true);
  ASSERT_NE(dock, nullptr);
  ASSERT_EQ(dock->NpcIcons.size(), 3u) << "a portrait for each site";
  // Each portrait's badge with a count of two figures, told to the dock
  // as a site tells it.
  for (std::size_t i = 0; i < dock->NpcIcons.size(); ++i) {
    auto* real = dock->NpcIcons[i].Get();
    ASSERT_NE(real, nullptr);
    real->UpdateNumTips(static_cast<std::int32_t>(12 + i), i == 0);
    Zozad::Get().GuiOnNpcIconUpdated.Invoke(Vessa::NullableString(real->NpcId));
  }
  Frames(2);
  auto* header = world_->Find("Canvas/MainUI/Header");
  ASSERT_NE(header, nullptr);
  const Engine::Rect headerBox = Engine::Testing::SeenBounds(*world_, *header);
  ASSERT_GT(headerBox.height, 0);
  // The page's foot in the window: where the camera's view ends.
  Engine::Rect pageBox{};
  for (const Engine::DrawItem& d : Engine::BuildDrawList(*world_))
    if (Engine::ItemOwner(d) == &page_->GetSceneObject()) pageBox = Engine::Intersect(Engine::ItemBounds(d), d.Clip);
  ASSERT_GT(pageBox.height, 0);
  const float bandTop = headerBox.yMin(), bandFoot = pageBox.yMin();

  auto portraitOf = [](Gui_NpcIconBehavior* icon) -> const Engine::SceneObject* {
    return icon ? icon->GetSceneObject().Find("Portrait") : nullptr;
  };
  auto* content = page_->MainLevelObject.Get();
  ASSERT_NE(content, nullptr);
  auto& map = content->GetSceneObject().GetTransform();
  const Engine::Vector3 rest = map.LocalPosition();
  auto* drag = content->GetSceneObject().GetComponent<LevelScreenDragPageComponent>();
  ASSERT_NE(drag, nullptr);
  const float screen = static_cast<float>(world_->ScreenHeight());
  const float lowest = std::min(drag->MaxY, rest.y) - screen, highest = std::max(drag->MinY, rest.y) + screen;
  int docked[2] = {0, 0};
  for (float y = lowest; y <= highest + 0.5f; y += 40) {
    map.SetLocalPosition({rest.x, y, rest.z});
    Frames(1);
    for (int side = 0; side < 2; ++side) {
      std::vector<Engine::Rect> row;
      for (std::size_t i = 0; i < dock->NpcIcons.size(); ++i) {
        const auto* real = portraitOf(dock->NpcIcons[i].Get());
        ASSERT_NE(real, nullptr);
        if (!real->ActiveInHierarchy()) continue;
        const float middle = Engine::Testing::SeenBounds(*world_, *real).Center().y;
        const bool away = side == 0 ? middle > bandTop : middle < bandFoot;
        if (!away) continue;
        SCOPED_TRACE(testing::Message() << (side == 0 ? "top" : "foot") << " dock, portrait " << i << ", map y " << y);
        auto* copy = side == 0 ? dock->CopyUp(i) : dock->CopyDown(i);
        ASSERT_NE(copy, nullptr);
        const auto* face = portraitOf(copy);
        ASSERT_SEEN(*world_, face) << "the portrait scrolled away is docked";
        ++docked[side];
        const Engine::Rect box = Engine::Testing::SeenBounds(*world_, *face);
        for (const Engine::Rect& other : row) {
          const Engine::Rect both = Engine::Intersect(box, other);
          EXPECT_FALSE(both.width > 0 && both.height > 0) << "a docked copy lies over another";
        }
        row.push_back(box);
        const auto* digits = copy->NumTipsText.Get();
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->text(), std::to_string(12 + i));
        std::size_t figures = 0;
        for (const auto& glyphRef : digits->Images()) {
          const Engine::Image* glyph = glyphRef.Get();
          if (!glyph || !glyph->GetSceneObject().ActiveInHierarchy()) continue;
          ++figures;
          EXPECT_SEEN(*world_, &glyph->GetSceneObject());
          EXPECT_GE(Engine::Testing::SeenBounds(*world_, glyph->GetSceneObject()).height, 16.0f)
              << "a badge digit at the 16-pixel floor";
        }
        EXPECT_EQ(figures, 2u) << "a glyph for each figure of the count";
      }
    }
  }
  EXPECT_GT(docked[0], 0) << "portraits passed the top dock";
  EXPECT_GT(docked[1], 0) << "portraits passed the foot dock";

  // A tap on a docked copy brings its portrait into view.
  for (std::size_t i = 0; i < dock->NpcIcons.size(); ++i) {
    const auto* real = portraitOf(dock->NpcIcons[i].Get());
    if (!real->ActiveInHierarchy()) continue;
    SCOPED_TRACE(testing::Message() << "portrait " << i);
    map.SetLocalPosition(rest);
    Frames(2);
    ASSERT_TRUE(DragIntoView(real));
    // The map moved a screen down, so the portrait lies below the window.
    map.SetLocalPosition(map.LocalPosition() - Engine::Vector3{0, screen, 0});
    Frames(2);
    const auto* face = portraitOf(dock->CopyDown(i));
    ASSERT_SEEN(*world_, face);
    TapSeen(*face);
    Frames(60);
    EXPECT_SEEN(*world_, real) << "the tap on the docked copy moved the map to the portrait";
  }
  Keep("DUDOD_NPCDOCK_SCREENSHOT");
}

// The map moved so that portrait `i` lies in view, docked at the top and
// docked at the foot: the map's local y for each, found in steps shorter
// than a portrait.
struct PortraitPlaces {
  float InView = NAN, DockedUp = NAN, DockedDown = NAN;
};

PortraitPlaces FindPlaces(Engine::World& world, Engine::Transform& map, const LevelScreenDragPageComponent& drag,
                          const NpcIconDockView& dock, std::size_t i) {
  PortraitPlaces places;
  const Engine::Vector3 rest = map.LocalPosition();
  const float screen = static_cast<float>(world.ScreenHeight());
  const float lowest = std::min(drag.MaxY, rest.y) - screen, highest = std::max(drag.MinY, rest.y) + screen;
  const auto* real = dock.NpcIcons[i].Get();
  for (float y = lowest; y <= highest + 0.5f; y += 40) {
    map.SetLocalPosition({rest.x, y, rest.z});
    world.Step(1.0 / 60);
    if (std::isnan(places.DockedUp) && dock.CopyUp(i)->GetSceneObject().ActiveInHierarchy()) places.DockedUp = y;
    if (std::isnan(places.DockedDown) && dock.CopyDown(i)->GetSceneObject().ActiveInHierarchy()) places.DockedDown = y;
    if (std::isnan(places.InView) && real && Engine::Testing::IsSeen(world, real->GetSceneObject().Find("Portrait")))
      places.InView = y;
  }
  map.SetLocalPosition(rest);
  return places;
}

// A portrait shows its quest mark, its badge and its new mark together in
// some of its states (a main quest beside other quests, a completed quest
// beside a main one): in every such state the portrait on the map and each
// of its docked copies show every mark it holds whole, each seen and none
// over another. (The copies at three quarters of the portrait's size ran
// the quest mark into the badge.)
TEST_F(IslandMapReachScene, EveryDockedStateShowsEachOfItsMarksClearOfTheOthers) {
  ASSERT_NO_FATAL_FAILURE(Open(1, {Ship::Homeland, nullptr}));
  auto* dock = world_->FindFirstOfType<NpcIconDockView>(true);
  ASSERT_NE(dock, nullptr);
  auto* content = page_->MainLevelObject.Get();
  ASSERT_NE(content, nullptr);
  auto& map = content->GetSceneObject().GetTransform();
  auto* drag = content->GetSceneObject().GetComponent<LevelScreenDragPageComponent>();
  ASSERT_NE(drag, nullptr);
  QuestModel::SiteInfo side;
  side.FavFood = Model::PetFoodType::Crab;
  struct State {
    const char* Name;
    std::function<void(Gui_NpcIconBehavior&)> Apply;
  };
  const State states[] = {
      {"an important badge", [](Gui_NpcIconBehavior& n) { n.UpdateNumTips(12, true); }},
      {"an ordinary badge", [](Gui_NpcIconBehavior& n) { n.UpdateNumTips(3, false); }},
      {"the main quest's mark", [](Gui_NpcIconBehavior& n) { n.ShowMainQuest(); }},
      {"a side quest's mark", [&](Gui_NpcIconBehavior& n) { n.ShowSideQuest(side); }},
      {"the main mark and the ordinary badge", [](Gui_NpcIconBehavior& n) {
         n.ShowMainQuest();
         n.UpdateNumTips(3, false);
       }},
      {"the main mark and the important badge", [](Gui_NpcIconBehavior& n) {
         n.ShowMainQuest();
         n.UpdateNumTips(12, true);
       }},
      {"the side mark and the important badge", [&](Gui_NpcIconBehavior& n) {
         n.ShowSideQuest(side);
         n.UpdateNumTips(12, true);
       }},
      {"the main mark, the badge and the new mark", [](Gui_NpcIconBehavior& n) {
         n.ShowMainQuest();
         n.UpdateNumTips(12, true);
         n.SetNewIconVisible(true);
       }},
  };
  for (std::size_t i = 0; i < dock->NpcIcons.size(); ++i) {
    auto* real = dock->NpcIcons[i].Get();
    ASSERT_NE(real, nullptr);
    if (!real->GetSceneObject().ActiveInHierarchy()) continue;
    SCOPED_TRACE(testing::Message() << "portrait " << i);
    const PortraitPlaces places = FindPlaces(*world_, map, *drag, *dock, i);
    ASSERT_FALSE(std::isnan(places.InView)) << "the portrait comes into view";
    ASSERT_FALSE(std::isnan(places.DockedUp)) << "and is docked at the top";
    ASSERT_FALSE(std::isnan(places.DockedDown)) << "and at the foot";
    const Engine::Vector3 rest = map.LocalPosition();
    for (const State& state : states) {
      SCOPED_TRACE(state.Name);
      real->HideNumTips();
      real->HideQuest();
      real->SetNewIconVisible(false);
      state.Apply(*real);
      Zozad::Get().GuiOnNpcIconUpdated.Invoke(Vessa::NullableString(real->NpcId));
      const struct {
        const char* Where;
        float Y;
        Gui_NpcIconBehavior* Icon;
      } views[] = {{"on the map", places.InView, real},
                   {"docked at the top", places.DockedUp, dock->CopyUp(i)},
                   {"docked at the foot", places.DockedDown, dock->CopyDown(i)}};
      for (const auto& v : views) {
        SCOPED_TRACE(v.Where);
        map.SetLocalPosition({rest.x, v.Y, rest.z});
        Frames(2);
        ASSERT_NE(v.Icon, nullptr);
        std::vector<std::pair<const char*, const Engine::SceneObject*>> shown;
        for (const auto& [name, part] : {std::pair<const char*, const Engine::SceneObject*>{"the quest mark", v.Icon->QuestIcon.Get() ? &v.Icon->QuestIcon.Get()->GetSceneObject() : nullptr},
                                         {"the badge", v.Icon->NumTipsGroup.Get()},
                                         {"the new mark", v.Icon->NewIcon.Get()}}) {
          ASSERT_NE(part, nullptr) << name;
          if (part->ActiveInHierarchy()) shown.emplace_back(name, part);
        }
        // The copy shows what its portrait shows.
        EXPECT_EQ(v.Icon->NumTipsGroup.Get()->ActiveInHierarchy(), real->NumTipsGroup.Get()->ActiveInHierarchy());
        EXPECT_EQ(v.Icon->QuestIcon.Get()->GetSceneObject().ActiveInHierarchy(),
                  real->QuestIcon.Get()->GetSceneObject().ActiveInHierarchy());
        ASSERT_FALSE(shown.empty());
        for (std::size_t a = 0; a < shown.size(); ++a) {
          EXPECT_SEEN(*world_, shown[a].second) << shown[a].first;
          const Engine::Rect box = Engine::Testing::SeenBounds(*world_, *shown[a].second);
          for (std::size_t b = a + 1; b < shown.size(); ++b) {
            const Engine::Rect both = Engine::Intersect(box, Engine::Testing::SeenBounds(*world_, *shown[b].second));
            EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f)
                << shown[a].first << " and " << shown[b].first << " overlap by " << both.width << " x " << both.height;
          }
        }
      }
      map.SetLocalPosition(rest);
    }
  }
}

// Each kind of quest mark (the main quest's, and a side quest's by the
// site's favourite food) is a picture of its own: its middle is drawn, not
// one flat colour as a placeholder disc's, and no two kinds look alike.
// The site window's quest rows show the same marks.
TEST_F(IslandMapReachScene, EveryQuestKindsMarkIsADrawnPictureOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(Open(1, {Ship::Homeland, nullptr}));
  auto* site = Site("S.1");
  ASSERT_NE(site, nullptr);
  auto* npcObject = site->Npc.Get();
  ASSERT_NE(npcObject, nullptr);
  auto* npc = npcObject->GetComponent<Gui_NpcIconBehavior>();
  ASSERT_NE(npc, nullptr);
  ASSERT_TRUE(DragIntoView(npcObject->Find("Portrait")));
  auto* mark = npc->QuestIcon.Get();
  ASSERT_NE(mark, nullptr);
  ASSERT_EQ(mark->sprites.size(), 8u) << "the main quest's mark and one for each food but the first";
  // The quest row's mark names the same pictures in the same order.
  const Engine::SceneObject* row = world_->GetResources().FindTemplate("GuiItems/QuestItem");
  ASSERT_NE(row, nullptr);
  const Engine::SceneObject* rowMark = row->Find("QuestTypeIcon");
  ASSERT_NE(rowMark, nullptr);
  const auto* rowImage = rowMark->GetComponent<Vessa::Extensions::Tessel::IndexedImage>();
  ASSERT_NE(rowImage, nullptr);
  ASSERT_EQ(rowImage->sprites.size(), mark->sprites.size());
  for (std::size_t k = 0; k < mark->sprites.size(); ++k)
    EXPECT_EQ(rowImage->sprites[k] ? rowImage->sprites[k]->Name : "", mark->sprites[k] ? mark->sprites[k]->Name : "");

  npc->HideNumTips();
  npc->SetNewIconVisible(false);
  npc->ShowMainQuest();
  // The glow is the main mark's, over it; it is left out of the look.
  if (auto* glow = npc->QuestLight.Get()) glow->GetSceneObject().SetActive(false);
  std::vector<std::vector<float>> looks;
  for (std::size_t k = 0; k < mark->sprites.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "mark " << k << " " << (mark->sprites[k] ? mark->sprites[k]->Name : "null"));
    ASSERT_NE(mark->sprites[k], nullptr);
    EXPECT_FALSE(mark->sprites[k]->File.empty()) << "a picture";
    mark->UpdateIndex(static_cast<int>(k));
    Frames(2);
    ASSERT_SEEN(*world_, &mark->GetSceneObject());
    const Engine::Rect box = Engine::Testing::SeenBounds(*world_, mark->GetSceneObject());
    const Engine::Rect middle{box.x + box.width / 4, box.y + box.height / 4, box.width / 2, box.height / 2};
    const auto pixels = backend_->ReadPixels();
    EXPECT_GT(PagesTesting::ContrastInside(pixels, middle), 1.5f) << "the mark's middle is drawn, not one flat colour";
    // Its look: the grey of each pixel of the box, on a grid of 12 x 12.
    std::vector<float> look;
    for (int gy = 0; gy < 12; ++gy)
      for (int gx = 0; gx < 12; ++gx) {
        const int x = static_cast<int>(box.xMin() + (gx + 0.5f) * box.width / 12);
        const int y = static_cast<int>(box.yMin() + (gy + 0.5f) * box.height / 12);
        if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height) continue;
        const auto* p = &pixels.Rgba[(static_cast<std::size_t>(pixels.Height - 1 - y) * pixels.Width + x) * 4];
        for (int c = 0; c < 3; ++c) look.push_back(static_cast<float>(p[c]));
      }
    for (std::size_t other = 0; other < looks.size(); ++other) {
      float apart = 0;
      for (std::size_t n = 0; n < look.size() && n < looks[other].size(); ++n) apart += std::abs(look[n] - looks[other][n]);
      EXPECT_GT(apart / static_cast<float>(look.size()), 8.0f) << "looks like mark " << other;
    }
    looks.push_back(look);
  }
}

class SitesInReach : public IslandMapReachScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(SitesInReach, FromTheShipAtTheLastIslandTheSiteIsDraggedIntoViewAndATapOpensItsWindow) {
  const std::string key = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(kMainLevels, {Ship::MainLineLevel, "M.29"}));
  const auto* portrait = Portrait(key);
  ASSERT_NE(portrait, nullptr);
  EXPECT_NOT_SEEN(*world_, portrait) << "the sites lie far below the last island";
  ASSERT_TRUE(DragIntoView(portrait));
  EXPECT_EQ(OpenSiteWindow(), nullptr);
  TapSeen(*portrait);
  const auto* window = OpenSiteWindow();
  ASSERT_NE(window, nullptr) << "the tap opens the site's window";
  EXPECT_EQ(window->SiteId(), key);
}

INSTANTIATE_TEST_SUITE_P(EverySite, SitesInReach, ::testing::Values("S.1", "S.2", "S.3"),
                         [](const auto& info) { return std::string("S") + std::string(info.param).substr(2); });

struct WindowShape {
  int Width, Height;
};

void PrintTo(const WindowShape& s, std::ostream* os) { *os << s.Width << "x" << s.Height; }

class BackButtonClear : public IslandMapReachScene, public ::testing::WithParamInterface<WindowShape> {};

// The map's Back button stays where it is while the map scrolls under it:
// at no position of the map does it cover a button the map holds, the
// islands of the three series, the sites' portraits, the solo adventures
// and a quest and a resource island at each of their places. The map is
// moved over its whole reach in steps shorter than any button's height, so
// every button passes the Back button's row.
TEST_P(BackButtonClear, TheBackButtonCoversNoIslandAtAnyPositionOfTheMap) {
  width_ = GetParam().Width;
  height_ = GetParam().Height;
  ASSERT_NO_FATAL_FAILURE(Open(1, {Ship::Homeland, nullptr}));
  auto* back = page_->ButtonBack.Get();
  ASSERT_NE(back, nullptr);
  auto* content = page_->MainLevelObject.Get();
  ASSERT_NE(content, nullptr);
  // Every series' islands, and the islands the quests and the resource
  // battles place, one of each at each of their places.
  auto* space = page_->LevelItemSpace.Get();
  ASSERT_NE(space, nullptr);
  for (int i = 0; i < space->ChildCount(); ++i) space->GetChild(i)->SetActive(true);
  for (const auto& slot : page_->SoloAdventures)
    if (auto* solo = slot.Get()) solo->GetSceneObject().SetActive(true);
  auto* locators = page_->Locators.Get();
  ASSERT_NE(locators, nullptr);
  ASSERT_NE(page_->QuestIslandPrefab.Get(), nullptr);
  ASSERT_NE(page_->ResourceIslandPrefab.Get(), nullptr);
  for (int i = 0; i < locators->ChildCount(); ++i) {
    auto* locator = locators->GetChild(i);
    const bool quest = locator->Name().rfind("Loc_", 0) == 0;
    auto& prefab = quest ? page_->QuestIslandPrefab.Get()->GetSceneObject()
                         : page_->ResourceIslandPrefab.Get()->GetSceneObject();
    auto* copy = world_->Instantiate(&prefab);
    ASSERT_NE(copy, nullptr);
    copy->SetParent(locator, false);
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
  }
  Frames(2);
  std::vector<const Engine::SceneObject*> buttons;
  std::vector<Engine::Selectable*> selectables;
  content->GetSceneObject().GetComponentsInChildren<Engine::Selectable>(selectables);
  for (auto* s : selectables)
    if (s->GetSceneObject().ActiveInHierarchy()) buttons.push_back(&s->GetSceneObject());
  ASSERT_GT(buttons.size(), 30u) << "the map's buttons";
  auto& map = content->GetSceneObject().GetTransform();
  const Engine::Vector3 rest = map.LocalPosition();
  auto* drag = content->GetSceneObject().GetComponent<LevelScreenDragPageComponent>();
  ASSERT_NE(drag, nullptr);
  const float lowest = std::min(drag->MaxY, rest.y), highest = std::max(drag->MinY, rest.y);
  int positions = 0;
  for (float y = lowest; y <= highest + 0.5f; y += 40) {
    ++positions;
    map.SetLocalPosition({rest.x, y, rest.z});
    const std::vector<Engine::DrawItem> list = Engine::BuildDrawList(*world_);
    Engine::Rect backBox{};
    std::vector<std::pair<const Engine::SceneObject*, Engine::Rect>> drawn;
    for (const Engine::DrawItem& d : list) {
      const Engine::SceneObject* owner = Engine::ItemOwner(d);
      if (!owner) continue;
      const Engine::Rect box = Engine::Intersect(Engine::ItemBounds(d), d.Clip);
      if (!(box.width > 0 && box.height > 0)) continue;
      if (owner == &back->GetSceneObject()) backBox = box;
      for (const auto* b : buttons)
        if (owner == b) drawn.emplace_back(b, box);
    }
    ASSERT_GT(backBox.width, 0) << "the Back button is drawn at map y " << y;
    for (const auto& [button, box] : drawn) {
      const Engine::Rect both = Engine::Intersect(backBox, box);
      EXPECT_FALSE(both.width > 0 && both.height > 0)
          << "at map y " << y << " the Back button covers " << Engine::Testing::PathOf(*button);
    }
  }
  EXPECT_GT(positions, 100) << "the map's reach";
  map.SetLocalPosition(rest);
}

INSTANTIATE_TEST_SUITE_P(EveryWindowShape, BackButtonClear,
                         ::testing::Values(WindowShape{720, 1280}, WindowShape{540, 960}, WindowShape{1024, 1024}),
                         [](const auto& info) {
                           return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

}  // namespace
}  // namespace VavoviScripts::GuiComponent
