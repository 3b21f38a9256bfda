/*
 * Drives the pre-battle dialog for three kinds of battle: a challenge match, a resource island and
 * a guild adventure. A view object arriving at a Handle overload stores one record, fills the
 * Shown state and starts a delay that Update counts down before the buttons turn on. Presses are
 * then checked against the board state, priced through the economy service and sent as battle
 * requests, whose replies close the popups and move to the battle or home. The stored record
 * decides which request a start sends, so the previous one must be cleared before each setup.
 * Start has to run before view objects can arrive.
 */
#include "game/view/screens/assessment_dialog.h"

#include <algorithm>
#include <exception>

#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/logs.h"
#include "game/board/dudod_board.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "game/board/zozad_entries.h"
#include "game/view/screens/battle_requests.h"
#include "game/view/screens/screen_zozad.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

namespace {

// Null when there is no cache yet, so callers test the result before reading from it.
std::shared_ptr<Model::GameData> Data() {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache ? cache->Data() : nullptr;
}

std::int32_t BattleCost() {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache ? cache->GetBattleVitiality() : 0;
}

// The price is worked out for the server's current time rather than the device clock. Without a
// cache or a server time it falls back to 0.
std::int32_t RefreshPrice() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->ServerTime()) return 0;
  return cache->GetRefreshBattlePrice(cache->ServerTime()->RemoteNow());
}

std::shared_ptr<IEconomyService> Economy() { return Vessa::Rez::RezMapper::Global()->Get<IEconomyService>(); }

// The start and cancel requests' errors: the status text, then home.
void ShowErrorThenHome(const std::shared_ptr<Vessa::ErrorResult>& e) {
  // A null error still produces a message object, with its text and status left at their defaults.
  auto vo = std::make_shared<ClientModel::ErrorResultVo>();
  if (e) {
    vo->Message = e->Message;
    vo->StatusCode = e->StatusCode;
  }
  // Leaving for home sits in the callback, so handing over the error does not change scene by
  // itself. The callback captures nothing and therefore does not depend on the dialog still
  // existing.
  vo->CallBack = ClientModel::ViewCallback([] {
    BoardZozad::ClosePopupWindows();
    ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

}  // namespace

// The function-local static is built once, on first use, so every caller gets a reference to the
// same object.
const Vessa::Type& BattleAssessmentDialog::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.BattleAssessmentDialog"});
  return type;
}

BattleAssessmentDialog::~BattleAssessmentDialog() { End(); }

// Calling End first lets Start be repeated without registering the three handlers twice. Because
// it uses shared_from_this, the dialog must already be owned by a shared_ptr, which rules out
// calling it from the constructor.
void BattleAssessmentDialog::Start() {
  End();
  auto self = std::static_pointer_cast<BattleAssessmentDialog>(shared_from_this());
  auto& mapper = *Vessa::Rez::RezMapper::Global();
  Listeners.push_back(mapper.ProvideHandler<ClientModel::AssessmentChallengeVo>(self));
  Listeners.push_back(mapper.ProvideHandler<ClientModel::AssessmentResourceIslandVo>(self));
  Listeners.push_back(mapper.ProvideHandler<ClientModel::AssessmentGuildAdventureVo>(self));
  SetButtonEnabled(false);
}

// Runs from both Start and the destructor, and may be repeated because the list is emptied after
// disposal. Dropping the delay also stops a pending countdown from enabling the buttons later.
void BattleAssessmentDialog::End() {
  for (auto& l : Listeners)
    if (l) l->Dispose();
  Listeners.clear();
  _delayButton.reset();
}

// Keeps at most one record set. A match left over from an earlier dialog would win in
// HandleStartBattle and send a challenge request for an island or guild battle.
void BattleAssessmentDialog::ClearRecords() {
  _match.reset();
  _resIsland.reset();
  _guildAdventure.reset();
}

void BattleAssessmentDialog::Reset() { ClearRecords(); }

void BattleAssessmentDialog::Handle(const std::shared_ptr<ClientModel::AssessmentChallengeVo>& vo) {
  ClearRecords();
  PopUp();
  SetupChallenge(vo->Match);
}

void BattleAssessmentDialog::Handle(const std::shared_ptr<ClientModel::AssessmentResourceIslandVo>& vo) {
  ClearRecords();
  PopUp();
  SetupResourceIsland(vo->Data);
}

void BattleAssessmentDialog::Handle(const std::shared_ptr<ClientModel::AssessmentGuildAdventureVo>& vo) {
  ClearRecords();
  PopUp();
  SetupGuildAdventure(vo->Data);
}

void BattleAssessmentDialog::StartDelay() { _delayButton = ButtonDelay; }

// A null match is accepted: refresh stays visible, and with no record stored, starting goes
// straight to the board without a request. Revenge battles hide refresh.
void BattleAssessmentDialog::SetupChallenge(const std::shared_ptr<Model::BattleMatchInfo>& match) {
  _match = match;
  Shown.RefreshVisible = !match || match->BattleType != Model::BattleTypes::Revenge;
  const std::int32_t price = RefreshPrice();
  const auto economy = Economy();
  // A missing economy service counts as not being able to pay, so the price shows in red.
  Shown.GoldColour = economy && economy->CanUseGold(price) ? ShownColour::White : ShownColour::Red;
  Shown.GoldText = std::to_string(price);
  UpdateVitality();
  UpdateCardDeck();
  StartDelay();
}

void BattleAssessmentDialog::SetupResourceIsland(const std::shared_ptr<Model::ResourceIslandBattleData>& data) {
  _resIsland = data;
  Shown.RefreshVisible = false;
  UpdateVitality();
  UpdateCardDeck();
  StartDelay();
}

void BattleAssessmentDialog::SetupGuildAdventure(const std::shared_ptr<GuildModel::GuildAdventureInfo>& info) {
  _guildAdventure = info;
  Shown.RefreshVisible = false;
  UpdateVitality();
  UpdateCardDeck();
  StartDelay();
}

// The text shows the cost, while the colour compares it with what the player has. With a cost of
// 6, a vitality of 5 gives red and exactly 6 gives white.
void BattleAssessmentDialog::UpdateVitality() {
  const std::int32_t cost = BattleCost();
  const auto data = Data();
  const std::int32_t vitality = data ? data->Vitality : 0;
  Shown.VitalityColour = vitality < cost ? ShownColour::Red : ShownColour::White;
  Shown.VitalityText = std::to_string(cost);
}

void BattleAssessmentDialog::UpdateCardDeck() {
  const auto data = Data();
  const auto player = Model::PlayerConfig::Default();
  // Without a character-level row (or with a row of no decks) only the
  // first deck is offered, so the deck in use always shows.
  std::int32_t deckCount = 1;
  if (player && data)
    if (const auto row = player->GetCharLevelConfigMinMax(data->CharacterLevel))
      deckCount = std::max(row->CardDeckCount, 1);
  // Without game data the value is -1, which matches no index, so no deck is greyed or switched
  // on.
  const std::int32_t selected = data ? static_cast<std::int32_t>(data->SelectedAttackCardDeck) : -1;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(Shown.Decks.size()); ++i) {
    auto& deck = Shown.Decks[static_cast<std::size_t>(i)];
    deck.Visible = deckCount > i;
    deck.Graphic = i == selected ? ShownColour::Grey : ShownColour::White;
    deck.On = false;
  }
  // Turning the selected toggle on asks for the deck already chosen, which
  // the service refuses, so nothing reloads.
  if (selected >= 0 && selected < static_cast<std::int32_t>(Shown.Decks.size())) {
    Shown.Decks[static_cast<std::size_t>(selected)].On = true;
    HandleChangeCardDeck(static_cast<Model::CardDeckTypes>(selected));
  }
}

// This and UpdateCardDeck call each other, and the recursion ends only when the service returns
// false. An accepted change reloads the board's skills before the deck and vitality displays are
// redrawn.
void BattleAssessmentDialog::HandleChangeCardDeck(Model::CardDeckTypes type) {
  const auto decks = Vessa::Rez::RezMapper::Global()->Get<ICardDeckService>();
  if (!decks || !decks->RequestChangeAttackCardDeck(type)) return;
  if (auto* board = CurrentBoard()) board->ReloadMySkills();
  UpdateCardDeck();
  UpdateVitality();
}

// Gate for the refresh, start and exit presses. A true result also means CurrentBoard was not null
// at that moment.
bool BattleAssessmentDialog::InAssessment() const {
  const auto* board = CurrentBoard();
  return Shown.ButtonsEnabled && board && board->ActionState() == BoardActionStates::BattleAssessment;
}

void BattleAssessmentDialog::HandleRefresh() {
  if (!InAssessment()) return;
  const auto economy = Economy();
  if (!economy) return;
  // The answer may come after the dialog is gone, so the callback holds a weak pointer and does
  // nothing if it can no longer be locked.
  std::weak_ptr<RootObject> weak = weak_from_this();
  economy->TestGoldOrDiamond(RefreshPrice(), IEconomyService::ResultCallback([weak](ConsumeState state) {
                               auto self = std::static_pointer_cast<BattleAssessmentDialog>(weak.lock());
                               if (!self || state == ConsumeState::Cancel) return;
                               self->OnRefreshHandle(state == ConsumeState::UseDiamond);
                             }),
                             false);
}

void BattleAssessmentDialog::OnRefreshHandle(bool consumeDiamond) {
  // Turned off before sending so that InAssessment rejects further presses while the request is
  // pending.
  SetButtonEnabled(false);
  auto request = std::make_shared<Protocol::RefreshBattle>();
  request->ConsumeDiamond = consumeDiamond;
  std::weak_ptr<RootObject> weak = weak_from_this();
  BattleRequests()
      .RefreshBattle(request)
      ->OnResult([](const std::shared_ptr<Protocol::RefreshBattleResult>&) {
        // The success path works without the dialog and reads the match from the game data only
        // once the reply is in. A failed setup returns early, so neither the game scene nor the
        // stat follows.
        BoardZozad::ClosePopupWindows();
        const auto data = Data();
        // The new opponent is the server's record: one naming a level this
        // client does not know cannot be played, and leaves for home.
        try {
          GamePlays::SetupChallengeBattle(data ? data->CurrentBattleMatch : nullptr);
        } catch (const std::exception& e) {
          Vessa::Logs::LogError(Vessa::Boxed(std::string("RefreshBattle: ") + e.what()));
          ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
          return;
        }
        ScreenZozad::CloseDoorToGameScene();
        BoardZozad::AddStat("RefreshBattle", {});
      })
      .OnError([weak](const std::shared_ptr<Vessa::ErrorResult>& e) {
        // Without this the buttons stayed off and only the battle clock
        // could leave the dialog.
        if (auto self = std::static_pointer_cast<BattleAssessmentDialog>(weak.lock())) self->SetButtonEnabled(true);
        // No callback is set here, unlike in ShowErrorThenHome, so the player stays in the dialog
        // and can try again.
        auto vo = std::make_shared<ClientModel::ErrorResultVo>();
        if (e) {
          vo->Message = e->Message;
          vo->StatusCode = e->StatusCode;
        }
        Vessa::Rez::RezMapper::Global()->Handle(vo);
      });
}

void BattleAssessmentDialog::HandleStartBattle() {
  if (!InAssessment()) return;
  if (!_match && !_resIsland && !_guildAdventure) {
    BoardZozad::ClosePopupWindows();
    // The board needs no null check because InAssessment has just found one.
    CurrentBoard()->HandleAssessmentStart();
    return;
  }
  const auto economy = Economy();
  if (!economy) return;
  std::weak_ptr<RootObject> weak = weak_from_this();
  economy->TestVitalityOrDiamond(BattleCost(), IEconomyService::ResultCallback([weak](ConsumeState state) {
                                   auto self = std::static_pointer_cast<BattleAssessmentDialog>(weak.lock());
                                   if (!self || state == ConsumeState::Cancel) return;
                                   const bool diamond = state == ConsumeState::UseDiamond;
                                   // The record is looked at when the economy answer arrives, not
                                   // when the button was pressed.
                                   if (self->_match) self->HandleStartChallenge(diamond);
                                   else if (self->_resIsland)
                                     self->HandleStartResourceIsland(self->_resIsland->Id, diamond);
                                   else if (self->_guildAdventure) self->HandleStartGuildAdventure(false);
                                 }));
}

namespace {

// Shared by the three start requests. Popups close on success even if the dialog has gone, but the
// board is started only through a living dialog.
template <class Res>
void AttachStart(const RequestFuture<Res>& future, std::weak_ptr<Vessa::RootObject> weak) {
  future
      ->OnResult([weak](const std::shared_ptr<Res>&) {
        BoardZozad::ClosePopupWindows();
        auto self = std::static_pointer_cast<BattleAssessmentDialog>(weak.lock());
        auto* board = self ? self->CurrentBoard() : nullptr;
        if (board) board->HandleAssessmentStart();
      })
      .OnError([](const std::shared_ptr<Vessa::ErrorResult>& e) { ShowErrorThenHome(e); });
}

}  // namespace

// Without game data or a board, the deck or the brief keeps the request's default and the request
// is still sent.
void BattleAssessmentDialog::HandleStartChallenge(bool consumeDiamond) {
  auto request = std::make_shared<Protocol::StartBattle>();
  const auto data = Data();
  if (data) request->CardDeck = data->SelectedAttackCardDeck;
  request->ConsumeDiamond = consumeDiamond;
  if (auto* board = CurrentBoard()) request->Brief = board->GetBattleBrief();
  AttachStart(BattleRequests().StartBattle(request), weak_from_this());
}

void BattleAssessmentDialog::HandleStartResourceIsland(const Vessa::NullableString& id, bool consumeDiamond) {
  auto request = std::make_shared<Protocol::StartResIslandBattle>();
  request->Id = id;
  const auto data = Data();
  if (data) request->CardDeck = data->SelectedAttackCardDeck;
  request->ConsumeDiamond = consumeDiamond;
  if (auto* board = CurrentBoard()) request->Brief = board->GetBattleBrief();
  AttachStart(BattleRequests().StartResIslandBattle(request), weak_from_this());
}

void BattleAssessmentDialog::HandleStartGuildAdventure(bool) {
  AttachStart(BattleRequests().EnterGuildAdventure(std::make_shared<Protocol::EnterGuildAdventure>()),
              weak_from_this());
}

// Only a challenge has a battle to cancel on the server, and it goes home after the reply. The
// other kinds leave at once.
void BattleAssessmentDialog::HandleExit() {
  if (!InAssessment()) return;
  if (!_match) {
    CloseToHome();
    return;
  }
  BattleRequests()
      .CancelBattle(std::make_shared<Protocol::CancelBattle>())
      ->OnResult([](const std::shared_ptr<Protocol::CancelBattleResult>&) {
        BoardZozad::ClosePopupWindows();
        ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
      })
      .OnError([](const std::shared_ptr<Vessa::ErrorResult>& e) { ShowErrorThenHome(e); });
}

void BattleAssessmentDialog::CloseToHome() {
  BoardZozad::ClosePopupWindows();
  ScreenZozad::CloseDoorToMainScene(Functions::PageId::Home);
}

// The countdown comes before the match check because every kind of battle needs its buttons
// enabled, while only a challenge has a clock. With 0.02 left and a frame of 0.03, the delay
// reaches -0.01 and the buttons turn on in that same frame.
void BattleAssessmentDialog::Update(float unscaledDelta) {
  if (_delayButton) {
    *_delayButton -= unscaledDelta;
    if (*_delayButton <= 0) {
      _delayButton.reset();
      SetButtonEnabled(true);
    }
  }
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!_match || !cache) return;
  const Vessa::TimeSpan rest = cache->PlayingRestTime();
  // Called before the expiry test, so the display also receives the final zero or negative time.
  if (UpdateRestTime) UpdateRestTime(rest, false);
  // The door closes once; every later frame of the leaving scene would
  // otherwise close it again.
  if (rest.Ticks <= 0 && !clockClosed_) {
    // Expiry ignores the button state and sends no cancel request.
    clockClosed_ = true;
    CloseToHome();
  }
}

}  // namespace Vavovi::Game
