// The windows and tips of the shipped "MainUI" scene over the page they
// open on: stacked one over another as a player stacks them (a chest
// opened from the daily tasks, a question over a shop window), the one
// below keeps its own backdrop and takes the next tap once the top one
// closes, and no dimmer of the closed window is left over it or behind it;
// every window's and tip's body hides what lies behind it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/ui/dialogs/chest_window.h"
#include "client/ui/dialogs/daily_task_window.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/key_event_panel.h"
#include "client/ui/dialogs/quest_notices.h"
#include "framework/engine/tooltip_component.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::PopUpWindowComponent;
using Vavovi::Functions::Valigns;
using Vavovi::Functions::WindowLayers;

// The body of a window or tip: the first image it draws, behind the rest
// of it (its own dimmer and backdrop left out), among what the scene shows
// of it.
const Engine::Image* BodyOf(const Engine::SceneObject& root, const Engine::SceneObject* mask) {
  std::vector<const Engine::SceneObject*> todo{&root};
  while (!todo.empty()) {
    const auto* o = todo.back();
    todo.pop_back();
    if (o == mask || (o != &root && (!o->ActiveSelf() || o->Name() == "Backdrop"))) continue;
    if (const auto* image = o->GetComponent<Engine::Image>(); image && image->Enabled()) return image;
    for (int i = o->ChildCount() - 1; i >= 0; --i)
      if (const auto* child = o->GetChild(i)) todo.push_back(child);
  }
  return nullptr;
}

// Whether an image hides what lies behind it at its middle: its colour and
// the picture's pixel there are opaque.
::testing::AssertionResult DrawnOpaque(const Engine::Image& image) {
  if (const float a = image.DrawnColor().a; a < 1.f)
    return ::testing::AssertionFailure() << "its colour's alpha is " << a;
  const auto sprite = image.GetSprite();
  if (!sprite || sprite->File.empty()) return ::testing::AssertionSuccess();
  std::string error;
  const auto pixels = Engine::LoadPngPixels(sprite->File, &error);
  if (pixels.Width == 0) return ::testing::AssertionFailure() << "its picture " << sprite->File << " reads not: " << error;
  const std::size_t at = (static_cast<std::size_t>(pixels.Height / 2) * pixels.Width + pixels.Width / 2) * 4 + 3;
  if (const int alpha = pixels.Rgba[at]; alpha < 255)
    return ::testing::AssertionFailure() << "its picture " << sprite->Name << " has alpha " << alpha << " at its middle";
  return ::testing::AssertionSuccess();
}

class WindowStackScene : public PagesTesting::ShippedSceneFixture {
protected:
  void Load(bool offscreen = false) {
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    ConnectClient();
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    auto save = std::make_shared<Vavovi::Model::GameData>();
    save->CharacterLevel = 1;
    cache->SetData(save);
    if (offscreen) {
      ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    }
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }
  // The windows the scene's hosts made, in the scene's order.
  std::vector<PopUpWindowComponent*> Windows() const {
    std::vector<PopUpWindowComponent*> hosted;
    for (auto* w : world_->FindAllOfType<PopUpWindowComponent>(true))
      if (const auto* parent = w->GetSceneObject().Parent(); parent && parent->GetComponent<Vavovi::DialogHost>())
        hosted.push_back(w);
    return hosted;
  }
  // A screen point no window body covers: a dimmer drawn there is the
  // backdrop of the topmost open window.
  Engine::Vector2 Corner() const { return {6.f, 6.f}; }
  // Whether `object` is `root` or lies under it.
  static bool Within(const Engine::SceneObject* object, const Engine::SceneObject& root) {
    for (auto* o = object; o; o = o->Parent())
      if (o == &root) return true;
    return false;
  }
  static std::string Name(const PopUpWindowComponent& w) { return w.GetSceneObject().Name(); }
  // What is topmost at a point, for messages.
  std::string TopAt(Engine::Vector2 at) const {
    const auto* top = Engine::Testing::TopmostDrawnAt(*world_, at);
    return top ? Engine::Testing::PathOf(*top) : std::string("nothing");
  }
  void CloseAll() {
    if (auto* manager = world_->FindFirstOfType<Vavovi::WindowManagerComponent>()) manager->ClearPopUpWindows();
    Frames(6);
  }
};

// Every window of a layer that another window can open over (a higher
// layer, whose pop-up leaves the lower layers open) is stacked under every
// window of a higher layer; the top one closes as its own close button
// closes it (its delayed close honoured), and then the lower one's dimmer
// is what a tap beside its body meets, and a tap on its body reaches it.
// Each lower window is stacked fresh and again after an opening closed by
// a tap anywhere (EnableClickAeraClose), whose clear mask over the content
// used to stay there: the next opening had no backdrop and a clear mask
// that took every tap on the window.
TEST_F(WindowStackScene, ClosingTheTopWindowLeavesTheOneBelowWithItsBackdropAndItsTaps) {
  Load();
  const auto windows = Windows();
  ASSERT_FALSE(windows.empty());
  int pairs = 0;
  for (const bool tappedAwayBefore : {false, true})
    for (auto* lower : windows) {
      if (lower->DisableMask || lower->Layer == WindowLayers::TopDialog) continue;
      for (auto* upper : windows) {
        if (upper == lower || upper->Layer <= lower->Layer || upper->DisableMask) continue;
        ++pairs;
        const std::string pair = Name(*upper) + " over " + Name(*lower) +
                                 (tappedAwayBefore ? ", after an opening closed by a tap anywhere" : "");
        if (tappedAwayBefore) {
          ASSERT_TRUE(lower->PopUp(true, Valigns::Middle)) << pair;
          Frames(20);
          lower->EnableClickAeraClose();
          TapAt(Corner());
          Frames(20);
          ASSERT_FALSE(lower->IsPoppedUp()) << pair << ": a tap anywhere closed it";
        }
        ASSERT_TRUE(lower->PopUp(true, Valigns::Middle)) << pair;
        Frames(20);
        ASSERT_TRUE(upper->PopUp(true, Valigns::Middle)) << pair;
        Frames(20);
        ASSERT_TRUE(lower->IsPoppedUp()) << pair << ": the upper window's pop-up leaves the lower one open";
        const auto* topBefore = Engine::Testing::TopmostDrawnAt(*world_, Corner());
        EXPECT_TRUE(topBefore && Within(topBefore, upper->GetSceneObject()))
            << pair << ": beside the windows, the upper one's backdrop is drawn, not " << TopAt(Corner());
        upper->Close();
        Frames(20);
        EXPECT_FALSE(upper->GetSceneObject().ActiveInHierarchy()) << pair;
        EXPECT_TRUE(lower->IsPoppedUp()) << pair;
        const auto* mask = lower->MaskBG.Get();
        ASSERT_NE(mask, nullptr) << pair;
        EXPECT_TRUE(mask->ActiveInHierarchy()) << pair << ": the lower window keeps its backdrop";
        if (const auto* image = mask->GetComponent<Engine::Image>(); image && !lower->MaskTransparent) {
          EXPECT_GT(image->DrawnColor().a, 0.f) << pair << ": its backdrop dims the page";
        }
        // Its own backdrop: the dimmer, or the opaque backdrop a reward
        // window holds over it.
        const auto* topAfter = Engine::Testing::TopmostDrawnAt(*world_, Corner());
        const auto* opaque = lower->GetSceneObject().Find("Backdrop");
        EXPECT_TRUE(topAfter == mask || (opaque && topAfter == opaque))
            << pair << ": beside the lower window its own backdrop is drawn, not " << TopAt(Corner());
        const auto* body = BodyOf(lower->GetSceneObject(), mask);
        ASSERT_NE(body, nullptr) << pair;
        const auto centre = Engine::Testing::SeenBounds(*world_, body->GetSceneObject()).Center();
        const auto* onBody = Engine::Testing::TopmostDrawnAt(*world_, centre);
        EXPECT_TRUE(onBody && Within(onBody, lower->GetSceneObject()) && onBody != mask)
            << pair << ": the lower window is drawn on top, not " << TopAt(centre);
        // What the finger reaches there: the window, never a mask over it.
        const auto* taker = world_->GetInput().RaycastTop(centre);
        EXPECT_TRUE(taker && Within(taker, lower->GetSceneObject()) && taker != mask)
            << pair << ": a tap on the lower window reaches it, not "
            << (taker ? Engine::Testing::PathOf(*taker) : std::string("nothing"));
        CloseAll();
      }
    }
  EXPECT_GT(pairs, 0) << "the scene stacks no windows";
}

// The chest a daily task hands out is revealed over the daily tasks and
// closed by its own buttons, tapped as a player taps them, with the shipped
// card pictures: then the daily tasks keep their backdrop and the next tap
// on them reaches them. The taps come at every pace, from one tap a frame
// (while the chest still opens, and on its closing frames) to one a second
// and more, and the frames are short or long (a slow device draws a tween
// in one frame); the backdrop is checked on the frame the chest closes and
// after.
TEST_F(WindowStackScene, TheDailyTasksKeepTheirBackdropAndTheNextTapOnceTheirChestCloses) {
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  PagesTesting::ProvideShippedPictures(keep);
  Load(true);
  auto* daily = world_->FindFirstOfType<Vavovi::DailyTaskWindow>(true);
  ASSERT_NE(daily, nullptr);
  auto* lower = daily->GetComponent<PopUpWindowComponent>();
  ASSERT_NE(lower, nullptr);
  auto* chest = world_->FindFirstOfType<Vavovi::ChestGetWindowComponent>(true);
  ASSERT_NE(chest, nullptr);
  auto& chestObject = chest->GetSceneObject();
  struct Pace {
    double Frame;  // seconds a frame
    int Between;   // frames between one tap's release and the next press
  };
  const Pace paces[] = {{0.05, 39}, {1.0 / 60, 0}, {1.0 / 60, 2}, {1.0 / 60, 9}, {0.1, 0}, {0.1, 3}, {0.5, 0}, {0.5, 1}};
  for (const auto& pace : paces) {
    const std::string what =
        "frames of " + std::to_string(pace.Frame) + " s, " + std::to_string(pace.Between) + " frames between taps";
    SCOPED_TRACE(what);
    Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::AchievementVo::Empty());
    Seconds(20, pace.Frame);
    ASSERT_TRUE(lower->IsPoppedUp());
    auto reward = std::make_shared<Vavovi::Model::RewardInfo>();
    reward->Gold = 40;
    reward->Diamond = 2;
    auto vo = std::make_shared<Vavovi::ClientModel::ChestGetVo>();
    vo->Reward = reward;
    vo->Quality = Vavovi::Model::ChestQuality::Quality1;
    Vessa::Rez::RezMapper::Global()->Handle<Vavovi::ClientModel::ChestGetVo>(vo);
    ASSERT_TRUE(chestObject.ActiveInHierarchy());
    // Tapped where the player sees its way on, whether or not it takes the
    // tap yet, until it is gone.
    auto& input = world_->GetInput();
    for (int taps = 0; taps < 500 && chestObject.ActiveInHierarchy(); ++taps) {
      const Engine::SceneObject* button = nullptr;
      for (const char* name : {"OkButton", "NextButton"})
        if (const auto* b = chestObject.Find(name); b && b->ActiveInHierarchy()) button = b;
      if (button) {
        const auto at = Engine::Testing::SeenBounds(*world_, *button).Center();
        input.MovePointer(at);
        input.PressPointer(at);
        Seconds(1, pace.Frame);
        input.ReleasePointer(at);
      }
      Seconds(1 + pace.Between, pace.Frame);
    }
    ASSERT_FALSE(chestObject.ActiveInHierarchy()) << "the chest window closed";
    for (const int after : {0, 1, 5, 20}) {
      Seconds(after, pace.Frame);
      const std::string when = std::to_string(after) + " frames after the chest closed";
      ASSERT_TRUE(lower->IsPoppedUp()) << when << ": over the daily tasks, still open";
      const auto* mask = lower->MaskBG.Get();
      ASSERT_NE(mask, nullptr);
      EXPECT_EQ(Engine::Testing::TopmostDrawnAt(*world_, Corner()), mask)
          << when << ": beside the daily tasks their backdrop is drawn, not " << TopAt(Corner());
      if (const auto* image = mask->GetComponent<Engine::Image>()) {
        EXPECT_GT(image->DrawnColor().a, 0.f) << when << ": their backdrop dims the page";
      }
      const auto* body = BodyOf(lower->GetSceneObject(), mask);
      ASSERT_NE(body, nullptr);
      const auto centre = Engine::Testing::SeenBounds(*world_, body->GetSceneObject()).Center();
      const auto* taker = input.RaycastTop(centre);
      EXPECT_TRUE(taker && Within(taker, lower->GetSceneObject()) && taker != mask)
          << when << ": a tap on the daily tasks reaches them, not "
          << (taker ? Engine::Testing::PathOf(*taker) : std::string("nothing"));
    }
    CloseAll();
  }
  for (auto& k : keep) k->Dispose();
}

// The page used to show through the windows' bodies and the titles
// through the tips: their panels were a touch translucent. Every window the
// scene hosts and every tip it shows (the chest tip, the quest banner, the
// key event panel, the bar's tooltip) has a body that hides the page.
TEST_F(WindowStackScene, EveryWindowAndTipHasABodyThatHidesThePageBehindIt) {
  Load();
  std::vector<const Engine::SceneObject*> roots;
  for (const auto* w : Windows()) roots.push_back(&w->GetSceneObject());
  for (const auto* t : world_->FindAllOfType<Vavovi::DetailWindowComponent>(true)) roots.push_back(&t->GetSceneObject());
  for (const auto* t : world_->FindAllOfType<Vavovi::QuestNoticeTips>(true)) roots.push_back(&t->GetSceneObject());
  for (const auto* t : world_->FindAllOfType<Vavovi::KeyEventPanel>(true)) roots.push_back(&t->GetSceneObject());
  for (const auto* t : world_->FindAllOfType<Vessa::Extensions::Tessel::ToolTipComponent>(true))
    roots.push_back(&t->GetSceneObject());
  ASSERT_FALSE(roots.empty());
  for (const auto* root : roots) {
    const auto* window = root->GetComponent<PopUpWindowComponent>();
    const auto* body = BodyOf(*root, window ? window->MaskBG.Get() : nullptr);
    ASSERT_NE(body, nullptr) << Engine::Testing::PathOf(*root) << " draws no body";
    EXPECT_TRUE(DrawnOpaque(*body)) << Engine::Testing::PathOf(body->GetSceneObject());
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
