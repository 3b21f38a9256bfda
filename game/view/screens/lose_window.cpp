/*
 * Takes a lost game through its settlement, the window and the report, starts the level again on a
 * retry, and puts the respawn question to the player. The resend and the vitality test hold the
 * window weakly, as their answers may come after it is gone. A respawn offer is a shared object of
 * its own, which the dialog, the ad, the queue and Update can each try to answer. HandleLose picks
 * the settlement that a later resend uses, and Update must keep running for a silent ad to be
 * given up.
 */
#include "game/view/screens/lose_window.h"

#include "client/texts/text_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/ads.h"
#include "framework/foundation/action_queue.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/zozad_entries.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/view/screens/battle_requests.h"
#include "game/view/screens/screen_zozad.h"
#include "game/view/screens/settlements/game_settlement.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

namespace {
constexpr const char* kRespawnAd = "ViewAdRespawn";
}  // namespace

// One offer's answer, given once: by the ad, the dialog's no, the wait for
// the ad, or a newer offer. The wait counts only while the ad is awaited:
// the player may take as long as they like over the question.
struct LoseWindow::RespawnOffer {
  Vessa::Callback<void(bool)> CallBack;
  float Waited = 0;
  bool Answered = false;
  // The question is on screen, waiting for the player.
  bool DialogUp = false;
  // The player said yes and the ad has not answered yet.
  bool AwaitingAd = false;
  void Answer(bool watched) {
    // The first answer wins: an ad that completes after the wait ran out is dropped here.
    if (Answered) return;
    // The offer is marked and the callback moved to a local before the call, so a callback that
    // leads back to this offer finds it already answered.
    Answered = true;
    AwaitingAd = false;
    auto callBack = std::move(CallBack);
    if (callBack) callBack(watched);
  }
  // Ends the offer with no respawn; a question still up goes with it, so
  // no later yes can show an ad whose answer nobody waits for.
  void End() {
    // The answer goes out before the windows close, so whatever the closing sets off cannot answer
    // a second time.
    Answer(false);
    if (!DialogUp) return;
    DialogUp = false;
    BoardZozad::ClosePopupWindows();
  }
};

void LoseWindow::HandleLose(bool cancelled) {
  GiveUp = cancelled;
  // Without a board there is no score to settle or report; only GiveUp is kept.
  if (!Board.BoardMain) return;
  FinalScore = TruncatedScore(Board.BoardMain->Score);
  const auto& setup = GamePlays::Setup();
  _settlement = GameSettlement::GetSettlement(setup ? setup->GameMode() : Model::GameModeEnum::None);
  _settlement->SetupLoseRequest(*this);
  _settlement->HandleLoseRequest(*this);
  if (_settlement->ShowWindow() && GamePlays::IsAnyBattle()) PopUp();
  // Comes after the settlement, which may have replaced FinalScore: in the tests a given-up level
  // reports 121 where the other modes report 100.
  GameSettlement::ReportFinishGamePlay(*Board.BoardMain,
                                       GiveUp ? Model::GamePlayResult::Cancel : Model::GamePlayResult::Failed,
                                       FinalScore, 0);
}

void LoseWindow::AskForResend() {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = Client::TextHelper::GetText("ClientText.AskForResending");
  std::weak_ptr<LoseWindowComponent> weak = weak_from_this();
  vo->OnOk = ClientModel::ViewCallback([weak] {
    // The resend waits for the queue and does not run inside the dialog's OK. The window is locked
    // only then, so one that has gone by that time sends nothing.
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak] {
      auto self = weak.lock();
      if (self && self->_settlement) self->_settlement->HandleLoseRequest(*self);
    }));
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void LoseWindow::HandleBackButton() {
  GamePlays::UnsetLevel();
  ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
}

void LoseWindow::HandleRetryButton() {
  // With no level to start or no economy to ask, the retry goes home instead.
  if (Vessa::IsNullOrEmpty(CurrentLevelKey) || !Economy) {
    HandleBackButton();
    return;
  }
  const std::int32_t cost = VavoviClientGlobal::DataCache()->GetBattleVitiality();
  std::weak_ptr<LoseWindowComponent> weak = weak_from_this();
  Economy->TestVitalityOrDiamond(cost, Vessa::Callback<void(ConsumeState)>([weak](ConsumeState state) {
    auto self = std::static_pointer_cast<LoseWindow>(weak.lock());
    // Cancel leaves the window as it is. Enough goes on with consumeDiamond false, UseDiamond with
    // true.
    if (!self || state == ConsumeState::Cancel) return;
    self->HandleStartLevel(state == ConsumeState::UseDiamond);
  }));
}

void LoseWindow::HandleStartLevel(bool consumeDiamond) {
  if (Vessa::IsNullOrEmpty(CurrentLevelKey)) return;
  auto request = std::make_shared<Protocol::StartLevel>();
  request->LevelKey = CurrentLevelKey;
  request->ConsumeDiamond = consumeDiamond;
  // The reply captures a copy of the key and not the window, so it starts the level that was asked
  // for even if CurrentLevelKey has changed or the window has gone.
  const auto key = CurrentLevelKey;
  BattleRequests()
      .StartLevel(request)
      ->OnResult([key](const std::shared_ptr<Protocol::StartLevelResult>&) {
        GamePlays::SetupLevel(key, Model::LevelHeroMode::Normal, 0);
        ScreenZozad::SetSubPageShowing(false);
        ScreenZozad::CloseDoorToGameScene();
      })
      .OnError([](const std::shared_ptr<Vessa::ErrorResult>& e) {
        if (e) Vessa::Rez::RezMapper::Global()->Handle(e);
      });
}

bool LoseWindow::RespawnOfferedByConfiguration() {
  const auto ads = Model::AdsConfig::Default();
  // A missing ad configuration counts as switched off.
  return Model::SocialConfig::DefaultAdsEnabled() && ads && ads->RespawnEnabled;
}

void LoseWindow::HandleAdRespawn(Vessa::Callback<void(bool)> callBack) {
  // The older offer ends before offer_ is replaced, so its board is told no and its question
  // closes before a new one opens.
  if (offer_) offer_->End();
  auto offer = std::make_shared<RespawnOffer>();
  offer->CallBack = std::move(callBack);
  offer_ = offer;
  if (!RespawnOffered || !RespawnOffered()) {
    // Even this immediate no goes through the queue, so the callback does not run inside the
    // caller's own call.
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([offer] { offer->Answer(false); }));
    return;
  }
  Vessa::Ads::AdsManager::LoadRewardAd(kRespawnAd, {});
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Client::TextHelper::GetText("ClientText.AskAdRespawn");
  vo->Ads = true;
  vo->OnYes = ClientModel::ViewCallback([offer] {
    offer->DialogUp = false;
    if (offer->Answered) return;
    // Set before the show: if the ad answers before ShowRewardAd returns, Answer has to be the
    // last to write this flag, or an answered offer would still look like a waiting one.
    offer->AwaitingAd = true;
    Vessa::Ads::AdsManager::ShowRewardAd(kRespawnAd, nullptr, Vessa::Ads::ShowCallback([offer](Vessa::AdState state) {
                                           offer->Answer(state == Vessa::AdState::AdComplete);
                                         }));
  });
  vo->OnNo = ClientModel::ViewCallback([offer] {
    offer->DialogUp = false;
    offer->Answer(false);
  });
  // Set before the dialog is handed over, so a handler that answers at once has its false kept.
  offer->DialogUp = true;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void LoseWindow::Update(float unscaledDelta) {
  if (!offer_) return;
  // Answer cannot reach offer_, so an answered offer is let go here, on the next frame.
  if (offer_->Answered) {
    offer_.reset();
    return;
  }
  if (!offer_->AwaitingAd) return;
  // Counts from the yes only. At 90 seconds and one second a call, the ninetieth call ends the
  // offer; DialogUp is already false by then, so no window is closed.
  offer_->Waited += unscaledDelta;
  // A board waiting for an ad that never answers would stop for good.
  if (offer_->Waited >= RespawnAnswerTimeout) offer_->End();
}

}  // namespace Vavovi::Game
