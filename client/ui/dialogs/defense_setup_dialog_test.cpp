/*
 * Drives DefenseSetupDialog from outside: a fixture wires its controls by hand in a small engine
 * world, presses them, and reads back what leaves the dialog. Requests are read from a loopback
 * transport, OK and yes/no messages from a recorder on the mapper, and the way home from a counter
 * on the door action. A database test usually calls Play, then Build, then Open, because the lists
 * are filled from the playing level when the dialog starts. Tests that look at requests call
 * Connect first, and tests that loop over cases call Rebuild between them, since the world and
 * transport outlive each case.
 */
#include "client/ui/dialogs/defense_setup_dialog.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/net/future.h"
#include "framework/net/network_client_test_support.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "game/board/setups/replay_setups.h"
#include "game/rules/rule_tables.h"
#include "game/view/screens/defence_layout.h"
#include "game/view/screens/screen_components.h"
#include "model/battle/defense_records.h"
#include "model/config/battle_config.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using Model::CardDeckTypes;
using Vessa::Boxed;
using Vessa::Networking::Testing::LoopbackTransport;

// Turns each dialog request that reaches the mapper into one string, such as "yesno Leave?", so a
// test can compare text, kind and order in a single vector. A missing message becomes an empty
// text rather than an error.
class DefenseSetupRecorder final : public Vessa::RootObject,
                                   public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                                   public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DefenseSetupRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Seen.push_back("ok " + vo->Message.value_or("")); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override {
    Seen.push_back("yesno " + vo->Message.value_or(""));
    // The question is left unanswered here; a test plays the user by calling LastYes itself, which
    // lets it check the state between question and answer.
    LastYes = vo->OnYes;
  }
  std::vector<std::string> Seen;
  ClientModel::ViewCallback LastYes;
};

// Counts refusals without looking at their content. Only the refused-save test registers it.
class DefenseSetupErrors final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DefenseSetupErrors"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>&) override { ++Seen; }
  int Seen = 0;
};

// Two rank bands (rank 0 and rank 1000) with their levels, five character
// level rows whose deck counts are 0 to 4, a player of rank 1200 (the
// second band), the defence editor component, and the dialog built by hand.
class DefenseSetupDialogTest : public CardDialogsFixture {
protected:
  // Everything the dialog reads at start must stand before Build: texts, level infos, both default
  // configurations and the player's rank and level.
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("DefenseSetup_Btn_Landing", "Land");
    Text("DefenseSetup_Btn_Edit", "Save");
    Text("DefenseSetup_Diag_CancelEdit", "Leave?");
    Text("DefenseSetup_Diag_ApplyEdit", "Apply?");
    Text("DefenseSetup_RankOption", "{0}分段");
    Text("DefenseSetup_TowerOption", "{0}个塔");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<Levels><LevelInfo><Key>DefTest_A1</Key></LevelInfo>"
                                "<LevelInfo><Key>DefTest_B1</Key></LevelInfo>"
                                "<LevelInfo><Key>DefTest_B2</Key></LevelInfo>"
                                "<LevelInfo><Key>DefTest_Other</Key></LevelInfo></Levels>"));
    // DefTest_Other is registered as a level but put in no band below, which gives the tests a
    // playing level that the list cannot contain.
    Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
    battle = std::make_shared<Model::BattleConfig>();
    for (int rank : {0, 1000}) {
      auto band = std::make_shared<Model::RankConfig>();
      band->Rank = rank;
      battle->RankConfigs.push_back(band);
    }
    // The level lists are assigned after CreateCache, so they hold exactly these keys whatever
    // that call leaves in them.
    battle->CreateCache();
    battle->RankConfigs[0]->LevelCaches = {"DefTest_A1"};
    battle->RankConfigs[1]->LevelCaches = {"DefTest_B1", "DefTest_B2"};
    Model::BattleConfig::SetDefault(battle);
    player = std::make_shared<Model::PlayerConfig>();
    // Row i grants i decks. The tests show that character level n reads row n - 1, so level 4, set
    // below, gives three decks.
    for (int decks = 0; decks < 5; ++decks) {
      auto row = std::make_shared<Model::CharacterLevelConfig>();
      row->CardDeckCount = decks;
      player->CharacterLevelConfigs.push_back(row);
    }
    Model::PlayerConfig::SetDefault(player);
    game->BattleRank = 1200;
    game->CharacterLevel = 4;
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    // The registrations go into keep, so TearDown can end them; the mapper is global and outlives
    // the test.
    keep.push_back(mapper.ProvideHandler<ClientModel::OkDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::YesNoDialogVo>(recorder));
    auto& z = Zozad::Get();
    // The listener captures this, so it has to be disposed before the fixture goes away.
    keep.push_back(z.CloseDoorToMainScene.AddActionListener(
        Vessa::Callback<void(const Functions::PageId&)>([this](const Functions::PageId&) { ++doorsHome; })));
  }
  // Order matters: the global registrations end first, so nothing is recorded while the world
  // comes down; then world, transport and static defaults go, and the base fixture last.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    // Only tests that called Connect have a transport.
    if (transport) transport->Dispose();
    Game::GamePlays::ResetForTests();
    Model::BattleConfig::SetDefault(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
    CardDialogsFixture::TearDown();
  }
  // Needed before Saves or any direct use of transport, which is null until then.
  void Connect() {
    transport = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  // Three updates of 0.25 each, 0.75 in all, so a request, its answer and the handlers behind it
  // get more than one update to run through.
  void Step() {
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  // Makes the level the one being played. Call it before Build, as the dialog picks its starting
  // list entry from it.
  void Play(const std::string& level, bool landing = false) {
    auto defense = std::make_shared<Model::PlayerDefenseInfo>();
    defense->Level = level;
    std::shared_ptr<GameSetups::DudodGameSetup> setup =
        std::make_shared<GameSetups::GameSetupDefenseSetup>(defense);
    // A landing wraps the plain setup, and both share the same defense object.
    if (landing) setup = std::make_shared<GameSetups::GameSetupDefenseLanding>(setup, defense);
    Game::GamePlays::SetupLevel(setup);
  }
  // The image doubles as the toggle's target graphic, because the dialog marks the chosen deck by
  // tinting that graphic and the tests read its colour.
  Engine::Toggle* MakeToggle(Engine::SceneObject* parent, const std::string& name) {
    auto* obj = world->CreateUIObject(name, parent);
    auto* image = obj->AddComponent<Engine::Image>();
    auto* toggle = obj->AddComponent<Engine::Toggle>();
    toggle->TargetGraphic = image->GetRefAs<Engine::Graphic>();
    return toggle;
  }
  // The caption child is what lets a test read the button's text through DialogFrame::CaptionOf.
  Engine::Button* MakeButton(Engine::SceneObject* parent, const std::string& name) {
    auto* obj = world->CreateUIObject(name, parent);
    Add<Engine::Text>(obj, "Caption");
    return obj->AddComponent<Engine::Button>();
  }
  // The dialog (started) and, unless told not to, the editor component.
  void Build(bool withEditor = true) {
    auto* canvas = world->CreateUIObject("Canvas");
    // This replaces the list of root objects, so a second Build without Rebuild would lose track
    // of the first canvas and board.
    built = {canvas->GetRef()};
    canvas->AddComponent<WindowManagerComponent>();
    editor = nullptr;
    if (withEditor) {
      // The editor sits on a root of its own, outside the canvas, so it needs its own entry in
      // built to be destroyed.
      auto* board = world->CreateObject("Board");
      built.push_back(board->GetRef());
      editor = board->AddComponent<Game::DefenseSetupSceneComponent>();
    }
    auto* root = world->CreateUIObject("DefenseSetup", canvas);
    auto* pop = root->AddComponent<PopUpWindowComponent>();
    pop->SoundOpen = pop->SoundClose = false;
    // The references are filled in only after the component is added. That works because the
    // dialog starts at the step that ends this method, not at AddComponent.
    d = root->AddComponent<DefenseSetupDialog>();
    d->RankLevelDropDown = Add<Engine::Dropdown>(root, "Rank")->GetRefAs<Engine::Dropdown>();
    d->LevelDropDown = Add<Engine::Dropdown>(root, "Level")->GetRefAs<Engine::Dropdown>();
    d->TowerCountDropDown = Add<Engine::Dropdown>(root, "Towers")->GetRefAs<Engine::Dropdown>();
    d->CreateLevelButton = MakeButton(root, "Create")->GetRefAs<Engine::Button>();
    d->SetupDefendButton = MakeButton(root, "Save")->GetRefAs<Engine::Button>();
    d->ExitButton = MakeButton(root, "Exit")->GetRefAs<Engine::Button>();
    d->ChangeCardDeckButton = MakeButton(root, "Deck")->GetRefAs<Engine::Button>();
    d->BGCloseButton = MakeButton(root, "Backdrop")->GetRefAs<Engine::Button>();
    auto* panel = world->CreateUIObject("Panel", root);
    d->CardDeckSelectPanel = panel->GetRef();
    d->AttackA = MakeToggle(panel, "A")->GetRefAs<Engine::Toggle>();
    d->AttackB = MakeToggle(panel, "B")->GetRefAs<Engine::Toggle>();
    d->AttackC = MakeToggle(panel, "C")->GetRefAs<Engine::Toggle>();
    d->AttackD = MakeToggle(panel, "D")->GetRefAs<Engine::Toggle>();
    d->AttackE = MakeToggle(panel, "E")->GetRefAs<Engine::Toggle>();
    d->Defend = MakeToggle(panel, "Defend")->GetRefAs<Engine::Toggle>();
    // Starts the dialog, so every control must be wired above this line.
    world->Step(0.02);
  }
  // Takes the dialog and the editor away (the world and its queue stay).
  void Rebuild() {
    // A reference may already be empty if the test destroyed its object, hence the check. With
    // nothing built this only steps the world, so loops can call it before their first Build.
    // Afterwards d and editor must not be used until the next Build.
    for (auto& r : built)
      if (auto* o = r.Get()) world->Destroy(o);
    built.clear();
    world->Step(0.02);
  }
  // Goes through the mapper instead of calling the dialog, so each opening also proves that the
  // dialog registered its handler.
  void Open() {
    Vessa::Rez::RezMapper::Global()->Handle(ClientModel::DefenseSetupVo::Empty());
    world->Step(0.02);
  }
  bool IsOpen() const { return d->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }
  static std::vector<std::string> Texts(const Engine::Dropdown* list) {
    std::vector<std::string> out;
    for (const auto& o : list->Options) out.push_back(o.Text);
    return out;
  }
  // Picks the defence requests out of everything sent, in sending order, and skips packets with
  // another body. Sent keeps growing over a test, so loops clear it for each case.
  std::vector<std::shared_ptr<Protocol::SetupDefenseTower>> Saves() const {
    std::vector<std::shared_ptr<Protocol::SetupDefenseTower>> out;
    for (const auto& p : transport->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::SetupDefenseTower>()) out.push_back(r);
    return out;
  }
  // The order is A to E, then Defend, as in the expected vectors. It reads each object's own
  // active flag, so a closed panel above the toggles does not change the result.
  std::vector<bool> ActiveToggles() const {
    std::vector<bool> out;
    for (auto* t : {d->AttackA.Get(), d->AttackB.Get(), d->AttackC.Get(), d->AttackD.Get(), d->AttackE.Get(),
                    d->Defend.Get()})
      out.push_back(t->GetSceneObject().ActiveSelf());
    return out;
  }

  // The same object is installed as the default configuration, so a test can change a band in
  // place and the next Build sees it.
  std::shared_ptr<Model::BattleConfig> battle;
  std::shared_ptr<Model::PlayerConfig> player;
  std::shared_ptr<DefenseSetupRecorder> recorder = std::make_shared<DefenseSetupRecorder>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<LoopbackTransport> transport;
  // Weak handles to the root objects of the last Build; destroying the canvas takes the dialog
  // with it.
  std::vector<Engine::Ref<Engine::SceneObject>> built;
  // Both raw pointers hold from Build to the next Rebuild; editor stays null after Build(false).
  Game::DefenseSetupSceneComponent* editor = nullptr;
  DefenseSetupDialog* d = nullptr;
  int doorsHome = 0;
};

// Rank text prints the number it is given, while tower text takes a list index and shows (index +
// 1) * 10: index 0 gives 10, index 9 gives 100.
TEST_F(DefenseSetupDialogTest, OptionsReadTheLanguagesTextsAndTheTowerIndexCountsInTens) {
  EXPECT_EQ(DefenseSetupDialog::RankOptionText(1), "1分段");
  EXPECT_EQ(DefenseSetupDialog::RankOptionText(12), "12分段");
  EXPECT_EQ(DefenseSetupDialog::TowerOptionText(0), "10个塔");
  EXPECT_EQ(DefenseSetupDialog::TowerOptionText(9), "100个塔");
  // Another language's texts show at the next fill.
  data.Clear();
  Text("DefenseSetup_RankOption", "Rank {0}");
  Text("DefenseSetup_TowerOption", "{0} towers");
  EXPECT_EQ(DefenseSetupDialog::RankOptionText(2), "Rank 2");
  EXPECT_EQ(DefenseSetupDialog::TowerOptionText(1), "20 towers");
}

// A level of the list reads as its number in the player's language, never
// as its bare key; the list still picks and starts the level by its key.
TEST_F(DefenseSetupDialogTest, LevelsReadAsTheirNumberAndAreChosenByTheirKey) {
  Text("Label_PlayLevel", "第{0}关");
  struct Case {
    const char* key;
    const char* shown;
  };
  // Only "O." followed by a number is translated. A key of another form, or "O." with nothing
  // behind it, is shown unchanged.
  for (const auto& c : {Case{"O.5", "第5关"}, Case{"O.12", "第12关"}, Case{"DefTest_B1", "DefTest_B1"}, Case{"O.", "O."}})
    EXPECT_EQ(DefenseSetupDialog::LevelOptionText(c.key), c.shown) << c.key;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<Levels><LevelInfo><Key>O.1</Key></LevelInfo><LevelInfo><Key>O.2</Key></LevelInfo>"
                              "<LevelInfo><Key>O.3</Key></LevelInfo></Levels>"));
  Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
  // Band 1 is changed because the fixture's rank of 1200 falls there.
  battle->RankConfigs[1]->LevelCaches = {"O.1", "O.2", "O.3"};
  Rebuild();
  Play("O.2");
  Build();
  EXPECT_EQ(Texts(d->LevelDropDown.Get()), (std::vector<std::string>{"第1关", "第2关", "第3关"}));
  EXPECT_EQ(d->LevelIndex(), 1) << "the playing level is found by its key";
  if (auto* caption = d->LevelDropDown.Get()->CaptionText.Get()) {
    EXPECT_EQ(caption->GetText(), "第2关");
  }
  // Entry i carries key "O." plus i + 1, so picking entry 2 must give "O.3" although the list
  // shows a translated text.
  for (int i = 0; i < 3; ++i) {
    d->LevelDropDown.Get()->SetValue(i);
    EXPECT_EQ(d->SelectLevelKey(), "O." + std::to_string(i + 1));
  }
  // Another language's text at the next fill.
  data.Clear();
  Text("Label_PlayLevel", "Level {0}");
  // Refills the list directly; texts already in the options do not change by themselves when the
  // language data does.
  d->UpdateLevels();
  EXPECT_EQ(Texts(d->LevelDropDown.Get()), (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
}

// Needs no fixture, as the request is built by a static function from its arguments alone.
TEST(DefenseSetupTexts, TheRequestSendsEveryCellInOrderAsADefendersTower) {
  const auto request = DefenseSetupDialog::MakeSetupRequest(
      std::string("DefTest_B1"), {{"Tower_Cannon", 5, 0}, {"Tower_Wall", 2, 1}, {"Tower_Cannon", 6, 1}}, true, 30);
  ASSERT_TRUE(request && request->Defense);
  const auto& d = *request->Defense;
  EXPECT_EQ(d.Level, std::string("DefTest_B1"));
  // Must stop the test on a wrong size, since the loop below indexes three towers.
  ASSERT_EQ(d.Towers.size(), 3u);
  struct Row {
    const char* key;
    int u, v;
  };
  const Row rows[] = {{"Tower_Cannon", 5, 0}, {"Tower_Wall", 2, 1}, {"Tower_Cannon", 6, 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.Towers[i]->TowerKey, std::string(rows[i].key));
    EXPECT_EQ(d.Towers[i]->U, rows[i].u);
    EXPECT_EQ(d.Towers[i]->V, rows[i].v);
    EXPECT_FALSE(d.Towers[i]->IsAttackerTower);
  }
  EXPECT_TRUE(d.TowerModified);
  EXPECT_EQ(d.TowerCount, 30);
  EXPECT_EQ(d.LevelVersion, 0);
  EXPECT_EQ(d.Score, 0);
  EXPECT_EQ(d.TowerIncrement, 0);
  EXPECT_TRUE(d.Pets.empty());
  EXPECT_EQ(d.CardDeck, nullptr) << "the preview deck is not part of the defence";
}

TEST_F(DefenseSetupDialogTest, TheListsStartOnThePlayersBandAndThePlayingLevel) {
  struct Case {
    const char* name;
    const char* playing;
    int levelIndex;
  };
  // DefTest_B2 is the second entry of its band, so index 1. DefTest_Other is in neither band, so
  // the index is -1 and no key is selected, instead of falling back to the first entry.
  const Case cases[] = {{"InTheBand", "DefTest_B2", 1}, {"OutsideTheBand", "DefTest_Other", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    Play(c.playing);
    Build();
    EXPECT_EQ(Texts(d->RankLevelDropDown.Get()), (std::vector<std::string>{"1分段", "2分段"}));
    EXPECT_EQ(d->RankLevelDropDown.Get()->Value(), 1) << "rank 1200 is in the second band";
    EXPECT_EQ(Texts(d->LevelDropDown.Get()), (std::vector<std::string>{"DefTest_B1", "DefTest_B2"}));
    EXPECT_EQ(d->LevelIndex(), c.levelIndex);
    EXPECT_EQ(d->SelectLevelKey().has_value(), c.levelIndex >= 0);
    ASSERT_EQ(d->TowerCountDropDown.Get()->Options.size(), 10u);
    EXPECT_EQ(d->TowerCountDropDown.Get()->Value(), 0);
    EXPECT_EQ(d->SelectedTowerCount(), 10);
  }
  // The dialog left by the loop is that of the last case, where no level is chosen, so this pick
  // starts from -1.
  d->LevelDropDown.Get()->SetValue(1);
  EXPECT_EQ(d->SelectLevelKey(), std::string("DefTest_B2")) << "a pick ends the missing choice";
  d->TowerCountDropDown.Get()->SetValue(9);
  EXPECT_EQ(d->SelectedTowerCount(), 100);
  // Replaces the level list as well, so the old index 1 would not exist in the new list of one
  // level.
  d->RankLevelDropDown.Get()->SetValue(0);
  EXPECT_EQ(Texts(d->LevelDropDown.Get()), (std::vector<std::string>{"DefTest_A1"}));
  EXPECT_EQ(d->SelectLevelKey(), std::string("DefTest_A1")) << "a band change picks its first level";
}

TEST_F(DefenseSetupDialogTest, WithoutABattleConfigurationTheRankListIsEmpty) {
  // Regression: the rank level was read without a battle configuration and threw.
  Model::BattleConfig::SetDefault(nullptr);
  Play("DefTest_B1");
  Build();
  EXPECT_TRUE(d->RankLevelDropDown.Get()->Options.empty());
  EXPECT_TRUE(d->LevelDropDown.Get()->Options.empty());
  EXPECT_FALSE(d->SelectLevelKey());
  // With no key selected the press must leave the current setup in place, which the playing level
  // shows.
  d->CreateLevelButton.Get()->Press();
  EXPECT_EQ(Game::GamePlays::Setup()->PlayingLevelKey(), std::string("DefTest_B1")) << "no key: no new level";

}

TEST_F(DefenseSetupDialogTest, TheDeckTogglesFollowTheLevelsDeckCount) {
  struct Case {
    const char* name;
    std::int32_t characterLevel;
    bool rows;
    std::vector<bool> active;  // A to E, then Defend
  };
  // Worked through the rows: level 1 reads row 0 with no deck, level 4 reads row 3 with three, and
  // level 40 is clamped to row 4 with four. Defend is active in every case, even without rows.
  const Case cases[] = {
      {"NoDeck", 1, true, {false, false, false, false, false, true}},
      {"ThreeDecks", 4, true, {true, true, true, false, false, true}},
      {"AboveTheTableClampsToTheLastRow", 40, true, {true, true, true, true, false, true}},
      // Regression: a level without its row was dereferenced.
      {"NoRows", 4, false, {false, false, false, false, false, true}},
  };
  Play("DefTest_B1");
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game->CharacterLevel = c.characterLevel;
    // A copy, so clearing the rows for one case leaves the fixture's player intact for the others.
    auto config = std::make_shared<Model::PlayerConfig>(*player);
    if (!c.rows) config->CharacterLevelConfigs.clear();
    Model::PlayerConfig::SetDefault(config);
    // The toggles are worked out on opening, so level and configuration must be set before this
    // call.
    Open();
    EXPECT_EQ(ActiveToggles(), c.active);
    // Each opening selects Defend again; the half-grey tint marks the chosen toggle and white the
    // others.
    EXPECT_TRUE(d->Defend.Get()->IsOn());
    EXPECT_EQ(d->Defend.Get()->TargetGraphic.Get()->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(d->AttackA.Get()->TargetGraphic.Get()->GetColor(), (Engine::Color{1, 1, 1, 1}));
  }
  // The character level is still 4 from the last case, and with a single row it clamps to that
  // row, which grants all five decks.
  auto five = std::make_shared<Model::PlayerConfig>();
  auto row = std::make_shared<Model::CharacterLevelConfig>();
  row->CardDeckCount = 5;
  five->CharacterLevelConfigs.push_back(row);
  Model::PlayerConfig::SetDefault(five);
  Open();
  EXPECT_EQ(ActiveToggles(), (std::vector<bool>(6, true)));
}

TEST_F(DefenseSetupDialogTest, SwitchingDecksMarksTheChoiceAndStaysDirtyAfterSwitchingBack) {
  Play("DefTest_B1");
  Build();
  Open();
  auto setup = std::dynamic_pointer_cast<GameSetups::GameSetupDefenseSetup>(Game::GamePlays::Setup());
  ASSERT_TRUE(setup);
  EXPECT_FALSE(d->IsDirty());
  d->Defend.Get()->SetIsOn(true);
  EXPECT_FALSE(d->CardDeckDirty()) << "the chosen toggle again changes nothing";

  // Choosing one deck has to switch the previous toggle off and swap both tints.
  d->AttackB.Get()->SetIsOn(true);
  EXPECT_EQ(d->CardDeckType(), CardDeckTypes::B);
  EXPECT_TRUE(d->AttackB.Get()->IsOn());
  EXPECT_FALSE(d->Defend.Get()->IsOn());
  EXPECT_EQ(d->AttackB.Get()->TargetGraphic.Get()->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(d->Defend.Get()->TargetGraphic.Get()->GetColor(), (Engine::Color{1, 1, 1, 1}));
  d->AttackB.Get()->SetIsOn(false);
  EXPECT_EQ(d->CardDeckType(), CardDeckTypes::B) << "turning off is ignored";

  // No deck type stands for the defence itself. The dirty flag records that a switch happened, not
  // a difference from the start, so going from none to B and back to none still counts as a
  // change.
  d->Defend.Get()->SetIsOn(true);
  EXPECT_EQ(d->CardDeckType(), std::nullopt);
  EXPECT_TRUE(d->CardDeckDirty());
  EXPECT_TRUE(d->IsDirty());
  EXPECT_FALSE(d->NothingToSave());
}

TEST_F(DefenseSetupDialogTest, SaveAndExitDependOnLandingAndChanges) {
  struct Case {
    const char* name;
    bool landing, editorDirty, deckSwitched;
    int saves;
    std::vector<std::string> seenOnExit;
    int doorsOnExit;
  };
  // Any one of the three conditions is enough to send a save and to make Exit ask first. A landing
  // counts even with nothing changed, and only the untouched case leaves at once.
  const Case cases[] = {
      {"NothingChanged", false, false, false, 0, {}, 1},
      {"APieceMoved", false, true, false, 1, {"yesno Leave?"}, 0},
      {"TheDeckSwitched", false, false, true, 1, {"yesno Leave?"}, 0},
      {"ALanding", true, false, false, 1, {"yesno Leave?"}, 0},
  };
  // One connection serves all cases, which is why each pass clears Sent.
  Connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    transport->Sent.clear();
    recorder->Seen.clear();
    doorsHome = 0;
    Play("DefTest_B1", c.landing);
    Build();
    Open();
    // Sets the editor's flag directly in place of moving a piece on the board.
    editor->Editor()->_isDirty = c.editorDirty;
    if (c.deckSwitched) d->AttackA.Get()->SetIsOn(true);
    EXPECT_EQ(DialogFrame::CaptionOf(d->SetupDefendButton.Get()), c.landing ? "Land" : "Save");
    d->SetupDefendButton.Get()->Press();
    Step();
    EXPECT_EQ(static_cast<int>(Saves().size()), c.saves);
    // An answer is given only where a request is waiting for one.
    if (c.saves) transport->Reply(Boxed(std::make_shared<Protocol::SetupDefenseTowerResult>()), 1);
    Step();
    // Drops what the save itself reported, so the comparison below sees only what Exit brings up.
    recorder->Seen.clear();
    EXPECT_TRUE(IsOpen());
    d->ExitButton.Get()->Press();
    Step();
    EXPECT_EQ(recorder->Seen, c.seenOnExit);
    EXPECT_EQ(doorsHome, c.doorsOnExit);
    // Set only where Exit asked. It is emptied after use, so the next case cannot answer an old
    // question.
    if (recorder->LastYes) {
      recorder->LastYes();
      recorder->LastYes = {};
      EXPECT_EQ(doorsHome, 1) << "yes leaves";
    }
  }
}

TEST_F(DefenseSetupDialogTest, ASaveStaysWithAnOkOrClosesAndGoesHome) {
  struct Case {
    const char* name;
    bool debugStay;
    bool openWhileSending;
    std::vector<std::string> seen;
    int doors;
  };
  // With debugStay the window stays open and the answer brings an OK; without it the window closes
  // while sending and the answer leads home.
  const Case cases[] = {{"Stay", true, true, {"ok OK"}, 0}, {"Leave", false, false, {}, 1}};
  Connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    transport->Sent.clear();
    recorder->Seen.clear();
    doorsHome = 0;
    Play("DefTest_B2");
    Build();
    Open();
    editor->Editor()->_isDirty = true;
    // The tower count in the request comes from the editor, not from the dropdown, which still
    // stands at 10 here.
    editor->Editor()->_towerCount = 20;
    d->OnSetupDefend(c.debugStay);
    Step();
    // Checked before the reply, so closing is tied to sending and not to the answer.
    EXPECT_EQ(IsOpen(), c.openWhileSending);
    const auto saves = Saves();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]->Defense->Level, std::string("DefTest_B2"));
    EXPECT_TRUE(saves[0]->Defense->TowerModified);
    EXPECT_EQ(saves[0]->Defense->TowerCount, 20);
    EXPECT_EQ(transport->Sent.back().Channel, 1);
    EXPECT_TRUE(recorder->Seen.empty()) << "nothing before the answer";
    transport->Reply(Boxed(std::make_shared<Protocol::SetupDefenseTowerResult>()), 1);
    Step();
    EXPECT_EQ(recorder->Seen, c.seen);
    EXPECT_EQ(doorsHome, c.doors);
    EXPECT_EQ(IsOpen(), c.openWhileSending) << "the answer leaves the window as it was";
    // This is why Exit still asks after a successful save.
    EXPECT_TRUE(d->IsDirty()) << "nothing clears the change flag";
  }
}

TEST_F(DefenseSetupDialogTest, ARefusedSaveShowsTheErrorAndTheEditorStays) {
  Connect();
  auto errors = std::make_shared<DefenseSetupErrors>();
  // Kept with the fixture's registrations, so TearDown ends this one too.
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vessa::ErrorResult>(errors));
  Play("DefTest_B1");
  Build();
  Open();
  editor->Editor()->_isDirty = true;
  d->OnSetupDefend(true);
  Step();
  ASSERT_EQ(Saves().size(), 1u);
  // An error body takes the place of the result, so neither the OK nor the way home may follow.
  transport->Reply(Boxed(Vessa::Networking::MakeErrorResult("DefenseInvalid")), 1);
  Step();
  EXPECT_EQ(errors->Seen, 1);
  EXPECT_TRUE(recorder->Seen.empty()) << "no OK";
  EXPECT_EQ(doorsHome, 0);
  EXPECT_TRUE(IsOpen());
}

TEST_F(DefenseSetupDialogTest, ApplyAndLeaveAsksThenSavesClosed) {
  Connect();
  Play("DefTest_B1");
  Build();
  Open();
  // With nothing changed this goes home without a question, so doorsHome is already 1 for the rest
  // of the test.
  d->HandleChangeDefend();
  EXPECT_EQ(doorsHome, 1) << "nothing to save: straight home";
  editor->Editor()->_isDirty = true;
  d->HandleChangeDefend();
  ASSERT_EQ(recorder->Seen, (std::vector<std::string>{"yesno Apply?"}));
  // The question alone sends nothing; only the yes below does, and the save it starts closes the
  // window.
  EXPECT_TRUE(Saves().empty());
  recorder->LastYes();
  Step();
  EXPECT_EQ(Saves().size(), 1u);
  EXPECT_FALSE(IsOpen());
}

TEST_F(DefenseSetupDialogTest, WithoutTheEditorASaveSendsNothingAndGoesHome) {
  Connect();
  // The landing gives the dialog something to save, so the empty result below is due to the absent
  // editor.
  Play("DefTest_B1", true);
  Build(false);
  Open();
  d->OnSetupDefend(true);
  Step();
  EXPECT_TRUE(Saves().empty());
  EXPECT_EQ(doorsHome, 1);
}

TEST_F(DefenseSetupDialogTest, AnAnswerAfterTheDialogIsGoneReachesNothing) {
  Connect();
  Play("DefTest_B1");
  Build();
  Open();
  editor->Editor()->_isDirty = true;
  // Without debugStay a successful answer would normally lead home, so a count of 0 at the end
  // shows that the answer no longer reached the dialog.
  d->OnSetupDefend(false);
  Step();
  ASSERT_EQ(Saves().size(), 1u);
  // Destroys the dialog's object alone and leaves the canvas; d must not be used from here on.
  world->Destroy(&d->GetSceneObject());
  Step();
  transport->Reply(Boxed(std::make_shared<Protocol::SetupDefenseTowerResult>()), 1);
  Step();
  EXPECT_EQ(doorsHome, 0);
  EXPECT_TRUE(recorder->Seen.empty());
}

TEST_F(DefenseSetupDialogTest, TheDeckPanelScalesInAndOutWithItsBackdrop) {
  Play("DefTest_B1");
  Build();
  Open();
  auto* panel = d->CardDeckSelectPanel.Get();
  auto* backdrop = &d->BGCloseButton.Get()->GetSceneObject();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(backdrop->ActiveSelf());
  d->ChangeCardDeckButton.Get()->Press();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(backdrop->ActiveSelf());
  // Opening activates the panel at scale 0 in the same call, and one step of 0.25 is enough to
  // bring it to full size.
  EXPECT_EQ(panel->GetTransform().LocalScale().x, 0.0f);
  world->Step(0.25);
  EXPECT_FLOAT_EQ(panel->GetTransform().LocalScale().x, 1.0f);
  d->BGCloseButton.Get()->Press();
  EXPECT_FALSE(backdrop->ActiveSelf()) << "the backdrop goes at once";
  EXPECT_TRUE(panel->ActiveSelf()) << "the panel only when its scale-out ends";
  world->Step(0.2);
  // The step of 0.2 runs the scale-out and this short one gives its ending an update to switch the
  // panel off.
  world->Step(0.02);
  EXPECT_FALSE(panel->ActiveSelf());
  d->ChangeCardDeckButton.Get()->Press();
  world->Step(0.25);
  d->ChangeCardDeckButton.Get()->Press();
  world->Step(0.2);
  world->Step(0.02);
  EXPECT_FALSE(panel->ActiveSelf()) << "the deck button closes an open panel";
}

TEST_F(DefenseSetupDialogTest, CreatingALevelMakesANewDefenceOfTheChosenLevelAndTowers) {
  Play("DefTest_B1");
  Build();
  Open();
  // Entry 1 of the player's band is DefTest_B2, and tower index 2 means (2 + 1) * 10 = 30.
  d->LevelDropDown.Get()->SetValue(1);
  d->TowerCountDropDown.Get()->SetValue(2);
  d->CreateLevelButton.Get()->Press();
  // Fetched again after the press, because creating a level replaces the current setup.
  const auto setup = std::dynamic_pointer_cast<GameSetups::GameSetupDefenseSetup>(Game::GamePlays::Setup());
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->PlayingLevelKey(), std::string("DefTest_B2"));
  EXPECT_EQ(setup->DefenseTowerCount(), 30);
}

}  // namespace
}  // namespace Vavovi
