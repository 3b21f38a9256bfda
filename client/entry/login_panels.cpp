/*
 * Runs the login form and the count-down panel, which both follow values held by Zozad: a dialog
 * value shows the panel and null hides it. A press on the form hands name and password to a Zozad
 * action. The count-down panel asks for the state of the battle at a fixed interval, turns the
 * answer into text, bar and stars, and invokes DoLoginGame once the answer allows a login.
 * Callbacks hold a Ref to their component and look it up when they run, so one that comes after
 * the component's end does nothing. Subscriptions are kept in Listeners.
 */
#include "client/entry/login_panels.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/app/zozad.h"
#include "client/texts/internal_localization.h"
#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/status_code_helper.h"
#include "client/texts/string_helper.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/rez_component.h"
#include "framework/net/future.h"
#include "framework/reactive/disposable_action.h"
#include "framework/types/error_result.h"
#include "model/battle/match_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/login/login_results.h"
#include "protocol/messages/battle_messages.h"

namespace Vavovi {

namespace {

using Vessa::NullableString;

// A click listener that goes with the component's Listeners: the button may
// outlive the form (or the form be cloned), and a press after the form went
// must reach nothing.
std::shared_ptr<Vessa::IDisposable> OnClick(Engine::Button* button, std::function<void()> action) {
  // An absent button gives a null handle, which the callers add to Listeners like any other.
  if (!button) return nullptr;
  const auto id = button->OnClick.Add(std::move(action));
  const Engine::Ref<Engine::Button> ref = button->GetRefAs<Engine::Button>();
  // Removes just this listener by its id and leaves others on the button in place. The button is
  // looked up again because it may be gone before the form is.
  return std::make_shared<Vessa::Rez::DisposableAction>([ref, id] {
    if (auto* b = ref.Get()) b->OnClick.Remove(id);
  });
}

}  // namespace

// ---- PasswordLoginRegisterComponent -------------------------------------------

const Engine::FieldTable& PasswordLoginRegisterComponent::Fields() {
  using C = PasswordLoginRegisterComponent;
  static const Engine::FieldTable table({
      Engine::Field("LoginBtn", &C::LoginBtn),
      Engine::Field("RegistBtn", &C::RegistBtn),
      Engine::Field("NameText", &C::NameText),
      Engine::Field("PasswordText", &C::PasswordText),
      Engine::Field("StatusText", &C::StatusText),
  });
  return table;
}

void PasswordLoginRegisterComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  const Engine::Ref<PasswordLoginRegisterComponent> self = GetRefAs<PasswordLoginRegisterComponent>();
  Listeners += OnClick(LoginBtn.Get(), [self] {
    if (auto* me = self.Get()) me->Submit(false);
  });
  Listeners += OnClick(RegistBtn.Get(), [self] {
    if (auto* me = self.Get()) me->Submit(true);
  });
  auto& z = Zozad::Get();
  // A null name clears the input.
  Listeners += z.SetLoginUserName.AddActionListener(Vessa::Callback<void(const NullableString&)>(
      [self](const NullableString& name) {
        if (auto* me = self.Get())
          if (auto* input = me->NameText.Get()) input->SetText(name.value_or(std::string()));
      }));
  // Each new record overwrites the name typed so far, with empty text if the record has none. The
  // password's text is left as it is; only its object is made active.
  Listeners += z.LoginDialog.Tree()->AddDataListener<std::shared_ptr<ClientModel::LoginDialogVo>>(
      z.LoginDialog.Path(), [self](const std::shared_ptr<ClientModel::LoginDialogVo>& vo) {
        auto* me = self.Get();
        if (!me) return;
        if (!vo) {
          me->GetSceneObject().SetActive(false);
          return;
        }
        me->GetSceneObject().SetActive(true);
        if (auto* password = me->PasswordText.Get()) password->GetSceneObject().SetActive(true);
        // The record's StatusText is not shown by this form.
        if (auto* input = me->NameText.Get()) input->SetText(vo->NameText.value_or(std::string()));
      });
  // Hidden last, once the listeners are in place: they also reach an inactive object, and that is
  // how a later LoginDialog value can show the form again.
  GetSceneObject().SetActive(false);
}

// Hides the form before the request goes out, so the same form cannot be pressed twice for one
// dialog. It comes back when LoginDialog gets a value again.
void PasswordLoginRegisterComponent::Submit(bool reg) {
  GetSceneObject().SetActive(false);
  if (auto* status = StatusText.Get()) status->SetText(reg ? Client::InternalLocalization::Account_RegisterRequesting()
                                                          : Client::InternalLocalization::Account_LoginRequesting());
  // An absent input counts as empty text, so the actions receive an empty string and not null.
  const auto* name = NameText.Get();
  const auto* password = PasswordText.Get();
  const NullableString user(name ? name->GetText() : std::string());
  const NullableString secret(password ? password->GetText() : std::string());
  auto& z = Zozad::Get();
  if (reg) z.AccountRegister.Invoke(user, secret);
  else z.AccountPasswordLogin.Invoke(user, secret);
  // Queued, so the value does not change inside the click that led here, but after the action's
  // listeners have run.
  z.BootstrapLoginAvailable.SetValueQueued(false);
}

// ---- CountDownComponent -------------------------------------------------------

void CountDownComponent::CopyRunState(const CountDownComponent& o) {
  // The copy takes over the bar's full size and the time already waited, so its next request falls
  // due when the original's does.
  _barRect = o._barRect;
  _waitTime = o._waitTime;
}

const Engine::FieldTable& CountDownComponent::Fields() {
  using C = CountDownComponent;
  static const Engine::FieldTable table({
      Engine::Field("Content", &C::Content),
      Engine::Field("GoalBar", &C::GoalBar),
      // An entry that names nothing keeps its slot, as the lists go by star.
      Engine::Places("Stars", &C::Stars).Required(),
      Engine::Places("StarsHas", &C::StarsHas).Required(),
      Engine::Places("StarsEmpty", &C::StarsEmpty).Required(),
  });
  return table;
}

// The two lists may differ in length; an index outside either of them is ignored.
void CountDownComponent::SetStarEmpty(int starNum) {
  if (starNum < 0) return;
  const auto i = static_cast<std::size_t>(starNum);
  if (i >= Stars.size() || i >= StarsEmpty.size()) return;
  if (auto* image = Stars[i].Get()) image->SetSprite(StarsEmpty[i]);
}

// Switches stars on and none off; the empty sprites are set at the start. For 2 the images 0 and 1
// change. A negative count is taken as 0, and a count beyond the lists stops at the shorter one.
void CountDownComponent::StarGet(int star) {
  const auto count = static_cast<std::size_t>(std::max(star, 0));
  for (std::size_t i = 0; i < count && i < Stars.size() && i < StarsHas.size(); ++i)
    if (auto* image = Stars[i].Get()) image->SetSprite(StarsHas[i]);
}

// Scales the width measured at the start: with a full width of 200, a value of 0.25 gives 50, and
// 1.5 is held at 200. Before OnStart has measured the bar there is no size to scale.
void CountDownComponent::UpdateProgressBar(float value) {
  const auto bar = GoalBar.Lock();
  if (!bar) return;
  auto* rect = bar->GetComponent<Engine::RectTransform>();
  if (!rect) return;
  rect->SetSizeDelta({_barRect.width * std::min(value, 1.0f), _barRect.height});
}

void CountDownComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  const Engine::Ref<CountDownComponent> self = GetRefAs<CountDownComponent>();
  auto& z = Zozad::Get();
  Listeners += z.CountDownDialog.Tree()->AddDataListener<std::shared_ptr<Vessa::Extensions::Tessel::EmptyVo>>(
      z.CountDownDialog.Path(), [self](const std::shared_ptr<Vessa::Extensions::Tessel::EmptyVo>& vo) {
        if (auto* me = self.Get()) me->GetSceneObject().SetActive(vo != nullptr);
      });
  // The panel is usually activated because the dialog has just got its value, so the start reads
  // the present value and does not wait for the next change.
  GetSceneObject().SetActive(z.CountDownDialog.Value() != nullptr);
  for (std::size_t i = 0; i < Stars.size(); ++i) SetStarEmpty(static_cast<int>(i));
  if (const auto bar = GoalBar.Lock())
    if (auto* rect = bar->GetComponent<Engine::RectTransform>()) {
      // Measured before the bar is shrunk. In the other order the stored width would be 0, and no
      // later value could widen the bar.
      _barRect = rect->GetRect();
      rect->SetSizeDelta({0, _barRect.height});
    }
  UpdateProgressBar(0);
}

void CountDownComponent::OnUpdate() {
  _waitTime += GetWorld().GetTime().DeltaTime();
  if (_waitTime < RequestInterval) return;
  // Reset before the checks below, so a try that ends without a request also waits a full interval
  // and is not repeated every frame.
  _waitTime = 0;
  const auto config = Zozad::Get().TargetGameServerConfig.Value();
  // Without a target server or with a player id of 0 or less there is no battle to ask about.
  if (!config || config->PlayerId <= 0) return;
  // Without a game client nothing can be asked; the next try is 3 s later.
  if (!VavoviClientGlobal::IsInitialized()) return;
  auto request = std::make_shared<Protocol::GetBattleBrief>();
  request->PlayerId = config->PlayerId;
  // The answer can arrive after the panel was destroyed, so both handlers go through this
  // reference.
  const Engine::Ref<CountDownComponent> self = GetRefAs<CountDownComponent>();
  VavoviClientGlobal::Sender()
      ->SendGetBattleBrief(request, Vessa::Networking::NetworkDeliveryMethods::Default, 5)
      ->OnResult([self](const std::shared_ptr<Protocol::GetBattleBriefResult>& result) {
        if (auto* me = self.Get(); me && result) me->OnBrief(*result);
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        // An error only replaces the text. The waiting time runs on, so the next interval asks
        // again, and bar and stars keep their last state.
        auto* me = self.Get();
        if (!me) return;
        if (auto* content = me->Content.Get())
          content->SetText(Client::StatusCodeHelper::GetText(error ? error->StatusCode : NullableString()));
      });
}

// The brief and the permission to log in are handled separately: an answer without a brief leaves
// the display unchanged but can still start the login.
void CountDownComponent::OnBrief(const Protocol::GetBattleBriefResult& result) {
  if (const auto& brief = result.Brief) {
    if (auto* content = Content.Get()) {
      // The attacker's name is another player's text: its markup stays inert.
      std::string text = Client::StringHelper::EscapeRichText(result.ChallengingPlayerName.value_or(std::string())) + "\n";
      text += Model::BattlePhaseText::GetText(brief->Phase) + "\n";
      text += std::to_string(brief->Score) + "\n";
      text += std::to_string(brief->StepRest) + "\n";
      text += std::to_string(brief->TargetRest) + "\n";
      text += brief->Cleared ? Client::ClientText::Label_LevelCleared() : Client::ClientText::Label_LevelInProgress();
      content->SetText(std::move(text));
    }
    // Single precision, as the bar is drawn. A maximum of 0 is not divided
    // by: a positive score there fills the bar (the quotient would be
    // infinite), any other leaves it empty (it would be no number).
    const float rate = brief->ScoreMax != 0 ? static_cast<float>(brief->Score) / static_cast<float>(brief->ScoreMax)
                       : brief->Score > 0   ? 1.0f
                                            : 0.0f;
    // A score of 50 out of 200 gives 0.25; a score above the maximum gives more than 1 and is cut
    // by UpdateProgressBar.
    UpdateProgressBar(rate);
    StarGet(brief->GetStar());
  }
  if (result.CanLogin) {
    // Hidden before DoLoginGame runs, so a listener that shows a panel again has the last word.
    // CountDownDialog itself keeps its value.
    GetSceneObject().SetActive(false);
    Zozad::Get().DoLoginGame.Invoke();
  }
}

}  // namespace Vavovi
