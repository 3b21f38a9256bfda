// The guild page's views: the search rules (length, interval, the cap on
// what is sent), the reward bars' look, the main view's level, rest time
// and board steps, the navigation view's rows and requests, and the brief
// row's detail, escaping and lifetime.
#include "client/ui/items/guild_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/texts/string_helper.h"
#include "client/ui/items/guild_brief_item.h"
#include "client/ui/items/guild_messages.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/data/data_storage.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/chest_quality.h"
#include "model/core/chest_types.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_config.h"
#include "model/player/game_data.h"
#include "model/player/guild_membership.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/guild_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace GuildModel = Vavovi::GuildModel;
namespace Protocol = Vavovi::Protocol;
using Vessa::Networking::Testing::LoopbackTransport;

// The instant the time-based tests count from: it is `now` in the search rule, the server time of
// the rest-time tests and the first reading of the navigation view's clock. Being fixed, it keeps
// their results independent of the day and hour of the run.
const Vessa::DateTime kGuildViewsT0 = Vessa::DateTime(2026, 6, 1, 12, 0, 0);

// Length is counted in bytes, not characters, so one three-byte character may be searched alone
// while a single two-byte one may not. The interval includes its limit: 1,999 ms after the last
// search is refused and 2,000 ms is let through.
TEST(GuildSearchRules, ASearchNeedsThreeBytesAndTwoSecondsSinceTheLast) {
  struct Case {
    const char* name;
    const char* keyword;
    // Milliseconds between the last search and now; a negative value stands for no search so far.
    std::int64_t msSinceLast;
    bool allowed;
  };
  const Case cases[] = {
      {"empty", "", 10'000, false},
      {"two Latin letters", "ab", 10'000, false},
      {"three Latin letters", "abc", 10'000, true},
      {"one character of three bytes", "\xE5\x85\xAC", 10'000, true},
      {"one character of two bytes", "\xC3\xA9", 10'000, false},
      {"1.999 s after the last", "abc", 1'999, false},
      {"exactly 2 s after the last", "abc", 2'000, true},
      {"the first search ever", "abc", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Works backwards from the fixed now, so 1,999 becomes an instant 1.999 s before it. MinValue
    // is what the navigation view's last search time starts as, so that row is the first tap on a
    // new view: the gap is centuries long and the interval cannot block it.
    const Vessa::DateTime last =
        c.msSinceLast < 0 ? Vessa::DateTime::MinValue() : kGuildViewsT0 - Vessa::TimeSpan::FromMilliseconds(c.msSinceLast);
    EXPECT_EQ(GuildSearchRules::Allowed(c.keyword, last, kGuildViewsT0), c.allowed);
  }
}

// The rule reads its limit from the process-wide default configuration, so each case installs its
// own before calling Capped. The checks are EXPECT and not ASSERT, which lets a failing case run
// on to the restore at the end.
TEST(GuildSearchRules, TheKeywordSentIsCutAtAWholeCharacterToTheConfiguredNameLength) {
  const auto saved = GuildModel::GuildConfig::Default();
  struct Case {
    const char* name;
    // Zero differs from -1: a configuration is then installed but its length is 0. Both end at the
    // 64-byte default, so a missing length does not cut the keyword to nothing.
    std::int32_t configured;  // -1: no configuration
    std::string keyword;
    std::string sent;
  };
  const std::string three = "\xE5\x85\xAC";  // one character, three bytes
  const Case cases[] = {
      {"within the configured length", 8, "abcdef", "abcdef"},
      {"cut to the configured length", 4, "abcdef", "abcd"},
      {"a character across the cut is left out", 4, "a" + three + three, "a" + three},
      {"no configuration: 64 bytes", -1, std::string(200, 'x'), std::string(64, 'x')},
      {"a configuration without a length: 64 bytes", 0, std::string(70, 'y'), std::string(64, 'y')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.configured < 0) {
      GuildModel::GuildConfig::SetDefault(nullptr);
    } else {
      auto config = std::make_shared<GuildModel::GuildConfig>();
      config->GuildNameLengthMax = c.configured;
      GuildModel::GuildConfig::SetDefault(config);
    }
    EXPECT_EQ(GuildSearchRules::Capped(c.keyword), c.sent);
  }
  // Without this the last case's configuration would stay the default for the tests that follow,
  // and the fixture below would save and restore it as if it were the original.
  GuildModel::GuildConfig::SetDefault(saved);
}

// Records what the views hand to the mapper.
class GuildViewsTestDialogs final : public Vessa::RootObject,
                                    public Vessa::Rez::IRezHandler<Vavovi::ClientModel::GuildDetailVo>,
                                    public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ChestGetVo>,
                                    public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ChestDetailVo>,
                                    public Vessa::Rez::IRezHandler<Vavovi::ClientModel::CreateGuildVo>,
                                    public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  // The function-local static is built on the first call and shared from then on, so GetType and
  // StaticType return the same object.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.GuildViewsTestDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::GuildDetailVo>& vo) override { Detail.push_back(vo); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ChestGetVo>& vo) override { Chest.push_back(vo); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ChestDetailVo>& vo) override { Preview.push_back(vo); }
  // The create request is just counted; the other handlers keep the object itself, so that a test
  // can compare its fields, or its identity with the object that was answered.
  void Handle(const std::shared_ptr<Vavovi::ClientModel::CreateGuildVo>&) override { ++Create; }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Errors.push_back(e); }
  std::vector<std::shared_ptr<Vavovi::ClientModel::GuildDetailVo>> Detail;
  std::vector<std::shared_ptr<Vavovi::ClientModel::ChestGetVo>> Chest;
  std::vector<std::shared_ptr<Vavovi::ClientModel::ChestDetailVo>> Preview;
  int Create = 0;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;
};

// A player of guild "g1" (level 2, 30 experience, the level's cap 100)
// over a loopback game connection, with a guild configuration of
// MaxPoint 200 and MaxMember 20.
class GuildViewsFixture : public ::testing::Test {
protected:
  // Builds the whole client around a loopback transport. The order matters: the world exists
  // before components are registered in it and before Drain can step it, the test scope before the
  // client is initialised, and the client before the cache is filled.
  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    // Storage is cleared here and again in TearDown, so a test neither finds values left by an
    // earlier one nor leaves its own.
    Vessa::DataStorage::Clear(true);
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    // The fixture keeps its own pointer to the transport it hands to the client: SentOf reads the
    // sent packets from it and Answer replies through it.
    game_ = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(game_);
    game_->Connect("127.0.0.1", 4000);
    Drain();
    savedConfig_ = GuildModel::GuildConfig::Default();
    config_ = std::make_shared<GuildModel::GuildConfig>();
    config_->MaxPoint = 200;
    config_->MaxMember = 20;
    // The rows are found by level counting from zero: level 0 needs 50, level 1 needs 80 and level
    // 2 needs 100. Level 3 and above have no row, which the level bar test uses with level 5.
    for (int level : {50, 80, 100}) {
      auto row = std::make_shared<GuildModel::GuildLevelConfig>();
      row->Experience = level;
      config_->GuildLevelConfigs.push_back(row);
    }
    GuildModel::GuildConfig::SetDefault(config_);
    data_ = std::make_shared<Vavovi::Model::GameData>();
    data_->Guild = std::make_shared<Vavovi::Model::PlayerGuildData>();
    data_->CharacterLevel = 7;
    Cache()->SetData(data_);
    // The guild is built here but not put in the cache. A test that wants the player to be a
    // member calls UpdateGuild(guild_) itself; until then the views see a player without one.
    guild_ = std::make_shared<GuildModel::GuildData>();
    guild_->Id = Vessa::NullableString("g1");
    guild_->Name = Vessa::NullableString("Loopback Cooks");
    guild_->GuildLevel = 2;
    guild_->Experience = 30;
    for (auto id : {1, 2, 3}) {
      auto m = std::make_shared<GuildModel::GuildMemberInfo>();
      m->Id = id;
      guild_->Members.push_back(m);
    }
    // The mapper is process-wide, so the handle of each registration is kept and disposed in
    // TearDown; otherwise this recorder could still be registered when a later test runs.
    for (const auto& h : {Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::GuildDetailVo>(dialogs_),
                          Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ChestGetVo>(dialogs_),
                          Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ChestDetailVo>(dialogs_),
                          Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::CreateGuildVo>(dialogs_),
                          Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(dialogs_)})
      keep_.push_back(h);
  }
  // Takes things down roughly in reverse. The handlers go first, so nothing that closing the
  // connection sets off reaches the recorder. The drain after the transport's Dispose needs the
  // world, and so stands before the world is released.
  void TearDown() override {
    for (auto& k : keep_) k->Dispose();
    keep_.clear();
    GuildModel::GuildConfig::SetDefault(savedConfig_);
    game_->Dispose();
    Drain();
    world_.reset();
    scope_.reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  static const std::shared_ptr<Vavovi::Storage::ClientGameDataCache>& Cache() { return Vavovi::VavoviClientGlobal::DataCache(); }
  // One world step of 0.02 s. Components added since the last step get their start here and queued
  // callbacks run, so where a test places this call decides what happens before and after a view
  // starts.
  void Drain() { world_->Step(0.02); }
  // Creates an object holding one component and returns the reference type the views' fields take.
  // The `template` keyword is needed because the component's type depends on C.
  template <class C>
  Engine::Ref<C> Make(const char* name, Engine::SceneObject* parent) {
    return world_->CreateUIObject(name, parent)->AddComponent<C>()->template GetRefAs<C>();
  }
  // Wires by hand the references a scene would supply. It does not step the world, so the returned
  // bar has not started yet; a test can draw it first, or call Drain to start it.
  Gui_GuildRewardProgressBehavior* MakeBar(const char* name, Engine::SceneObject* parent = nullptr) {
    auto* root = world_->CreateUIObject(name, parent);
    auto* bar = root->AddComponent<Gui_GuildRewardProgressBehavior>();
    bar->TextName = Make<Engine::Text>("Name", root);
    bar->TextClaimNotice = Make<Engine::Text>("Notice", root);
    auto* progress = world_->CreateUIObject("Progress", root);
    auto* pb = progress->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
    pb->Slider = Make<Engine::Image>("Slider", progress);
    pb->PercentTxt = Make<Engine::Text>("Caption", progress);
    bar->Progress = pb->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
    bar->OkIcon = Make<Engine::Image>("Ok", root);
    bar->ClaimButton = Make<Engine::Button>("Claim", root);
    bar->ChestPreviewButton = Make<Engine::Button>("Preview", root);
    return bar;
  }
  // Builds a brief row with its three references set. It stays without data until PerformDisplay
  // hands it a guild.
  Gui_GuildBriefItemBehavior* MakeBrief(const char* name, Engine::SceneObject* parent = nullptr) {
    auto* root = world_->CreateUIObject(name, parent);
    auto* brief = root->AddComponent<Gui_GuildBriefItemBehavior>();
    brief->TextGuildName = Make<Engine::Text>("Name", root);
    brief->TextMemberCount = Make<Engine::Text>("Count", root);
    brief->DetailButton = Make<Engine::Button>("Detail", root);
    return brief;
  }
  // Collects, in sending order, the packets of type T sent since the test began, skipping those of
  // other types. The list is not emptied between calls, so the tests compare running totals: an
  // unchanged count means that no new request went out.
  template <class T>
  std::vector<std::shared_ptr<T>> SentOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& p : game_->Sent)
      if (auto r = p.Body.TryGetRef<T>()) out.push_back(r);
    return out;
  }
  // Delivers a result and steps the world once, so the waiting callbacks have run by the time the
  // caller checks their effects.
  void Answer(const std::shared_ptr<Vessa::RootObject>& result) {
    game_->Reply(Vessa::Boxed::FromObject(result), 1);
    Drain();
  }
  // An empty list of ids gives a valid result without guilds, which the navigation view must tell
  // apart from having had no answer.
  static std::shared_ptr<Protocol::GetRecommendedGuildsResult> Guilds(std::vector<const char*> ids) {
    auto result = std::make_shared<Protocol::GetRecommendedGuildsResult>();
    for (const char* id : ids) {
      auto b = std::make_shared<GuildModel::GuildBriefInfo>();
      b->Id = Vessa::NullableString(id);
      b->Name = Vessa::NullableString(std::string("Guild ") + id);
      result->Guilds.push_back(b);
    }
    return result;
  }

  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<LoopbackTransport> game_;
  // config_ is the object in force during a test, so a test can change a limit directly on it;
  // savedConfig_ is what TearDown puts back.
  std::shared_ptr<GuildModel::GuildConfig> savedConfig_, config_;
  std::shared_ptr<Vavovi::Model::GameData> data_;
  std::shared_ptr<GuildModel::GuildData> guild_;
  std::shared_ptr<GuildViewsTestDialogs> dialogs_ = std::make_shared<GuildViewsTestDialogs>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
};

TEST_F(GuildViewsFixture, ARewardBarShowsTheCaptionTheNoticeTheDoneIconOrTheClaimButton) {
  auto* bar = MakeBar("Bar");
  Drain();
  // The bar has started but nothing has been drawn on it, so the start itself must hide the claim
  // button.
  EXPECT_FALSE(bar->ClaimButton.Get()->GetSceneObject().ActiveSelf()) << "hidden at the start";
  struct Case {
    const char* name;
    std::int32_t point, max;
    bool claimable;
    float fill;
    const char* caption;
    bool notice, ok, claim;
  };
  // The done icon follows point >= max, and the claim button follows claimable alone. The notice
  // needs a full bar with nothing to claim; the caption needs a bar that is neither full nor
  // claimable. 260 of 200 is held at a fill of 1, 20 of 200 gives 0.1, and a maximum of 0 counts
  // as full, which avoids a division by zero.
  const Case cases[] = {
      {"half way", 100, 200, false, 0.5f, "100/200", false, false, false},
      {"full, nothing to claim", 200, 200, false, 1.0f, "", true, true, false},
      {"full and claimable", 200, 200, true, 1.0f, "", false, true, true},
      {"over the mark", 260, 200, false, 1.0f, "", true, true, false},
      {"claimable below the mark", 20, 200, true, 0.1f, "", false, false, true},
      {"no full mark configured", 5, 0, false, 1.0f, "", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One bar goes through all the cases, so each also checks that the previous look is undone:
    // "over the mark" comes right after a claimable case and must hide the button again.
    bar->UpdateProgress(c.point, c.max, c.claimable);
    auto* pb = bar->Progress.Get();
    EXPECT_FLOAT_EQ(pb->Slider.Get()->FillAmount(), c.fill);
    EXPECT_EQ(pb->PercentTxt.Get()->GetText(), c.caption);
    EXPECT_EQ(bar->TextClaimNotice.Get()->GetSceneObject().ActiveSelf(), c.notice);
    EXPECT_EQ(bar->OkIcon.Get()->GetSceneObject().ActiveSelf(), c.ok);
    EXPECT_EQ(bar->ClaimButton.Get()->GetSceneObject().ActiveSelf(), c.claim);
  }
}

// The guild view draws its bars as the page shows them, which may be before
// a bar has started: the start's hiding leaves that drawing alone.
TEST_F(GuildViewsFixture, ABarDrawnBeforeItStartsKeepsItsClaimButton) {
  auto* bar = MakeBar("Bar");
  // Drawn before the first step, so the bar's start comes after this drawing. If the start hid the
  // button regardless, a reward ready to claim would have no button until the next redraw.
  bar->UpdateProgress(20, 200, true);
  Drain();
  EXPECT_TRUE(bar->ClaimButton.Get()->GetSceneObject().ActiveSelf());
  // Empty because the reward is claimable, although 20 of 200 is not full.
  EXPECT_EQ(bar->Progress.Get()->PercentTxt.Get()->GetText(), "");
}

TEST_F(GuildViewsFixture, AClaimOpensTheRewardWindowAtQuality4AndThePreviewIsTheGuildChestToTheLeft) {
  // The preview takes its guild level from the cached guild, so the guild has to be there before
  // the click.
  Cache()->UpdateGuild(guild_);
  auto* bar = MakeBar("Bar");
  bar->RewardType = GuildModel::PlayerGuildRewardTypes::Adventure;
  Drain();
  // The click just sends the request, with the kind set on the bar. The reward window opens when
  // the answer arrives and receives the answer's own reward object, hence the pointer comparison
  // further down.
  bar->OnClaimClick();
  const auto claims = SentOf<Protocol::ClaimGuildWeeklyReward>();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0]->RewardType, GuildModel::PlayerGuildRewardTypes::Adventure);
  auto result = std::make_shared<Protocol::ClaimGuildWeeklyRewardResult>();
  result->Reward = std::make_shared<Vavovi::Model::RewardInfo>();
  result->Reward->Gold = 306;
  Answer(result);
  ASSERT_EQ(dialogs_->Chest.size(), 1u);
  EXPECT_EQ(dialogs_->Chest[0]->Reward, result->Reward);
  EXPECT_EQ(dialogs_->Chest[0]->Quality, Vavovi::Model::ChestQuality::Quality4);

  bar->OnPreviewClick();
  ASSERT_EQ(dialogs_->Preview.size(), 1u);
  const auto& tip = *dialogs_->Preview[0];
  EXPECT_EQ(tip.ChestType, Vavovi::Model::ChestTypes::Guild);
  // A negative x places the preview to the left. The levels below come from the player's state and
  // not from the bar: 2 from the cached guild and 7 from the game data.
  EXPECT_EQ(tip.OffSetPos.x, -1);
  EXPECT_EQ(tip.GuildLevel, 2);
  EXPECT_EQ(tip.CharacterLevel, 7);
}

// The main view with its bars, level bar and rest label; no brief, board or
// adventure unless a test adds them.
class GuildMainViewFixture : public GuildViewsFixture {
protected:
  // The base set-up comes first because it creates the world. No step follows the wiring, so the
  // view has not started when a test body begins: texts and cache contents added before the first
  // Drain are there when it does.
  void SetUp() override {
    GuildViewsFixture::SetUp();
    auto* root = world_->CreateUIObject("GuildMain");
    main_ = root->AddComponent<Gui_GuildMainBehavior>();
    main_->TimeRestText = Make<Engine::Text>("Rest", root);
    main_->GuildLevelNum = Make<Vessa::Extensions::Tessel::DigiImageGroup>("Level", root);
    auto* exp = world_->CreateUIObject("Exp", root);
    auto* pb = exp->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
    pb->Slider = Make<Engine::Image>("Slider", exp);
    pb->PercentTxt = Make<Engine::Text>("Caption", exp);
    main_->GuildExpProgress = pb->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
    // The order here is the one the tests index by: 0 challenge, 1 resource island, 2 adventure, 3
    // offer quest.
    bars_ = {MakeBar("Challenge", root), MakeBar("ResIsland", root), MakeBar("Adventure", root), MakeBar("Offer", root)};
    main_->ProgressChallenge = bars_[0]->GetRefAs<Gui_GuildRewardProgressBehavior>();
    main_->ProgressResIsland = bars_[1]->GetRefAs<Gui_GuildRewardProgressBehavior>();
    main_->ProgressAdventure = bars_[2]->GetRefAs<Gui_GuildRewardProgressBehavior>();
    main_->ProgressOfferQuest = bars_[3]->GetRefAs<Gui_GuildRewardProgressBehavior>();
  }
  // Adds a client text under its full key. The texts the view reads while starting must be added
  // before the first Drain.
  void AddText(const char* key, const char* value) {
    auto text = std::make_shared<Vavovi::Model::ClientTextInfo>();
    text->Text = Vessa::NullableString(value);
    texts_.Add<Vavovi::Model::ClientTextInfo>(key, text);
  }
  Vavovi::Model::Testing::FakeModelData texts_;
  Gui_GuildMainBehavior* main_ = nullptr;
  std::vector<Gui_GuildRewardProgressBehavior*> bars_;
};

TEST_F(GuildMainViewFixture, TheBarsGetTheirKindsAndNamesInOrderAndFollowThePlayersGuildData) {
  AddText("ClientText.ButtonText_EnterChallenge", "Challenge");
  AddText("ClientText.Title_ResIsland", "Islands");
  AddText("ClientText.Title_Adventure", "Adventure");
  AddText("ClientText.ButtonText_Offer", "Offers");
  Drain();
  using K = GuildModel::PlayerGuildRewardTypes;
  const K kinds[] = {K::Challenge, K::ResIsland, K::Adventure, K::OfferQuest};
  const char* names[] = {"Challenge", "Islands", "Adventure", "Offers"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bars_[static_cast<std::size_t>(i)]->RewardType, kinds[i]) << i;
    EXPECT_EQ(bars_[static_cast<std::size_t>(i)]->TextName.Get()->GetText(), names[i]) << i;
  }
  // A push of the player's guild data redraws the bars without a redraw
  // of the view.
  auto push = std::make_shared<Vavovi::Model::PlayerGuildData>();
  push->ResIslandPoint = 50;
  push->OfferQuestClaimable = true;
  // No Drain follows, so the bars must be redrawn within this call by the view's subscription. 50
  // points against the configured MaxPoint of 200 give "50/200".
  Cache()->UpdatePlayerGuildData(push);
  EXPECT_EQ(bars_[1]->Progress.Get()->PercentTxt.Get()->GetText(), "50/200");
  EXPECT_TRUE(bars_[3]->ClaimButton.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(GuildMainViewFixture, TheLevelBarIsCappedAtOneAndFullWithoutACap) {
  Cache()->UpdateGuild(guild_);
  Drain();
  struct Case {
    const char* name;
    std::int32_t level, experience;
    float fill;
    const char* caption;
  };
  // Level 2 has the row of 100, so 30 fills 0.3. Level 0 has the row of 50, so 70 would fill 1.4
  // and is held at 1 while the caption still reads "70/50". Level 5 lies past the last row, so
  // there is no cap to divide by and the bar is full without a caption.
  const Case cases[] = {
      {"30 of 100", 2, 30, 0.3f, "30/100"},
      {"above the cap: the caption keeps both", 0, 70, 1.0f, "70/50"},
      {"a level without a row: full, no caption", 5, 10, 1.0f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cache holds this same guild object, so changing it in place and redrawing is enough; no
    // second UpdateGuild is needed.
    guild_->GuildLevel = c.level;
    guild_->Experience = c.experience;
    main_->PerformDisplay(data_);
    auto* pb = main_->GuildExpProgress.Get();
    EXPECT_FLOAT_EQ(pb->Slider.Get()->FillAmount(), c.fill);
    EXPECT_EQ(pb->PercentTxt.Get()->GetText(), c.caption);
  }
}

TEST_F(GuildMainViewFixture, TheRestTimeChangesOnlyOnTheTickAndIsEmptyOncePast) {
  AddText("ClientText.Status_TimeRest", "Ends in {0}");
  Cache()->UpdateGuild(guild_);
  // The rest time is measured against the server's clock, so the test sets that clock and places
  // the end three hours after it.
  Cache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(kGuildViewsT0));
  data_->Guild->RewardEndTime = kGuildViewsT0 + Vessa::TimeSpan::FromHours(3);
  Drain();
  main_->PerformDisplay(data_);
  EXPECT_EQ(main_->TimeRestText.Get()->GetText(), "") << "a redraw leaves the rest time alone";
  // Invoking the one-second action by hand stands in for the tick, so the test does not have to
  // wait for real time.
  Vavovi::Zozad::Get().SecondAction.Invoke();
  // rfind with position 0 is a starts-with test. Just the prefix is checked, which leaves the
  // wording of the remaining time free.
  EXPECT_EQ(main_->TimeRestText.Get()->GetText().rfind("Ends in ", 0), 0u) << main_->TimeRestText.Get()->GetText();
  data_->Guild->RewardEndTime = kGuildViewsT0 - Vessa::TimeSpan::FromMinutes(1);
  Vavovi::Zozad::Get().SecondAction.Invoke();
  EXPECT_EQ(main_->TimeRestText.Get()->GetText(), "");
}

TEST_F(GuildMainViewFixture, ARestTimePatternThatDoesNotFormatIsShownAsStored) {
  // A stored text naming a second argument: the tick shows it as it is
  // instead of throwing out of the one-second listener.
  AddText("ClientText.Status_TimeRest", "Ends in {1}");
  Cache()->UpdateGuild(guild_);
  Cache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(kGuildViewsT0));
  data_->Guild->RewardEndTime = kGuildViewsT0 + Vessa::TimeSpan::FromHours(3);
  Drain();
  main_->PerformDisplay(data_);
  EXPECT_NO_THROW(Vavovi::Zozad::Get().SecondAction.Invoke());
  EXPECT_EQ(main_->TimeRestText.Get()->GetText(), "Ends in {1}");
}

TEST_F(GuildMainViewFixture, TheBoardIsHiddenWithoutTheGuildServerAndTheAdventurePanelWithoutItsView) {
  auto* boardObj = world_->CreateUIObject("Board", &main_->GetSceneObject());
  auto* board = boardObj->AddComponent<Gui_GuildMessageBehavior>();
  main_->Message = board->GetRefAs<Gui_GuildMessageBehavior>();
  // The panel object without its view: another library's, wired by the scene.
  auto* panel = world_->CreateUIObject("Adventure", &main_->GetSceneObject());
  main_->Adventure = panel->GetRef();
  // The guild does have an adventure, so the panel can be hidden here just because its object
  // lacks the view that would show it.
  guild_->GuildAdventure = std::make_shared<GuildModel::GuildAdventureInfo>();
  Cache()->UpdateGuild(guild_);
  auto& z = Vavovi::Zozad::Get();
  z.IsInGuildServer.SetValue(false);
  Drain();
  main_->PerformDisplay(data_);
  EXPECT_FALSE(boardObj->ActiveSelf());
  EXPECT_FALSE(panel->ActiveSelf());
  z.IsInGuildServer.SetValue(true);
  // The event queues the board's update instead of running it at once, so the board is still
  // hidden until the next step.
  z.GuildMessageRefreshed.Invoke();
  EXPECT_FALSE(boardObj->ActiveSelf()) << "the refresh is queued";
  Drain();
  EXPECT_TRUE(boardObj->ActiveSelf());
}

// The navigation view with its input, search button and result text, rows
// made from a template of a brief row.
class GuildNaviViewFixture : public GuildViewsFixture {
protected:
  // Unlike the main view's fixture this one ends with a step, so the view has started and its
  // search button is connected when a test begins.
  void SetUp() override {
    GuildViewsFixture::SetUp();
    auto* tmpl = world_->CreateUIObject("BriefTemplate");
    MakeBrief("Row", tmpl);
    auto* rowRoot = tmpl->GetChild(0);
    // The row is detached before its former parent is switched off, so the template does not sit
    // under an inactive object.
    rowRoot->SetParent(nullptr, false);
    tmpl->SetActive(false);
    Engine::WorldResources(*world_).AddTemplate("GuiItems/GuildBriefTest", rowRoot->GetRef());
    rowRoot->SetActive(false);
    auto* root = world_->CreateUIObject("GuildNavi");
    navi_ = root->AddComponent<Gui_GuildNaviBehavior>();
    navi_->ButtonCreateGuild = Make<Engine::Button>("Create", root);
    navi_->InputSearch = Make<Engine::InputField>("Input", root);
    navi_->ButtonSearch = Make<Engine::Button>("Search", root);
    navi_->TextSearchResult = Make<Engine::Text>("Result", root);
    navi_->GuildBriefItemPrefab = "GuiItems/GuildBriefTest";
    navi_->GuildBriefItemSpace = world_->CreateUIObject("Space", root)->GetRef();
    // Reads now_ on each call, so a test moves the view's clock by assigning to it.
    navi_->LocalClock = [this] { return now_; };
    Drain();
  }
  Gui_GuildNaviBehavior* navi_ = nullptr;
  Vessa::DateTime now_ = kGuildViewsT0;
};

TEST_F(GuildNaviViewFixture, RecommendedGuildsAreAskedUntilAnAnswerHoldsOneAndRowsStep50Down) {
  EXPECT_FALSE(navi_->TextSearchResult.Get()->GetSceneObject().ActiveSelf());
  navi_->RequestShowRecommendedGuilds();
  ASSERT_EQ(SentOf<Protocol::GetRecommendedGuilds>().size(), 1u);
  Answer(Guilds({}));
  EXPECT_TRUE(navi_->TextSearchResult.Get()->GetSceneObject().ActiveSelf());
  // Having an answer is not enough to stop asking: the first one held no guilds, so opening the
  // page again sends a second request. Once a list holds guilds, the last call in this test sends
  // nothing.
  navi_->RequestShowRecommendedGuilds();
  ASSERT_EQ(SentOf<Protocol::GetRecommendedGuilds>().size(), 2u) << "an empty answer asks again";
  Answer(Guilds({"a", "b", "c"}));
  ASSERT_EQ(navi_->Items().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    auto* row = navi_->Items()[i].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetSceneObject().Parent(), navi_->GuildBriefItemSpace.Get());
    // Rows are placed by index from the top of the space: y is 0, -50 and -100 for the three
    // guilds.
    EXPECT_EQ(row->GetTransform().LocalPosition().y, -50.0f * static_cast<float>(i));
    EXPECT_EQ(row->DisplayedData()->Id, Vessa::NullableString(std::string(1, static_cast<char>('a' + i))));
  }
  navi_->RequestShowRecommendedGuilds();
  EXPECT_EQ(SentOf<Protocol::GetRecommendedGuilds>().size(), 2u) << "a list with guilds is kept";
}

TEST_F(GuildNaviViewFixture, ASearchSendsTheCappedKeywordOnceInTwoSecondsAndReplacesTheRows) {
  config_->GuildNameLengthMax = 5;
  navi_->InputSearch.Get()->SetText("cooks of the loop");
  navi_->ButtonSearch.Get()->OnClick.Invoke();
  // 1.5 s after the first search, so this tap is refused. It must not restart the interval: the
  // clock later moves on 0.6 s, which makes 2.1 s since the search that was sent but just 0.6 s
  // since this tap.
  now_ = now_ + Vessa::TimeSpan::FromMilliseconds(1500);
  navi_->ButtonSearch.Get()->OnClick.Invoke();
  auto searches = SentOf<Protocol::SearchGuild>();
  ASSERT_EQ(searches.size(), 1u) << "the second tap came within 2 s";
  EXPECT_EQ(searches[0]->Keyword, Vessa::NullableString("cooks"));
  Answer(Guilds({"x", "y"}));
  EXPECT_EQ(navi_->Items().size(), 2u);
  EXPECT_FALSE(navi_->TextSearchResult.Get()->GetSceneObject().ActiveSelf());
  now_ = now_ + Vessa::TimeSpan::FromMilliseconds(600);
  // Too short to send, and it must not count as a search either, because "abc" goes out right
  // after it at the same clock reading.
  navi_->InputSearch.Get()->SetText("ab");
  navi_->ButtonSearch.Get()->OnClick.Invoke();
  EXPECT_EQ(SentOf<Protocol::SearchGuild>().size(), 1u) << "two letters are ignored";
  navi_->InputSearch.Get()->SetText("abc");
  navi_->ButtonSearch.Get()->OnClick.Invoke();
  EXPECT_EQ(SentOf<Protocol::SearchGuild>().size(), 2u);
  EXPECT_TRUE(navi_->Items().empty()) << "the rows go when the search is sent";
}

TEST_F(GuildNaviViewFixture, CreatingIsOfferedOnlyWithoutAGuild) {
  navi_->OnCreateGuildClick();
  EXPECT_EQ(dialogs_->Create, 1);
  Cache()->UpdateGuild(guild_);
  // Membership is looked up at the click, so the same button that worked a moment ago now opens
  // nothing.
  navi_->OnCreateGuildClick();
  EXPECT_EQ(dialogs_->Create, 1);
}

TEST_F(GuildNaviViewFixture, ADetailAnsweredAfterItsRowWasRebuiltOpensNothing) {
  navi_->RequestShowRecommendedGuilds();
  Answer(Guilds({"far"}));
  ASSERT_EQ(navi_->Items().size(), 1u);
  navi_->Items()[0].Get()->OnDetailClick();
  ASSERT_EQ(SentOf<Protocol::GetGuildData>().size(), 1u);
  // A search answer rebuilds the rows before the detail comes back.
  navi_->InputSearch.Get()->SetText("abc");
  // This is the view's first search, so the interval lets it through. Sending it already clears
  // the rows, including the one whose detail request is still open; that row's late answer must
  // then not open a window.
  navi_->ButtonSearch.Get()->OnClick.Invoke();
  Drain();
  auto detail = std::make_shared<Protocol::GetGuildDataResult>();
  detail->Guild = std::make_shared<GuildModel::GuildData>();
  Answer(detail);
  EXPECT_TRUE(dialogs_->Detail.empty());
}

TEST_F(GuildViewsFixture, ABriefShowsTheEscapedNameAndOpensTheOwnGuildAtOnceAndAForeignOneAfterOneRequest) {
  Cache()->UpdateGuild(guild_);
  auto* brief = MakeBrief("Brief");
  Drain();
  auto foreign = std::make_shared<GuildModel::GuildBriefInfo>();
  foreign->Id = Vessa::NullableString("g9");
  foreign->Name = Vessa::NullableString("<color=#ff0000>Red</color>");
  foreign->MemberCount = 4;
  brief->PerformDisplay(foreign);
  EXPECT_EQ(brief->TextGuildName.Get()->GetText(), Vavovi::Client::StringHelper::EscapeRichText("<color=#ff0000>Red</color>"));
  // Makes sure the escaping changes the text at all; the comparison above would also pass if the
  // helper returned its input.
  EXPECT_NE(brief->TextGuildName.Get()->GetText(), "<color=#ff0000>Red</color>");
  // The second number is the configured MaxMember, not something the guild's brief carries.
  EXPECT_EQ(brief->TextMemberCount.Get()->GetText(), "4/20");

  brief->OnDetailClick();
  ASSERT_EQ(SentOf<Protocol::GetGuildData>().size(), 1u);
  EXPECT_EQ(SentOf<Protocol::GetGuildData>()[0]->GuildId, Vessa::NullableString("g9"));
  auto detail = std::make_shared<Protocol::GetGuildDataResult>();
  detail->Guild = std::make_shared<GuildModel::GuildData>();
  Answer(detail);
  ASSERT_EQ(dialogs_->Detail.size(), 1u);
  EXPECT_EQ(dialogs_->Detail[0]->Guild, detail->Guild);
  // The second click opens the detail again from the answer the row kept, without a new request.
  brief->OnDetailClick();
  EXPECT_EQ(SentOf<Protocol::GetGuildData>().size(), 1u) << "the answer is kept";
  EXPECT_EQ(dialogs_->Detail.back()->Guild, detail->Guild);

  brief->PerformDisplay(guild_->MakeBriefInfo());
  // A fresh row has no kept answer, so the guild it opens has to come from the cache; the last
  // check confirms that it is the very same object.
  auto* own = MakeBrief("Own");
  Drain();
  own->PerformDisplay(guild_->MakeBriefInfo());
  own->OnDetailClick();
  EXPECT_EQ(SentOf<Protocol::GetGuildData>().size(), 1u) << "the own guild comes from the cache";
  EXPECT_EQ(dialogs_->Detail.back()->Guild, guild_);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
