// The home page's tab lists over an in-memory game connection: the battle
// and recorded-battle rows (layout, what they show of other players' names,
// the replay road and its answers after the row has gone), the mails and
// the positions their claims send, the season ladder's claim states and
// pages, and the reward slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/texts/string_helper.h"
#include "client/ui/items/battle_rows.h"
#include "client/ui/items/mail_items.h"
#include "client/ui/items/reward_items.h"
#include "client/ui/items/season_items.h"
#include "client/ui/items/tab_item_support.h"
#include "client/ui/items/tv_rows.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/action_queue.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/localization_manager.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/game_plays.h"
#include "game/view/replay/headless_battle.h"
#include "model/battle/replay_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/match_config.h"
#include "model/config/season_config.h"
#include "model/player/game_data.h"
#include "model/quests/reward_strategies.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/task_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Networking::Testing::LoopbackTransport;
using Vessa::Rez::RezMapper;
using Model::RewardClaimState;

// Stands in for the windows that would answer a view object. It holds shared pointers in the order
// they were handled, so a test can count the dialogs, read their fields and later press their
// buttons by calling OnYes on a kept object, even after the code that raised it has returned.
template <class T>
class TabListsRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  // The function's statics exist once per T, so the recorders for two view object types have two
  // distinct types, each named after its own T, and both can be registered at the same time.
  static const Vessa::Type& StaticType() {
    static const std::string name = "Testing.TabListsRecorder." + std::string(Vessa::TypeOf<T>().FullName());
    static const Vessa::Type t(Vessa::Type::Init{name});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& vo) override { got.push_back(vo); }
  std::vector<std::shared_ptr<T>> got;
};

// Runs the real client pieces against a loopback connection. SetUp builds a new world, client
// scope, connection and save for each test; the recorders, checked_ and doors_ then collect what
// the rows raise. A test acts on a row, calls Drain so that deferred work runs, and compares those
// collections with the packets in the transport.
class TabListsFixture : public ::testing::Test {
protected:
  // The rules are loaded once for the whole suite. PlayWatchedReplay needs them: setting up a
  // battle throws for a level they do not hold, and the row would then show the dialog instead of
  // opening the door.
  static void SetUpTestSuite() {
    ASSERT_EQ(Vavovi::Game::LoadBattleRules(std::string(DUDOD_DATA_FOLDER) + "/rules/BoardSample.xml"), "");
  }

  // The order matters. The world comes first because component registration, Drain and the
  // templates use it; the client scope stands before InitializeClient fills it; and the save goes
  // into the data cache after the client is initialized.
  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    // A running application is also what the default replay check looks for: while one exists,
    // HeadlessWatchCheck refuses a record without replaying it. The test that removes the
    // installed check depends on this.
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::DataStorage::Clear(true);
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    game_ = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(game_);
    game_->Connect("127.0.0.1", 4000);
    Drain();
    data_ = std::make_shared<Model::GameData>();
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data_);
    // The three recorders are registered before a test acts, so a dialog or an error raised by a
    // row lands in a list. The registrations are kept as disposables and ended in TearDown,
    // because the mapper is global and would otherwise go on handing objects to them.
    Keep(RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::OkDialogVo>(oks_));
    Keep(RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::YesNoDialogVo>(asks_));
    Keep(RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(errors_));
    // The door is the last thing PlayWatchedReplay does before it answers true, so doors_ counts
    // the replays that got through both the check and the battle setup.
    Keep(Vavovi::Zozad::Get().CloseDoorToGameScene.AddActionListener([this] { ++doors_; }));
    // Replaces the headless run, which would refuse the records here. It notes which record it was
    // given, so a test can tell "checked and refused" from "never checked", and answers with
    // checkPasses_ as it stands at the time of the call, so a test may switch it between two
    // clicks.
    SetWatchedReplayCheck([this](const std::shared_ptr<Model::PlayerReplayItem>& r) {
      checked_.push_back(r);
      return checkPasses_;
    });
    // The battle and recorded-battle groups are created without a reference to a row, so their
    // templates have to be in the world's resources before a group displays its first list.
    BattleRowTemplate();
    TVRowTemplate();
  }
  // The installed check captures this fixture but lives in a static, so it is taken out first. The
  // match configuration is reset here rather than in the test that sets it: a failed ASSERT leaves
  // that test early, and its limit of 2 rows would otherwise bound the lists of later tests.
  void TearDown() override {
    SetWatchedReplayCheck(nullptr);
    Model::MatchConfig::SetDefault(nullptr);
    for (auto& k : kept_) k->Dispose();
    // The connection is disposed while the world still stands, because Drain steps the world: what
    // the disposal leaves queued gets its step here, and after the reset below there would be no
    // world to step.
    game_->Dispose();
    Drain();
    // The world goes before the client scope, so components that end with it still have the client
    // globals around them.
    world_.reset();
    scope_.reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  void Keep(std::shared_ptr<Vessa::IDisposable> d) { kept_.push_back(std::move(d)); }
  // One world step. Queued actions, answers given through Reply and destroyed objects take effect
  // here and not at the call, so a test drains between the act and the expectation; leaving a
  // Drain out makes it look at the state before the act.
  void Drain() { world_->Step(0.02); }

  // Picks the packets whose body is a T, in sending order. The transport's list grows over the
  // whole test, so a count covers what was sent since SetUp, or since the test last cleared the
  // list, and not just the latest click.
  template <class T>
  std::vector<std::shared_ptr<T>> Sent() {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& p : game_->Sent)
      if (auto r = p.Body.TryGetRef<T>()) out.push_back(r);
    return out;
  }

  // The world owns the new child and its component. The raw pointer is good for wiring and for
  // direct calls, but a test that outlives the object should hold a Ref, which reads null once the
  // object is destroyed.
  template <class C>
  C* Widget(Engine::SceneObject& parent, const char* name) {
    return world_->CreateObject(name, &parent)->AddComponent<C>();
  }
  // The template lives in the same world as the rows made from it, so it is switched off to stay
  // out of the way. The path is the key a group asks for and has to match the group's spelling
  // exactly.
  Engine::SceneObject* TemplateRoot(const std::string& path) {
    auto* root = world_->CreateObject(path);
    root->SetActive(false);
    Engine::WorldResources(*world_).AddTemplate(path, root->GetRef());
    return root;
  }
  // Wires the widgets the battle tests look at. The digits are a child of the gold icon, so hiding
  // the icon takes the number with it, and a test needs to look at the icon's own active flag
  // only.
  void BattleRowTemplate() {
    auto* root = TemplateRoot("GuiItems/SlotBattleHistory");
    auto* row = root->AddComponent<Gui_Item_BattleBehavior>();
    row->Title = Widget<Engine::Text>(*root, "Title")->GetRefAs<Engine::Text>();
    row->Name = Widget<Engine::Text>(*root, "Name")->GetRefAs<Engine::Text>();
    row->ReplayButton = Widget<Engine::Button>(*root, "Replay")->GetRefAs<Engine::Button>();
    row->RevengeButton = Widget<Engine::Button>(*root, "Revenge")->GetRefAs<Engine::Button>();
    auto* gold = world_->CreateObject("GoldIcon", root);
    row->GoldIcon = gold->GetRef();
    row->GoldIncrementNum = Widget<Vessa::Extensions::Tessel::DigiImageGroup>(*gold, "Digits")
                                ->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
  }
  // The card template has the component but no widgets, which is enough for counting, placing and
  // reusing cards. The test that needs a card's menu toggle builds its own card instead.
  void TVRowTemplate() {
    auto* root = TemplateRoot("GuiItems/SlotBattleTV");
    auto* row = root->AddComponent<Gui_Item_TVBattleBehavior>();
    row->TitleL = Widget<Engine::Text>(*root, "TitleL")->GetRefAs<Engine::Text>();
    row->TitleR = Widget<Engine::Text>(*root, "TitleR")->GetRefAs<Engine::Text>();
    row->ReplayButton = Widget<Engine::Button>(*root, "Replay")->GetRefAs<Engine::Button>();
    row->CardGroupL = world_->CreateObject("CardGroupL", root)->GetRef();
    row->CardGroupR = world_->CreateObject("CardGroupR", root)->GetRef();
    auto* card = TemplateRoot("GuiItems/TVPetCard");
    card->AddComponent<Gui_Item_TVCardBehavior>();
  }

  // A notification of `kind` against `name`; with a record of a level the
  // rules hold when `withRecord`.
  static std::shared_ptr<Model::BattleNotifyItem> Notify(Model::BattleNotifyTypes kind, std::string name,
                                                         std::int64_t id, bool withRecord) {
    auto d = std::make_shared<Model::BattleNotifyItem>();
    d->BattleType = kind;
    d->Replay = std::make_shared<Model::PlayerReplayItem>();
    // The same name and id go to both sides. Whichever side a kind treats as the opponent, the row
    // finds this name, so one helper serves attacks and defences alike.
    d->Replay->PlayerName = name;
    d->Replay->PlayerId = id;
    d->Replay->DefenderName = name;
    d->Replay->DefenderId = id;
    // Without a record the Replay object is still there and just its Record is null. That is the
    // state CheckWatchedReplay turns away before it reaches the installed check.
    if (withRecord) {
      d->Replay->Record = std::make_shared<Model::ReplayInfo>();
      d->Replay->Record->Level = std::string("BoardNone");
    }
    return d;
  }

  // The step after creation lets the new component start before a test hands it a list.
  Gui_Group_BattleStateBehavior* BattleGroup() {
    auto* group = world_->CreateObject("BattleStates")->AddComponent<Gui_Group_BattleStateBehavior>();
    Drain();
    return group;
  }
  Gui_Group_TVBattleBehavior* TVGroup() {
    auto* group = world_->CreateObject("TVBattleStates")->AddComponent<Gui_Group_TVBattleBehavior>();
    Drain();
    return group;
  }

  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<LoopbackTransport> game_;
  std::shared_ptr<Model::GameData> data_;
  std::shared_ptr<TabListsRecorder<Vavovi::ClientModel::OkDialogVo>> oks_ =
      std::make_shared<TabListsRecorder<Vavovi::ClientModel::OkDialogVo>>();
  std::shared_ptr<TabListsRecorder<Vavovi::ClientModel::YesNoDialogVo>> asks_ =
      std::make_shared<TabListsRecorder<Vavovi::ClientModel::YesNoDialogVo>>();
  std::shared_ptr<TabListsRecorder<Vessa::ErrorResult>> errors_ =
      std::make_shared<TabListsRecorder<Vessa::ErrorResult>>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> kept_;
  // Holds the records in the order they reached the check. A replay without a record never arrives
  // here, so the size can be smaller than the number of clicks.
  std::vector<std::shared_ptr<Model::PlayerReplayItem>> checked_;
  bool checkPasses_ = true;
  int doors_ = 0;
};

// ---- battle rows --------------------------------------------------------------

TEST_F(TabListsFixture, BattleRowsStackTheNewestOnTopAndAreReusedByPosition) {
  // An empty list is displayed first: it has to give no rows and no height, and leave the group
  // ready for a real list.
  auto* group = BattleGroup();
  group->PerformDisplay({});
  EXPECT_EQ(group->ItemCount(), 0);
  EXPECT_EQ(group->SpanHeight(), 0);

  std::vector<std::shared_ptr<Model::BattleNotifyItem>> list;
  for (int i = 0; i < 3; ++i) list.push_back(Notify(Model::BattleNotifyTypes::Defend, "P" + std::to_string(i), 5, false));
  group->PerformDisplay(list);
  Drain();
  ASSERT_EQ(group->ItemCount(), 3);
  EXPECT_EQ(group->SpanHeight(), 345);
  // Rows are 115 apart, counted down from -354: -354 - 115 = -469, and -469 - 115 = -584. Three of
  // them span 3 * 115 = 345. Item k shows entry 2 - k, so the last entry of the list, the newest,
  // is on top while Index still names its place in the list.
  const float ys[] = {-354, -469, -584};
  const int indexes[] = {2, 1, 0};
  for (int k = 0; k < 3; ++k) {
    auto* row = group->Items()[k].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetTransform().LocalPosition(), (Engine::Vector3{0, ys[k], 1})) << k;
    EXPECT_EQ(row->Index, indexes[k]);
    EXPECT_EQ(row->DisplayedData(), list[indexes[k]]);
  }
  // Held as a Ref because this row is about to be destroyed; a raw pointer could not be asked
  // afterwards whether the row is still there.
  const Engine::Ref<Gui_Item_BattleBehavior> top = group->Items()[0];

  // NotifyItemMax bounds the rows to the first entries; the row that showed
  // entry 2 is no longer needed and goes.
  auto match = std::make_shared<Model::MatchConfig>();
  // With a limit of 2, entries 0 and 1 stay and entry 2 drops out although it is the newest. The
  // top row is then the one for entry 1, and the height falls to 2 * 115 = 230.
  match->NotifyItemMax = 2;
  Model::MatchConfig::SetDefault(match);
  group->PerformDisplay(list);
  Drain();
  ASSERT_EQ(group->ItemCount(), 2);
  EXPECT_EQ(group->Items()[0].Get()->DisplayedData(), list[1]);
  EXPECT_EQ(group->SpanHeight(), 230);
  EXPECT_FALSE(top.Get()) << "the surplus row is destroyed";
}

TEST_F(TabListsFixture, BattleRowsNameTheOpponentAndShowOtherPlayersMarkupLiterally) {
  const std::string markup = "<color=#FF0000>x</color>";
  const std::string escaped = Vavovi::Client::StringHelper::EscapeRichText(markup);
  // Guards the test itself: if escaping left this string unchanged, the comparisons below would
  // pass without showing anything.
  ASSERT_NE(escaped, markup);
  struct Case {
    Model::BattleNotifyTypes kind;
    std::string storedName;
    std::int64_t id;
    std::string title;
  };
  // Names come from other players, so markup in them must appear as text and not colour the row.
  // The table covers defences and attacks, a name without markup that passes unchanged, and a kind
  // that names no opponent.
  const Case cases[] = {
      {Model::BattleNotifyTypes::Defend, markup, 9, escaped},
      {Model::BattleNotifyTypes::RevengeDefend, "Ann", 9, "Ann"},
      {Model::BattleNotifyTypes::Attack, markup, 9, escaped},
      {Model::BattleNotifyTypes::ResourceIslandAttack, markup, 0, escaped},  // a computer whose name is no number
      {Model::BattleNotifyTypes::None, "Ann", 9, ""},
  };
  for (const auto& c : cases) {
    const auto d = Notify(c.kind, c.storedName, c.id, false);
    EXPECT_EQ(BattleRowOpponentTitle(*d), c.title) << static_cast<int>(c.kind) << " " << c.storedName;
  }

  // The row shows the escaped title, and the result sentence is made of it.
  auto* group = BattleGroup();
  group->PerformDisplay({Notify(Model::BattleNotifyTypes::Defend, markup, 9, false)});
  Drain();
  ASSERT_EQ(group->ItemCount(), 1);
  auto* row = group->Items()[0].Get();
  EXPECT_EQ(row->Title.Get()->GetText(), escaped);
  // The raw markup is searched for in the sentence rather than comparing the whole text, so the
  // test does not depend on the wording of the localized string.
  EXPECT_EQ(row->Name.Get()->GetText().find(markup), std::string::npos);
}

TEST_F(TabListsFixture, BattleRowChangesCarryTheirSign) {
  // The three values go through one group in turn. The icon is shown for 25 and -25 and has to be
  // hidden again for 0, which catches a display that switches it on but never off.
  const std::pair<std::int32_t, std::string> cases[] = {{25, "+25"}, {-25, "-25"}, {0, ""}};
  auto* group = BattleGroup();
  for (const auto& [gold, shown] : cases) {
    auto d = Notify(Model::BattleNotifyTypes::Attack, "Bo", 3, false);
    d->GoldMod = gold;
    group->PerformDisplay({d});
    Drain();
    auto* row = group->Items()[0].Get();
    EXPECT_EQ(row->GoldIncrementNum.Get()->text(), shown) << gold;
    EXPECT_EQ(row->GoldIcon.Get()->ActiveSelf(), gold != 0) << gold;
  }
}

TEST_F(TabListsFixture, ABattleRowPlaysItsOwnRecordOnlyAfterTheCheck) {
  auto* group = BattleGroup();
  // The notification with a record is entry 0 and the one without is entry 1. As the newest is on
  // top, their rows are Items()[1] and Items()[0], the reverse of the list.
  const auto withRecord = Notify(Model::BattleNotifyTypes::Defend, "Ann", 9, true);
  // The storage id is set on purpose: a fetch would be possible, so the empty list of
  // GetBattleReplay packets below shows that this row does not ask for one.
  withRecord->StorageId = std::string("S-1");
  group->PerformDisplay({withRecord, Notify(Model::BattleNotifyTypes::Defend, "Bo", 9, false)});
  Drain();
  auto* withRow = group->Items()[1].Get();
  auto* withoutRow = group->Items()[0].Get();

  withRow->OnReplayClick();
  ASSERT_EQ(checked_.size(), 1u);
  EXPECT_EQ(checked_[0], withRecord->Replay);
  EXPECT_EQ(doors_, 1);
  EXPECT_TRUE(oks_->got.empty());
  EXPECT_TRUE(Sent<Vavovi::Protocol::GetBattleReplay>().empty()) << "the notification's record is never fetched";

  // A record that fails the check, and a notification without one, show
  // that the replay is not there.
  checkPasses_ = false;
  // Three clicks so far give two checks. The first passed and opened the door; the second is
  // checked and refused; the third has no record and is turned away before the check. The last two
  // each show the dialog, hence 2 in oks_, and the door stays at 1.
  withRow->OnReplayClick();
  withoutRow->OnReplayClick();
  EXPECT_EQ(doors_, 1);
  EXPECT_EQ(checked_.size(), 2u) << "nothing to check without a record";
  EXPECT_EQ(oks_->got.size(), 2u);
  EXPECT_TRUE(Sent<Vavovi::Protocol::GetBattleReplay>().empty());
}

TEST_F(TabListsFixture, RevengeAsksAboutProtectionBeforeTheQueuedStepAndSendsTheRowsIndex) {
  // Protection that ends an hour from now is what brings up the first question. The fixture's save
  // is otherwise empty, which is what later leads to the second one.
  data_->BattleProtectEndTime = Vessa::DateTime::UtcNow().AddSeconds(3600);
  auto* group = BattleGroup();
  auto d = Notify(Model::BattleNotifyTypes::Defend, "Ann", 42, false);
  d->Level = std::string("BoardNone");
  // The notification to be avenged is placed second, so its row is on top but has Index 1. A row
  // that sent its position on the screen would send 0, and the expectation on NotifyItemIndex
  // would catch it.
  group->PerformDisplay({Notify(Model::BattleNotifyTypes::Defend, "Bo", 1, false), d});
  Drain();
  auto* row = group->Items()[0].Get();
  ASSERT_EQ(row->Index, 1);
  row->HandleRevenge();
  ASSERT_EQ(asks_->got.size(), 1u);
  EXPECT_TRUE(Sent<Vavovi::Protocol::RefreshRevenge>().empty()) << "nothing before the yes";
  // The yes only queues the next step. The Drain runs it, and that is when the second question
  // appears; without the step asks_ would still hold one entry.
  asks_->got[0]->OnYes();
  Drain();
  // The save holds no free hotpot slot: the hotpot question follows, from
  // the queued step.
  ASSERT_EQ(asks_->got.size(), 2u);
  EXPECT_TRUE(Sent<Vavovi::Protocol::RefreshRevenge>().empty());
  asks_->got[1]->OnYes();
  const auto sent = Sent<Vavovi::Protocol::RefreshRevenge>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->NotifyItemIndex, 1);
  EXPECT_EQ(sent[0]->PlayerId, 42);
  EXPECT_EQ(sent[0]->Level, NullableString("BoardNone"));

  // The queued step of a row destroyed meanwhile does nothing, and nor
  // does a late yes.
  asks_->got[0]->OnYes();
  // The first question is answered once more and the row destroyed before the queue runs, so the
  // queued step finds its row gone. The second question's yes is then called with no row behind
  // it. Neither may add a question or a packet: the counts stay at 2 and 1.
  world_->Destroy(&group->GetSceneObject());
  Drain();
  asks_->got[1]->OnYes();
  EXPECT_EQ(asks_->got.size(), 2u);
  EXPECT_EQ(Sent<Vavovi::Protocol::RefreshRevenge>().size(), 1u);
}

// The default check would replay the record headless, and a headless battle
// quits the process's application when it ends: inside a running client it
// refuses the record instead, and the client's world and queue run on.
TEST_F(TabListsFixture, TheHeadlessCheckNeverEndsTheRunningClient) {
  // An empty function makes CheckWatchedReplay fall back to the headless check. The first record
  // below is refused because the application is running, the second earlier still, because it has
  // no record.
  SetWatchedReplayCheck(nullptr);
  const auto d = Notify(Model::BattleNotifyTypes::Defend, "Ann", 9, true);
  EXPECT_FALSE(CheckWatchedReplay(d->Replay));
  EXPECT_FALSE(CheckWatchedReplay(std::make_shared<Model::PlayerReplayItem>())) << "no record";
  EXPECT_EQ(Engine::World::Current(), world_.get());
  int ran = 0;
  // The refusal alone would not show that the client survived. A queued action that runs, and a
  // new group that still builds its row, show that queue, world and components work on afterwards.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([&] { ++ran; }));
  Drain();
  EXPECT_EQ(ran, 1) << "the main-thread queue still drains";
  auto* group = BattleGroup();
  group->PerformDisplay({d});
  Drain();
  EXPECT_EQ(group->ItemCount(), 1);
}

// ---- recorded battles ---------------------------------------------------------

TEST_F(TabListsFixture, TVRowsStackAndTheirCardsAreReusedBySide) {
  auto* group = TVGroup();
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> list;
  for (int i = 0; i < 3; ++i) list.push_back(Notify(Model::BattleNotifyTypes::Attack, "T", 2, false));
  // Only entry 2, the one shown on top, gets cards: 4 for the player and 2 for the defender.
  // Different counts on the two sides reveal a mix-up of left and right.
  for (int p = 0; p < 4; ++p) list[2]->Replay->PlayerPets.push_back(std::make_shared<Model::PlayerPetItem>());
  for (int p = 0; p < 2; ++p) list[2]->Replay->DefenderPets.push_back(std::make_shared<Model::PlayerPetItem>());
  group->PerformDisplay(list);
  Drain();
  ASSERT_EQ(group->ItemCount(), 3);
  EXPECT_TRUE(group->IsFresh());
  EXPECT_EQ(group->SpanHeight(), 450);
  // These rows are 150 apart, from -354 down: -354 - 150 = -504, then -654. Three of them span 3 *
  // 150 = 450.
  const float ys[] = {-354, -504, -654};
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(group->Items()[k].Get()->GetTransform().LocalPosition().y, ys[k]);
  auto* top = group->Items()[0].Get();
  ASSERT_EQ(top->AttackPets().size(), 4u);
  ASSERT_EQ(top->DefendPets().size(), 2u);
  for (const auto& card : top->AttackPets()) {
    EXPECT_EQ(card.Get()->GetSceneObject().Parent(), top->CardGroupL.Get());
    EXPECT_FLOAT_EQ(card.Get()->GetTransform().LocalScale().x, 0.13f);
  }
  // A copy of the references, taken before the next display changes the row's own list. It allows
  // the cards to be compared one by one and the removed one to be asked whether it is gone.
  const std::vector<Engine::Ref<Gui_Item_TVCardBehavior>> before = top->AttackPets();

  // The record is changed in place and the same list shown again. Four cards become three: the
  // first three keep their objects and their order, the fourth is destroyed, and the defender's
  // two are left as they were.
  list[2]->Replay->PlayerPets.pop_back();
  group->PerformDisplay(list);
  Drain();
  ASSERT_EQ(top->AttackPets().size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(top->AttackPets()[i].Get(), before[i].Get()) << "reused in order";
  EXPECT_FALSE(before[3].Get()) << "the surplus card is destroyed";
  EXPECT_EQ(top->DefendPets().size(), 2u);
}

TEST_F(TabListsFixture, ACardsMenuOpensItsDetailOnceAndTurnsItselfOff) {
  auto cards = std::make_shared<TabListsRecorder<Vavovi::ClientModel::CardInfoVo>>();
  Keep(RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::CardInfoVo>(cards));
  std::vector<std::string> sounds;
  // Sounds are noted as well as view objects, so the comparison with a list of one name fails both
  // for a missing sound and for one played twice.
  Keep(Vavovi::Zozad::Get().PlaySound.AddActionListener(
      [&](const NullableString& key) { sounds.push_back(key.value_or("")); }));
  auto* obj = world_->CreateObject("Card");
  auto* card = obj->AddComponent<Gui_Item_TVCardBehavior>();
  auto* toggle = Widget<Engine::Toggle>(*obj, "Menu");
  // The toggle is wired before the first step, so the reference is already in place when the card
  // starts.
  card->MenuBtn = toggle->GetRefAs<Engine::Toggle>();
  Drain();
  auto pet = std::make_shared<Model::PlayerPetItem>();
  card->PerformDisplay(pet);
  // Switching the toggle on opens the detail, and the card then switches it off again, which
  // changes the toggle a second time during the same call. That second change must not open
  // another detail, so exactly one view object and one sound are expected.
  toggle->SetIsOn(true);
  ASSERT_EQ(cards->got.size(), 1u);
  EXPECT_EQ(cards->got[0]->Pet, pet);
  EXPECT_EQ(cards->got[0]->State, Vavovi::ClientModel::CardUseState::Show);
  EXPECT_EQ(sounds, std::vector<std::string>{"UI_PopUp"});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(cards->got.size(), 1u) << "turning it off opens nothing";
}

TEST_F(TabListsFixture, WatchingARecordedBattleFetchesItOnceAndKeepsIt) {
  auto* group = TVGroup();
  auto d = Notify(Model::BattleNotifyTypes::Attack, "T", 2, false);
  d->StorageId = std::string("Tv-7");
  // Has neither a record nor a storage id, so there is nothing to play and nothing to ask the
  // server for. It is listed first and therefore sits below the other row, at Items()[1].
  auto bare = Notify(Model::BattleNotifyTypes::Attack, "T", 2, false);
  group->PerformDisplay({bare, d});
  Drain();
  auto* row = group->Items()[0].Get();
  auto* bareRow = group->Items()[1].Get();

  bareRow->OnReplayClick();
  EXPECT_EQ(oks_->got.size(), 1u) << "no storage id: nothing to fetch";
  EXPECT_TRUE(Sent<Vavovi::Protocol::GetBattleReplay>().empty());

  row->OnReplayClick();
  const auto sent = Sent<Vavovi::Protocol::GetBattleReplay>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReplayStorageId, NullableString("Tv-7"));
  // The answer wraps a whole notification. Its inner Replay is what ends up in the listed
  // notification, and the comparison below is by pointer, so the very object from the answer is
  // kept.
  auto answer = std::make_shared<Vavovi::Protocol::GetBattleReplayResult>();
  answer->Replay = Notify(Model::BattleNotifyTypes::Attack, "T", 2, true);
  game_->Reply(Boxed(answer), 1);
  Drain();
  EXPECT_EQ(d->Replay, answer->Replay->Replay) << "kept in the listed record";
  EXPECT_EQ(checked_.size(), 1u);
  EXPECT_EQ(doors_, 1);

  // The listed notification now has its record, so this click goes straight to playing: still one
  // GetBattleReplay packet, and the door count rises from 1 to 2.
  row->OnReplayClick();
  EXPECT_EQ(Sent<Vavovi::Protocol::GetBattleReplay>().size(), 1u) << "a second watch sends nothing";
  EXPECT_EQ(doors_, 2);

  // An answer without a record shows that the replay is not there.
  auto other = Notify(Model::BattleNotifyTypes::Attack, "T", 2, false);
  other->StorageId = std::string("Tv-8");
  group->PerformDisplay({other});
  Drain();
  group->Items()[0].Get()->OnReplayClick();
  game_->Reply(Boxed(std::make_shared<Vavovi::Protocol::GetBattleReplayResult>()), 1);
  Drain();
  // One dialog came from the row without a storage id and one from this answer. The door count
  // does not move.
  EXPECT_EQ(oks_->got.size(), 2u);
  EXPECT_EQ(doors_, 2);
}

TEST_F(TabListsFixture, AReplayAnsweredAfterTheListWentIsKeptButNotPlayed) {
  auto* group = TVGroup();
  auto d = Notify(Model::BattleNotifyTypes::Attack, "T", 2, false);
  d->StorageId = std::string("Tv-9");
  group->PerformDisplay({d});
  Drain();
  // The request is on its way when the list is destroyed; the test answers it afterwards. The
  // answer may still fill in the notification, which does not belong to the row, but opening the
  // battle scene or a dialog from a list the player has left would be wrong.
  group->Items()[0].Get()->OnReplayClick();
  world_->Destroy(&group->GetSceneObject());
  Drain();
  auto answer = std::make_shared<Vavovi::Protocol::GetBattleReplayResult>();
  answer->Replay = Notify(Model::BattleNotifyTypes::Attack, "T", 2, true);
  game_->Reply(Boxed(answer), 1);
  Drain();
  EXPECT_EQ(d->Replay, answer->Replay->Replay);
  EXPECT_EQ(doors_, 0);
  EXPECT_TRUE(oks_->got.empty());
}

// ---- mails --------------------------------------------------------------------

std::shared_ptr<Model::MailState> TabListsMail(Model::LanguageCodes language, std::int32_t gold, std::int32_t diamonds) {
  // Makes a mail with a text in one language only, so the language alone decides whether it is
  // listed. Both amounts at 0 make a mail with nothing to claim.
  auto mail = std::make_shared<Model::MailState>();
  auto content = std::make_shared<Model::MailLanguageItem>();
  content->Language = language;
  content->Title = std::string("T");
  mail->Contents.push_back(content);
  mail->RewardGolds = gold;
  mail->RewardDiamonds = diamonds;
  return mail;
}

TEST_F(TabListsFixture, MailsListOnlyTheLanguagesAndClaimByTheirPositionInTheSave) {
  Vessa::Extensions::Tessel::LocalizationManager::Language("en_us");
  data_->Mails = {TabListsMail(Model::LanguageCodes::en_us, 10, 0), TabListsMail(Model::LanguageCodes::zh_cn, 10, 0),
                  TabListsMail(Model::LanguageCodes::en_us, 0, 20)};
  // The middle mail is in another language, so positions 0 and 2 are left. For zh_tw none match:
  // the zh_cn mail is not taken as a near enough language.
  EXPECT_EQ(ShownMailPositions(data_->Mails, "en_us"), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(ShownMailPositions(data_->Mails, "zh_tw"), (std::vector<std::int32_t>{}));

  auto* group = world_->CreateObject("MailStates")->AddComponent<Gui_Group_MailBehavior>();
  // The mail group gets its item through a reference instead of a resource path. The object is
  // switched off, as it is a pattern and not a mail of its own.
  auto* tmpl = world_->CreateObject("MailItem");
  tmpl->SetActive(false);
  auto* item = tmpl->AddComponent<Gui_Item_MailBehavior>();
  item->GetButton = Widget<Engine::Button>(*tmpl, "Get")->GetRefAs<Engine::Button>();
  group->MailItem = tmpl->GetRef();
  Drain();
  group->PerformDisplay(data_);
  Drain();
  // Two shown mails at 150 each make 300. Here the later item is the higher one: -528.64 + 150 =
  // -378.64.
  ASSERT_EQ(group->ItemCount(), 2);
  EXPECT_EQ(group->SpanHeight(), 300);
  EXPECT_FLOAT_EQ(group->Items()[0].Get()->GetTransform().LocalPosition().y, -528.64f);
  EXPECT_FLOAT_EQ(group->Items()[1].Get()->GetTransform().LocalPosition().y, -378.64f);

  // This item is number 1 among the shown mails but number 2 in the save. Sending 1 would claim
  // the hidden zh_cn mail in between, so the position in the save has to travel with the item.
  auto* second = group->Items()[1].Get();
  EXPECT_EQ(second->ItemIndex, 1);
  second->OnClaimClick();
  const auto sent = Sent<Vavovi::Protocol::ClaimMailReward>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Index, 2) << "the mail's place in GameData.Mails, not among the shown";

  // An answer after the list went reaches nothing.
  world_->Destroy(&group->GetSceneObject());
  Drain();
  game_->Reply(Boxed(std::make_shared<Vavovi::Protocol::ClaimMailRewardResult>()), 1);
  Drain();

  // The language is still en_us, so this mail is filtered out. The group has no item template
  // either, which an empty list does not need.
  data_->Mails = {TabListsMail(Model::LanguageCodes::zh_cn, 1, 1)};
  auto* empty = world_->CreateObject("MailStates")->AddComponent<Gui_Group_MailBehavior>();
  Drain();
  empty->PerformDisplay(data_);
  EXPECT_EQ(empty->ItemCount(), 0);
  EXPECT_EQ(empty->SpanHeight(), 0);
}

TEST_F(TabListsFixture, AMailShowsOnlyTheAmountsItCarriesAndItsClaimOnlyWhileThereIsOne) {
  auto* obj = world_->CreateObject("Mail");
  auto* item = obj->AddComponent<Gui_Item_MailBehavior>();
  item->GoldItem = Widget<Engine::Image>(*obj, "Gold")->GetRefAs<Engine::Image>();
  item->DiamondItem = Widget<Engine::Image>(*obj, "Diamond")->GetRefAs<Engine::Image>();
  item->GetButton = Widget<Engine::Button>(*obj, "Get")->GetRefAs<Engine::Button>();
  Drain();
  struct Case {
    std::int32_t gold, diamonds;
    bool checked, goldShown, buttonShown, interactable;
  };
  // The columns follow the struct: gold, diamonds, claimed, then whether gold and button are shown
  // and whether the button can be pressed. With 0 gold and 20 diamonds the gold is hidden and the
  // claim offered; with nothing in it and not claimed, the button goes altogether.
  const Case cases[] = {
      {0, 20, false, false, true, true},
      {0, 0, false, false, false, true},
      {0, 0, true, false, true, false},  // claimed: kept, but not tappable
      {5, 0, false, true, true, true},
  };
  for (const auto& c : cases) {
    auto mail = TabListsMail(Model::LanguageCodes::en_us, c.gold, c.diamonds);
    mail->MailChecked = c.checked;
    // The button is switched on before each display. The case with nothing to claim hides it, and
    // without this reset the claimed case after it would start from that hidden button and not
    // from its own state.
    item->GetButton.Get()->GetSceneObject().SetActive(true);
    item->PerformDisplay(mail);
    EXPECT_EQ(item->GoldItem.Get()->GetSceneObject().ActiveSelf(), c.goldShown) << c.gold << "/" << c.diamonds;
    EXPECT_EQ(item->DiamondItem.Get()->GetSceneObject().ActiveSelf(), c.diamonds >= 1);
    EXPECT_EQ(item->GetButton.Get()->GetSceneObject().ActiveSelf(), c.buttonShown) << c.gold << "/" << c.diamonds;
    EXPECT_EQ(item->GetButton.Get()->Interactable(), c.interactable);
  }
}

TEST(TabListsRules, MailAgesCountWholeDays) {
  // A fixed time keeps the ages independent of the day the test runs. Days are cut off, not
  // rounded: 27 hours make 1 and a minute makes 0. A mail dated two days ahead gives 0 and not -2.
  const Vessa::DateTime now(2027, 1, 1, 12, 0, 0);
  const std::pair<Vessa::DateTime, std::int32_t> cases[] = {
      {now.AddSeconds(-(27 * 3600)), 1}, {now.AddSeconds(-60), 0}, {now.AddDays(-400), 400}, {now.AddDays(2), 0}};
  for (const auto& [sent, days] : cases) EXPECT_EQ(MailDaysAgo(sent, now), days);
}

// ---- season -------------------------------------------------------------------

TEST(TabListsRules, SeasonClaimStatesFollowTheClaimedLevels) {
  Model::PlayerSeasonData sd;
  // Level 7 is reached, the ordinary rewards are claimed up to 4 and the extra ones up to 2.
  // Rewards are claimed in order, so just the next one is open in each row: level 5 for the
  // ordinary and level 3 for the extra. Levels 6 and 7 are reached but have to wait their turn.
  sd.Level = 7;
  sd.Experience = 30;
  sd.ClaimedLevel = 4;
  sd.ClaimedLevelEx = 2;
  Model::ExperienceRewardItem full;
  full.Experience = 120;
  full.Reward = std::make_shared<Model::RewardItemCurrency>();
  full.RewardEx = std::make_shared<Model::RewardItemCurrency>();
  // Both rewards stay null here. At level 5 the ordinary reward would be the next to claim, and
  // the missing reward alone turns the state to CanNotClaim.
  Model::ExperienceRewardItem bare;
  bare.Experience = 120;
  using S = RewardClaimState;
  struct Case {
    std::int32_t level;
    const Model::ExperienceRewardItem* entry;
    SeasonLevelLook look;
  };
  // Each look holds the ordinary state, the extra state, the progress and its text. Levels up to 7
  // are full. Level 8 is the one being worked on: 30 of 120 is 0.25. Level 9 has not begun. Level
  // 8 without an entry has no amount to divide by and shows 0.
  const Case cases[] = {
      {1, &full, {S::Claimed, S::Claimed, 1, ""}},
      {3, &full, {S::Claimed, S::CanClaim, 1, ""}},
      {4, &full, {S::Claimed, S::CanNotClaim, 1, ""}},
      {5, &full, {S::CanClaim, S::CanNotClaim, 1, ""}},
      {5, &bare, {S::CanNotClaim, S::CanNotClaim, 1, ""}},  // reached, with nothing to claim
      {6, &full, {S::CanNotClaim, S::CanNotClaim, 1, ""}},
      {7, &full, {S::CanNotClaim, S::CanNotClaim, 1, ""}},
      {8, &full, {S::CanNotClaim, S::CanNotClaim, 0.25f, "30/120"}},
      {8, nullptr, {S::CanNotClaim, S::CanNotClaim, 0, ""}},
      {9, &full, {S::CanNotClaim, S::CanNotClaim, 0, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SeasonLevelStates(c.level, sd, c.entry), c.look) << c.level;
}

TEST(TabListsRules, TheSeasonsLastPartialPageIsReachable) {
  struct Case {
    std::int32_t count, pageSize, maxPage;
  };
  // Page indexes start at 0, so the last one is the page of the last entry: for 52 entries at 5 a
  // page that is 51 / 5 = 10, and for 50 it is 49 / 5 = 9, with no empty page after a full one. No
  // entries and a page size of 0 both give 0, not a negative index or a division by zero.
  const Case cases[] = {{52, 5, 10}, {50, 5, 9}, {12, 5, 2}, {4, 5, 0}, {0, 5, 0}, {12, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(SeasonMaxPageIndex(c.count, c.pageSize), c.maxPage) << c.count << "/" << c.pageSize;
}

TEST_F(TabListsFixture, TheSeasonLadderPagesToItsLastLevelAndClaimsOnlyClaimableOnes) {
  auto season = std::make_shared<Model::SeasonConfig>();
  for (int level = 1; level <= 12; ++level) {
    auto entry = std::make_shared<Model::ExperienceRewardItem>();
    entry->Experience = 100;
    entry->Reward = std::make_shared<Model::RewardItemCurrency>();
    entry->RewardEx = std::make_shared<Model::RewardItemCurrency>();
    season->ExpRewards.push_back(entry);
  }
  Model::SeasonConfig::SetDefault(season);
  data_->SeasonData = std::make_shared<Model::PlayerSeasonData>();
  // Both rows are claimed up to 4, so level 5, the last one on the first page, is open for the
  // ordinary and for the extra reward.
  data_->SeasonData->Level = 7;
  data_->SeasonData->ClaimedLevel = 4;
  data_->SeasonData->ClaimedLevelEx = 4;

  auto* group = world_->CreateObject("SeasonStates")->AddComponent<Gui_Group_SeasonBehavior>();
  std::vector<Gui_Item_SeasonLevelRewardBehavior*> widgets;
  // The number of widgets handed to the group is its page size. Five of them for 12 levels leave a
  // third page with two levels.
  for (int i = 0; i < 5; ++i) {
    auto* w = world_->CreateObject("Level", &group->GetSceneObject())->AddComponent<Gui_Item_SeasonLevelRewardBehavior>();
    w->BtnClaim = Widget<Engine::Button>(w->GetSceneObject(), "Claim")->GetRefAs<Engine::Button>();
    widgets.push_back(w);
    group->LevelRewardItems.push_back(w->GetRefAs<Gui_Item_SeasonLevelRewardBehavior>());
  }
  Drain();
  group->UpdateDisplay();
  EXPECT_EQ(group->GetMaxPageIndex(), 2) << "12 levels at 5 a page: the partial third page counts";
  const RewardClaimState firstPage[] = {RewardClaimState::Claimed, RewardClaimState::Claimed, RewardClaimState::Claimed,
                                        RewardClaimState::Claimed, RewardClaimState::CanClaim};
  // The first page holds levels 1 to 5: four claimed and the fifth open.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(widgets[i]->ClaimState(), firstPage[i]) << i;

  // Four steps from page 0 would lead to page 4; the group stops at 2. That page starts at level 2
  // * 5 + 1 = 11, so two widgets show 11 and 12 and the third has no data.
  for (int i = 0; i < 4; ++i) group->NextPage();
  EXPECT_EQ(group->PageIndex, 2);
  EXPECT_EQ(widgets[0]->Level, 11);
  EXPECT_EQ(widgets[1]->Level, 12);
  EXPECT_FALSE(widgets[2]->DisplayedData()) << "past the last level";
  group->GotoLevel(999);
  EXPECT_EQ(group->PageIndex, 2) << "held to the last page";
  // Level 4 lies on page (4 - 1) / 5 = 0. Going back also matters for the clicks below, which
  // count on widgets 0 and 4 showing levels 1 and 5 again.
  group->GotoLevel(4);
  EXPECT_EQ(group->PageIndex, 0);

  // A claimed level's button raises nothing; the claimable one sends.
  widgets[0]->BtnClaim.Get()->OnClick.Invoke();
  EXPECT_TRUE(Sent<Vavovi::Protocol::ClaimSeasonLevelReward>().empty());
  // The ordinary claim is answered before the extra one is asked for, so the second request is not
  // made while the first still waits.
  widgets[4]->BtnClaim.Get()->OnClick.Invoke();
  game_->Reply(Boxed(std::make_shared<Vavovi::Protocol::ClaimSeasonLevelRewardResult>()), 1);
  Drain();
  // Without in-app purchases or adverts the extra reward is claimed at once.
  group->Item_RequestClaimRewardEx(5);
  const auto sent = Sent<Vavovi::Protocol::ClaimSeasonLevelReward>();
  // Two packets for the same level, told apart by ItemEx alone: the ordinary claim first, then the
  // extra one.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->Level, 5);
  EXPECT_FALSE(sent[0]->ItemEx);
  EXPECT_EQ(sent[1]->Level, 5);
  EXPECT_TRUE(sent[1]->ItemEx);
  // The season configuration is a default shared beyond this test, so it is put back for the tests
  // that follow.
  Model::SeasonConfig::SetDefault(nullptr);
}

// The season chest opens only with the items it needs held, and only after
// the question. Its answer shows the chest window (Quality4), redraws the
// group, then counts "ClaimSeaonChestReward" (spelt as the server counts
// it); a refused claim shows the error and counts nothing.
TEST_F(TabListsFixture, TheSeasonChestAsksThenClaimsAndCountsItsClaim) {
  auto season = std::make_shared<Model::SeasonConfig>();
  // Three of this item open the chest. The cases below hold 2, 3 and 4, one on each side of the
  // limit and one on it.
  season->ChestInventoryItem = std::string("Item.Elf");
  season->ChestItemCount = 3;
  Model::SeasonConfig::SetDefault(season);
  data_->SeasonData = std::make_shared<Model::PlayerSeasonData>();
  // The items held, as the server's inventory push sets them.
  auto hold = [](std::int32_t n) { Vavovi::VavoviClientGlobal::DataCache()->UpdateInventoryItem(std::string("Item.Elf"), n); };
  auto chests = std::make_shared<TabListsRecorder<Vavovi::ClientModel::ChestGetVo>>();
  Keep(RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ChestGetVo>(chests));

  auto* group = world_->CreateObject("SeasonStates")->AddComponent<Gui_Group_SeasonBehavior>();
  group->ChestClaimButton = Widget<Engine::Button>(group->GetSceneObject(), "Chest")->GetRefAs<Engine::Button>();
  auto* count = Widget<Vessa::Extensions::Tessel::DigiImageGroup>(group->GetSceneObject(), "Count");
  group->InventoryItemNum = count->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
  // The listener writes down the digits as they stand when the statistic is raised. The entry
  // therefore shows the order: "over 0/3" can appear only if the group was redrawn after the items
  // were taken and before the claim was counted.
  std::vector<std::string> seen;
  Keep(Vavovi::Zozad::Get().AddStat.AddActionListener([&](const Vessa::NullableString& name, const Vavovi::ObjectMap&) {
    seen.push_back("stat " + name.value_or("") + " over " + count->text());
  }));
  Drain();
  group->PerformDisplay(data_->SeasonData);

  struct Case {
    const char* Name;
    std::int32_t Held;
    bool Yes;
    bool Refused;
    bool Asked, Sent;
    std::vector<std::string> Seen;
    std::size_t Chests;
  };
  // The columns are the items held, the player's answer, whether the server refuses, and then what
  // is expected: a question, a packet, the statistics and the chest windows. In the first case the
  // yes has no effect, as there is no question to answer.
  const Case cases[] = {
      {"one short: no question", 2, true, false, false, false, {}, 0},
      {"enough, answered no", 3, false, false, true, false, {}, 0},
      {"enough, answered yes", 3, true, false, true, true, {"stat ClaimSeaonChestReward over 0/3"}, 1},
      {"enough, refused by the server", 4, true, true, true, true, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // One group serves all the cases, so the lists are emptied first; the counts below then belong
    // to the current case alone.
    game_->Sent.clear();
    asks_->got.clear();
    errors_->got.clear();
    chests->got.clear();
    seen.clear();
    hold(c.Held);
    group->UpdateDisplay();
    EXPECT_EQ(count->text(), std::to_string(c.Held) + "/3");
    EXPECT_EQ(group->ChestClaimButton.Get()->GetSceneObject().ActiveSelf(), c.Held >= 3) << "shown once it opens";
    // The click is raised directly, even when the button is hidden. With 2 items held this shows
    // that the claim itself declines, and not just that its button is out of sight.
    group->ChestClaimButton.Get()->OnClick.Invoke();
    ASSERT_EQ(asks_->got.size(), c.Asked ? 1u : 0u);
    if (c.Asked && c.Yes) asks_->got[0]->OnYes();
    const auto sent = Sent<Vavovi::Protocol::ClaimSeasonChestReward>();
    ASSERT_EQ(sent.size(), c.Sent ? 1u : 0u);
    // Without a packet there is no request to answer, so the first two cases end here.
    if (!c.Sent) continue;
    EXPECT_FALSE(sent[0]->Ads);
    EXPECT_EQ(game_->Sent.back().Channel, 1);
    // The server takes the items before it answers.
    hold(0);
    // A refusal is answered with an error object. It has to reach the error recorder once and
    // leave the statistics and the chest windows empty, although the items were set to 0 here too.
    if (c.Refused) {
      auto error = std::make_shared<Vessa::ErrorResult>();
      error->StatusCode = "NotEnoughItem";
      game_->Reply(Boxed(error), 1);
    } else {
      auto result = std::make_shared<Vavovi::Protocol::ClaimSeasonChestRewardResult>();
      result->Reward = std::make_shared<Model::RewardInfo>();
      result->Reward->Gold = 50;
      game_->Reply(Boxed(result), 1);
    }
    Drain();
    // For the accepted case the items go from 3 to 0, the answer redraws the group to "0/3", and
    // then the statistic is raised. A statistic raised before the redraw would have noted "3/3".
    EXPECT_EQ(seen, c.Seen) << "the statistic follows the redraw";
    ASSERT_EQ(chests->got.size(), c.Chests);
    EXPECT_EQ(errors_->got.size(), c.Refused ? 1u : 0u);
    if (c.Chests == 0) continue;
    EXPECT_EQ(chests->got[0]->Quality, Model::ChestQuality::Quality4);
    ASSERT_TRUE(chests->got[0]->Reward);
    EXPECT_EQ(chests->got[0]->Reward->Gold, 50);
  }
  Model::SeasonConfig::SetDefault(nullptr);
}

// ---- reward slot --------------------------------------------------------------

TEST_F(TabListsFixture, TheRewardSlotRaisesItsClaimOnlyWhileClaimable) {
  auto* obj = world_->CreateObject("Reward");
  auto* slot = obj->AddComponent<Gui_Item_CommonRewardBehavior>();
  auto* button = Widget<Engine::Button>(*obj, "Claim");
  // The button's graphic is the image that blinks. It is kept by pointer because the tweens are
  // looked up by their target further down.
  auto* blink = button->GetSceneObject().AddComponent<Engine::Image>();
  button->TargetGraphic = blink->GetRefAs<Engine::Graphic>();
  slot->BtnClaim = button->GetRefAs<Engine::Button>();
  slot->ImgClaimed = Widget<Engine::Image>(*obj, "Claimed")->GetRefAs<Engine::Image>();
  auto* badge = world_->CreateObject("Badge", obj);
  slot->IconEx = badge->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                     ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
  Drain();
  // Collects the index of each claim the slot raises. The list is never emptied, so the sizes
  // expected in the table run on from case to case.
  std::vector<std::int32_t> raised;
  Keep(slot->RequestClaimReward().AddListener(
      Vessa::Callback<void(const std::shared_ptr<Vavovi::Functions::RewardViewItem>&)>(
          [&](const std::shared_ptr<Vavovi::Functions::RewardViewItem>& row) { raised.push_back(row->Index); })));

  struct Case {
    RewardClaimState state;
    bool ads, button, mark, badge;
    std::size_t raisedAfterTap;
  };
  // After the state come the advert flag, then button, claimed mark, badge and the number of
  // claims so far. The badge needs both an advert and a claimable reward: it is off for a claimed
  // one with an advert and for a claimable one without. The taps add 1, 0, 0 and 1, which gives 1,
  // 1, 1 and 2.
  const Case cases[] = {
      {RewardClaimState::CanClaim, true, true, false, true, 1},
      {RewardClaimState::Claimed, true, false, true, false, 1},
      {RewardClaimState::CanNotClaim, false, false, false, false, 1},
      {RewardClaimState::CanClaim, false, true, false, false, 2},
  };
  for (const auto& c : cases) {
    auto row = std::make_shared<Vavovi::Functions::RewardViewItem>();
    row->Index = 3;
    row->Reward = std::make_shared<Model::RewardItemCurrency>();
    row->Ads = c.ads;
    row->ClaimState = c.state;
    slot->PerformDisplay(row);
    const int state = static_cast<int>(c.state);
    EXPECT_EQ(button->GetSceneObject().ActiveSelf(), c.button) << state;
    EXPECT_EQ(slot->ImgClaimed.Get()->GetSceneObject().ActiveSelf(), c.mark) << state;
    EXPECT_EQ(badge->ActiveSelf(), c.badge) << state;
    // Kill answers how many tweens it ended on the image, so a number above 0 means it was
    // blinking. It also clears the blink, so the next case cannot pass or fail on a tween left
    // from this one.
    EXPECT_EQ(world_->Tweens().Kill(blink) > 0, c.button) << "the button blinks while claimable: " << state;
    // Called directly and not through the button, which is hidden in two of the cases. The slot
    // itself has to decline when its reward is not claimable.
    slot->OnClaimClick();
    EXPECT_EQ(raised.size(), c.raisedAfterTap) << state;
  }
  // The index raised is the one from the displayed row, so a listener can tell which reward was
  // tapped.
  EXPECT_EQ(raised.front(), 3);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
