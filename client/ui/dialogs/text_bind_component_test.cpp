// The text binding against stored client texts (sizes, markers, a text code
// set first, the format overloads) and the three small widgets.
#include "client/ui/dialogs/text_bind_component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/status_dialogs_test_support_test.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"

namespace Vavovi {
namespace {

using StatusDialogsTesting::StatusDialogsWorld;

// Repeats the marker colour, since the component's own constant is local to its source file.
constexpr Engine::Color kTextBindRed{1, 0, 0, 1};

class TextBindTest : public StatusDialogsWorld {
protected:
  // A label of size 30 showing "origin", with the binding on it.
  TextBindComponent* MakeBound(const std::string& key) {
    // The label gets its text and size before the binding is added, because adding it to an active
    // object takes the origin at once. The key can follow later: it is first read when the queued
    // pass runs.
    auto* o = world_->CreateUIObject("Label");
    label_ = o->AddComponent<Engine::Text>();
    label_->SetText("origin");
    label_->FontSize = 30;
    auto* bind = o->AddComponent<TextBindComponent>();
    bind->BindKey = key;
    return bind;
  }
  // Stores one record under the key. The rate is spliced in without quotes, so it must be text
  // that reads as a JSON number, such as 1.25. The {0} placeholders let the tests tell formatted
  // from plain output.
  static void StoreText(const std::string& key, const std::string& rate) {
    LoadRecords(R"({"Key":")" + key + R"(","LocalId":"1","Component":[{"@type":"Vavovi.Model.ClientTextInfo",)"
                R"("Text":"Shown","Description":"Desc {0}","Brief":"Brief {0}!","FontSizeRate":)" + rate + "}]}");
  }
  // The label made by the latest MakeBound call; stale once a test has destroyed its object.
  Engine::Text* label_ = nullptr;
};

TEST_F(TextBindTest, BoundLabelTakesTheTextAndScalesFromTheRememberedSize) {
  struct Case {
    const char* rate;
    int size;
  };
  // 30 × 1.25 = 37.5 cut toward zero; 0 and 1 keep the size.
  const Case cases[] = {{"0", 30}, {"1", 30}, {"1.25", 37}, {"0.5", 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // Each case stores its record under the same key with another rate, so the storage is emptied
    // first.
    Vessa::DataStorage::Clear(true);
    StoreText("ClientText.Caption", c.rate);
    auto* bind = MakeBound("ClientText.Caption");
    // Read before any frame has run: the origin comes from the creation, not from the start.
    EXPECT_EQ(bind->OriginSize(), 30);
    // One default frame covers both the start and the queued pass that binds the text.
    Frame();
    EXPECT_EQ(label_->GetText(), "Shown");
    EXPECT_EQ(label_->FontSize, c.size);
    // A second update starts again from 30, never from the scaled size.
    bind->UpdateText();
    EXPECT_EQ(label_->FontSize, c.size);
    world_->Destroy(&bind->GetSceneObject());
    Frame();
  }
}

// A missing record shrinks the marker to 30 × 0.4 = 12, while an empty key keeps 30. The different
// sizes and warnings show which branch of UpdateText ran.
TEST_F(TextBindTest, MissingOrEmptyKeysShowARedMarkerAndWarn) {
  struct Case {
    const char* key;
    const char* shown;
    int size;
    const char* warning;
  };
  const Case cases[] = {
      {"ClientText.Nowhere", "[ClientText.Nowhere]", 12, "ClientTextInfo not found : ClientText.Nowhere"},
      {"", "[NoBindKey]", 30, "BindKey not set."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Without this, a warning logged by the previous case could satisfy the check of this one.
    logs_.clear();
    auto* bind = MakeBound(c.key);
    Frame();
    EXPECT_EQ(label_->GetText(), c.shown);
    EXPECT_EQ(label_->GetColor(), kTextBindRed);
    EXPECT_EQ(label_->FontSize, c.size);
    EXPECT_TRUE(Logged(c.warning));
    world_->Destroy(&bind->GetSceneObject());
    Frame();
  }
}

TEST_F(TextBindTest, TextSetByCodeBeforeTheQueuePassIsKept) {
  StoreText("ClientText.Caption", "1.25");
  MakeBound("ClientText.Caption");
  Frame(0);  // starts; the binding waits for the queue
  // Written straight to the label, so _written stays false and only the comparison with "origin"
  // can hold the binding back. Had it run, the size would be 37 and not 30.
  label_->SetText("set by the dialog");
  Frames(2);
  EXPECT_EQ(label_->GetText(), "set by the dialog");
  EXPECT_EQ(label_->FontSize, 30);
}

// A window fills its captions before it shows them: a text handed over
// while the label's object has never been active keeps its words and is
// sized from the label's own size, whether the object shows before or
// after the write and however often it is written.
TEST_F(TextBindTest, ATextHandedOverBeforeTheLabelFirstShowsIsKeptAndSized) {
  // One table holds both: a second load replaces the first's.
  LoadRecords(R"({"Key":"ClientText.Caption","LocalId":"1","Component":[{"@type":"Vavovi.Model.ClientTextInfo",)"
              R"("Text":"Shown","FontSizeRate":1}]},)"
              R"({"Key":"ClientText.Invite","LocalId":"2","Component":[{"@type":"Vavovi.Model.ClientTextInfo",)"
              R"("Text":"Invite","FontSizeRate":0.5}]})");
  const auto invite = Vessa::DataStorage::GetObject<Model::ClientTextInfo>("ClientText.Invite");
  ASSERT_NE(invite, nullptr);
  // Repeated writes would expose a compounded rate: scaling the current size by 0.5 each time
  // would give 15, then 7, then 3, instead of 15 throughout.
  for (const int writes : {1, 2, 3}) {
    SCOPED_TRACE(writes);
    auto* window = world_->CreateUIObject("Window");
    // The window is switched off before the label is made under it, so adding the binding does not
    // create it yet and the first write has to take the origin itself.
    window->SetActive(false);
    auto* o = world_->CreateUIObject("Label", window);
    auto* label = o->AddComponent<Engine::Text>();
    label->SetText("origin");
    label->FontSize = 30;
    auto* bind = o->AddComponent<TextBindComponent>();
    bind->BindKey = "ClientText.Caption";
    for (int i = 0; i < writes; ++i) bind->UpdateClientTextInfo(*invite);
    EXPECT_EQ(label->FontSize, 15) << "sized from the label's 30, not from nothing";
    // Creation and start happen only now, with "Invite" already on the label. The origin is not
    // taken a second time, and the queued pass stops at _written.
    window->SetActive(true);
    Frames(2);
    EXPECT_EQ(label->GetText(), "Invite") << "the binding's start leaves the written text";
    EXPECT_EQ(label->FontSize, 15);
    EXPECT_EQ(bind->OriginText(), "origin");
    // The record under the bound key has rate 1, so the size returns to the remembered 30;
    // starting from the current size would leave it at 15.
    bind->UpdateText();
    EXPECT_EQ(label->GetText(), "Shown") << "the bound key still reads on demand";
    EXPECT_EQ(label->FontSize, 30);
    world_->Destroy(window);
    Frame();
  }
}

TEST_F(TextBindTest, FormatOverloadSetsTheTargetAndKeepsIt) {
  StoreText("ClientText.Caption", "0");
  auto* bind = MakeBound("ClientText.Caption");
  Frame();
  const auto info = Vessa::DataStorage::GetObject<Model::ClientTextInfo>("ClientText.Caption");
  ASSERT_NE(info, nullptr);
  // A single integer argument, which replaces {0} and turns "Brief {0}!" into "Brief 5!".
  const Vessa::FormatArg args[] = {5};
  bind->UpdateClientTextInfoFormat(Model::TextBindTarget::Brief, *info, args);
  EXPECT_EQ(label_->GetText(), "Brief 5!");
  EXPECT_EQ(bind->BindTarget, Model::TextBindTarget::Brief);
  // UpdateText takes the brief because the format call stored that target, but it passes no
  // arguments, so the placeholder stays as written.
  bind->UpdateText();
  EXPECT_EQ(label_->GetText(), "Brief {0}!") << "later updates show the brief";
  bind->UpdateClientTextInfo(Model::TextBindTarget::Description, *info);
  EXPECT_EQ(label_->GetText(), "Desc {0}");
  // 7 matches none of the three targets, so the formatting switch falls through to the empty
  // string, which still gets written over "Desc {0}".
  bind->BindTarget = static_cast<Model::TextBindTarget>(7);
  bind->UpdateClientTextInfoFormat(*info, args);
  EXPECT_EQ(label_->GetText(), "");
}

// The binding writes on the label its object holds at the write: a clone's
// on its own, and after the label is replaced on the new one.
TEST_F(TextBindTest, AWriteGoesToTheLabelTheObjectHoldsNow) {
  StoreText("ClientText.Caption", "0");
  auto* bind = MakeBound("ClientText.Caption");
  Frame();
  const auto info = Vessa::DataStorage::GetObject<Model::ClientTextInfo>("ClientText.Caption");
  ASSERT_NE(info, nullptr);
  // By now the original has its label cached, which is the state the clone below must not inherit.
  bind->UpdateClientTextInfo(Model::TextBindTarget::Description, *info);
  ASSERT_EQ(label_->GetText(), "Desc {0}");

  // Copying a FoundLabel leaves the new handle empty, so the clone's first write looks up the
  // label on its own object.
  auto* copy = world_->Instantiate(&bind->GetSceneObject());
  ASSERT_NE(copy, nullptr);
  auto* copyBind = copy->GetComponent<TextBindComponent>();
  auto* copyLabel = copy->GetComponent<Engine::Text>();
  ASSERT_TRUE(copyBind && copyLabel && copyLabel != label_);
  copyBind->UpdateClientTextInfo(Model::TextBindTarget::Brief, *info);
  EXPECT_EQ(copyLabel->GetText(), "Brief {0}!");
  EXPECT_EQ(label_->GetText(), "Desc {0}") << "the clone wrote on the original's label";

  // Destroys the text component alone; the object and its binding live on. The cached handle then
  // reads null, and the next write searches the object again and finds the new label.
  world_->Destroy(label_);
  Frame();
  auto* replaced = bind->GetSceneObject().AddComponent<Engine::Text>();
  bind->UpdateClientTextInfo(Model::TextBindTarget::Brief, *info);
  EXPECT_EQ(replaced->GetText(), "Brief {0}!");
}

class SmallWidgetsTest : public StatusDialogsWorld {};

TEST_F(SmallWidgetsTest, ValueBarIconAndFill) {
  auto* root = world_->CreateUIObject("Bar");
  auto* bar = root->AddComponent<ValueProgressComponent>();
  auto* icon = world_->CreateUIObject("Icon", root)->AddComponent<Vessa::Extensions::Tessel::IndexedImage>();
  icon->GetSceneObject().AddComponent<Engine::Image>();
  // Three sprites make index 2 valid. SetIcon treats 0 as hidden, so the first sprite cannot be
  // chosen through it.
  for (const char* n : {"s0", "s1", "s2"}) {
    auto s = std::make_shared<Engine::Sprite>();
    s->Name = n;
    icon->sprites.push_back(s);
  }
  auto* fill = world_->CreateUIObject("Fill", root)->AddComponent<Engine::Image>();
  auto* full = world_->CreateUIObject("Full", root)->AddComponent<Engine::Image>();
  // The references a scene would fill through the field table are set by hand here.
  bar->Icon = icon->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
  bar->Progress = fill->GetRefAs<Engine::Image>();
  bar->ProgressFull = full->GetRefAs<Engine::Image>();
  Frame();

  bar->SetIcon(0);
  EXPECT_FALSE(icon->GetSceneObject().ActiveSelf());
  // Follows a hide on purpose: choosing a sprite has to bring the object back as well as change
  // the index.
  bar->SetIcon(2);
  EXPECT_TRUE(icon->GetSceneObject().ActiveSelf());
  EXPECT_EQ(icon->currentSprite, 2);

  struct Case {
    float progress;
    float fill;
  };
  // 1.7 is limited to 1, -1 to 0, 0.25 passes unchanged, and NaN becomes 0.
  const Case cases[] = {{1.7f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    // Every case starts from the full state, so SetProgress has to undo it each time and not
    // merely find the bar already showing.
    bar->SetProgressFull();
    EXPECT_FALSE(fill->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(full->GetSceneObject().ActiveSelf());
    bar->SetProgress(c.progress);
    EXPECT_TRUE(fill->GetSceneObject().ActiveSelf()) << "the bar, not the full image";
    EXPECT_FALSE(full->GetSceneObject().ActiveSelf());
    EXPECT_EQ(fill->FillAmount(), c.fill);
  }
}

TEST_F(SmallWidgetsTest, HaloRestartsFromIdentityAndStopHidesIt) {
  auto* o = world_->CreateUIObject("Halo");
  auto* halo = o->AddComponent<HaloEffect>();
  // Starts hidden, so the check after Play proves that Play itself activates the object.
  o->SetActive(false);
  halo->Play();
  EXPECT_TRUE(o->ActiveSelf());
  Frames(75);  // 1.5 s: half a turn
  // One turn takes 3 s, so 1.5 s gives 360 × 1.5 / 3 = 180 degrees. A frame of 0.02 s turns 2.4
  // degrees, so the tolerance of 1 would notice a single frame too many or too few.
  EXPECT_NEAR(o->GetTransform().LocalRotation(), 180.0f, 1.0f);
  // Playing again in mid-turn goes back to 0 at once; a second turn running beside the first would
  // show as two active tweens.
  halo->Play();
  EXPECT_EQ(o->GetTransform().LocalRotation(), 0.0f);
  EXPECT_EQ(world_->Tweens().ActiveCount(), 1) << "the first turn was killed";
  Frames(50);  // 1 s from the restart: a third of a turn
  EXPECT_NEAR(o->GetTransform().LocalRotation(), 120.0f, 1.0f);
  halo->Stop();
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(world_->Tweens().ActiveCount(), 0);
}

TEST_F(SmallWidgetsTest, ClickSoundOnlyWhereThereIsAButton) {
  int clicks = 0;
  // The callback holds clicks by reference, and what the registration returns is stored in the
  // fixture's kept_.
  kept_.push_back(Zozad::Get().PlayClick.AddActionListener(Vessa::Callback<void()>([&clicks] { ++clicks; })));
  auto* withButton = world_->CreateUIObject("Button");
  auto* button = withButton->AddComponent<Engine::Button>();
  withButton->AddComponent<NormalButtonClick>();
  // Without a button the component's start returns early; this object is here to show that such a
  // start passes quietly and adds no click.
  world_->CreateUIObject("Plain")->AddComponent<NormalButtonClick>();
  // The listener is added at the start, so a frame has to run before the press.
  Frame();
  button->Press();
  EXPECT_EQ(clicks, 1);
}

// A close button closes the window it stands in; once its component is
// gone, the button's click reaches nothing.
TEST_F(SmallWidgetsTest, ACloseButtonClosesItsOwnWindow) {
  auto* canvas = world_->CreateUIObject("Canvas");
  canvas->AddComponent<WindowManagerComponent>();
  auto* windowObject = world_->CreateUIObject("Window", canvas);
  auto* window = windowObject->AddComponent<PopUpWindowComponent>();
  // The close button is a child of the window's object, as the click searches upward from the
  // button for the window.
  auto* closeObject = world_->CreateUIObject("Close", windowObject);
  auto* button = closeObject->AddComponent<Engine::Button>();
  auto* close = closeObject->AddComponent<WindowCloseButton>();
  Frames(2);
  ASSERT_TRUE(window->PopUp(true, Functions::Valigns::Middle));
  Frames(2);
  button->Press();
  Frames(10);
  EXPECT_FALSE(window->IsPoppedUp());

  ASSERT_TRUE(window->PopUp(true, Functions::Valigns::Middle));
  // Removes only the closing component. The button keeps its listener, but the handle inside now
  // reads null, so the press below leaves the reopened window up.
  world_->Destroy(close);
  Frames(2);
  button->Press();
  Frames(10);
  EXPECT_TRUE(window->IsPoppedUp());
}

}  // namespace
}  // namespace Vavovi
