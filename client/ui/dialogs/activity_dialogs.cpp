/*
 * Asks the player to confirm an activity battle, then starts it. A press on the entry button fills
 * an ActivityStartVo from the activity's text record and hands it to the global RezMapper, which
 * delivers it to the dialog. The dialog passes the cost to the economy service, and an answer
 * other than Cancel closes the window and runs the vo's callback, which sends the start request.
 * The result sets up the battle and raises the door signal; an error goes back through the mapper.
 * The dialog holds its vo only while a confirmation is pending, and that field guards against a
 * second start.
 */
#include "client/ui/dialogs/activity_dialogs.h"

#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/action_queue.h"
#include "framework/net/future.h"
#include "framework/net/network_types.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/activity_configs.h"
#include "model/config/client_text_info.h"
#include "model/core/model_data.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi {

namespace {

constexpr auto kActivityMethod = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr int kActivityChannel = 1;

}  // namespace

const Engine::FieldTable& ActivityStartDialog::Fields() {
  using C = ActivityStartDialog;
  using Engine::Field;
  // Built once, on the first call, and shared by all instances. The strings are separate from the
  // member pointers, so renaming a member leaves its field name as it was.
  static const Engine::FieldTable table({
      Field("TitleText", &C::TitleText),
      Field("DescriptionText", &C::DescriptionText),
      Field("CloseButton", &C::CloseButton),
      Field("StartButton", &C::StartButton),
      Field("CurrencyIcon", &C::CurrencyIcon),
      Field("CurrencyValue", &C::CurrencyValue),
  });
  return table;
}

void ActivityStartDialog::OnCreate() {
  RezBehaviour::OnCreate();
  // Openers reach the dialog through this registration, by handing a vo to the mapper, and need no
  // pointer to it.
  DialogFrame::ProvideHandler<ClientModel::ActivityStartVo>(*this);
}

void ActivityStartDialog::OnStart() {
  RezBehaviour::OnStart();
  const auto self = GetRefAs<ActivityStartDialog>();
  DialogFrame::ListenButton(*this, StartButton.Get(), "StartButton", [self] {
    if (auto* me = self.Get()) me->HandleStart();
  });
  DialogFrame::ListenButton(*this, CloseButton.Get(), "CloseButton", [self] {
    auto* me = self.Get();
    if (!me) return;
    // With the vo dropped, a later HandleStart returns at its null check, so a closed confirmation
    // cannot run its callback.
    me->_vo = nullptr;
    if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
  });
}

void ActivityStartDialog::Handle(const std::shared_ptr<ClientModel::ActivityStartVo>& vo) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  // Stored before Redisplay, which draws from the field and not from the argument.
  _vo = vo;
  if (!vo) return;
  Redisplay();
  DialogFrame::RaiseShown("ActivityStartDialog", DescriptionText.Get(), {StartButton.Get(), CloseButton.Get()});
}

void ActivityStartDialog::Redisplay() {
  if (!_vo) return;
  DialogFrame::SetText(TitleText, _vo->Title);
  DialogFrame::SetText(DescriptionText, _vo->Description);
  if (auto* d = CurrencyValue.Get()) d->UpdateText(std::to_string(_vo->Vitality));
  if (auto* icon = CurrencyIcon.Get()) icon->UpdateIndex(VitalitySprite);
}

void ActivityStartDialog::HandleStart() {
  if (!_vo) return;
  auto economy = Get<Game::IEconomyService>();
  if (!economy) return;
  const auto self = GetRefAs<ActivityStartDialog>();
  // The answer may come before this call returns, so the callback reads the dialog's state afresh
  // through the handle.
  economy->TestVitalityOrDiamond(_vo->Vitality, Game::IEconomyService::ResultCallback([self](Game::ConsumeState state) {
                                   auto* me = self.Get();
                                   // Cancel leaves the window open and the vo held, so the player
                                   // can press again. Enough and UseDiamond continue alike; the
                                   // callback is not told which it was.
                                   if (!me || state == Game::ConsumeState::Cancel) return;
                                   if (auto* window = me->GetComponent<PopUpWindowComponent>()) window->Close();
                                   // Taken out of the field before the callback runs: the local
                                   // keeps the vo alive during the call, a second press finds
                                   // null, and a confirmation opened by the callback is not wiped
                                   // afterwards.
                                   const auto vo = std::move(me->_vo);
                                   me->_vo = nullptr;
                                   if (vo && vo->StartCallBack) vo->StartCallBack();
                                 }));
}

const Engine::FieldTable& BlackIronActivityButton::Fields() {
  using C = BlackIronActivityButton;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("LevelButton", &C::LevelButton),
  });
  return table;
}

// Looked up anew on each call, so a changed configuration takes effect at the next check or press.
std::shared_ptr<Model::ClientTextInfo> BlackIronActivityButton::ActivityTextRecord() {
  const auto config = Model::BlackIronConfig::Default();
  return config ? Model::ModelData::GetObject<Model::ClientTextInfo>(config->ActivityText) : nullptr;
}

void BlackIronActivityButton::OnStart() {
  RezBehaviour::OnStart();
  const auto self = GetRefAs<BlackIronActivityButton>();
  // The entry keeps its initial active state until the action queue runs this first check.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get()) me->UpdateVisible();
  }));
  if (const auto& cache = VavoviClientGlobal::DataCache())
    Listeners += cache->OpenGameSystemUpdated.AddListener(
        [self](const std::shared_ptr<Protocol::OpenGameSystemNotify>& n) {
          auto* me = self.Get();
          // The notice is only a trigger: UpdateVisible asks the cache, so the player's data must
          // list the system before the signal is raised.
          if (me && n && n->GameSystem == Model::GameSystemEnum::BlackIronActivity) me->UpdateVisible();
        });
  Listeners += Zozad::Get().GameLoggedIn.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto* me = self.Get()) me->UpdateVisible();
  }));
  DialogFrame::ListenButton(*this, LevelButton.Get(), "LevelButton", [self] {
    if (auto* me = self.Get()) me->HandleStartActivity1();
  });
}

void BlackIronActivityButton::UpdateVisible() {
  const auto& cache = VavoviClientGlobal::DataCache();
  const bool opened = cache && cache->IsGameSystemOpened(Model::GameSystemEnum::BlackIronActivity);
  // The listeners still work while the object is inactive, which lets a later notice show it
  // again.
  GetSceneObject().SetActive(opened && ActivityTextRecord() != nullptr);
}

void BlackIronActivityButton::HandleStartActivity1() {
  const auto text = ActivityTextRecord();
  if (!text) return;
  const auto& cache = VavoviClientGlobal::DataCache();
  auto vo = std::make_shared<ClientModel::ActivityStartVo>();
  vo->Title = text->Text;
  vo->Description = text->Description;
  vo->Vitality = cache ? cache->GetBattleVitiality() : 0;
  const auto self = GetRefAs<BlackIronActivityButton>();
  vo->StartCallBack = ClientModel::ViewCallback([self] {
    auto* me = self.Get();
    if (!me) return;
    // Read when the start runs: the economy check may have changed them.
    const auto& c = VavoviClientGlobal::DataCache();
    const auto data = c ? c->Data() : nullptr;
    // A balance equal to the cost is not short: with a cost of 0, a vitality of 0 gives false and
    // -1 gives true. Without player data the flag is false.
    me->HandleStartActivity2(data && data->Vitality < c->GetBattleVitiality());
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void BlackIronActivityButton::HandleStartActivity2(bool consumeDiamond) {
  const auto& sender = VavoviClientGlobal::Sender();
  if (!sender) return;
  auto request = std::make_shared<Protocol::StartBlackIronActivity>();
  request->ConsumeDiamond = consumeDiamond;
  const auto self = GetRefAs<BlackIronActivityButton>();
  sender->SendStartBlackIronActivity(request, kActivityMethod, kActivityChannel)
      ->OnResult([self](const std::shared_ptr<Protocol::StartBlackIronActivityResult>& result) {
        if (!self.Get() || !result) return;
        auto& z = Zozad::Get();
        z.AddStat.Invoke(Vessa::NullableString("StartBlackIronActivity"), ObjectMap());
        // Set up before the door signal, so that its listeners find the battle in place.
        Game::GamePlays::SetupBlackIronActivity(result->LevelKey);
        z.SubPageShowing.SetValue(false);
        z.CloseDoorToGameScene.Invoke();
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (self.Get() && error) Vessa::Rez::RezMapper::Global()->Handle(error);
      });
}

}  // namespace Vavovi
