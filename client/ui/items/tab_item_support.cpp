#include "client/ui/items/tab_item_support.h"

#include <exception>
#include <utility>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "game/view/replay/replay_verifier.h"
#include "model/battle/notify_records.h"
#include "model/cache/client_game_data_cache.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

bool HeadlessWatchCheck(const std::shared_ptr<Vavovi::Model::PlayerReplayItem>& replay) {
  Engine::World* world = Engine::World::Current();
  if (!world) return false;
  // The headless battle takes the process over: it installs its own shell
  // and quits it when it ends, which would end the running client's
  // application, its queue and its tick with it. Inside a running client
  // the record cannot be checked here, so it is refused; a host that can
  // check it elsewhere installs its own check.
  if (Vessa::Extensions::Tessel::TesselRezApplication::Instance()) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Replay not checked : the client's application is running")));
    return false;
  }
  Vavovi::Game::ReplayVerifyOptions options;
  options.SceneFolder = world->Scenes().Folder();
  Vavovi::Game::ReplaySummary summary;
  try {
    summary = Vavovi::Game::VerifyWatchedReplay(replay, options);
  } catch (const std::exception& e) {
    // A run that cannot even start (a host whose device a battle may not
    // take over) proves nothing: the record is refused, the tap goes on.
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Replay not checked : ") + e.what()));
    return false;
  }
  if (summary.Verdict == Vavovi::Game::ReplayVerdict::Ended) return true;
  Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Replay refused : ") +
                                       Vavovi::Game::ReplayVerdictName(summary.Verdict) + " " + summary.Reason));
  return false;
}

WatchedReplayCheck& InstalledCheck() {
  static WatchedReplayCheck check;
  return check;
}

}  // namespace

std::string SignedChangeText(std::int32_t value) {
  return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

Vessa::DateTime TabServerNow() {
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  if (cache && cache->ServerTime()) return cache->ServerTime()->RemoteNow();
  return Vessa::DateTime::UtcNow();
}

void SetWatchedReplayCheck(WatchedReplayCheck check) { InstalledCheck() = std::move(check); }

bool CheckWatchedReplay(const std::shared_ptr<Vavovi::Model::PlayerReplayItem>& replay) {
  if (!replay || !replay->Record) return false;
  // A copy: a check that replaces itself still finishes its own call.
  const WatchedReplayCheck check = InstalledCheck();
  return check ? check(replay) : HeadlessWatchCheck(replay);
}

void ShowOkText(std::string_view fullKey) {
  auto vo = std::make_shared<Vavovi::ClientModel::OkDialogVo>();
  vo->Message = Vavovi::Client::TextHelper::GetText(fullKey);
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

bool PlayWatchedReplay(const std::shared_ptr<Vavovi::Model::BattleNotifyItem>& notify) {
  if (!notify || !notify->Replay || !CheckWatchedReplay(notify->Replay)) {
    ShowOkText(Vavovi::Client::ClientText::Key_ReplayNotExist);
    return false;
  }
  try {
    Vavovi::Game::GamePlays::SetupBattleNotify(notify);
  } catch (const std::exception& e) {
    // A record naming a level these rules do not hold cannot be set up.
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Replay refused : ") + e.what()));
    ShowOkText(Vavovi::Client::ClientText::Key_ReplayNotExist);
    return false;
  }
  Vavovi::Zozad::Get().CloseDoorToGameScene.Invoke();
  return true;
}

}  // namespace VavoviScripts::GuiComponent
