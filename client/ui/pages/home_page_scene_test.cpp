// The home page of the shipped "MainUI" scene under a finger: where its
// column puts the hotpots, the tabs and the lists against the header and
// the navigation bar, and what a tap on a hotpot tile reaches through the
// pack's own tile template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/activity_dialogs.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/items/hotpot_items.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/items/battle_rows.h"
#include "client/ui/items/cat_items.h"
#include "client/ui/items/cooking_items.h"
#include "client/ui/items/mail_items.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/ui/items/tv_rows.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/ui/pages/screen_drag.h"
#include "framework/data/data_storage.h"
#include "framework/engine/localization_manager.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "client/entry/card_image_component.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

class HomeSceneFixture : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override { Load(); }
  void Load() {
    StartGlobals();
    Vavovi::Zozad::Get().DisableHotpotLostNotice.SetValue(true);
    auto hotpot = std::make_shared<Model::HotpotInfo>();
    hotpot->ImageKey = std::string("1");
    hotpot->Type = Model::HotpotTypes::Gold;
    hotpot->CookingDuration = 60;
    data_.Add("Hotpot.N", hotpot);
    auto levels = std::make_shared<Model::ValueLevelUpInfo>();
    levels->LevelUps = {1, 1, 1, 1, 1, 9};
    data_.Add("Curve.HL", levels);
    auto game = std::make_shared<Model::DudodGameConfig>();
    game->HotpotSlotOpenLevels = std::string("Curve.HL");
    Model::DudodGameConfig::SetDefault(game);

    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    save_ = std::make_shared<Model::GameData>();
    save_->CharacterLevel = 1;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(save_);
    // The login's notifications, in the cache before the main screen loads,
    // and the game server entered: the page shows the season tab as it
    // starts, before its other lists had a frame to start in.
    Vavovi::VavoviClientGlobal::DataCache()->RebuildBattleNotifyItems(&notifications_);
    Vavovi::Zozad::Get().IsInGameServer.SetValue(true);

    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    home_ = world_->Find("Canvas/MainUI/Pages/Strip/HomePage");
    ASSERT_NE(home_, nullptr);
    for (auto* page : world_->FindAllOfType<ScreenDragPageComponent>(true))
      if (&page->GetSceneObject() == home_) page_ = page;
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override { Unload(); }
  void Unload() {
    Vavovi::Zozad::Get().IsInGameServer.SetValue(false);
    EndScene();
    Model::DudodGameConfig::SetDefault(nullptr);
  }
  // The page at `y`, as the GUI module's page moves leave it (they move it
  // to a place, not by a distance); 0 or anything above its top rest is
  // that rest.
  void ScrollTo(float y) {
    page_->ResetPosition();
    auto& t = page_->GetTransform();
    const auto at = t.LocalPosition();
    t.SetLocalPosition({at.x, std::max(at.y, y), at.z});
    Frames(2);
  }
  // The camera of the main screen's canvas (null for an overlay canvas).
  const Engine::Camera* CanvasCamera() const {
    auto* canvas = home_->GetComponentInParent<Engine::Canvas>();
    return canvas ? canvas->GetCamera() : nullptr;
  }
  Engine::Vector2 ScreenOf(const Engine::SceneObject& o) const {
    return Engine::Canvas::WorldToScreenPoint(CanvasCamera(), o.GetTransform().Position());
  }
  // The screen rows (origin bottom) of an object's top and bottom edges.
  std::pair<float, float> ScreenSpan(const char* path) const {
    auto* o = world_->Find(path);
    EXPECT_NE(o, nullptr) << path;
    auto* r = o ? o->GetRectTransform() : nullptr;
    EXPECT_NE(r, nullptr) << path;
    if (!r) return {0, 0};
    const auto corners = r->GetWorldCorners();
    return {Engine::Canvas::WorldToScreenPoint(CanvasCamera(), corners[1]).y,
            Engine::Canvas::WorldToScreenPoint(CanvasCamera(), corners[0]).y};
  }
  void Tap(Engine::Vector2 at) {
    auto& input = world_->GetInput();
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    input.ReleasePointer(at);
    Frames(1);
  }
  // The screen rows (origin bottom) of an object's top and bottom edges.
  std::pair<float, float> ScreenSpanOf(const Engine::SceneObject& o) const {
    const auto corners = o.GetRectTransform()->GetWorldCorners();
    return {Engine::Canvas::WorldToScreenPoint(CanvasCamera(), corners[1]).y,
            Engine::Canvas::WorldToScreenPoint(CanvasCamera(), corners[0]).y};
  }
  // What a digit row draws: the union of its glyphs.
  Engine::Rect DigitsBounds(const Vessa::Extensions::Tessel::DigiImageGroup& digits) const {
    Engine::Rect box;
    for (const auto& glyph : digits.Images()) {
      const auto* image = glyph.Get();
      if (!image) continue;
      const Engine::Rect r = Engine::Testing::SeenBounds(*world_, image->GetSceneObject());
      if (!(r.width > 0)) continue;
      if (!(box.width > 0)) {
        box = r;
        continue;
      }
      const float x0 = std::min(box.xMin(), r.xMin()), x1 = std::max(box.xMax(), r.xMax());
      const float y0 = std::min(box.yMin(), r.yMin()), y1 = std::max(box.yMax(), r.yMax());
      box = {x0, y0, x1 - x0, y1 - y0};
    }
    return box;
  }
  Gui_Group_HotpotSlotBehavior* Hotpots() {
    auto* o = home_->Find("HotpotSlots");
    return o ? o->GetComponent<Gui_Group_HotpotSlotBehavior>() : nullptr;
  }
  static std::shared_ptr<Model::HotpotSlotItem> Slot(Model::HotpotSlotStates state) {
    auto slot = std::make_shared<Model::HotpotSlotItem>();
    slot->State = state;
    slot->Hotpot = std::string("Hotpot.N");
    return slot;
  }

  Model::Testing::FakeModelData data_;
  std::shared_ptr<Model::GameData> save_;
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> notifications_;
  Engine::SceneObject* home_ = nullptr;
  ScreenDragPageComponent* page_ = nullptr;
};

// The page opens scrolled to the hotpots when one can be cooked (250, the
// GUI module's hotpot move); from there the player's name, the cats beside
// the castle, the level, the islands button with its caption, the hotpot
// slots and the four tabs are all seen between the header and the
// navigation bar, and at the top of the page the stoves are in view under
// the Play and Battle buttons.
TEST_F(HomeSceneFixture, AtRestTheNameCatsLevelHotpotsAndTabsAreSeenBetweenTheBars) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  save_->PlayerName = std::string("Old Ladle");
  page->PerformDisplay(save_);
  ScrollTo(250);
  for (const char* path : {"UserName", "RankText", "LevelText", "CharacterLevelBar/Caption", "IslandBtn",
                           "IslandBtn/Caption", "Castle", "PlayBtn/Caption", "ChallengeBtn/Caption",
                           "CatSlots/SeasonCat/Body", "DefenseSetupButton/Caption", "Tabs/SeasonBtn/Caption",
                           "Tabs/MailButton/Caption"}) {
    SCOPED_TRACE(path);
    EXPECT_SEEN(*world_, home_->Find(path));
  }
  // The four cats show only once their game systems open, which this save
  // has not: where they stand is between the bars.
  {
    const auto header = ScreenSpan("Canvas/MainUI/Header");
    const auto navi = ScreenSpan("Canvas/MainUI/NaviBar");
    for (const char* cat : {"GoldCat", "RingCat", "ChallengeCat", "ProtectCat"}) {
      SCOPED_TRACE(cat);
      for (const char* part : {"/Body", "/Msg"}) {
        const std::string path = std::string("CatSlots/") + cat + part;
        auto* o = home_->Find(path);
        if (!o) continue;  // the challenge cat has no caption
        const auto span = ScreenSpanOf(*o);
        EXPECT_LE(span.first, header.second) << path << " reaches under the header";
        EXPECT_GE(span.second, navi.first) << path << " reaches under the navigation bar";
      }
    }
  }
  // The turning halo never reaches the islands caption, whatever its angle.
  auto* halo = home_->Find("CatSlots/SeasonCat/Halo");
  ASSERT_NE(halo, nullptr);
  for (int i = 0; i < 8; ++i) {
    Frames(10);
    const Engine::Rect caption = Engine::Testing::SeenBounds(*world_, *home_->Find("IslandBtn/Caption"));
    const Engine::Rect turned = Engine::Testing::SeenBounds(*world_, *halo);
    EXPECT_TRUE(turned.xMax() <= caption.xMin() || turned.xMin() >= caption.xMax() ||
                turned.yMax() <= caption.yMin() || turned.yMin() >= caption.yMax())
        << "frame " << i * 10;
    EXPECT_SEEN(*world_, home_->Find("IslandBtn/Caption"));
  }

  const auto header = ScreenSpan("Canvas/MainUI/Header");
  const auto navi = ScreenSpan("Canvas/MainUI/NaviBar");
  struct Case {
    const char* Name;
    float Scroll;
    std::vector<const char*> InView;
  };
  const std::string p = "Canvas/MainUI/Pages/Strip/HomePage/";
  const std::vector<std::string> tabs = {p + "Tabs/SeasonBtn", p + "Tabs/BattleStateBtn", p + "Tabs/TVBattleStateBtn",
                                         p + "Tabs/MailButton"};
  const std::string stoves = p + "StoveSlots", play = p + "PlayBtn", battle = p + "ChallengeBtn";
  const Case cases[] = {
      {"the top of the page", 0, {play.c_str(), battle.c_str(), stoves.c_str()}},
      {"scrolled to the hotpots", 250,
       {stoves.c_str(), tabs[0].c_str(), tabs[1].c_str(), tabs[2].c_str(), tabs[3].c_str()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ScrollTo(c.Scroll);
    for (const char* path : c.InView) {
      const auto span = ScreenSpan(path);
      EXPECT_LE(span.first, header.second) << path << " reaches under the header";
      EXPECT_GE(span.second, navi.first) << path << " reaches under the navigation bar";
    }
  }
  // At its top rest the page's first row stands just under the header: no
  // empty band above it, and none of the page's own rows under the header.
  // (The empty area is the page's ground.)
  ScrollTo(0);
  std::vector<std::pair<float, float>> rows;  // (top, bottom), screen rows up
  for (int i = 0; i < home_->ChildCount(); ++i) {
    const Engine::SceneObject* row = home_->GetChild(i);
    if (!row->ActiveInHierarchy() || row->Name() == "EmptyAeraBtn") continue;
    const auto* r = row->GetRectTransform();
    if (!r || r->SizeDelta().y <= 0) continue;
    const auto span = ScreenSpanOf(*row);
    EXPECT_LE(span.first, header.second + 0.5f) << row->Name() << " reaches under the header at the top";
    rows.push_back(span);
  }
  // Down from the header to the page's upper rows: every stretch of the
  // view is some row's, bar gaps a row's margin wide.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  float reached = header.second;
  for (const auto& [top, bottom] : rows) {
    if (top < ScreenSpan(play.c_str()).second) break;
    EXPECT_LE(reached - top, 40.0f) << "an empty band of " << reached - top << " px above the row from " << top;
    reached = std::min(reached, bottom);
  }
  // The hotpot slots sit between the stoves and the tabs.
  auto* group = Hotpots();
  ASSERT_NE(group, nullptr);
  group->PerformDisplay({Slot(Model::HotpotSlotStates::HasHotpot)});
  ScrollTo(250);
  auto* slot = group->GetSlotBehaviorAt(0);
  ASSERT_NE(slot, nullptr);
  const float y = ScreenOf(slot->GetSceneObject()).y;
  EXPECT_LT(y, ScreenSpan(stoves.c_str()).second);
  EXPECT_GT(y, ScreenSpan(tabs[0].c_str()).first);
  EXPECT_GE(y, navi.first);
}

// The home page in a shipped language: the player's language as the start
// scene reads it, and the language's texts (from the built-in pack) among
// the page's records, so that its labels take their own lengths and fonts.
class HomeSceneLanguages : public HomeSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(&prefs_);
    prefs_.SetString("Language", GetParam());
    Vessa::DataStorage::Clear(true);
    const std::string file = std::string(GetParam()) + ".json";
    std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / file, std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(json.empty()) << file;
    Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    std::size_t texts = 0;
    for (const std::string& key : Vessa::DataStorage::GetKeys<Model::ClientTextInfo>())
      if (auto text = Vessa::DataStorage::GetObject<Model::ClientTextInfo>(key)) {
        data_.Add(key, std::move(text));
        ++texts;
      }
    ASSERT_GT(texts, 100u) << file;
    HomeSceneFixture::SetUp();
  }
  void TearDown() override {
    HomeSceneFixture::TearDown();
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr);
    Vessa::DataStorage::Clear(true);
  }
  Engine::Preferences prefs_{std::filesystem::path("/nonexistent/dudod-home-page-test/prefs.json")};
};

// A finger drags the home page from each place it rests at (its top, the
// hotpots' scroll, a tab's rows) to its top and then to its foot: the top
// brings the page back to where it started, the foot to its scroll limit,
// and each drag moves it. A page left with its limit below where it
// started, or its start taken while it stood scrolled, rested above its top
// over an empty band and took no drag.
TEST_P(HomeSceneLanguages, TheFingerDragsThePageFromEachRestToItsTopAndItsFoot) {
  auto* home = world_->FindFirstOfType<Gui_PageHomeBehavior>();
  ASSERT_NE(home, nullptr);
  auto drag = [&](float dy) {
    auto& input = world_->GetInput();
    Engine::Vector2 at{static_cast<float>(world_->ScreenWidth()) / 2, static_cast<float>(world_->ScreenHeight()) / 2};
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    for (int i = 1; i <= 30; ++i) {
      at.y += dy / 30;
      input.MovePointer(at);
      Frames(1);
    }
    Frames(5);
    input.ReleasePointer(at);
    Frames(90);
  };
  const float top = page_->InitialObjectPos().y;
  struct Rest {
    const char* Name;
    std::function<void()> Reach;
  };
  const Rest rests[] = {
      {"at its top", [&] { ScrollTo(0); }},
      {"scrolled to the hotpots", [&] { ScrollTo(250); }},
      {"at the season tab's rows", [&] {
         if (auto* t = home->SeasonBtn.Get()) t->SetIsOn(true);
         Frames(90);
       }},
  };
  for (const Rest& r : rests) {
    SCOPED_TRACE(r.Name);
    r.Reach();
    ASSERT_GT(page_->MaxY, top) << "the page is taller than its view: it has room to scroll";
    drag(-3000);  // the finger down the screen: the page back to its top
    EXPECT_NEAR(home_->GetTransform().LocalPosition().y, top, 0.5f) << "at its top";
    // The page's upper part is in view under the header.
    EXPECT_SEEN(*world_, home_->Find("IslandBtn"));
    drag(3000);  // up the screen: the page to its foot
    EXPECT_NEAR(home_->GetTransform().LocalPosition().y, page_->MaxY, 0.5f) << "at its foot";
    drag(-3000);
    EXPECT_NEAR(home_->GetTransform().LocalPosition().y, top, 0.5f) << "and back";
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, HomeSceneLanguages, ::testing::Values("en_us", "zh_cn", "zh_tw"));

// What the page draws meets the header only where the header hides it. At
// the top rest nothing of the page's own (its ground aside) is drawn under
// the header: a picture reaching up there showed cut off at the header's
// edge. At every other rest the rows scrolled up under the header are drawn
// before it, and the header is opaque over them.
TEST_F(HomeSceneFixture, NothingOfThePageShowsUnderTheHeaderAtAnyRest) {
  auto* home = world_->FindFirstOfType<Gui_PageHomeBehavior>();
  ASSERT_NE(home, nullptr);
  const Engine::SceneObject* header = world_->Find("Canvas/MainUI/Header");
  ASSERT_NE(header, nullptr);
  auto* headerImage = header->GetComponent<Engine::Graphic>();
  ASSERT_NE(headerImage, nullptr);
  EXPECT_GE(headerImage->GetColor().a, 1.0f) << "the header hides what lies under it";
  auto inPage = [&](const Engine::SceneObject* o) {
    for (; o; o = o->Parent())
      if (o == home_) return true;
    return false;
  };
  struct Rest {
    const char* Name;
    std::function<void()> Reach;
    bool Top, Foot;
  };
  const Rest rests[] = {
      {"at its top", [&] { ScrollTo(0); }, true, false},
      {"scrolled to the hotpots", [&] { ScrollTo(250); }, false, false},
      {"at the season tab's rows", [&] {
         if (auto* t = home->SeasonBtn.Get()) t->SetIsOn(true);
         Frames(90);
       }, false, false},
      {"at its foot", [&] { ScrollTo(page_->MaxY); }, false, true},
  };
  for (const Rest& r : rests) {
    SCOPED_TRACE(r.Name);
    r.Reach();
    const std::vector<Engine::DrawItem> list = Engine::BuildDrawList(*world_);
    std::size_t headerAt = list.size();
    Engine::Rect headerBox{};
    for (std::size_t i = 0; i < list.size(); ++i)
      if (Engine::ItemOwner(list[i]) == header) {
        headerAt = i;
        headerBox = Engine::Intersect(Engine::ItemBounds(list[i]), list[i].Clip);
      }
    ASSERT_LT(headerAt, list.size()) << "the header is drawn";
    int under = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Engine::SceneObject* owner = Engine::ItemOwner(list[i]);
      if (!owner || owner == home_ || !inPage(owner)) continue;
      if (list[i].Widget && list[i].Widget->GetColor().a <= 0) continue;
      const Engine::Rect box = Engine::Intersect(Engine::ItemBounds(list[i]), list[i].Clip);
      const Engine::Rect met = Engine::Intersect(box, headerBox);
      if (!(met.width > 0.5f && met.height > 0.5f)) continue;
      ++under;
      SCOPED_TRACE(Engine::Testing::PathOf(*owner));
      EXPECT_FALSE(r.Top) << "drawn " << met.height << " px up under the header at the page's top rest";
      EXPECT_LT(i, headerAt) << "drawn over the header";
    }
    if (r.Foot) {
      EXPECT_GT(under, 0) << "rows scrolled up under the header";
    }
  }
}

// The history tab waits hidden until it is first opened, so its rows are
// made only after the tab's own state was read: the empty mark is read
// again once the list has started, and shows only over an empty history.
TEST_F(HomeSceneFixture, TheHistoryTabShowsItsRowsWithoutTheEmptyMark) {
  struct Case {
    const char* Name;
    int Rows;
    bool Mark;
  };
  for (const auto& c : {Case{"no battle yet", 0, true}, Case{"three battles", 3, false}}) {
    SCOPED_TRACE(c.Name);
    Unload();
    notifications_.clear();
    for (int i = 0; i < c.Rows; ++i) {
      auto d = std::make_shared<Model::BattleNotifyItem>();
      d->BattleType = Model::BattleNotifyTypes::Defend;
      d->Replay = std::make_shared<Model::PlayerReplayItem>();
      d->Replay->PlayerName = std::string("Ann");
      notifications_.push_back(d);
    }
    Load();
    Frames(3);
    auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->BattleStateBtn.Get(), nullptr);
    page->BattleStateBtn.Get()->SetIsOn(true);
    Frames(3);
    auto* history = home_->Find("BattleStates")->GetComponent<Gui_Group_BattleStateBehavior>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->ItemCount(), c.Rows);
    ASSERT_NE(page->BattleEmpty.Get(), nullptr);
    EXPECT_EQ(page->BattleEmpty.Get()->ActiveSelf(), c.Mark);
  }
}

// A recorded battle's names end clear of the levels beside them, on both
// sides, for a name that fills its label and every width a level has.
TEST_F(HomeSceneFixture, TheReplayRowsKeepEachNameClearOfItsLevel) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->TVBattleStateBtn.Get(), nullptr);
  ScrollTo(250);
  Tap(ScreenOf(page->TVBattleStateBtn.Get()->GetSceneObject()));
  Frames(40);
  auto* group = home_->Find("TVBattleStates")->GetComponent<Gui_Group_TVBattleBehavior>();
  ASSERT_NE(group, nullptr);
  for (const std::int32_t level : {1, 9, 12, 99, 100, 999}) {
    SCOPED_TRACE("level " + std::to_string(level));
    auto d = std::make_shared<Model::BattleNotifyItem>();
    d->Replay = std::make_shared<Model::PlayerReplayItem>();
    d->Replay->PlayerName = std::string("Pepper Pepper Pepper");
    d->Replay->DefenderName = std::string("Pepper Rival Rival");
    d->Replay->PlayerCharLevel = level;
    d->Replay->DefenderCharLevel = level;
    group->PerformDisplay({d});
    Frames(2);
    ASSERT_FALSE(group->Items().empty());
    auto* row = group->Items().front().Get();
    ASSERT_NE(row, nullptr);
    const Engine::Rect left = Engine::Testing::SeenBounds(*world_, row->TitleL.Get()->GetSceneObject());
    const Engine::Rect right = Engine::Testing::SeenBounds(*world_, row->TitleR.Get()->GetSceneObject());
    const Engine::Rect attack = DigitsBounds(*row->LevelAttack.Get());
    const Engine::Rect defend = DigitsBounds(*row->LevelDefend.Get());
    ASSERT_GT(attack.width, 0);
    ASSERT_GT(defend.width, 0);
    // A gap of a few pixels at least, so the two never read as one word.
    EXPECT_GE(left.xMin() - attack.xMax(), 6.0f);
    EXPECT_GE(defend.xMin() - right.xMax(), 6.0f);
  }
}

// The attacker's profession shows its own picture, with its mark, for
// every profession: large enough that its mark reads (at 24 pixels the
// neutral badge was a grey blot), and drawn unlike every other one.
TEST_F(HomeSceneFixture, AReplayRowShowsTheAttackersProfessionPicture) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  ScrollTo(250);
  Tap(ScreenOf(page->TVBattleStateBtn.Get()->GetSceneObject()));
  Frames(40);
  auto* group = home_->Find("TVBattleStates")->GetComponent<Gui_Group_TVBattleBehavior>();
  ASSERT_NE(group, nullptr);
  std::vector<std::vector<std::uint8_t>> drawn;
  for (int p = 0; p <= static_cast<int>(Model::CardProfession::Potion); ++p) {
    SCOPED_TRACE("profession " + std::to_string(p));
    auto d = std::make_shared<Model::BattleNotifyItem>();
    d->Replay = std::make_shared<Model::PlayerReplayItem>();
    d->Replay->PlayerProfession = static_cast<Model::CardProfession>(p);
    group->PerformDisplay({d});
    Frames(2);
    ASSERT_FALSE(group->Items().empty());
    auto* icon = group->Items().front().Get()->AttackProfessionIcon.Get();
    ASSERT_NE(icon, nullptr);
    auto* image = icon->GetSceneObject().GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Name, "MainUI/Profession" + std::to_string(p));
    EXPECT_SEEN(*world_, &icon->GetSceneObject());
    // A picture with its mark, not a flat badge of one colour: the middle
    // of the badge, clear of its corners, holds more than one shade.
    const Engine::Rect seen = Engine::Testing::SeenBounds(*world_, icon->GetSceneObject());
    const Engine::Rect middle(seen.x + seen.width * 0.25f, seen.y + seen.height * 0.25f, seen.width * 0.5f,
                              seen.height * 0.5f);
    EXPECT_GE(PagesTesting::ContrastInside(*backend_, middle), 1.5f);
    EXPECT_GE(std::min(seen.width, seen.height), 32.0f) << "the badge's size";
    const auto pixels = backend_->ReadPixels();
    std::vector<std::uint8_t> picture;
    for (int y = static_cast<int>(seen.yMin()); y < static_cast<int>(seen.yMax()); ++y)
      for (int x = static_cast<int>(seen.xMin()); x < static_cast<int>(seen.xMax()); ++x) {
        if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height) continue;
        const std::size_t at = (static_cast<std::size_t>(pixels.Height - 1 - y) * pixels.Width + x) * 4;
        picture.insert(picture.end(), pixels.Rgba.begin() + static_cast<std::ptrdiff_t>(at),
                       pixels.Rgba.begin() + static_cast<std::ptrdiff_t>(at + 3));
      }
    for (std::size_t q = 0; q < drawn.size(); ++q) EXPECT_NE(picture, drawn[q]) << "drawn as profession " << q;
    drawn.push_back(std::move(picture));
  }
}

// Every card of a replay row, on either side, shows its level in digits a
// player reads (16 px at least, as the screen's other counts), on the card
// and inside its row, for every length of level.
TEST_F(HomeSceneFixture, EveryReplayCardsLevelReadsAtTheFloorInsideItsRow) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  ScrollTo(250);
  Tap(ScreenOf(page->TVBattleStateBtn.Get()->GetSceneObject()));
  Frames(40);
  auto* group = home_->Find("TVBattleStates")->GetComponent<Gui_Group_TVBattleBehavior>();
  ASSERT_NE(group, nullptr);
  for (const std::int32_t level : {1, 9, 10, 12, 99}) {
    SCOPED_TRACE("level " + std::to_string(level));
    auto d = std::make_shared<Model::BattleNotifyItem>();
    d->Replay = std::make_shared<Model::PlayerReplayItem>();
    for (int p = 0; p < 4; ++p) {
      auto pet = std::make_shared<Model::PlayerPetItem>();
      pet->Level = level;
      d->Replay->PlayerPets.push_back(pet);
      if (p < 3) d->Replay->DefenderPets.push_back(pet);
    }
    group->PerformDisplay({d});
    Frames(2);
    ASSERT_FALSE(group->Items().empty());
    auto* row = group->Items().front().Get();
    ASSERT_NE(row, nullptr);
    const Engine::Rect rowSeen = Engine::Testing::SeenBounds(*world_, row->GetSceneObject());
    std::vector<Gui_Item_TVCardBehavior*> cards;
    row->GetSceneObject().GetComponentsInChildren<Gui_Item_TVCardBehavior>(cards);
    ASSERT_EQ(cards.size(), 7u);
    for (auto* card : cards) {
      ASSERT_NE(card->CardLevel.Get(), nullptr);
      const Engine::Rect digits = DigitsBounds(*card->CardLevel.Get());
      const Engine::Rect face = Engine::Testing::SeenBounds(*world_, *card->CardImage.Get());
      ASSERT_GT(digits.width, 0);
      EXPECT_GE(digits.height, 16.0f);
      // On the card's face, and inside the row.
      EXPECT_GE(digits.xMin(), face.xMin());
      EXPECT_LE(digits.xMax(), face.xMax());
      EXPECT_GE(digits.yMin(), rowSeen.yMin());
      EXPECT_LE(digits.yMax(), rowSeen.yMax());
      // In the middle of their badge, inside it, the badge above the
      // card's foot (the digits once stood at its left, on the foot).
      const Engine::Rect badge = Engine::Testing::SeenBounds(*world_, card->LevelBg.Get()->GetSceneObject());
      const auto* back = card->GetSceneObject().Find("Back");
      ASSERT_NE(back, nullptr);
      EXPECT_GE(badge.yMin(), Engine::Testing::SeenBounds(*world_, *back).yMin() + 1);
      EXPECT_TRUE(digits.xMin() >= badge.xMin() - 0.5f && digits.xMax() <= badge.xMax() + 0.5f &&
                  digits.yMin() >= badge.yMin() - 0.5f && digits.yMax() <= badge.yMax() + 0.5f)
          << "the digits on their badge";
      EXPECT_NEAR(digits.x + digits.width / 2, badge.x + badge.width / 2, 1.0f) << "the digits centred";
      for (const auto& glyph : card->CardLevel.Get()->Images()) {
        if (glyph.Get() && glyph.Get()->GetSceneObject().ActiveInHierarchy()) {
          EXPECT_SEEN(*world_, &glyph.Get()->GetSceneObject());
        }
      }
    }
  }
}

// A replay card's level once sat over its pet's mouth, and a strengthened
// pet's halo was a plain tinted square: on every card of a row, on either
// side and for every length of level, the level's badge stands clear of the
// pet's picture and the halo is a picture of its own.
TEST_F(HomeSceneFixture, EveryReplayCardsLevelStandsClearOfItsPetUnderItsHalo) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  ScrollTo(250);
  Tap(ScreenOf(page->TVBattleStateBtn.Get()->GetSceneObject()));
  Frames(40);
  auto* group = home_->Find("TVBattleStates")->GetComponent<Gui_Group_TVBattleBehavior>();
  ASSERT_NE(group, nullptr);
  for (const std::int32_t level : {1, 9, 12, 99}) {
    SCOPED_TRACE("level " + std::to_string(level));
    auto d = std::make_shared<Model::BattleNotifyItem>();
    d->Replay = std::make_shared<Model::PlayerReplayItem>();
    for (int p = 0; p < 4; ++p) {
      auto pet = std::make_shared<Model::PlayerPetItem>();
      pet->Pet = std::string("Clover");
      pet->Level = level;
      pet->Strengthen = 1;
      d->Replay->PlayerPets.push_back(pet);
      if (p < 3) d->Replay->DefenderPets.push_back(pet);
    }
    group->PerformDisplay({d});
    Frames(2);
    ASSERT_FALSE(group->Items().empty());
    std::vector<Gui_Item_TVCardBehavior*> cards;
    group->Items().front().Get()->GetSceneObject().GetComponentsInChildren<Gui_Item_TVCardBehavior>(cards);
    ASSERT_EQ(cards.size(), 7u);
    for (auto* card : cards) {
      auto* picture = card->CardImage.Get()->GetComponentInChildren<Vavovi::CardImageComponent>();
      ASSERT_TRUE(picture && picture->Card.Get()) << "the pet's picture";
      const Engine::Rect pet = Engine::Testing::SeenBounds(*world_, picture->Card.Get()->GetSceneObject());
      const Engine::Rect badge = Engine::Testing::SeenBounds(*world_, card->LevelBg.Get()->GetSceneObject());
      ASSERT_GT(pet.width, 0);
      ASSERT_GT(badge.width, 0);
      EXPECT_TRUE(pet.yMin() >= badge.yMax() - 0.5f || badge.yMin() >= pet.yMax() - 0.5f ||
                  pet.xMin() >= badge.xMax() - 0.5f || badge.xMin() >= pet.xMax() - 0.5f)
          << "the level's badge clear of the pet";
      EXPECT_SEEN(*world_, &picture->Card.Get()->GetSceneObject());
      auto* light = card->Light.Get();
      ASSERT_NE(light, nullptr);
      EXPECT_TRUE(light->GetSceneObject().ActiveInHierarchy()) << "a strengthened pet's halo";
      auto* glow = light->GetSceneObject().GetComponent<Engine::Image>();
      ASSERT_TRUE(glow && glow->GetSprite());
      EXPECT_NE(glow->GetSprite()->Name, "MainUI/White") << "a picture of a glow, not a tinted square";
      EXPECT_FALSE(glow->GetSprite()->File.empty()) << "a picture with pixels";
    }
  }
}

// The lists lie under the navigation bar wherever the page rests: a tap on
// a tab brings its first rows up, or its empty mark when it has none.
TEST_F(HomeSceneFixture, ATapOnATabBringsItsFirstRowsIntoView) {
  Unload();
  notifications_.clear();
  for (int i = 0; i < 3; ++i) {
    auto d = std::make_shared<Model::BattleNotifyItem>();
    d->BattleType = Model::BattleNotifyTypes::Defend;
    d->Replay = std::make_shared<Model::PlayerReplayItem>();
    d->Replay->PlayerName = std::string("Ann");
    notifications_.push_back(d);
  }
  Load();
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* Name;
    Engine::Toggle* Tab;
    bool Rows;  // else the empty mark
  };
  for (const Case& c : {Case{"battles", page->BattleStateBtn.Get(), true},
                        Case{"replays", page->TVBattleStateBtn.Get(), false},
                        Case{"mail", page->MailButton.Get(), false}}) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(c.Tab, nullptr);
    ScrollTo(250);
    Tap(ScreenOf(c.Tab->GetSceneObject()));
    ASSERT_TRUE(c.Tab->IsOn());
    Frames(40);
    EXPECT_SEEN(*world_, c.Tab->GetSceneObject().Find("Caption"));
    if (c.Rows) {
      const Engine::SceneObject* first = nullptr;
      for (auto* row : world_->FindAllOfType<Gui_Item_BattleBehavior>())
        if (!first || row->GetTransform().Position().y > first->GetTransform().Position().y)
          first = &row->GetSceneObject();
      ASSERT_NE(first, nullptr);
      EXPECT_SEEN(*world_, first);
    } else {
      EXPECT_SEEN(*world_, page->BattleEmpty.Get());
    }
  }
}

// A mail's rewards stand from the row's first place with no hole where a
// kind it does not carry would stand, each count clear of the next
// picture: every set of kinds a mail can carry, every count width.
TEST_F(HomeSceneFixture, AMailsRewardsStandFromTheLeftWithNoGapWhateverKindsItCarries) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->MailButton.Get(), nullptr);
  ScrollTo(250);
  Tap(ScreenOf(page->MailButton.Get()->GetSceneObject()));
  ASSERT_TRUE(page->MailButton.Get()->IsOn());
  Frames(40);
  auto* group = home_->Find("MailStates")->GetComponent<Gui_Group_MailBehavior>();
  ASSERT_NE(group, nullptr);
  // Where the scene puts the first reward: the row's template, never shown.
  auto* slot = group->MailItem.Get() ? group->MailItem.Get()->Find("GoldItem") : nullptr;
  ASSERT_NE(slot, nullptr);
  const float slotLeft = slot->GetRectTransform()->AnchoredPosition().x + slot->GetRectTransform()->GetRect().xMin();
  constexpr float kMostGap = 30;
  for (const std::int32_t gold : {0, 1, 42, 9999999}) {
    for (const std::int32_t gems : {0, 1, 42, 9999999}) {
      SCOPED_TRACE(std::to_string(gold) + " gold, " + std::to_string(gems) + " gems");
      auto mail = std::make_shared<Model::MailState>();
      for (auto language : {Model::LanguageCodes::en_us, Model::LanguageCodes::zh_cn, Model::LanguageCodes::zh_tw}) {
        auto content = std::make_shared<Model::MailLanguageItem>();
        content->Language = language;
        content->Title = std::string("T");
        mail->Contents.push_back(content);
      }
      mail->RewardGolds = gold;
      mail->RewardDiamonds = gems;
      save_->Mails = {mail};
      group->PerformDisplay(save_);
      Frames(3);
      ASSERT_EQ(group->Items().size(), 1u);
      auto* row = group->Items()[0].Get();
      ASSERT_NE(row, nullptr);
      const std::pair<std::int32_t, std::pair<Engine::Image*, Vessa::Extensions::Tessel::DigiImageGroup*>> kinds[] = {
          {gold, {row->GoldItem.Get(), row->GoldItemNum.Get()}},
          {gems, {row->DiamondItem.Get(), row->DiamondItemNum.Get()}}};
      bool first = true;
      float lastEnd = 0;
      for (const auto& [amount, parts] : kinds) {
        ASSERT_NE(parts.first, nullptr);
        ASSERT_NE(parts.second, nullptr);
        if (amount < 1) {
          EXPECT_NOT_SEEN(*world_, &parts.first->GetSceneObject());
          continue;
        }
        EXPECT_SEEN(*world_, &parts.first->GetSceneObject());
        ASSERT_EQ(parts.second->Images().size(), std::to_string(amount).size());
        for (const auto& glyph : parts.second->Images()) EXPECT_SEEN(*world_, &glyph.Get()->GetSceneObject());
        const Engine::Rect icon = Engine::Testing::SeenBounds(*world_, parts.first->GetSceneObject());
        const Engine::Rect count = DigitsBounds(*parts.second);
        if (first) {
          auto* rect = parts.first->GetSceneObject().GetRectTransform();
          EXPECT_FLOAT_EQ(rect->AnchoredPosition().x + rect->GetRect().xMin(), slotLeft) << "the first reward stands first";
        } else {
          EXPECT_GE(icon.xMin(), lastEnd) << "a picture over the count before it";
          EXPECT_LE(icon.xMin(), lastEnd + kMostGap) << "a hole between two rewards";
        }
        EXPECT_GE(count.xMin(), icon.xMax() - 1) << "the count starts after its picture";
        lastEnd = std::max(icon.xMax(), count.xMax());
        first = false;
      }
    }
  }
}

// The black-iron raid's entry sits on the page with its button, and stays
// hidden for a player the activity is not open for.
TEST_F(HomeSceneFixture, TheBlackIronEntryIsWiredAndHiddenUntilItsActivityOpens) {
  Engine::SceneObject* entry = home_->Find("BlackIronEntry");
  ASSERT_NE(entry, nullptr);
  auto* button = entry->GetComponent<Vavovi::BlackIronActivityButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->LevelButton.Get(), nullptr);
  Frames(2);
  EXPECT_FALSE(entry->ActiveSelf());
}

// The player's name is the way to the player's own card: a tap on it
// lands on the page's player-info button, over the name.
TEST_F(HomeSceneFixture, ATapOnThePlayersNameReachesThePlayerInfoButton) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->PlayerInfoBtn.Get(), nullptr);
  ASSERT_NE(page->UserName.Get(), nullptr);
  ScrollTo(0);
  EXPECT_EQ(world_->GetInput().RaycastTop(ScreenOf(page->UserName.Get()->GetSceneObject())),
            &page->PlayerInfoBtn.Get()->GetSceneObject());
}

// A level-up lands in the save before the page's own record catches up:
// the bar and its tip read the save's experience against the need of the
// save's next level, at every level-up of the table.
TEST_F(HomeSceneFixture, TheLevelBarReadsTheSavesExperienceAcrossEveryLevelUp) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  auto* bar = page->CharacterLevelBar.Get();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->Slider.Get(), nullptr);
  // Each level asks for a different amount, so a need read off the wrong
  // level shows.
  const std::vector<std::int32_t> needs = {0, 100, 250, 420, 700, 1100};
  auto table = std::make_shared<Model::PlayerConfig>();
  for (const auto need : needs) {
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    row->LevelUpExp = need;
    table->CharacterLevelConfigs.push_back(row);
  }
  Model::PlayerConfig::SetDefault(table);
  const auto top = static_cast<std::int32_t>(needs.size());
  for (std::int32_t from = 1; from < top - 1; ++from) {
    SCOPED_TRACE("level-up from " + std::to_string(from));
    auto shown = std::make_shared<Model::GameData>();
    shown->CharacterLevel = from;
    shown->Experience = needs[static_cast<std::size_t>(from)] - 10;
    save_->CharacterLevel = from + 1;
    save_->Experience = 30;
    page->PerformDisplay(shown);
    page->UpdateCurrency();
    const std::int32_t need = needs[static_cast<std::size_t>(from + 1)];
    auto* caption = home_->Find("CharacterLevelBar/Caption");
    auto* level = caption ? caption->GetComponent<Engine::Text>() : nullptr;
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetText(), std::to_string(from + 1));
    EXPECT_SEEN(*world_, caption);
    EXPECT_FLOAT_EQ(bar->Slider.Get()->FillAmount(), 30.0f / static_cast<float>(need));
  }
  Model::PlayerConfig::SetDefault(nullptr);
}

// The level bar showed a bare number. At every level of the table it reads
// as a level: the word and the number, both seen, side by side and clear
// of each other.
TEST_F(HomeSceneFixture, TheLevelBarReadsItsWordAndItsNumberAtEveryLevel) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  auto table = std::make_shared<Model::PlayerConfig>();
  for (const std::int32_t need : {0, 100, 250, 420, 700, 1100, 1600, 2200, 2900, 3700, 4600, 5600}) {
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    row->LevelUpExp = need;
    table->CharacterLevelConfigs.push_back(row);
  }
  Model::PlayerConfig::SetDefault(table);
  auto* word = home_->Find("CharacterLevelBar/LevelCaption");
  auto* number = home_->Find("CharacterLevelBar/Caption");
  ASSERT_NE(word, nullptr);
  ASSERT_NE(number, nullptr);
  ScrollTo(0);
  for (std::int32_t level = 1; level <= table->CharacterLevelMax(); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    save_->CharacterLevel = level;
    save_->Experience = level * 7;
    page->PerformDisplay(save_);
    Frames(1);
    EXPECT_EQ(number->GetComponent<Engine::Text>()->GetText(), std::to_string(level));
    EXPECT_FALSE(word->GetComponent<Engine::Text>()->GetText().empty());
    EXPECT_SEEN(*world_, word);
    EXPECT_SEEN(*world_, number);
    const auto wordBox = Engine::ScreenBounds(*word->GetRectTransform(), CanvasCamera());
    const auto numberBox = Engine::ScreenBounds(*number->GetRectTransform(), CanvasCamera());
    EXPECT_LE(wordBox.xMax(), numberBox.xMin()) << "the word stands left of the number";
    EXPECT_EQ(word->GetComponent<Engine::Text>()->Alignment, Engine::TextAnchor::MiddleRight) << "ends at the number";
    EXPECT_EQ(number->GetComponent<Engine::Text>()->Alignment, Engine::TextAnchor::MiddleLeft) << "starts at the word";
  }
  Model::PlayerConfig::SetDefault(nullptr);
}

// The challenge cat's bar counts its chest's stars of the stars its opening
// asks for, seen, from none to full and past it (the count stops at full).
TEST_F(HomeSceneFixture, TheChallengeCatsBarCountsItsStarsFromNoneToFull) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  constexpr std::int32_t kStars = 6;
  auto table = std::make_shared<Model::PlayerConfig>();
  auto row = std::make_shared<Model::CharacterLevelConfig>();
  table->CharacterLevelConfigs = {row, row};
  auto opening = std::make_shared<Model::ChallengeCatConfig>();
  opening->CharacterLevel = 1;
  opening->Star = kStars;
  table->ChallengeCatConfigs = {opening};
  Model::PlayerConfig::SetDefault(table);
  save_->OpenedGameSystem = {Model::GameSystemEnum::ChallengeCat};
  ScrollTo(0);
  auto* caption = home_->Find("CatSlots/ChallengeCat/Progress/Caption");
  ASSERT_NE(caption, nullptr);
  for (std::int32_t stars = 0; stars <= kStars + 1; ++stars) {
    SCOPED_TRACE(std::to_string(stars) + " stars");
    save_->ChallengeChest = std::make_shared<Model::ChestState>();
    save_->ChallengeChest->Value = stars;
    page->PerformDisplay(save_);
    Frames(1);
    EXPECT_EQ(caption->GetComponent<Engine::Text>()->GetText(),
              std::to_string(std::min(stars, kStars)) + "/" + std::to_string(kStars));
    EXPECT_SEEN(*world_, caption);
  }
  Model::PlayerConfig::SetDefault(nullptr);
}

// A new player's tap on Battle, through the pointer: battles are not open
// yet, so the notice says so for a while and then goes.
TEST_F(HomeSceneFixture, ATapOnBattleBeforeBattlesOpenShowsTheNotice) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->ChallengeBtn.Get(), nullptr);
  ASSERT_NE(page->ChallengeUnlockNotice.Get(), nullptr);
  ScrollTo(250);
  auto& button = page->ChallengeBtn.Get()->GetSceneObject();
  const auto at = ScreenOf(button);
  EXPECT_EQ(world_->GetInput().RaycastTop(at), &button) << "the button is on top where it is drawn";
  Tap(at);
  auto& notice = page->ChallengeUnlockNotice.Get()->GetSceneObject();
  Frames(60);
  EXPECT_SEEN(*world_, &notice) << "a second after the tap";
  Frames(120);
  EXPECT_FALSE(notice.ActiveInHierarchy()) << "gone after 2.6 s";
}

// The season-activity cat stands with the others, its widgets wired: the
// fairy bobs, so it is not where the scene put it a second later.
TEST_F(HomeSceneFixture, TheSeasonActivityCatIsWiredAndItsFairyBobs) {
  Engine::SceneObject* cat = home_->Find("CatSlots/SeasonCat");
  ASSERT_NE(cat, nullptr);
  auto* behaviour = cat->GetComponent<Gui_Item_CatSeasonActivityBehavior>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_NE(behaviour->NavigateButton.Get(), nullptr);
  EXPECT_NE(behaviour->Halo.Get(), nullptr);
  EXPECT_NE(behaviour->Butterfly.Get(), nullptr);
  ASSERT_NE(behaviour->Fairy.Get(), nullptr);
  const float before = behaviour->Fairy.Get()->GetTransform().LocalPosition().y;
  Frames(60);
  EXPECT_NE(behaviour->Fairy.Get()->GetTransform().LocalPosition().y, before);
}

// A full redisplay hands the stoves, the hotpot slots and the cats the
// record shown, not only what the cache's pushes gave them: a new save from
// the server replaces both rows and the cats' records.
TEST_F(HomeSceneFixture, AFullRedisplayHandsTheStovesHotpotsAndCatsTheirRecords) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  auto fresh = std::make_shared<Model::GameData>();
  fresh->CharacterLevel = 1;
  fresh->HotpotSlots = {Slot(Model::HotpotSlotStates::HasHotpot), Slot(Model::HotpotSlotStates::HotpotLost)};
  auto stove = std::make_shared<Model::CookingSlotItem>();
  stove->State = Model::CookingSlotStates::Empty;
  fresh->CookingSlots = {stove};
  fresh->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
  fresh->ChallengeChest = std::make_shared<Model::ChestState>();
  page->PerformDisplay(fresh);
  Frames(2);
  auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
  ASSERT_NE(stoves, nullptr);
  EXPECT_EQ(stoves->DisplayedData(), fresh->CookingSlots);
  EXPECT_EQ(Hotpots()->DisplayedData(), fresh->HotpotSlots);
  ASSERT_NE(Hotpots()->GetSlotBehaviorAt(1), nullptr);
  EXPECT_EQ(Hotpots()->GetSlotBehaviorAt(1)->DisplayedData(), fresh->HotpotSlots[1]);
  auto* cats = home_->Find("CatSlots")->GetComponent<Gui_Group_CatSlotBehavior>();
  ASSERT_NE(cats, nullptr);
  EXPECT_EQ(cats->DisplayedData(), fresh);
  ASSERT_NE(cats->ProtectionCat.Get(), nullptr);
  EXPECT_EQ(cats->ProtectionCat.Get()->DisplayedData(), fresh->ProtectionCat);
  ASSERT_NE(cats->ChallegeCat.Get(), nullptr);
  EXPECT_EQ(cats->ChallegeCat.Get()->DisplayedData(), fresh->ChallengeChest);
}

// A finger on a tile reaches the control its state leaves live: a held
// hotpot's menu toggle opens and closes the menu, a lost hotpot's tap is
// its grab, and a held tile never grabs.
TEST_F(HomeSceneFixture, ATapOnAHotpotTileReachesItsMenuOrItsGrab) {
  auto* group = Hotpots();
  ASSERT_NE(group, nullptr);
  group->PerformDisplay({Slot(Model::HotpotSlotStates::HasHotpot), Slot(Model::HotpotSlotStates::HotpotLost)});
  ScrollTo(250);
  auto* held = group->GetSlotBehaviorAt(0)->HotpotItem();
  auto* lost = group->GetSlotBehaviorAt(1)->HotpotItem();
  ASSERT_NE(held, nullptr);
  ASSERT_NE(lost, nullptr);
  ASSERT_TRUE(held->GetSceneObject().ActiveInHierarchy()) << "inside the slots' band";
  std::vector<std::string> grabs;
  const auto heldGrab = held->GrabbedBtn.Get()->OnClick.Add([&] { grabs.push_back("held"); });
  const auto lostGrab = lost->GrabbedBtn.Get()->OnClick.Add([&] { grabs.push_back("lost"); });

  const Engine::Vector2 heldAt = ScreenOf(held->GetSceneObject());
  Tap(heldAt);
  EXPECT_TRUE(held->IsMenuShowing()) << "the first tap opens the menu";
  Tap(heldAt);
  EXPECT_FALSE(held->IsMenuShowing()) << "the second closes it";
  Tap(ScreenOf(lost->GetSceneObject()));
  EXPECT_FALSE(lost->IsMenuShowing()) << "a lost hotpot has no menu";
  EXPECT_EQ(grabs, std::vector<std::string>{"lost"});
  held->GrabbedBtn.Get()->OnClick.Remove(heldGrab);
  lost->GrabbedBtn.Get()->OnClick.Remove(lostGrab);
}

// The reward preview a held hotpot's menu opens stands by its tile, on the
// screen: its offsets are in the world units of the tile's position.
TEST_F(HomeSceneFixture, AHeldHotpotsRewardPreviewIsSeenOverItsTile) {
  auto* group = Hotpots();
  ASSERT_NE(group, nullptr);
  group->PerformDisplay({Slot(Model::HotpotSlotStates::HasHotpot)});
  ScrollTo(250);
  auto* held = group->GetSlotBehaviorAt(0)->HotpotItem();
  ASSERT_NE(held, nullptr);
  Tap(ScreenOf(held->GetSceneObject()));
  ASSERT_TRUE(held->IsMenuShowing());
  auto* tip = held->DetailWindow.Get();
  ASSERT_NE(tip, nullptr);
  // As the tile's mediator answers the menu's change (none is made here).
  held->UpdateMenuShowing();
  tip->SetActive(held->IsMenuShowing());
  Frames(2);
  ASSERT_TRUE(tip->ActiveInHierarchy());
  // By its tile (within a few world units, whatever rows it shows), not
  // scene pixels away.
  EXPECT_NEAR(tip->GetTransform().Position().y, held->GetTransform().Position().y, 4.0f);
  Engine::Testing::ExpectSeen(*world_, tip->Find("BG"));
}

// The width a line of `text` takes at `fontSize`: a Chinese character a
// full em, any other character at most 0.62 em (the widest digits and
// letters of the client's sans font).
float LineWidthAt(const std::string& text, float fontSize) {
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    width += (length >= 3 ? 1.0f : 0.62f) * fontSize;
    i += length;
  }
  return width;
}

// Whether `text` fits its label's box: wrapped to the box's width (less a
// sixth of it lost to the word breaks), at 1.2 em a line.
::testing::AssertionResult FitsItsBox(const Engine::Text& label, const std::string& text) {
  const auto* box = label.GetSceneObject().GetRectTransform();
  if (!box) return ::testing::AssertionFailure() << "no box";
  const Engine::Vector2 size = box->SizeDelta();
  const float font = static_cast<float>(label.FontSize);
  const float width = LineWidthAt(text, font);
  const int lines = width <= size.x ? 1 : static_cast<int>(std::ceil(width / (size.x * 5 / 6)));
  if (lines * 1.2f * font > size.y + 0.5f)
    return ::testing::AssertionFailure() << "\"" << text << "\" takes " << lines << " line(s) of " << width
                                         << " at " << font << " in a box of " << size.x << " x " << size.y;
  return ::testing::AssertionSuccess();
}

// Each text a hotpot slot and its tile draw, in each language's longest
// form, fits its box and is seen on the home page: the level on its chip
// clear of the pot's type symbol, the type name above the pot, the lost
// notice in two lines under the pot, the times of neighbouring slots apart.
// The stove menu's buttons stay on the page from the leftmost stove, above
// the pot's type name.
TEST_F(HomeSceneFixture, EveryTextOfAHotpotSlotFitsItsBoxAndIsSeenInEachLanguage) {
  auto* group = Hotpots();
  ASSERT_NE(group, nullptr);
  auto first = Slot(Model::HotpotSlotStates::HasHotpot), second = Slot(Model::HotpotSlotStates::HasHotpot);
  first->Duration = second->Duration = 18000;  // "5:00:00", as wide as a time of the slots gets
  group->PerformDisplay({first, second, Slot(Model::HotpotSlotStates::HotpotLost)});
  ScrollTo(250);
  auto* held = group->GetSlotBehaviorAt(0);
  auto* next = group->GetSlotBehaviorAt(1);
  auto* lost = group->GetSlotBehaviorAt(2);
  ASSERT_TRUE(held && lost && next && held->HotpotItem() && lost->HotpotItem());

  struct Language {
    const char* name;
    std::string level, type, lost;
  };
  for (const Language& l : {Language{"English", "Lv.10", "Vitality", "A hotpot was taken."},
                            Language{"simplified Chinese", "等级10", "体力", "一锅火锅被抢走了。"},
                            Language{"traditional Chinese", "等級10", "體力", "一鍋火鍋被搶走了。"}}) {
    SCOPED_TRACE(l.name);
    for (auto* tile : {held->HotpotItem(), lost->HotpotItem()}) {
      tile->HotpotLevel.Get()->SetText(l.level);
      tile->HotpotType.Get()->SetText(l.type);
    }
    lost->StealText.Get()->SetText(l.lost);
    Frames(1);
    for (auto* tile : {held->HotpotItem(), lost->HotpotItem()}) {
      EXPECT_TRUE(FitsItsBox(*tile->HotpotLevel.Get(), l.level));
      EXPECT_TRUE(FitsItsBox(*tile->HotpotType.Get(), l.type));
      Engine::Testing::ExpectSeen(*world_, &tile->HotpotLevel.Get()->GetSceneObject());
      Engine::Testing::ExpectSeen(*world_, &tile->HotpotType.Get()->GetSceneObject());
      Engine::Testing::ExpectSeen(*world_, &tile->TypeIcon.Get()->GetSceneObject());
      const Engine::Rect level = Engine::Testing::SeenBounds(*world_, tile->HotpotLevel.Get()->GetSceneObject());
      const Engine::Rect symbol = Engine::Testing::SeenBounds(*world_, tile->TypeIcon.Get()->GetSceneObject());
      EXPECT_LE(level.xMax(), symbol.xMin()) << "the level stops left of the type symbol";
    }
    EXPECT_TRUE(FitsItsBox(*lost->StealText.Get(), l.lost));
    Engine::Testing::ExpectSeen(*world_, &lost->StealText.Get()->GetSceneObject());
  }
  // Two neighbouring times with room between them.
  const Engine::Rect left = DigitsBounds(*held->DurationText.Get());
  const Engine::Rect right = DigitsBounds(*next->DurationText.Get());
  ASSERT_GT(left.width, 0);
  ASSERT_GT(right.width, 0);
  EXPECT_GE(right.xMin() - left.xMax(), 8.0f) << "the times stand apart";

  auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
  ASSERT_NE(stoves, nullptr);
  auto stove = std::make_shared<Model::CookingSlotItem>();
  stove->State = Model::CookingSlotStates::HasHotPot;
  stove->Hotpot = std::string("Hotpot.N");
  stoves->PerformDisplay({stove});
  ScrollTo(0);
  auto* pot = stoves->GetSlotBehaviorAt(0) ? stoves->GetSlotBehaviorAt(0)->HotpotItem() : nullptr;
  ASSERT_NE(pot, nullptr);
  const auto typeSpan = ScreenSpanOf(pot->HotpotType.Get()->GetSceneObject());
  for (auto* button : {pot->ProtectBtn.Get(), pot->DiamondOpenBtn.Get(), pot->SpeedUpBtn.Get(), pot->CookingBtn.Get()}) {
    const auto corners = button->GetSceneObject().GetRectTransform()->GetWorldCorners();
    const Engine::Vector2 low = Engine::Canvas::WorldToScreenPoint(CanvasCamera(), corners[0]);
    const Engine::Vector2 high = Engine::Canvas::WorldToScreenPoint(CanvasCamera(), corners[2]);
    const std::string path = Engine::Testing::PathOf(button->GetSceneObject());
    EXPECT_GE(low.x, 0) << path;
    EXPECT_LE(high.x, static_cast<float>(world_->ScreenWidth())) << path;
    EXPECT_GE(low.y, typeSpan.first) << path << " stands above the type name";
  }
}

// The slot or stove the player can buy next shows its buy sign as large as
// its button holds, wherever it falls in the row: the "+" is the only
// word of the button, and a sign at a caption's size read as a speck.
TEST_F(HomeSceneFixture, EveryBuyableSlotAndStoveShowsItsBuySignLargeAndSeen) {
  auto game = Model::DudodGameConfig::Default();
  ASSERT_NE(game, nullptr);
  game->CookingSlotOpenLevels = std::string("Curve.HL");
  auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
  auto* slots = Hotpots();
  ASSERT_TRUE(stoves && slots);
  const auto ExpectLargeSign = [&](Engine::Button* add) {
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->GetSceneObject().ActiveInHierarchy());
    Engine::SceneObject* caption = add->GetSceneObject().Find("Caption");
    ASSERT_NE(caption, nullptr);
    auto* sign = caption->GetComponent<Engine::Text>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->DisplayedText(), "+");
    EXPECT_GE(static_cast<float>(sign->FontSize), 0.6f * add->GetSceneObject().GetRectTransform()->SizeDelta().y);
    EXPECT_SEEN(*world_, caption);
  };
  for (int held = 0; held < 5; ++held) {
    SCOPED_TRACE(std::to_string(held) + " slots held");
    save_->HotpotSlots.clear();
    for (int i = 0; i < held; ++i) save_->HotpotSlots.push_back(Slot(Model::HotpotSlotStates::Empty));
    slots->PerformDisplay(save_->HotpotSlots);
    ScrollTo(250);
    auto* next = slots->GetSlotBehaviorAt(held);
    ASSERT_NE(next, nullptr);
    ExpectLargeSign(next->AddBtn.Get());
  }
  for (int held = 0; held < 3; ++held) {
    SCOPED_TRACE(std::to_string(held) + " stoves held");
    save_->CookingSlots.clear();
    for (int i = 0; i < held; ++i) {
      save_->CookingSlots.push_back(std::make_shared<Model::CookingSlotItem>());
      save_->CookingSlots.back()->State = Model::CookingSlotStates::Empty;
    }
    stoves->PerformDisplay(save_->CookingSlots);
    ScrollTo(0);
    auto* next = stoves->GetSlotBehaviorAt(held);
    ASSERT_NE(next, nullptr);
    ExpectLargeSign(next->AddBtn.Get());
  }
}

// Every cat beside the castle, and the season cat's companions, draw a
// picture of the pack (not a flat tinted square), and the four cats of the
// castle's row are named over their pictures, once their game systems
// open; the shield bar says what its time counts down.
TEST_F(HomeSceneFixture, EachCatShowsItsPictureAndItsNameAndTheShieldBarItsCaption) {
  auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
  ASSERT_NE(page, nullptr);
  save_->OpenedGameSystem = {Model::GameSystemEnum::GoldCat, Model::GameSystemEnum::RingCat,
                             Model::GameSystemEnum::ChallengeCat, Model::GameSystemEnum::ProtectCat};
  save_->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
  save_->ChallengeChest = std::make_shared<Model::ChestState>();
  page->PerformDisplay(save_);
  ScrollTo(0);
  Engine::SceneObject* cats = home_->Find("CatSlots");
  ASSERT_NE(cats, nullptr);
  int seen = 0;
  for (int i = 0; i < cats->ChildCount(); ++i) {
    Engine::SceneObject* cat = cats->GetChild(i);
    if (!cat->Find("Body")) continue;
    SCOPED_TRACE(cat->Name());
    ++seen;
    // Every picture of the cat and of its marks; a bar's plain fill is
    // no picture.
    std::vector<Engine::SceneObject*> parts{cat};
    while (!parts.empty()) {
      Engine::SceneObject* part = parts.back();
      parts.pop_back();
      for (int k = 0; k < part->ChildCount(); ++k)
        if (part->GetChild(k)->Name() != "Progress") parts.push_back(part->GetChild(k));
      auto* image = part->GetComponent<Engine::Image>();
      if (!image || part == cat) continue;
      SCOPED_TRACE(Engine::Testing::PathOf(*part));
      const auto sprite = image->GetSprite();
      ASSERT_NE(sprite, nullptr);
      EXPECT_FALSE(sprite->File.empty()) << sprite->Name << " has no picture";
      EXPECT_NE(sprite->Name, "MainUI/White") << "a flat square";
    }
  }
  EXPECT_EQ(seen, 5);
  struct Named {
    const char* Cat;
    const char* Caption;
  };
  for (const Named& n : {Named{"GoldCat", "Msg"}, Named{"RingCat", "Msg"}, Named{"ChallengeCat", "Caption"},
                         Named{"ProtectCat", "Caption"}}) {
    SCOPED_TRACE(n.Cat);
    Engine::SceneObject* cat = cats->Find(n.Cat);
    ASSERT_NE(cat, nullptr);
    EXPECT_SEEN(*world_, cat->Find("Body"));
    Engine::SceneObject* caption = cat->Find(n.Caption);
    ASSERT_NE(caption, nullptr);
    EXPECT_SEEN(*world_, caption);
    auto* label = caption->GetComponent<Engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->GetText().empty());
    // Over the picture, not beside or under it.
    EXPECT_GT(ScreenSpanOf(*caption).second, ScreenSpanOf(*cat->Find("Body")).first - 1);
  }
  ASSERT_NE(page->ProtectBar.Get(), nullptr);
  page->ProtectBar.Get()->SetActive(true);
  page->ProtectText.Get()->SetText("5:59:54");
  ScrollTo(250);
  Engine::SceneObject* caption = page->ProtectBar.Get()->Find("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_SEEN(*world_, caption);
  EXPECT_SEEN(*world_, &page->ProtectText.Get()->GetSceneObject());
  ASSERT_NE(caption->GetComponent<Engine::Text>(), nullptr);
  EXPECT_FALSE(caption->GetComponent<Engine::Text>()->GetText().empty());
}

// A tap at the middle of a stove's pot reaches the stove, whose button
// claims a cooked pot and opens or closes the menu of a cooking one; only
// a lost pot's tile keeps the tap, for its grab.
TEST_F(HomeSceneFixture, ATapOnAStovesPotReachesTheStoveAndOnALostPotItsGrab) {
  auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
  ASSERT_NE(stoves, nullptr);
  struct Case {
    const char* Name;
    Model::CookingSlotStates State;
    bool StoveTakesIt;
  };
  const Case cases[] = {{"a cooking pot", Model::CookingSlotStates::HasHotPot, true},
                        {"a lost pot", Model::CookingSlotStates::HotpotLost, false}};
  std::vector<std::shared_ptr<Model::CookingSlotItem>> records;
  for (const Case& c : cases) {
    auto stove = std::make_shared<Model::CookingSlotItem>();
    stove->State = c.State;
    stove->Hotpot = std::string("Hotpot.N");
    records.push_back(stove);
  }
  stoves->PerformDisplay(records);
  ScrollTo(0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Name);
    auto* stove = stoves->GetSlotBehaviorAt(static_cast<int>(i));
    ASSERT_NE(stove, nullptr);
    auto* pot = stove->HotpotItem();
    ASSERT_NE(pot, nullptr);
    const Engine::SceneObject* taker = world_->GetInput().RaycastTop(ScreenOf(pot->GetSceneObject()));
    const Engine::SceneObject* expected = cases[i].StoveTakesIt ? &stove->ChestBtn.Get()->GetSceneObject()
                                                                : &pot->SelectBtn.Get()->GetSceneObject();
    EXPECT_EQ(taker, expected) << (taker ? Engine::Testing::PathOf(*taker) : std::string("nothing"));
  }
}

// Whether `o` is `root` or lies under it.
bool IsWithin(const Engine::SceneObject* o, const Engine::SceneObject& root) {
  for (; o; o = o->Parent())
    if (o == &root) return true;
  return false;
}

// An open hotpot menu stands over the Play and Battle buttons (a stove's)
// or the stoves (a slot's). On every stove and every slot of both rows, at
// the page's two rests, the menu the player can open is seen whole between
// the bars, its buttons a finger tall, its preview clear of them, and every
// point of the menu and the preview takes its tap itself: nothing under it
// is pressed through it.
TEST_F(HomeSceneFixture, AnOpenHotpotMenuIsSeenWholeAndNothingUnderItTakesATap) {
  auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
  auto* slots = Hotpots();
  ASSERT_TRUE(stoves && slots);
  std::vector<std::shared_ptr<Model::CookingSlotItem>> cooking;
  for (int i = 0; i < 4; ++i) {
    auto stove = std::make_shared<Model::CookingSlotItem>();
    stove->State = Model::CookingSlotStates::HasHotPot;
    stove->Hotpot = std::string("Hotpot.N");
    cooking.push_back(stove);
  }
  stoves->PerformDisplay(cooking);
  std::vector<std::shared_ptr<Model::HotpotSlotItem>> held;
  for (int i = 0; i < 8; ++i) held.push_back(Slot(Model::HotpotSlotStates::HasHotpot));
  slots->PerformDisplay(held);
  const float scale = static_cast<float>(world_->ScreenHeight()) / 1280.0f;
  const Engine::Rect header = Engine::Testing::SeenBounds(*world_, *world_->Find("Canvas/MainUI/Header"));
  const Engine::Rect navi = Engine::Testing::SeenBounds(*world_, *world_->Find("Canvas/MainUI/NaviBar"));
  for (const float rest : {0.0f, 250.0f}) {
    SCOPED_TRACE(rest);
    ScrollTo(rest);
    std::vector<Gui_Item_HotpotBehavior*> tiles;
    for (int i = 0; i < stoves->SlotCount(); ++i)
      if (auto* s = stoves->GetSlotBehaviorAt(i)) tiles.push_back(s->HotpotItem());
    for (int i = 0; i < slots->SlotCount(); ++i)
      if (auto* s = slots->GetSlotBehaviorAt(i)) tiles.push_back(s->HotpotItem());
    int opened = 0;
    for (auto* tile : tiles) {
      if (!tile || !tile->GetSceneObject().ActiveInHierarchy()) continue;
      const Engine::SceneObject& root = tile->GetSceneObject();
      // A tile under a bar is not one the player can open.
      if (!IsWithin(world_->GetInput().RaycastTop(ScreenOf(root)), *home_)) continue;
      const std::string path = Engine::Testing::PathOf(root) + " of " + Engine::Testing::PathOf(*root.Parent()->Parent());
      SCOPED_TRACE(path);
      ++opened;
      tile->SetMenuShow(true);
      tile->UpdateMenuShowing();
      auto* tip = tile->DetailWindow.Get();
      ASSERT_NE(tip, nullptr);
      tip->SetActive(tile->IsMenuShowing());
      Frames(2);
      std::vector<Engine::Rect> parts;
      const Engine::Rect back = Engine::Testing::SeenBounds(*world_, *tip->Find("BG"));
      EXPECT_SEEN(*world_, tip->Find("BG"));
      parts.push_back(back);
      for (auto* button : {tile->CookingBtn.Get(), tile->ProtectBtn.Get(), tile->DiamondOpenBtn.Get(),
                           tile->SpeedUpBtn.Get()}) {
        if (!button || !button->GetSceneObject().ActiveInHierarchy()) continue;
        const Engine::SceneObject& o = button->GetSceneObject();
        EXPECT_SEEN(*world_, o.Find("Caption"));
        const Engine::Rect r = Engine::Testing::SeenBounds(*world_, o);
        EXPECT_GE(r.height, 44 * scale - 0.5f) << o.Name();
        EXPECT_GE(r.width, 44 * scale - 0.5f) << o.Name();
        const float w = std::min(r.xMax(), back.xMax()) - std::max(r.xMin(), back.xMin());
        const float h = std::min(r.yMax(), back.yMax()) - std::max(r.yMin(), back.yMin());
        EXPECT_FALSE(w > 0.5f && h > 0.5f) << "the preview lies over " << o.Name();
        parts.push_back(r);
      }
      EXPECT_GT(parts.size(), 1u) << "the menu shows its buttons";
      for (const Engine::Rect& r : parts) {
        EXPECT_TRUE(r.yMax() <= header.yMin() + 0.5f && r.yMin() >= navi.yMax() - 0.5f && r.xMin() >= -0.5f &&
                    r.xMax() <= world_->ScreenWidth() + 0.5f)
            << "between the bars: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        for (float y = r.yMin() + 1; y < r.yMax(); y += 5)
          for (float x = r.xMin() + 1; x < r.xMax(); x += 5) {
            const Engine::SceneObject* taker = world_->GetInput().RaycastTop({x, y});
            if (!IsWithin(taker, root)) {
              ADD_FAILURE() << "a tap at " << x << "," << y << " reaches "
                            << (taker ? Engine::Testing::PathOf(*taker) : std::string("nothing"));
              y = r.yMax();
              break;
            }
          }
      }
      tile->SetMenuShow(false);
      tile->UpdateMenuShowing();
      tip->SetActive(false);
      Frames(1);
    }
    EXPECT_GE(opened, 4) << "the stoves and the slots in view";
  }
}

// A push that redisplays a row after one of its menu's actions (a stove
// protected or sped up, a hotpot put on a stove) leaves no menu open: the
// toggle, the buttons and the reward preview close together, so nothing of
// the menu stays over the Play button and the next tap on the tile opens
// it again.
TEST_F(HomeSceneFixture, ARedisplayAfterAMenusActionClosesTheMenuAndItsPreview) {
  auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
  auto* slots = Hotpots();
  ASSERT_TRUE(stoves && slots);
  auto cooking = [](bool guarded) {
    auto stove = std::make_shared<Model::CookingSlotItem>();
    stove->State = Model::CookingSlotStates::HasHotPot;
    stove->Hotpot = std::string("Hotpot.N");
    if (guarded) stove->ProtectionDuration = 3600;
    return stove;
  };
  struct Row {
    const char* name;
    std::function<void()> display;
    std::function<Gui_Item_HotpotBehavior*()> tile;
  };
  const std::vector<Row> rows = {
      {"a stove, protected",
       [&] { stoves->PerformDisplay({cooking(true)}); },
       [&] { return stoves->GetSlotBehaviorAt(0) ? stoves->GetSlotBehaviorAt(0)->HotpotItem() : nullptr; }},
      {"a stove, sped up",
       [&] {
         auto* stove = stoves->GetSlotBehaviorAt(0);
         stove->PerformDisplay(stove->DisplayedData());
       },
       [&] { return stoves->GetSlotBehaviorAt(0) ? stoves->GetSlotBehaviorAt(0)->HotpotItem() : nullptr; }},
      {"a hotpot slot, put on a stove",
       [&] { slots->PerformDisplay({Slot(Model::HotpotSlotStates::HasHotpot)}); },
       [&] { return slots->GetSlotBehaviorAt(0) ? slots->GetSlotBehaviorAt(0)->HotpotItem() : nullptr; }},
  };
  stoves->PerformDisplay({cooking(false)});
  slots->PerformDisplay({Slot(Model::HotpotSlotStates::HasHotpot)});
  for (const float rest : {0.0f, 250.0f})
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(rest));
      ScrollTo(rest);
      auto* tile = row.tile();
      ASSERT_NE(tile, nullptr);
      tile->SetMenuShow(true);
      tile->UpdateMenuShowing();
      Frames(2);
      ASSERT_TRUE(tile->IsMenuShowing());
      ASSERT_TRUE(tile->Selected.Get()->ActiveSelf()) << "the menu opened";
      row.display();
      Frames(2);
      tile = row.tile();
      ASSERT_NE(tile, nullptr);
      EXPECT_FALSE(tile->IsMenuShowing()) << "the toggle follows the hidden menu";
      EXPECT_FALSE(tile->Selected.Get()->ActiveInHierarchy());
      EXPECT_FALSE(tile->DetailWindow.Get()->ActiveInHierarchy()) << "the reward preview closes with its menu";
      // The next tap opens the menu again.
      if (tile->GetSceneObject().ActiveInHierarchy() &&
          IsWithin(world_->GetInput().RaycastTop(ScreenOf(tile->GetSceneObject())), tile->GetSceneObject())) {
        Tap(ScreenOf(tile->GetSceneObject()));
        EXPECT_TRUE(tile->IsMenuShowing()) << "one tap opens it again";
        tile->SetMenuShow(false);
        Frames(1);
      }
    }
}

// The built-in pack's hotpots in the hotpot slots and on the stoves of the
// shipped scene, in one of the pack's languages.
class BuiltinHotpotMenusFixture : public PagesTesting::ShippedSceneFixture {
protected:
  void TearDown() override {
    Close();
    Vessa::DataStorage::Clear(true);
    Model::Model::CreateCache();
  }
  void Open(const char* texts) {
    Vavovi::Zozad::Get().DisableHotpotLostNotice.SetValue(true);
    ASSERT_NO_FATAL_FAILURE(PagesTesting::LoadBuiltinData(texts));
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    auto save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 1;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    home_ = world_->Find("Canvas/MainUI/Pages/Strip/HomePage");
    ASSERT_NE(home_, nullptr);
    // Where the page opens with a hotpot to cook: the stoves and the slots
    // between the bars.
    for (auto* page : world_->FindAllOfType<ScreenDragPageComponent>(true))
      if (&page->GetSceneObject() == home_) {
        page->ResetPosition();
        const auto at = page->GetTransform().LocalPosition();
        page->GetTransform().SetLocalPosition({at.x, 250, at.z});
      }
    Frames(2);
  }
  void Close() {
    EndScene();
    home_ = nullptr;
  }
  const Engine::SdlRenderer::DrawnText* Drawn(const Engine::SceneObject& o) const {
    for (const auto& d : backend_->Drawing().DrawnTexts())
      if (d.Object == o.InstanceId()) return &d;
    return nullptr;
  }
  // Opens the tile's menu as a tap on the tile or its stove does, answered
  // as the tile's mediator answers the toggle (none is made here), and
  // checks what its reward preview shows.
  // The pot's type name and its level chip are both read, the name above
  // the chip rather than over its edge.
  void CheckCaptions(Gui_Item_HotpotBehavior& tile) {
    ASSERT_TRUE(tile.HotpotType && tile.HotpotLevel);
    const Engine::SceneObject& type = tile.HotpotType.Get()->GetSceneObject();
    const Engine::SceneObject& level = tile.HotpotLevel.Get()->GetSceneObject();
    EXPECT_SEEN(*world_, &level);
    // A pot of every type (the summit's) names none.
    if (tile.HotpotType.Get()->GetText().empty()) return;
    EXPECT_SEEN(*world_, &type);
    const Engine::Rect a = Engine::Testing::SeenBounds(*world_, type);
    const Engine::Rect b = Engine::Testing::SeenBounds(*world_, level);
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    EXPECT_FALSE(w > 0 && h > 0) << "the type name lies over the level chip";
  }
  void CheckPreview(Gui_Item_HotpotBehavior& tile) {
    const std::string path = Engine::Testing::PathOf(tile.GetSceneObject());
    auto* tip = tile.DetailWindow.Get();
    ASSERT_NE(tip, nullptr);
    const auto show = [&](bool on) {
      tile.SetMenuShow(on);
      tile.UpdateMenuShowing();
      tip->SetActive(tile.IsMenuShowing());
      Frames(2);
    };
    show(true);
    ASSERT_TRUE(tip->ActiveInHierarchy()) << path;
    const Engine::Rect window{0, 0, static_cast<float>(world_->ScreenWidth()),
                              static_cast<float>(world_->ScreenHeight())};
    const Engine::Rect back = Engine::Testing::SeenBounds(*world_, *tip->Find("BG"));
    EXPECT_TRUE(back.xMin() >= -0.5f && back.xMax() <= window.xMax() + 0.5f && back.yMin() >= -0.5f &&
                back.yMax() <= window.yMax() + 0.5f)
        << "the preview lies in the window: " << back.x << ".." << back.xMax();
    const Engine::SceneObject* box = tip->Find("Box");
    ASSERT_NE(box, nullptr);
    int rows = 0;
    for (int i = 0; i < box->ChildCount(); ++i) {
      const Engine::SceneObject* row = box->GetChild(i);
      if (!row->ActiveSelf()) continue;
      ++rows;
      SCOPED_TRACE(row->Name());
      const Engine::SceneObject* caption = row->Find("Caption");
      ASSERT_NE(caption, nullptr);
      EXPECT_SEEN(*world_, caption);
      const auto* drawn = Drawn(*caption);
      ASSERT_NE(drawn, nullptr) << "the row's name is drawn";
      EXPECT_GE(drawn->PixelSize, 16) << caption->GetComponent<Engine::Text>()->GetText();
      EXPECT_EQ(drawn->Lines.size(), 1u) << caption->GetComponent<Engine::Text>()->GetText();
      // SDL's rows run down the window; the seen boxes' run up.
      const Engine::Rect ink{drawn->Ink.x, window.height - drawn->Ink.y - drawn->Ink.h, drawn->Ink.w, drawn->Ink.h};
      const Engine::Rect frame{drawn->Box.x, window.height - drawn->Box.y - drawn->Box.h, drawn->Box.w, drawn->Box.h};
      EXPECT_TRUE(ink.xMin() >= frame.xMin() - 0.5f && ink.xMax() <= frame.xMax() + 0.5f &&
                  ink.yMin() >= frame.yMin() - 0.5f && ink.yMax() <= frame.yMax() + 0.5f)
          << "the name keeps to its box: " << ink.xMin() << ".." << ink.xMax() << " in " << frame.xMin() << ".."
          << frame.xMax();
      // The number, right of the name and inside the background.
      const auto* value = row->Find("Value");
      ASSERT_NE(value, nullptr);
      for (int k = 0; k < value->ChildCount(); ++k) {
        const Engine::SceneObject* glyph = value->GetChild(k);
        if (!glyph->ActiveInHierarchy() || glyph->Name() == "Glyph") continue;
        const Engine::Rect g = Engine::Testing::SeenBounds(*world_, *glyph);
        EXPECT_TRUE(g.xMin() >= std::max(ink.xMax(), back.xMin()) - 0.5f && g.xMax() <= back.xMax() + 0.5f)
            << glyph->Name() << " at " << g.xMin() << ".." << g.xMax() << ", the name ends at " << ink.xMax()
            << ", the background spans " << back.xMin() << ".." << back.xMax();
      }
    }
    EXPECT_GT(rows, 0) << path << ": the preview names what the hotpot gives";
    show(false);
  }

  Engine::SceneObject* home_ = nullptr;
};

// The guard cat's caption after a stove was guarded, with the pack's
// configuration and texts: the cool-down's clock while it runs, and once
// it is over the hours a guard gives at the player's level, in each of the
// pack's languages.
TEST_F(BuiltinHotpotMenusFixture, TheGuardCatReadsItsClockWhileCoolingDownAndItsHoursOnceReady) {
  bool first = true;
  for (const char* texts : {"en_us.json", "zh_cn.json", "zh_tw.json"}) {
    SCOPED_TRACE(texts);
    if (!first) {
      Close();
      StartGlobals();
    }
    first = false;
    ASSERT_NO_FATAL_FAILURE(Open(texts));
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    auto save = cache->Data();
    save->OpenedGameSystem = {Model::GameSystemEnum::ProtectCat};
    save->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    cache->SetData(save);
    auto* page = world_->FindFirstOfType<Gui_PageHomeBehavior>(true);
    auto* cat = world_->FindFirstOfType<Gui_Item_CatProtectBehavior>(true);
    ASSERT_TRUE(page && cat && cat->Msg);
    const auto config = Model::PlayerConfig::Default();
    const auto level = config ? config->GetCharLevelConfig(save->CharacterLevel) : nullptr;
    ASSERT_NE(level, nullptr);
    const std::string hours = std::to_string(level->ProtectionCatHours);
    auto settle = [&](auto done) {
      for (int i = 0; i < 200 && !done(cat->Msg.Get()->GetText()); ++i) Frames(1);
    };
    auto isClock = [](const std::string& s) {
      const auto colon = s.find(':');
      return colon != std::string::npos && colon > 0 && s.size() == colon + 6 && s[colon + 3] == ':' &&
             std::all_of(s.begin(), s.end(), [](char c) { return c == ':' || (c >= '0' && c <= '9'); });
    };
    // A guard just given: the cool-down of its configuration runs.
    save->ProtectionCat->CoolDownFinishTime = Vessa::DateTime::UtcNow().AddSeconds(2 * 3600 + 3 * 60 + 30);
    page->PerformDisplay(save);
    settle(isClock);
    EXPECT_TRUE(isClock(cat->Msg.Get()->GetText())) << cat->Msg.Get()->GetText();
    EXPECT_EQ(cat->Msg.Get()->GetText().rfind("2:03:", 0), 0u) << cat->Msg.Get()->GetText();
    // The cool-down over: the hours, never the level number the display
    // pass writes first.
    save->ProtectionCat->CoolDownFinishTime = Vessa::DateTime::UtcNow().AddSeconds(-1);
    page->PerformDisplay(save);
    settle([&](const std::string& s) { return !isClock(s) && s != hours; });
    const std::string shown = cat->Msg.Get()->GetText();
    EXPECT_FALSE(isClock(shown)) << shown;
    EXPECT_NE(shown.find(hours), std::string::npos) << shown;
    EXPECT_GT(shown.size(), hours.size()) << "the hours' word with the number: " << shown;
  }
}

// Every hotpot of the built-in pack, in a hotpot slot and on each stove
// (the outer ones by the window's edges), opens its menu with the reward
// preview beside it: each row's name drawn at the 16 px floor on one line
// inside its box, its number right of it inside the preview, in each of the
// pack's languages.
TEST_F(BuiltinHotpotMenusFixture, EveryHotpotsNameLevelAndRewardPreviewReadAtTheFloorInEachLanguage) {
  bool first = true;
  for (const char* texts : {"en_us.json", "zh_cn.json", "zh_tw.json"}) {
    SCOPED_TRACE(texts);
    if (!first) {
      Close();
      StartGlobals();
    }
    first = false;
    ASSERT_NO_FATAL_FAILURE(Open(texts));
    std::vector<std::string> keys;
    for (const auto& key : Vessa::DataStorage::GetKeys<Model::HotpotInfo>()) keys.push_back(key);
    ASSERT_FALSE(keys.empty());
    auto* slots = home_->Find("HotpotSlots")->GetComponent<Gui_Group_HotpotSlotBehavior>();
    auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
    ASSERT_TRUE(slots && stoves);
    for (const std::string& key : keys) {
      SCOPED_TRACE(key);
      auto slot = std::make_shared<Model::HotpotSlotItem>();
      slot->State = Model::HotpotSlotStates::HasHotpot;
      slot->Hotpot = key;
      slots->PerformDisplay({slot});
      std::vector<std::shared_ptr<Model::CookingSlotItem>> cooking;
      for (int i = 0; i < 4; ++i) {
        auto stove = std::make_shared<Model::CookingSlotItem>();
        stove->State = Model::CookingSlotStates::HasHotPot;
        stove->Hotpot = key;
        cooking.push_back(stove);
      }
      stoves->PerformDisplay(cooking);
      Frames(2);
      std::vector<Gui_Item_HotpotBehavior*> tiles;
      if (auto* s = slots->GetSlotBehaviorAt(0)) tiles.push_back(s->HotpotItem());
      for (int i = 0; i < 4; ++i)
        if (auto* s = stoves->GetSlotBehaviorAt(i)) tiles.push_back(s->HotpotItem());
      ASSERT_EQ(tiles.size(), 5u);
      for (auto* tile : tiles) {
        ASSERT_NE(tile, nullptr);
        ASSERT_NO_FATAL_FAILURE(CheckCaptions(*tile));
        ASSERT_NO_FATAL_FAILURE(CheckPreview(*tile));
      }
    }
  }
}

// A stove whose hotpot was taken says so on one line in its foot, inside
// the stove's picture and clear of its fire, on every stove and in each of
// the pack's languages.
TEST_F(BuiltinHotpotMenusFixture, AStovesLostNoticeReadsInsideItsStoveClearOfTheFireInEachLanguage) {
  bool first = true;
  for (const char* texts : {"en_us.json", "zh_cn.json", "zh_tw.json"}) {
    SCOPED_TRACE(texts);
    if (!first) {
      Close();
      StartGlobals();
    }
    first = false;
    ASSERT_NO_FATAL_FAILURE(Open(texts));
    auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
    ASSERT_NE(stoves, nullptr);
    std::vector<std::string> keys;
    for (const auto& key : Vessa::DataStorage::GetKeys<Model::HotpotInfo>()) keys.push_back(key);
    ASSERT_FALSE(keys.empty());
    std::vector<std::shared_ptr<Model::CookingSlotItem>> lost;
    for (int i = 0; i < 4; ++i) {
      auto stove = std::make_shared<Model::CookingSlotItem>();
      stove->State = Model::CookingSlotStates::HotpotLost;
      stove->Hotpot = keys.front();
      lost.push_back(stove);
    }
    stoves->PerformDisplay(lost);
    Frames(2);
    const float height = static_cast<float>(world_->ScreenHeight());
    for (int i = 0; i < stoves->SlotCount(); ++i) {
      SCOPED_TRACE(i);
      auto* stove = stoves->GetSlotBehaviorAt(i);
      ASSERT_TRUE(stove && stove->Stealtext && stove->Backgroud);
      const Engine::SceneObject& note = stove->Stealtext.Get()->GetSceneObject();
      ASSERT_FALSE(stove->Stealtext.Get()->GetText().empty());
      EXPECT_SEEN(*world_, &note);
      const auto* drawn = Drawn(note);
      ASSERT_NE(drawn, nullptr);
      EXPECT_GE(drawn->PixelSize, 16);
      EXPECT_EQ(drawn->Lines.size(), 1u) << stove->Stealtext.Get()->GetText();
      const Engine::Rect ink{drawn->Ink.x, height - drawn->Ink.y - drawn->Ink.h, drawn->Ink.w, drawn->Ink.h};
      const Engine::Rect body = Engine::Testing::SeenBounds(*world_, stove->Backgroud.Get()->GetSceneObject());
      EXPECT_TRUE(ink.xMin() >= body.xMin() - 0.5f && ink.xMax() <= body.xMax() + 0.5f &&
                  ink.yMin() >= body.yMin() - 0.5f && ink.yMax() <= body.yMax() + 0.5f)
          << "inside the stove: " << ink.xMin() << ".." << ink.xMax() << " x " << ink.yMin() << ".." << ink.yMax();
      const Engine::SceneObject* flames = stove->GetSceneObject().Find("Fire");
      ASSERT_NE(flames, nullptr);
      ASSERT_TRUE(flames->ActiveInHierarchy());
      const Engine::Rect f = Engine::Testing::SeenBounds(*world_, *flames);
      const float w = std::min(ink.xMax(), f.xMax()) - std::max(ink.xMin(), f.xMin());
      const float h = std::min(ink.yMax(), f.yMax()) - std::max(ink.yMin(), f.yMin());
      EXPECT_FALSE(w > 0.5f && h > 0.5f) << "the notice runs over the fire";
    }
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
