// The guild adventure panel: what it shows for each status at the boundary
// times of a record, the tenth-tick recompute, entering and claiming over a
// loopback connection, and the ranking row.
#include "client/ui/items/guild_adventure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/ui/items/item_components.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/rule_tables.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/reward_info.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/guild_records.h"
#include "model/guild/map_record.h"
#include "model/player/game_data.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace AdvGM = Vavovi::GuildModel;
using AdvStatus = AdvGM::GuildAdventurePlayerStatus;
using AdvTitle = AdvGM::GuildMemberTitle;
using Vessa::DateTime;
using Vessa::TimeSpan;
using Vessa::Networking::Testing::LoopbackTransport;

// The player and the other guild member. An id that is neither of these stands for somebody
// outside the guild.
constexpr std::int64_t kAdvMe = 501, kAdvOther = 77;

// Stands in for the dialogs that would open: it records each view object it receives, so a test
// can tell that a chest or ranking was asked for, and with what data.
class AdventureTestDialogs final : public Vessa::RootObject,
                                   public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ChestGetVo>,
                                   public Vessa::Rez::IRezHandler<Vavovi::ClientModel::GuildAdventureRankVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.AdventureTestDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ChestGetVo>& vo) override { Chests.push_back(vo); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::GuildAdventureRankVo>& vo) override { Ranks.push_back(vo); }
  std::vector<std::shared_ptr<Vavovi::ClientModel::ChestGetVo>> Chests;
  std::vector<std::shared_ptr<Vavovi::ClientModel::GuildAdventureRankVo>> Ranks;
};

// A panel built in code over a loopback game connection; the player (501)
// is a member of a guild whose adventure runs from S for two hours, member
// 77 plays its first half hour, and the next one may start at S + 3 h.
class AdventurePanelFixture : public ::testing::Test {
protected:
  // Resets what is global first, then builds the client, the guild and the record, and the panel
  // last, so that its start step finds everything in place. No server clock is set here, so the
  // panel has no status to compute until a test calls At.
  void SetUp() override {
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    // The singleton outlives a single test, so one left over from an earlier world is dropped
    // before a new one is made.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::DataStorage::Clear(true);
    // Must exist before InitializeClient, which fills the global client state this scope covers.
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    game_ = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(game_);
    game_->Connect("127.0.0.1", 4000);
    Drain();
    data_ = std::make_shared<Vavovi::Model::GameData>();
    data_->Id = kAdvMe;
    Cache()->SetData(data_);
    guild_ = std::make_shared<AdvGM::GuildData>();
    guild_->Id = std::string("g1");
    // The title is left at its default; tests that need another one set it before displaying.
    me_ = std::make_shared<AdvGM::GuildMemberInfo>();
    me_->Id = kAdvMe;
    other_ = std::make_shared<AdvGM::GuildMemberInfo>();
    other_->Id = kAdvOther;
    other_->Title = AdvTitle::Captain;
    guild_->Members = {me_, other_};
    Cache()->UpdateGuild(guild_);
    info_ = std::make_shared<AdvGM::GuildAdventureInfo>();
    info_->Difficulty = Vavovi::Model::LevelDifficulty::Hard;
    info_->Record = std::make_shared<AdvGM::MapRecordInfo>();
    // With 30 of 40 towers standing, a quarter is destroyed, which the bar should show as 0.25.
    info_->Record->TowerTotal = 40;
    info_->Record->TowerRest = 30;
    info_->StartTime = S;
    info_->EndTime = S + TimeSpan::FromHours(2);
    info_->NextStartTime = S + TimeSpan::FromHours(3);
    info_->CurrentPlayerId = kAdvOther;
    // Carries markup on purpose, so a missing escape shows up in the action text.
    info_->CurrentPlayerName = std::string("<color=red>Bo</color>");
    info_->CurrentEndTime = S + TimeSpan::FromMinutes(30);
    // The subscriptions are global and are kept here so that TearDown can end them.
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ChestGetVo>(dialogs_));
    keep_.push_back(
        Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::GuildAdventureRankVo>(dialogs_));
    keep_.push_back(Vavovi::Zozad::Get().CloseDoorToGameScene.AddActionListener([this] { ++doors_; }));
    auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
    text->Text = std::string("{0} is playing");
    // Replaces the notice with a known text, so the expected strings do not depend on the client's
    // real wording.
    Vessa::DataStorage::AddDefaultObject<Vavovi::Model::ClientTextInfo>("ClientText.Notice_MemberIsInAction",
                                                                        "ClientText.Notice_MemberIsInAction", text,
                                                                        Vessa::DataConflictMode::Override);
    panel_ = BuildPanel();
    // One step lets the panel run its start step; before that UpdateDisplay returns without doing
    // anything.
    Drain();
  }
  // Takes things down against the order of building: subscriptions first, then the connection, the
  // world, and the client scope after the components that use it.
  void TearDown() override {
    for (auto& k : keep_) k->Dispose();
    keep_.clear();
    // The default configuration is global; left in place, a MemberCanStart set by one test would
    // decide statuses in the next.
    AdvGM::GuildAdventureConfig::SetDefault(nullptr);
    game_->Dispose();
    Drain();
    world_.reset();
    scope_.reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  Vavovi::Storage::ClientGameDataCache* Cache() { return Vavovi::VavoviClientGlobal::DataCache().get(); }
  // Advances the world by one short frame, which gives started components and delivered messages
  // their turn.
  void Drain() { world_->Step(0.02); }
  // The server clock reads `now` (to within the test's own run time).
  void At(DateTime now) { Cache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(now, DateTime::UtcNow())); }

  // Makes a child object with a single component and returns the reference in the form the panel's
  // fields take.
  template <class C>
  Engine::Ref<C> Part(const char* name, Engine::SceneObject* parent) {
    return world_->CreateUIObject(name, parent)->AddComponent<C>()->template GetRefAs<C>();
  }
  // Fills the references before the first world step, because the start step binds the buttons it
  // finds then; a button assigned later would not react. TowerText and ChestPreviewButton stay
  // unset, as the panel's code does not use them.
  Gui_GuildAdventureBehavior* BuildPanel() {
    auto* root = world_->CreateUIObject("Adventure");
    auto* p = root->AddComponent<Gui_GuildAdventureBehavior>();
    p->PrepareGroup = world_->CreateUIObject("PrepareGroup", root)->GetRef();
    p->AdventureGroup = world_->CreateUIObject("AdventureGroup", root)->GetRef();
    auto* start = world_->CreateUIObject("StartText", root);
    // Label and binding share one object, which is where the panel looks for the label.
    start->AddComponent<Engine::Text>();
    p->StartText = start->AddComponent<Vavovi::TextBindComponent>()->GetRefAs<Vavovi::TextBindComponent>();
    p->RankButton = Part<Engine::Button>("Rank", root);
    p->StartEasyButton = Part<Engine::Button>("Easy", root);
    p->StartNormalButton = Part<Engine::Button>("Normal", root);
    p->StartHardButton = Part<Engine::Button>("Hard", root);
    p->EnterButton = Part<Engine::Button>("Enter", root);
    p->EnterButtonIcon = Part<Vessa::Extensions::Tessel::IndexedImage>("EnterIcon", root);
    p->ClaimButton = Part<Engine::Button>("Claim", root);
    p->TimeText = Part<Engine::Text>("Time", root);
    p->ActionText = Part<Engine::Text>("Action", root);
    p->TowerProgress = Part<Vessa::Extensions::Tessel::ProgressBarComponent>("Towers", root);
    auto* bar = p->TowerProgress.Get();
    // The bar draws through its own references, so the fill image and caption are attached here as
    // well.
    bar->Slider = Part<Engine::Image>("Slider", &bar->GetSceneObject());
    bar->PercentTxt = Part<Engine::Text>("Caption", &bar->GetSceneObject());
    p->OkIcon = Part<Engine::Image>("Ok", root);
    return p;
  }
  // Reads the object's own switch and ignores its parents, so a button in a hidden group is judged
  // by what the panel set on it.
  template <class C>
  static bool On(const Engine::Ref<C>& ref) {
    if constexpr (std::is_same_v<C, Engine::SceneObject>)
      return ref.Get()->ActiveSelf();
    else
      return ref.Get()->GetSceneObject().ActiveSelf();
  }
  void Show(DateTime now) {
    // The clock has to be set before the record is displayed, because the status is computed
    // during that call.
    At(now);
    panel_->PerformDisplay(info_);
  }
  std::string Action() const { return panel_->ActionText.Get()->GetText(); }
  std::string Time() const { return panel_->TimeText.Get()->GetText(); }

  // The zero point of the tests: the record's times and the clock readings are offsets from it.
  const DateTime S = DateTime(2026, 12, 28, 10, 0, 0, 0, Vessa::DateTimeKind::Utc);
  std::unique_ptr<Engine::World> world_ = std::make_unique<Engine::World>();
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<LoopbackTransport> game_;
  std::shared_ptr<Vavovi::Model::GameData> data_;
  std::shared_ptr<AdvGM::GuildData> guild_;
  std::shared_ptr<AdvGM::GuildMemberInfo> me_, other_;
  std::shared_ptr<AdvGM::GuildAdventureInfo> info_;
  std::shared_ptr<AdventureTestDialogs> dialogs_ = std::make_shared<AdventureTestDialogs>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
  // The world owns the panel. The pointer is invalid once its object is destroyed, so a test that
  // does this clears it.
  Gui_GuildAdventureBehavior* panel_ = nullptr;
  // Counts how often the door to the game scene was closed, that is, how often entering went
  // through.
  int doors_ = 0;
};

TEST_F(AdventurePanelFixture, EachBoundaryTimeAndTitleShowsItsStatusGroupsAndButtons) {
  struct Case {
    const char* what;
    TimeSpan after;  // from S
    AdvTitle title;
    bool memberCanStart, played, won;
    AdvStatus status;
    bool prepare, startButtons, enter, claim, rank;
  };
  const TimeSpan zero{};
  const TimeSpan play = TimeSpan::FromMinutes(30), end = TimeSpan::FromHours(2), next = TimeSpan::FromHours(3);
  const TimeSpan second = TimeSpan::FromSeconds(1);
  // An interval includes its start and excludes its end: exactly at S the adventure runs, exactly
  // two hours later it is over. The server clock keeps moving after it is set, so cases on a
  // boundary fall on its later side, while those before one stay a full second away to keep the
  // test's run time from crossing it.
  const Case cases[] = {
      {"before the start", zero - second, AdvTitle::Member, false, false, false, AdvStatus::None, true, false, false,
       false, false},
      {"at the start, 77 playing", zero, AdvTitle::Member, false, false, false, AdvStatus::StartedInAction, false,
       false, false, false, false},
      {"at the play's end, not yet played", play, AdvTitle::Member, false, false, false, AdvStatus::Started, false,
       false, true, false, false},
      {"at the play's end, played", play, AdvTitle::Manager, false, true, false, AdvStatus::StartedEntered, false,
       false, false, false, true},
      {"at the end", end, AdvTitle::Captain, false, true, false, AdvStatus::None, true, false, false, false, true},
      {"won, before the next start", end - second, AdvTitle::Member, false, true, true, AdvStatus::Claim, false, false,
       false, true, true},
      {"won, without an entry", end - second, AdvTitle::Member, false, false, true, AdvStatus::WaitForNextAdventure,
       true, false, false, false, false},
      {"at the next start, member", next, AdvTitle::Member, false, false, false, AdvStatus::ModeSelectWaiting, true,
       false, false, false, false},
      {"at the next start, member may start", next, AdvTitle::Member, true, false, false, AdvStatus::ModeSelect, true,
       true, false, false, false},
      {"at the next start, manager", next, AdvTitle::Manager, false, true, true, AdvStatus::ModeSelect, true, true,
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case installs its own configuration, so whether plain members may start does not carry
    // over from the case before.
    auto config = std::make_shared<AdvGM::GuildAdventureConfig>();
    config->MemberCanStart = c.memberCanStart;
    AdvGM::GuildAdventureConfig::SetDefault(config);
    me_->Title = c.title;
    // All cases share one record, so an entry from the previous case has to go first.
    info_->Players.clear();
    if (c.played) {
      auto entry = std::make_shared<AdvGM::GuildAdventurePlayerInfo>();
      entry->PlayerId = kAdvMe;
      info_->Players.push_back(entry);
    }
    info_->Record->Win = c.won;
    Show(S + c.after);
    EXPECT_EQ(panel_->CurrentStatus(), c.status);
    EXPECT_EQ(On(panel_->PrepareGroup), c.prepare);
    EXPECT_EQ(On(panel_->AdventureGroup), !c.prepare);
    EXPECT_EQ(On(panel_->StartEasyButton), c.startButtons);
    EXPECT_EQ(On(panel_->StartHardButton), c.startButtons);
    // These parts are not touched while the preparation group is shown and may still hold the
    // values of an earlier case, so they are checked for running or won adventures alone.
    if (!c.prepare) {
      EXPECT_EQ(On(panel_->EnterButton), c.enter);
      EXPECT_EQ(On(panel_->ClaimButton), c.claim);
      // Can be compared with the win directly, since among the cases that show this group a win
      // goes with Claim.
      EXPECT_EQ(On(panel_->OkIcon), c.won);
    }
    // The last case has an entry and still expects no rank button, because choosing a mode hides
    // it.
    EXPECT_EQ(On(panel_->RankButton), c.rank);
  }
}

TEST_F(AdventurePanelFixture, TheTenthTickRecomputesAndEveryTickRedrawsTheCountdowns) {
  // Half a second short of each minute, so the countdowns read whole ones.
  const TimeSpan half = TimeSpan(TimeSpan::TicksPerSecond / 2);
  // 60.5 seconds remain of the play and 91 minutes and half a second of the adventure. The texts
  // stay at 1 and 91 minutes as long as the test takes less than half a second.
  At(S + TimeSpan::FromMinutes(29) - half);
  panel_->PerformDisplay(info_);
  ASSERT_EQ(panel_->CurrentStatus(), AdvStatus::StartedInAction);
  // Another member's name is shown as typed, never as markup.
  const std::string name = Vavovi::Client::StringHelper::EscapeRichText("<color=red>Bo</color>");
  // Makes sure that escaping changes this name. If it did not, the next check would also pass for
  // an unescaped one.
  ASSERT_NE(name, "<color=red>Bo</color>");
  const auto span = [](TimeSpan t) { return Vavovi::Client::DateTimeHelper::GetTimeSpanString(t); };
  EXPECT_EQ(Action(), name + " is playing " + span(TimeSpan::FromMinutes(1)));
  EXPECT_EQ(Time(), span(TimeSpan::FromMinutes(91)));
  EXPECT_FALSE(On(panel_->EnterButton));
  // The play ends; nine ticks redraw the countdowns, the tenth recomputes.
  At(S + TimeSpan::FromMinutes(32) - half);
  auto& tick = Vavovi::Zozad::Get().SecondAction;
  // Moving the clock redraws nothing by itself, so whatever changes below comes from the ticks.
  for (int i = 0; i < 9; ++i) tick.Invoke();
  // The play has been over for almost two minutes, yet the status is the old one until the tenth
  // tick.
  EXPECT_EQ(panel_->CurrentStatus(), AdvStatus::StartedInAction);
  // 120 minutes less 32 leaves 88, which shows that the countdown follows the clock without a
  // recompute.
  EXPECT_EQ(Time(), span(TimeSpan::FromMinutes(88)));
  // The play's end has passed: nobody is named, its countdown reads zero.
  EXPECT_EQ(Action(), " is playing " + span(TimeSpan()));
  tick.Invoke();
  EXPECT_EQ(panel_->CurrentStatus(), AdvStatus::Started);
  EXPECT_FALSE(On(panel_->ActionText));
  EXPECT_TRUE(On(panel_->EnterButton));
  EXPECT_EQ(panel_->EnterButtonIcon.Get()->currentSprite, 2) << "the icon of Hard";
  // The counter starts again: nine more ticks do not recompute.
  info_->Players.push_back(std::make_shared<AdvGM::GuildAdventurePlayerInfo>());
  info_->Players.back()->PlayerId = kAdvMe;
  // The record already has the player's entry, so a status that changed within these nine ticks
  // would mean the counter had not gone back to zero.
  for (int i = 0; i < 9; ++i) tick.Invoke();
  EXPECT_EQ(panel_->CurrentStatus(), AdvStatus::Started);
  tick.Invoke();
  EXPECT_EQ(panel_->CurrentStatus(), AdvStatus::StartedEntered);
}

TEST_F(AdventurePanelFixture, TheTowerBarShowsTheDestroyedShare) {
  struct Case {
    std::int32_t total, rest;
    bool won;
    AdvStatus status;
    float fill;
    const char* caption;
  };
  // The first two cases have the same status, so the second passes only if displaying a record
  // redraws the bar even when the status stays the same.
  const Case cases[] = {
      {40, 30, false, AdvStatus::Started, 0.25f, "30 / 40"},
      {0, 0, false, AdvStatus::Started, 0, "0 / 0"},  // no towers: nothing destroyed
      {40, 30, true, AdvStatus::Claim, 1, ""},        // won: full, no caption
  };
  for (const Case& c : cases) {
    info_->Record->TowerTotal = c.total;
    info_->Record->TowerRest = c.rest;
    info_->Record->Win = c.won;
    info_->Players.clear();
    // A win needs the player's own entry to reach Claim; without it the status would be
    // WaitForNextAdventure and the bar would not be updated.
    if (c.won) info_->Players.push_back(std::make_shared<AdvGM::GuildAdventurePlayerInfo>());
    if (c.won) info_->Players.back()->PlayerId = kAdvMe;
    // One hour is past the first play, which ends at 30 minutes, and before the end at two hours,
    // so an adventure that is not won reads Started.
    Show(S + TimeSpan::FromHours(1));
    EXPECT_EQ(panel_->CurrentStatus(), c.status);
    // (40 - 30) / 40 gives 0.25, a total of zero must give 0 and not a division by zero, and a win
    // counts as 1 although 30 towers are listed.
    EXPECT_FLOAT_EQ(info_->Record->GetRate(), c.fill);
    const auto* bar = panel_->TowerProgress.Get();
    EXPECT_FLOAT_EQ(bar->Slider.Get()->FillAmount(), c.fill) << c.total << "/" << c.rest;
    EXPECT_EQ(bar->PercentTxt.Get()->GetText(), c.caption);
  }
}

TEST_F(AdventurePanelFixture, EnteringSetsUpTheBattleOnlyWhenNobodyPlaysAndTheLevelIsKnown) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<Levels><LevelInfo><Key>GuildAdventure.Test</Key></LevelInfo></Levels>"));
  // Adds the level to the rules under the key that the record will name, which the setup needs in
  // order to find it.
  Vavovi::Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
  info_->Level = std::string("GuildAdventure.Test");
  Show(S + TimeSpan::FromMinutes(10));
  // Called directly because the button is hidden while somebody plays; the method has to refuse on
  // its own.
  panel_->EnterAdventure();
  EXPECT_EQ(doors_, 0) << "member 77 plays";
  // A level these rules do not hold: nothing is set up, the tap goes on.
  At(S + TimeSpan::FromMinutes(40));
  info_->Level = std::string("NoSuchLevel");
  // The play is over by now, so entering is allowed and it is the setup that fails. The panel must
  // catch that and leave the door open.
  EXPECT_NO_THROW(panel_->EnterAdventure());
  EXPECT_EQ(doors_, 0);
  info_->Level = std::string("GuildAdventure.Test");
  // The panel was not redrawn after the clock moved, so its status still says that 77 plays. The
  // tap works all the same, because entering relies on the record and the clock.
  panel_->EnterButton.Get()->OnClick.Invoke();
  EXPECT_EQ(doors_, 1);
  ASSERT_TRUE(Vavovi::Game::GamePlays::Setup());
  // The battle must work on the same record object as the panel, not on a copy.
  EXPECT_EQ(Vavovi::Game::GamePlays::Setup()->GuildAdventure(), info_);
  // The setup is kept globally and would otherwise be visible to the tests that follow.
  Vavovi::Game::GamePlays::ResetForTests();
}

TEST_F(AdventurePanelFixture, AClaimRedrawsWithOrWithoutAReward) {
  auto entry = std::make_shared<AdvGM::GuildAdventurePlayerInfo>();
  entry->PlayerId = kAdvMe;
  // The record shares this entry with the test, so changing the entry later changes what the panel
  // reads.
  info_->Players = {entry};
  info_->Record->Win = true;
  Show(S + TimeSpan::FromHours(1));
  ASSERT_EQ(panel_->CurrentStatus(), AdvStatus::Claim);
  panel_->ClaimButton.Get()->OnClick.Invoke();
  // Has to stop the test when it fails, since the next line reads the last element.
  ASSERT_FALSE(game_->Sent.empty());
  EXPECT_TRUE(game_->Sent.back().Body.TryGetRef<Vavovi::Protocol::ClaimGuildAdventureReward>());
  // The server took the claim; it answers without a reward.
  entry->IsRewardClaimed = true;
  game_->Reply(Vessa::Boxed::FromObject(std::make_shared<Vavovi::Protocol::ClaimGuildAdventureRewardResult>()), 1);
  Drain();
  Drain();
  // An answer without a reward must not open a chest.
  EXPECT_TRUE(dialogs_->Chests.empty());
  // The entry was marked as claimed before the answer, so the recompute after it finds nothing
  // left to claim. No tick was needed for this.
  EXPECT_EQ(panel_->CurrentStatus(), AdvStatus::WaitForNextAdventure);

  entry->IsRewardClaimed = false;
  // With the mark removed the panel is back at Claim for a second round, this time answered with a
  // reward.
  panel_->PerformDisplay(info_);
  panel_->ClaimReward();
  auto result = std::make_shared<Vavovi::Protocol::ClaimGuildAdventureRewardResult>();
  result->Reward = std::make_shared<Vavovi::Model::RewardInfo>();
  game_->Reply(Vessa::Boxed::FromObject(result), 1);
  Drain();
  Drain();
  // Exactly one, since the first answer added none.
  ASSERT_EQ(dialogs_->Chests.size(), 1u);
  EXPECT_EQ(dialogs_->Chests[0]->Reward, result->Reward);
}

TEST_F(AdventurePanelFixture, AnAnswerAfterThePanelWentReachesNothing) {
  Show(S + TimeSpan::FromHours(3));
  // At the next start a plain member has to wait. As captain the same player may choose, and
  // displaying the record again picks up the new title.
  me_->Title = AdvTitle::Captain;
  panel_->PerformDisplay(info_);
  ASSERT_EQ(panel_->CurrentStatus(), AdvStatus::ModeSelect);
  panel_->StartHardButton.Get()->OnClick.Invoke();
  ASSERT_FALSE(game_->Sent.empty());
  // Is null if the message sent was of another type, so it also checks what the tap sent.
  auto sent = game_->Sent.back().Body.TryGetRef<Vavovi::Protocol::StartGuildAdventure>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Difficulty, Vavovi::Model::LevelDifficulty::Hard);
  // Removes the panel while its request is still unanswered, which is the situation the callback's
  // reference is for.
  world_->Destroy(&panel_->GetSceneObject());
  panel_ = nullptr;
  Drain();
  game_->Reply(Vessa::Boxed::FromObject(std::make_shared<Vavovi::Protocol::StartGuildAdventureResult>()), 1);
  Drain();
  Drain();
  // The panel also listened to the clock. Nothing is compared at the end: the test passes if
  // neither the answer nor the tick touches the destroyed panel.
  Vavovi::Zozad::Get().SecondAction.Invoke();
}

// The pack's panel: every reference of the template set, and a running
// adventure drawn offscreen. DUDOD_ADVENTURE_SCREENSHOT names a PNG to keep
// the frame for a look.
TEST_F(AdventurePanelFixture, ThePacksPanelShowsARunningAdventure) {
  // The template's components are created by their registered names, so these sets must be known
  // before the pack is loaded.
  Vavovi::RegisterClientComponents(world_->Components());
  Vavovi::RegisterDialogComponents(world_->Components());
  Vavovi::RegisterItemComponents(world_->Components());
  Engine::SdlSettings settings;
  settings.Offscreen = true;
  settings.Audio = false;
  settings.Width = 720;
  settings.Height = 400;
  std::string error;
  auto backend = Engine::SdlBackend::Create(settings, &error);
  ASSERT_TRUE(backend) << error;
  backend->Attach(*world_);
  // Comes before the template is created, because the template is found in the loaded pack.
  ASSERT_TRUE(Engine::LoadResourcePack(*world_, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "mainui").Loaded);
  auto* canvas = world_->CreateUIObject("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  auto* obj = Engine::InstantiateTemplate(*world_, "GuiItems/GuildAdventurePanel");
  ASSERT_NE(obj, nullptr);
  obj->SetParent(canvas, false);
  auto* panel = obj->GetComponent<Gui_GuildAdventureBehavior>();
  ASSERT_NE(panel, nullptr);
  // Compared as plain addresses, because the references have different types. The list matches the
  // panel's field table, so a field added there needs an entry here as well.
  for (const auto* ref : std::initializer_list<const void*>{
           panel->PrepareGroup.Get(), panel->AdventureGroup.Get(), panel->StartText.Get(), panel->RankButton.Get(),
           panel->StartEasyButton.Get(), panel->StartNormalButton.Get(), panel->StartHardButton.Get(),
           panel->EnterButton.Get(), panel->EnterButtonIcon.Get(), panel->ClaimButton.Get(), panel->TimeText.Get(),
           panel->ActionText.Get(), panel->TowerProgress.Get(), panel->OkIcon.Get(), panel->TowerText.Get(),
           panel->ChestPreviewButton.Get()})
    EXPECT_NE(ref, nullptr);
  // The bar's parts are set by a helper of the pages above: set here.
  auto* bar = panel->TowerProgress.Get();
  bar->Slider = obj->Find("AdventureGroup/TowerProgress/Fill")->GetComponent<Engine::Image>()->GetRefAs<Engine::Image>();
  bar->PercentTxt =
      obj->Find("AdventureGroup/TowerProgress/Caption")->GetComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  // Gives the new panel time to start, since a record displayed before that would not be drawn.
  for (int i = 0; i < 3; ++i) world_->Step(0.1);
  const TimeSpan half = TimeSpan(TimeSpan::TicksPerSecond / 2);
  At(S + TimeSpan::FromMinutes(20) - half);
  // This is the template's panel; the one from the fixture lives in the same world and is not used
  // here.
  panel->PerformDisplay(info_);
  for (int i = 0; i < 3; ++i) world_->Step(0.1);
  // At 20 minutes member 77 is still playing, as that play lasts until minute 30.
  EXPECT_EQ(panel->CurrentStatus(), AdvStatus::StartedInAction);
  EXPECT_TRUE(panel->AdventureGroup.Get()->ActiveSelf());
  EXPECT_FALSE(panel->PrepareGroup.Get()->ActiveSelf());
  EXPECT_EQ(bar->PercentTxt.Get()->GetText(), "30 / 40");
  // Without the variable no file is written, and the checks above are the whole test.
  if (const char* path = std::getenv("DUDOD_ADVENTURE_SCREENSHOT")) {
    EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
  }
}

TEST_F(AdventurePanelFixture, TheRankingRowBadgesMembersAndColoursTheOwnName) {
  auto* root = world_->CreateUIObject("Row");
  // ActionButton is left unset, which the binding of the click skips.
  auto* row = root->AddComponent<Gui_GuildAdventurePlayerItemBehavior>();
  row->MemberTitle = Part<Vessa::Extensions::Tessel::IndexedImage>("Title", root);
  row->TextOrder = Part<Engine::Text>("Order", root);
  row->TextPlayerName = Part<Engine::Text>("Name", root);
  row->TextScore = Part<Engine::Text>("Score", root);
  row->TextTowerCount = Part<Engine::Text>("Towers", root);
  // Differs from the default colour, so the check shows that the field is used and not a fixed
  // value.
  row->SelfColor = {1, 0, 0, 1};
  Drain();
  // Goes through the interface, which declares both calls used below.
  Vavovi::IGuildAdventurePlayerRowView& view = *row;
  struct Case {
    std::int64_t id;
    bool badge;
    Engine::Color colour;
  };
  // 501 and 77 are in the guild and get a badge, 999 is not and gets none. The same row shows all
  // three in turn, so the colour must also go back to white after the player's own row.
  const Case cases[] = {
      {kAdvMe, true, {1, 0, 0, 1}}, {kAdvOther, true, Engine::Color::White()}, {999, false, Engine::Color::White()}};
  for (const Case& c : cases) {
    auto player = std::make_shared<AdvGM::GuildAdventurePlayerInfo>();
    player->PlayerId = c.id;
    player->PlayerName = std::string("<b>x</b>");
    player->Score = 12;
    player->TowerCount = 7;
    view.Display(player);
    // Differs from the score of 12 and the tower count of 7, so a number written to the wrong
    // label would be noticed.
    view.UpdateOrder(11);
    EXPECT_EQ(row->MemberTitle.Get()->GetSceneObject().ActiveSelf(), c.badge) << c.id;
    EXPECT_EQ(row->TextPlayerName.Get()->GetColor(), c.colour) << c.id;
    EXPECT_EQ(row->TextPlayerName.Get()->GetText(), Vavovi::Client::StringHelper::EscapeRichText("<b>x</b>"));
    EXPECT_EQ(row->TextOrder.Get()->GetText(), "11");
    EXPECT_EQ(row->TextTowerCount.Get()->GetText(), "7");
  }
  // The row of 999 came last but only hid the badge, so the index is still the one drawn for 77.
  EXPECT_EQ(row->MemberTitle.Get()->currentSprite, 3) << "the captain's badge of member 77 stays from its row";
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
