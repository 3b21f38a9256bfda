#include "client/ui/dialogs/island_windows.h"

#include <cstdint>
#include <string>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/remote_date_time.h"
#include "game/board/game_plays.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/island_battle.h"
#include "model/config/resource_island.h"
#include "model/core/currency_records.h"
#include "model/core/model_data.h"
#include "model/pets/level_curve.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

namespace {

using DialogFrame::Resolve;
using DialogFrame::ResolveObject;
using Vessa::Extensions::Tessel::DigiImageGroup;

std::int64_t IslandPlayerId() {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache ? cache->PlayerId() : 0;
}

Vessa::DateTime IslandNow() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (cache && cache->ServerTime()) return cache->ServerTime()->RemoteNow();
  return Vessa::DateTime::UtcNow();
}

void ShowIslandLabel(const Engine::Ref<Engine::Text>& label, bool shown) {
  if (auto* l = label.Get()) l->GetSceneObject().SetActive(shown);
}

}  // namespace

ResourceIslandWindowComponent::ResourceIslandWindowComponent(const ResourceIslandWindowComponent& o)
    : Engine::ComponentBase<ResourceIslandWindowComponent, Vessa::Rez::RezBehaviour>(o),
      PlayerNameText(o.PlayerNameText), TowerCountText(o.TowerCountText), ScoreText(o.ScoreText),
      ActionButton(o.ActionButton), ActionText(o.ActionText), DefendText(o.DefendText), CurrencyGold(o.CurrencyGold),
      CurrencyRing(o.CurrencyRing), CurrencyWasabi(o.CurrencyWasabi), CurrencyKetchup(o.CurrencyKetchup),
      CurrencyBeer(o.CurrencyBeer), CurrencySala(o.CurrencySala), CurrencySoySauce(o.CurrencySoySauce),
      CurrencyJam(o.CurrencyJam), CurrencyExp(o.CurrencyExp), CurrencyDiamond(o.CurrencyDiamond),
      CardNormal(o.CardNormal), CardRare(o.CardRare), CardEpic(o.CardEpic), CardLegend(o.CardLegend) {}

void ResourceIslandWindowComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  PlayerNameText = Resolve(props, "PlayerNameText", ctx, PlayerNameText);
  TowerCountText = Resolve(props, "TowerCountText", ctx, TowerCountText);
  ScoreText = Resolve(props, "ScoreText", ctx, ScoreText);
  ActionButton = Resolve(props, "ActionButton", ctx, ActionButton);
  ActionText = Resolve(props, "ActionText", ctx, ActionText);
  DefendText = Resolve(props, "DefendText", ctx, DefendText);
  const std::pair<const char*, Engine::Ref<Engine::SceneObject>*> entries[] = {
      {"CurrencyGold", &CurrencyGold},         {"CurrencyRing", &CurrencyRing}, {"CurrencyWasabi", &CurrencyWasabi},
      {"CurrencyKetchup", &CurrencyKetchup},   {"CurrencyBeer", &CurrencyBeer}, {"CurrencySala", &CurrencySala},
      {"CurrencySoySauce", &CurrencySoySauce}, {"CurrencyJam", &CurrencyJam},   {"CurrencyExp", &CurrencyExp},
      {"CurrencyDiamond", &CurrencyDiamond},   {"CardNormal", &CardNormal},     {"CardRare", &CardRare},
      {"CardEpic", &CardEpic},                 {"CardLegend", &CardLegend}};
  for (const auto& [key, ref] : entries) *ref = ResolveObject(props, key, ctx, *ref);
}

void ResourceIslandWindowComponent::RemapReferences(const Engine::CloneMap& map) {
  PlayerNameText = map.Remap(PlayerNameText);
  TowerCountText = map.Remap(TowerCountText);
  ScoreText = map.Remap(ScoreText);
  ActionButton = map.Remap(ActionButton);
  ActionText = map.Remap(ActionText);
  DefendText = map.Remap(DefendText);
  for (auto* r : {&CurrencyGold, &CurrencyRing, &CurrencyWasabi, &CurrencyKetchup, &CurrencyBeer, &CurrencySala,
                  &CurrencySoySauce, &CurrencyJam, &CurrencyExp, &CurrencyDiamond, &CardNormal, &CardRare, &CardEpic,
                  &CardLegend})
    *r = map.Remap(*r);
}

std::array<Engine::SceneObject*, ResourceIslandWindowComponent::RewardEntryCount>
ResourceIslandWindowComponent::RewardEntries() const {
  return {CurrencyGold.Get(), CurrencyRing.Get(), CurrencyExp.Get(),     CurrencyDiamond.Get(), CurrencyWasabi.Get(),
          CurrencyKetchup.Get(), CurrencyBeer.Get(), CurrencySala.Get(), CurrencySoySauce.Get(), CurrencyJam.Get(),
          CardNormal.Get(), CardRare.Get(), CardEpic.Get(), CardLegend.Get()};
}

void ResourceIslandWindowComponent::OnStart() {
  RezBehaviour::OnStart();
  DialogFrame::ProvideHandler<ClientModel::ResourceIslandVo>(*this);
  const auto self = GetRefAs<ResourceIslandWindowComponent>();
  DialogFrame::ListenButton(*this, ActionButton.Get(), "ActionButton", [self] {
    if (auto* me = self.Get()) me->HandleActionButton();
  });
}

void ResourceIslandWindowComponent::Handle(const std::shared_ptr<ClientModel::ResourceIslandVo>& vo) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  _vo = vo;
  ShowBattleInfo(vo ? vo->Data : nullptr);
}

void ResourceIslandWindowComponent::Redisplay() { ShowBattleInfo(_data); }

void ResourceIslandWindowComponent::ShowBattleInfo(const std::shared_ptr<Model::ResourceIslandBattleData>& data) {
  _data = data;
  if (!data) return;
  const std::int64_t me = IslandPlayerId();
  const auto setup = data->GetPlayerSetup(data->GetOpponentId(me));
  if (!setup) return;
  DialogFrame::SetText(PlayerNameText, Client::StringHelper::EscapeRichText(setup->PlayerName.value_or(std::string())));
  if (auto* d = TowerCountText.Get()) d->UpdateText(std::to_string(data->TowerCount));
  if (auto* d = ScoreText.Get()) d->UpdateText(std::to_string(data->Score));

  const auto now = IslandNow();
  bool action = false, status = false;
  if (data->GetAttackerId() == me) {
    if (data->CanChallenge(me, now)) {
      action = true;
      DialogFrame::SetText(ActionText, Client::ClientText::ButtonText_Scout());
    } else if (data->GetAttackTimeIsUp(now)) {
      status = true;
      DialogFrame::SetText(DefendText, Client::ClientText::ResIslandText_Lost());
    }
  } else if (data->CanClaim(me, now)) {
    action = true;
    DialogFrame::SetText(ActionText, Client::ClientText::ButtonText_Claim());
  } else if (data->GetIsDefending(me, now)) {
    status = true;
    DialogFrame::SetText(DefendText, Client::ClientText::ResIslandText_Protecting());
  }
  DialogFrame::SetShown(ActionButton, action);
  ShowIslandLabel(DefendText, status);

  const auto entries = RewardEntries();
  for (auto* e : entries)
    if (e) e->SetActive(false);
  const auto reward = Model::ModelData::GetObject<Model::ResourceIslandRewardItem>(data->RewardKey);
  if (!reward) return;
  using Model::CurrencyTypes;
  using Model::RareValue;
  const std::int32_t index = data->RewardIndex;
  const std::int32_t amounts[RewardEntryCount] = {
      reward->GetWinCurrency(CurrencyTypes::Gold, index),     reward->GetWinCurrency(CurrencyTypes::Ring, index),
      reward->GetWinCurrency(CurrencyTypes::Experience, index), reward->GetWinCurrency(CurrencyTypes::Diamond, index),
      reward->GetWinCurrency(CurrencyTypes::Wasabi, index),   reward->GetWinCurrency(CurrencyTypes::Ketchup, index),
      reward->GetWinCurrency(CurrencyTypes::Beer, index),     reward->GetWinCurrency(CurrencyTypes::Sala, index),
      reward->GetWinCurrency(CurrencyTypes::SoySauce, index), reward->GetWinCurrency(CurrencyTypes::Jam, index),
      reward->GetWinCard(RareValue::Normal, index),           reward->GetWinCard(RareValue::Rare, index),
      reward->GetWinCard(RareValue::Epic, index),             reward->GetWinCard(RareValue::Legend, index)};
  for (std::size_t i = 0; i < RewardEntryCount; ++i) {
    auto* e = entries[i];
    if (!e || amounts[i] <= 0) continue;
    e->SetActive(true);
    if (auto* digits = e->GetComponentInChildren<DigiImageGroup>(true)) digits->UpdateText(std::to_string(amounts[i]));
  }
}

void ResourceIslandWindowComponent::HandleActionButton() {
  const auto data = _data;
  if (!data) return;
  const std::int64_t me = IslandPlayerId();
  const auto now = IslandNow();
  if (data->CanClaim(me, now)) {
    const auto vo = std::move(_vo);
    _vo = nullptr;
    if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
    if (vo && vo->ClaimCallBack) vo->ClaimCallBack();
    return;
  }
  if (data->CanChallenge(me, now)) {
    Game::GamePlays::SetupResourceIsland(data);
    auto& z = Zozad::Get();
    z.SubPageShowing.SetValue(false);
    z.CloseDoorToGameScene.Invoke();
  }
}

}  // namespace Vavovi
