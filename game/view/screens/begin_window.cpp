/*
 * Fills the begin window for a level and carries its start and watch buttons through to the battle
 * scene. SetupWindow turns the level's records into the Shown state and keeps the level key, from
 * which both button handlers later work. The handlers share _buttonEnabled: a press that goes
 * ahead clears it, and a refusal, an error or a "no" gives it back. A successful answer sets up
 * the game first, then closes the pop-up and moves to the game scene. Requests and dialogs hold
 * the window weakly, so an answer that comes after it is gone does nothing.
 */
#include "game/view/screens/begin_window.h"

#include "client/texts/client_text.h"
#include "client/texts/res_path_helper.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "game/board/zozad_entries.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/screens/battle_requests.h"
#include "game/view/screens/replay_choice.h"
#include "game/view/screens/screen_zozad.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/core/model_data.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

std::string BeginChestTexture(Model::ChestQuality quality, std::int32_t star) {
  const bool open = star > 0;
  switch (quality) {
    case Model::ChestQuality::Ring: return ResPathHelper::GetCurrencyTexture("Ring", open);
    case Model::ChestQuality::Gold: return ResPathHelper::GetCurrencyTexture("Gold", open);
    case Model::ChestQuality::Vitality: return ResPathHelper::GetCurrencyTexture("Vitality", open);
    case Model::ChestQuality::Diamond: return ResPathHelper::GetCurrencyTexture("Diamond", open);
    // The quality itself picks the chest here, so Quality5 with 3 stars gives the open picture of
    // that chest.
    default: return ResPathHelper::GetChestTexture(quality, open);
  }
}

std::string BestScoreText(std::int32_t highScore, const std::string& current) {
  if (highScore > 0) return std::to_string(highScore);
  if (highScore == 0) return "-----";
  // SetupWindow passes the text already shown, so a negative score on a fresh window leaves it
  // empty.
  return current;
}

std::int32_t BeginLevelCost(bool vitalityDisabled, std::int32_t battleVitality) {
  return vitalityDisabled ? 0 : battleVitality;
}

}  // namespace Vavovi::Game
namespace Vavovi::Game {

std::shared_ptr<Model::LevelBasicInfo> GameBeginWindowComponent::BasicInfo() const {
  // Null until a level was filled in successfully; both button handlers read that as "no level".
  if (Vessa::IsNullOrEmpty(_currentLevelKey)) return nullptr;
  return Model::ModelData::GetObject<Model::LevelBasicInfo>(_currentLevelKey);
}

std::int32_t GameBeginWindowComponent::Cost(const Model::LevelBasicInfo* info) const {
  const auto& cache = VavoviClientGlobal::DataCache();
  // A missing level counts as one that takes vitality, and a missing cache makes the cost 0. With
  // a battle vitality of 6, a level that takes vitality costs 6 and one with VitaliltyDisabled 0.
  return BeginLevelCost(info && info->VitaliltyDisabled, cache ? cache->GetBattleVitiality() : 0);
}

void GameBeginWindowComponent::SetupWindow(const Vessa::NullableString& levelKey,
                                           Vessa::Callback<void()> closeCallBack) {
  // Stored before the early return below, so Close can still run it for a level without a record.
  _closeCallBack = std::move(closeCallBack);
  const std::string key = levelKey.value_or("");
  // The goal panel depends on the level info alone and is filled even when the player's record is
  // missing.
  if (const auto level = Infos::LevelInfoManager::Global().GetInfo(key, false)) SetupLevelGoal(level->WinCondition);
  const auto info = key.empty() ? nullptr : Model::ModelData::GetObject<Model::LevelBasicInfo>(levelKey);
  const std::int32_t cost = Cost(info.get());
  // Written before the record check, so the cost text is set on both paths.
  Shown.VitalityText = std::to_string(cost);
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto record = cache ? cache->GetPlayableLevel(levelKey) : nullptr;
  // A level without its basic record has no cost or reward to show, and
  // could not be started: it is shown as a level without a record.
  if (!record || !info) {
    Shown.LevelText = "-----";
    Shown.VitalityColour = kBeginGold;
    Shown.StarColour = kBeginGold;
    Shown.StartEnabled = false;
    Shown.WatchEnabled = false;
    return;
  }
  Shown.StartEnabled = true;
  // Any state but New offers the replay button; whether a replay exists is found out when it is
  // pressed.
  Shown.WatchEnabled = record->State != Model::LevelPlayState::New;
  Shown.SeriesChest = info->LevelType == Model::LevelTypes::Side;
  ChangeChestSprite(info.get(), record.get());
  Shown.LevelText = BestScoreText(record->HighScore, Shown.LevelText);
  // Stored once both records are known, so a fresh window that failed to fill keeps no key and its
  // buttons find no level.
  _currentLevelKey = levelKey;
  // The cache needs no null check here, since a record can come from nowhere else.
  const auto data = cache->Data();
  // Having exactly the cost is enough: at a cost of 6, vitality 6 shows gold and 5 red. Missing
  // player data shows red.
  Shown.VitalityColour = data && data->Vitality >= cost ? kBeginGold : kBeginRed;
}

void GameBeginWindowComponent::ChangeChestSprite(const Model::LevelBasicInfo* info,
                                                 const Model::PlayerLevelItem* levelItem) {
  // Each missing piece leaves the current picture as it is. The quality comes from the level that
  // the item itself resolves to; `info` just has to be present.
  if (!levelItem) return;
  const auto level = levelItem->GetLevelObject<Model::LevelBasicInfo>();
  if (!level || !info) return;
  Shown.ChestTexture = BeginChestTexture(level->FirstTimeChestQuality, levelItem->Star);
}

void GameBeginWindowComponent::Gui_HandleBeginLevel() {
  if (!_buttonEnabled) return;
  // Before a level is set there is nothing to start; the button stays usable.
  const auto info = BasicInfo();
  if (!info) return;
  // Cleared before anything is sent or asked, so a second press is dropped until the flow ends.
  _buttonEnabled = false;
  BoardZozad::PlaySound("UI_Button2");
  const std::int32_t cost = Cost(info.get());
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  const std::int32_t vitality = data ? data->Vitality : 0;
  // Endless vitality skips the question even when the player is short, and the request then asks
  // for no diamonds.
  if (vitality >= cost || (cache && cache->HasAuthority(Model::DevAuthority::InfinityVitality))) {
    OnHandleStarLevel(false);
    return;
  }
  // At least 1 here, since the test above failed: cost 6 with vitality 4 leaves 2 to pay for.
  const std::int32_t missing = cost - vitality;
  const auto shop = Model::ShopConfig::Default();
  const std::int32_t price = shop ? shop->ConvertDiamondFromVitality(missing) : 0;
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  // The argument order matters: the price fills {0} and the missing vitality {1}.
  vo->Message = Vessa::Format(Client::TextHelper::GetText("ClientText.AskDiamondReplaceVitalityChallenge"),
                              {Vessa::FormatArg(Client::StringHelper::StringDiamond(std::to_string(price))),
                               Vessa::FormatArg(std::to_string(missing))});
  std::weak_ptr<GameBeginWindowComponent> weak = weak_from_this();
  // Yes leaves the buttons off, because the request it sends is still to be answered.
  vo->OnYes = ClientModel::ViewCallback([weak] {
    if (auto self = weak.lock()) self->OnHandleStarLevel(true);
  });
  vo->OnNo = ClientModel::ViewCallback([weak] {
    if (auto self = weak.lock()) self->_buttonEnabled = true;
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Both the direct start and the "yes" answer end here, with the buttons already off.
void GameBeginWindowComponent::OnHandleStarLevel(bool consumeDiamond) {
  auto request = std::make_shared<Protocol::StartLevel>();
  request->LevelKey = _currentLevelKey;
  request->ConsumeDiamond = consumeDiamond;
  std::weak_ptr<GameBeginWindowComponent> weak = weak_from_this();
  BattleRequests()
      .StartLevel(request)
      ->OnResult([weak](const std::shared_ptr<Protocol::StartLevelResult>& r) {
        if (auto self = weak.lock()) self->OnStarLevelResult(r);
      })
      .OnError([weak](const std::shared_ptr<Vessa::ErrorResult>& e) {
        if (auto self = weak.lock()) self->OnStarLevelError(e, "Game start Error");
      });
}

void GameBeginWindowComponent::OnStarLevelResult(const std::shared_ptr<Protocol::StartLevelResult>&) {
  // The level is set up before the scene change, so the setup is in place when the door closes.
  // The buttons stay off, as the window is done.
  GamePlays::SetupLevel(_currentLevelKey, Model::LevelHeroMode::Normal, 0);
  ClosePopUp();
  StartGameScene();
}

// Shared by the start and replay requests; `what` just tells them apart in the log. A null error
// still shows a dialog, with neither message nor status.
void GameBeginWindowComponent::OnStarLevelError(const std::shared_ptr<Vessa::ErrorResult>& error, const char* what) {
  auto vo = std::make_shared<ClientModel::ErrorResultVo>();
  if (error) {
    vo->Message = error->Message;
    vo->StatusCode = error->StatusCode;
  }
  std::weak_ptr<GameBeginWindowComponent> weak = weak_from_this();
  vo->CallBack = ClientModel::ViewCallback([weak] {
    if (auto self = weak.lock()) self->OnErrorHandled();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Vessa::Logs::LogInfo(Vessa::Boxed("o is: " + (error ? error->StatusCode.value_or("") : std::string())));
  Vessa::Logs::LogInfo(Vessa::Boxed("current Level: " + _currentLevelKey.value_or("")));
  Vessa::Logs::LogInfo(Vessa::Boxed(std::string(what)));
  // Given back at once, without waiting for the dialog to be dismissed.
  _buttonEnabled = true;
}

void GameBeginWindowComponent::OnErrorHandled() {
  // Outside the battle scene the window simply stays, ready for another press.
  if (InBattleScene()) ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
}

void GameBeginWindowComponent::ShowOk(const std::string& message) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  _buttonEnabled = true;
}

void GameBeginWindowComponent::HandleWatch() {
  if (!_buttonEnabled) return;
  // Cleared before the level check, unlike in the start handler, so each refusal below has to go
  // through ShowOk to give the buttons back.
  _buttonEnabled = false;
  BoardZozad::PlaySound("UI_Button2");
  const auto info = BasicInfo();
  if (!info) {
    ShowOk(Client::ClientText::TextOf("ClientText.Msg_LevelNotExist"));
    return;
  }
  if (info->ReplayDisabled) {
    ShowOk(Client::ClientText::TextOf("ClientText.Msg_LevelReplayDisabled"));
    return;
  }
  auto request = std::make_shared<Protocol::GetReplay>();
  request->LevelKey = _currentLevelKey;
  std::weak_ptr<GameBeginWindowComponent> weak = weak_from_this();
  BattleRequests()
      .GetReplay(request)
      ->OnResult([weak](const std::shared_ptr<Protocol::GetReplayResult>& r) {
        auto self = weak.lock();
        if (!self) return;
        // An empty answer is passed on as null data, and no item found ends in the same dialog as
        // a level without replays.
        auto item = self->GetPrimaryReplayItem(r ? r->Replay.get() : nullptr);
        if (!item) {
          self->ShowOk(Client::ClientText::TextOf("ClientText.Msg_NoReplayRecord"));
          return;
        }
        GamePlays::SetupReplay(item);
        self->ClosePopUp();
        self->StartGameScene();
      })
      .OnError([weak](const std::shared_ptr<Vessa::ErrorResult>& e) {
        if (auto self = weak.lock()) self->OnStarLevelError(e, "Get replay data Error");
      });
}

std::shared_ptr<Model::PlayerReplayItem> GameBeginWindowComponent::GetPrimaryReplayItem(
    const Model::PlayerReplayData* data) const {
  const std::string key = _currentLevelKey.value_or("");
  const auto level = Infos::LevelInfoManager::Global().GetInfo(key, false);
  if (!level) return nullptr;
  // Without a random source the pick is made with 0, so it is the same each time for the same
  // data.
  const float random = Random01 ? Random01() : 0.0f;
  // The Game:: qualifier is needed: the member of the same name would otherwise hide the free
  // function.
  return Game::GetPrimaryReplayItem(data, key, level->GetChallengeLevelVersion(), random);
}

void GameBeginWindowComponent::StartGameScene() {
  ScreenZozad::SetSubPageShowing(false);
  ScreenZozad::CloseDoorToGameScene();
}

void GameBeginWindowComponent::Close() {
  // Moved out and cleared before it runs, so a second Close, even one made from inside the
  // call-back, finds nothing to call.
  auto callBack = std::move(_closeCallBack);
  _closeCallBack = {};
  ClosePopUp();
  if (callBack) callBack();
}

}  // namespace Vavovi::Game
