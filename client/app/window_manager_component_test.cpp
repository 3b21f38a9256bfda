/*
 * Exercises windows and their manager in a real world whose frames and queued actions advance only
 * when a test asks. A test builds windows under the manager's object, changes their settings,
 * calls Start so that they set themselves up and hide, then opens and closes them and checks
 * events, sounds, masks, placement and counts. Frames moves the scale animations on, while
 * RunQueuedActions on the device moves delayed closes on. Global state outlives a test, so the
 * fixture resets it both before and after.
 */
#include "client/app/window_manager_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/zozad.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

using Functions::Valigns;
using Functions::WindowLayers;

// Two window kinds of a test scene, found by type.
class ShopWindow final : public Engine::ComponentBase<ShopWindow> {
public:
  std::string_view TypeName() const override { return "ShopWindow"; }
};
class MailWindow final : public Engine::ComponentBase<MailWindow> {
public:
  std::string_view TypeName() const override { return "MailWindow"; }
};
// Never added to an object, so each lookup of this type has to miss.
class NoSuchWindow final : public Engine::ComponentBase<NoSuchWindow> {
public:
  std::string_view TypeName() const override { return "NoSuchWindow"; }
};

// The set-up test reads both components from the built mask: the Image for its colour and the
// Button for its enabled state.
constexpr const char* kMaskTemplate = R"({"name":"WindowMask","components":[
  {"type":"Image","material":"Mask"},{"type":"Button"}]})";

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    // Queued work now waits for RunQueuedActions, which lets a test look at the state between two
    // passes.
    device = Vessa::Testing::ManualDevice::Install();
    std::vector<std::string> warnings;
    auto desc = Engine::ParseSceneJson(kMaskTemplate);
    ASSERT_TRUE(desc);
    auto* mask = world->BuildTemplate(*desc, warnings);
    ASSERT_NE(mask, nullptr);
    // Has to be in place before the windows start, since their set-up builds the mask from this
    // template.
    Engine::WorldResources(*world).AddTemplate("WindowMask", mask->GetRef());
    // The manager's object is also the parent of the windows made by MakeWindow, so destroying it
    // takes them along.
    manager = world->CreateObject("Windows")->AddComponent<WindowManagerComponent>();
    // Records each sound in call order. A null name is stored as an empty string, so the call
    // still shows up in the list.
    sounds = Zozad::Get().PlaySound.AddActionListener(
        [this](const Vessa::NullableString& name) { played.push_back(name.value_or("")); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it is detached before the rest is taken down. The
    // world goes next, and the singleton is reset once the world has ended.
    sounds->Dispose();
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  // Kind is the component that lookups by type find; the PopUpWindowComponent beside it does the
  // opening and closing. The window has not started yet, so a test can still change its settings
  // before calling Start.
  template <class Kind = ShopWindow>
  PopUpWindowComponent* MakeWindow(const std::string& name, WindowLayers layer = WindowLayers::Normal) {
    auto* obj = world->CreateObject(name, &manager->GetSceneObject());
    obj->AddComponent<Kind>();
    auto* w = obj->AddComponent<PopUpWindowComponent>();
    w->Layer = layer;
    // The popup position differs from the local position {5, 6} set below, so a check can tell an
    // opened window (x 10) from one put back in its recorded place (y 6).
    w->WindowPopup = {10, 20};
    obj->GetTransform().SetLocalScale({2, 2, 2});
    obj->GetTransform().SetLocalPosition({5, 6, 0});
    return w;
  }
  // Set-up runs at the start; its queued hide on the next queue pass.
  void Start() {
    world->Step();
    device->RunQueuedActions();
  }
  // Steps the world without running the device's queued actions, which tests trigger separately.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step();
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  WindowManagerComponent* manager = nullptr;
  std::shared_ptr<Vessa::IDisposable> sounds;
  std::vector<std::string> played;
};

TEST_F(WindowTest, SetUpRecordsThePlacementBuildsTheMaskAndHidesTheWindow) {
  auto* w = MakeWindow("Shop");
  w->MaskTransparent = true;
  Start();
  // Scale 2 and y 6 are the values MakeWindow gave the object, recorded before any pop-up moves
  // it.
  EXPECT_EQ(w->OriginScale.x, 2);
  EXPECT_EQ(w->SOriginPos.y, 6);
  auto* mask = w->MaskBG.Get();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->Parent(), &w->GetSceneObject());
  // First among the window's children, so the mask draws behind the rest of the window's content.
  EXPECT_EQ(mask->SiblingIndex(), 0);
  // The mask is offset by the negated WindowPopup: {10, 20} gives -10 and -20.
  EXPECT_EQ(mask->GetTransform().LocalPosition().x, -10);
  EXPECT_EQ(mask->GetTransform().LocalPosition().y, -20);
  // MaskTransparent shows up as zero alpha; the Image component itself remains.
  EXPECT_EQ(mask->GetComponent<Engine::Image>()->GetColor().a, 0);
  EXPECT_FALSE(mask->GetComponent<Engine::Button>()->Enabled());
  EXPECT_FALSE(w->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(mask->ActiveSelf());
}

TEST_F(WindowTest, AWindowWithoutAManagerFailsItsSetUp) {
  // Inactive, so the engine never starts it: the first pop-up sets it up.
  auto* obj = world->CreateObject("Stray");
  obj->SetActive(false);
  auto* w = obj->AddComponent<PopUpWindowComponent>();
  // Destruction completes at the end of the frame, so the step below is needed before the manager
  // is really gone.
  world->Destroy(&manager->GetSceneObject());
  world->Step();
  try {
    w->PopUp(false, Valigns::Middle);
    FAIL() << "no error";
  } catch (const Vessa::NullReferenceException& e) {
    // The message has to name the missing type, so that a scene without a manager can be diagnosed
    // from the error.
    EXPECT_NE(std::string(e.what()).find("WindowManagerComponent"), std::string::npos);
  }
}

TEST_F(WindowTest, PopUpPlacesByAlignmentAndAnOpenWindowOnlyMoves) {
  struct Case {
    Valigns align;
    float y;
  };
  // With WindowPopup.y at 20, Top adds 200 (220), Middle adds nothing (20) and Bottom subtracts
  // 210 (-190). The x value stays at 10 throughout.
  for (const Case& c : {Case{Valigns::Top, 220}, Case{Valigns::Middle, 20}, Case{Valigns::Bottom, -190}}) {
    auto* w = MakeWindow("Shop");
    Start();
    ASSERT_TRUE(w->PopUp(false, Valigns::Middle));
    // Drops the opening sound, so the empty check below covers just the second pop-up.
    played.clear();
    // False means the window was already open, yet the new alignment is still applied.
    EXPECT_FALSE(w->PopUp(false, c.align));
    EXPECT_EQ(w->GetSceneObject().GetTransform().LocalPosition().y, c.y);
    EXPECT_EQ(w->GetSceneObject().GetTransform().LocalPosition().x, 10);
    EXPECT_TRUE(played.empty());
    // Each case starts with a fresh window; the step completes the destruction before the next one
    // is made.
    world->Destroy(&w->GetSceneObject());
    world->Step();
  }
}

TEST_F(WindowTest, PopUpShowsMasksCountsScalesInAndPlaysTheSound) {
  auto* plain = MakeWindow("Shop");
  auto* bare = MakeWindow<MailWindow>("Mail", WindowLayers::Dialog);
  bare->DisableMask = true;
  bare->SoundOpen = false;
  Start();
  std::vector<PopUpWindowComponent*> added;
  // Added after Start, so the list holds what the two pop-ups raise and nothing from set-up.
  manager->PopUpAdded.Add([&](PopUpWindowComponent* w) { added.push_back(w); });

  EXPECT_TRUE(plain->PopUp(false, Valigns::Middle));
  EXPECT_TRUE(bare->PopUp(false, Valigns::Middle));
  EXPECT_EQ(added, (std::vector<PopUpWindowComponent*>{plain, bare}));
  EXPECT_TRUE(plain->MaskBG->ActiveSelf());
  EXPECT_FALSE(bare->MaskBG->ActiveSelf());
  // One entry for two pop-ups, because the second window has SoundOpen switched off.
  EXPECT_EQ(played, (std::vector<std::string>{"UI_PanelOpen"}));
  EXPECT_EQ(plain->MaskBG->GetComponent<Engine::Image>()->MaterialRef->GetVector("_Center").x, -1000);
  EXPECT_EQ(manager->GetWindowCount(WindowLayers::Normal), 1);
  EXPECT_EQ(manager->GetWindowCount(WindowLayers::Dialog), 1);
  EXPECT_EQ(manager->GetWindowCount(WindowLayers::Assist), 0);
  EXPECT_TRUE(manager->IsAnyWindowPopped());
  // The global value is computed from the manager's open sets, so it must agree with the direct
  // call above.
  EXPECT_TRUE(Zozad::Get().IsAnyWindowPopped.Value());

  auto& t = plain->GetSceneObject().GetTransform();
  // The scale-in starts at 0.8 of the recorded scale, 0.8 * 2 = 1.6, and has reached the full 2
  // after thirty frames.
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.6f);
  Frames(30);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 2);
}

TEST_F(WindowTest, ForceClearClosesTheOtherWindowsOfTheSameLayerOnly) {
  auto* a = MakeWindow("A");
  auto* b = MakeWindow<MailWindow>("B");
  auto* other = MakeWindow("C", WindowLayers::TopDialog);
  Start();
  a->PopUp(false, Valigns::Middle);
  other->PopUp(false, Valigns::Middle);
  // Forces out a, which shares the Normal layer, while the TopDialog window stays open. The new
  // window must survive its own clearing of the layer.
  b->PopUp(true, Valigns::Middle);
  EXPECT_FALSE(a->IsPoppedUp());
  EXPECT_TRUE(b->IsPoppedUp());
  EXPECT_TRUE(other->IsPoppedUp());
}

// Siblings draw in child order: a window that comes up moves in front of
// the windows of its own or a lower layer after it, and stops at a higher
// layer's window or at anything that is not a window (the door).
TEST_F(WindowTest, AWindowComingUpDrawsInFrontOfItsLayerButNotPastAHigherOneOrTheDoor) {
  auto* first = MakeWindow("First");
  auto* second = MakeWindow<MailWindow>("Second");
  auto* dialog = MakeWindow("Dialog", WindowLayers::Dialog);
  auto* top = MakeWindow("Top", WindowLayers::TopDialog);
  // A plain object with no window component, placed last so that it is what stops the Top window.
  world->CreateObject("Door", &manager->GetSceneObject());
  Start();
  // Reads the child order anew at each call, so every check sees the order at that moment.
  auto names = [this] {
    std::vector<std::string> out;
    const auto& host = manager->GetSceneObject();
    for (int i = 0; i < host.ChildCount(); ++i) out.push_back(host.GetChild(i)->Name());
    return out;
  };
  ASSERT_EQ(names(), (std::vector<std::string>{"First", "Second", "Dialog", "Top", "Door"}));
  // Second's next sibling is Dialog, a higher layer, so it stays where it is. First then passes
  // Second, which shares its layer, and stops at Dialog.
  second->PopUp(false, Valigns::Middle);
  first->PopUp(false, Valigns::Middle);
  EXPECT_EQ(names(), (std::vector<std::string>{"Second", "First", "Dialog", "Top", "Door"}));
  // A dialog opened from the window passes nothing above it.
  dialog->PopUp(false, Valigns::Middle);
  // Nothing but the door follows Top, and the door is not a window, so the order does not change.
  top->PopUp(false, Valigns::Middle);
  EXPECT_EQ(names(), (std::vector<std::string>{"Second", "First", "Dialog", "Top", "Door"}));
  // An open window popped again keeps its place.
  second->PopUp(false, Valigns::Middle);
  EXPECT_EQ(names()[0], "Second");
}

TEST_F(WindowTest, TheImmediateCloseRaisesAtOnceAndHidesAfterTheScaleOut) {
  auto* w = MakeWindow("Shop");
  Start();
  w->PopUp(false, Valigns::Top);
  // Lets the scale-in finish, so that the close starts from a settled window.
  Frames(30);
  int closed = 0, removed = 0;
  w->WindowClosed.Add([&] { ++closed; });
  manager->PopUpRemoved.Add([&](PopUpWindowComponent*) { ++removed; });
  played.clear();
  // Events, sound and mask react within this call, but the object stays active until the scale-out
  // has run. Code that listens to WindowClosed therefore still sees an active object.
  w->Close(false);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(played, (std::vector<std::string>{"UI_CloseBox"}));
  EXPECT_FALSE(w->MaskBG->ActiveSelf());
  EXPECT_TRUE(w->GetSceneObject().ActiveSelf());
  Frames(10);
  EXPECT_FALSE(w->GetSceneObject().ActiveSelf());
  // Once hidden, the window is back at the position and scale recorded at set-up, not at the Top
  // position it was opened in, so the next opening does not build on leftover values.
  EXPECT_EQ(w->GetSceneObject().GetTransform().LocalPosition().y, 6);
  EXPECT_EQ(w->GetSceneObject().GetTransform().LocalScale().x, 2);
  // Hidden and closed: a second close does nothing.
  w->Close(false);
  EXPECT_EQ(closed, 1);
}

TEST_F(WindowTest, ADelayedCloseTakesTwoQueuePasses) {
  auto* w = MakeWindow("Shop");
  w->DelayClose = true;
  Start();
  w->PopUp(false, Valigns::Middle);
  w->Close();
  device->RunQueuedActions();
  // One pass is not enough: the window still counts as popped up here and closes in the second
  // pass.
  EXPECT_TRUE(w->IsPoppedUp());
  device->RunQueuedActions();
  EXPECT_FALSE(w->IsPoppedUp());
}

TEST_F(WindowTest, ClearingALayerEmptiesItAndDelayedClosesStillFinish) {
  auto* now = MakeWindow("Now");
  auto* later = MakeWindow<MailWindow>("Later");
  later->DelayClose = true;
  Start();
  now->PopUp(false, Valigns::Middle);
  later->PopUp(false, Valigns::Middle);
  int removed = 0;
  manager->PopUpRemoved.Add([&](PopUpWindowComponent*) { ++removed; });
  // Reaches the manager through the listener it added in OnStart, which is why Start has to come
  // first.
  Zozad::Get().ClosePopupWindows.Invoke();
  EXPECT_EQ(removed, 1);  // the delayed one left without the event
  // The delayed window is still shown at this point, but clearing the layer has already dropped it
  // from the open set, so both answers are false.
  EXPECT_FALSE(manager->IsAnyWindowPopped());
  EXPECT_FALSE(Zozad::Get().IsAnyWindowPopped.Value());
  int closed = 0;
  // Attached after the clear, so the single count can only come from the delayed close finishing
  // in the two passes below.
  later->WindowClosed.Add([&] { ++closed; });
  device->RunQueuedActions();
  device->RunQueuedActions();
  EXPECT_EQ(closed, 1);  // still shown, so the close runs
}

TEST_F(WindowTest, TipsAreShownButNeverCountAsOpen) {
  // The first three fields are inputs, the last two expected results. The mask shows when it is
  // asked for and not disabled; its button is enabled when the mask shows and AeraClickClose is
  // set. So {true, false, false} gives a visible mask with a disabled button.
  struct Case {
    bool mask, disableMask, clickClose;
    bool maskShown, buttonEnabled;
  };
  for (const Case& c : {Case{true, false, true, true, true}, Case{true, false, false, true, false},
                        Case{true, true, true, false, false}, Case{false, false, true, false, false}}) {
    auto* w = MakeWindow("Tip");
    w->DisableMask = c.disableMask;
    w->AeraClickClose = c.clickClose;
    w->SoundOpen = false;
    Start();
    played.clear();
    w->PopUpTips(Valigns::Bottom, c.mask);
    EXPECT_TRUE(w->GetSceneObject().ActiveSelf());
    EXPECT_EQ(w->MaskBG->ActiveSelf(), c.maskShown);
    EXPECT_EQ(w->MaskBG->GetComponent<Engine::Button>()->Enabled(), c.buttonEnabled);
    EXPECT_FALSE(manager->IsAnyWindowPopped());
    // A tip plays the opening sound even with SoundOpen off, unlike a normal pop-up.
    EXPECT_EQ(played, (std::vector<std::string>{"UI_PanelOpen"}));
    // Shown, so a close still closes it.
    int closed = 0;
    w->WindowClosed.Add([&] { ++closed; });
    w->Close(false);
    EXPECT_EQ(closed, 1);
    world->Destroy(&w->GetSceneObject());
    world->Step();
  }
}

TEST_F(WindowTest, LookupsByTypeCacheOnlyWhatTheyFind) {
  auto* shop = MakeWindow("Shop");
  Start();
  EXPECT_EQ(manager->GetWindowComponent<ShopWindow>(), shop->GetComponent<ShopWindow>());
  // This miss must not be remembered: the same lookup has to succeed below, once a mail window
  // exists.
  EXPECT_EQ(manager->GetWindowComponent<MailWindow>(), nullptr);
  auto* mail = MakeWindow<MailWindow>("Mail");
  // Not started yet, so not registered: the scene search finds it.
  EXPECT_EQ(manager->GetWindowComponent<MailWindow>(), mail->GetComponent<MailWindow>());

  // An unknown type yields null, false or no effect, never an error, even when closing the others
  // is requested.
  EXPECT_EQ(manager->PopUpWindow<NoSuchWindow>(true, Valigns::Middle), nullptr);
  EXPECT_FALSE(manager->IsWindowPopped<NoSuchWindow>());
  manager->CloseWindow<NoSuchWindow>();

  EXPECT_EQ(manager->PopUpWindow<ShopWindow>(false, Valigns::Middle), shop->GetComponent<ShopWindow>());
  // Refused (already open), still answered.
  EXPECT_EQ(manager->PopUpWindow<ShopWindow>(false, Valigns::Middle), shop->GetComponent<ShopWindow>());
  EXPECT_TRUE(manager->IsWindowPopped<ShopWindow>());
  manager->CloseWindow<ShopWindow>();
  // False straight away, because the window leaves its open set when the close begins and not when
  // the scale-out ends.
  EXPECT_FALSE(manager->IsWindowPopped<ShopWindow>());
}

TEST_F(WindowTest, QueuedClosesAndScaleOutsNeverReachADestroyedWindow) {
  auto* delayed = MakeWindow("Delayed");
  delayed->DelayClose = true;
  auto* scaling = MakeWindow<MailWindow>("Scaling");
  Start();
  delayed->PopUp(false, Valigns::Middle);
  scaling->PopUp(false, Valigns::Middle);
  // Leaves one close waiting in the queue, while the next line starts a scale-out. Both are still
  // pending when their windows are destroyed.
  delayed->Close();
  scaling->Close(false);
  world->Destroy(&delayed->GetSceneObject());
  world->Destroy(&scaling->GetSceneObject());
  world->Step();
  // Two passes are what a delayed close takes, and ten frames are enough for a scale-out to hide
  // its window, so both pending jobs get their chance to run against the destroyed objects.
  device->RunQueuedActions();
  device->RunQueuedActions();
  Frames(10);
  EXPECT_FALSE(manager->IsAnyWindowPopped());
  EXPECT_EQ(manager->GetWindowComponent<ShopWindow>(), nullptr);
}

// The service's templates forward to whichever manager it answers.
class FakeGuiService final : public Functions::IGuiService {
public:
  Functions::IWindowManager* WindowManager() const override { return manager; }
  // Starts null, so the first half of the test runs against a service that has no manager.
  Functions::IWindowManager* manager = nullptr;
};

TEST_F(WindowTest, TheServiceGoesThroughTheManagerItAnswersAtEachCall) {
  auto* shop = MakeWindow("Shop", WindowLayers::Dialog);
  Start();
  FakeGuiService gui;
  EXPECT_EQ(gui.PopUp<ShopWindow>(), nullptr);
  EXPECT_EQ(gui.GetWindow<ShopWindow>(), nullptr);
  EXPECT_FALSE(gui.IsWindowPopped<ShopWindow>());
  EXPECT_FALSE(gui.IsWindowPopped(WindowLayers::Dialog));
  // With no manager this does nothing, and the window is still hidden as Start left it.
  gui.CloseWindow<ShopWindow>();
  EXPECT_FALSE(shop->GetSceneObject().ActiveSelf());

  // The same service object is used from here on, so the calls below succeed only if the manager
  // is fetched again each time.
  gui.manager = manager;
  EXPECT_EQ(gui.PopUp<ShopWindow>(false, Valigns::Top), shop->GetComponent<ShopWindow>());
  EXPECT_TRUE(gui.IsWindowPopped<ShopWindow>());
  EXPECT_TRUE(gui.IsWindowPopped(WindowLayers::Dialog));
  // Goes from the ShopWindow component found by type to the PopUpWindowComponent on the same
  // object.
  EXPECT_EQ(Functions::IWindowManager::PopUpOf(gui.GetWindow<ShopWindow>()), shop);
  gui.CloseWindow<ShopWindow>();
  EXPECT_FALSE(gui.IsWindowPopped(WindowLayers::Dialog));
}

}  // namespace
}  // namespace Vavovi
