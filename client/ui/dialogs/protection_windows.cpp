/*
 * Drives two popup windows from shared state: one tells whether the protection cat is cooling down
 * or ready, the other reports a perfect protection. Each registers its view-object handler and
 * button listeners in OnStart, so showing a window means sending its view object through the
 * mapper. The cat's figures come from the client data cache and the default player config, and are
 * redrawn on each SecondAction tick, while the tower range is drawn by Handle and Redisplay. The
 * perfect-protection report is taken from Zozad's PerfectProtect value, which is emptied once its
 * texts are filled.
 */
#include "client/ui/dialogs/protection_windows.h"

#include <exception>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/foundation/remote_date_time.h"
#include "game/board/game_plays.h"
#include "model/battle/match_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/player/game_data.h"
#include "model/player/state_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;

// Switches the whole scene object rather than blanking the text, so the two digit groups can take
// turns. An unset reference is skipped.
void ShowProtectDigits(const Engine::Ref<DigiImageGroup>& digits, bool shown) {
  if (auto* d = digits.Get()) d->GetSceneObject().SetActive(shown);
}

}  // namespace

const Engine::FieldTable& ProtectCatWindowComponent::Fields() {
  using C = ProtectCatWindowComponent;
  using Engine::Field;
  // Built on the first call and shared by all instances. The last two entries bind the private
  // members _barSlider and _barCaption under field names that differ from the member names, so
  // renaming a member does not change its key.
  static const Engine::FieldTable table({
      Field("SetDefendButton", &C::SetDefendButton),
      Field("ShowPtotectCatTipButton", &C::ShowPtotectCatTipButton),
      Field("DefenseTowerCount", &C::DefenseTowerCount),
      Field("ProtectCatTimeNum", &C::ProtectCatTimeNum),
      Field("ProtectText", &C::ProtectText),
      Field("NextProtectTime", &C::NextProtectTime),
      Field("Hour", &C::Hour),
      Field("ConditionText", &C::ConditionText),
      Field("NextProtectTimeFill", &C::_barSlider),
      Field("NextProtectTimeCaption", &C::_barCaption),
  });
  return table;
}

void ProtectCatWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  // Fills in just the parts the bar lacks, so a bar that already has its own slider or caption
  // keeps them. UpdateProgress and SetText in the tick act on these parts.
  if (auto* bar = NextProtectTime.Get()) {
    if (!bar->Slider) bar->Slider = _barSlider;
    if (!bar->PercentTxt) bar->PercentTxt = _barCaption;
  }
  DialogFrame::ProvideHandler<ClientModel::ProtectCatVo>(*this);
  // The callbacks capture this handle instead of the raw pointer, and each one resolves it again
  // before use.
  const auto self = GetRefAs<ProtectCatWindowComponent>();
  if (auto* button = SetDefendButton.Get())
    DialogFrame::ListenButton(*this, button, "SetDefendButton", [self] {
      if (auto* me = self.Get()) me->StartDefenseSetup();
    });
  DialogFrame::ListenButton(*this, ShowPtotectCatTipButton.Get(), "ShowPtotectCatTipButton", [] {
    auto vo = std::make_shared<ClientModel::OkDialogVo>();
    vo->Message = Client::ClientText::ProtectCatNotice();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  });
  // Kept for the component's life: the figures follow the clock while the
  // window is closed too.
  Listeners += Zozad::Get().SecondAction.AddActionListener(ClockLoop([self] {
    if (auto* me = self.Get()) me->SecoundUpdate();
  }));
}

bool ProtectCatWindowComponent::StartDefenseSetup() {
  try {
    // Must stay the first step: when it throws, neither the sub page flag nor the door has been
    // touched, which is what lets the false result mean that nothing changed.
    Game::GamePlays::SetupDefenseSetup();
  } catch (const Vessa::InvalidOperationException& e) {
    Engine::LogWarning(std::string("ProtectCatWindowComponent: the defence editor needs a level: ") + e.what());
    return false;
  }
  auto& z = Zozad::Get();
  // Cleared before the door signal, so listeners of CloseDoorToGameScene already read
  // SubPageShowing as false.
  z.SubPageShowing.SetValue(false);
  z.CloseDoorToGameScene.Invoke();
  return true;
}

// The view object serves only as the signal to open; the range is read from the cache.
void ProtectCatWindowComponent::Handle(const std::shared_ptr<ClientModel::ProtectCatVo>&) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  ShowDefenseInfo();
}

void ProtectCatWindowComponent::Redisplay() { ShowDefenseInfo(); }

void ProtectCatWindowComponent::ShowDefenseInfo() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  // Without player data the digits keep whatever they showed before.
  if (!data) return;
  if (auto* d = DefenseTowerCount.Get())
    d->UpdateText(Vessa::Format("{0}-{1}", {data->DefendTowerMin, data->DefendTowerMax}));
}

// Fractions of an hour count because the ticks are divided as doubles. With 30 minutes left of 4
// hours the result is (4 - 0.5) / 4 = 0.875. The result is not clamped: 6 hours left of 4 gives
// -0.5.
float ProtectCatWindowComponent::CooldownFill(Vessa::TimeSpan rest, std::int32_t cdHours) {
  if (cdHours <= 0) return 1;
  const double restHours = static_cast<double>(rest.Ticks) / static_cast<double>(Vessa::TimeSpan::TicksPerHour);
  return static_cast<float>(static_cast<double>(cdHours) - restHours) / static_cast<float>(cdHours);
}

// Recomputes everything from the cache on each call and keeps no state between ticks, so a changed
// finish time or character level shows at the next tick.
void ProtectCatWindowComponent::SecoundUpdate() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  if (!data) return;
  const Vessa::DateTime finish = data->ProtectionCat ? data->ProtectionCat->CoolDownFinishTime : Vessa::DateTime();
  // The server clock is preferred, as the finish time is compared with server time; the local UTC
  // clock stands in only while no server time is set.
  const Vessa::TimeSpan rest =
      cache->ServerTime() ? cache->ServerTime()->GetRestTimeSpan(finish) : finish - Vessa::DateTime::UtcNow();
  const auto config = Model::PlayerConfig::Default();
  const auto row = config ? config->GetCharLevelConfig(data->CharacterLevel) : nullptr;
  const std::int32_t hours = row ? row->ProtectionCatHours : 0;
  auto* tipImage = ShowPtotectCatTipButton.Get()
                       ? ShowPtotectCatTipButton.Get()->GetSceneObject().GetComponent<IndexedImage>()
                       : nullptr;
  // Strictly greater: a rest of exactly zero already counts as ready.
  if (rest.Ticks > 0) {
    ShowProtectDigits(ProtectText, true);
    ShowProtectDigits(ProtectCatTimeNum, false);
    if (tipImage) tipImage->UpdateIndex(0);
    if (auto* d = ProtectText.Get()) d->UpdateText(Client::DateTimeHelper::GetFormatString(rest));
    DialogFrame::SetText(ConditionText, Client::ClientText::ProtectCatCD());
    if (auto* bar = NextProtectTime.Get()) {
      // A missing config passes a length of 0, which CooldownFill turns into a full bar.
      bar->UpdateProgress(CooldownFill(rest, config ? config->ProtectionCatCdHour : 0), false);
      // The bar's caption is the ready cat's hours; while the cat cools the
      // bar is the cool-down's progress, and the rest above tells its time.
      bar->SetText(std::string());
    }
    return;
  }
  // The ready branch mirrors the cooling one but leaves the bar's fill alone, so the last
  // cool-down fill remains and just the caption changes to the hours.
  ShowProtectDigits(ProtectText, false);
  ShowProtectDigits(ProtectCatTimeNum, true);
  if (tipImage) tipImage->UpdateIndex(1);
  DialogFrame::SetText(ConditionText, Client::ClientText::ProtectCatTime());
  if (auto* bar = NextProtectTime.Get()) bar->SetText(std::to_string(hours));
}

const Engine::FieldTable& PerfectProtectDialog::Fields() {
  using C = PerfectProtectDialog;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("LevelText", &C::LevelText),
      Field("DiamondText", &C::DiamondText),
      Field("SubmitBtn", &C::SubmitBtn),
  });
  return table;
}

// Submitting only closes the window; the report was already consumed when it was shown.
void PerfectProtectDialog::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::PerfectProtectVo>(*this);
  const auto self = GetRefAs<PerfectProtectDialog>();
  DialogFrame::ListenButton(*this, SubmitBtn.Get(), "SubmitBtn", [self] {
    if (auto* me = self.Get())
      if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
  });
}

void PerfectProtectDialog::Handle(const std::shared_ptr<ClientModel::PerfectProtectVo>&) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  auto& z = Zozad::Get();
  const auto info = z.PerfectProtect.Value();
  // The window has been popped up by now, so with no pending report it opens with its earlier
  // texts.
  if (!info) return;
  // Supplies the {0} of the localized text: a LevelCount of 3 turns "Held off {0} attacks" into
  // "Held off 3 attacks".
  const Vessa::FormatArg count[] = {info->LevelCount};
  DialogFrame::SetText(LevelText, Client::ClientText::FormatOf("ClientText.PerfectProtect_Count", count));
  DialogFrame::SetText(DiamondText, std::to_string(info->DiamondWinned));
  // Filled once per login: the next showing keeps these texts.
  z.PerfectProtect.SetValue(nullptr);
}

}  // namespace Vavovi
