// The item bar of the battle scene as a player meets it: absent until a
// level shows it, then its five buttons on the screen, each pressed through
// the scene's own input. The two items the board carries out ask, are paid
// and change the board; the other three are drawn off and do nothing. The
// game server is played by the test as the loopback server answers: the
// new state pushed, then the answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_matching.h"
#include "game/board/game_plays.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_scene_warnings.h"
#include "game/view/battle_view_components.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_replayer.h"
#include "game/view/board_view/board_component.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/screens/magic_items.h"
#include "game/view/tips/board_widgets.h"
#include "model/cache/client_game_data_cache.h"
#include "model/pets/stick_records.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/item_messages.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::SceneObject;

template <class T>
class Heard final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.ItemBarHeard"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& value) override {
    ++Count;
    Last = value;
  }
  // The last one handed over, taken: the test answers it.
  std::shared_ptr<T> Take() { return std::exchange(Last, nullptr); }
  int Count = 0;
  std::shared_ptr<T> Last;
};

class ItemBarScene : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    // The player's connection and save, before the scene reads them.
    scope = std::make_unique<VavoviClientGlobal::TestScope>();
    client = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(client);
    client->Connect("127.0.0.1", 4000);
    device->RunQueuedActions();
    save = std::make_shared<Model::GameData>();
    save->Diamond = 50;
    auto& cache = VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));
    cache->SetData(save);
    LoadMovesRules(DUDOD_BOARD_SAMPLE);
    GamePlays::ResetForTests();
    BoardMatching::Register([] { return std::make_unique<RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
    auto setup = std::make_shared<BattleSetup>();
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    setup->Level->FillRandomFood = true;
    setup->Steps = 10;
    setup->GameSeed = 77;
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    GamePlays::SetupLevel(setup);

    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    RegisterBattleViewComponents(world->Components());
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, DUDOD_BATTLE_PACK).Loaded);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    for (const auto& warning : world->LastSceneWarnings())
      if (!IsClientWindowWarning(warning)) ADD_FAILURE() << warning;
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::ClearStickVo>(confirmations));
    registrations.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(questions));
    Frames(3);
  }
  void TearDown() override {
    for (auto& r : registrations) r->Dispose();
    world.reset();
    client->Dispose();
    client.reset();
    scope.reset();
    BoardMatching::Clear();
    GamePlays::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world->Step();
      device->RunQueuedActions();
    }
  }
  // Frames until `done`, at most `max`; whether it came.
  template <class F>
  bool Until(F done, int max = 3000) {
    for (int i = 0; i < max && !done(); ++i) Frames(1);
    return done();
  }
  DudodBoard& Board() { return *world->Find("Board")->GetComponent<BoardComponent>()->BoardMain(); }
  bool Resting() { return Board().IsInIdleState() && Board().CanUserMove(); }
  // The player's pierce of a cell, as a tap on it makes it, until the board
  // rests again.
  void Pierce(std::int32_t u, std::int32_t v) {
    Board().ReplayHost->AddAutomationTarget(u, v);
    Frames(2);
    ASSERT_TRUE(Until([&] { return Resting(); }));
  }
  void Own(Model::MagicItemTypes type, std::int32_t cards) {
    VavoviClientGlobal::DataCache()->EnsureMagicItem(type)->CardNum = cards;
  }
  std::int32_t Owned(Model::MagicItemTypes type) {
    const auto state = VavoviClientGlobal::DataCache()->GetMagicItemState(type);
    return state ? state->CardNum : 0;
  }
  // The item uses sent since the last look, as (type, paid in diamonds).
  std::vector<std::pair<Model::MagicItemTypes, bool>> TakeUses() {
    std::vector<std::pair<Model::MagicItemTypes, bool>> out;
    for (const auto& p : client->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::UseMagicItem>()) out.emplace_back(r->MagicItemType, r->ConsumeDiamond);
    client->Sent.clear();
    return out;
  }
  // The game server's answer to a use, as the loopback server gives it: the
  // item's new state pushed (one card fewer unless bought with diamonds),
  // then the result.
  void Serve(Model::MagicItemTypes type, bool diamonds) {
    auto state = std::make_shared<Model::MagicItemState>();
    state->MagicItemType = type;
    state->CardNum = Owned(type) - (diamonds ? 0 : 1);
    auto push = std::make_shared<Protocol::MagicItemStateNotify>();
    push->MagicItem = state;
    client->Reply(Vessa::Boxed(push), 0, Vessa::Networking::NetworkDeliveryMethods::Unreliable);
    device->RunQueuedActions();
    auto answer = std::make_shared<Protocol::UseMagicItemResult>();
    answer->MagicItemType = type;
    client->Reply(Vessa::Boxed(answer), 1);
    device->RunQueuedActions();
  }
  // The step counter's digits as the head-up display draws them.
  std::string StepsShown() {
    auto* hud = world->FindFirstOfType<IndicatorComponent>(true);
    auto* digits = hud ? hud->StepTextDisplay.Get() : nullptr;
    if (!digits) return "";
    for (int i = 0; i < digits->GetSceneObject().ChildCount(); ++i) {
      SceneObject* glyph = digits->GetSceneObject().GetChild(i);
      if (glyph->ActiveInHierarchy() && !Engine::Testing::IsSeen(*world, glyph)) return "unseen";
    }
    return digits->text();
  }
  GameMagicItemList& Bar() {
    BoardUIComponent* ui = BoardUI();
    ui->SetMagicItemGroupVisible(true);
    return *ui->SkillGroup.Get()->GetComponent<GameMagicItemList>();
  }
  // A press and release at the drawn centre of `object`, through the
  // scene's input.
  void Press(const SceneObject& object) {
    const Engine::Vector2 at = Engine::Testing::SeenBounds(*world, object).Center();
    Engine::Input& input = world->GetInput();
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    input.ReleasePointer();
    Frames(1);
  }
  BoardUIComponent* BoardUI() {
    SceneObject* o = world->Find("HudCanvas/BoardUI");
    return o ? o->GetComponent<BoardUIComponent>() : nullptr;
  }
  std::vector<SceneObject*> Buttons(GameMagicItemList& bar) {
    std::vector<SceneObject*> out;
    for (MagicBaseComponent* b : {static_cast<MagicBaseComponent*>(bar.ClearStick.Get()),
                                  static_cast<MagicBaseComponent*>(bar.ClearOne.Get()),
                                  static_cast<MagicBaseComponent*>(bar.AllPieceRandom.Get()),
                                  static_cast<MagicBaseComponent*>(bar.AddStep.Get()),
                                  static_cast<MagicBaseComponent*>(bar.ClearKind.Get())})
      out.push_back(b ? &b->GetSceneObject() : nullptr);
    return out;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> client;
  std::shared_ptr<Model::GameData> save;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Heard<ClientModel::ClearStickVo>> confirmations = std::make_shared<Heard<ClientModel::ClearStickVo>>();
  std::shared_ptr<Heard<ClientModel::YesNoDialogVo>> questions = std::make_shared<Heard<ClientModel::YesNoDialogVo>>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations;
};

TEST_F(ItemBarScene, TheBarIsHiddenUntilTheLevelShowsItThenItsFiveButtonsAreSeenWithTheirKinds) {
  BoardUIComponent* ui = BoardUI();
  ASSERT_NE(ui, nullptr);
  SceneObject* group = ui->SkillGroup.Get();
  ASSERT_NE(group, nullptr) << "the board's UI holds the bar";
  // The level scripts reach the bar by this name too.
  EXPECT_EQ(group->Name(), "MagicItemGroup");
  auto* bar = group->GetComponent<GameMagicItemList>();
  ASSERT_NE(bar, nullptr);
  const std::vector<SceneObject*> buttons = Buttons(*bar);
  for (SceneObject* b : buttons) {
    ASSERT_NE(b, nullptr);
    EXPECT_NOT_SEEN(*world, b) << "hidden until a level shows it";
  }

  ui->SetMagicItemGroupVisible(true);
  Frames(2);
  const Model::MagicItemTypes kinds[] = {Model::MagicItemTypes::ClearStick, Model::MagicItemTypes::ClearOne,
                                         Model::MagicItemTypes::AllPieceRandom, Model::MagicItemTypes::AddStep,
                                         Model::MagicItemTypes::ClearKind};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(buttons[i]->Name());
    EXPECT_SEEN(*world, buttons[i]);
    const auto* item = buttons[i]->GetComponent<GameMagicItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->MagicType, kinds[i]);
    EXPECT_EQ(bar->GetMagicItem(kinds[i])->MagicType(), kinds[i]);
  }

  ui->SetMagicItemGroupVisible(false);
  Frames(1);
  EXPECT_NOT_SEEN(*world, buttons[0]);
}

// The items the board has no effect for (the two aimed at a cell, the
// shuffle) are drawn off: seen, greyed, and a press asks and sends nothing.
TEST_F(ItemBarScene, TheItemsWithoutAnEffectAreDrawnOffAndAPressDoesNothing) {
  ASSERT_TRUE(Until([&] { return Resting(); }));
  for (Model::MagicItemTypes type : {Model::MagicItemTypes::ClearOne, Model::MagicItemTypes::ClearKind,
                                     Model::MagicItemTypes::AllPieceRandom})
    Own(type, 2);
  GameMagicItemList& bar = Bar();
  Frames(2);
  for (MagicBaseComponent* off : {static_cast<MagicBaseComponent*>(bar.ClearOne.Get()),
                                  static_cast<MagicBaseComponent*>(bar.AllPieceRandom.Get()),
                                  static_cast<MagicBaseComponent*>(bar.ClearKind.Get())}) {
    ASSERT_NE(off, nullptr);
    SCOPED_TRACE(off->GetSceneObject().Name());
    EXPECT_SEEN(*world, &off->GetSceneObject());
    const auto* button = off->GetSceneObject().GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsInteractable()) << "drawn off, not as a live button";
    Press(off->GetSceneObject());
    bar.UseMagicItem(off->MagicType(), 2, 3, false);
    off->UseMagicItem(2, 3);
    Frames(5);
    EXPECT_EQ(confirmations->Count, 0);
    EXPECT_EQ(questions->Count, 0);
    EXPECT_TRUE(TakeUses().empty());
    EXPECT_EQ(off->MagicItem()->CardNumText->GetText(), "2") << "nothing spent";
  }
  for (MagicBaseComponent* live : {static_cast<MagicBaseComponent*>(bar.ClearStick.Get()),
                                   static_cast<MagicBaseComponent*>(bar.AddStep.Get())})
    EXPECT_TRUE(live->GetSceneObject().GetComponent<Engine::Button>()->IsInteractable());
}

// Each acting item pressed as the player presses it, with a card owned and
// without (then the diamond question), answered yes and no: a yes sends one
// use, the count drawn follows the server's push, and the board does what
// the item says; a no sends nothing and changes nothing.
TEST_F(ItemBarScene, AnActingItemIsPaidForAndTheBoardDoesWhatItSays) {
  using Model::MagicItemTypes;
  struct Case {
    const char* name;
    MagicItemTypes type;
    std::int32_t owned;
    bool yes;
  };
  const Case cases[] = {
      {"add steps with a card, yes", MagicItemTypes::AddStep, 2, true},
      {"add steps with a card, no", MagicItemTypes::AddStep, 2, false},
      {"add steps for diamonds, yes", MagicItemTypes::AddStep, 0, true},
      {"add steps for diamonds, no", MagicItemTypes::AddStep, 0, false},
      {"clear the stick with a card, yes", MagicItemTypes::ClearStick, 2, true},
      {"clear the stick with a card, no", MagicItemTypes::ClearStick, 2, false},
      {"clear the stick for diamonds, yes", MagicItemTypes::ClearStick, 0, true},
      {"clear the stick for diamonds, no", MagicItemTypes::ClearStick, 0, false},
  };
  ASSERT_TRUE(Until([&] { return Resting(); }));
  GameMagicItemList& bar = Bar();
  // Each stick case pierces cells of its own: a fired pierce leaves its
  // cell empty until the step ends.
  std::int32_t column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Own(c.type, c.owned);
    bar.GameItemDisplay();
    MagicBaseComponent* button = bar.GetMagicItem(c.type);
    ASSERT_NE(button, nullptr);
    const Engine::Text* count = button->MagicItem()->CardNumText.Get();
    ASSERT_TRUE(Until([&] { return Resting(); }));
    // A piece left on the stick from a fired pierce, and one of this step.
    const std::int32_t open = column + 4;
    if (c.type == MagicItemTypes::ClearStick) {
      ASSERT_NO_FATAL_FAILURE(Pierce(column, 7));
      Board().ReplayHost->MatchPop(false);
      ASSERT_TRUE(Until([&] { return Resting(); }));
      ASSERT_NO_FATAL_FAILURE(Pierce(open, 7));
      ++column;
    }
    const auto stick = Board().StickMain();
    ASSERT_NE(stick, nullptr);
    const std::int32_t held = stick->PieceCount();
    const std::int32_t thisStep = stick->PieceCountStep();
    if (c.type == MagicItemTypes::ClearStick) {
      ASSERT_GT(held, thisStep) << "pieces of an earlier pierce too";
      ASSERT_GT(thisStep, 0);
    }
    const std::string* pierced = Board().LayerMain().GetPieceTypeId(open, 7);
    const bool cellEmptied = pierced == nullptr;
    const std::int32_t steps = Board().StepRest;
    const std::string stepsShown = StepsShown();
    EXPECT_EQ(stepsShown, std::to_string(steps));
    TakeUses();

    Press(button->GetSceneObject());
    if (c.type == MagicItemTypes::ClearStick) {
      // The stick item asks its own question first.
      auto confirm = confirmations->Take();
      ASSERT_NE(confirm, nullptr);
      confirm->OnYes();
    }
    // With a card the add-step question, without one the diamond question.
    std::shared_ptr<ClientModel::YesNoDialogVo> question = questions->Take();
    const bool asked = c.owned == 0 || c.type == MagicItemTypes::AddStep;
    ASSERT_EQ(question != nullptr, asked);
    if (question) {
      if (c.yes) question->OnYes();
      else question->OnNo();
    }
    const bool spends = c.yes || !asked;
    const auto uses = TakeUses();
    if (!spends) {
      EXPECT_TRUE(uses.empty()) << "a declined question sends nothing";
      Frames(30);
      EXPECT_EQ(Board().StepRest, steps);
      EXPECT_EQ(stick->PieceCount(), held);
      EXPECT_EQ(count->GetText(), std::to_string(c.owned));
      if (c.type == MagicItemTypes::ClearStick) {
        // Leave the step as the next case finds it: the stick emptied.
        ASSERT_TRUE(Board().UseMagicItem(MagicItemTypes::ClearStick));
        ASSERT_TRUE(Until([&] { return Resting(); }));
      }
      continue;
    }
    ASSERT_EQ(uses, (std::vector<std::pair<MagicItemTypes, bool>>{{c.type, c.owned == 0}}));
    // Nothing happens on the board before the server has spent the item.
    Frames(5);
    EXPECT_EQ(Board().StepRest, steps);
    EXPECT_EQ(stick->PieceCount(), held);
    Serve(c.type, c.owned == 0);
    const std::int32_t left = c.owned == 0 ? 0 : c.owned - 1;
    ASSERT_TRUE(Until([&] { return Resting(); }));
    Frames(30);
    EXPECT_EQ(count->GetText(), std::to_string(left)) << "the count the server pushed";
    EXPECT_SEEN(*world, &count->GetSceneObject());
    if (c.type == MagicItemTypes::AddStep) {
      EXPECT_EQ(Board().StepRest, steps + DudodBoard::MagicItemAddedSteps);
      EXPECT_EQ(StepsShown(), std::to_string(steps + DudodBoard::MagicItemAddedSteps));
    } else {
      EXPECT_EQ(Board().StepRest, steps) << "a clear costs no step";
      EXPECT_EQ(stick->PieceCount(), 0) << "every piece off the stick";
      EXPECT_EQ(stick->PieceCountStep(), 0);
      // This step's pierce went back to its cell, as an undo puts it.
      if (cellEmptied) {
        EXPECT_NE(Board().LayerMain().GetPieceTypeId(open, 7), nullptr);
      }
    }
    EXPECT_TRUE(TakeUses().empty()) << "one use per press";
  }
}

// A clear of an empty stick would charge for nothing: the press asks
// nothing. So does a press while the board is busy.
TEST_F(ItemBarScene, TheStickItemAsksNothingForAnEmptyStickOrABusyBoard) {
  ASSERT_TRUE(Until([&] { return Resting(); }));
  Own(Model::MagicItemTypes::ClearStick, 2);
  Own(Model::MagicItemTypes::AddStep, 2);
  GameMagicItemList& bar = Bar();
  Frames(2);
  ASSERT_EQ(Board().StickMain()->PieceCount(), 0);
  Press(bar.ClearStick.Get()->GetSceneObject());
  EXPECT_EQ(confirmations->Count, 0);
  Board().ReplayHost->AddAutomationTarget(3, 7);
  Frames(1);
  ASSERT_FALSE(Resting()) << "the stick is on its way";
  bar.ClearStick.Get()->UseMagicItem();
  bar.AddStep.Get()->UseMagicItem();
  EXPECT_EQ(confirmations->Count, 0);
  EXPECT_EQ(questions->Count, 0);
  EXPECT_TRUE(TakeUses().empty());
  // At rest again, the bar starts the step item, but not under a window.
  ASSERT_TRUE(Until([&] { return Resting(); }));
  bar.UseMagicItem(Model::MagicItemTypes::AddStep, 0, 0, true);
  EXPECT_EQ(questions->Count, 0);
  bar.UseMagicItem(Model::MagicItemTypes::AddStep, 0, 0, false);
  EXPECT_EQ(questions->Count, 1);
}

// Each push of an item's state shows its count while the bar is shown,
// whichever item it names and whatever was spent; a push while hidden is
// shown when the bar shows again.
TEST_F(ItemBarScene, ThePushedStateOfAnItemIsTheCountSeen) {
  ASSERT_TRUE(Until([&] { return Resting(); }));
  GameMagicItemList& bar = Bar();
  Frames(2);
  const auto push = [&](Model::MagicItemTypes type, std::int32_t cards) {
    auto state = std::make_shared<Model::MagicItemState>();
    state->MagicItemType = type;
    state->CardNum = cards;
    auto notify = std::make_shared<Protocol::MagicItemStateNotify>();
    notify->MagicItem = state;
    client->Reply(Vessa::Boxed(notify), 0, Vessa::Networking::NetworkDeliveryMethods::Unreliable);
    device->RunQueuedActions();
    Frames(1);
  };
  for (MagicBaseComponent* button : {static_cast<MagicBaseComponent*>(bar.ClearStick.Get()),
                                     static_cast<MagicBaseComponent*>(bar.ClearOne.Get()),
                                     static_cast<MagicBaseComponent*>(bar.AllPieceRandom.Get()),
                                     static_cast<MagicBaseComponent*>(bar.AddStep.Get()),
                                     static_cast<MagicBaseComponent*>(bar.ClearKind.Get())}) {
    SCOPED_TRACE(button->GetSceneObject().Name());
    const Engine::Text* count = button->MagicItem()->CardNumText.Get();
    push(button->MagicType(), 7);
    EXPECT_EQ(count->GetText(), "7");
    EXPECT_SEEN(*world, &count->GetSceneObject());
    BoardUI()->SetMagicItemGroupVisible(false);
    push(button->MagicType(), 4);
    BoardUI()->SetMagicItemGroupVisible(true);
    Frames(1);
    EXPECT_EQ(count->GetText(), "4");
  }
}

// The server's answer may find the board busy (the player pierced on while
// it came): the item acts at the board's next rest, once. A game decided
// before then takes nothing, and the button takes a press again.
TEST_F(ItemBarScene, AnAcceptedItemActsAtTheBoardsNextRestOrNotAtAllOnceTheGameIsDecided) {
  for (const bool decided : {false, true}) {
    SCOPED_TRACE(decided ? "decided first" : "busy first");
    ASSERT_TRUE(Until([&] { return Resting(); }));
    Own(Model::MagicItemTypes::AddStep, 3);
    GameMagicItemList& bar = Bar();
    Frames(2);
    AddStepComponent* button = bar.AddStep.Get();
    Press(button->GetSceneObject());
    auto question = questions->Take();
    ASSERT_NE(question, nullptr);
    question->OnYes();
    ASSERT_EQ(TakeUses().size(), 1u);
    EXPECT_TRUE(button->UseUnderWay());
    const std::int32_t steps = Board().StepRest;
    if (decided) Board().SetGameResult(GameResults::Lose);
    else Board().ReplayHost->AddAutomationTarget(2, 7);
    Frames(1);
    ASSERT_FALSE(Resting());
    Serve(Model::MagicItemTypes::AddStep, false);
    EXPECT_EQ(Board().StepRest, steps) << "not while the board is busy";
    Frames(1);
    if (decided) {
      EXPECT_FALSE(button->UseUnderWay()) << "dropped";
      EXPECT_EQ(Board().StepRest, steps);
      break;
    }
    ASSERT_TRUE(Until([&] { return Resting(); }));
    Frames(30);
    EXPECT_EQ(Board().StepRest, steps + DudodBoard::MagicItemAddedSteps) << "once, at the rest";
    EXPECT_FALSE(button->UseUnderWay());
    EXPECT_EQ(StepsShown(), std::to_string(steps + DudodBoard::MagicItemAddedSteps));
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
