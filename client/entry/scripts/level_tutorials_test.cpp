// The first main levels' lessons (data/scripts/first_level.js and
// second_level.js, the scripts the built-in pack gives M.1 and M.2) played
// on the battle scene itself, on the levels of the built-in rules and the
// pack's fixed seeds: the level's controller runs in the controller module,
// the board's events reach it, its messages open in the scene's piece
// message window and its finger in the scene's finger window, and every tap
// goes through the engine's pointer: the glowing cell, the cells that make
// three of a kind, each message's button and the action area that ends
// the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/app/zozad.h"
#include "client/app/window_manager_component.h"
#include "client/entry/board_view_application.h"
#include "client/entry/client_components.h"
#include "client/viewobjects/gui_service.h"
#include "framework/reactive/rez_mapper.h"
#include "client/entry/controller_sub_system.h"
#include "client/entry/finger_tips_component.h"
#include "client/ui/dialogs/aspect_fit.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_storage.h"
#include "framework/engine/js_controller.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "game/board/board_matching.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/pieces/logic/logic_registry.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/battle_view_components.h"
#include "game/view/board_view/board_component.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/screens/magic_items.h"
#include "game/view/screens/window_components.h"
#include "game/view/stick/stick_component.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/stick_records.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/board/battle_harness.h"
#include "testing/board/moves_doubles.h"
#include "testing/seen/seen.h"

namespace Vavovi {
namespace {

using Game::BoardComponent;
using Game::DudodBoard;
using Game::GamePlays;

constexpr const char* kMessageText = "DialogCanvas/PieceMessage/Content/Message";
constexpr const char* kNextButton = "DialogCanvas/PieceMessage/Content/NextButton";
constexpr const char* kPicture = "DialogCanvas/PieceMessage/Content/Picture";
constexpr const char* kWindow = "DialogCanvas/PieceMessage/Content";
// The most a lesson's message leaves empty on either side of it, in pixels
// of the reference screen.
constexpr float kTextMargin = 32.0f;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The GUI module's window manager, as the board asks it whether a window
// is open: the scene's own.
class SceneGui final : public Vessa::RootObject, public Functions::IGuiService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&Functions::IGuiService::StaticType()};
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Testing.SceneGui", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  Functions::IWindowManager* WindowManager() const override { return Manager.Get(); }
  Engine::Ref<WindowManagerComponent> Manager;
};

class LevelTutorials : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Game::Testing::LoadMovesRules((std::filesystem::path(DUDOD_DATA_FOLDER) / "rules/DudodDirro.xml").c_str());
    Game::PieceLogic::RegisterPieceLogics();
    GamePlays::ResetForTests();
    Game::BoardMatching::Register([] { return std::make_unique<Game::Testing::RunMatcher>(); });
    auto tree = Vessa::Rez::RezTree::Global();
    tree->SetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath), 1.0f);
    tree->SetData<bool>(Vessa::Rez::RezPath("System.ApplicationStarted"), true);

    // The lesson's texts, by the keys the script asks for.
    for (const char* key : {"Tutorial_TapPiece", "Tutorial_ThreeOfAKind", "Tutorial_EndMove", "Tutorial_Stones",
                            "MagicItem_ClearStick", "MagicItem_ClearOne", "MagicItem_AllPieceRandom",
                            "MagicItem_AddStep", "MagicItem_ClearKind"}) {
      auto text = std::make_shared<Model::ClientTextInfo>();
      text->Text = std::string("text of ") + key;
      texts.Add(std::string("ClientText.") + key, text);
    }
    // The scripts as the built-in pack stores them: one raw row of a table.
    for (const auto& [controller, file] : {std::pair{"Tutorial.FirstLevel", "first_level.js"},
                                           std::pair{"Tutorial.SecondLevel", "second_level.js"},
                                           std::pair{"Tutorial.ItemLevel", "item_level.js"}}) {
      const std::string script = ReadFile(std::filesystem::path(DUDOD_SAMPLE_SCRIPTS) / file);
      ASSERT_FALSE(script.empty()) << file;
      auto table = std::make_shared<Vessa::DataCollection>(controller, std::string(controller) + ".Table");
      table->AddRawData(std::make_shared<Vessa::RawStringData>("Script", Vessa::NullableString(script)));
      Vessa::DataStorage::AddCollection(table, Vessa::DataConflictMode::Override);
    }
    Vessa::Extensions::JsControllerManager::Initialize();
    ControllerSubSystem::AddScriptCatalogues(*Vessa::Extensions::JsControllerManager::Environment());
  }
  // The level of the built-in rules on its fixed seed, its script running.
  void Play(const char* level, std::int32_t seed, const char* controller) {
    auto setup = std::make_shared<Game::Testing::BattleSetup>();
    setup->Level = std::make_shared<Infos::LevelInfo>(*Infos::LevelInfoManager::Global().GetInfo(level, true));
    setup->Level->FillRandomFood = true;
    setup->Steps = 20;
    setup->GameSeed = seed;
    setup->Stick = std::make_shared<Model::StickInfo>();
    setup->Stick->StickLength = 7;
    setup->Stick->IsStartupStick = true;
    GamePlays::SetupLevel(setup);

    // The board's moves wait while a window is open, as in the client.
    application = ProvideBoardViewApplication();
    gui = std::make_shared<SceneGui>();
    guiProvided = Vessa::Rez::RezMapper::Global()->Provide<Functions::IGuiService>(
        std::static_pointer_cast<Functions::IGuiService>(gui));

    Engine::WorldSettings settings;
    settings.FrameDelta = 1.0 / 60.0;
    settings.RandomSeed = 3;
    world = std::make_unique<Engine::World>(settings);
    Game::RegisterBattleViewComponents(world->Components());
    RegisterClientComponents(world->Components());
    // The client's camera fit: the board is drawn at the size a player sees.
    world->Components().Register<AspectFitComponent>("AspectFitComponent");
    // The pieces' pictures; the finger and the windows' mask are the client
    // pack's templates.
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs/battle").Loaded);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs/cards").Loaded);
    world->Scenes().SetFolder(DUDOD_SCENE_FOLDER);
    ASSERT_TRUE(world->LoadScene("Vavovi"));
    auto* effects = world->Find("EffectTable")->GetComponent<Game::EffectTypeComponent>();
    Engine::SceneObject* templates = effects->PieceObjectType->Parent();
    world->GetResources().AddTemplate("Pieces/Piece_Miss", templates->Find("Pieces/Piece_Miss")->GetRef(), true);
    view = world->Find("Board")->GetComponent<BoardComponent>();
    ASSERT_NE(view, nullptr);
    auto* manager = world->FindFirstOfType<WindowManagerComponent>(true);
    ASSERT_NE(manager, nullptr);
    gui->Manager = manager->GetRefAs<WindowManagerComponent>();

    events = Zozad::Get().DoControllerEvent.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&)>(
        [this](const Vessa::NullableString& key) { seen.push_back(key.value_or("")); }));
    module = std::make_shared<ControllerSubSystem>();
    module->Attach();
    module->LevelController(Vessa::Extensions::JsControllerManager::GetController(controller));
    ASSERT_TRUE(module->LevelController()) << "the script runs";
  }
  void TearDown() override {
    if (module) module->Detach();
    module.reset();
    if (events) events->Dispose();
    world.reset();
    if (guiProvided) guiProvided->Dispose();
    if (application) application->Dispose();
    Vessa::Extensions::JsControllerManager::ClearPrograms();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Game::BoardMatching::Clear();
    GamePlays::ResetForTests();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  DudodBoard& Board() { return *view->BoardMain(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }
  // Frames until `done`, at most `max`; whether it came.
  template <class F>
  bool Until(F done, int max = 3000) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      world->Step();
    }
    return done();
  }
  std::string Step() {
    auto* js = dynamic_cast<Vessa::Extensions::JsController*>(module->LevelController().get());
    if (!js) return "?";
    // The answer holds the text: keep it while it is read.
    const auto value = js->Engine().Eval("step");
    const std::string* step = value.TryGet<std::string>();
    return step ? *step : "?";
  }
  Engine::SceneObject* Shown(const char* path) {
    Engine::SceneObject* o = world->Find(path);
    return o && o->ActiveInHierarchy() ? o : nullptr;
  }
  // A quick tap through the engine's pointer, then a few frames.
  void Tap(Engine::Vector2 at) {
    world->GetInput().MovePointer(at);
    world->GetInput().PressPointer(at);
    Frames(2);
    world->GetInput().ReleasePointer(at);
    Frames(3);
  }
  Engine::Vector2 CellPoint(float u, float v) {
    const Engine::Vector3 at = view->GetTransform().TransformPoint({u + 0.5f, -v - 0.5f, 0});
    const Engine::Vector3 screen = world->MainCamera()->WorldToScreenPoint(at);
    return {screen.x, screen.y};
  }
  Engine::Vector2 WidgetPoint(const char* path) {
    return Engine::Canvas::WorldToScreenPoint(nullptr, world->Find(path)->GetTransform().Position());
  }
  // The screen rectangle of the board's cells from (u0, v0) to (u1, v1).
  Engine::Rect CellsRect(int u0, int v0, int u1, int v1) {
    const Engine::Vector3 a = world->MainCamera()->WorldToScreenPoint(
        view->GetTransform().TransformPoint({static_cast<float>(u0), static_cast<float>(-v0), 0}));
    const Engine::Vector3 b = world->MainCamera()->WorldToScreenPoint(
        view->GetTransform().TransformPoint({static_cast<float>(u1 + 1), static_cast<float>(-v1 - 1), 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  Engine::Rect Drawn(const char* path) {
    Engine::SceneObject* o = Shown(path);
    return o ? Engine::Testing::SeenBounds(*world, *o) : Engine::Rect{};
  }
  // What a lesson's message must leave in sight: the whole board (the
  // glowing cell, the pieces to tap, the stones) and the stick, whose tip
  // takes the pieces; then the finger and the prompts that end a move,
  // while they are shown.
  std::vector<std::pair<std::string, Engine::Rect>> LessonParts() {
    std::vector<std::pair<std::string, Engine::Rect>> parts = {{"the board", CellsRect(0, 0, 7, 7)},
                                                               {"the stick", Drawn("Board/Stick/Shape")}};
    if (auto* fingers = world->FindFirstOfType<FingerTipsComponent>(true); fingers && fingers->Count() > 0)
      parts.emplace_back("the finger", Engine::Testing::SeenBounds(*world, *fingers->GuideFingerWindow.Get()->GetChild(0)));
    for (const char* prompt : {"Hud/FinishIndicator", "Hud/StickOperation/Text"}) {
      const Engine::Rect drawn = Drawn(prompt);
      if (drawn.width > 0 && drawn.height > 0) parts.emplace_back(prompt, drawn);
    }
    return parts;
  }
  // The board's pieces drawn over the lesson's dark layer: what glows for
  // the player, each by its drawn box.
  std::vector<Engine::Rect> Glowing() {
    std::vector<Engine::Rect> out;
    bool over = false;
    for (const Engine::DrawItem& d : Engine::BuildDrawList(*world)) {
      const Engine::SceneObject* owner = Engine::ItemOwner(d);
      if (!owner) continue;
      const std::string path = Engine::Testing::PathOf(*owner);
      if (path == "Hud/BlackScreen") over = true;
      else if (over && path.rfind("Board/PieceSpace/", 0) == 0) out.push_back(Engine::ItemBounds(d));
    }
    return out;
  }
  // What glows once a lesson's message is confirmed, against what its text
  // names: `cell` the one glowing piece it names, or none.
  void ExpectGlowing(const char* text, const Engine::Rect* cell) {
    SCOPED_TRACE(text);
    // The dark layer's fade, in or out.
    Frames(60);
    const auto glowing = Glowing();
    ASSERT_EQ(glowing.size(), cell ? 1u : 0u) << "pieces glow over the dark layer";
    if (cell) {
      EXPECT_TRUE(cell->Contains(glowing[0].Center())) << "the glowing piece is the one to tap";
    }
  }
  static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
  static bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
  }
  // Confirms the message on show: the player reads it whole on the screen
  // beside what it talks about, then taps its button.
  void ConfirmMessage(const std::string& text) {
    ASSERT_TRUE(Until([&] { return Shown(kNextButton) != nullptr; })) << "the message \"" << text << "\" opens";
    Frames(30);  // opened
    const auto* message = Shown(kMessageText)->GetComponent<Engine::Text>();
    EXPECT_EQ(message->GetText(), text);
    EXPECT_SEEN(*world, &message->GetSceneObject());
    EXPECT_SEEN(*world, Shown(kNextButton)->GetChild(0));
    const Engine::Rect screen{0, 0, static_cast<float>(world->ScreenWidth()), static_cast<float>(world->ScreenHeight())};
    const Engine::Rect window = Drawn(kWindow);
    ASSERT_GT(window.width * window.height, 0) << text;
    EXPECT_TRUE(Inside(window, screen)) << "\"" << text << "\" lies whole on the screen";
    for (const char* part : {kMessageText, kNextButton, kPicture}) {
      if (!Shown(part)) continue;
      EXPECT_TRUE(Inside(Drawn(part), window)) << part << " inside its window";
    }
    // An opaque body, the message across the whole of it or of what the
    // picture leaves, centred there (the first lesson's once sat right of an
    // empty place; a narrow label broke Chinese words and left a character
    // alone on its last line).
    EXPECT_EQ(Shown(kWindow)->GetComponent<Engine::Image>()->GetColor().a, 1.0f) << "the body is opaque";
    const Engine::Rect label = Drawn(kMessageText);
    const float from = Shown(kPicture) ? Drawn(kPicture).xMax() : window.xMin();
    const float leftGap = label.xMin() - from, rightGap = window.xMax() - label.xMax();
    EXPECT_GE(leftGap, 0.0f) << "\"" << text << "\" clears the picture";
    EXPECT_NEAR(leftGap, rightGap, 2.0f) << "\"" << text << "\" is centred in its place";
    EXPECT_LE(std::max(leftGap, rightGap), kTextMargin) << "\"" << text << "\" fills its place, "
                                                          << label.width << " px of " << window.width;
    if (Engine::SceneObject* picture = Shown(kPicture)) {
      EXPECT_SEEN(*world, picture);
      EXPECT_NE(picture->GetComponent<Engine::Image>()->GetSprite(), nullptr) << "a picture is drawn where shown";
    }
    for (const auto& [name, rect] : LessonParts()) {
      ASSERT_GT(rect.width * rect.height, 0) << name << " is drawn";
      EXPECT_FALSE(Overlap(window, rect)) << "\"" << text << "\" covers " << name;
    }
    const auto oks = Count("Vavovi.Functions.TutorialOK");
    Tap(WidgetPoint(kNextButton));
    EXPECT_EQ(Count("Vavovi.Functions.TutorialOK"), oks + 1) << "its button confirms it";
    EXPECT_TRUE(Until([&] { return Shown(kNextButton) == nullptr; }, 120)) << "and closes it";
  }
  std::size_t Count(const std::string& key) const { return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), key)); }
  std::string KeyAt(int u, int v) {
    const std::string* key = Board().LayerMain().GetPieceTypeId(u, v);
    return key ? *key : "-";
  }

  Model::Testing::FakeModelData texts;
  std::shared_ptr<Vessa::IDisposable> application;
  std::shared_ptr<SceneGui> gui;
  std::shared_ptr<Vessa::IDisposable> guiProvided;
  std::unique_ptr<Engine::World> world;
  BoardComponent* view = nullptr;
  std::shared_ptr<ControllerSubSystem> module;
  std::shared_ptr<Vessa::IDisposable> events;
  std::vector<std::string> seen;
};

TEST_F(LevelTutorials, TeachesATapThreeOfAKindAndTheMovesEndOnTheBoardsOwnEvents) {
  ASSERT_NO_FATAL_FAILURE(Play("M.1", 101, "Tutorial.FirstLevel"));
  // The first step begins with the first lesson.
  ConfirmMessage("text of Tutorial_TapPiece");
  EXPECT_EQ(Step(), "tap");

  // The glowing cell and its finger; a tap elsewhere takes nothing.
  ASSERT_TRUE(Until([&] { return Board().IsInIdleState(); }));
  // "Tap the glowing piece": one piece glows, the one the finger points at.
  const Engine::Rect tapped = CellsRect(1, 7, 1, 7);
  ASSERT_NO_FATAL_FAILURE(ExpectGlowing("text of Tutorial_TapPiece", &tapped));
  auto* fingers = world->FindFirstOfType<FingerTipsComponent>(true);
  ASSERT_NE(fingers, nullptr);
  ASSERT_EQ(fingers->Count(), 1) << "one finger points at the cell";
  Engine::SceneObject* finger = fingers->GuideFingerWindow.Get()->GetChild(0);
  Frames(20);
  EXPECT_SEEN(*world, finger);
  // While the finger points, the board's hint circles the finger's cell or
  // nothing, through two of its rounds (it once circled another run).
  const Engine::Vector2 pointed = CellPoint(1.0f, 7.0f);
  const float cell = CellPoint(2.0f, 7.0f).x - pointed.x;
  for (int frame = 0; frame < static_cast<int>(2 * DudodBoard::Duration_Hint * 60); ++frame) {
    Frames(1);
    const Engine::SceneObject* circle = Shown("Hud/PierceIndicator");
    if (!circle) continue;
    const Engine::Vector3 at = world->MainCamera()->WorldToScreenPoint(circle->GetTransform().Position());
    ASSERT_LT(std::abs(at.x - pointed.x), cell / 2) << "the hint circles another column than the finger's, frame "
                                                    << frame;
  }
  auto stick = Board().StickMain();
  ASSERT_TRUE(stick);
  Tap(CellPoint(4.0f, 7.0f));
  Frames(30);
  EXPECT_EQ(stick->PieceCountStep(), 0) << "only the glowing cell may be tapped";
  const std::string first = KeyAt(1, 7);
  Tap(CellPoint(1.0f, 7.0f));
  ASSERT_TRUE(Until([&] { return stick->PieceCountStep() > 0; }));

  // Taken: the finger goes and the second lesson opens.
  ConfirmMessage("text of Tutorial_ThreeOfAKind");
  EXPECT_EQ(fingers->Count(), 0);
  EXPECT_EQ(Step(), "triple");
  ASSERT_NO_FATAL_FAILURE(ExpectGlowing("text of Tutorial_ThreeOfAKind", nullptr));

  // Two more of its kind, put in the bottom row, make three on the stick.
  ASSERT_TRUE(Until([&] { return Board().IsInIdleState() && !world->Find("Board/Stick")->GetComponent<Game::StickComponent>()->IsStickAutomationWorking(); }));
  for (int u : {3, 5}) {
    auto& layer = Board().LayerMain();
    if (auto old = layer.PickPiece(u, 7)) old->Destroy();
    layer.SetPiece(u, 7, Board().CreatePiece(first), false, Engine::Ease::Linear, 0, 0, false, nullptr);
  }
  Frames(10);
  for (int u : {3, 5}) {
    ASSERT_TRUE(Until([&] { return Board().IsInIdleState(); }));
    Tap(CellPoint(static_cast<float>(u), 7.0f));
    Frames(60);
  }
  ASSERT_TRUE(Until([&] { return Count("Vavovi.Functions.StickMatched") > 0; })) << "three of a kind pop";

  // Then the last lesson, and the tap below the board ends the move.
  ConfirmMessage("text of Tutorial_EndMove");
  EXPECT_EQ(Step(), "end");
  ASSERT_NO_FATAL_FAILURE(ExpectGlowing("text of Tutorial_EndMove", nullptr));
  const auto stepsBefore = Board().StepRest;
  ASSERT_TRUE(Until([&] { return Board().IsInIdleState() && Board().CanUserMove(); }));
  // The action area: the middle of the rows under the board's next one.
  Tap(CellPoint(3.5f, 9.5f));
  ASSERT_TRUE(Until([&] { return Count("Vavovi.Functions.LevelFinishStep") > 0; })) << "the move ends";
  EXPECT_EQ(Board().StepRest, stepsBefore - 1);
  EXPECT_EQ(Step(), "done");
}

TEST_F(LevelTutorials, TheSecondLevelShowsAStoneAndWhatBreaksItBeforeTheFirstMove) {
  ASSERT_NO_FATAL_FAILURE(Play("M.2", 1, "Tutorial.SecondLevel"));
  ASSERT_TRUE(Until([&] { return Shown(kNextButton) != nullptr; })) << "the message opens";
  Frames(30);
  Engine::SceneObject* picture = Shown(kPicture);
  ASSERT_NE(picture, nullptr) << "with the stone's picture";
  EXPECT_SEEN(*world, picture);
  EXPECT_NE(picture->GetComponent<Engine::Image>()->GetSprite(), nullptr);
  EXPECT_EQ(KeyAt(1, 0), "Piece_Stone1") << "the stones it names are on the board";
  ConfirmMessage("text of Tutorial_Stones");
  EXPECT_EQ(Step(), "done");
  ASSERT_NO_FATAL_FAILURE(ExpectGlowing("text of Tutorial_Stones", nullptr));
  // Nothing more is said: the player moves.
  ASSERT_TRUE(Until([&] { return Board().IsInIdleState() && Board().CanUserMove(); }));
  EXPECT_EQ(Shown(kNextButton), nullptr);
}

// The fifth level's script shows the item bar once the first step is dealt:
// each of its buttons is seen with its name and the count owned (none in
// this save), and no window of the level lies over it.
TEST_F(LevelTutorials, TheFifthLevelShowsTheItemBarWithEachItemsNameAndCount) {
  ASSERT_NO_FATAL_FAILURE(Play("M.5", 1, "Tutorial.ItemLevel"));
  ASSERT_TRUE(Until([&] { return Count("Vavovi.Functions.LevelInitializeStep") > 0; }));
  ASSERT_TRUE(Until([&] { return Board().IsInIdleState() && Board().CanUserMove(); }));
  Frames(2);
  auto* bar = world->FindFirstOfType<Game::GameMagicItemList>(true);
  ASSERT_NE(bar, nullptr);
  const Game::MagicBaseComponent* buttons[] = {bar->ClearStick.Get(), bar->ClearOne.Get(), bar->AllPieceRandom.Get(),
                                               bar->AddStep.Get(), bar->ClearKind.Get()};
  for (const Game::MagicBaseComponent* button : buttons) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->GetSceneObject().Name());
    EXPECT_SEEN(*world, &button->GetSceneObject());
    const Game::GameMagicItem* item = button->MagicItem();
    ASSERT_NE(item, nullptr);
    const Engine::Text* name = item->SkillNameText.Get();
    const Engine::Text* count = item->CardNumText.Get();
    ASSERT_NE(name, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(name->GetText(), "text of " + item->Name.substr(std::string("ClientText.").size()));
    EXPECT_EQ(count->GetText(), "0");
    EXPECT_SEEN(*world, &name->GetSceneObject());
    EXPECT_SEEN(*world, &count->GetSceneObject());
  }
}

}  // namespace
}  // namespace Vavovi
