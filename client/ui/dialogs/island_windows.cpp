/*
 * Shows one resource island battle in a popup and acts on its single button. A view object reaches
 * Handle, which opens the popup, keeps the object and hands its battle to ShowBattleInfo; that
 * fills the labels, chooses button or status, shows the rewards and ends in FitBody. FitBody reads
 * which objects are active, so it has to run after visibility is settled. A press works from the
 * stored battle and a new reading of the clock, not from what is drawn, and takes from the view
 * object just the claim callback.
 */
#include "client/ui/dialogs/island_windows.h"

#include <algorithm>
#include <array>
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
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::DigiImageGroup;

// Gives 0 when there is no data cache, so the role tests then run with player id 0.
std::int64_t IslandPlayerId() {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache ? cache->PlayerId() : 0;
}

// Prefers the server's clock and falls back to the device's UTC time. Two calls can differ, so a
// caller takes one reading and uses it for all its tests.
Vessa::DateTime IslandNow() {
  const auto& cache = VavoviClientGlobal::DataCache();
  if (cache && cache->ServerTime()) return cache->ServerTime()->RemoteNow();
  return Vessa::DateTime::UtcNow();
}

void ShowIslandLabel(const Engine::Ref<Engine::Text>& label, bool shown) {
  if (auto* l = label.Get()) l->GetSceneObject().SetActive(shown);
}

}  // namespace

const Engine::FieldTable& ResourceIslandWindowComponent::Fields() {
  using C = ResourceIslandWindowComponent;
  using Engine::Field;
  // Built once, on the first call, and shared by all windows: it holds member pointers, not
  // values.
  static const Engine::FieldTable table({
      Field("PlayerNameText", &C::PlayerNameText),
      Field("TowerCountText", &C::TowerCountText),
      Field("ScoreText", &C::ScoreText),
      Field("ActionButton", &C::ActionButton),
      Field("ActionText", &C::ActionText),
      Field("DefendText", &C::DefendText),
      Field("CurrencyGold", &C::CurrencyGold),
      Field("CurrencyRing", &C::CurrencyRing),
      Field("CurrencyWasabi", &C::CurrencyWasabi),
      Field("CurrencyKetchup", &C::CurrencyKetchup),
      Field("CurrencyBeer", &C::CurrencyBeer),
      Field("CurrencySala", &C::CurrencySala),
      Field("CurrencySoySauce", &C::CurrencySoySauce),
      Field("CurrencyJam", &C::CurrencyJam),
      Field("CurrencyExp", &C::CurrencyExp),
      Field("CurrencyDiamond", &C::CurrencyDiamond),
      Field("CardNormal", &C::CardNormal),
      Field("CardRare", &C::CardRare),
      Field("CardEpic", &C::CardEpic),
      Field("CardLegend", &C::CardLegend),
  });
  return table;
}

// ShowRewards pairs this array with its amounts by index, so both must keep the same order. It is
// not the order of Fields: experience and diamond come straight after ring here. An unset
// reference gives a null entry, which callers skip.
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

// A null view object still opens the popup; the stored battle becomes null and the labels keep
// what they had.
void ResourceIslandWindowComponent::Handle(const std::shared_ptr<ClientModel::ResourceIslandVo>& vo) {
  if (auto* window = GetComponent<PopUpWindowComponent>()) window->PopUp(true, Functions::Valigns::Middle);
  _vo = vo;
  ShowBattleInfo(vo ? vo->Data : nullptr);
}

// The role is judged again at the time of the redraw, so the button may turn into a status. The
// popup is not reopened and the view object stays.
void ResourceIslandWindowComponent::Redisplay() { ShowBattleInfo(_data); }

void ResourceIslandWindowComponent::ShowBattleInfo(const std::shared_ptr<Model::ResourceIslandBattleData>& data) {
  // Stored before the checks below, so a press acts on the new battle even when drawing stops
  // early. Redisplay passes _data itself, which makes this a harmless self-assignment.
  _data = data;
  if (!data) return;
  const std::int64_t me = IslandPlayerId();
  const auto setup = data->GetPlayerSetup(data->GetOpponentId(me));
  // Without the opponent's setup nothing is redrawn: labels, button and rewards stay as the
  // previous battle left them.
  if (!setup) return;
  DialogFrame::SetText(PlayerNameText, Client::StringHelper::EscapeRichText(setup->PlayerName.value_or(std::string())));
  if (auto* d = TowerCountText.Get()) d->UpdateText(std::to_string(data->TowerCount));
  if (auto* d = ScoreText.Get()) d->UpdateText(std::to_string(data->Score));

  const auto now = IslandNow();
  bool action = false, status = false;
  // An attacker never gets to the claim test below. If he can neither challenge nor has run out of
  // attack time, both flags stay false and the action area is empty.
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
  // Both are set on each full draw, since a reused window may still show the previous battle's
  // choice. FitBody later skips whichever is hidden.
  DialogFrame::SetShown(ActionButton, action);
  ShowIslandLabel(DefendText, status);

  const auto entries = RewardEntries();
  // ShowRewards just switches entries on, so all are hidden first. An unknown reward key then
  // leaves none showing, instead of the last battle's.
  for (auto* e : entries)
    if (e) e->SetActive(false);
  const auto reward = Model::ModelData::GetObject<Model::ResourceIslandRewardItem>(data->RewardKey);
  if (reward) ShowRewards(*reward, data->RewardIndex);
  FitBody();
}

void ResourceIslandWindowComponent::ShowRewards(const Model::ResourceIslandRewardItem& reward, std::int32_t index) {
  const auto entries = RewardEntries();
  using Model::CurrencyTypes;
  using Model::RareValue;
  // Same order as RewardEntries: index 6 is beer in both. Changing one list alone would put an
  // amount on the wrong icon.
  const std::int32_t amounts[RewardEntryCount] = {
      reward.GetWinCurrency(CurrencyTypes::Gold, index),     reward.GetWinCurrency(CurrencyTypes::Ring, index),
      reward.GetWinCurrency(CurrencyTypes::Experience, index), reward.GetWinCurrency(CurrencyTypes::Diamond, index),
      reward.GetWinCurrency(CurrencyTypes::Wasabi, index),   reward.GetWinCurrency(CurrencyTypes::Ketchup, index),
      reward.GetWinCurrency(CurrencyTypes::Beer, index),     reward.GetWinCurrency(CurrencyTypes::Sala, index),
      reward.GetWinCurrency(CurrencyTypes::SoySauce, index), reward.GetWinCurrency(CurrencyTypes::Jam, index),
      reward.GetWinCard(RareValue::Normal, index),           reward.GetWinCard(RareValue::Rare, index),
      reward.GetWinCard(RareValue::Epic, index),             reward.GetWinCard(RareValue::Legend, index)};
  for (std::size_t i = 0; i < RewardEntryCount; ++i) {
    auto* e = entries[i];
    if (!e || amounts[i] <= 0) continue;
    e->SetActive(true);
    if (auto* digits = e->GetComponentInChildren<DigiImageGroup>(true)) digits->UpdateText(std::to_string(amounts[i]));
  }
}

// The scene's rows hold every kind of reward an island can give, while an
// island gives a few: the shown rows pack from the top (the rows' grid skips
// hidden ones), and the status line, the action button and the panel's foot
// follow the last shown row, so no empty band is left between them. The
// shorter body then comes down as a whole to stand in the window's middle,
// where the window pops up: kept at the scene's top it sat high, its margin
// under it wider than the one above.
void ResourceIslandWindowComponent::FitBody() {
  Engine::SceneObject& root = GetSceneObject();
  Engine::SceneObject* panel = root.Find("Panel");
  Engine::SceneObject* rewards = root.Find("Rewards");
  auto* panelRect = panel ? panel->GetRectTransform() : nullptr;
  auto* rewardsRect = rewards ? rewards->GetRectTransform() : nullptr;
  auto* grid = rewards ? rewards->GetComponent<Engine::GridLayoutGroup>() : nullptr;
  // Without both named children, their rects and the grid, the window keeps the scene's layout.
  if (!panelRect || !rewardsRect || !grid) return;
  // The frame's dimmer is the window's child too; it stays where the frame
  // put it.
  const auto* window = GetComponent<PopUpWindowComponent>();
  const Engine::SceneObject* mask = window ? window->MaskBG.Get() : nullptr;
  // Measured once, before anything moves. Later fits start from these places; measuring again
  // would take already shifted positions as the rest and let the window drift with each redraw.
  if (!_measured) {
    _measured = true;
    _panelRest = {panelRect->AnchoredPosition(), panelRect->SizeDelta()};
    _rewardsRest = {rewardsRect->AnchoredPosition(), rewardsRect->SizeDelta()};
    for (int i = 0; i < root.ChildCount(); ++i) {
      Engine::SceneObject* part = root.GetChild(i);
      auto* rect = part->GetRectTransform();
      if (part != panel && part != rewards && part != mask && rect)
        _partsRest.emplace_back(part->GetRef(), rect->AnchoredPosition());
    }
  }
  // The parts that do not follow the rows start from their places.
  for (const auto& [ref, rest] : _partsRest)
    if (auto* part = ref.Get())
      if (auto* rect = part->GetRectTransform()) rect->SetAnchoredPosition(rest);
  // Counts active direct children of Rewards, which is why the entries must be switched on or off
  // before this runs.
  int shown = 0;
  for (int i = 0; i < rewards->ChildCount(); ++i)
    if (rewards->GetChild(i)->ActiveSelf()) ++shown;
  // At least one column, so the division below cannot be by zero.
  const int columns = std::max(1, grid->ColumnCount(shown));
  // Rounds up: 3 shown in 2 columns give (3 + 1) / 2 = 2 rows, and 0 shown give 0 rows.
  const int rows = (shown + columns - 1) / columns;
  const float rowsHeight =
      rows > 0 ? static_cast<float>(rows) * grid->CellSize.y + static_cast<float>(rows - 1) * grid->Spacing.y : 0;
  // The rows' top edge stays fixed while their height changes. With a rest centre of 50 and height
  // of 400 the top is 250; rows 210 high then get their centre at 250 - 105 = 145.
  const float rewardsTop = _rewardsRest.Position.y + _rewardsRest.Size.y / 2;
  rewardsRect->SetSizeDelta({_rewardsRest.Size.x, rowsHeight});
  rewardsRect->SetAnchoredPosition({_rewardsRest.Position.x, rewardsTop - rowsHeight / 2});
  grid->Rebuild();
  constexpr float kGap = 24;
  // The upper edge for the next line. From top 250 and rows 210 high it is 250 - 210 - 24 = 16.
  float next = rewardsTop - rowsHeight - kGap;
  // Each shown line below the rows, in the scene's order, under the one
  // before it.
  const std::array<Engine::SceneObject*, 2> below{DefendText.Get() ? &DefendText.Get()->GetSceneObject() : nullptr,
                                                   ActionButton.Get() ? &ActionButton.Get()->GetSceneObject() : nullptr};
  for (Engine::SceneObject* o : below) {
    auto* rect = o ? o->GetRectTransform() : nullptr;
    if (!rect || !o->ActiveSelf()) continue;
    // An 80 high button with next at 16 is centred at 16 - 40 = -24, and next becomes 16 - 80 - 24
    // = -88. A hidden line takes no space and no gap.
    const float half = rect->SizeDelta().y / 2;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, next - half});
    next -= 2 * half + kGap;
  }
  const float top = _panelRest.Position.y + _panelRest.Size.y / 2;
  // The last step already took off one gap, which becomes the margin at the panel's foot.
  const float foot = next;
  panelRect->SetSizeDelta({_panelRest.Size.x, top - foot});
  panelRect->SetAnchoredPosition({_panelRest.Position.x, (top + foot) / 2});
  // Everything down by the same amount, so the panel's middle is the
  // window's: the scene's panel is centred on the window's root.
  const float down = (top + foot) / 2 - _panelRest.Position.y;
  auto lower = [down](Engine::RectTransform* rect) {
    if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, rect->AnchoredPosition().y - down});
  };
  lower(panelRect);
  lower(rewardsRect);
  // The status and button, when direct children of the root, are in this list and so go down with
  // the rows they were just placed under. The dimmer was left out when measuring.
  for (const auto& [ref, rest] : _partsRest)
    if (auto* part = ref.Get()) lower(part->GetRectTransform());
}

void ResourceIslandWindowComponent::HandleActionButton() {
  // A copy of the shared pointer keeps this battle alive even if closing the window or the
  // callback replaces _data.
  const auto data = _data;
  if (!data) return;
  const std::int64_t me = IslandPlayerId();
  const auto now = IslandNow();
  if (data->CanClaim(me, now)) {
    // Taken out of the member first, so the callback runs at most once for each view object: a
    // second press on a still claimable battle finds none. Since the member is emptied before the
    // callback, a view object that the callback brings in is not wiped.
    const auto vo = std::move(_vo);
    _vo = nullptr;
    if (auto* window = GetComponent<PopUpWindowComponent>()) window->Close();
    if (vo && vo->ClaimCallBack) vo->ClaimCallBack();
    return;
  }
  if (data->CanChallenge(me, now)) {
    // The battle is set up before the door event is raised, so that it is in place when listeners
    // run.
    Game::GamePlays::SetupResourceIsland(data);
    auto& z = Zozad::Get();
    z.SubPageShowing.SetValue(false);
    z.CloseDoorToGameScene.Invoke();
  }
}

}  // namespace Vavovi
