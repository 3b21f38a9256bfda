// The status overlays against their tree entries: the loading lock's show,
// hide and dot cycle, the weak-signal notice's changes, the badges' sums,
// the on-screen log line by level, and the inspection mirror.
#include "client/ui/dialogs/status_overlays.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/dialogs/status_dialogs_test_support_test.h"
#include "framework/engine/digi_image_group.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"

namespace Vavovi {
namespace {

using StatusDialogsTesting::StatusDialogsWorld;

class StatusOverlaysTest : public StatusDialogsWorld {
protected:
  void SetUp() override {
    StatusDialogsWorld::SetUp();
    ResetEntries();
  }
  void TearDown() override {
    StatusDialogsWorld::TearDown();
    ResetEntries();
  }
  static void ResetEntries() {
    auto& z = Zozad::Get();
    z.LoadingScreenLock.SetValue(false);
    z.IsGameSignalWeak.SetValue(false);
    for (auto* count : {&z.ShopPageTodoCount, &z.MainPageTodoCount, &z.CardPageTodoCount, &z.GuildPageTodoCount,
                        &z.LevelPageTodoCount, &z.SeasonPageTodoCount})
      count->SetValue(0);
    z.GuiInputEnabled.SetValue(true);
    z.GuiInputEnabledCustom.SetValue(true);
  }

  // An overlay with its dialog object, a picture at (5, 20) and a label.
  LoadingLockComponent* MakeLock() {
    auto* root = world_->CreateUIObject("Lock");
    dialog_ = world_->CreateUIObject("Dialog", root);
    dialog_->SetActive(false);
    roll_ = world_->CreateUIObject("Roll", dialog_);
    roll_->GetTransform().SetLocalPosition({5, 20, 0});
    label_ = world_->CreateUIObject("Label", root)->AddComponent<Engine::Text>();
    label_->SetText("Loading");
    auto* lock = root->AddComponent<LoadingLockComponent>();
    lock->Dialog = dialog_->GetRef();
    lock->RollImg = roll_->GetRef();
    lock->LoadText = label_->GetRefAs<Engine::Text>();
    return lock;
  }
  float RollY() const { return roll_->GetTransform().LocalPosition().y; }

  Engine::SceneObject* dialog_ = nullptr;
  Engine::SceneObject* roll_ = nullptr;
  Engine::Text* label_ = nullptr;
};

TEST_F(StatusOverlaysTest, LoadingLockFollowsChangesOnlyAndBouncesFromHome) {
  Zozad::Get().LoadingScreenLock.SetValue(true);
  auto* lock = MakeLock();
  Frame();
  EXPECT_FALSE(dialog_->ActiveSelf()) << "the value present before is not applied";

  auto& z = Zozad::Get();
  z.LoadingScreenLock.SetValue(true);
  EXPECT_TRUE(dialog_->ActiveSelf());
  EXPECT_TRUE(roll_->ActiveSelf());
  Frames(10);  // 0.2 s of the 0.4 s rise, out-circ: well past half way
  EXPECT_GT(RollY(), 20 + 6.5f);
  EXPECT_LT(RollY(), 33.0f);
  Frames(10);
  EXPECT_NEAR(RollY(), 33.0f, 0.01f);
  Frames(20);
  EXPECT_NEAR(RollY(), 20.0f, 0.01f) << "yoyo: back down at 0.8 s";

  // A second true restarts the bounce rather than stacking another.
  Frames(5);
  z.LoadingScreenLock.SetValue(true);
  EXPECT_EQ(RollY(), 20.0f);
  EXPECT_EQ(world_->Tweens().ActiveCount(), 1);

  Frames(5);
  z.LoadingScreenLock.SetValue(false);
  EXPECT_FALSE(dialog_->ActiveSelf());
  EXPECT_FALSE(roll_->ActiveSelf());
  EXPECT_EQ(world_->Tweens().ActiveCount(), 0);
  const float stoppedAt = RollY();
  EXPECT_NE(stoppedAt, 20.0f);
  z.LoadingScreenLock.SetValue(true);
  EXPECT_EQ(RollY(), 20.0f) << "the home position taken the first time";
  EXPECT_EQ(lock->HomePosition().y, 20.0f);
}

TEST_F(StatusOverlaysTest, LoadingLockDotsCycleOncePerGatheredSecondShownOrNot) {
  MakeLock();
  std::vector<std::string> seen;
  std::vector<int> at;
  for (int frame = 1; frame <= 60; ++frame) {
    Frame(0.25);
    if (seen.empty() ? label_->GetText() != "Loading" : label_->GetText() != seen.back()) {
      seen.push_back(label_->GetText());
      at.push_back(frame);
    }
  }
  // No text is stored: the dots restart from the caption the scene gave.
  const std::vector<std::string> expected{"Loading.", "Loading..", "Loading...", "Loading....", "Loading", "Loading.",
                                          "Loading..", "Loading...", "Loading", "Loading.", "Loading.."};
  ASSERT_GE(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
  // More than 1 s gathered each time: every fifth frame of 0.25 s.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 5) << i;
  EXPECT_FALSE(dialog_->ActiveSelf());
}

// With the client texts loaded the dots restart from the player's own
// line, not the scene's caption.
TEST_F(StatusOverlaysTest, LoadingLockDotsRestartFromTheStoredText) {
  Model::Testing::FakeModelData data;
  auto info = std::make_shared<Model::ClientTextInfo>();
  info->Text = std::string("Loading");
  data.Add(std::string(LoadingLockComponent::LoadingTextKey), info);
  MakeLock();
  label_->SetText("Wait");
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 40; ++frame) {
    Frame(0.25);
    if (seen.empty() || label_->GetText() != seen.back()) seen.push_back(label_->GetText());
  }
  const std::vector<std::string> expected{"Wait", "Wait.", "Wait..", "Wait...", "Wait....", "Loading", "Loading.",
                                          "Loading.."};
  ASSERT_GE(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
}

TEST_F(StatusOverlaysTest, SignalWeakActsOnChangesOnly) {
  // The notice reads the player's language, whatever it is.
  Model::Testing::FakeModelData data;
  auto info = std::make_shared<Model::ClientTextInfo>();
  info->Text = std::string("Weak signal");
  data.Add(std::string(SignalWeakComponent::WeakTextKey), info);
  auto* root = world_->CreateUIObject("Signal");
  auto* signal = root->AddComponent<SignalWeakComponent>();
  auto* dialog = world_->CreateUIObject("Dialog", root);
  dialog->SetActive(false);
  auto* image = world_->CreateUIObject("Img", dialog)->AddComponent<Engine::Image>();
  image->SetColor({0.2f, 0.2f, 0.2f, 1});
  auto* label = world_->CreateUIObject("Label", dialog)->AddComponent<Engine::Text>();
  signal->Dialog = dialog->GetRef();
  signal->SignalImg = image->GetRefAs<Engine::Image>();
  signal->LoadText = label->GetRefAs<Engine::Text>();
  Frame();

  auto& z = Zozad::Get();
  z.IsGameSignalWeak.SetValue(true);
  EXPECT_TRUE(dialog->ActiveSelf());
  EXPECT_EQ(label->GetText(), "Weak signal");
  EXPECT_EQ(image->GetColor(), Engine::Color::White());
  Frames(15);  // 0.3 s: faded to half
  EXPECT_NEAR(image->GetColor().a, 0.5f, 0.01f);
  z.IsGameSignalWeak.SetValue(true);
  EXPECT_NEAR(image->GetColor().a, 0.5f, 0.01f) << "a repeated true does not restart the blink";
  Frames(15);
  EXPECT_NEAR(image->GetColor().a, 1.0f, 0.01f) << "yoyo";

  z.IsGameSignalWeak.SetValue(false);
  EXPECT_FALSE(dialog->ActiveSelf());
  EXPECT_FALSE(signal->Visible());
  EXPECT_EQ(world_->Tweens().ActiveCount(), 0);
  dialog->SetActive(true);
  z.IsGameSignalWeak.SetValue(false);
  EXPECT_TRUE(dialog->ActiveSelf()) << "a repeated false changes nothing";
}

TEST_F(StatusOverlaysTest, BadgeSumsItsFlaggedPagesInEveryWay) {
  auto& z = Zozad::Get();
  struct Badge {
    NumTipsComponent* tips;
    Vessa::Extensions::Tessel::DigiImageGroup* num;
  };
  const auto make = [&](const std::string& name, bool shop, bool main, bool card) {
    auto* o = world_->CreateUIObject(name);
    auto* tips = o->AddComponent<NumTipsComponent>();
    tips->ShopPage = shop;
    tips->MainPage = main;
    tips->CardPage = card;
    auto* num = world_->CreateUIObject("Num", o)->AddComponent<Vessa::Extensions::Tessel::DigiImageGroup>();
    tips->Num = num->GetRefAs<Vessa::Extensions::Tessel::DigiImageGroup>();
    return Badge{tips, num};
  };
  // Counts present before the start are shown by the queued recount.
  z.ShopPageTodoCount.SetValue(2);
  z.GuildPageTodoCount.SetValue(9);
  const Badge shopCard = make("ShopCard", true, false, true);
  const Badge mainOnly = make("Main", false, true, false);
  const Badge none = make("None", false, false, false);
  Frames(2);
  EXPECT_EQ(shopCard.num->text(), "2");
  EXPECT_TRUE(shopCard.tips->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(mainOnly.tips->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(none.tips->GetSceneObject().ActiveSelf());
  EXPECT_EQ(none.num->text(), "0");

  z.CardPageTodoCount.SetValue(3);
  EXPECT_EQ(shopCard.num->text(), "5");
  z.MainPageTodoCount.SetValue(4);
  EXPECT_EQ(mainOnly.num->text(), "4");
  EXPECT_TRUE(mainOnly.tips->GetSceneObject().ActiveSelf());
  EXPECT_EQ(shopCard.num->text(), "5") << "another page's count does not add";

  z.ShopPageTodoCount.SetValue(0);
  z.CardPageTodoCount.SetValue(0);
  EXPECT_FALSE(shopCard.tips->GetSceneObject().ActiveSelf());

  // The login recounts: a number drawn over by someone else comes back.
  z.ShopPageTodoCount.SetValue(7);
  shopCard.num->UpdateText(std::string("x"));
  z.GameLoggedIn.Invoke();
  EXPECT_EQ(shopCard.num->text(), "7");
}

TEST_F(StatusOverlaysTest, UiLogShowsNonDebugLinesOnTheNextPassByLevel) {
  auto* o = world_->CreateUIObject("Log");
  auto* label = o->AddComponent<Engine::Text>();
  label->SetText("start");
  label->SetColor({0, 0, 1, 1});
  o->AddComponent<UiLogBehaviour>();
  Frame();
  auto& z = Zozad::Get();

  z.AddUiLog.Invoke(Vessa::LogMessageType::Debug, std::string("quiet line"));
  Frames(2);
  EXPECT_EQ(label->GetText(), "start");
  EXPECT_FALSE(Logged("quiet line"));

  struct Case {
    Vessa::LogMessageType type;
    const char* text;
    Engine::Color color;
  };
  const Case cases[] = {
      {Vessa::LogMessageType::Error, "broken", UiLogBehaviour::ErrorColor},
      {Vessa::LogMessageType::Warning, "careful", UiLogBehaviour::WarningColor},
      {Vessa::LogMessageType::Info, "fine", UiLogBehaviour::InfoColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string before = label->GetText();
    z.AddUiLog.Invoke(c.type, std::string(c.text));
    EXPECT_TRUE(Logged(c.text)) << "the process log at once";
    EXPECT_EQ(label->GetText(), before) << "the label waits for the queue";
    Frame();
    EXPECT_EQ(label->GetText(), c.text);
    EXPECT_EQ(label->GetColor(), c.color);
  }
  z.AddUiResLog.Invoke(Vessa::LogMessageType::Error, std::string("download line"));
  Frames(2);
  EXPECT_EQ(label->GetText(), "fine");
}

TEST_F(StatusOverlaysTest, DebugMirrorCopiesTheFlagsEveryFrame) {
  auto* mirror = world_->CreateObject("Mirror")->AddComponent<RezDebugComponent>();
  auto& z = Zozad::Get();
  z.GuiInputEnabled.SetValue(false);
  z.GuiInputEnabledCustom.SetValue(true);
  z.IsGameSignalWeak.SetValue(true);
  Frame();
  EXPECT_FALSE(mirror->InputEnabled);
  EXPECT_TRUE(mirror->InputEnabledCustom);
  EXPECT_TRUE(mirror->SignalWeak);
  z.GuiInputEnabled.SetValue(true);
  z.GuiInputEnabledCustom.SetValue(false);
  z.IsGameSignalWeak.SetValue(false);
  Frame();
  EXPECT_TRUE(mirror->InputEnabled);
  EXPECT_FALSE(mirror->InputEnabledCustom);
  EXPECT_FALSE(mirror->SignalWeak);
}

}  // namespace
}  // namespace Vavovi
