// The windows that end a battle against the head-up display's bar, on the
// battle scene as the client builds it: every pack loaded, every component
// of the client registered, so the main camera is fitted to the screen as
// it is in dudod. The bar is drawn by that camera, whose band and view
// follow the screen's ratio, while the windows' canvases keep the whole
// reference box on the screen: the two meet at a different height on
// every window shape wider than 9:16. A
// window covers the bar wholly or leaves it wholly (the win window once
// left a sliver of the bar above its top and the lose window covered the
// bar's foot), and its buttons are seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "apps/dudod/battle_scene_fixture_test.h"
#include "client/app/pop_up_window_component.h"
#include "framework/data/data_storage.h"
#include "framework/engine/localization_manager.h"
#include "model/config/client_text_info.h"
#include "model/player/player_records.h"
#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "game/view/stick/stick_component.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace {

// A window: its body, the buttons a player taps on it (their captions,
// which the code writes as it opens, are held here) and whether it is a
// window of the ui pack, opened as the dialog host opens it.
struct Window {
  const char* Body;
  std::vector<const char*> Buttons;
  const char* Template;
};

Engine::SceneObject* ChildNamed(Engine::SceneObject* parent, const std::string& name) {
  for (int i = 0; parent && i < parent->ChildCount(); ++i)
    if (parent->GetChild(i)->Name() == name) return parent->GetChild(i);
  return nullptr;
}

// A path under `root`, each step a child by name: hidden objects included.
Engine::SceneObject* PathUnder(Engine::SceneObject* root, const std::string& path) {
  Engine::SceneObject* at = root;
  std::size_t from = 0;
  while (at && from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    at = ChildNamed(at, path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return at;
}

using Vavovi::Testing::kShapes;
using Vavovi::Testing::Shape;
using ResultWindowsFit = Vavovi::Testing::BattleSceneTest;

TEST_F(ResultWindowsFit, EachWindowAfterABattleCoversTheHudsBarWhollyOrLeavesItWhollyAtEveryShape) {
  const Window windows[] = {
      {"ResultCanvas/WinPanel", {"OkButton/Label"}, nullptr},
      {"ResultCanvas/LosePanel", {"BackButton/Label"}, nullptr},
      // Its side buttons ran off the longest phones' sides while the result
      // canvas matched the screen's height.
      {"ResultCanvas/AssessmentPanel", {"RefreshButton/Label", "StartButton/Label", "ExitButton/Label"}, nullptr},
      {"Panel", {"NextButton/Label"}, "Dialogs/ChestGet"},
      {"Panel", {"CharacterPanel/NextButton/Label"}, "Dialogs/Levelup"},
  };
  Engine::SceneObject* bar = world->Find("Hud/MainBody");
  ASSERT_NE(bar, nullptr);
  Engine::SceneObject* dialogs = world->Find("DialogCanvas/Dialogs");
  ASSERT_NE(dialogs, nullptr);
  // The door the scene starts behind has opened off the screen by the
  // battle's end.
  Engine::SceneObject* door = ChildNamed(dialogs, "Door(Clone)");
  ASSERT_NE(door, nullptr);
  door->SetActive(false);
  for (const Window& w : windows) {
    // The window as it opens: a scene window shown, a pack's window cloned
    // under the dialog canvas.
    Engine::SceneObject* root = nullptr;
    Engine::SceneObject* body = nullptr;
    if (w.Template) {
      const Engine::SceneObject* original = world->GetResources().FindTemplate(w.Template);
      ASSERT_NE(original, nullptr) << w.Template;
      root = world->Instantiate(original, dialogs);
      ASSERT_NE(root, nullptr) << w.Template;
      root->SetActive(true);
      body = PathUnder(root, w.Body);
    } else {
      const std::string path = w.Body;
      const std::size_t slash = path.find('/');
      body = PathUnder(world->Find(path.substr(0, slash)), path.substr(slash + 1));
      root = body;
    }
    ASSERT_NE(body, nullptr) << w.Body;
    std::vector<Engine::SceneObject*> buttons;
    for (const char* name : w.Buttons) {
      Engine::SceneObject* button = PathUnder(w.Template ? root : body, name);
      ASSERT_NE(button, nullptr) << name;
      for (Engine::SceneObject* o = button; o && o != root; o = o->Parent()) o->SetActive(true);
      if (auto* text = button->GetComponent<Engine::Text>(); text && text->GetText().empty()) text->SetText("OK");
      buttons.push_back(button);
    }
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(testing::Message() << (w.Template ? w.Template : w.Body) << " at " << shape.Width << "x"
                                      << shape.Height);
      world->SetScreenSize(shape.Width, shape.Height);
      // The fit follows the screen on the next frame; the windows are
      // measured as they stand, before any component of theirs hides
      // one that waits on data this scene has not got.
      root->SetActive(false);
      world->Step();
      world->Step();
      root->SetActive(true);
      ASSERT_TRUE(body->ActiveInHierarchy());
      const Engine::Rect drawnBar = Engine::Testing::SeenBounds(*world, *bar);
      ASSERT_GT(drawnBar.width, 0.0f);
      const Engine::Rect window = Engine::Testing::SeenBounds(*world, *body);
      ASSERT_GT(window.width, 0.0f);
      const bool covers = window.xMin() <= drawnBar.xMin() && window.xMax() >= drawnBar.xMax() &&
                          window.yMin() <= drawnBar.yMin() && window.yMax() >= drawnBar.yMax();
      const bool leaves = window.xMin() >= drawnBar.xMax() || window.xMax() <= drawnBar.xMin() ||
                          window.yMin() >= drawnBar.yMax() || window.yMax() <= drawnBar.yMin();
      EXPECT_TRUE(covers || leaves) << "the window from y " << window.yMin() << " to " << window.yMax()
                                    << " cuts the bar from y " << drawnBar.yMin() << " to " << drawnBar.yMax();
      if (leaves) {
        EXPECT_SEEN(*world, bar) << "the bar beside the window";
      }
      for (Engine::SceneObject* button : buttons) EXPECT_SEEN(*world, button);
    }
    root->SetActive(false);
    if (w.Template) world->Destroy(root);
    world->Step();
  }
}

// A result window as the player gets it at the end of a battle, at every
// window shape: wholly on the screen (from 20:9 on its sides once ran past
// the screen's edges), over its mask, which dims the whole screen, so
// nothing of the battle (on short screens the resting stick's foot reaches
// below the window) is drawn over the window or beside it undimmed, and
// its heading and button in sight.
TEST_F(ResultWindowsFit, EachResultWindowLiesWhollyOnTheScreenOverAMaskThatDimsTheWholeBattle) {
  struct ResultWindow {
    const char* Body;
    std::vector<const char*> Seen;
  };
  const ResultWindow windows[] = {
      {"WinPanel", {"Title", "Score", "OkButton/Label"}},
      {"LosePanel", {"Title", "Reason", "BackButton/Label"}},
  };
  Engine::SceneObject* canvas = world->Find("ResultCanvas");
  ASSERT_NE(canvas, nullptr);
  Engine::SceneObject* mask = ChildNamed(canvas, "ResultMask");
  ASSERT_NE(mask, nullptr);
  if (Engine::SceneObject* door = ChildNamed(world->Find("DialogCanvas/Dialogs"), "Door(Clone)"))
    door->SetActive(false);
  // The stick at its rest, where a battle leaves it.
  auto* stick = world->FindFirstOfType<Vavovi::Game::StickComponent>(true);
  ASSERT_NE(stick, nullptr);
  stick->SetInitialPosition();
  Engine::SceneObject* stickShape = world->Find("Board/Stick/Shape");
  ASSERT_NE(stickShape, nullptr);
  for (const ResultWindow& w : windows) {
    Engine::SceneObject* body = ChildNamed(canvas, w.Body);
    ASSERT_NE(body, nullptr) << w.Body;
    std::vector<Engine::SceneObject*> seen;
    for (const char* name : w.Seen) {
      Engine::SceneObject* part = PathUnder(body, name);
      ASSERT_NE(part, nullptr) << name;
      for (Engine::SceneObject* o = part; o && o != body; o = o->Parent()) o->SetActive(true);
      if (auto* text = part->GetComponent<Engine::Text>(); text && text->GetText().empty()) text->SetText("1234");
      seen.push_back(part);
    }
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(testing::Message() << w.Body << " at " << shape.Width << "x" << shape.Height);
      world->SetScreenSize(shape.Width, shape.Height);
      body->SetActive(false);
      mask->SetActive(false);
      world->Step();
      world->Step();
      mask->SetActive(true);
      body->SetActive(true);
      const float width = static_cast<float>(shape.Width), height = static_cast<float>(shape.Height);
      const Engine::Rect window = Engine::Testing::SeenBounds(*world, *body);
      ASSERT_GT(window.width, 0.0f);
      EXPECT_TRUE(window.xMin() >= -0.5f && window.xMax() <= width + 0.5f && window.yMin() >= -0.5f &&
                  window.yMax() <= height + 0.5f)
          << "the window from x " << window.xMin() << " to " << window.xMax() << ", y " << window.yMin() << " to "
          << window.yMax() << " runs off the screen";
      const Engine::Rect dim = Engine::Testing::SeenBounds(*world, *mask);
      EXPECT_TRUE(dim.xMin() <= 0.5f && dim.yMin() <= 0.5f && dim.xMax() >= width - 0.5f &&
                  dim.yMax() >= height - 0.5f)
          << "the mask covers x " << dim.xMin() << " to " << dim.xMax() << ", y " << dim.yMin() << " to "
          << dim.yMax();
      for (Engine::SceneObject* part : seen) EXPECT_SEEN(*world, part);
      // Whatever the battle draws, at its middle on the screen, lies under
      // the mask or the window: none of it is drawn over them. The stick
      // is among it.
      const std::vector<Engine::DrawItem> list = Engine::BuildDrawList(*world);
      bool stickDrawn = false;
      for (const Engine::DrawItem& item : list) {
        const Engine::SceneObject* owner = Engine::ItemOwner(item);
        if (!owner || !Engine::Draws(item) || owner == mask || owner == body || owner->IsChildOf(*body)) continue;
        const Engine::Rect on = Engine::Intersect(Engine::ItemBounds(item), {0, 0, width, height});
        if (on.width <= 0 || on.height <= 0) continue;
        stickDrawn = stickDrawn || owner == stickShape;
        const Engine::SceneObject* top = Engine::TopmostDrawnAt(list, on.Center());
        EXPECT_TRUE(top == mask || top == body || (top && top->IsChildOf(*body)))
            << Engine::Testing::PathOf(*owner) << " is drawn over the window's mask, under "
            << (top ? Engine::Testing::PathOf(*top) : std::string("nothing"));
      }
      EXPECT_TRUE(stickDrawn) << "the resting stick is drawn on the screen";
    }
    body->SetActive(false);
    mask->SetActive(false);
    world->Step();
  }
}

// The head-up display's overlay at every window shape: everything of it
// that is drawn lies wholly on the screen. Its buttons and labels stand at
// the screen's sides, whose distance from the middle the screen's ratio
// sets (the canvas matches the height): from 20:9 on the settings and the
// stick buttons once ran past the sides. What the battle shows only at
// times is shown here.
TEST_F(ResultWindowsFit, EverythingTheHudsOverlayDrawsLiesWhollyOnTheScreenAtEveryShape) {
  Engine::SceneObject* hud = world->Find("HudCanvas");
  ASSERT_NE(hud, nullptr);
  if (Engine::SceneObject* door = ChildNamed(world->Find("DialogCanvas/Dialogs"), "Door(Clone)"))
    door->SetActive(false);
  for (const char* path : {"UndoButton", "ReplaySpeedButton", "StepTime", "MySkillName", "DefenderSkillName",
                           "OpponentInfoText", "MyInfoText", "DebugInfoText", "GoalBar", "MyBar", "MagicItemGroup"}) {
    Engine::SceneObject* part = PathUnder(hud, path);
    ASSERT_NE(part, nullptr) << path;
    part->SetActive(true);
    if (auto* text = part->GetComponent<Engine::Text>(); text && text->GetText().empty()) text->SetText("Pepper 12");
  }
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(testing::Message() << shape.Width << "x" << shape.Height);
    world->SetScreenSize(shape.Width, shape.Height);
    world->Step();
    world->Step();
    const float width = static_cast<float>(shape.Width), height = static_cast<float>(shape.Height);
    int seen = 0;
    for (const Engine::DrawItem& item : Engine::BuildDrawList(*world)) {
      const Engine::SceneObject* owner = Engine::ItemOwner(item);
      if (!owner || !Engine::Draws(item) || !owner->IsChildOf(*hud)) continue;
      ++seen;
      const Engine::Rect r = Engine::ItemBounds(item);
      EXPECT_TRUE(r.xMin() >= -0.5f && r.xMax() <= width + 0.5f && r.yMin() >= -0.5f && r.yMax() <= height + 0.5f)
          << Engine::Testing::PathOf(*owner) << " from x " << r.xMin() << " to " << r.xMax() << ", y " << r.yMin()
          << " to " << r.yMax() << " runs off the screen";
    }
    EXPECT_GT(seen, 10);
  }
}

// The battle's backdrop lies behind everything the main camera draws and
// fills the camera's whole band at every window shape, so no part of the
// view is left black: a battle without a defender leaves the defender's row
// above the board empty, and the backdrop is all it shows there. The board
// keeps its own ground over it.
TEST_F(ResultWindowsFit, TheBackdropFillsTheCamerasWholeViewBehindTheBoardAtEveryShape) {
  Engine::SceneObject* backdrop = world->Find("BackdropCanvas/Background");
  Engine::SceneObject* ground = world->Find("Hud/BackgroundCanvas/BoardBack");
  Engine::SceneObject* board = world->Find("Board");
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(board, nullptr);
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(testing::Message() << shape.Width << "x" << shape.Height);
    world->SetScreenSize(shape.Width, shape.Height);
    world->Step();
    world->Step();
    const Engine::Camera* camera = world->MainCamera();
    ASSERT_NE(camera, nullptr);
    // The viewport's origin is its lower left; the draw list's, the upper.
    const Engine::Rect band = camera->PixelRect();
    const float top = static_cast<float>(shape.Height) - band.yMax(), foot = static_cast<float>(shape.Height) - band.yMin();
    const std::vector<Engine::DrawItem> items = Engine::BuildDrawList(*world);
    int backdropAt = -1, groundAt = -1, firstBoardAt = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const Engine::SceneObject* owner = Engine::ItemOwner(items[i]);
      if (!owner || !Engine::Draws(items[i])) continue;
      if (owner == backdrop) {
        backdropAt = i;
        const Engine::Rect r = Engine::ItemBounds(items[i]);
        EXPECT_TRUE(r.xMin() <= band.xMin() + 0.5f && r.xMax() >= band.xMax() - 0.5f && r.yMin() <= top + 0.5f &&
                    r.yMax() >= foot - 0.5f)
            << "the backdrop from x " << r.xMin() << " to " << r.xMax() << ", y " << r.yMin() << " to " << r.yMax()
            << " leaves part of the camera's band from x " << band.xMin() << " to " << band.xMax() << ", y " << top
            << " to " << foot;
      } else if (owner == ground) {
        groundAt = i;
      } else if (firstBoardAt < 0 && owner->IsChildOf(*board)) {
        firstBoardAt = i;
      }
    }
    ASSERT_GE(backdropAt, 0) << "no backdrop drawn";
    ASSERT_GE(groundAt, 0) << "no ground under the board";
    ASSERT_GE(firstBoardAt, 0);
    EXPECT_LT(backdropAt, groundAt);
    EXPECT_LT(groundAt, firstBoardAt) << "the board's ground covers its pieces";
    for (int i = 0; i < backdropAt; ++i) {
      const Engine::SceneObject* owner = Engine::ItemOwner(items[i]);
      EXPECT_FALSE(owner && Engine::Draws(items[i])) << Engine::Testing::PathOf(*owner) << " is drawn under the backdrop";
    }
  }
}


// The battle's and the start scene's screens at every window shape in each
// shipped language: everything the head-up display, each window of the
// battle (its windows' canvas, the result canvas, the skill tips) and the
// start scene's panels draw lies wholly on the screen, and each button of
// theirs takes the tap at its centre. Their overlay canvases keep the
// whole 720x1280 box on the screen: matched to the height, a window of the
// windows' canvas ran past both sides of a 21:9 phone.
struct BattleLook {
  Shape Screen;
  const char* Language;
};

void PrintTo(const BattleLook& look, std::ostream* os) {
  *os << look.Screen.Width << "x" << look.Screen.Height << " " << look.Language;
}

class BattleScreensFit : public ::testing::TestWithParam<BattleLook> {
protected:
  void SetUp() override {
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    Engine::WorldSettings s;
    s.ScenesFolder = (Vavovi::Testing::kBattleData / "scenes").string();
    s.ScreenWidth = GetParam().Screen.Width;
    s.ScreenHeight = GetParam().Screen.Height;
    world = std::make_unique<Engine::World>(s);
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    Vavovi::Game::RegisterBattleViewComponents(world->Components());
    for (const char* pack : {"ui", "builtin", "cards", "battle"})
      ASSERT_TRUE(Engine::LoadResourcePack(*world, Vavovi::Testing::kBattleData / "packs" / pack).Loaded) << pack;
    const char* language = GetParam().Language;
    // The built-in records and the language's texts over the packs', as
    // the data module loads them, and the player's language, as the
    // captions read it.
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(&prefs_);
    prefs_.SetString("Language", language);
    // The records' types, as the client's start registers them.
    Vavovi::Model::PlayerRecords::Register();
    Vavovi::Model::ModelFormatter::Initialize();
    Vessa::DataStorage::Clear(true);
    for (const std::string& file : {std::string("data.json"), std::string(language) + ".json"}) {
      std::ifstream in(Vavovi::Testing::kBattleData / "packs" / "builtin" / file, std::ios::binary);
      const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ASSERT_FALSE(json.empty()) << file;
      Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    }
    Vavovi::Model::Model::CreateCache();
    const auto ok = Vessa::DataStorage::GetObject<Vavovi::Model::ClientTextInfo>(std::string("ClientText.ButtonText_OK"));
    ASSERT_TRUE(ok && ok->Text) << "the language's texts are loaded";
    okText_ = *ok->Text;
  }
  void TearDown() override {
    world.reset();
    Vessa::Extensions::Tessel::LocalizationManager::SetPreferences(nullptr);
    Vessa::DataStorage::Clear(true);
    Vavovi::Model::Model::CreateCache();
    scope_.reset();
  }
  void Settle() {
    for (int i = 0; i < 8; ++i) world->Step(0.25);
  }
  // Every part `root` draws lies on the screen; every button under it
  // takes its own tap. Returns how many parts were drawn.
  int ExpectOnTheScreen(const Engine::SceneObject& root) {
    const float width = static_cast<float>(world->ScreenWidth()), height = static_cast<float>(world->ScreenHeight());
    const Engine::Rect screen{0, 0, width, height};
    int drawn = 0;
    std::vector<const Engine::SceneObject*> todo{&root};
    while (!todo.empty()) {
      const Engine::SceneObject* o = todo.back();
      todo.pop_back();
      if (!o->ActiveInHierarchy()) continue;
      for (int i = 0; i < o->ChildCount(); ++i) todo.push_back(o->GetChild(i));
      const Engine::Rect box = Engine::Testing::SeenBounds(*world, *o);
      if (!(box.width > 0 && box.height > 0)) continue;
      // A dimmer or a backdrop spans more than any screen, to cover it.
      if (box.xMin() <= 0.5f && box.yMin() <= 0.5f && box.xMax() >= width - 0.5f && box.yMax() >= height - 0.5f)
        continue;
      ++drawn;
      EXPECT_TRUE(box.xMin() >= -0.5f && box.xMax() <= width + 0.5f && box.yMin() >= -0.5f &&
                  box.yMax() <= height + 0.5f)
          << Engine::Testing::PathOf(*o) << " from x " << box.xMin() << " to " << box.xMax() << ", y " << box.yMin()
          << " to " << box.yMax() << " runs off the screen";
      const auto* selectable = o->GetComponent<Engine::Selectable>();
      if (!selectable || !selectable->IsInteractable()) continue;
      const Engine::Rect on = Engine::Intersect(box, screen);
      if (!(on.width > 0 && on.height > 0)) continue;
      const Engine::SceneObject* hit = world->GetInput().RaycastTop(on.Center());
      EXPECT_TRUE(hit && (hit == o || hit->IsChildOf(*o)))
          << Engine::Testing::PathOf(*o) << " gives its tap to " << (hit ? Engine::Testing::PathOf(*hit) : "nothing");
    }
    return drawn;
  }

  // Never saved: the path names no folder.
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  Engine::Preferences prefs_{std::filesystem::path("/nonexistent/dudod-battle-screens-test/prefs.json")};
  std::unique_ptr<Engine::World> world;
  std::string okText_;
};

TEST_P(BattleScreensFit, TheHudAndEveryWindowOfTheBattleLieOnTheScreenAndTakeTheirOwnTaps) {
  ASSERT_TRUE(world->LoadScene("Vavovi"));
  world->Step();
  Engine::SceneObject* dialogs = world->Find("DialogCanvas/Dialogs");
  ASSERT_NE(dialogs, nullptr);
  // The door the scene starts behind has opened off the screen.
  if (Engine::SceneObject* door = ChildNamed(dialogs, "Door(Clone)")) door->SetActive(false);
  Engine::SceneObject* hud = world->Find("HudCanvas");
  ASSERT_NE(hud, nullptr);
  // What the battle shows only at times is shown here.
  for (const char* path : {"UndoButton", "ReplaySpeedButton", "StepTime", "MySkillName", "DefenderSkillName",
                           "OpponentInfoText", "MyInfoText", "GoalBar", "MyBar", "MagicItemGroup"}) {
    Engine::SceneObject* part = PathUnder(hud, path);
    ASSERT_NE(part, nullptr) << path;
    part->SetActive(true);
    if (auto* text = part->GetComponent<Engine::Text>(); text && text->GetText().empty()) text->SetText("Pepper 12");
  }
  Settle();
  EXPECT_GT(ExpectOnTheScreen(*hud), 10);
  for (int i = 0; i < hud->ChildCount(); ++i) hud->GetChild(i)->SetActive(false);
  // Each window alone, as it opens: the hosted ones pop up as the window
  // manager opens them, the result and tip panels are shown.
  std::vector<Engine::SceneObject*> windows;
  for (int i = 0; i < dialogs->ChildCount(); ++i)
    if (dialogs->GetChild(i)->Name() != "Door(Clone)") windows.push_back(dialogs->GetChild(i));
  struct Under {
    const char* Canvas;
    const char* Path;
  };
  for (const Under u : {Under{"DialogCanvas", "PieceMessage"}, Under{"SkillTipsCanvas", "StickInfoTips"},
                        Under{"SkillTipsCanvas", "SkillTips"}})
    windows.push_back(PathUnder(world->Find(u.Canvas), u.Path));
  Engine::SceneObject* results = world->Find("ResultCanvas");
  ASSERT_NE(results, nullptr);
  // The result windows' mask dims the whole screen (the suite above holds
  // it to that).
  for (int i = 0; i < results->ChildCount(); ++i)
    if (results->GetChild(i)->Name() != "ResultMask") windows.push_back(results->GetChild(i));
  ASSERT_GT(windows.size(), 10u);
  // The captions speak the language (the piece message's button is bound
  // to the texts' "OK").
  Engine::SceneObject* caption = PathUnder(world->Find("DialogCanvas"), "PieceMessage/Content/NextButton/Caption");
  ASSERT_NE(caption, nullptr);
  for (Engine::SceneObject* window : windows) {
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(Engine::Testing::PathOf(*window));
    window->SetActive(true);
    // A pop-up is measured where its opening ends; a panel as it is shown,
    // before a component of its hides one that waits on data this scene
    // has not got.
    auto* popUp = window->GetComponent<Vavovi::PopUpWindowComponent>();
    if (popUp) popUp->UIPopUp();
    for (int i = 0; i < window->ChildCount(); ++i)
      if (window->GetChild(i)->Name() == "Content") window->GetChild(i)->SetActive(true);
    if (popUp) Settle();
    EXPECT_GT(ExpectOnTheScreen(*window), 0) << "the window draws";
    if (window->Name() == "PieceMessage") {
      EXPECT_EQ(caption->GetComponent<Engine::Text>()->GetText(), okText_) << "the button speaks the language";
    }
    if (popUp) {
      popUp->Close(false);
      Settle();
    }
    window->SetActive(false);
    world->Step();
  }
}

// The start scene's panels (the loading line and bar, the login and the
// count-down panels) at every shape, as the loading shows them.
TEST_P(BattleScreensFit, TheStartScenesPanelsLieOnTheScreenAndTakeTheirOwnTaps) {
  ASSERT_TRUE(world->LoadScene("GameBegin"));
  Engine::SceneObject* canvas = world->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // Each panel alone, under no window (the windows' own suite opens those).
  Engine::SceneObject* dialogs = ChildNamed(canvas, "Dialogs");
  ASSERT_NE(dialogs, nullptr);
  dialogs->SetActive(false);
  for (const char* name : {"Loadtext", "ProgressBar", "LoginPanel", "CountDownPanel"}) {
    Engine::SceneObject* panel = ChildNamed(canvas, name);
    ASSERT_NE(panel, nullptr) << name;
    SCOPED_TRACE(name);
    for (int i = 0; i < canvas->ChildCount(); ++i) {
      Engine::SceneObject* other = canvas->GetChild(i);
      if (other != dialogs) other->SetActive(other == panel);
    }
    if (auto* text = panel->GetComponent<Engine::Text>(); text && text->GetText().empty()) text->SetText("Loading 100%");
    EXPECT_GT(ExpectOnTheScreen(*panel), 0) << "the panel draws";
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapesAndLanguages, BattleScreensFit, ::testing::ValuesIn([] {
                           std::vector<BattleLook> looks;
                           for (const Shape& shape : kShapes)
                             for (const char* language : {"en_us", "zh_cn", "zh_tw"}) looks.push_back({shape, language});
                           return looks;
                         }()),
                         [](const ::testing::TestParamInfo<BattleLook>& info) {
                           return std::to_string(info.param.Screen.Width) + "x" +
                                  std::to_string(info.param.Screen.Height) + "_" + info.param.Language;
                         });

}  // namespace
