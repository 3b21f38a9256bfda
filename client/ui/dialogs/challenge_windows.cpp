/*
 * Draws a row of star chests, opens the current one on request, and runs a small tips popup that
 * can send the player on to the challenge mode. The window gives each box a state, worked out from
 * the challenge chest in the data cache, and the box turns that state into icon, button and
 * progress bar. A press on a full box leads to an open request, directly or after a rewarded ad; a
 * press on one still filling shows chest details instead. A successful reply shows the rewards,
 * and the callback given to that display reopens the window, which redraws the boxes. No progress
 * is stored here: the chest is read from the cache again for each redraw and press.
 */
#include "client/ui/dialogs/challenge_windows.h"

#include <algorithm>
#include <exception>

#include "client/app/op_settings.h"
#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/ads.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/player_config.h"
#include "model/core/chest_quality.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::IndexedImage;

// Switches the whole scene object that carries the component, so anything else on that object
// appears or vanishes with it. A null component is accepted because the scene fields may be unset.
void ChallengeShow(Engine::Component* c, bool shown) {
  if (c) c->GetSceneObject().SetActive(shown);
}

// Gives null when the cache, its data or the chest is missing, so callers need a single check. The
// returned shared pointer keeps the chest alive while the caller uses it.
std::shared_ptr<Model::ChestState> PlayerChallengeChest() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  return data ? data->ChallengeChest : nullptr;
}

}  // namespace

// ---- ChallengeBoxComponent ----------------------------------------------------

const Engine::FieldTable& ChallengeBoxComponent::Fields() {
  using C = ChallengeBoxComponent;
  using Engine::Field;
  using Engine::Into;
  // Built on the first call and shared by all boxes. The Into entries reach through ProgressBar
  // and fill members of the bar, not of the box.
  static const Engine::FieldTable table({
      Field("TitleText", &C::TitleText),
      Field("Icon", &C::Icon),
      Field("AdsIcon", &C::AdsIcon),
      Field("ChallengeButton", &C::ChallengeButton),
      Field("ProgressBar", &C::ProgressBar),
      // The bar's own parts: a bar reads no scene description of its own.
      Into("ProgressBarSlider", &C::ProgressBar, &Vessa::Extensions::Tessel::ProgressBarComponent::Slider),
      Into("ProgressBarCaption", &C::ProgressBar, &Vessa::Extensions::Tessel::ProgressBarComponent::PercentTxt),
      Into("ProgressBarFull", &C::ProgressBar, &Vessa::Extensions::Tessel::ProgressBarComponent::FullSlider),
      Field("BoxIndex", &C::BoxIndex).Required(),
      Field("Ok", &C::Ok),
  });
  return table;
}

void ChallengeBoxComponent::OnStart() {
  RezBehaviour::OnStart();
  // The listener holds a reference that is resolved at press time, not a raw this, so a press
  // after the box is gone does nothing.
  const auto self = GetRefAs<ChallengeBoxComponent>();
  DialogFrame::ListenButton(*this, ChallengeButton.Get(), "ChallengeButton", [self] {
    if (auto* me = self.Get()) me->PressChest();
  });
  if (auto* title = TitleText.Get()) {
    // BoxIndex counts from zero while the title counts from one: box 0 is titled with 1.
    const Vessa::FormatArg args[] = {BoxIndex + 1};
    title->SetText(Client::ClientText::GetLabel_DailyStarCollectTask()->GetTextFormat(args));
  }
}

// A requirement below 1 counts as already met. UpdateChallengeBoxInfo relies on this to avoid
// dividing by zero.
bool ChallengeBoxComponent::IsFull(std::int32_t stars, std::int32_t required) { return required < 1 || stars >= required; }

// Gates the whole feature: when this is false the window draws each box as opened, and both
// PressChest and OnHandleChest return without acting.
bool ChallengeBoxComponent::HasConfigurations() {
  const auto player = Model::PlayerConfig::Default();
  return player && !player->ChallengeCatConfigs.empty();
}

// The ad applies from a configured position onwards. With StarChestAdditionIndex at 2, boxes 0 and
// 1 open directly and box 2 and later ones ask for an ad, provided both ad switches are on.
bool ChallengeBoxComponent::OpensThroughAd() const {
  const auto ads = Model::AdsConfig::Default();
  return OpSettings::AdsEnabled() && ads && ads->StarChestAdditionEnabled && BoxIndex >= ads->StarChestAdditionIndex;
}

void ChallengeBoxComponent::UpdateChallengeBoxInfo(BoxState state) {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto chest = PlayerChallengeChest();
  auto* button = ChallengeButton.Get();
  auto* buttonPicture = button ? button->GetSceneObject().GetComponent<IndexedImage>() : nullptr;
  auto* bar = ProgressBar.Get();
  // Sets all the state-dependent parts in one go, so nothing from the previous state stays visible
  // when a box changes state. Parts absent from the scene are skipped.
  auto look = [&](int icon, bool interactable, const std::string& caption, float fill, int sprite, bool ok) {
    if (auto* i = Icon.Get()) i->UpdateIndex(icon);
    if (button) button->SetInteractable(interactable);
    if (bar) {
      bar->SetText(Vessa::NullableString(caption));
      bar->UpdateProgress(fill, false);
    }
    if (buttonPicture) buttonPicture->UpdateIndex(sprite);
    ChallengeShow(Ok.Get(), ok);
  };
  switch (state) {
    case BoxState::Opened:
      look(1, false, std::string(), 0, 0, true);
      break;
    case BoxState::Current: {
      // The current box asks for the requirement without an index, whereas an unopened box below
      // asks for the one at its own BoxIndex. Without a cache the requirement is 0, which IsFull
      // treats as full.
      const std::int32_t r = cache ? cache->GetChallengeStarMax() : 0;
      const std::int32_t value = chest ? chest->Value : 0;
      if (!IsFull(value, r)) {
        // IsFull returned false, so r is at least 1 and the division is valid. With 7 stars of 20
        // the caption is "7/20" and the fill is 0.35.
        const std::int32_t s = std::min(value, r);
        look(0, true, std::to_string(s) + "/" + std::to_string(r), static_cast<float>(s) / static_cast<float>(r), 0,
             false);
      } else {
        // A requirement below 1 has no rate to compute: the bar is full.
        const float fill = r < 1 ? 1.0f : static_cast<float>(std::min(value, r)) / static_cast<float>(r);
        // Sprite 1 and the Ok mark set a full box apart from one still filling. Surplus stars are
        // capped: 25 of 20 still gives a fill of 1.0.
        look(0, true, std::string(), fill, 1, true);
      }
      break;
    }
    case BoxState::UnOpened:
      look(0, false, "0/" + std::to_string(cache ? cache->GetChallengeStarMax(BoxIndex) : 0), 0, 0, false);
      break;
  }
  // Depends on the box position and ad settings, not on the state, so an opened box can show the
  // ad icon too.
  ChallengeShow(AdsIcon.Get(), OpensThroughAd());
}

// Works on the shared challenge chest and does not look at BoxIndex. What ties a press to the
// right box is that UpdateChallengeBoxInfo leaves the button interactable for the Current state
// alone.
void ChallengeBoxComponent::PressChest() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto chest = PlayerChallengeChest();
  if (!cache || !chest || !HasConfigurations()) return;
  if (IsFull(chest->Value, cache->GetChallengeStarMax())) {
    OnHandleChest();
    return;
  }
  auto vo = std::make_shared<ClientModel::ChestDetailVo>();
  if (auto* button = ChallengeButton.Get()) {
    vo->Pos = TipScreenPoint(button->GetSceneObject());
    // The offset is the difference between two screen points: the button shifted by 2.9 along x,
    // minus the button itself. If these fall at x 400 and 520, the offset is 120 in x. Without a
    // button both fields keep their defaults.
    vo->OffSetPos = TipScreenPoint(button->GetSceneObject(), {2.9f, 0, 0}) - vo->Pos;
  }
  vo->ChestType = Model::ChestTypes::Challenge;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Repeats the checks of PressChest, so a direct call cannot send a request for a chest that is not
// full.
void ChallengeBoxComponent::OnHandleChest() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto chest = PlayerChallengeChest();
  // Without configurations every chest is shown opened: nothing to send.
  if (!cache || !chest || !HasConfigurations() || !IsFull(chest->Value, cache->GetChallengeStarMax())) return;
  if (!OpensThroughAd()) {
    OpenChestInternal(false);
    return;
  }
  // The ad is requested before the question is put, so loading can start while the player decides.
  Vessa::Ads::AdsManager::LoadRewardAd(AdId, Vessa::Ads::LoadCallback());
  const auto self = GetRefAs<ChallengeBoxComponent>();
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Client::ClientText::AskAdStarChestAddition();
  vo->OnYes = ClientModel::ViewCallback([self] {
    Vessa::Ads::AdsManager::ShowRewardAd(AdId, nullptr, Vessa::Ads::ShowCallback([self](Vessa::AdState state) {
                                           auto* me = self.Get();
                                           // Only a completed ad leads to the open request; any
                                           // other outcome leaves the chest as it was. The box may
                                           // also have gone while the ad played.
                                           if (me && state == Vessa::AdState::AdComplete) me->OpenChestInternal(true);
                                         }));
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Goes straight to the request without the fullness check of OnHandleChest, so the caller must
// already know that the chest can be opened.
void ChallengeBoxComponent::AdFinish() { OpenChestInternal(true); }

// Sends the open request and handles its reply. The ads flag tells the receiver whether an ad was
// watched; without a sender nothing happens.
void ChallengeBoxComponent::OpenChestInternal(bool ads) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::OpenChest>();
  request->ChestType = Model::ChestTypes::Challenge;
  request->Ads = ads;
  request->ConsumeDiamond = false;
  const auto self = GetRefAs<ChallengeBoxComponent>();
  try {
    sender->SendOpenChest(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult([self](const std::shared_ptr<Protocol::OpenChestResult>& result) {
          // If the box no longer exists when the reply arrives, the reward display is skipped,
          // even for a success.
          if (!self.Get() || !result || !result->IsSuccess) return;
          const auto rewards = result->Rewards;
          auto vo = std::make_shared<ClientModel::ChestGetVo>();
          vo->Reward = rewards;
          vo->Quality = Model::ChestQuality::Quality3;
          // The callback holds its own shared pointer to the rewards, because StartRewardFly takes
          // a raw one. Reopening the window comes before the check on the box, so the window
          // returns even if this box is gone; only the fly effect needs the box as its starting
          // point.
          vo->CallBack = ClientModel::ViewCallback([self, rewards] {
            Zozad::Get().GuiCheckTweenToHotpot.Invoke();
            Vessa::Rez::RezMapper::Global()->Handle(ClientModel::ChallengeCatVo::Empty());
            auto* me = self.Get();
            if (!me) return;
            if (auto fly = Get<CurrencyFlyEffectComponent>()) fly->StartRewardFly(rewards.get(), &me->GetSceneObject(), 0);
          });
          Vessa::Rez::RezMapper::Global()->Handle(vo);
        })
        .OnError([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        });
  } catch (const std::exception& e) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("OpenChest : ") + e.what()));
  }
}

// ---- ChallengeCatWindowComponent ----------------------------------------------

const Engine::FieldTable& ChallengeCatWindowComponent::Fields() {
  using C = ChallengeCatWindowComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Engine::Places("ChallengeButtonBox", &C::ChallengeButtonBox).Required(),
  });
  return table;
}

void ChallengeCatWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::ChallengeCatVo>(*this);
}

// The object passed in carries nothing that is read here; its arrival is the signal to open. The
// boxes are refreshed even if the popup component is missing.
void ChallengeCatWindowComponent::Handle(const std::shared_ptr<ClientModel::ChallengeCatVo>&) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  UpdateChallengeInfo();
}

// Refreshes the boxes without running the popup again.
void ChallengeCatWindowComponent::Redisplay() { UpdateChallengeInfo(); }

// Without a chest the boxes keep their last look.
void ChallengeCatWindowComponent::UpdateChallengeInfo() {
  const auto chest = PlayerChallengeChest();
  if (!chest) return;
  using State = ChallengeBoxComponent::BoxState;
  const bool configured = ChallengeBoxComponent::HasConfigurations();
  const std::int64_t t = chest->Times;
  for (std::size_t i = 0; i < ChallengeButtonBox.size(); ++i) {
    auto* box = ChallengeButtonBox[i].Get();
    if (!box) continue;
    const auto index = static_cast<std::int64_t>(i);
    // Times acts as the count of chests already opened. With Times at 2 and four boxes, positions
    // 0 and 1 are Opened, 2 is Current and 3 is UnOpened; at 4 or more all are Opened. The
    // position in ChallengeButtonBox decides this, while titles, ad rules and unopened
    // requirements use BoxIndex, so the two must agree in the scene. Empty slots still take up a
    // position.
    const State state = !configured ? State::Opened : index < t ? State::Opened : index == t ? State::Current : State::UnOpened;
    box->UpdateChallengeBoxInfo(state);
  }
}

// ---- ChallengeTipsWindowComponent ---------------------------------------------

const Engine::FieldTable& ChallengeTipsWindowComponent::Fields() {
  using C = ChallengeTipsWindowComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("GoButton", &C::GoButton),
      Field("OkButton", &C::OkButton),
  });
  return table;
}

void ChallengeTipsWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::ChallengeTipsVo>(*this);
  const auto self = GetRefAs<ChallengeTipsWindowComponent>();
  DialogFrame::ListenButton(*this, GoButton.Get(), "GoButton", [self] {
    if (auto* me = self.Get()) me->HandleGo();
  });
  DialogFrame::ListenButton(*this, OkButton.Get(), "OkButton", [self] {
    if (auto* me = self.Get()) me->HandleCloseWindow();
  });
}

void ChallengeTipsWindowComponent::Handle(const std::shared_ptr<ClientModel::ChallengeTipsVo>&) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
}

// The tips window is told to close before the highlight event is raised, so that listeners act
// after the close call.
void ChallengeTipsWindowComponent::HandleGo() {
  HandleCloseWindow();
  Zozad::Get().GuiHighlightGameSystem.Invoke(Model::GameSystemEnum::ChallengeMode);
}

// Shared by both buttons. Without a popup component this does nothing, and HandleGo still raises
// its event.
void ChallengeTipsWindowComponent::HandleCloseWindow() {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
}

}  // namespace Vavovi
