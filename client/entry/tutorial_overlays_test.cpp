/*
 * Drives the tutorial overlays (guide dialog, finger tips, highlight circle, scenario panel) in a
 * headless world that the tests advance frame by frame. Input goes in through the global
 * RezMapper, through Zozad properties, through script functions or straight at a component.
 * Results are read from scene objects and from a journal of strings that listeners and callbacks
 * append to in order. The mapper and Zozad outlive each test's world, so the fixture undoes what
 * it attached there before the world goes. Checks made after a Step or RunFrames depend on the
 * frame count, so adding or dropping a step can change what they prove.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/helpers/scene_effect_components.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/finger_tips_component.h"
#include "client/entry/guide_dialog.h"
#include "client/entry/highlight_circle_component.h"
#include "client/entry/resource_sub_system.h"
#include "client/entry/scenario_panel.h"
#include "client/entry/scripts/gui_function.h"
#include "client/entry/scripts/gui_targets.h"
#include "framework/engine/js_interpreter.h"
#include "framework/foundation/function_context.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using ClientModel::DialogSequenceVo;
using ClientModel::TutorialMessageVo;
using Functions::TutorialDialogModes;

// Parsed in SetUp and registered under the resource name WindowMask, so the world can supply that
// template without any asset on disk.
constexpr const char* kMaskTemplate = R"({"name":"WindowMask","components":[
  {"type":"Image","material":"Mask"},{"type":"Button"}]})";

// Builds a fresh world and window manager per test. The journal holds "hold ...", "action ..." and
// callback names in the order they happened, so one vector comparison checks both content and
// order.
class Overlays : public ::testing::Test {
protected:
  // Runs once per suite, not per test. Fingers inherits it, so the producers are provided again
  // when that suite starts.
  static void SetUpTestSuite() { Vessa::Rez::RezModule::Create<ResourceSubSystem>()->ProvideProducers(); }
  void SetUp() override {
    Engine::WorldSettings s;
    // Each frame is worth 0.1 seconds, which is what turns the frame counts in the delay test into
    // times: 14 frames are 1.4 s.
    s.FrameDelta = 0.1;
    world_ = std::make_unique<Engine::World>(s);
    // Reset comes before Initialize and Instance, so the singleton fetched here belongs to the
    // world just created and not to an earlier test's.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    std::vector<std::string> warnings;
    auto desc = Engine::ParseSceneJson(kMaskTemplate);
    auto* mask = world_->BuildTemplate(*desc, warnings);
    Engine::WorldResources(*world_).AddTemplate("WindowMask", mask->GetRef());
    // The object's own name differs from its resource path. A clone is therefore recognised by
    // "StickTouchArt(Clone)", although it is requested through Tutorial/StickTouch.
    auto* picture = world_->CreateObject("StickTouchArt");
    picture->SetActive(false);
    Engine::WorldResources(*world_).AddTemplate("Tutorial/StickTouch", picture->GetRef());
    manager_ = world_->CreateObject("Windows")->AddComponent<WindowManagerComponent>();
    // std::to_string gives six decimals, so 0.1 becomes "0.100000" and the first three characters
    // leave "hold 0.1".
    holdOns_ = Zozad::Get().TutorialHoldOn.AddActionListener([this](const float& s) { journal_.push_back("hold " + std::to_string(s).substr(0, 3)); });
    actions_ = Zozad::Get().DoControllerAction.AddActionListener(
        [this](const std::shared_ptr<Vessa::FunctionContext>& c) {
          // An action without an event key is still journalled, as "action " with nothing after
          // it, so an unexpected one shows up in the comparisons.
          journal_.push_back("action " + c->EventKey().value_or(""));
          lastActionValue_ = c->Value();
        });
  }
  // The listeners go first because they capture this and hang on the global Zozad; left attached,
  // they would write into a destroyed fixture. FingerTips is then emptied while the world still
  // exists, so no reference to one of its objects carries over to the next test.
  void TearDown() override {
    holdOns_->Dispose();
    actions_->Dispose();
    Zozad::Get().FingerTips.SetValue(nullptr);
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // Wires a GuideDialog by hand, with every reference it is given pointing at a child of its own
  // object. It sits under the window manager's object and comes back after two frames, ready to
  // receive messages.
  GuideDialog* MakeDialog() {
    auto* obj = world_->CreateObject("Guide", &manager_->GetSceneObject());
    obj->AddComponent<PopUpWindowComponent>();
    auto* d = obj->AddComponent<GuideDialog>();
    d->Background = world_->CreateUIObject("Background", obj)->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    auto* character = world_->CreateUIObject("Character", obj);
    character->AddComponent<Engine::Image>();
    auto* faces = character->AddComponent<Vessa::Extensions::Tessel::IndexedImage>();
    // The sprite names carry their index, so a test can tell from the name alone which entry was
    // picked.
    faces->sprites = {Engine::MakeSprite("face0"), Engine::MakeSprite("face1"), Engine::MakeSprite("face2")};
    faces->currentSprite = 0;
    d->Character = character->GetRef();
    d->TutorialImgSpace = world_->CreateUIObject("ImgSpace", obj)->GetRef();
    d->Message = world_->CreateUIObject("Message", obj)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
    d->ConfirmButton = world_->CreateUIObject("OK", obj)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    d->BGButton = world_->CreateUIObject("BG", obj)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    // Left and right differ in sign, and character and text differ in size, so a swapped side or a
    // mixed-up pair gives a wrong number instead of passing by chance.
    d->CharacterLeftPosition = -100;
    d->CharacterRightPosition = 100;
    d->TextLeftPosition = -50;
    d->TextRightPosition = 50;
    // The set-up's queued hide runs at the next tick.
    world_->Step();
    world_->Step();
    return d;
  }
  // The callback keeps the pointer done, not a copy of its text, so the string must outlive the
  // message. The string literals the tests pass do.
  std::shared_ptr<TutorialMessageVo> Message(TutorialDialogModes mode, const char* text, const char* done) {
    auto vo = std::make_shared<TutorialMessageVo>();
    vo->Mode = mode;
    vo->Message = std::string(text);
    vo->CallBack = Vessa::Callback<void()>([this, done] { journal_.push_back(done); });
    return vo;
  }
  // Reads the button object's own flag, regardless of whether a parent is inactive.
  static bool Active(const Engine::Ref<Engine::Button>& b) { return b->GetSceneObject().ActiveSelf(); }

  std::unique_ptr<Engine::World> world_;
  WindowManagerComponent* manager_ = nullptr;
  std::shared_ptr<Vessa::IDisposable> holdOns_, actions_;
  std::vector<std::string> journal_;
  Vessa::Boxed lastActionValue_;
};

// One dialog serves all four modes in turn with no reset between them, so each message must also
// undo the buttons its predecessor switched on. For example, ConfirmButton has to hide the
// background button that FullScreenClose showed.
TEST_F(Overlays, EachModeOpensItsWayAndATapClosesAsTheModeSays) {
  struct Case {
    TutorialDialogModes mode;
    bool bg, confirm;
    // The journal expected after the first tap. The two closing modes report a hold before the
    // callback, Tips runs only the callback, and TipsNoClose does neither.
    std::vector<std::string> afterTap;
  } cases[] = {
      {TutorialDialogModes::FullScreenClose, true, false, {"hold 0.1", "done"}},
      {TutorialDialogModes::ConfirmButton, false, true, {"hold 0.1", "done"}},
      {TutorialDialogModes::Tips, true, false, {"done"}},
      {TutorialDialogModes::TipsNoClose, false, false, {}},
  };
  auto* d = MakeDialog();
  for (const auto& c : cases) {
    journal_.clear();
    // The message is dispatched by its type through the mapper; the test does not hand it to the
    // dialog itself.
    Vessa::Rez::RezMapper::Global()->Handle<TutorialMessageVo>(Message(c.mode, "Hello", "done"));
    EXPECT_EQ(d->Message->GetText(), "Hello");
    EXPECT_EQ(Active(d->BGButton), c.bg) << static_cast<int>(c.mode);
    EXPECT_EQ(Active(d->ConfirmButton), c.confirm) << static_cast<int>(c.mode);
    EXPECT_EQ(d->Background->GetColor(), Engine::Color::White());
    // Invoking the event directly bypasses the button's active state, so the tap also arrives in
    // ConfirmButton and TipsNoClose, where this button is hidden.
    d->BGButton->OnClick.Invoke();
    EXPECT_EQ(journal_, c.afterTap) << static_cast<int>(c.mode);
    // The callback is cleared before it runs: a second tap runs nothing.
    d->OnTap();
    // The second tap still adds one entry in the two modes that report a hold, so FullScreenClose
    // goes from 2 entries to 3, while Tips stays at 1 and TipsNoClose at 0.
    const auto extra = c.mode == TutorialDialogModes::Tips || c.mode == TutorialDialogModes::TipsNoClose ? 0u : 1u;
    EXPECT_EQ(journal_.size(), c.afterTap.size() + extra) << static_cast<int>(c.mode);
  }
}

TEST_F(Overlays, ASpeakerOnTheRightAndAnIllustrationOnTheLeft) {
  auto* d = MakeDialog();
  auto vo = Message(TutorialDialogModes::Tips, "Look", "done");
  // The enum value serves as the sprite index: 2 selects "face2", the third sprite.
  vo->Character = static_cast<Functions::TutorialCharacterTypes>(2);
  vo->RightSideMode = true;
  Vessa::Rez::RezMapper::Global()->Handle<TutorialMessageVo>(vo);
  EXPECT_TRUE(d->Character->ActiveSelf());
  EXPECT_EQ(d->Character->GetComponent<Engine::Image>()->GetSprite()->Name, "face2");
  EXPECT_EQ(d->Character->GetTransform().LocalPosition().x, 100);
  EXPECT_EQ(d->Message->GetTransform().LocalPosition().x, 50);
  vo = Message(TutorialDialogModes::Tips, "Stick", "done");
  // This message names an illustration and no character. The character object is switched off and
  // returns to the left at -100, even though RightSideMode is set, so an illustration overrides
  // the requested side.
  vo->ImgId = Functions::TutorialImgId::StickTouch;
  vo->RightSideMode = true;
  Vessa::Rez::RezMapper::Global()->Handle<TutorialMessageVo>(vo);
  EXPECT_FALSE(d->Character->ActiveSelf());
  ASSERT_EQ(d->TutorialImgSpace->ChildCount(), 1);
  EXPECT_EQ(d->TutorialImgSpace->GetChild(0)->Name(), "StickTouchArt(Clone)");
  EXPECT_EQ(d->Character->GetTransform().LocalPosition().x, -100);
  // The next message clears the illustration.
  Vessa::Rez::RezMapper::Global()->Handle<TutorialMessageVo>(Message(TutorialDialogModes::Tips, "Next", "done"));
  // The child count is read one frame later, so the old picture may be removed at the end of a
  // frame and not at once.
  world_->Step();
  EXPECT_EQ(d->TutorialImgSpace->ChildCount(), 0);
}

TEST_F(Overlays, DelayedModesCloseOnRealTimeAndANewMessageCancelsTheClose) {
  auto* d = MakeDialog();
  // With scaled time stopped, only a delay counted in unscaled time can elapse, which is what the
  // closes below rely on.
  world_->GetTime().SetTimeScale(0);
  Vessa::Rez::RezMapper::Global()->Handle<TutorialMessageVo>(
      Message(TutorialDialogModes::TipsDelayCloseFast, "Quick", "first"));
  EXPECT_EQ(d->Background->GetColor(), (Engine::Color{1, 1, 1, 0.8f}));
  // Brackets the quick close: nothing after 14 frames (1.4 s), done after 16 (1.6 s). The gap
  // leaves a frame of slack on either side of 1.5 s.
  world_->RunFrames(14);
  EXPECT_TRUE(journal_.empty());
  world_->RunFrames(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"first"}));
  journal_.clear();
  Vessa::Rez::RezMapper::Global()->Handle<TutorialMessageVo>(
      Message(TutorialDialogModes::TipsDelayClose, "Slow", "never"));
  // Two seconds pass without the slower mode closing, so its close is still pending when the next
  // message replaces it.
  world_->RunFrames(20);
  Vessa::Rez::RezMapper::Global()->Handle<TutorialMessageVo>(Message(TutorialDialogModes::TipsNoClose, "Stay", "x"));
  EXPECT_FALSE(d->HasPendingClose());
  // Brings the total to 4 seconds since "Slow" was shown. An uncancelled close would have had this
  // time to write "never" into the journal.
  world_->RunFrames(20);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(Overlays, ASequencePlaysLineByLineThenReportsItself) {
  auto* d = MakeDialog();
  auto info = std::make_shared<Functions::DialogSequenceInfo>();
  for (const char* line : {"one", "two"}) {
    auto item = std::make_shared<Functions::DialogItem>();
    item->Dialog = std::string(line);
    info->Dialogs.push_back(item);
  }
  auto seq = std::make_shared<DialogSequenceVo>();
  seq->Dialog = info;
  seq->CallBack = Vessa::Callback<void()>([this] { journal_.push_back("sequence done"); });
  Vessa::Rez::RezMapper::Global()->Handle<DialogSequenceVo>(seq);
  EXPECT_EQ(d->Message->GetText(), "one");
  d->OnTap();
  EXPECT_EQ(d->Message->GetText(), "two");
  d->OnTap();
  // Each tap reports a hold, including the one that only moves from "one" to "two". After the last
  // line the sequence's callback runs first and the action is raised second.
  EXPECT_EQ(journal_, (std::vector<std::string>{"hold 0.1", "hold 0.1", "sequence done",
                                                "action Vavovi.Functions.DialogSequenceOK"}));
  // Compares pointers: the action carries the very DialogSequenceInfo that was played, not an
  // equal copy.
  EXPECT_EQ(lastActionValue_.TryGetRef<Functions::DialogSequenceInfo>(), info);
  // A message mid-sequence drops it: neither its callback nor its report.
  journal_.clear();
  // The same seq can be played again, and its CallBack is still set after the first run, since the
  // empty sequence further down borrows it and it fires.
  Vessa::Rez::RezMapper::Global()->Handle<DialogSequenceVo>(seq);
  Vessa::Rez::RezMapper::Global()->Handle<TutorialMessageVo>(Message(TutorialDialogModes::Tips, "Cut", "message done"));
  // The first tap closes the Tips message, and the second finds nothing left to run. Had the
  // sequence survived, these taps would have added holds, its callback or its action.
  d->OnTap();
  d->OnTap();
  EXPECT_EQ(journal_, (std::vector<std::string>{"message done"}));
  // Nothing to show: the callback is queued and nothing is reported.
  journal_.clear();
  auto empty = std::make_shared<DialogSequenceVo>();
  empty->Dialog = std::make_shared<Functions::DialogSequenceInfo>();
  empty->CallBack = seq->CallBack;
  Vessa::Rez::RezMapper::Global()->Handle<DialogSequenceVo>(empty);
  EXPECT_TRUE(journal_.empty());
  // The callback waits for this frame and does not run inside Handle, so a caller is not
  // re-entered while it is still sending the message.
  world_->Step();
  EXPECT_EQ(journal_, (std::vector<std::string>{"sequence done"}));
}

// Adds a finger component to the overlay fixture. It is a suite of its own to gtest, with the same
// set-up and tear-down per test.
class Fingers : public Overlays {
protected:
  FingerTipsComponent* MakeFingers() {
    auto* obj = world_->CreateObject("Fingers");
    auto* window = world_->CreateObject("FingerWindow", obj);
    window->SetActive(false);
    auto* tmpl = world_->CreateObject("Finger");
    // A scale other than 1 lets the tests tell an explicit scale from an inherited one: asking for
    // 0.5 must give 0.5, not 1, while a local finger stays at 2.
    tmpl->GetTransform().SetLocalScale({2, 2, 2});
    tmpl->SetActive(false);
    auto* f = obj->AddComponent<FingerTipsComponent>();
    f->GuideFingerWindow = window->GetRef();
    f->FingerPrefab = tmpl->GetRef();
    world_->Step();
    return f;
  }
};

TEST_F(Fingers, CellFingersAreFoundByCellAndAnOlderOneOfTheCellStays) {
  auto* f = MakeFingers();
  auto service = Vessa::Rez::RezMapper::Global()->Get<IFingerTips>();
  ASSERT_TRUE(service);
  auto* first = service->ShowFingerTips({1, 2, 3}, 4, 5, 0.5f);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(f->GuideFingerWindow->ActiveSelf());
  EXPECT_EQ(first->GetTransform().Position(), (Engine::Vector3{1, 2, 3}));
  EXPECT_EQ(first->GetTransform().LocalScale(), (Engine::Vector3{0.5f, 0.5f, 0.5f}));
  auto firstRef = first->GetRef();
  // Kept as a Ref, not a raw pointer, because the object is destroyed below and IsAlive must still
  // be answerable.
  auto secondRef = service->ShowFingerTips({0, 0, 0}, 4, 5, 1)->GetRef();
  EXPECT_EQ(f->Count(), 2);
  // The cell remembers only its latest finger. Removing (4, 5) takes the second one and clears the
  // entry, so the repeat returns false although the first finger is still shown and counted.
  EXPECT_TRUE(service->RemovePosition(4, 5));
  EXPECT_FALSE(service->RemovePosition(4, 5));
  world_->Step();
  EXPECT_FALSE(secondRef.IsAlive());
  EXPECT_TRUE(firstRef.IsAlive());
  EXPECT_EQ(f->Count(), 1);
  // A local finger keeps the template's scale.
  auto* local = f->ShowFingerTipsLocal({7, 8, 0});
  EXPECT_EQ(local->GetTransform().LocalScale(), (Engine::Vector3{2, 2, 2}));
  // Opened on purpose, so that the IsOpen check after Close proves a change.
  f->SetIsOpen(true);
  service->Close();
  world_->Step();
  EXPECT_FALSE(firstRef.IsAlive());
  EXPECT_EQ(f->Count(), 0);
  EXPECT_FALSE(f->IsOpen());
  EXPECT_FALSE(f->GuideFingerWindow->ActiveSelf());
  world_->Destroy(&f->GetSceneObject());
  world_->Step();
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<IFingerTips>());
  // The shared pointer outlives the component. The mapper no longer offers the service, and a call
  // through the old pointer yields null.
  EXPECT_EQ(service->ShowFingerTips({0, 0, 0}, 1), nullptr);
}

TEST_F(Fingers, AFingerAtAnObjectFollowsItAndTheTreePropertyReportsItsIndex) {
  auto* f = MakeFingers();
  EXPECT_EQ(f->ShowFingerTips("Nowhere", 0, 0), nullptr);
  auto* target = world_->CreateObject("Target");
  target->GetTransform().SetPosition({10, 10, 0});
  // The last two arguments are an offset from the target: (10, 10, 0) with 1 and -1 gives (11, 9,
  // 0). After the target moves to (20, 0, 0), the next frame puts the finger at (21, -1, 0).
  auto* finger = f->ShowFingerTips("Target", 1, -1);
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger->GetTransform().Position(), (Engine::Vector3{11, 9, 0}));
  target->GetTransform().SetPosition({20, 0, 0});
  world_->Step();
  EXPECT_EQ(finger->GetTransform().Position(), (Engine::Vector3{21, -1, 0}));
  auto vo = std::make_shared<ClientModel::FingerTipsVo>();
  vo->Obj = target->GetRef();
  // Setting the property is the request, and the component answers by writing into the same
  // object. One finger exists already, so the new one gets the zero-based index 1.
  Zozad::Get().FingerTips.SetValue(vo);
  EXPECT_EQ(f->Count(), 2);
  EXPECT_EQ(vo->ReturnIndex, 1);
  auto none = std::make_shared<ClientModel::FingerTipsVo>();
  Zozad::Get().FingerTips.SetValue(none);
  EXPECT_EQ(none->ReturnIndex, 1);
  // Null clears every finger, including the one made by the direct call, and hides the window with
  // them.
  Zozad::Get().FingerTips.SetValue(nullptr);
  EXPECT_EQ(f->Count(), 0);
  EXPECT_FALSE(f->GuideFingerWindow->ActiveSelf());
}

// The smallest board that can supply a highlight template. It holds only a reference; the world
// owns the object, so HighlightTemplate depends on that object staying alive.
class FakeBoard final : public Vessa::RootObject, public IBoardHighlightSource {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.FakeBoard"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  Engine::SceneObject* HighlightTemplate() override { return tmpl.Get(); }
  Engine::Ref<Engine::SceneObject> tmpl;
};

TEST_F(Overlays, TheHighlightComesOnTheSecondFrameAndAgainAfterEachOneGoes) {
  auto* h = world_->CreateObject("Highlight")->AddComponent<HighlightCircleComponent>();
  world_->Step();
  h->PosX = 1;
  h->HighlightPos();
  world_->RunFrames(2);  // the second frame tries, and without a board makes nothing
  EXPECT_EQ(h->HighlightObject(), nullptr) << "no board: nothing";
  auto board = std::make_shared<FakeBoard>();
  auto* tmpl = world_->CreateObject("Glow");
  tmpl->AddComponent<Engine::SpriteRenderer>();
  tmpl->SetActive(false);
  board->tmpl = tmpl->GetRef();
  // The registration is global, so its handle is kept and disposed at the end; otherwise later
  // tests would still find this board.
  auto provided = Vessa::Rez::RezMapper::Global()->Provide<IBoardHighlightSource>(board);
  world_->Step();  // marks the repeat
  EXPECT_EQ(h->HighlightObject(), nullptr);
  // Attempts come every second frame: the previous step only marked the repeat, and this one makes
  // the circle now that a board exists.
  world_->Step();
  auto* effect = h->HighlightObject();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->Parent(), &h->GetSceneObject());
  EXPECT_EQ(effect->GetTransform().LocalPosition(), (Engine::Vector3{1, 0, 0}));
  // Scale and sorting order come from the component, since the template set neither.
  EXPECT_EQ(effect->GetTransform().LocalScale(), (Engine::Vector3{80, 80, 1}));
  EXPECT_EQ(effect->GetComponent<Engine::SpriteRenderer>()->SortingOrder, 110);
  world_->Destroy(effect);
  world_->Step();
  world_->Step();
  EXPECT_NE(h->HighlightObject(), nullptr);
  h->CancelHighlightPos();
  auto kept = h->HighlightObject();
  world_->Destroy(kept);
  // Three frames are one more than a repeat needs, so an uncancelled highlight would have
  // reappeared by now.
  world_->RunFrames(3);
  EXPECT_EQ(h->HighlightObject(), nullptr);
  provided->Dispose();
}

TEST_F(Overlays, TheScenarioPanelShowsOnlyAnExactName) {
  auto* obj = world_->CreateUIObject("Scenario");
  obj->AddComponent<Engine::Image>();
  auto* p = obj->AddComponent<ScenarioPanel>();
  p->Sprites = {Engine::MakeSprite("Intro"), Engine::MakeSprite("Ending")};
  // No frame has run yet, so the object is already hidden by the time the panel has been added.
  EXPECT_FALSE(obj->ActiveSelf());
  // Matching is case-sensitive: "intro" does not find "Intro", and the panel stays hidden.
  p->SetImage("intro");
  EXPECT_FALSE(obj->ActiveSelf());
  p->SetImage("Ending");
  EXPECT_TRUE(obj->ActiveSelf());
  EXPECT_EQ(obj->GetComponent<Engine::Image>()->GetSprite()->Name, "Ending");
  // An unknown name leaves the current picture in place instead of blanking it.
  p->SetImage("Nope");
  EXPECT_EQ(obj->GetComponent<Engine::Image>()->GetSprite()->Name, "Ending");
  p->CloseImage();
  EXPECT_FALSE(obj->ActiveSelf());
}

// The overlays of a scene are what the GUI scripts reach, and only while
// the engine keeps them.
TEST_F(Fingers, TheGuiScriptsReachTheOverlaysUntilTheyAreDestroyed) {
  namespace S = VavoviScripts::Functions;
  // Looks the function up by name at run time, as a script would. The ASSERT inside requires a
  // void lambda and leaves only the lambda, so a missing function is recorded as a failure while
  // the rest of the test goes on.
  const auto call = [](std::string_view name, std::vector<Vessa::Boxed> args) {
    const auto* fn = S::GuiFunction::ScriptType()->FindFunction(name);
    ASSERT_NE(fn, nullptr) << name;
    (*fn)(Vessa::Extensions::Js::ScriptArgs(args));
  };
  const Vessa::Boxed ctx(std::make_shared<Vessa::FunctionContext>());
  auto* f = MakeFingers();
  auto* target = world_->CreateObject("Target");
  target->GetTransform().SetPosition({10, 10, 0});
  auto* h = world_->CreateObject("Highlight")->AddComponent<HighlightCircleComponent>();
  auto* panelObj = world_->CreateUIObject("Scenario");
  panelObj->AddComponent<Engine::Image>();
  auto* panel = panelObj->AddComponent<ScenarioPanel>();
  panel->Sprites = {Engine::MakeSprite("Intro")};
  world_->Step();

  call("FingerTips", {ctx, 0.0, std::string("Target"), 1.0, 2.0});
  EXPECT_EQ(f->Count(), 1);
  auto fingers = Vessa::Rez::RezMapper::Global()->Get<S::IFingerTips>();
  ASSERT_TRUE(fingers);
  EXPECT_EQ(fingers->Count(), 1);
  call("HighlightPosition", {ctx, 3.0, 4.0, 5.0});
  EXPECT_EQ((Engine::Vector3{h->PosX, h->PosY, h->PosZ}), (Engine::Vector3{3, 4, 5}));
  call("SetScenarioImage", {ctx, std::string("Intro")});
  EXPECT_TRUE(panelObj->ActiveSelf());
  call("CloseScenarioImage", {ctx});
  EXPECT_FALSE(panelObj->ActiveSelf());
  call("UnhighlightPosition", {ctx});
  // Goes from 3 back to 0, so clearing the highlight also resets the stored position.
  EXPECT_EQ(h->PosX, 0);

  world_->Destroy(&f->GetSceneObject());
  world_->Destroy(&h->GetSceneObject());
  world_->Destroy(panelObj);
  world_->Step();
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<S::IFingerTips>());
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<S::IHighlightCircle>());
  EXPECT_FALSE(Vessa::Rez::RezMapper::Global()->Get<S::IScenarioPanel>());
  // A target kept past its component answers nothing and touches nothing.
  EXPECT_EQ(fingers->Count(), 0);
  // "Target" itself still exists, so the refusal comes from the missing finger component and not
  // from a failed object lookup.
  EXPECT_FALSE(fingers->ShowFingerTips("Target", 0, 0));
  // No values are compared after these calls; they check that each function is still found and
  // returns normally with its overlay gone.
  call("FingerTips", {ctx, 0.0, std::string("Target"), 1.0, 2.0});
  call("HighlightPosition", {ctx, 3.0, 4.0, 5.0});
  call("SetScenarioImage", {ctx, std::string("Intro")});
}

}  // namespace
}  // namespace Vavovi
