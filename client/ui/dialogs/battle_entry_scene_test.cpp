// From the protection cat's window to the defence editor, as the packs and
// the battle scene build them: the window's button makes the defence setup
// of the player's band and closes the door to the battle scene; the battle
// scene's board view then enters the editor and its panel opens. And the
// challenge's assessment, where both hands, the reward preview and the
// assessment's panel share the battle screen before the fight.
// DUDOD_PROTECTCAT_SCREENSHOT and DUDOD_DEFENSE_SCREENSHOT name PNGs that
// keep the two frames for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/defense_setup_dialog.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/dialogs/protection_windows.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/data_storage.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_services.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "game/board/setups/replay_setups.h"
#include "game/pieces/board_matching.h"
#include "game/rules/rule_tables.h"
#include "game/skills/pet_list.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/goals/level_goals.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/screens/screen_components.h"
#include "game/view/stick/stick_component.h"
#include "model/battle/match_records.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/config/game_config.h"
#include "model/pets/stick_records.h"
#include "model/config/player_config.h"
#include "model/pets/level_records.h"
#include "model/pets/profession_records.h"
#include "model/player/state_records.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order_test_support.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using ShippedTextsTesting::AddShippedTexts;
using ShippedTextsTesting::EstimatedLineWidth;
using ShippedTextsTesting::ShippedTexts;

class BattleEntryScene : public CardDialogsFixture {
protected:
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    backend.reset();
    Game::GamePlays::ResetForTests();
    Game::BoardServices::SetDataCache(nullptr);
    Model::BattleConfig::SetDefault(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
    Model::DudodGameConfig::SetDefault(nullptr);
    CardDialogsFixture::TearDown();
    Vessa::DataStorage::Clear(true);
  }
  // The texts the scene's bound captions read: they look them up in the
  // data store by their keys, in one table.
  void BoundTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    auto collection = std::make_shared<Vessa::DataCollection>(Vessa::NullableString("ClientText"),
                                                              Vessa::NullableString("ClientText"));
    for (const auto& [key, text] : texts) {
      auto info = std::make_shared<Model::ClientTextInfo>();
      info->Text = text;
      auto row = std::make_shared<Vessa::DataObject>(Vessa::NullableString("ClientText." + key),
                                                     Vessa::NullableString(key));
      row->Add(info);
      collection->AddDataObject(row);
    }
    Vessa::DataStorage::AddCollection(collection, Vessa::DataConflictMode::Override);
  }
  void Attach() {
    backend = DialogsTesting::AttachOffscreenWindow(*world);
    ASSERT_TRUE(backend);
  }
  void Keep(const char* variable) {
    std::string error;
    if (const char* path = std::getenv(variable)) {
      EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
    }
  }

  // An object's rectangle in world space: left, bottom, right, top.
  static std::array<float, 4> Box(const Engine::SceneObject& o) {
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }

  // The sample rules' levels, one rank band holding "BoardNone", five
  // character level rows of three decks, the board's stick.
  void Configure() {
    std::ifstream in(DataFolder() / "rules" / "BoardSample.xml");
    ASSERT_TRUE(in);
    std::stringstream rules;
    rules << in.rdbuf();
    Infos::LoadRuleTables(rules.str());
    ASSERT_TRUE(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    Game::PieceMatchCollection::RegisterWithBoard();
    auto battle = std::make_shared<Model::BattleConfig>();
    battle->RankConfigs.push_back(std::make_shared<Model::RankConfig>());
    battle->CreateCache();
    battle->RankConfigs[0]->LevelCaches = {"BoardNone"};
    Model::BattleConfig::SetDefault(battle);
    auto player = std::make_shared<Model::PlayerConfig>();
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    row->ProtectionCatHours = 6;
    row->CardDeckCount = 3;
    player->CharacterLevelConfigs = {row, row, row, row, row};
    player->ProtectionCatCdHour = 4;
    Model::PlayerConfig::SetDefault(player);
    // The board's stick comes from the game configuration.
    auto stick = std::make_shared<Model::StickInfo>();
    stick->StickLength = 7;
    stick->IsStartupStick = true;
    data.Add("Stick_Defence", stick);
    auto gameConfig = std::make_shared<Model::DudodGameConfig>();
    gameConfig->DefaultStick = std::string("Stick_Defence");
    Model::DudodGameConfig::SetDefault(gameConfig);
  }
  static std::filesystem::path DataFolder() { return std::filesystem::path(DUDOD_DATA_FOLDER); }

  // The battle scene as the scene switch loads it over the current setup
  // (the ui pack already loaded); the panel its dialog host made.
  DefenseSetupDialog* LoadTheBattleScene() {
    Game::RegisterBattleViewComponents(world->Components());
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(Game::BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);
    EXPECT_TRUE(Engine::LoadResourcePack(*world, DataFolder() / "packs" / "battle").Loaded);
    world->Scenes().SetFolder(DataFolder() / "scenes");
    if (!world->LoadScene("Vavovi")) {
      ADD_FAILURE() << "the battle scene loads";
      return nullptr;
    }
    // The rules' kinds all draw with the scene's one piece shape, as the
    // battle's own runs file it.
    Engine::SceneObject* tableObject = world->Find("EffectTable");
    auto* table = tableObject ? tableObject->GetComponent<Game::EffectTypeComponent>() : nullptr;
    Engine::SceneObject* shapes = table && table->PieceObjectType ? table->PieceObjectType->Parent() : nullptr;
    Engine::SceneObject* shape = shapes ? shapes->Find("Pieces/Piece_Miss") : nullptr;
    if (!shape) {
      ADD_FAILURE() << "the scene's piece shape";
      return nullptr;
    }
    world->GetResources().AddTemplate("Pieces/Piece_Miss", shape->GetRef(), true);
    Vavovi::DialogsTesting::StepFrames(*world, 60, 1.0 / 30);
    DefenseSetupDialog* panel = nullptr;
    std::vector<DialogHost*> hosts;
    world->Find("DialogCanvas") ? world->Find("DialogCanvas")->GetComponentsInChildren(hosts, true) : void();
    for (auto* h : hosts)
      for (const auto& made : h->Made())
        if (auto* o = made.Get(); o && !panel) panel = o->GetComponent<DefenseSetupDialog>();
    return panel;
  }

  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<Engine::SdlBackend> backend;
};

TEST_F(BattleEntryScene, TheProtectionCatsButtonOpensTheDefenceEditorWithItsPanel) {
  const std::filesystem::path dataFolder = DataFolder();
  Configure();
  Text("ProtectCatCD", "Cooling down");
  Text("ProtectCatTime", "Ready to protect");
  Text("DefenseSetup_Btn_Edit", "Save");
  BoundTexts({{"Label_DefendInfo", "Defence"}, {"Hour", "h"}});
  game->DefendTowerMin = 8;
  game->DefendTowerMax = 12;
  game->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
  const Vessa::DateTime now(2026, 5, 1, 12, 0, 0);
  game->ProtectionCat->CoolDownFinishTime = now + Vessa::TimeSpan::FromMinutes(30);
  VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(now));
  int doors = 0;
  keep.push_back(Zozad::Get().CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([&doors] { ++doors; })));

  // The main screen's side: the window from the ui pack.
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  RegisterClientComponents(world->Components());
  RegisterDialogComponents(world->Components());
  Attach();
  ASSERT_TRUE(Engine::LoadResourcePack(*world, dataFolder / "packs" / "ui").Loaded);
  auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/ProtectCat"});
  ASSERT_NE(host, nullptr);
  auto* window = host->Made()[0].Get()->GetComponent<ProtectCatWindowComponent>();
  ASSERT_NE(window, nullptr);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ProtectCatVo::Empty());
  Zozad::Get().SecondAction.Invoke();
  Vavovi::DialogsTesting::StepFrames(*world, 8, 0.1);
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  // Ready, the bar reads the hours and the unit follows on its line: the
  // unit used to sit alone on the line below.
  game->ProtectionCat->CoolDownFinishTime = now - Vessa::TimeSpan::FromMinutes(1);
  Zozad::Get().SecondAction.Invoke();
  world->Step(0.1);
  {
    auto* caption = window->GetSceneObject().Find("Protect/Bar/Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Engine::Text>()->GetText(), "6");
    ASSERT_NE(window->Hour.Get(), nullptr);
    EXPECT_EQ(window->Hour.Get()->GetText(), "h") << "a bound text";
    const auto line = Box(*caption), unit = Box(window->Hour.Get()->GetSceneObject());
    EXPECT_NEAR((unit[1] + unit[3]) / 2, (line[1] + line[3]) / 2, 0.5f) << "the unit on the caption's line";
    EXPECT_GT(unit[0], (line[0] + line[2]) / 2) << "after the centred hours";
    // The hours end at their box's right edge and the unit starts there,
    // so "6小时" reads as one word, never "6 小时".
    EXPECT_EQ(caption->GetComponent<Engine::Text>()->Alignment, Engine::TextAnchor::MiddleRight);
    EXPECT_EQ(window->Hour.Get()->Alignment, Engine::TextAnchor::MiddleLeft);
    EXPECT_NEAR(unit[0], line[2], 4.0f) << "the unit starts where the hours end";
    const auto hours = Box(window->ProtectCatTimeNum.Get()->GetSceneObject());
    EXPECT_NEAR((hours[1] + hours[3]) / 2, (line[1] + line[3]) / 2, 0.5f);
  }
  Keep("DUDOD_PROTECTCAT_SCREENSHOT");
  window->SetDefendButton.Get()->Press();
  EXPECT_EQ(doors, 1);
  const auto setup = std::dynamic_pointer_cast<GameSetups::GameSetupDefenseSetup>(Game::GamePlays::Setup());
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->PlayingLevelKey(), std::string("BoardNone"));

  // The door's far side: the battle scene, as the scene switch loads it.
  for (auto& k : keep) k->Dispose();
  keep.clear();
  world->Destroy(host->GetSceneObject().Parent());
  world->Step(0.02);
  DefenseSetupDialog* panel = LoadTheBattleScene();
  ASSERT_NE(panel, nullptr) << "the battle scene's host lists the panel";
  EXPECT_TRUE(panel->GetComponent<PopUpWindowComponent>()->IsPoppedUp()) << "the board view entered the editor";
  EXPECT_TRUE(Engine::Testing::HitWalkIsTheDrawListFromTheTop(*world)) << "a tap reaches what is drawn on top";
  EXPECT_NE(world->FindFirstOfType<Game::DefenseSetupSceneComponent>(true), nullptr);
  EXPECT_EQ(panel->RankLevelDropDown.Get()->Options.size(), 1u);
  EXPECT_EQ(panel->SelectLevelKey(), std::string("BoardNone"));
  EXPECT_TRUE(panel->SetupDefendButton.Get()->IsInteractable());
  // The editor's panels draw over the board and its skewer, and no board
  // shows between them.
  {
    auto* builder = panel->GetSceneObject().Find("Builder");
    auto* bar = panel->GetSceneObject().Find("Bar");
    auto* skewer = world->Find("Board/Stick/Shape");
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(skewer, nullptr);
    int skewerAt = -1, builderAt = -1, barAt = -1, i = 0;
    for (const auto& d : Engine::BuildDrawList(*world)) {
      if (d.Sprite && &d.Sprite->GetSceneObject() == skewer) skewerAt = i;
      if (d.Widget && &d.Widget->GetSceneObject() == builder) builderAt = i;
      if (d.Widget && &d.Widget->GetSceneObject() == bar) barAt = i;
      ++i;
    }
    ASSERT_GE(skewerAt, 0);
    EXPECT_GT(builderAt, skewerAt);
    EXPECT_GT(barAt, skewerAt);
    EXPECT_NEAR(Box(*builder)[1], Box(*bar)[3], 0.5f) << "the builder sits on the bar";
    // Down the skewer's middle, wherever a panel lies over it, the player
    // sees the panel, and the panel hides what is under it (a translucent
    // one let the skewer show through).
    const auto stick = Engine::Testing::SeenBounds(*world, *skewer);
    ASSERT_GT(stick.height, 0.0f);
    int covered = 0;
    std::set<std::string> notOnTop, seeThrough;
    for (float y = stick.yMin() + 1; y < stick.yMax(); y += 4) {
      const Engine::Vector2 point{stick.Center().x, y};
      const bool underPanel = Engine::Testing::SeenBounds(*world, *builder).Contains(point) ||
                              Engine::Testing::SeenBounds(*world, *bar).Contains(point);
      if (!underPanel) continue;
      ++covered;
      const auto* top = Engine::Testing::TopmostDrawnAt(*world, point);
      if (!top || !(top == builder || top == bar || top->IsChildOf(*builder) || top->IsChildOf(*bar))) {
        notOnTop.insert(top ? Engine::Testing::PathOf(*top) : std::string("nothing"));
        continue;
      }
      const auto* image = top->GetComponent<Engine::Image>();
      if (!image || image->DrawnColor().a < 1.0f) seeThrough.insert(Engine::Testing::PathOf(*top));
    }
    EXPECT_GT(covered, 0) << "the skewer reaches under the panels";
    EXPECT_EQ(notOnTop, std::set<std::string>{}) << "drawn over the panels";
    EXPECT_EQ(seeThrough, std::set<std::string>{}) << "panels the skewer shows through";
  }
  panel->ChangeCardDeckButton.Get()->Press();
  world->Step(0.1);
  // The Defend toggle's caption is a bound text (it used to read "D*").
  {
    auto* toggle = panel->Defend.Get();
    ASSERT_NE(toggle, nullptr);
    auto* caption = toggle->GetSceneObject().Find("Label");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->GetComponent<TextBindComponent>(), nullptr);
    EXPECT_EQ(caption->GetComponent<Engine::Text>()->GetText(), "Defence");
  }
  Keep("DUDOD_DEFENSE_SCREENSHOT");
}

struct EditorLanguage {
  const char* language;
  const char* rankOption;
  const char* towerOption;
};

void PrintTo(const EditorLanguage& l, std::ostream* out) { *out << l.language; }

class DefenceEditorLanguages : public BattleEntryScene, public ::testing::WithParamInterface<EditorLanguage> {};

// The editor opened on the battle scene in a shipped language: the lists
// read the language's options (they were fixed Chinese in every language),
// and every caption of the builder and the bar is seen over the board and
// its skewer. A Chinese screen shows no Latin letters but the level's key.
TEST_P(DefenceEditorLanguages, TheEditorsCaptionsReadTheLanguageAndAreSeenOverTheBoard) {
  const auto& c = GetParam();
  Configure();
  const auto texts = ShippedTexts(c.language);
  ASSERT_GT(texts.size(), 100u) << "the language file";
  // The code's captions read the configuration, the bound ones the data
  // store: both get the language.
  int rows = 0;
  AddShippedTexts(data, texts, rows);
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  RegisterClientComponents(world->Components());
  RegisterDialogComponents(world->Components());
  Attach();
  ASSERT_TRUE(Engine::LoadResourcePack(*world, DataFolder() / "packs" / "ui").Loaded);
  Game::GamePlays::SetupDefenseSetup("BoardNone", 10);
  DefenseSetupDialog* panel = LoadTheBattleScene();
  ASSERT_NE(panel, nullptr) << "the battle scene's host lists the panel";
  ASSERT_TRUE(panel->GetComponent<PopUpWindowComponent>()->IsPoppedUp());

  const auto shown = [](const Engine::Dropdown* list) {
    return list && list->CaptionText.Get() ? list->CaptionText.Get()->GetText() : std::string("(no list)");
  };
  EXPECT_EQ(shown(panel->RankLevelDropDown.Get()), c.rankOption);
  EXPECT_EQ(shown(panel->TowerCountDropDown.Get()), c.towerOption);
  EXPECT_EQ(shown(panel->LevelDropDown.Get()), "BoardNone");
  // Every option of the two lists fits the list's caption on one line.
  for (const auto* list : {panel->RankLevelDropDown.Get(), panel->TowerCountDropDown.Get()}) {
    const auto* caption = list->CaptionText.Get();
    ASSERT_NE(caption, nullptr);
    const float width = caption->GetSceneObject().GetRectTransform()->GetRect().width;
    for (const auto& option : list->Options)
      EXPECT_LE(EstimatedLineWidth(option.Text, caption->FontSize), width) << "\"" << option.Text << "\"";
  }
  const bool chinese = std::string_view(c.language) != "en_us";
  int checked = 0;
  for (const char* part : {"Builder", "Bar"}) {
    auto* panelPart = panel->GetSceneObject().Find(part);
    ASSERT_NE(panelPart, nullptr) << part;
    std::vector<Engine::Text*> captions;
    panelPart->GetComponentsInChildren<Engine::Text>(captions);
    for (auto* text : captions) {
      const std::string& caption = text->GetText();
      const auto& o = text->GetSceneObject();
      SCOPED_TRACE(Engine::Testing::PathOf(o) + " \"" + caption + "\"");
      ++checked;
      EXPECT_SEEN(*world, &o);
      if (chinese && caption != "BoardNone") {
        const auto latin = [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; };
        EXPECT_TRUE(std::none_of(caption.begin(), caption.end(), latin)) << "an English caption on a Chinese screen";
      }
    }
  }
  EXPECT_GE(checked, 7) << "three lists and four buttons";
  if (const char* path = std::getenv("DUDOD_DEFENSE_LANGUAGE_SCREENSHOT")) {
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(std::string(path) + "." + c.language + ".png", &error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, DefenceEditorLanguages,
                         ::testing::Values(EditorLanguage{"en_us", "Rank 1", "10 towers"},
                                           EditorLanguage{"zh_cn", "1分段", "10个塔"},
                                           EditorLanguage{"zh_tw", "1分段", "10個塔"}),
                         [](const ::testing::TestParamInfo<EditorLanguage>& info) {
                           return std::string(info.param.language);
                         });

// The defence editor's head: the player's own plate reads the display name
// (an unnamed player is shown by id, not as a bare "Lv.1") and the level's
// tower goal counts the towers on the editor's board (its icon stood
// without a number).
TEST_F(BattleEntryScene, TheDefenceEditorNamesThePlayerAndCountsTheTowers) {
  Configure();
  Text("PlayerTitle", "{0}  Lv.{1}");
  Text("DefenseSetup_Btn_Edit", "Save");
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  RegisterClientComponents(world->Components());
  RegisterDialogComponents(world->Components());
  Attach();
  ASSERT_TRUE(Engine::LoadResourcePack(*world, DataFolder() / "packs" / "ui").Loaded);
  // A level whose goal is the towers, from the sample rules.
  std::string towerLevel;
  for (const auto& level : Infos::LevelInfoManager::Global().ToArray())
    if (level && std::dynamic_pointer_cast<Infos::LevelWinCondition_Battle>(level->WinCondition) && towerLevel.empty())
      towerLevel = level->Key;
  ASSERT_FALSE(towerLevel.empty()) << "the sample rules hold a tower level";
  game->PlayerName = std::string("");
  game->Id = 7001;
  game->CharacterLevel = 4;
  // The board reads the player through its own link to the cache, as the
  // application sets it.
  Game::BoardServices::SetDataCache(VavoviClientGlobal::DataCache());
  Game::GamePlays::SetupDefenseSetup(towerLevel, 10);
  DefenseSetupDialog* panel = LoadTheBattleScene();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->GetComponent<PopUpWindowComponent>()->IsPoppedUp());

  Engine::SceneObject* plate = world->Find("HudCanvas/OpponentInfoText");
  ASSERT_NE(plate, nullptr);
  EXPECT_SEEN(*world, plate);
  EXPECT_EQ(plate->GetComponent<Engine::Text>()->GetText(), "ID:7001  Lv.4");

  auto* goal = world->FindFirstOfType<Game::LevelGoalTowerComponent>(true);
  ASSERT_NE(goal, nullptr);
  ASSERT_NE(goal->Icon.Get(), nullptr);
  EXPECT_SEEN(*world, &goal->Icon.Get()->GetSceneObject());
  auto* digits = goal->GoalText.Get();
  ASSERT_NE(digits, nullptr);
  const std::string count = std::to_string(goal->RestTowerCount());
  EXPECT_GT(goal->RestTowerCount(), 0) << "the editor's board holds towers";
  std::size_t drawn = 0;
  for (const auto& glyph : digits->Images())
    if (glyph.Get() && glyph.Get()->GetSceneObject().ActiveInHierarchy()) {
      ++drawn;
      EXPECT_SEEN(*world, &glyph.Get()->GetSceneObject());
    }
  EXPECT_EQ(drawn, count.size()) << "the goal shows its " << count << " towers";
}

struct WindowShape {
  int width, height;
};

struct AssessmentLook {
  WindowShape shape;
  const char* language;
};

void PrintTo(const AssessmentLook& l, std::ostream* out) {
  *out << l.shape.width << "x" << l.shape.height << " " << l.language;
}

// Records the attack deck in the save as the client's deck service does:
// the deck already chosen is refused.
class SaveDecks final : public Vessa::RootObject, public Game::ICardDeckService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Testing.SaveDecks"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  Model::CardDeckTypes AttackCardDeck() const override {
    return VavoviClientGlobal::DataCache()->Data()->SelectedAttackCardDeck;
  }
  Model::CardDeckTypes DefendCardDeck() const override { return {}; }
  void UpdateFocusingCardDeck() override {}
  bool RequestChangeAttackCardDeck(Model::CardDeckTypes deck) override {
    if (deck == AttackCardDeck()) return false;
    VavoviClientGlobal::DataCache()->Data()->SelectedAttackCardDeck = deck;
    return true;
  }
  bool RequestChangeDefendCardDeck(Model::CardDeckTypes) override { return false; }
};

class ChallengeAssessmentScene : public BattleEntryScene, public ::testing::WithParamInterface<AssessmentLook> {
protected:
  // Every card of a hand in play, each with its box on the screen (pixels):
  // the card's group, which holds its face, as the main camera shows it.
  std::vector<std::pair<const Game::GamePetComponent*, Engine::Rect>> Cards(const char* list) {
    std::vector<std::pair<const Game::GamePetComponent*, Engine::Rect>> out;
    Engine::SceneObject* hand = world->Find(list);
    const Engine::Camera* camera = world->MainCamera();
    if (!hand || !camera) return out;
    std::vector<Game::GamePetComponent*> views;
    hand->GetComponentsInChildren(views);
    for (const auto* view : views) {
      const Engine::SceneObject* group = view->GetSceneObject().Find("Group");
      if (!group || !group->GetRectTransform()) continue;
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const auto& corner : group->GetRectTransform()->GetWorldCorners()) {
        const Engine::Vector3 p = camera->WorldToScreenPoint(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      out.emplace_back(view, Engine::Rect{x0, y0, x1 - x0, y1 - y0});
    }
    return out;
  }
  static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
  // Wholly inside, with half a pixel for rounding.
  static bool Within(const Engine::Rect& box, const Engine::Rect& area) {
    return box.width > 0 && box.height > 0 && box.xMin() >= area.xMin() - 0.5f && box.xMax() <= area.xMax() + 0.5f &&
           box.yMin() >= area.yMin() - 0.5f && box.yMax() <= area.yMax() + 0.5f;
  }
};

// Before the fight the player weighs both hands: every card of the chosen
// deck (for every deck choice and every card count a deck holds, up to six)
// and every card of the opponent lies wholly in what the camera shows, clear
// of the other cards, of the reward preview and of the assessment's panel,
// and the stick covers none of them; every button and deck toggle of the
// panel lies wholly on the screen. The panel once covered the player's hand
// but for slivers at its edges, and the preview the top of the opponent's
// cards; a sixth card lay beyond the screen's right edge, the stick stood
// across the middle card, and on the longest phones the panel's outer
// buttons ran past the screen's sides.
TEST_P(ChallengeAssessmentScene, BothHandsShowClearOfThePanels) {
  const WindowShape shape = GetParam().shape;
  Configure();
  for (const auto& row : Model::PlayerConfig::Default()->CharacterLevelConfigs) row->CardDeckCount = 5;
  int rows = 0;
  AddShippedTexts(data, ShippedTexts(GetParam().language), rows);
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  RegisterClientComponents(world->Components());
  RegisterDialogComponents(world->Components());
  {
    Engine::SdlSettings settings;
    settings.Offscreen = true;
    settings.Audio = false;
    settings.Width = shape.width;
    settings.Height = shape.height;
    std::string error;
    backend = Engine::SdlBackend::Create(settings, &error);
    ASSERT_TRUE(backend) << error;
    backend->Attach(*world);
    world->SetScreenSize(shape.width, shape.height);
  }
  ASSERT_TRUE(Engine::LoadResourcePack(*world, DataFolder() / "packs" / "ui").Loaded);

  // Six cards; deck n of the walk holds the first n (the last deck in use
  // is changed before it is chosen again).
  constexpr int kMaxCards = 6;
  std::vector<Vessa::NullableString> keys;
  for (int i = 0; i < kMaxCards; ++i) {
    const std::string key = "Pet_Card" + std::to_string(i);
    Pet(key);
    game->Pets.push_back(Card(key, 3, 1));
    keys.emplace_back(key);
  }
  game->EquipPetAttackSlots = kMaxCards;
  game->CardDecks.clear();
  for (int d = 0; d < 5; ++d) game->CardDecks.push_back(std::make_shared<Model::PlayerCardDeck>());
  const auto fill = [&](Model::CardDeckTypes deck, int n) {
    auto& cards = game->CardDecks[static_cast<std::size_t>(deck)]->Cards;
    cards.assign(keys.begin(), keys.begin() + n);
  };
  fill(Model::CardDeckTypes::E, 4);
  game->SelectedAttackCardDeck = Model::CardDeckTypes::E;
  game->Vitality = 50;
  VavoviClientGlobal::DataCache()->SetData(game);
  Game::BoardServices::SetDataCache(VavoviClientGlobal::DataCache());
  VavoviClientGlobal::DataCache()->SetServerTime(
      std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime(2026, 5, 1, 12, 0, 0)));
  auto decks = std::make_shared<SaveDecks>();
  keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Game::ICardDeckService>(
      std::static_pointer_cast<Game::ICardDeckService>(decks)));

  // The match's level: a challenge record over the sample rules' level.
  {
    auto challenge = std::make_shared<Model::LevelChallengeInfo>();
    data.Add("BoardNone", challenge);
    // No table id: the record's id is its key, the level's own.
    auto collection = std::make_shared<Vessa::DataCollection>(Vessa::NullableString("LevelChallenge"), std::nullopt);
    auto row = std::make_shared<Vessa::DataObject>(Vessa::NullableString("BoardNone"),
                                                   Vessa::NullableString("BoardNone"));
    row->Add(challenge);
    collection->AddDataObject(row);
    Vessa::DataStorage::AddCollection(collection, Vessa::DataConflictMode::Override);
  }
  auto match = std::make_shared<Model::BattleMatchInfo>();
  match->PlayerId = 42;
  match->PlayerName = std::string("Pepper Rival");
  match->PlayerCharLevel = 12;
  match->Level = std::string("BoardNone");
  match->Seed = 5;
  match->Score = 1200;
  for (int i = 0; i < 5; ++i) match->PlayerPets.push_back(Card(*keys[static_cast<std::size_t>(i)], 2, 1));
  Game::GamePlays::SetupChallengeBattle(match);
  LoadTheBattleScene();

  Engine::SceneObject* assessment = world->Find("ResultCanvas/AssessmentPanel");
  Engine::SceneObject* preview = world->Find("ResultCanvas/RewardPreview");
  ASSERT_NE(assessment, nullptr);
  ASSERT_NE(preview, nullptr);
  const Engine::Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
  // The cards are drawn by the main camera, into its band of the screen.
  ASSERT_NE(world->MainCamera(), nullptr);
  const Engine::Rect view = world->MainCamera()->PixelRect();
  const auto settle = [&] {
    Vavovi::DialogsTesting::StepFrames(*world, 90, 1.0 / 30);
  };
  // What the player sees with the deck holding `n` cards.
  const auto check = [&]() {
    const int n = static_cast<int>(VavoviClientGlobal::DataCache()->GetSelectedPets(game->SelectedAttackCardDeck).size());
    SCOPED_TRACE(testing::Message() << n << " cards in the deck");
    ASSERT_TRUE(assessment->ActiveInHierarchy()) << "the assessment is up";
    ASSERT_TRUE(preview->ActiveInHierarchy()) << "the reward preview is up";
    for (const char* path : {"Name", "Score/Caption", "Star1/Icon", "Star2/Icon", "Star3/Icon"})
      EXPECT_SEEN(*world, preview->Find(path));
    for (const char* path : {"StartButton/Label", "ExitButton/Label", "RefreshButton/Label", "Gold", "Vitality"})
      EXPECT_SEEN(*world, assessment->Find(path));
    // Every caption of both panels reads in the language and fits its box
    // on one line.
    for (Engine::SceneObject* panel : {assessment, preview}) {
      std::vector<Engine::Text*> captions;
      panel->GetComponentsInChildren<Engine::Text>(captions);
      for (const auto* text : captions) {
        const std::string& caption = text->GetText();
        SCOPED_TRACE(Engine::Testing::PathOf(text->GetSceneObject()) + " \"" + caption + "\"");
        EXPECT_FALSE(caption.empty());
        EXPECT_EQ(caption.find("ClientText."), std::string::npos) << "a key for a text";
        EXPECT_SEEN(*world, &text->GetSceneObject());
        EXPECT_LE(EstimatedLineWidth(caption, text->FontSize),
                  text->GetSceneObject().GetRectTransform()->GetRect().width);
      }
    }
    // Both panels, their buttons and deck toggles, wholly on the screen.
    for (Engine::SceneObject* panel : {assessment, preview}) {
      const Engine::Rect box = Engine::Testing::SeenBounds(*world, *panel);
      EXPECT_TRUE(Within(box, screen)) << Engine::Testing::PathOf(*panel) << " at x=" << box.x << ".." << box.xMax()
                                       << " of a screen " << shape.width << " wide";
    }
    for (const char* path : {"StartButton", "ExitButton", "RefreshButton", "Decks/AttackA", "Decks/AttackB",
                             "Decks/AttackC", "Decks/AttackD", "Decks/AttackE"}) {
      Engine::SceneObject* button = assessment->Find(path);
      ASSERT_NE(button, nullptr) << path;
      if (!button->ActiveInHierarchy()) continue;
      const Engine::Rect box = Engine::Testing::SeenBounds(*world, *button);
      EXPECT_TRUE(Within(box, screen)) << path << " at x=" << box.x << ".." << box.xMax() << " of a screen "
                                       << shape.width << " wide";
    }
    const Engine::Rect panels[] = {Engine::Testing::SeenBounds(*world, *assessment),
                                   Engine::Testing::SeenBounds(*world, *preview)};
    // The stick draws nowhere near a card or the panels' captions.
    const Engine::Rect stick = Engine::Testing::SeenBounds(*world, *world->Find("Board/Stick/Shape"));
    std::vector<Engine::Rect> captions;
    for (Engine::SceneObject* panel : {assessment, preview}) {
      std::vector<Engine::Text*> texts;
      panel->GetComponentsInChildren<Engine::Text>(texts);
      for (const auto* text : texts) captions.push_back(Engine::Testing::SeenBounds(*world, text->GetSceneObject()));
    }
    for (const auto& caption : captions) EXPECT_FALSE(Overlap(stick, caption)) << "the stick over a caption";
    int shownMine = 0;
    for (const char* list : {"Board/MyPetList", "Board/DefenderPetList"}) {
      const auto cards = Cards(list);
      for (std::size_t i = 0; i < cards.size(); ++i) {
        const Engine::Rect& box = cards[i].second;
        SCOPED_TRACE(testing::Message() << list << " card at x=" << box.x << " y=" << box.y << " " << box.width
                                        << "x" << box.height << " in a view " << view.x << ".." << view.xMax()
                                        << " by " << view.y << ".." << view.yMax());
        EXPECT_TRUE(Within(box, view)) << "a card beyond the view's edge";
        for (const auto& panel : panels) EXPECT_FALSE(Overlap(box, panel)) << "a card under a panel";
        EXPECT_FALSE(Overlap(box, stick)) << "the stick across a card";
        for (std::size_t j = i + 1; j < cards.size(); ++j)
          EXPECT_FALSE(Overlap(box, cards[j].second)) << "two cards on top of each other";
        if (std::string_view(list) == "Board/MyPetList") ++shownMine;
      }
    }
    // The hand shows the chosen deck: its cards and no other.
    const auto hand = world->Find("Board")->GetComponent<Game::BoardComponent>()->MyPetListMain();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->AllPets().size(), static_cast<std::size_t>(n));
    EXPECT_EQ(shownMine, n) << "the player sees the chosen deck's cards";
  };
  settle();
  check();
  // Each deck chosen in turn by its toggle, holding 0 to 6 cards.
  const Model::CardDeckTypes order[] = {Model::CardDeckTypes::A, Model::CardDeckTypes::B, Model::CardDeckTypes::C,
                                        Model::CardDeckTypes::D, Model::CardDeckTypes::E};
  const char* toggles[] = {"AttackA", "AttackB", "AttackC", "AttackD", "AttackE"};
  for (int n = 0; n <= kMaxCards; ++n) {
    const int d = n % 5;
    fill(order[d], n);
    Engine::SceneObject* toggleObject = assessment->Find(std::string("Decks/") + toggles[d]);
    ASSERT_NE(toggleObject, nullptr);
    EXPECT_SEEN(*world, toggleObject->Find("Letter"));
    auto* toggle = toggleObject->GetComponent<Engine::Toggle>();
    ASSERT_NE(toggle, nullptr);
    toggle->SetIsOn(true);
    settle();
    EXPECT_EQ(game->SelectedAttackCardDeck, order[d]);
    EXPECT_EQ(VavoviClientGlobal::DataCache()->GetSelectedPets(order[d]).size(), static_cast<std::size_t>(n));
    check();
  }
  if (const char* path = std::getenv("DUDOD_ASSESSMENT_SCREENSHOT")) {
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(std::string(path) + "." + std::to_string(shape.width) + "x" +
                                            std::to_string(shape.height) + "." + GetParam().language + ".png",
                                        &error))
        << error;
  }
  // The fight starts: the stick comes up to its rest, where the idle stick
  // stays; left below it, it would only sink further.
  auto* boardView = world->Find("Board")->GetComponent<Game::BoardComponent>();
  Game::StickComponent* stickView = boardView->StickComponentMain();
  ASSERT_NE(stickView, nullptr);
  EXPECT_LT(stickView->StickLocalY(), stickView->GetStickInitialY()) << "the stick waits below";
  boardView->BoardMain()->HandleAssessmentStart();
  settle();
  EXPECT_FLOAT_EQ(stickView->StickLocalY(), stickView->GetStickInitialY());
  EXPECT_FLOAT_EQ(stickView->GetTransform().LocalPosition().x, stickView->GetStickStartX());
}

INSTANTIATE_TEST_SUITE_P(
    WindowShapesAndLanguages, ChallengeAssessmentScene,
    ::testing::ValuesIn([] {
      std::vector<AssessmentLook> looks;
      // dudod's window, the battle tests' own, a little wider and a little
      // taller than 9:16, 2:3 (the camera's own ratio, where it shows the
      // least width), 20:9 and 21:9 at two sizes, a tablet, the long
      // phones, a square window and a landscape one.
      for (const WindowShape shape :
           {WindowShape{720, 1280}, WindowShape{360, 640}, WindowShape{180, 320}, WindowShape{720, 1260},
            WindowShape{720, 1300}, WindowShape{1200, 1800}, WindowShape{720, 1134}, WindowShape{768, 1024},
            WindowShape{360, 780}, WindowShape{600, 800}, WindowShape{1080, 2340}, WindowShape{1080, 2400},
            WindowShape{720, 1680}, WindowShape{1080, 2520}, WindowShape{1024, 1024}, WindowShape{1280, 720}})
        for (const char* language : {"en_us", "zh_cn", "zh_tw"}) looks.push_back({shape, language});
      return looks;
    }()),
    [](const ::testing::TestParamInfo<AssessmentLook>& info) {
      return std::to_string(info.param.shape.width) + "x" + std::to_string(info.param.shape.height) + "_" +
             info.param.language;
    });

}  // namespace
}  // namespace Vavovi
