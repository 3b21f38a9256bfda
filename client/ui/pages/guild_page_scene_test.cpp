// The guild page in the real "MainUI" scene over the loopback game
// connection: locked, the navigation view without a guild (and its
// recommended-guilds ask on leaving a guild and on each focus), the main
// view of the player's guild with the board's four kinds of rows, a
// captain's kick seen on the page and in the detail at once, and a look at
// it.
#include "client/ui/pages/shop_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/support_sub_system.h"
#include "client/app/zozad.h"
#include "model/guild/guild_adventure.h"
#include "platform/engine/selectable.h"
#include "platform/engine/canvas.h"
#include "framework/engine/tooltip_trigger.h"
#include "client/ui/dialogs/guild_title_chat.h"
#include "client/ui/dialogs/guild_edit_dialog.h"
#include "client/app/pop_up_window_component.h"
#include "client/entry/client_components.h"
#include "client/entry/main_screen_seams.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/guild_dialogs.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "client/ui/dialogs/player_info.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/items/card_item.h"
#include "client/ui/items/guild_brief_item.h"
#include "client/ui/items/guild_member_rows.h"
#include "client/ui/items/guild_messages.h"
#include "client/ui/items/guild_views.h"
#include "client/ui/items/tv_rows.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/player_vos.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/ui/pages/screen_drag.h"
#include "framework/data/data_storage.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/localization_manager.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/core/reward_pool.h"
#include "model/config/social_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_messages.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "model/player/guild_membership.h"
#include "model/player/profile_records.h"
#include "platform/engine/application.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/layout.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "testing/seen/seen.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/guild_messages.h"
#include "servers/loopback/server_samples.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Zozad;
namespace GuildModel = Vavovi::GuildModel;
using Vessa::Networking::Testing::LoopbackTransport;

class GuildSceneErrors final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.GuildSceneErrors"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Errors.push_back(e); }
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;
};

// A player (id 1, "Me") with guilds open, in "Loopback Cooks" with two
// other members, four messages on the board, over a loopback connection.
class GuildPageScene : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    auto& z = Zozad::Get();
    z.ApplicationStarted.SetValue(true);
    z.GuiInputEnabled.SetValue(true);
    z.GuiScreenDragEnabled.SetValue(true);
    z.OpenDoorTargetPage.SetValue(Vavovi::Functions::PageId::Home);
    savedConfig = GuildModel::GuildConfig::Default();
    auto config = std::make_shared<GuildModel::GuildConfig>();
    config->MaxMember = 30;
    config->MaxPoint = 200;
    config->CardSupplyTimeLimitH = 8;
    config->MaxCardSupplyRate = 0.5f;
    for (int e : {100, 250, 400}) {
      auto row = std::make_shared<GuildModel::GuildLevelConfig>();
      row->Experience = e;
      config->GuildLevelConfigs.push_back(row);
    }
    GuildModel::GuildConfig::SetDefault(config);
    savedMessages = GuildModel::GuildMessageConfig::Default();
    auto messages = std::make_shared<GuildModel::GuildMessageConfig>();
    messages->MaxMessageViewCount = 20;
    messages->MessageRecallTimeSpanM = 10;
    GuildModel::GuildMessageConfig::SetDefault(messages);

    world = PagesTesting::MakeShippedWorld();
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "cards");
    static const bool ruled = [] {
      const auto& rules = Vavovi::MainScreenMapping();
      for (auto rule : {rules.MainUIMediator, rules.HeaderMediator, rules.NaviBarItemNotProvided, rules.SpanNotProvided,
                        rules.SpanLayoutNotProvided, rules.DragPageNotProvided, rules.CardItemNotProvided,
                        rules.CardItemMediator, rules.CardPageMediator, rules.EquipSlotNotProvided,
                        rules.EquipSlotMediator})
        rule();
      return true;
    }();
    static_cast<void>(ruled);
    ProvideCardItemProducers(subs);
    // The start-up's card pictures and the packs' sprites, as a player sees them.
    PagesTesting::ProvideShippedPictures(subs);

    client = PagesTesting::ConnectLoopbackClient(*world);
    game = std::make_shared<Vavovi::Model::GameData>();
    game->Id = 1;
    game->PlayerName = Vessa::NullableString("Me");
    game->CharacterLevel = 4;
    game->OpenedGameSystem.push_back(Vavovi::Model::GameSystemEnum::Guild);
    game->Guild = std::make_shared<Vavovi::Model::PlayerGuildData>();
    game->Guild->ChallengePoint = 60;
    game->Guild->ResIslandPoint = 200;
    game->Guild->AdventurePoint = 120;
    game->Guild->OfferQuestClaimable = true;
    auto info = std::make_shared<Vavovi::Model::PetInfo>();
    info->Enabled = true;
    data.Add<Vavovi::Model::PetInfo>("Pet_0", info);
    auto pet = std::make_shared<Vavovi::Model::PlayerPetItem>();
    pet->Pet = Vessa::NullableString("Pet_0");
    pet->CardNum = 5;
    game->Pets.push_back(pet);
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    Vavovi::VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));
    game->Guild->RewardEndTime = device->UtcNow() + Vessa::TimeSpan::FromHours(30);

    guild = std::make_shared<GuildModel::GuildData>();
    guild->Id = Vessa::NullableString("guild-loopback");
    guild->Name = Vessa::NullableString("Loopback Cooks");
    guild->GuildLevel = 1;
    guild->Experience = 120;
    for (auto [id, name] : {std::pair<std::int64_t, const char*>{1, "Me"}, {2, "Pepper Rival"}, {3, "Salt Friend"}}) {
      auto m = std::make_shared<GuildModel::GuildMemberInfo>();
      m->Id = id;
      m->PlayerName = Vessa::NullableString(name);
      guild->Members.push_back(m);
    }
    errors = std::make_shared<GuildSceneErrors>();
    subs.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(errors));
  }

  void TearDown() override {
    Zozad::Get().IsInGuildServer.SetValue(false);
    Zozad::Get().GuildMessages.SetValue({});
    for (auto& s : subs) s->Dispose();
    backend_.reset();
    world.reset();
    client->Dispose();
    client.reset();
    scope.reset();
    GuildModel::GuildConfig::SetDefault(savedConfig);
    GuildModel::GuildMessageConfig::SetDefault(savedMessages);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  void Load() {
    ASSERT_TRUE(world->LoadScene("MainUI"));
    for (const auto& warning : world->LastSceneWarnings()) ADD_FAILURE() << warning;
    world->Step();
    Frames(40);
    Zozad::Get().GuiTweenToPage.Invoke(0);
    Frames(40);
    page = world->FindFirstOfType<Gui_PageGuildBehavior>();
    ASSERT_NE(page, nullptr);
  }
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
  int SentCount(std::string_view typeName) const { return PagesTesting::SentCount(*client, typeName); }
  std::shared_ptr<GuildModel::GuildMessageItem> Message(const char* id, GuildModel::GuildMessageType type,
                                                        std::int64_t sender, int minutesAgo) const {
    auto m = std::make_shared<GuildModel::GuildMessageItem>();
    m->Id = Vessa::NullableString(id);
    m->MessageType = type;
    m->SenderPlayerId = sender;
    m->Time = device->UtcNow() - Vessa::TimeSpan::FromMinutes(minutesAgo);
    return m;
  }
  // The player's guild on the page, its board of one row of each kind,
  // drawn in an offscreen window after a refresh and a second's tick.
  void OpenTheGuildDrawn() {
    Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
    FillBoard();
    backend_ = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
    ASSERT_TRUE(backend_);
    Load();
    Zozad::Get().GuildMessageRefreshed.Invoke();
    Zozad::Get().SecondAction.Invoke();
    Frames(5);
  }
  void FillBoard() {
    using K = GuildModel::GuildMessageType;
    auto chat = Message("m4", K::Chat, 2, 3);
    chat->Message = Vessa::NullableString("<size=200>spam</size>");
    auto notice = Message("m3", K::SystemNotice, 0, 30);
    notice->Notice = std::make_shared<Vavovi::Model::NoticeInfo>();
    auto content = std::make_shared<Vavovi::Model::MailLanguageItem>();
    content->Title = Vessa::NullableString("Weekly rewards");
    content->Content = Vessa::NullableString("The weekly chest is open.");
    notice->Notice->Contents.push_back(content);
    auto replay = Message("m2", K::Replay, 3, 60);
    replay->Replay = std::make_shared<Vavovi::Model::BattleNotifyItem>();
    replay->Replay->Time = replay->Time;
    auto request = Message("m1", K::CardRequest, 2, 90);
    request->CardRequest = std::make_shared<GuildModel::GuildCardRequestData>();
    request->CardRequest->Id = Vessa::NullableString("CR-1");
    request->CardRequest->PlayerId = 2;
    request->CardRequest->Card = Vessa::NullableString("Pet_0");
    request->CardRequest->CardNumRequest = 6;
    request->CardRequest->CardNumSupply = 1;
    request->CardRequest->Time = request->Time;
    auto& z = Zozad::Get();
    z.IsInGuildServer.SetValue(true);
    z.GuildMessages.SetValue({chat, notice, replay, request});
  }

  // A press and release of the pointer at the middle of `button`, as a
  // finger taps it.
  void Tap(Engine::Button* button) {
    ASSERT_NE(button, nullptr);
    const auto at = Vavovi::TipScreenPoint(button->GetSceneObject());
    auto& input = world->GetInput();
    input.MovePointer({at.x, at.y});
    input.PressPointer({at.x, at.y});
    Frame();
    input.ReleasePointer({at.x, at.y});
    Frames(2);
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  Vavovi::Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world;
  // The offscreen window of a drawn test; let go before the world.
  std::shared_ptr<Engine::SdlBackend> backend_;
  std::shared_ptr<LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::GameData> game;
  std::shared_ptr<GuildModel::GuildData> guild;
  std::shared_ptr<GuildModel::GuildConfig> savedConfig;
  std::shared_ptr<GuildModel::GuildMessageConfig> savedMessages;
  std::shared_ptr<GuildSceneErrors> errors;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  Gui_PageGuildBehavior* page = nullptr;
};

TEST_F(GuildPageScene, LockedGuildsShowNeitherViewEvenInAGuild) {
  game->OpenedGameSystem.clear();
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  Load();
  EXPECT_FALSE(page->GuildMain.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(page->GuildNavi.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(page->TextNotOpened.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(GuildPageScene, WithoutAGuildTheFocusAsksForGuildsAndLeavingAsksOnTheNextPass) {
  Load();
  EXPECT_TRUE(page->GuildNavi.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(page->GuildMain.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(SentCount("GetRecommendedGuilds"), 1) << "the swipe to the page focused it";
  client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vavovi::Protocol::GetRecommendedGuildsResult>()), 1);
  Frames(2);

  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  Frames(2);
  EXPECT_TRUE(page->GuildMain.Get()->GetSceneObject().ActiveSelf());
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(std::make_shared<Vavovi::Protocol::GuildDataNotify>());
  EXPECT_TRUE(page->GuildNavi.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(SentCount("GetRecommendedGuilds"), 1) << "queued behind the cache's update";
  Frames(2);
  EXPECT_EQ(SentCount("GetRecommendedGuilds"), 2);
}

TEST_F(GuildPageScene, TheMainViewShowsTheGuildItsBarsAndTheBoard) {
  ASSERT_NO_FATAL_FAILURE(OpenTheGuildDrawn());
  auto* main = page->GuildMain.Get();
  ASSERT_TRUE(main->GetSceneObject().ActiveSelf());
  EXPECT_EQ(main->Brief.Get()->TextGuildName.Get()->GetText(), "Loopback Cooks");
  EXPECT_EQ(main->Brief.Get()->TextMemberCount.Get()->GetText(), "3/30");
  EXPECT_NE(main->TimeRestText.Get()->GetText(), "");
  auto* board = main->Message.Get();
  ASSERT_TRUE(board->GetSceneObject().ActiveSelf());
  ASSERT_EQ(board->Views().size(), 4u);
  EXPECT_NE(dynamic_cast<Gui_GuildMsgItem_ChatBehavior*>(board->Views()[0].Get()), nullptr);
  EXPECT_NE(dynamic_cast<Gui_GuildMsgItem_NoticeBehavior*>(board->Views()[1].Get()), nullptr);
  EXPECT_NE(dynamic_cast<Gui_GuildMsgItem_ReplayBehavior*>(board->Views()[2].Get()), nullptr);
  auto* request = dynamic_cast<Gui_GuildMsgItem_CardRequestBehavior*>(board->Views()[3].Get());
  ASSERT_NE(request, nullptr);
  EXPECT_TRUE(request->SupplyGroup.Get()->ActiveSelf());
  auto* replay = dynamic_cast<Gui_GuildMsgItem_ReplayBehavior*>(board->Views()[2].Get());
  ASSERT_TRUE(replay->TV.Get());
  EXPECT_FALSE(replay->TV.Get()->ShareButtonVisible().Value());
  Vavovi::DialogsTesting::KeepFrame(*backend_, "DUDOD_GUILDPAGE_SCREENSHOT");
}

// A kick reached the server but not the screen: the page still counted the
// member and the detail still listed it. The server pushes the changed
// record before its answer; the page's count and the detail's rows follow
// the push. (The member's card stands over the detail.)
TEST_F(GuildPageScene, AfterTheCaptainsKickThePageAndTheDetailDropTheMember) {
  guild->Members[0]->Title = GuildModel::GuildMemberTitle::Captain;
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  Load();
  Zozad::Get().SecondAction.Invoke();
  Frames(5);
  auto* brief = page->GuildMain.Get()->Brief.Get();
  ASSERT_NE(brief, nullptr);
  EXPECT_EQ(brief->TextMemberCount.Get()->GetText(), "3/30");
  Tap(brief->DetailButton.Get());
  auto* detail = world->FindFirstOfType<Vavovi::GuildDetailDialog>(true);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(detail->GetSceneObject().ActiveInHierarchy()) << "the detail opens";
  // The names the detail's rows show, row by row, each seen on the screen.
  auto listed = [&] {
    std::vector<std::string> names;
    for (const auto& row : detail->GuildMemberItems) {
      auto* item = row.Get() ? row.Get()->GetComponent<Gui_GuildMemberItemBehavior>() : nullptr;
      if (!item || !item->GetSceneObject().ActiveInHierarchy()) continue;
      EXPECT_SEEN(*world, &item->TextPlayerName.Get()->GetSceneObject());
      names.push_back(item->TextPlayerName.Get()->GetText());
    }
    return names;
  };
  const std::vector<std::string> all = {"Me", "Pepper Rival", "Salt Friend"};
  EXPECT_EQ(listed(), all);
  // The member's card, as the player lookup hands it for a row of the
  // detail.
  auto card = std::make_shared<Vavovi::ClientModel::PlayerInfoVo>();
  card->Info = std::make_shared<Vavovi::Model::PlayerPublicInfo>();
  card->Info->PlayerId = 3;
  card->Info->PlayerName = Vessa::NullableString("Salt Friend");
  card->Info->GuildId = guild->Id;
  card->Info->GuildName = guild->Name;
  card->GuildMember = true;
  Vessa::Rez::RezMapper::Global()->Handle(card);
  Frames(3);
  auto* info = world->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->GetSceneObject().ActiveInHierarchy());
  auto* kick = info->KickGuildMemberButton.Get();
  ASSERT_NE(kick, nullptr);
  // A button is seen by its caption: its plain colour draws no sprite.
  auto* kickCaption = kick->GetSceneObject().GetComponentInChildren<Engine::Text>();
  ASSERT_NE(kickCaption, nullptr);
  EXPECT_SEEN(*world, &kickCaption->GetSceneObject());
  Tap(kick);
  auto* ask = world->FindFirstOfType<Vavovi::YesNoDialog>(true);
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(ask->GetSceneObject().ActiveInHierarchy()) << "the kick is asked first";
  Tap(ask->YesButton.Get());
  ASSERT_EQ(SentCount("KickGuildMember"), 1);
  // The server's push of the record without the member, then its answer.
  auto after = std::make_shared<GuildModel::GuildData>(*guild);
  after->Members.pop_back();
  auto push = std::make_shared<Vavovi::Protocol::GuildDataNotify>();
  push->Guild = after;
  client->Reply(Vessa::Boxed::FromObject(push), 1, Vessa::Networking::NetworkDeliveryMethods::Unreliable);
  client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vessa::EmptyResult>()), 1);
  Frames(40);
  EXPECT_TRUE(errors->Errors.empty());
  EXPECT_FALSE(info->GetSceneObject().ActiveInHierarchy()) << "the card closes";
  // The card stood over the detail, which lists the guild as the push left
  // it.
  ASSERT_TRUE(detail->GetSceneObject().ActiveInHierarchy()) << "back on the detail";
  const std::vector<std::string> left = {"Me", "Pepper Rival"};
  EXPECT_EQ(listed(), left);
  Vavovi::DialogsTesting::KeepFrame(*backend, "DUDOD_GUILD_KICK_SCREENSHOT");
  Tap(detail->ButtonClose.Get());
  Frames(40);
  EXPECT_EQ(brief->TextMemberCount.Get()->GetText(), "2/30");
  EXPECT_SEEN(*world, &brief->TextMemberCount.Get()->GetSceneObject());
  // The detail opened again lists the same.
  Tap(brief->DetailButton.Get());
  ASSERT_TRUE(detail->GetSceneObject().ActiveInHierarchy()) << "the detail opens again";
  EXPECT_EQ(listed(), left);
}

// A member's card opened from the guild's detail took the detail's place:
// its X then left no window and the detail never came back. The sample
// guild as its captain and as the seasoned player (a manager) see it: every
// member's row on every page opens that member's card over the detail, and
// the card's X brings the detail back as it was, over its own backdrop and
// taking the next tap.
TEST_F(GuildPageScene, EveryMembersCardOpenedFromTheDetailClosesBackToTheDetail) {
  Vavovi::Servers::RegisterServerFamilies();
  const auto samples = Vavovi::Servers::LoadSamples(Vavovi::Servers::DefaultSamplesFolder());
  ASSERT_TRUE(samples.Guild);
  ASSERT_TRUE(samples.SeasonedPlayer);
  std::vector<std::shared_ptr<Vavovi::Model::PlayerPublicInfo>> profiles = samples.OtherPlayers;
  profiles.push_back(samples.SecondPlayer);
  const auto profileOf = [&](std::int64_t id) {
    for (const auto& p : profiles)
      if (p && p->PlayerId == id) return std::make_shared<Vavovi::Model::PlayerPublicInfo>(*p);
    // A member the samples keep no profile for: what the guild knows.
    auto made = std::make_shared<Vavovi::Model::PlayerPublicInfo>();
    for (const auto& m : samples.Guild->Members)
      if (m && m->Id == id) {
        made->PlayerId = id;
        made->PlayerName = m->PlayerName;
        made->PlayerPubId = m->PubId;
        made->GuildId = samples.Guild->Id;
        made->GuildName = samples.Guild->Name;
      }
    return made;
  };
  std::int64_t captain = 0;
  for (const auto& m : samples.Guild->Members)
    if (m && m->Title == GuildModel::GuildMemberTitle::Captain) captain = m->Id;
  ASSERT_NE(captain, 0) << "the sample guild has a captain";
  auto support = std::make_shared<Vavovi::SupportSubSystem>();
  support->Attach();
  struct Detach {
    std::shared_ptr<Vavovi::SupportSubSystem> S;
    ~Detach() { S->Detach(); }
  } detach{support};
  guild = samples.Guild;
  const struct {
    const char* Viewer;
    std::int64_t Id;
  } viewers[] = {{"the captain", captain}, {"the seasoned player", samples.SeasonedPlayer->Id}};
  backend_ = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend_);
  for (const auto& viewer : viewers) {
    SCOPED_TRACE(viewer.Viewer);
    game->Id = viewer.Id;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);
    Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
    ASSERT_NO_FATAL_FAILURE(Load());
    Zozad::Get().SecondAction.Invoke();
    Frames(5);
    auto* brief = page->GuildMain.Get()->Brief.Get();
    ASSERT_NE(brief, nullptr);
    Tap(brief->DetailButton.Get());
    Frames(40);
    auto* detail = world->FindFirstOfType<Vavovi::GuildDetailDialog>(true);
    ASSERT_NE(detail, nullptr);
    auto* detailWindow = detail->GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_TRUE(detailWindow->IsPoppedUp()) << "the detail opens";
    auto* card = world->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
    ASSERT_NE(card, nullptr);
    auto* cardWindow = card->GetComponent<Vavovi::PopUpWindowComponent>();
    std::size_t opened = 0;
    for (int pageShown = 0; pageShown < detail->TotalPage; ++pageShown) {
      SCOPED_TRACE(testing::Message() << "page " << pageShown + 1);
      for (std::size_t i = 0; i < detail->GuildMemberItems.size(); ++i) {
        auto* row = detail->GuildMemberItems[i].Get();
        auto* item = row ? row->GetComponent<Gui_GuildMemberItemBehavior>() : nullptr;
        if (!item || !row->ActiveInHierarchy()) continue;
        const std::string name = item->TextPlayerName.Get()->GetText();
        SCOPED_TRACE(name);
        EXPECT_SEEN(*world, &item->TextPlayerName.Get()->GetSceneObject()) << "the detail takes the tap";
        const int asked = SentCount("GetPlayerPublicInfo");
        Tap(row->GetComponent<Engine::Button>());
        // Another player's profile comes from the server; the player's own
        // from the save.
        if (SentCount("GetPlayerPublicInfo") > asked) {
          auto answer = std::make_shared<Vavovi::Protocol::GetPlayerPublicInfoResult>();
          for (const auto& m : guild->Members)
            if (m && m->PlayerName && *m->PlayerName == name) answer->Info = profileOf(m->Id);
          ASSERT_TRUE(answer->Info);
          client->Reply(Vessa::Boxed::FromObject(answer), 1);
        }
        Frames(40);
        ASSERT_TRUE(cardWindow->IsPoppedUp()) << "the row opens the member's card";
        ++opened;
        EXPECT_TRUE(detailWindow->IsPoppedUp()) << "the detail stays open under the card";
        EXPECT_TRUE(detail->GetSceneObject().ActiveInHierarchy());
        auto* close = card->GetSceneObject().Find("CloseCorner");
        ASSERT_NE(close, nullptr);
        EXPECT_SEEN(*world, close->Find("Label")) << "the card is drawn over the detail";
        EXPECT_SEEN(*world, &card->Name.Get()->GetSceneObject());
        Tap(close->GetComponent<Engine::Button>());
        Frames(40);
        EXPECT_FALSE(cardWindow->IsPoppedUp()) << "the X closes the card";
        EXPECT_FALSE(card->GetSceneObject().ActiveInHierarchy());
        ASSERT_TRUE(detailWindow->IsPoppedUp()) << "back on the detail";
        ASSERT_TRUE(detail->GetSceneObject().ActiveInHierarchy());
        EXPECT_SEEN(*world, &detail->TextGuildName.Get()->GetSceneObject());
        EXPECT_SEEN(*world, &item->TextPlayerName.Get()->GetSceneObject());
        // The detail's own dimmer stands behind it; the card's went with it.
        auto* backdrop = detailWindow->MaskBG.Get();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(backdrop->ActiveInHierarchy()) << "the detail keeps its backdrop";
        EXPECT_EQ(backdrop->SiblingIndex(), 0) << "behind the detail's content";
        EXPECT_GT(backdrop->GetComponent<Engine::Image>()->DrawnColor().a, 0.f);
        auto* cardBackdrop = cardWindow->MaskBG.Get();
        EXPECT_TRUE(!cardBackdrop || !cardBackdrop->ActiveInHierarchy()) << "no dimmer left over the detail";
      }
      if (pageShown + 1 < detail->TotalPage) Tap(detail->ButtonPageNext.Get());
    }
    std::size_t members = 0;
    for (const auto& m : guild->Members) members += m != nullptr;
    EXPECT_EQ(opened, members) << "every member's row was walked";
    // The captain's settings, opened from the detail, close back to it too.
    auto* edit = detail->ButtonEditGuild.Get();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetSceneObject().ActiveInHierarchy(), viewer.Id == captain) << "only the captain edits";
    if (edit->GetSceneObject().ActiveInHierarchy()) {
      auto* settings = world->FindFirstOfType<Vavovi::CreateEditGuildDialog>(true);
      ASSERT_NE(settings, nullptr);
      Tap(edit);
      Frames(40);
      ASSERT_TRUE(settings->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp()) << "the settings open";
      EXPECT_TRUE(detailWindow->IsPoppedUp()) << "the detail stays open under the settings";
      EXPECT_SEEN(*world, settings->ButtonClose.Get()->GetSceneObject().Find("Label"));
      Tap(settings->ButtonClose.Get());
      Frames(40);
      EXPECT_FALSE(settings->GetComponent<Vavovi::PopUpWindowComponent>()->IsPoppedUp());
      ASSERT_TRUE(detailWindow->IsPoppedUp()) << "back on the detail";
      EXPECT_SEEN(*world, &detail->TextGuildName.Get()->GetSceneObject());
    }
    Tap(detail->ButtonClose.Get());
    Frames(40);
    EXPECT_FALSE(detailWindow->IsPoppedUp()) << "the detail's own Close still closes it";
  }
}

// A Send on an empty field, or one of only spaces, did nothing and said
// nothing. The chat window offers Send only while its field holds something
// to post: drawn dimmed and taking no tap over a blank field, lit again once
// a word is typed.
TEST_F(GuildPageScene, TheChatWindowOffersSendOnlyForALineWithWords) {
  ASSERT_NO_FATAL_FAILURE(OpenTheGuildDrawn());
  Tap(page->GuildMain.Get()->Message.Get()->AddChatButton.Get());
  Frames(40);
  auto* chat = world->FindFirstOfType<Vavovi::GuildChatInputDialog>(true);
  ASSERT_NE(chat, nullptr);
  auto* window = chat->GetComponent<Vavovi::PopUpWindowComponent>();
  ASSERT_TRUE(window->IsPoppedUp()) << "the chat window opens";
  auto* send = chat->SendButton.Get();
  auto* field = chat->ChatMessage.Get();
  ASSERT_NE(send, nullptr);
  ASSERT_NE(field, nullptr);
  const auto* caption = send->GetSceneObject().Find("Label");
  ASSERT_NE(caption, nullptr);
  const auto drawn = [&] { return send->GetSceneObject().GetComponent<Engine::Image>()->DrawnColor(); };
  field->SetText("hello");
  Frames(5);
  ASSERT_TRUE(send->IsInteractable()) << "a line with words is offered";
  EXPECT_SEEN(*world, caption);
  const auto lit = drawn();
  const struct {
    const char* Name;
    const char* Typed;
  } blanks[] = {{"an empty field", ""}, {"spaces only", "    "}, {"a tab and an ideographic space", "\t\xE3\x80\x80"}};
  for (const auto& b : blanks) {
    SCOPED_TRACE(b.Name);
    field->SetText(b.Typed);
    Frames(5);
    EXPECT_SEEN(*world, caption) << "the button stays where it was";
    EXPECT_FALSE(send->IsInteractable()) << "Send is not offered";
    const auto dim = drawn();
    EXPECT_LT(dim.r + dim.g + dim.b, lit.r + lit.g + lit.b) << "drawn dimmed";
    const int posted = SentCount("AddGuildChatMessage");
    Tap(send);
    Frames(5);
    EXPECT_TRUE(window->IsPoppedUp()) << "the window stays for the line";
    EXPECT_EQ(SentCount("AddGuildChatMessage"), posted);
    field->SetText("hello");
    Frames(5);
    EXPECT_TRUE(send->IsInteractable()) << "typed again, Send is offered";
  }
  // Closed and opened again, the field starts empty and Send waits.
  Tap(chat->CloseButton.Get());
  Frames(40);
  Tap(page->GuildMain.Get()->Message.Get()->AddChatButton.Get());
  Frames(40);
  ASSERT_TRUE(window->IsPoppedUp());
  EXPECT_EQ(field->GetText(), "");
  EXPECT_FALSE(send->IsInteractable());
}

// The board's Chat button used to cover the first row's time and, scrolled,
// the request's Give button, and the last row could not be scrolled into
// view.
TEST_F(GuildPageScene, TheBoardsRowsStandClearOfTheChatButtonAndScrollToTheLast) {
  ASSERT_NO_FATAL_FAILURE(OpenTheGuildDrawn());
  auto* board = page->GuildMain.Get()->Message.Get();
  ASSERT_EQ(board->Views().size(), 4u);
  // A button is seen by its caption: its plain colour draws no sprite.
  auto caption = [](Engine::Button* b) -> const Engine::SceneObject* {
    auto* text = b ? b->GetSceneObject().GetComponentInChildren<Engine::Text>() : nullptr;
    return text ? &text->GetSceneObject() : nullptr;
  };
  auto* rows = board->ItemSpace.Get()->Parent();
  ASSERT_NE(rows, nullptr);
  auto* scroll = rows->GetComponent<Engine::ScrollArea>();
  ASSERT_NE(scroll, nullptr);
  // At the top of the list, as a drag back up leaves it.
  scroll->SetVerticalNormalizedPosition(1);
  Frames(2);
  EXPECT_SEEN(*world, caption(board->AddChatButton.Get()));
  auto* chat = dynamic_cast<Gui_GuildMsgItem_ChatBehavior*>(board->Views()[0].Get());
  ASSERT_NE(chat, nullptr);
  EXPECT_SEEN(*world, &chat->TimeText.Get()->GetSceneObject());
  // The button is a plain colour, which the seen check does not count as a
  // cover: its rectangle must keep off the rows' own.
  auto box = [](const Engine::SceneObject& o) {
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
  };
  const auto button = box(board->AddChatButton.Get()->GetSceneObject());
  const auto time = box(chat->TimeText.Get()->GetSceneObject());
  EXPECT_TRUE(time[3] <= button[1] || time[1] >= button[3] || time[2] <= button[0] || time[0] >= button[2])
      << "the Chat button covers the first row's time";
  scroll->SetVerticalNormalizedPosition(0);
  Frames(2);
  auto* request = dynamic_cast<Gui_GuildMsgItem_CardRequestBehavior*>(board->Views()[3].Get());
  ASSERT_NE(request, nullptr);
  EXPECT_SEEN(*world, &request->TimeText.Get()->GetSceneObject());
  EXPECT_SEEN(*world, caption(board->AddChatButton.Get()));
}

// The page's title stood under the header, the level's digits over their
// "Lv", and the board's last row reached under the navigation bar.
TEST_F(GuildPageScene, TheTitleTheLevelAndTheBoardStandClearOfTheBars) {
  ASSERT_NO_FATAL_FAILURE(OpenTheGuildDrawn());
  EXPECT_SEEN(*world, page->GetSceneObject().Find("Title"));
  auto* main = page->GuildMain.Get();
  auto* level = main->GuildLevelNum.Get();
  ASSERT_NE(level, nullptr);
  level->UpdateText(Vessa::NullableString(std::string("12")));
  Frames(1);
  const auto* caption = level->GetSceneObject().Parent()->Find("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_SEEN(*world, caption);
  const Engine::Rect lv = Engine::Testing::SeenBounds(*world, *caption);
  int glyphs = 0;
  for (const auto& glyph : level->Images()) {
    const auto* image = glyph.Get();
    if (!image || !image->GetSceneObject().ActiveInHierarchy()) continue;
    ++glyphs;
    EXPECT_SEEN(*world, &image->GetSceneObject());
    EXPECT_GE(Engine::Testing::SeenBounds(*world, image->GetSceneObject()).xMin(), lv.xMax())
        << "a digit is drawn over the caption";
  }
  EXPECT_EQ(glyphs, 2);
  // The board's rows are cut at its own foot, above the navigation bar.
  auto* board = main->Message.Get();
  auto* rows = board->ItemSpace.Get()->Parent();
  ASSERT_NE(rows, nullptr);
  const auto* navi = world->Find("Canvas/MainUI/NaviBar");
  ASSERT_NE(navi, nullptr);
  EXPECT_GE(rows->GetRectTransform()->GetWorldCorners()[0].y, navi->GetRectTransform()->GetWorldCorners()[1].y);
  auto* scroll = rows->GetComponent<Engine::ScrollArea>();
  ASSERT_NE(scroll, nullptr);
  scroll->SetVerticalNormalizedPosition(0);
  Frames(2);
  auto* request = dynamic_cast<Gui_GuildMsgItem_CardRequestBehavior*>(board->Views().back().Get());
  ASSERT_NE(request, nullptr);
  EXPECT_SEEN(*world, request->GetSceneObject().Find("SupplyGroup/RewardText"));
}

// The least height and width of anything a player taps, in pixels of the
// 720 x 1280 reference: a fingertip's.
constexpr float kTapPx = 44;

// The adventure's Ranking button was a 74 x 27 pixel target, the board's
// Chat and Undo buttons, the bars' Claim and "?", the brief's Detail, the
// request's Supply and the senders' names were all under a fingertip's
// height. Every widget a player taps on the page, in every state the page
// can show it (hidden ones too: each is measured where the scene puts it),
// and in each guild window opened, is at least a fingertip high and wide.
TEST_F(GuildPageScene, EveryButtonOfThePageAndItsWindowsIsAFingertipHighAndWide) {
  guild->Members[0]->Title = GuildModel::GuildMemberTitle::Captain;
  ASSERT_NO_FATAL_FAILURE(OpenTheGuildDrawn());
  ASSERT_EQ(page->GuildMain.Get()->Message.Get()->Views().size(), 4u) << "a row of each kind on the board";
  const float toReference = 1280.f / static_cast<float>(world->ScreenHeight());
  // Every selectable and tip under `root`, each measured through the camera
  // of the canvas it stands on.
  const auto expectFingertips = [&](const Engine::SceneObject& root, bool inactiveToo) {
    std::vector<const Engine::SceneObject*> targets;
    std::vector<Engine::Selectable*> selectables;
    root.GetComponentsInChildren<Engine::Selectable>(selectables, inactiveToo);
    for (auto* s : selectables) targets.push_back(&s->GetSceneObject());
    std::vector<Vessa::Extensions::Tessel::TooltipTrigger*> tips;
    root.GetComponentsInChildren<Vessa::Extensions::Tessel::TooltipTrigger>(tips, inactiveToo);
    for (auto* t : tips) targets.push_back(&t->GetSceneObject());
    EXPECT_FALSE(targets.empty()) << Engine::Testing::PathOf(root);
    for (const auto* o : targets) {
      const Engine::Camera* camera = nullptr;
      for (const auto* at = o; at; at = at->Parent())
        if (const auto* canvas = at->GetComponent<Engine::Canvas>()) camera = canvas->GetCamera();
      const auto* rect = o->GetRectTransform();
      ASSERT_NE(rect, nullptr) << Engine::Testing::PathOf(*o);
      const auto box = Engine::ScreenBounds(*rect, camera);
      EXPECT_GE(box.height * toReference, kTapPx - 0.5f)
          << Engine::Testing::PathOf(*o) << " is " << box.width * toReference << " x " << box.height * toReference;
      EXPECT_GE(box.width * toReference, kTapPx - 0.5f)
          << Engine::Testing::PathOf(*o) << " is " << box.width * toReference << " x " << box.height * toReference;
    }
  };
  {
    SCOPED_TRACE("the page");
    expectFingertips(page->GuildMain.Get()->GetSceneObject(), true);
    expectFingertips(page->GuildNavi.Get()->GetSceneObject(), true);
  }
  // Each window as a player opens it, at rest.
  struct Window {
    const char* Name;
    std::function<void()> Open;
    std::function<Engine::SceneObject*()> Find;
    // Its title, seen near the panel's top: a window's purpose is read
    // there, with no empty band above it.
    const char* Title;
  };
  const auto topOf = [&](const Engine::SceneObject& o) {
    const Engine::Camera* camera = nullptr;
    for (const auto* at = &o; at; at = at->Parent())
      if (const auto* canvas = at->GetComponent<Engine::Canvas>()) camera = canvas->GetCamera();
    return Engine::ScreenBounds(*o.GetRectTransform(), camera).yMax() * toReference;
  };
  constexpr float kMostBandAboveTitle = 40;
  auto adventure = std::make_shared<GuildModel::GuildAdventureInfo>();
  const auto find = [](auto* component) -> Engine::SceneObject* {
    return component ? &component->GetSceneObject() : nullptr;
  };
  const Window windows[] = {
      {"detail", [&] { Tap(page->GuildMain.Get()->Brief.Get()->DetailButton.Get()); },
       [&] { return find(world->FindFirstOfType<Vavovi::GuildDetailDialog>(true)); }, nullptr},
      {"edit", [] { Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::EditGuildVo>()); },
       [&] { return find(world->FindFirstOfType<Vavovi::CreateEditGuildDialog>(true)); }, "Title"},
      {"title",
       [] {
         auto vo = std::make_shared<Vavovi::ClientModel::ChangeGuildMemberTitleVo>();
         vo->MemberId = 2;
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       },
       [&] { return find(world->FindFirstOfType<Vavovi::ChangeGuildTitleDialog>(true)); }, "Title"},
      {"chat", [&] { Tap(page->GuildMain.Get()->Message.Get()->AddChatButton.Get()); },
       [&] { return find(world->FindFirstOfType<Vavovi::GuildChatInputDialog>(true)); }, "Title"},
      {"adventure ranking",
       [&] {
         auto vo = std::make_shared<Vavovi::ClientModel::GuildAdventureRankVo>();
         vo->GuildAdventure = adventure;
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       },
       [&] { return find(world->FindFirstOfType<Vavovi::GuildAdventureRankDialog>(true)); }, "Title"},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.Name);
    w.Open();
    Frames(40);
    auto* window = w.Find();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ActiveInHierarchy()) << "the window opens";
    expectFingertips(*window, false);
    if (w.Title) {
      auto* title = window->Find(w.Title);
      auto* panel = window->Find("Panel");
      ASSERT_NE(title, nullptr);
      ASSERT_NE(panel, nullptr);
      EXPECT_SEEN(*world, title);
      ASSERT_NE(title->GetComponent<Engine::Text>(), nullptr);
      EXPECT_FALSE(title->GetComponent<Engine::Text>()->GetText().empty());
      EXPECT_LE(topOf(*panel) - topOf(*title), kMostBandAboveTitle) << "an empty band over the title";
    }
    auto* popup = window->GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(popup, nullptr);
    popup->Close(false);
    Frames(40);
  }
}

// The bars' "?" asked the shared chest tip in the camera canvas's world
// units while the tip, on the windows' overlay canvas, reads pixels: it
// moved to the screen's bottom-left corner and no player saw it. Then a
// tip of the shipped chests' seven rows, too tall for the bar's upper side,
// was kept to the window rather than to the game's picture in it: it stood
// over the header and the bar above it, away from its "?". Each bar's tip,
// of one row and of every row, opens against its "?" and whole in the
// picture.
TEST_F(GuildPageScene, EachRewardBarsQuestionMarkOpensItsChestsTipBesideIt) {
  auto one = std::make_shared<Vavovi::Model::RewardPoolExItem>();
  one->GoldMin = 40;
  one->GoldMax = 90;
  auto every = std::make_shared<Vavovi::Model::RewardPoolExItem>(*one);
  every->RingMin = every->RingMax = 3;
  every->DiamondMin = 7;
  every->DiamondMax = 20;
  every->VitalityMin = every->VitalityMax = 5;
  every->ExperienceMin = 35;
  every->ExperienceMax = 80;
  every->HotpotMin = 1;
  every->HotpotMax = 4;
  every->PetCardCount = 12;
  every->PetCardTypeMax = 3;
  every->PetCardMinR = every->PetCardMinSR = every->PetCardMinSSR = every->PetCardMaxSSR = 1;
  auto gameConfig = std::make_shared<Vavovi::Model::DudodGameConfig>();
  gameConfig->RingChestRewards = {Vessa::NullableString("guild-tip-pool")};
  Vavovi::Model::DudodGameConfig::SetDefault(gameConfig);
  struct Reset {
    ~Reset() { Vavovi::Model::DudodGameConfig::SetDefault(nullptr); }
  } reset;
  auto pool = std::make_shared<Vavovi::Model::RewardPoolEx>();
  data.Add("guild-tip-pool", pool);
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  Load();
  Zozad::Get().SecondAction.Invoke();
  Frames(5);
  Vavovi::DetailWindowComponent* tip = nullptr;
  for (auto* t : world->FindAllOfType<Vavovi::DetailWindowComponent>(true))
    if (const auto* parent = t->GetSceneObject().Parent(); parent && parent->GetComponent<Vavovi::DialogHost>()) tip = t;
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(tip->Gold.Get(), nullptr);
  const auto* gold = tip->Gold.Get()->GetSceneObject().Parent()->Find("Caption");
  ASSERT_NE(gold, nullptr);
  // The game's picture: the main camera's view, inside the window's bars.
  const auto* camera = world->MainCamera();
  ASSERT_NE(camera, nullptr);
  const Engine::Rect view = camera->PixelRect();
  const auto inView = [&view](const Engine::Rect& box) {
    return box.x >= view.x - 0.5f && box.y >= view.y - 0.5f && box.x + box.width <= view.x + view.width + 0.5f &&
           box.y + box.height <= view.y + view.height + 0.5f;
  };
  auto* main = page->GuildMain.Get();
  for (const auto& [rows, item] : {std::pair{"one row", one}, std::pair{"every row", every}}) {
    SCOPED_TRACE(rows);
    pool->PoolItems = {item};
    for (auto* bar : {main->ProgressChallenge.Get(), main->ProgressResIsland.Get(), main->ProgressAdventure.Get(),
                      main->ProgressOfferQuest.Get()}) {
      ASSERT_NE(bar, nullptr);
      SCOPED_TRACE(bar->GetSceneObject().Name());
      auto* button = bar->ChestPreviewButton.Get();
      ASSERT_NE(button, nullptr);
      EXPECT_SEEN(*world, button->GetSceneObject().Find("Caption"));
      const auto asker = Engine::Testing::SeenBounds(*world, button->GetSceneObject());
      Tap(button);
      EXPECT_SEEN(*world, gold);
      const auto box = Engine::Testing::SeenBounds(*world, tip->BG.Get()->GetSceneObject());
      EXPECT_TRUE(inView(box)) << "the whole tip in the picture: " << box.x << ", " << box.y << ", " << box.width
                               << " x " << box.height << " in " << view.x << ", " << view.y << ", " << view.width
                               << " x " << view.height;
      // Against its "?": the nearest edges at most a finger apart, the "?"
      // itself left uncovered.
      const float gap = std::max({box.x - (asker.x + asker.width), asker.x - (box.x + box.width),
                                  box.y - (asker.y + asker.height), asker.y - (box.y + box.height), 0.f});
      EXPECT_LE(gap, 60.f) << "the tip stands away from its \"?\"";
      const auto over = Engine::Intersect(box, asker);
      EXPECT_FALSE(over.width > 0 && over.height > 0) << "the tip covers its \"?\"";
      tip->ClickMask();
      Frames(2);
    }
  }
  // An asker by the picture's top or bottom: the tip opens on its other
  // side, whole in the picture, still at its height. The record is the bars'
  // own, asked from each corner of the picture and its middle.
  const float left = view.x, right = view.x + view.width, bottom = view.y, top = view.y + view.height;
  const auto& bar = main->ProgressAdventure.Get()->ChestPreviewButton.Get()->GetSceneObject();
  const auto barOffset = Vavovi::TipScreenPoint(bar, {-1, 0, 0}) - Vavovi::TipScreenPoint(bar);
  const Engine::Vector3 askers[] = {{right - 40, top - 10, 0}, {left + 40, top - 10, 0}, {right - 40, bottom + 10, 0},
                                    {left + 40, bottom + 10, 0}, {(left + right) / 2, (bottom + top) / 2, 0}};
  for (const auto& at : askers) {
    SCOPED_TRACE(testing::Message() << "asked at " << at.x << ", " << at.y);
    auto vo = std::make_shared<Vavovi::ClientModel::ChestDetailVo>();
    vo->Pos = at;
    vo->OffSetPos = barOffset;
    vo->ChestType = Vavovi::Model::ChestTypes::Guild;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Frames(2);
    EXPECT_SEEN(*world, gold);
    const auto box = Engine::Testing::SeenBounds(*world, tip->BG.Get()->GetSceneObject());
    EXPECT_TRUE(inView(box)) << "the whole tip in the picture";
    EXPECT_LT(std::max({box.y - at.y, at.y - (box.y + box.height), 0.f}), 60.f) << "at the asker's height";
    EXPECT_LT(std::min(std::abs(box.x - at.x), std::abs(box.x + box.width - at.x)), 200.f) << "and beside it";
    tip->ClickMask();
    Frames(2);
  }
  if (std::getenv("DUDOD_GUILDTIP_SCREENSHOT")) {
    Tap(main->ProgressChallenge.Get()->ChestPreviewButton.Get());
    Vavovi::DialogsTesting::KeepFrame(*backend, "DUDOD_GUILDTIP_SCREENSHOT");
  }
}

// A row the board makes while it is shown drew its captions in the scene's
// English for its first frame: in Chinese the replay row's button read
// "Replay" for a frame after every redraw of the board, which makes each
// row anew. Every row kind, the player's own and another member's (their
// withdraw and supply buttons differ), drawn in each language: the first
// frame that draws a row reads what the frames after it read, for the
// rows of a redraw and for a message that arrives.
class GuildBoardLanguages : public GuildPageScene, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    GuildPageScene::SetUp();
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(&prefs);
    prefs.SetString("Language", GetParam());
    // The language's client texts, as the data module loads them.
    std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / (std::string(GetParam()) + ".json"),
                     std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(json.empty()) << GetParam();
    Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  void TearDown() override {
    GuildPageScene::TearDown();
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr);
    Vessa::DataStorage::Clear(true);
  }
  // One message of each kind from the player (id 1) and one from another
  // member, all within the withdraw time.
  std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> EveryKind(const char* prefix) const {
    using K = GuildModel::GuildMessageType;
    std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> out;
    int n = 0;
    for (std::int64_t sender : {1, 2})
      for (K kind : {K::Chat, K::SystemNotice, K::Replay, K::CardRequest}) {
        const std::string id = std::string(prefix) + std::to_string(n++);
        auto m = Message(id.c_str(), kind, kind == K::SystemNotice ? 0 : sender, 2);
        m->Message = Vessa::NullableString("hello");
        if (kind == K::SystemNotice) {
          m->Notice = std::make_shared<Vavovi::Model::NoticeInfo>();
          auto content = std::make_shared<Vavovi::Model::MailLanguageItem>();
          content->Title = Vessa::NullableString("Weekly rewards");
          content->Content = Vessa::NullableString("The weekly chest is open.");
          m->Notice->Contents.push_back(content);
        }
        if (kind == K::Replay) {
          m->Replay = std::make_shared<Vavovi::Model::BattleNotifyItem>();
          m->Replay->Time = m->Time;
        }
        if (kind == K::CardRequest) {
          m->CardRequest = std::make_shared<GuildModel::GuildCardRequestData>();
          m->CardRequest->Id = Vessa::NullableString("CR-" + id);
          m->CardRequest->PlayerId = sender;
          m->CardRequest->Card = Vessa::NullableString("Pet_0");
          m->CardRequest->CardNumRequest = 6;
          m->CardRequest->CardNumSupply = 1;
          m->CardRequest->Time = m->Time;
        }
        out.push_back(m);
      }
    return out;
  }
  // What every shown label of the board's rows reads, by the row's place
  // and the label's path under it.
  std::map<std::string, std::string> RowCaptions() const {
    std::map<std::string, std::string> out;
    auto* space = page->GuildMain.Get()->Message.Get()->ItemSpace.Get();
    for (int i = 0; i < space->ChildCount(); ++i) {
      auto* row = space->GetChild(i);
      if (!row || !row->ActiveInHierarchy()) continue;
      std::vector<Engine::Text*> labels;
      row->GetComponentsInChildren(labels);
      for (const auto* label : labels) {
        std::string path;
        for (const auto* o = &label->GetSceneObject(); o && o != space; o = o->Parent()) path = "/" + o->Name() + path;
        out[std::to_string(i) + path] = label->GetText();
      }
    }
    return out;
  }
  // The rows' captions at the frame that first draws them, then against
  // what they read two frames on.
  void ExpectFirstFrameReadsAsTheNext(const char* how) {
    SCOPED_TRACE(how);
    world->Step();
    const auto first = RowCaptions();
    Frames(2);
    const auto settled = RowCaptions();
    EXPECT_GT(settled.size(), 10u) << "the rows are drawn";
    for (const auto& [path, text] : settled) {
      const auto it = first.find(path);
      EXPECT_EQ(it == first.end() ? std::string("(not drawn)") : it->second, text) << path;
    }
    std::size_t buttons = 0;
    for (const auto& [path, text] : settled) buttons += path.find("/ReplayButton/Caption") != std::string::npos;
    EXPECT_EQ(buttons, 2u) << "both replay rows' buttons are drawn";
  }
  // The language's texts and descriptions in the data the windows read, as
  // a player's client holds them; returns the text kept under `key`.
  std::string UseShippedTexts(const std::string& key) {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    const auto descriptions = Vavovi::ShippedTextsTesting::ShippedDescriptions(GetParam());
    int rows = 100000;
    Vavovi::ShippedTextsTesting::AddShippedTexts(data, texts, rows, &descriptions);
    for (const auto& [k, text] : texts)
      if (k == key) return text;
    return std::string();
  }
  Engine::Preferences prefs{std::filesystem::path("/nonexistent/dudod-guild-board-test/prefs.json")};
};

TEST_P(GuildBoardLanguages, ANewRowsFirstFrameReadsThePlayersLanguage) {
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  Zozad::Get().IsInGuildServer.SetValue(true);
  Zozad::Get().GuildMessages.SetValue(EveryKind("m"));
  ASSERT_NO_FATAL_FAILURE(Load());
  Frames(5);
  auto* board = page->GuildMain.Get()->Message.Get();
  ASSERT_TRUE(board->GetSceneObject().ActiveInHierarchy());
  ASSERT_EQ(board->Views().size(), 8u);
  board->Redisplay();
  ExpectFirstFrameReadsAsTheNext("the board redrawn");

  board->PerformDisplay({});
  Frames(2);
  ASSERT_EQ(board->Views().size(), 0u);
  // Messages that arrive: the board makes their rows in the queue's pass.
  for (const auto& m : EveryKind("n")) Zozad::Get().GuildMessageAdded.Invoke(m);
  device->RunQueuedActions();
  ASSERT_EQ(board->Views().size(), 8u);
  ExpectFirstFrameReadsAsTheNext("messages arrived");
}

// The detail's minimum rank says what its figure is: the lowest rank that
// may join ("Rank 0+" read as the guild's own rank, or as none), for the
// lowest band and for figures of every length.
TEST_P(GuildBoardLanguages, TheDetailSaysItsRankFigureIsTheLowestThatMayJoin) {
  backend_ = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend_);
  ASSERT_NO_FATAL_FAILURE(Load());
  const std::string asked = UseShippedTexts("ClientText.Title_InputMinRank");
  ASSERT_FALSE(asked.empty());
  for (std::int32_t rank : {0, 100, 1100, 25000}) {
    SCOPED_TRACE(rank);
    guild->MinRank = rank;
    auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
    vo->Guild = guild;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Frames(30);
    auto* dialog = world->FindFirstOfType<Vavovi::GuildDetailDialog>(true);
    ASSERT_NE(dialog, nullptr);
    auto* value = dialog->MinRank.Get();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), std::to_string(rank) + "+");
    auto* label = value->GetSceneObject().Parent()->Find("Caption");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->GetComponent<Engine::Text>(), nullptr);
    EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), asked);
    EXPECT_SEEN(*world, label);
    ASSERT_EQ(value->Images().size(), std::to_string(rank).size() + 1);
    for (const auto& glyph : value->Images()) {
      ASSERT_TRUE(glyph.Get());
      EXPECT_SEEN(*world, &glyph.Get()->GetSceneObject());
    }
  }
}

// The settings' rank stepper shows each band's figure centred between its
// two arrows, whatever the figure's length, from the lowest band to the last.
TEST_P(GuildBoardLanguages, TheRankSteppersFigureStandsBetweenItsArrowsForEveryBand) {
  UseShippedTexts("");
  struct KeepBattleConfig {
    std::shared_ptr<Vavovi::Model::BattleConfig> Saved = Vavovi::Model::BattleConfig::Default();
    ~KeepBattleConfig() { Vavovi::Model::BattleConfig::SetDefault(Saved); }
  } keep;
  // The shipped twelve bands, a hundred points each, and a figure wider than theirs.
  std::vector<std::int32_t> ranks;
  for (std::int32_t n = 0; n < 12; ++n) ranks.push_back(100 * n);
  ranks.push_back(25000);
  auto battle = std::make_shared<Vavovi::Model::BattleConfig>();
  for (std::int32_t rank : ranks) {
    auto band = std::make_shared<Vavovi::Model::RankConfig>();
    band->Rank = rank;
    battle->RankConfigs.push_back(band);
  }
  Vavovi::Model::BattleConfig::SetDefault(battle);
  guild->MinRankIndex = 0;
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  backend_ = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend_);
  ASSERT_NO_FATAL_FAILURE(Load());
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::EditGuildVo>());
  Frames(30);
  auto* dialog = world->FindFirstOfType<Vavovi::CreateEditGuildDialog>(true);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->GetSceneObject().ActiveInHierarchy());
  const Engine::Rect previous = Engine::Testing::SeenBounds(*world, dialog->ButtonMinRankPrev.Get()->GetSceneObject());
  const Engine::Rect next = Engine::Testing::SeenBounds(*world, dialog->ButtonMinRankNext.Get()->GetSceneObject());
  const float middle = (previous.xMin() + previous.xMax() + next.xMin() + next.xMax()) / 4;
  for (std::int32_t rank : ranks) {
    SCOPED_TRACE(rank);
    auto* figure = dialog->TextMinRank.Get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->text(), std::to_string(rank) + "+");
    ASSERT_FALSE(figure->Images().empty());
    float left = 1e9f, right = -1e9f;
    for (const auto& glyph : figure->Images()) {
      ASSERT_TRUE(glyph.Get());
      EXPECT_SEEN(*world, &glyph.Get()->GetSceneObject());
      const Engine::Rect b = Engine::Testing::SeenBounds(*world, glyph.Get()->GetSceneObject());
      left = std::min(left, b.xMin());
      right = std::max(right, b.xMax());
    }
    EXPECT_NEAR((left + right) / 2, middle, 1.0f);
    EXPECT_GT(left, previous.xMax());
    EXPECT_LT(right, next.xMin());
    dialog->ButtonMinRankNext.Get()->OnClick.Invoke();
    Frames(2);
  }
}

// The give button's caption reads against the button (4.5:1) in each state
// it shows in, and the button is gone where there is nothing to give.
TEST_P(GuildBoardLanguages, TheGiveButtonsCaptionReadsInEveryStateItShowsIn) {
  ASSERT_FALSE(UseShippedTexts("ClientText.ButtonText_Supply").empty());
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  FillBoard();
  backend_ = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend_);
  ASSERT_NO_FATAL_FAILURE(Load());
  Zozad::Get().GuildMessageRefreshed.Invoke();
  Zozad::Get().SecondAction.Invoke();
  Frames(5);
  auto* board = page->GuildMain.Get()->Message.Get();
  ASSERT_EQ(board->Views().size(), 4u);
  // Scrolled to the last row, the request's.
  auto* scroll = board->ItemSpace.Get()->Parent()->GetComponent<Engine::ScrollArea>();
  ASSERT_NE(scroll, nullptr);
  scroll->SetVerticalNormalizedPosition(0);
  Frames(2);
  auto* row = dynamic_cast<Gui_GuildMsgItem_CardRequestBehavior*>(board->Views()[3].Get());
  ASSERT_NE(row, nullptr);
  auto* button = row->SupplyButton.Get();
  ASSERT_NE(button, nullptr);
  auto* caption = button->GetSceneObject().Find("Caption");
  ASSERT_NE(caption, nullptr);
  const auto request = row->DisplayedData()->CardRequest;
  ASSERT_TRUE(request);
  const auto readable = [&](const char* state) {
    SCOPED_TRACE(state);
    ASSERT_TRUE(button->GetSceneObject().ActiveInHierarchy());
    EXPECT_SEEN(*world, caption);
    const std::string words = caption->GetComponent<Engine::Text>()->GetText();
    EXPECT_NE(words.find('3'), std::string::npos) << words;
    const Engine::Rect b = Engine::Testing::SeenBounds(*world, *caption);
    const Engine::Rect middle{b.x + b.width / 4, b.y + b.height / 4, b.width / 2, b.height / 2};
    EXPECT_GE(PagesTesting::ContrastInside(*backend_, middle), 4.5f) << words;
  };
  Frames(2);
    readable("can give");
  ASSERT_NO_FATAL_FAILURE(Tap(button));
  ASSERT_FALSE(button->Interactable()) << "the gift is on its way";
  EXPECT_EQ(SentCount("GuildSupplyCard"), 1);
  Frames(2);
  readable("while the gift is on its way");
  const struct {
    const char* Name;
    std::function<void()> Make;
  } hidden[] = {
      {"given", [&] { request->SuppliedPlayers.push_back(1); }},
      {"nothing left to give", [&] { request->CardNumSupply = request->CardNumRequest; }},
  };
  for (const auto& c : hidden) {
    SCOPED_TRACE(c.Name);
    c.Make();
    // The board makes its rows anew: the request's row is found again.
    board->Redisplay();
    Frames(3);
    ASSERT_EQ(board->Views().size(), 4u);
    auto* shown = dynamic_cast<Gui_GuildMsgItem_CardRequestBehavior*>(board->Views()[3].Get());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->SupplyGroup.Get(), nullptr);
    EXPECT_FALSE(shown->SupplyGroup.Get()->ActiveInHierarchy());
  }
}

// The guild settings stood 900 units tall over the header and the
// navigation bar, with an empty band of about 110 units between its flags
// and its rank. Every guild window a player opens, in each language, with
// the shipped texts: no band across its panel where nothing is drawn that
// is taller than a button's margin, and the window whole between the main
// screen's header and its navigation bar.
TEST_P(GuildBoardLanguages, EveryGuildWindowShowsNoEmptyBandAndKeepsBetweenTheBars) {
  ASSERT_FALSE(UseShippedTexts("ClientText.Title_InputGuildFlag").empty());
  // The shipped flags, one tile each.
  for (const char* flag : {"Flag/Ladle", "Flag/Pepper", "Flag/Wave", "Flag/Peak", "Flag/Anchor", "Flag/Star"})
    GuildModel::GuildConfig::Default()->GuildFlags.push_back(Vessa::NullableString(flag));
  guild->Members[0]->Title = GuildModel::GuildMemberTitle::Captain;
  guild->Description = Vessa::NullableString("The guild of the loopback servers");
  auto adventure = std::make_shared<GuildModel::GuildAdventureInfo>();
  for (const auto& m : guild->Members) {
    auto p = std::make_shared<GuildModel::GuildAdventurePlayerInfo>();
    p->PlayerId = m->Id;
    p->PlayerName = m->PlayerName;
    p->TowerCount = 3;
    p->Score = 120;
    adventure->Players.push_back(p);
  }
  ASSERT_NO_FATAL_FAILURE(OpenTheGuildDrawn());
  const float toReference = 1280.f / static_cast<float>(world->ScreenHeight());
  constexpr float kMostEmptyBand = 60;
  const auto* header = world->Find("Canvas/MainUI/Header");
  const auto* navi = world->Find("Canvas/MainUI/NaviBar");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(navi, nullptr);
  const auto find = [](auto* component) -> Engine::SceneObject* {
    return component ? &component->GetSceneObject() : nullptr;
  };
  const struct {
    const char* Name;
    std::function<void()> Open;
    std::function<Engine::SceneObject*()> Find;
  } windows[] = {
      {"detail", [&] { Tap(page->GuildMain.Get()->Brief.Get()->DetailButton.Get()); },
       [&] { return find(world->FindFirstOfType<Vavovi::GuildDetailDialog>(true)); }},
      {"settings", [] { Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::EditGuildVo>()); },
       [&] { return find(world->FindFirstOfType<Vavovi::CreateEditGuildDialog>(true)); }},
      {"creation",
       [] { Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<Vavovi::ClientModel::CreateGuildVo>()); },
       [&] { return find(world->FindFirstOfType<Vavovi::CreateEditGuildDialog>(true)); }},
      {"title",
       [] {
         auto vo = std::make_shared<Vavovi::ClientModel::ChangeGuildMemberTitleVo>();
         vo->MemberId = 2;
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       },
       [&] { return find(world->FindFirstOfType<Vavovi::ChangeGuildTitleDialog>(true)); }},
      {"chat", [&] { Tap(page->GuildMain.Get()->Message.Get()->AddChatButton.Get()); },
       [&] { return find(world->FindFirstOfType<Vavovi::GuildChatInputDialog>(true)); }},
      {"adventure ranking",
       [&] {
         auto vo = std::make_shared<Vavovi::ClientModel::GuildAdventureRankVo>();
         vo->GuildAdventure = adventure;
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       },
       [&] { return find(world->FindFirstOfType<Vavovi::GuildAdventureRankDialog>(true)); }},
  };
  const auto expectClosedUp = [&](Engine::SceneObject& window) {
    auto* panel = window.Find("Panel");
    ASSERT_NE(panel, nullptr);
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world, backend_->Drawing(), window, *panel);
    EXPECT_LE(band.Height * toReference, kMostEmptyBand)
        << "an empty band of " << band.Height * toReference << " px, " << band.Top * toReference
        << " px under the panel's top";
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world, *panel);
    EXPECT_LE(ground.yMax(), Engine::Testing::SeenBounds(*world, *header).yMin() + 0.5f) << "over the header";
    EXPECT_GE(ground.yMin(), Engine::Testing::SeenBounds(*world, *navi).yMax() - 0.5f)
        << "over the navigation bar";
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.Name);
    w.Open();
    Frames(40);
    auto* window = w.Find();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ActiveInHierarchy()) << "the window opens";
    expectClosedUp(*window);
    auto* popup = window->GetComponent<Vavovi::PopUpWindowComponent>();
    ASSERT_NE(popup, nullptr);
    popup->Close(false);
    Frames(40);
  }
  // A guild of its founder alone and guilds of more members than a page
  // holds: each page
  // of the detail, the paging row shown, the last page part full.
  for (const std::size_t members : {std::size_t{1}, std::size_t{7}, std::size_t{10}}) {
    auto big = std::make_shared<GuildModel::GuildData>(*guild);
    big->Id = Vessa::NullableString("guild-other");
    big->Members.clear();
    for (std::size_t i = 0; i < members; ++i) {
      auto m = std::make_shared<GuildModel::GuildMemberInfo>();
      m->Id = static_cast<std::int64_t>(100 + i);
      m->PlayerName = Vessa::NullableString("Member " + std::to_string(i + 1));
      big->Members.push_back(m);
    }
    auto vo = std::make_shared<Vavovi::ClientModel::GuildDetailVo>();
    vo->Guild = big;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Frames(40);
    auto* detail = world->FindFirstOfType<Vavovi::GuildDetailDialog>(true);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->GetSceneObject().ActiveInHierarchy());
    for (int shown = 0; shown < detail->TotalPage; ++shown) {
      SCOPED_TRACE(testing::Message() << members << " members, page " << shown + 1);
      expectClosedUp(detail->GetSceneObject());
      if (detail->TotalPage > 1) {
        EXPECT_SEEN(*world, &detail->TextPage.Get()->GetSceneObject());
      }
      EXPECT_SEEN(*world, detail->ButtonClose.Get()->GetSceneObject().Find("Label"));
      if (shown + 1 < detail->TotalPage) {
        Tap(detail->ButtonPageNext.Get());
        Frames(5);
      }
    }
    detail->GetComponent<Vavovi::PopUpWindowComponent>()->Close(false);
    Frames(40);
  }
}

// Other players' names and lines, and the server's notices, come as the
// server hands them: a tab, a line break or a control character in them
// split a line, hid the rest of it or drew a missing-glyph box. Every row
// kind of the board, from another member and from the player, with such
// texts in every field it shows: each label reads on one line, with no
// control character, the spacing ones as a space, and is seen.
TEST_P(GuildBoardLanguages, EveryBoardRowDrawsTextsWithControlCharactersOnOneLine) {
  UseShippedTexts("");
  const char* const rawName = "Pepper\nRi\tval\x01";
  const char* const shownName = "Pepper Ri val";
  guild->Members[1]->PlayerName = Vessa::NullableString(rawName);
  guild->Members[0]->PlayerName = Vessa::NullableString("M\re\x7f");
  game->PlayerName = Vessa::NullableString("M\re\x7f");
  using K = GuildModel::GuildMessageType;
  std::vector<std::shared_ptr<GuildModel::GuildMessageItem>> messages;
  for (std::int64_t sender : {2, 1})
    for (K kind : {K::Chat, K::SystemNotice, K::Replay, K::CardRequest}) {
      const std::string id = "c" + std::to_string(messages.size());
      auto m = Message(id.c_str(), kind, kind == K::SystemNotice ? 0 : sender, 2);
      m->Message = Vessa::NullableString("one\ntwo\tthree\x07\xC2\x85");
      if (kind == K::SystemNotice) {
        m->Notice = std::make_shared<Vavovi::Model::NoticeInfo>();
        auto content = std::make_shared<Vavovi::Model::MailLanguageItem>();
        content->Title = Vessa::NullableString("Weekly\nrewards\x1b");
        content->Content = Vessa::NullableString("The weekly\tchest\r\nis open.\x02");
        m->Notice->Contents.push_back(content);
      }
      if (kind == K::Replay) {
        m->Replay = std::make_shared<Vavovi::Model::BattleNotifyItem>();
        m->Replay->Time = m->Time;
        m->Replay->Replay = std::make_shared<Vavovi::Model::PlayerReplayItem>();
        m->Replay->Replay->PlayerName = Vessa::NullableString(rawName);
        m->Replay->Replay->DefenderName = Vessa::NullableString("Salt\vFriend\x03");
        m->Replay->Replay->DefenderId = 3;
      }
      if (kind == K::CardRequest) {
        m->CardRequest = std::make_shared<GuildModel::GuildCardRequestData>();
        m->CardRequest->Id = Vessa::NullableString("CR-" + id);
        m->CardRequest->PlayerId = sender;
        m->CardRequest->Card = Vessa::NullableString("Pet_0");
        m->CardRequest->CardNumRequest = 6;
        m->CardRequest->CardNumSupply = 1;
        m->CardRequest->Time = m->Time;
      }
      messages.push_back(m);
    }
  Vavovi::VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  Zozad::Get().IsInGuildServer.SetValue(true);
  Zozad::Get().GuildMessages.SetValue(messages);
  backend_ = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend_);
  ASSERT_NO_FATAL_FAILURE(Load());
  Zozad::Get().GuildMessageRefreshed.Invoke();
  Frames(5);
  auto* board = page->GuildMain.Get()->Message.Get();
  ASSERT_EQ(board->Views().size(), messages.size());
  auto* scroll = board->ItemSpace.Get()->Parent()->GetComponent<Engine::ScrollArea>();
  ASSERT_NE(scroll, nullptr);
  // What each kind's own fields read, by the label's name under the row.
  const std::map<std::string, std::string> expected = {
      {"Chat/Message", "one two three"},
      {"Notice/Title", "Weekly rewards"},
      {"Notice/Message", "The weekly chest  is open."},
  };
  std::size_t checked = 0;
  for (std::size_t i = 0; i < board->Views().size(); ++i) {
    auto* view = board->Views()[i].Get();
    ASSERT_NE(view, nullptr);
    auto& row = view->GetSceneObject();
    SCOPED_TRACE(row.Name());
    const bool notice = dynamic_cast<Gui_GuildMsgItem_NoticeBehavior*>(view) != nullptr;
    const std::string kind = notice ? "Notice" : dynamic_cast<Gui_GuildMsgItem_ChatBehavior*>(view) ? "Chat" : "";
    // The row scrolled to the top of the board's view, as a player drags it
    // there (the last rows as far as the list goes).
    const auto* content = board->ItemSpace.Get();
    const float contentTop = content->GetRectTransform()->GetWorldCorners()[1].y;
    const float contentHeight = contentTop - content->GetRectTransform()->GetWorldCorners()[0].y;
    const auto viewport = scroll->GetSceneObject().GetRectTransform()->GetWorldCorners();
    const float travel = contentHeight - (viewport[1].y - viewport[0].y);
    const float below = contentTop - row.GetRectTransform()->GetWorldCorners()[1].y;
    scroll->SetVerticalNormalizedPosition(travel > 0 ? std::clamp(1.f - below / travel, 0.f, 1.f) : 1.f);
    Frames(2);
    std::vector<Engine::Text*> labels;
    row.GetComponentsInChildren(labels);
    for (auto* label : labels) {
      if (!label->GetSceneObject().ActiveInHierarchy() || label->GetText().empty()) continue;
      const std::string path = Engine::Testing::PathOf(label->GetSceneObject());
      const std::string shown = label->DisplayedText();
      for (const char c : shown) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_FALSE(u < 0x20 || u == 0x7F) << path << " draws control character " << int(u) << " in \"" << shown << "\"";
      }
      EXPECT_EQ(shown.find("\xC2\x85"), std::string::npos) << path << " draws a C1 control";
      if (label->GetSceneObject().Name() == "PlayerName" && kind != "Notice") {
        EXPECT_TRUE(shown == shownName || shown == "M e") << path << ": " << shown;
      }
      if (const auto it = expected.find(kind + "/" + label->GetSceneObject().Name()); it != expected.end()) {
        EXPECT_EQ(shown, it->second) << path;
        ++checked;
      }
      // The recorded battle's names lie under their own clear tap areas,
      // which the TV rows' tests look through.
      const auto* parent = label->GetSceneObject().Parent();
      if (parent && parent->Find(label->GetSceneObject().Name() + "Btn")) continue;
      EXPECT_SEEN(*world, &label->GetSceneObject());
    }
  }
  EXPECT_EQ(checked, 6u) << "two chat lines and two notices' titles and texts";
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, GuildBoardLanguages, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
