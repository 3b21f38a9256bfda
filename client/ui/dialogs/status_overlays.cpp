#include "client/ui/dialogs/status_overlays.h"

#include <memory>
#include <string>
#include <utility>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_tree.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

void SetObjectActive(const Engine::Ref<Engine::SceneObject>& ref, bool active) {
  if (const auto o = ref.Lock()) o->SetActive(active);
}

// A data listener on a property of the catalogue that reaches the component
// only while it lives.
template <class C, class T, class Handle, class F>
std::shared_ptr<Vessa::IDisposable> FollowValue(C& component, const Handle& handle, F onValue) {
  const Engine::Ref<C> self = component.template GetRefAs<C>();
  return handle.Tree()->template AddDataListener<T>(handle.Path(), [self, onValue](const T& v) {
    if (auto* me = self.Get()) onValue(*me, v);
  });
}

}  // namespace

// ---- LoadingLockComponent -----------------------------------------------------------

const Engine::FieldTable& LoadingLockComponent::Fields() {
  using C = LoadingLockComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Dialog", &C::Dialog),
      Field("RollImg", &C::RollImg),
      Field("LoadText", &C::LoadText),
  });
  return table;
}

void LoadingLockComponent::OnCreate() {
  Vessa::Rez::RezBehaviour::OnCreate();
  // The value present before is not applied: only a change shows or hides.
  Listeners += FollowValue<LoadingLockComponent, bool>(*this, Zozad::Get().LoadingScreenLock,
                                                       [](LoadingLockComponent& me, bool locked) {
                                                         if (locked) me.Show();
                                                         else me.Hide();
                                                       });
}

void LoadingLockComponent::Show() {
  SetObjectActive(Dialog, true);
  const auto roll = RollImg.Lock();
  if (!roll) return;
  if (!_markPos) {
    _pos = roll->GetTransform().LocalPosition();
    _markPos = true;
  }
  roll->SetActive(true);
  // A second true while shown restarts the bounce instead of stacking a
  // second one on top of it (which would drift the picture off its home).
  GetWorld().Tweens().Kill(&roll->GetTransform());
  roll->GetTransform().SetLocalPosition(_pos);
  Engine::Tweens::MoveLocalY(roll->GetTransform(), BounceHeight, BounceDuration)
      ->SetRelative()
      .SetEase(Engine::Ease::OutCirc)
      .SetLoops(-1, Engine::LoopType::Yoyo);
}

void LoadingLockComponent::Hide() {
  SetObjectActive(Dialog, false);
  const auto roll = RollImg.Lock();
  if (!roll) return;
  GetWorld().Tweens().Kill(&roll->GetTransform());
  roll->SetActive(false);
}

void LoadingLockComponent::OnUpdate() {
  auto* label = LoadText.Get();
  if (!label) return;
  if (!_sceneTextTaken) {
    _sceneText = label->GetText();
    _sceneTextTaken = true;
  }
  if (_waitTime > 1) {
    _waitTime = 0;
    if (_count < 4) {
      label->SetText(label->GetText() + ".");
    } else {
      _count = 0;
      std::string text = Client::ClientText::TextOf(LoadingTextKey);
      label->SetText(text.empty() ? _sceneText : std::move(text));
    }
    _count += 1;
  }
  _waitTime += GetWorld().GetTime().DeltaTime();
}

// ---- SignalWeakComponent --------------------------------------------------------------

const Engine::FieldTable& SignalWeakComponent::Fields() {
  using C = SignalWeakComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Dialog", &C::Dialog),
      Field("SignalImg", &C::SignalImg),
      Field("LoadText", &C::LoadText),
  });
  return table;
}

void SignalWeakComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  Listeners += FollowValue<SignalWeakComponent, bool>(*this, Zozad::Get().IsGameSignalWeak,
                                                      [](SignalWeakComponent& me, bool weak) {
                                                        if (weak) me.Show();
                                                        else me.Hide();
                                                      });
}

void SignalWeakComponent::Show() {
  if (_visible) return;
  _visible = true;
  SetObjectActive(Dialog, true);
  if (auto* image = SignalImg.Get()) {
    GetWorld().Tweens().Kill(image);
    image->SetColor(Engine::Color::White());
    Engine::Tweens::Fade(*image, 0.5f, 0.3f)->SetLoops(-1, Engine::LoopType::Yoyo);
  }
  if (auto* label = LoadText.Get()) label->SetText(Client::ClientText::TextOf(WeakTextKey));
}

void SignalWeakComponent::Hide() {
  if (!_visible) return;
  _visible = false;
  SetObjectActive(Dialog, false);
  if (auto* image = SignalImg.Get()) GetWorld().Tweens().Kill(image);
}

// ---- NumTipsComponent -------------------------------------------------------------------

const Engine::FieldTable& NumTipsComponent::Fields() {
  using C = NumTipsComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("ShopPage", &C::ShopPage),
      Field("MainPage", &C::MainPage),
      Field("CardPage", &C::CardPage),
      Field("GuildPage", &C::GuildPage),
      Field("LevelPage", &C::LevelPage),
      Field("SeasonPage", &C::SeasonPage),
      Field("Num", &C::Num),
  });
  return table;
}

void NumTipsComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  auto& z = Zozad::Get();
  const auto recount = [](NumTipsComponent& me, std::int32_t) { me.UpdateNumber(); };
  if (ShopPage) Listeners += FollowValue<NumTipsComponent, std::int32_t>(*this, z.ShopPageTodoCount, recount);
  if (MainPage) Listeners += FollowValue<NumTipsComponent, std::int32_t>(*this, z.MainPageTodoCount, recount);
  if (CardPage) Listeners += FollowValue<NumTipsComponent, std::int32_t>(*this, z.CardPageTodoCount, recount);
  if (GuildPage) Listeners += FollowValue<NumTipsComponent, std::int32_t>(*this, z.GuildPageTodoCount, recount);
  if (LevelPage) Listeners += FollowValue<NumTipsComponent, std::int32_t>(*this, z.LevelPageTodoCount, recount);
  if (SeasonPage) Listeners += FollowValue<NumTipsComponent, std::int32_t>(*this, z.SeasonPageTodoCount, recount);
  const Engine::Ref<NumTipsComponent> self = GetRefAs<NumTipsComponent>();
  Listeners += z.GameLoggedIn.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get()) me->UpdateNumber();
  }));
  Vessa::QueuedAction::Do([self] {
    if (auto* me = self.Get()) me->UpdateNumber();
  });
}

void NumTipsComponent::UpdateNumber() {
  auto& z = Zozad::Get();
  // Summed wide: counts come from the server, and a sum beyond the 32-bit
  // range must neither wrap to a hidden badge nor overflow.
  std::int64_t sum = 0;
  if (ShopPage) sum += z.ShopPageTodoCount.Value();
  if (MainPage) sum += z.MainPageTodoCount.Value();
  if (CardPage) sum += z.CardPageTodoCount.Value();
  if (GuildPage) sum += z.GuildPageTodoCount.Value();
  if (LevelPage) sum += z.LevelPageTodoCount.Value();
  if (SeasonPage) sum += z.SeasonPageTodoCount.Value();
  if (auto* num = Num.Get()) num->UpdateText(std::to_string(sum));
  GetSceneObject().SetActive(sum > 0);
}

// ---- UiLogBehaviour ------------------------------------------------------------------------

void UiLogBehaviour::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  if (auto* label = GetComponent<Engine::Text>()) _text = label->GetRefAs<Engine::Text>();
  auto& z = Zozad::Get();
  const Engine::Ref<UiLogBehaviour> self = GetRefAs<UiLogBehaviour>();
  using Line = Vessa::Callback<void(const Vessa::LogMessageType&, const Vessa::NullableString&)>;
  Listeners += z.AddUiLog.AddActionListener(Line([self](const Vessa::LogMessageType& type, const Vessa::NullableString& m) {
    if (auto* me = self.Get()) me->AddUiLog(type, m);
  }));
  Listeners += z.AddUiResLog.AddActionListener(
      Line([self](const Vessa::LogMessageType& type, const Vessa::NullableString& m) {
        if (auto* me = self.Get()) me->AddResLog(type, m);
      }));
}

void UiLogBehaviour::AddUiLog(Vessa::LogMessageType type, const Vessa::NullableString& message) {
  if (type == Vessa::LogMessageType::Debug) return;
  Vessa::Logs::AddLog(type, Vessa::Boxed(message));
  const Engine::Ref<UiLogBehaviour> self = GetRefAs<UiLogBehaviour>();
  Vessa::QueuedAction::Do([self, type, text = message.value_or(std::string())] {
    auto* me = self.Get();
    if (!me) return;
    auto* label = me->_text.Get();
    if (!label) return;
    label->SetText(text);
    switch (type) {
      case Vessa::LogMessageType::Info: label->SetColor(InfoColor); break;
      case Vessa::LogMessageType::Warning: label->SetColor(WarningColor); break;
      case Vessa::LogMessageType::Error: label->SetColor(ErrorColor); break;
      default: break;  // another level keeps the colour
    }
  });
}

void UiLogBehaviour::AddResLog(Vessa::LogMessageType type, const Vessa::NullableString& message) {
  // Resource-download lines stay off the screen: the boot's progress line
  // would flicker through every file of a download.
  static_cast<void>(type);
  static_cast<void>(message);
}

// ---- RezDebugComponent ------------------------------------------------------------------------

void RezDebugComponent::OnUpdate() {
  auto& z = Zozad::Get();
  InputEnabled = z.GuiInputEnabled.Value();
  InputEnabledCustom = z.GuiInputEnabledCustom.Value();
  SignalWeak = z.IsGameSignalWeak.Value();
}

}  // namespace Vavovi
