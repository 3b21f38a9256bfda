// From the protection cat's window to the defence editor, as the packs and
// the battle scene build them: the window's button makes the defence setup
// of the player's band and closes the door to the battle scene; the battle
// scene's board view then enters the editor and its panel opens.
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
#include "game/board/game_plays.h"
#include "game/board/setups/replay_setups.h"
#include "game/pieces/board_matching.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/screens/screen_components.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/config/game_config.h"
#include "model/pets/stick_records.h"
#include "model/config/player_config.h"
#include "model/player/state_records.h"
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
    for (int i = 0; i < 60; ++i) world->Step(1.0 / 30);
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
  for (int i = 0; i < 8; ++i) world->Step(0.1);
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

}  // namespace
}  // namespace Vavovi
