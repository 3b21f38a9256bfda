/*
 * Maps a rank button's number to a currency value and, in debug request builds, turns presses and
 * calls into server requests, app signals and ad calls. OnStart ties the rank buttons to
 * DebugSetRankLevel, which asks DebugRankCurrencyValue for the number to send and stays silent
 * when there is none. The request senders share one path: check DebugCanSend, build the record,
 * then send it with the same delivery method and channel. Without the macro only the rank mapping
 * is compiled.
 */
#include "client/ui/dialogs/debug_window.h"

#include <memory>
#include <string>

#include "model/config/battle_config.h"

#ifdef DUDOD_DEBUG_REQUESTS
#include "client/app/zozad.h"
#include "framework/engine/ads.h"
#include "framework/reactive/disposable_action.h"
#include "game/board/game_plays.h"
#include "model/battle/notify_records.h"
#include "model/pets/hotpot_rules.h"
#include "model/pets/model_random.h"
#include "platform/engine/fields.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/debug_messages.h"
#endif

namespace Vavovi {

std::optional<std::int32_t> DebugRankCurrencyValue(std::int32_t rankLevel) {
  // The sample configuration may have no battle configuration at all: the
  // buttons then do nothing rather than reach through a null record.
  const auto config = Model::BattleConfig::Default();
  // Levels below 1 stop here, so the subtraction below cannot go negative or overflow before it is
  // cast to an unsigned index.
  if (!config || rankLevel < 1) return std::nullopt;
  const auto index = static_cast<std::size_t>(rankLevel - 1);
  if (index >= config->RankConfigs.size() || !config->RankConfigs[index]) return std::nullopt;
  // Tested after the entry check, so level 1 needs an entry although its Rank is not read. With
  // ranks 0, 10, 20: level 1 gives 501, level 2 reads entry 1 and gives 11, level 4 gives none.
  // The literal equals FirstRankValue, which is declared only under the macro, while this function
  // is compiled in every build.
  if (rankLevel == 1) return 501;
  return config->RankConfigs[index]->Rank + 1;
}

#ifdef DUDOD_DEBUG_REQUESTS

namespace {

// The debug picks draw from the world's effect source: never the game's
// seeded generator, which a replay depends on.
class DebugEffectRandom final : public Model::IModelRandom {
public:
  // Keeps a reference only, so the adapter must not outlive the world's random source;
  // DebugAddSlot uses one as a local for a single call.
  explicit DebugEffectRandom(Engine::EffectRandom& random) : random_(random) {}
  float NextFloat() override { return random_.Value(); }
  std::int32_t Next(std::int32_t max) override { return Next(0, max); }
  std::int32_t Next(std::int32_t min, std::int32_t max) override { return random_.Range(min, max); }

private:
  Engine::EffectRandom& random_;
};

constexpr auto kDebugMethod = Vessa::Networking::NetworkDeliveryMethods::Default;
constexpr int kDebugChannel = 1;

// Without a game client there is nobody to ask.
bool DebugCanSend() { return VavoviClientGlobal::IsInitialized() && VavoviClientGlobal::Sender(); }

}  // namespace

const Engine::FieldTable& DebugWindowComponent::Fields() {
  using C = DebugWindowComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Engine::Places("RankLevelButtons", &C::RankLevelButtons).Required(),
  });
  return table;
}

void DebugWindowComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  const Engine::Ref<DebugWindowComponent> self = GetRefAs<DebugWindowComponent>();
  // The position in the list decides the rank level. An empty entry is skipped without shifting
  // the others: if entry 1 is empty, entry 2 still sets level 3.
  for (std::size_t i = 0; i < RankLevelButtons.size(); ++i) {
    const Engine::Ref<Engine::Button> ref = RankLevelButtons[i];
    auto* button = ref.Get();
    if (!button) continue;
    const auto rankLevel = static_cast<std::int32_t>(i + 1);
    const auto id = button->OnClick.Add([self, rankLevel] {
      if (auto* me = self.Get()) me->DebugSetRankLevel(rankLevel);
    });
    // The click listener is removed by its id when this action runs. The button is held by handle
    // because it may already be gone by then.
    Listeners += std::make_shared<Vessa::Rez::DisposableAction>([ref, id] {
      if (auto* b = ref.Get()) b->OnClick.Remove(id);
    });
  }
}

void DebugWindowComponent::DebugSetRankLevel(std::int32_t rankLevel) {
  const auto value = DebugRankCurrencyValue(rankLevel);
  if (!value || !DebugCanSend()) return;
  auto request = std::make_shared<Protocol::DebugSetCurrency>();
  request->Type = Model::CurrencyTypes::Rank;
  request->Value = *value;
  VavoviClientGlobal::Sender()->SendDebugSetCurrency(request, kDebugMethod, kDebugChannel);
}

void DebugWindowComponent::DebugAddSlot() {
  if (!DebugCanSend()) return;
  DebugEffectRandom random(GetWorld().Random());
  auto request = std::make_shared<Protocol::DebugAddHotpot>();
  request->Hotpot = Model::GetRandomHotpotKeyNoWeight(random);
  request->Duration = HotpotDuration;
  VavoviClientGlobal::Sender()->SendDebugAddHotpot(request, kDebugMethod, kDebugChannel);
}

void DebugWindowComponent::DebugAddBattleNotify() {
  if (!DebugCanSend()) return;
  // The test compares these sample values one by one, so a change here has to be made there too.
  auto replay = std::make_shared<Model::PlayerReplayItem>();
  replay->PlayerId = 25;
  replay->PlayerName = std::string("Test");
  auto notify = std::make_shared<Model::BattleNotifyItem>();
  notify->BattleType = Model::BattleNotifyTypes::Defend;
  notify->GoldMod = 1000;
  notify->AttackerWin = false;
  notify->Replay = replay;
  auto request = std::make_shared<Protocol::DebugAddBattleNotify>();
  request->Notify = notify;
  VavoviClientGlobal::Sender()->SendDebugAddBattleNotify(request, kDebugMethod, kDebugChannel);
}

void DebugWindowComponent::DebugIncreaseTowerCount(std::int32_t incr) {
  // The window keeps the button, but no request stands behind it.
  static_cast<void>(incr);
}

void DebugWindowComponent::DebugEditLevel() {
  // The defence setup is put in place before the door signal, so whatever reacts to the signal
  // already finds it.
  Game::GamePlays::SetupDefenseSetup();
  auto& z = Zozad::Get();
  z.SubPageShowing.SetValue(false);
  z.CloseDoorToGameScene.Invoke();
}

void DebugWindowComponent::DebugReboot() { Zozad::Get().ForceReboot.Invoke(); }

void DebugWindowComponent::DebugLoadScreenAd() {
  // The callback is empty, so this window learns nothing of the outcome. Loading and showing are
  // separate steps: DebugShowScreenAd does not load first.
  Vessa::Ads::AdsManager::LoadInterstitial(std::string(InterstitialPlacement), Vessa::Ads::LoadCallback());
}

void DebugWindowComponent::DebugShowScreenAd() {
  Vessa::Ads::AdsManager::ShowInterstitial(std::string(InterstitialPlacement), Vessa::Ads::AdProperties(),
                                          Vessa::Ads::ShowCallback());
}

#endif  // DUDOD_DEBUG_REQUESTS

}  // namespace Vavovi
