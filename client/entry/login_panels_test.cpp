// The loading scene's two panels on a headless world with a running shell:
// the password form against the login dialog property and its two buttons,
// the count-down panel against its property and its brief requests over an
// in-memory game connection, and the loading component that shows it.
#include "client/entry/login_panels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/loading_scene.h"
#include "client/texts/internal_localization.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "model/battle/match_records.h"
#include "model/config/battle_config.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/login/login_results.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi {
namespace {

using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Extensions::Tessel::EmptyVo;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Networking::Testing::LoopbackTransport;

// Runs a headless world and the process-wide Zozad properties and actions through one test.
// Listeners write what the panels fire into fired_ and what the engine logs into logs_, so a test
// sets a property, presses a button or answers a request and then compares those lists. MakeForm
// and MakeCountDown build a panel without starting it; the next world step does that.
class LoginPanels : public ::testing::Test {
protected:
  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    RegisterClientComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    // The listener captures this, so it has to be removed in TearDown before logs_ goes. The
    // password test searches the collected lines.
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs_.push_back(std::string(m.Text)); });
    auto& z = Zozad::Get();
    // Zozad outlives a single test, so the properties the panels follow are put into a known state
    // before a panel can read them.
    z.LoginDialog.SetValue(nullptr);
    z.CountDownDialog.SetValue(nullptr);
    z.TargetGameServerConfig.SetValue(nullptr);
    z.BootstrapLoginAvailable.SetValue(true);
    kept_.push_back(z.AccountPasswordLogin.AddActionListener(
        Vessa::Callback<void(const NullableString&, const NullableString&)>(
            [this](const NullableString& name, const NullableString& password) {
              // The line also records the availability flag as it stands while the action runs,
              // for example "login ada/s3cret-pw available". That is how a test tells a queued
              // write of false from an immediate one. A null argument prints as empty text.
              fired_.push_back("login " + name.value_or("") + "/" + password.value_or("") + " " +
                               (Zozad::Get().BootstrapLoginAvailable.Value() ? "available" : "unavailable"));
            })));
    kept_.push_back(z.AccountRegister.AddActionListener(
        Vessa::Callback<void(const NullableString&, const NullableString&)>(
            [this](const NullableString& name, const NullableString& password) {
              fired_.push_back("register " + name.value_or("") + "/" + password.value_or("") + " " +
                               (Zozad::Get().BootstrapLoginAvailable.Value() ? "available" : "unavailable"));
            })));
    kept_.push_back(z.DoLoginGame.AddActionListener(Vessa::Callback<void()>([this] {
      // Whether the panel is still active is read at the moment the action fires, so "game login
      // hidden" proves that the panel hid itself first.
      fired_.push_back(std::string("game login ") + (countDownObject_ && countDownObject_->ActiveSelf() ? "shown" : "hidden"));
    })));
    // StarRates replaces the process-wide battle configuration; the one found here is put back in
    // TearDown.
    savedBattle_ = Model::BattleConfig::Default();
  }
  // The order matters. The listeners go first, so that nothing is recorded during the steps below.
  // The transport is then disposed and the world stepped three times while the client scope still
  // exists, so that queued work runs before the scope is dropped. The world ends before the
  // shell's singleton is reset and the application quits.
  void TearDown() override {
    for (const auto& k : kept_) k->Dispose();
    Engine::RemoveLogListener(logId_);
    if (transport_) transport_->Dispose();
    for (int i = 0; i < 3; ++i) world_->Step(0.02);
    scope_.reset();
    Model::BattleConfig::SetDefault(savedBattle_);
    auto& z = Zozad::Get();
    z.LoginDialog.SetValue(nullptr);
    z.CountDownDialog.SetValue(nullptr);
    z.TargetGameServerConfig.SetValue(nullptr);
    world_.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }

  // A form with its inputs, label and buttons; the buttons sit apart from
  // the form so that they can outlive it.
  PasswordLoginRegisterComponent* MakeForm() {
    auto* form = world_->CreateUIObject("Form")->AddComponent<PasswordLoginRegisterComponent>();
    auto* name = world_->CreateUIObject("Name", &form->GetSceneObject())->AddComponent<Engine::InputField>();
    auto* password = world_->CreateUIObject("Password", &form->GetSceneObject())->AddComponent<Engine::InputField>();
    auto* status = world_->CreateUIObject("Status", &form->GetSceneObject())->AddComponent<Engine::Text>();
    loginBtn_ = world_->CreateUIObject("Login")->AddComponent<Engine::Button>();
    registBtn_ = world_->CreateUIObject("Register")->AddComponent<Engine::Button>();
    // The references have to be in place before the next world step, because the form hooks up its
    // inputs and buttons when it starts.
    form->NameText = name->GetRefAs<Engine::InputField>();
    form->PasswordText = password->GetRefAs<Engine::InputField>();
    form->StatusText = status->GetRefAs<Engine::Text>();
    form->LoginBtn = loginBtn_->GetRefAs<Engine::Button>();
    form->RegistBtn = registBtn_->GetRefAs<Engine::Button>();
    return form;
  }

  // A count-down panel with a content label, a 400 × 20 bar and three star
  // slots with their sprites.
  CountDownComponent* MakeCountDown() {
    // Kept in a field because the DoLoginGame listener looks at this object to record whether the
    // panel was shown.
    countDownObject_ = world_->CreateUIObject("CountDown");
    auto* panel = countDownObject_->AddComponent<CountDownComponent>();
    auto* content = world_->CreateUIObject("Content", countDownObject_)->AddComponent<Engine::Text>();
    // A marker text: a test that finds something else here knows that the panel has written to the
    // label.
    content->SetText("before");
    panel->Content = content->GetRefAs<Engine::Text>();
    bar_ = world_->CreateUIObject("Bar", countDownObject_);
    // The size is set before the panel starts, since the panel takes the bar's full width at its
    // start and then draws the bar at 0. Set later, the 400 would not be the measure that the
    // scores are scaled by.
    bar_->GetComponent<Engine::RectTransform>()->SetSizeDelta({400, 20});
    panel->GoalBar = bar_->GetRef();
    for (int i = 0; i < 3; ++i) {
      auto* star = world_->CreateUIObject("Star" + std::to_string(i), countDownObject_)->AddComponent<Engine::Image>();
      panel->Stars.push_back(star->GetRefAs<Engine::Image>());
      // The names carry the state and the slot, such as "has1" or "empty2", so StarNames can show
      // both a wrong state and a sprite placed in the wrong slot.
      panel->StarsHas.push_back(Sprite("has" + std::to_string(i)));
      panel->StarsEmpty.push_back(Sprite("empty" + std::to_string(i)));
    }
    return panel;
  }
  static Engine::SpritePtr Sprite(const std::string& name) {
    auto s = std::make_shared<Engine::Sprite>();
    s->Name = name;
    return s;
  }
  // Reads the sprites the slots show now, in slot order; a slot without an image or a sprite gives
  // "-".
  std::vector<std::string> StarNames(const CountDownComponent& panel) const {
    std::vector<std::string> out;
    for (const auto& s : panel.Stars) {
      const auto* image = s.Get();
      out.push_back(image && image->GetSprite() ? image->GetSprite()->Name : "-");
    }
    return out;
  }
  // The drawn width, not the full width that BarRect keeps: with 100 of 1000 points this is 40
  // while BarRect stays 400 wide.
  float BarWidth() const { return bar_->GetComponent<Engine::RectTransform>()->SizeDelta().x; }

  // The game connection the requests go through, and the account login
  // answer naming the player.
  void Connect(std::int64_t playerId) {
    // The scope comes before the client is initialized within it, and the step after Connect lets
    // the connection be handled. The account answer is set last; the panel needs both a connection
    // and a player id other than 0 before it asks.
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    transport_ = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport_);
    transport_->Connect("127.0.0.1", 4000);
    world_->Step(0.02);
    auto config = std::make_shared<LoginModel::UserLoginResultV2>();
    config->PlayerId = playerId;
    Zozad::Get().TargetGameServerConfig.SetValue(config);
  }
  // Sent is not emptied between calls, so the result is the list of brief requests since Connect
  // and tests compare its size before and after. Messages of other types are skipped, and the
  // channel is checked on each call. Without a transport the list is empty.
  std::vector<std::shared_ptr<Protocol::GetBattleBrief>> Requests() const {
    std::vector<std::shared_ptr<Protocol::GetBattleBrief>> out;
    if (!transport_) return out;
    for (const auto& p : transport_->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::GetBattleBrief>()) {
        EXPECT_EQ(p.Channel, 5);
        out.push_back(r);
      }
    return out;
  }
  // The reply reaches the panel in the step taken here. That step is also 0.02 s of the panel's
  // clock, which the tests that count frames have to include.
  void Answer(std::shared_ptr<Protocol::GetBattleBriefResult> result) {
    transport_->Reply(Boxed(std::move(result)), 5);
    world_->Step(0.02);
  }
  static std::shared_ptr<Protocol::GetBattleBriefResult> Brief(std::int32_t score, std::int32_t max, bool canLogin,
                                                              bool cleared = false) {
    auto r = std::make_shared<Protocol::GetBattleBriefResult>();
    r->ChallengingPlayerName = std::string("Raider");
    r->Brief = std::make_shared<Model::BattleBriefInfo>();
    r->Brief->Score = score;
    r->Brief->ScoreMax = max;
    r->Brief->StepRest = 7;
    r->Brief->TargetRest = 2;
    r->Brief->Cleared = cleared;
    r->CanLogin = canLogin;
    return r;
  }
  // Stars at 30, 60 and 90 per cent of the full score.
  static void StarRates() {
    auto config = std::make_shared<Model::BattleConfig>();
    for (auto* slot : {&config->Star1Config, &config->Star2Config, &config->Star3Config}) {
      *slot = std::make_shared<Model::BattleStarConfig>();
      (*slot)->RankRate = 1;
    }
    // The tests use scores just past a threshold, such as 301 of 1000 for the first star, so that
    // the outcome does not hang on how 0.3f is rounded.
    config->Star1Config->ScoreRate = 0.3f;
    config->Star2Config->ScoreRate = 0.6f;
    config->Star3Config->ScoreRate = 0.9f;
    Model::BattleConfig::SetDefault(config);
  }

  std::unique_ptr<Engine::World> world_;
  std::uint64_t logId_ = 0;
  std::vector<std::string> logs_;
  // The actions fired, in order, with the state seen while each ran.
  std::vector<std::string> fired_;
  // Handles of the action listeners. They capture this, so TearDown disposes them before the
  // fixture ends.
  std::vector<std::shared_ptr<Vessa::IDisposable>> kept_;
  // The world owns the objects behind these four pointers. They are null until MakeForm or
  // MakeCountDown has run, and a second call makes them point to the newer objects.
  Engine::Button* loginBtn_ = nullptr;
  Engine::Button* registBtn_ = nullptr;
  Engine::SceneObject* countDownObject_ = nullptr;
  Engine::SceneObject* bar_ = nullptr;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  // Null until Connect; Requests and TearDown check for that.
  std::shared_ptr<LoopbackTransport> transport_;
  std::shared_ptr<Model::BattleConfig> savedBattle_;
};

// The form hides at its start even though a record is already set, so only a later change of the
// property shows it. The count-down panel differs here: it takes the value it finds at its start.
TEST_F(LoginPanels, ThePasswordFormStartsHiddenAndFollowsTheLoginDialog) {
  // Shown in the scene and a record already there: hidden all the same.
  Zozad::Get().LoginDialog.SetValue(std::make_shared<ClientModel::LoginDialogVo>());
  auto* form = MakeForm();
  world_->Step();
  EXPECT_FALSE(form->GetSceneObject().ActiveSelf());

  // The order of the cases counts. The null record follows "ada" and must leave that name in the
  // input, while the empty name after it must clear it.
  const struct {
    const char* Name;  // null: no record
    bool Shown;
    const char* Input;
  } cases[] = {{"ada", true, "ada"}, {nullptr, false, "ada"}, {"", true, ""}, {"bob", true, "bob"}};
  auto* password = form->PasswordText.Get();
  for (const auto& c : cases) {
    // Switched off before each case, so that an active password input afterwards can only be the
    // form's doing. With a null record nothing turns it on again.
    password->GetSceneObject().SetActive(false);
    std::shared_ptr<ClientModel::LoginDialogVo> vo;
    if (c.Name) {
      vo = std::make_shared<ClientModel::LoginDialogVo>();
      vo->NameText = std::string(c.Name);
      vo->StatusText = std::string("not shown");
    }
    // No step follows: the form reacts inside SetValue, so the checks below see the result at
    // once.
    Zozad::Get().LoginDialog.SetValue(vo);
    SCOPED_TRACE(c.Name ? c.Name : "null");
    EXPECT_EQ(form->GetSceneObject().ActiveSelf(), c.Shown);
    EXPECT_EQ(password->GetSceneObject().ActiveSelf(), c.Shown) << "a shown form shows its password input";
    EXPECT_EQ(form->NameText.Get()->GetText(), c.Input) << "an empty name empties the input";
    EXPECT_EQ(form->StatusText.Get()->GetText(), "") << "the record's status is not shown";
  }
  Zozad::Get().SetLoginUserName.Invoke(NullableString("carol"));
  EXPECT_EQ(form->NameText.Get()->GetText(), "carol");
}

// One form goes through the three cases in turn, so each case also shows that a hidden form can be
// shown and used again after a submit.
TEST_F(LoginPanels, EachButtonHidesTheFormAndFiresItsActionWithTheInputsAsTheyAre) {
  const struct {
    bool Register;
    const char* Name;
    const char* Password;
    const char* Fired;
    std::string Status;
  } cases[] = {{false, "ada", "s3cret-pw", "login ada/s3cret-pw available",
                Client::InternalLocalization::Account_LoginRequesting()},
               {true, "bob", "hunter2-pw", "register bob/hunter2-pw available",
                Client::InternalLocalization::Account_RegisterRequesting()},
               {false, "", "", "login / available", Client::InternalLocalization::Account_LoginRequesting()}};
  auto* form = MakeForm();
  world_->Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Fired);
    fired_.clear();
    // The case before left the flag at false through the queue; without this the recorded line
    // would read "unavailable".
    Zozad::Get().BootstrapLoginAvailable.SetValue(true);
    // A new record shows the form again and also writes the name input, so the two inputs are
    // filled after it and not before.
    Zozad::Get().LoginDialog.SetValue(std::make_shared<ClientModel::LoginDialogVo>());
    form->NameText.Get()->SetText(c.Name);
    form->PasswordText.Get()->SetText(c.Password);
    (c.Register ? registBtn_ : loginBtn_)->Press();
    EXPECT_FALSE(form->GetSceneObject().ActiveSelf());
    EXPECT_EQ(form->StatusText.Get()->GetText(), c.Status);
    EXPECT_EQ(fired_, std::vector<std::string>{c.Fired}) << "the login stays available while the action runs";
    EXPECT_TRUE(Zozad::Get().BootstrapLoginAvailable.Value()) << "the write waits for the queue";
    world_->Step(0.02);
    EXPECT_FALSE(Zozad::Get().BootstrapLoginAvailable.Value());
  }
  // The log is searched after the last case, so it covers the presses and the steps that ran the
  // queued writes. The passwords are unusual words, so a match could not come from an unrelated
  // line.
  for (const auto& line : logs_) {
    EXPECT_EQ(line.find("s3cret-pw"), std::string::npos) << line;
    EXPECT_EQ(line.find("hunter2-pw"), std::string::npos) << line;
  }
}

TEST_F(LoginPanels, AButtonThatOutlivesItsFormPressesNothing) {
  auto* form = MakeForm();
  world_->Step();
  // The buttons are not children of the form and stay alive, so the presses below go through real
  // buttons whose target is gone.
  world_->Destroy(&form->GetSceneObject());
  world_->Step();
  loginBtn_->Press();  // under the sanitizer: reaches nothing of the destroyed form
  registBtn_->Press();
  // The form listened to this action and to the dialog property as well, so both are set off to
  // show that neither leads back to it.
  Zozad::Get().SetLoginUserName.Invoke(NullableString("ada"));
  Zozad::Get().LoginDialog.SetValue(std::make_shared<ClientModel::LoginDialogVo>());
  EXPECT_TRUE(fired_.empty());
  EXPECT_EQ(loginBtn_->OnClick.Count(), 0u) << "the form took its listener with it";
}

TEST_F(LoginPanels, TheCountDownIsShownExactlyWhileItsPropertyHoldsAValue) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held);
    // Set before the panel exists, so that its start has to read the present value instead of
    // waiting for a change.
    Zozad::Get().CountDownDialog.SetValue(held ? std::make_shared<EmptyVo>() : nullptr);
    auto* panel = MakeCountDown();
    world_->Step();
    EXPECT_EQ(panel->GetSceneObject().ActiveSelf(), held) << "the value at the start counts";
    EXPECT_EQ(StarNames(*panel), (std::vector<std::string>{"empty0", "empty1", "empty2"}));
    // The measured width stays at 400 while the drawn width is 0. Taking the measure again after
    // the bar is drawn would lose the full width.
    EXPECT_FLOAT_EQ(panel->BarRect().width, 400.0f);
    EXPECT_FLOAT_EQ(BarWidth(), 0.0f);
    EXPECT_FLOAT_EQ(bar_->GetComponent<Engine::RectTransform>()->SizeDelta().y, 20.0f);
    Zozad::Get().CountDownDialog.SetValue(std::make_shared<EmptyVo>());
    EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
    Zozad::Get().CountDownDialog.SetValue(nullptr);
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
    // Destroyed so that the second round has only its own panel following the property.
    world_->Destroy(&panel->GetSceneObject());
    world_->Step();
  }
}

// Each wait of 200 steps lasts 4 s, longer than the interval of 3 s, so a panel that did ask would
// be caught within it.
TEST_F(LoginPanels, TheCountDownAsksEveryThreeSecondsOnlyForAPlayer) {
  Zozad::Get().CountDownDialog.SetValue(std::make_shared<EmptyVo>());
  MakeCountDown();
  // Without a game connection, then without an account answer, then for
  // a player id of 0: nothing is asked.
  for (int i = 0; i < 200; ++i) world_->Step(0.02);
  Connect(0);
  for (int i = 0; i < 200; ++i) world_->Step(0.02);
  EXPECT_TRUE(Requests().empty());
  Zozad::Get().TargetGameServerConfig.SetValue(nullptr);
  for (int i = 0; i < 200; ++i) world_->Step(0.02);
  EXPECT_TRUE(Requests().empty());

  auto config = std::make_shared<LoginModel::UserLoginResultV2>();
  config->PlayerId = 42;
  Zozad::Get().TargetGameServerConfig.SetValue(config);
  // The first try after the player is known falls where the interval begun
  // before runs out: at most 3 s later.
  int steps = 0;
  // The limit of 200 steps ends the loop when no request comes; the assertion after it then
  // reports the failure.
  while (Requests().empty() && steps < 200) {
    world_->Step(0.02);
    ++steps;
  }
  ASSERT_EQ(Requests().size(), 1u);
  // 3 s are 150 steps of 0.02 s, and one more is allowed because the summed floats may fall just
  // short of 3.
  EXPECT_LE(steps, 151);
  EXPECT_EQ(Requests()[0]->PlayerId, 42);
  Answer(std::make_shared<Protocol::GetBattleBriefResult>());
  // Answer already took one step, so this makes 149 steps or 2.98 s since the request. The three
  // steps after the check bring it to 3.04 s.
  for (int i = 0; i < 148; ++i) world_->Step(0.02);
  EXPECT_EQ(Requests().size(), 1u) << "not before 3 s";
  for (int i = 0; i < 3; ++i) world_->Step(0.02);
  EXPECT_EQ(Requests().size(), 2u);
}

// Connection and player are set before the panel is made. The single step is 0.02 s long, so the
// request can only come from a clock that starts at the full interval.
TEST_F(LoginPanels, TheFirstRequestLeavesOnTheFirstFrame) {
  Connect(42);
  Zozad::Get().CountDownDialog.SetValue(std::make_shared<EmptyVo>());
  MakeCountDown();
  world_->Step(0.02);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(LoginPanels, ABriefFillsTheTextTheBarAndTheStars) {
  StarRates();
  Connect(42);
  Zozad::Get().CountDownDialog.SetValue(std::make_shared<EmptyVo>());
  auto* panel = MakeCountDown();
  // The width is 400 times the score's share of the maximum, capped at 400: 301 of 1000 gives
  // 120.4, and 1500 of 1000 stays at 400. There is no lower cap, so -100 gives -40. A maximum of 0
  // gives the full bar for a score of 5 and an empty one for 0.
  const struct {
    std::int32_t Score, Max;
    float Width;
    std::vector<std::string> Stars;
  } cases[] = {
      {100, 1000, 40, {"empty0", "empty1", "empty2"}},
      {301, 1000, 120.4f, {"has0", "empty1", "empty2"}},
      {601, 1000, 240.4f, {"has0", "has1", "empty2"}},
      {1500, 1000, 400, {"has0", "has1", "has2"}},
      // Lit stars stay lit.
      {0, 1000, 0, {"has0", "has1", "has2"}},
      {-100, 1000, -40, {"has0", "has1", "has2"}},
      {5, 0, 400, {"has0", "has1", "has2"}},
      {0, 0, 0, {"has0", "has1", "has2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Score) + "/" + std::to_string(c.Max));
    const auto before = Requests().size();
    // Waits for the panel's next request before answering, so that each case has one request and
    // one answer. The interval ends well within the 200 steps.
    for (int i = 0; i < 200 && Requests().size() == before; ++i) world_->Step(0.02);
    ASSERT_EQ(Requests().size(), before + 1);
    Answer(Brief(c.Score, c.Max, false, c.Score > 1000));
    EXPECT_NEAR(BarWidth(), c.Width, 0.01f);
    EXPECT_EQ(StarNames(*panel), c.Stars);
    const std::string text = panel->Content.Get()->GetText();
    EXPECT_EQ(text.rfind("Raider\n", 0), 0u) << text;
    // The text holds the attacker's name on its first line, then further down the score, the steps
    // left and the targets left, each on its own line.
    EXPECT_NE(text.find("\n" + std::to_string(c.Score) + "\n7\n2\n"), std::string::npos) << text;
    EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
  }

  // A result without a brief changes nothing of the text, bar or stars.
  const std::string kept = panel->Content.Get()->GetText();
  const auto before = Requests().size();
  for (int i = 0; i < 200 && Requests().size() == before; ++i) world_->Step(0.02);
  // It has a name but no brief, so an unchanged text shows that the name alone is not used. The
  // bar was at 0 after the last case and must still be there.
  auto empty = std::make_shared<Protocol::GetBattleBriefResult>();
  empty->ChallengingPlayerName = std::string("Someone else");
  Answer(empty);
  EXPECT_EQ(panel->Content.Get()->GetText(), kept);
  EXPECT_FLOAT_EQ(BarWidth(), 0.0f);
}

// Regression: the attacker's name went into the rich text as it came, so
// markup in it applied (a colour of alpha 0 hid the name, and left open it
// hid the rest of the panel's text).
TEST_F(LoginPanels, TheAttackersNameShowsAsTypedNotAsMarkup) {
  StarRates();
  Connect(42);
  Zozad::Get().CountDownDialog.SetValue(std::make_shared<EmptyVo>());
  auto* panel = MakeCountDown();
  // The names cover a tag left open that hides text, a closed pair, an open bold tag and a closing
  // tag with nothing to close.
  for (const char* name : {"<color=#00000000>", "<color=#FFFFFF00>Raider</color>", "<b>Raider", "</color>Raider"}) {
    SCOPED_TRACE(name);
    const auto before = Requests().size();
    for (int i = 0; i < 200 && Requests().size() == before; ++i) world_->Step(0.02);
    auto brief = Brief(10, 100, false);
    brief->ChallengingPlayerName = std::string(name);
    Answer(brief);
    const auto* content = panel->Content.Get();
    // Markup that took effect would show as a run with another tint or in bold, so each run is
    // compared with the label's own colour.
    for (const auto& run : content->Runs()) {
      EXPECT_EQ(run.Tint, content->GetColor()) << run.Text;
      EXPECT_FALSE(run.Bold) << run.Text;
    }
    std::string shown = content->DisplayedText();
    // The displayed text may hold zero-width spaces (three bytes each in UTF-8) that break up a
    // tag without being seen. They are taken out before the comparison, so that what remains must
    // be the name as typed.
    for (std::size_t at; (at = shown.find("\xE2\x80\x8B")) != std::string::npos;) shown.erase(at, 3);
    EXPECT_EQ(shown.rfind(std::string(name) + "\n", 0), 0u) << shown;
  }
}

TEST_F(LoginPanels, AllowedToLogInTheBriefShowsThenThePanelHidesAndLogsInOnce) {
  Connect(42);
  Zozad::Get().CountDownDialog.SetValue(std::make_shared<EmptyVo>());
  auto* panel = MakeCountDown();
  world_->Step(0.02);
  ASSERT_EQ(Requests().size(), 1u);
  Answer(Brief(500, 1000, true));
  EXPECT_NE(panel->Content.Get()->GetText().find("Raider"), std::string::npos);
  // The text was checked first: the answer that allows the login still fills the panel. The
  // recorded line then shows that the panel was already hidden when the action fired.
  EXPECT_EQ(fired_, std::vector<std::string>{"game login hidden"});
  // 400 steps are 8 s, more than two intervals, so a panel that kept its clock running while
  // hidden would have asked again.
  for (int i = 0; i < 400; ++i) world_->Step(0.02);
  EXPECT_EQ(Requests().size(), 1u) << "a hidden panel asks nothing";
  EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(LoginPanels, AnErrorOnlyReplacesTheTextAndPollingGoesOn) {
  Connect(42);
  Zozad::Get().CountDownDialog.SetValue(std::make_shared<EmptyVo>());
  auto* panel = MakeCountDown();
  world_->Step(0.02);
  ASSERT_EQ(Requests().size(), 1u);
  // An error result arrives in place of the brief, on the same channel. The test asks only that
  // the text changes and the panel stays, not for a certain wording.
  transport_->Reply(Boxed(Vessa::Networking::MakeErrorResult("NotInBattle")), 5);
  world_->Step(0.02);
  EXPECT_NE(panel->Content.Get()->GetText(), "before");
  EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
  // Together with the step that delivered the error this makes 152 steps or 3.04 s, just past the
  // interval.
  for (int i = 0; i < 151; ++i) world_->Step(0.02);
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(LoginPanels, AnAnswerAfterThePanelWentReachesNothing) {
  Connect(42);
  Zozad::Get().CountDownDialog.SetValue(std::make_shared<EmptyVo>());
  auto* panel = MakeCountDown();
  world_->Step(0.02);
  ASSERT_EQ(Requests().size(), 1u);
  world_->Destroy(&panel->GetSceneObject());
  world_->Step(0.02);
  // The answer allows the login, so a listener left behind by the panel would show itself by
  // firing the game login.
  Answer(Brief(500, 1000, true));  // under the sanitizer: reaches nothing of the destroyed panel
  EXPECT_TRUE(fired_.empty());
}

// With the loading component in the scene the two dialogs exclude each other: setting one property
// clears the other, and each panel then hides by following its own property. The test goes through
// both directions.
TEST_F(LoginPanels, TheLoadingComponentShowsTheHiddenCountDownWhenAskedAndClearsTheLogin) {
  auto* panel = MakeCountDown();
  auto* form = MakeForm();
  auto* loading = world_->CreateObject("Loading")->AddComponent<GameLoadingComponent>();
  loading->CountDownComp = panel->GetRefAs<CountDownComponent>();
  loading->LoginComp = form->GetRefAs<PasswordLoginRegisterComponent>();
  world_->Step();
  EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
  auto& z = Zozad::Get();
  z.LoginDialog.SetValue(std::make_shared<ClientModel::LoginDialogVo>());
  EXPECT_TRUE(form->GetSceneObject().ActiveSelf());
  // The checks follow without a step, so the login record is cleared and the form hidden within
  // this one call.
  z.CountDownDialog.SetValue(std::make_shared<EmptyVo>());
  EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(z.LoginDialog.Value());
  EXPECT_FALSE(form->GetSceneObject().ActiveSelf()) << "the cleared login dialog hides the form";
  world_->Step();
  EXPECT_TRUE(panel->GetSceneObject().ActiveSelf()) << "the panel's own start keeps it shown";
  z.LoginDialog.SetValue(std::make_shared<ClientModel::LoginDialogVo>());
  EXPECT_FALSE(z.CountDownDialog.Value());
  EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace Vavovi
