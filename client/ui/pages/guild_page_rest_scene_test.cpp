// Where the shipped "MainUI" scene's pages come to rest when something
// other than the finger moves them there, for the sample world's players:
// the guild page by each way it is opened, the shop sent to buy gems with
// and without adverts; and what the guild's weekly claim shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/entry/gui_sub_system.h"
#include "client/texts/page_id_helper.h"
#include "client/ui/items/guild_brief_item.h"
#include "client/ui/items/guild_views.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/ui/pages/screen_drag.h"
#include "client/ui/pages/shop_pages.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/social_config.h"
#include "model/core/model.h"
#include "model/core/reward_pool.h"
#include "model/player/game_data.h"
#include "platform/engine/canvas.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"
#include "servers/loopback/server_samples.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vavovi::Zozad;

enum class Sample { New, Seasoned, Captain };

const char* SampleName(Sample s) {
  switch (s) {
    case Sample::New: return "New";
    case Sample::Seasoned: return "Seasoned";
    case Sample::Captain: return "Captain";
  }
  return "?";
}

class ChestWindows final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ChestGetVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.PageRestChestWindows"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ChestGetVo>& vo) override { Opened.push_back(vo); }
  std::vector<std::shared_ptr<Vavovi::ClientModel::ChestGetVo>> Opened;
};

// The built-in pack's records and English texts, a sample player's save
// and, for a member, the sample guild; the scene in dudod's window.
class PageRestScene : public PagesTesting::ShippedSceneFixture, public ::testing::WithParamInterface<Sample> {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    auto& z = Zozad::Get();
    z.ApplicationStarted.SetValue(true);
    z.GuiInputEnabled.SetValue(true);
    z.GuiScreenDragEnabled.SetValue(true);
    z.OpenDoorTargetPage.SetValue(Vavovi::Functions::PageId::Home);
    Vessa::DataStorage::Clear(true);
    for (const char* file : {"data.json", "en_us.json"}) {
      std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / file, std::ios::binary);
      const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ASSERT_FALSE(json.empty()) << file;
      Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    }
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    PagesTesting::ProvideShippedPictures(keep_);
    ConnectClient();

    Vavovi::Servers::RegisterServerFamilies();
    const auto samples = Vavovi::Servers::LoadSamples(Vavovi::Servers::DefaultSamplesFolder());
    const auto& dealt = GetParam() == Sample::Seasoned ? samples.SeasonedPlayer : samples.NewPlayer;
    ASSERT_NE(dealt, nullptr);
    save_ = Vavovi::Servers::CloneRecord(dealt);
    if (GetParam() == Sample::Captain) {
      // The captain's account starts from the new player's save under the
      // second sample's name, level and rank.
      ASSERT_NE(samples.SecondPlayer, nullptr);
      save_->PlayerName = samples.SecondPlayer->PlayerName;
      save_->PlayerNameCreated = true;
      save_->CharacterLevel = std::max(1, samples.SecondPlayer->CharacterLevel);
      save_->BattleRank = samples.SecondPlayer->BattleRank;
    }
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(save_);
    if (save_->Guild && !Vessa::IsNullOrEmpty(save_->Guild->GuildId) && samples.Guild)
      cache->UpdateGuild(Vavovi::Servers::CloneRecord(samples.Guild));
    // As after the login, with the server's clock: the offers and the
    // day's rows show or hide by the player's standing. The test's end
    // signs out again.
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device_->UtcNow()));
    z.IsInGameServer.SetValue(true);

    Engine::SdlSettings settings;
    settings.Offscreen = true;
    settings.Audio = false;
    settings.Width = 720;
    settings.Height = 1280;
    std::string error;
    backend_ = Engine::SdlBackend::Create(settings, &error);
    ASSERT_TRUE(backend_) << error;
    backend_->Attach(*world_);
    // Before the scene, so that the recorder and not the scene's window
    // takes the chest windows asked for.
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ChestGetVo>(chests_));
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    Frames(60);
    // The seasoned player's note at the start is read and closed first.
    if (const auto* ok = world_->Find("DialogCanvas/Dialogs/OkDialog(Clone)/OkButton"); ok && ok->ActiveInHierarchy()) {
      Tap(*ok);
      Frames(60);
    }
  }
  void TearDown() override {
    Zozad::Get().IsInGameServer.SetValue(false);
    for (auto& k : keep_) k->Dispose();
    ShippedSceneFixture::TearDown();
    Vessa::DataStorage::Clear(true);
    Model::Model::CreateCache();
  }
  Engine::Rect Bounds(const Engine::SceneObject& o) const {
    auto* canvas = o.GetComponentInParent<Engine::Canvas>();
    return Engine::ScreenBounds(*o.GetRectTransform(), canvas ? canvas->GetCamera() : nullptr);
  }
  void Tap(const Engine::SceneObject& o) {
    const Engine::Rect r = Engine::Testing::SeenBounds(*world_, o);
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  // The page rests where a drag may hold it: not above its top, not past
  // its own foot.
  static void ExpectWithinItsDrag(const ScreenDragPageComponent& drag) {
    const float y = drag.GetTransform().LocalPosition().y;
    EXPECT_GE(y, drag.InitialObjectPos().y - 0.5f) << "above the page's top";
    EXPECT_LE(y, drag.MaxY + 0.5f) << "past the page's own foot";
  }

  std::shared_ptr<Model::GameData> save_;
  std::shared_ptr<ChestWindows> chests_ = std::make_shared<ChestWindows>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
};

// Every way to the guild page leaves it between its drag bounds with its
// view's top in sight under the header; a share or a card request asked
// for a scroll the page does not have and left its title behind the
// header over a bare band.
TEST_P(PageRestScene, TheGuildPageRestsWithinItsDragByEveryWayItOpens) {
  const std::int32_t index = Vavovi::Client::PageIdHelper::GetPageIndex(Vavovi::Functions::PageId::Guild);
  Zozad::Get().GuiTweenToPage.Invoke(index);
  Frames(60);
  auto* guild = world_->Find("Canvas/MainUI/Pages/Strip/GuildPage");
  ASSERT_NE(guild, nullptr);
  auto* drag = guild->GetComponent<ScreenDragPageComponent>();
  auto* page = guild->GetComponent<Gui_PageGuildBehavior>();
  ASSERT_TRUE(drag && page);
  const struct {
    const char* Name;
    std::function<void()> Open;
  } ways[] = {
      {"the navigation button",
       [&] {
         const auto* button = world_->Find("Canvas/MainUI/NaviBar/Button0");
         ASSERT_NE(button, nullptr);
         const auto at = Engine::ScreenBounds(*button->GetRectTransform(), world_->MainCamera()).Center();
         TapAt(at);
       }},
      // A shared replay and a requested card turn to the page and scroll it
      // to the chat.
      {"after a share or a card request",
       [&] {
         Zozad::Get().GuiTweenToPage.Invoke(index);
         Vavovi::GuiSubSystem::MovePageVertTo(400, 0.6f, 0.4f);
       }},
      {"turned to by its index", [&] { Zozad::Get().GuiTweenToPage.Invoke(index); }},
  };
  const Engine::Rect header = Bounds(*world_->Find("Canvas/MainUI/Header"));
  const Engine::Rect bar = Bounds(*world_->Find("Canvas/MainUI/NaviBar"));
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    Zozad::Get().GuiTweenToPage.Invoke(2);
    Frames(60);
    drag->ResetPosition();
    way.Open();
    Frames(120);
    ExpectWithinItsDrag(*drag);
    ASSERT_TRUE(guild->ActiveInHierarchy()) << "the guild page is shown";
    // What the page shows first: the guild's brief, the navigation outside
    // a guild, or the text that guilds are not open yet.
    const Engine::SceneObject* top = nullptr;
    if (auto* main = page->GuildMain.Get(); main && main->GetSceneObject().ActiveInHierarchy())
      top = main->Brief.Get() ? &main->Brief.Get()->GetSceneObject() : nullptr;
    else if (auto* navi = page->GuildNavi.Get(); navi && navi->GetSceneObject().ActiveInHierarchy())
      top = &navi->GetSceneObject();
    else if (auto* text = page->TextNotOpened.Get())
      top = &text->GetSceneObject();
    ASSERT_NE(top, nullptr);
    const Engine::Rect r = Bounds(*top);
    EXPECT_LE(r.yMax(), header.yMin() + 0.5f) << "the page's top runs under the header";
    EXPECT_GE(r.yMax(), bar.yMax()) << "the page's top is out of sight";
  }
}

// Sent to buy gems, the shop turns and scrolls to its gem packs, never past
// the foot a drag stops at, whoever plays and with adverts on or off.
TEST_P(PageRestScene, TheGemShortcutLeavesTheShopWithinItsDrag) {
  auto& z = Zozad::Get();
  keep_.push_back(z.GuiNavigateToDiamondShop.AddActionListener(
      Vessa::Callback<void()>([] { Vavovi::GuiSubSystem::NavigateToShop(true); })));
  z.GuiTweenToPage.Invoke(Vavovi::Client::PageIdHelper::GetPageIndex(Vavovi::Functions::PageId::Shop));
  Frames(60);
  auto* shop = world_->Find("Canvas/MainUI/Pages/Strip/ShopPage");
  ASSERT_NE(shop, nullptr);
  auto* drag = shop->GetComponent<ScreenDragPageComponent>();
  auto* page = shop->GetComponent<Gui_PageShopBehavior>();
  const auto social = Model::SocialConfig::Default();
  ASSERT_TRUE(drag && page && social);
  const auto platform = social->Platform;
  for (const bool adverts : {true, false}) {
    SCOPED_TRACE(adverts ? "adverts on" : "adverts off");
    social->Platform = adverts ? platform : Model::AdsPlatforms::None;
    ASSERT_EQ(Vavovi::OpSettings::AdsEnabled(), adverts);
    page->UpdateCurrency();
    z.GuiTweenToPage.Invoke(2);
    Frames(60);
    drag->ResetPosition();
    Frames(2);
    const auto* button = world_->Find("Canvas/MainUI/Header/DiamondBtn");
    if (button && button->ActiveInHierarchy()) Tap(*button);
    else z.GuiNavigateToDiamondShop.Invoke();
    Frames(120);
    ExpectWithinItsDrag(*drag);
  }
  social->Platform = platform;
}

// The weekly Challenge claim opens the chest window of a guild chest
// (Quality4) on what the server granted; an answer that grants nothing
// opens no empty chest.
// The sample whose Challenge track is claimable.
class WeeklyClaimScene : public PageRestScene {};

TEST_P(WeeklyClaimScene, TheWeeklyClaimShowsAChestOnlyForARewardGranted) {
  const auto& windows = chests_;
  Zozad::Get().GuiTweenToPage.Invoke(
      Vavovi::Client::PageIdHelper::GetPageIndex(Vavovi::Functions::PageId::Guild));
  Frames(60);
  const auto* claim = world_->Find("Canvas/MainUI/Pages/Strip/GuildPage/GuildMain/ProgressChallenge/ClaimButton");
  ASSERT_NE(claim, nullptr);
  ASSERT_TRUE(claim->ActiveInHierarchy()) << "the seasoned player's Challenge track is claimable";
  const struct {
    const char* Name;
    std::shared_ptr<Model::RewardInfo> Reward;
    bool Chest;
  } cases[] = {
      {"a reward", [] {
         auto r = std::make_shared<Model::RewardInfo>();
         r->Gold = 120;
         return r;
       }(), true},
      {"an empty reward", std::make_shared<Model::RewardInfo>(), false},
      {"no reward", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    windows->Opened.clear();
    const int before = PagesTesting::SentCount(*client_, "ClaimGuildWeeklyReward");
    Tap(*claim);
    Frames(2);
    ASSERT_EQ(PagesTesting::SentCount(*client_, "ClaimGuildWeeklyReward"), before + 1);
    auto answer = std::make_shared<Vavovi::Protocol::ClaimGuildWeeklyRewardResult>();
    answer->Reward = c.Reward;
    client_->Reply(Vessa::Boxed::FromObject(answer), 1);
    Frames(2);
    ASSERT_EQ(windows->Opened.size(), c.Chest ? 1u : 0u);
    if (c.Chest) {
      EXPECT_EQ(windows->Opened[0]->Quality, Model::ChestQuality::Quality4);
      EXPECT_EQ(windows->Opened[0]->Reward, c.Reward);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SamplePlayers, PageRestScene,
                         ::testing::Values(Sample::New, Sample::Seasoned, Sample::Captain),
                         [](const ::testing::TestParamInfo<Sample>& info) { return SampleName(info.param); });
INSTANTIATE_TEST_SUITE_P(SamplePlayers, WeeklyClaimScene, ::testing::Values(Sample::Seasoned),
                         [](const ::testing::TestParamInfo<Sample>& info) { return SampleName(info.param); });

}  // namespace
}  // namespace VavoviScripts::GuiComponent
