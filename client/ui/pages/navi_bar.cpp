/*
 * Turns taps on the bottom bar into page turns, keeps the bar's marker and icons in step with the
 * page shown, and counts what is waiting for the player. A tap goes through TurnToStripPosition,
 * which raises events on the shared Zozad object and does not touch the bar itself. The bar moves
 * when SyncNaviBarIcon or UpdateDragHori is called: the first tweens the marker and resizes the
 * icons, the second places the marker directly. The counting methods keep no state and read the
 * shared data cache afresh on each call.
 */
#include "client/ui/pages/navi_bar.h"

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/page_id_helper.h"
#include "client/texts/text_helper.h"
#include "framework/engine/tooltip_component.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {
// Fetched anew on each call, not kept, so callers work on the current cache; they test it for null
// before use.
std::shared_ptr<Vavovi::Storage::ClientGameDataCache> NaviCache() { return Vavovi::VavoviClientGlobal::DataCache(); }
}  // namespace

// ---- Gui_NaviBarItemBehavior -------------------------------------------------

const Engine::FieldTable& Gui_NaviBarItemBehavior::Fields() {
  using C = Gui_NaviBarItemBehavior;
  static const Engine::FieldTable table({
      Engine::Field("IconMoveX", &C::IconMoveX),
      Engine::Field("Tips", &C::Tips),
      Engine::Field("Image", &C::Image),
  });
  return table;
}

// ---- NaviBarPageButton -------------------------------------------------------

const Engine::FieldTable& NaviBarPageButton::Fields() {
  static const Engine::FieldTable table({Engine::Field("Page", &NaviBarPageButton::Page)});
  return table;
}

// Two kinds of position count: one that maps to the level page, and one that maps to Home without
// being Home's own index. The second is the castle's, so the page id alone cannot tell it from
// home.
bool IsSubPagePosition(std::int32_t position) {
  using Vavovi::Client::PageIdHelper;
  using Vavovi::Functions::PageId;
  const PageId id = PageIdHelper::GetPageId(position);
  return id == PageId::Level || (id == PageId::Home && position != PageIdHelper::GetPageIndex(PageId::Home));
}

// Takes a strip position, not a page id. An ordinary position is one event; a sub-page position is
// two, the turn to home and then the opening of the map or castle on it.
void TurnToStripPosition(std::int32_t position) {
  auto& z = Vavovi::Zozad::Get();
  using Vavovi::Client::PageIdHelper;
  using Vavovi::Functions::PageId;
  if (!IsSubPagePosition(position)) {
    z.GuiTweenToPage.Invoke(position);
    return;
  }
  // The island map and the castle are sub-pages of home, as a turn to the
  // level page anywhere else opens the map: their positions hold none.
  z.GuiTweenToPage.Invoke(PageIdHelper::GetPageIndex(PageId::Home));
  if (PageIdHelper::GetPageId(position) == PageId::Level)
    z.GuiOpenIsland.Invoke();
  else
    z.GuiOpenCastlePage.Invoke();
}

// Without a Button on the same object the component does nothing.
void NaviBarPageButton::OnStart() {
  auto* button = GetSceneObject().GetComponent<Engine::Button>();
  if (!button) return;
  // Copied so that the click handler holds a plain number and no pointer to this component. A
  // change to Page after the start therefore has no effect on the click.
  const std::int32_t page = Page;
  button->OnClick.Add([page] { TurnToStripPosition(page); });
}

// ---- Gui_NaviBarBehavior -----------------------------------------------------

const Engine::FieldTable& Gui_NaviBarBehavior::Fields() {
  using C = Gui_NaviBarBehavior;
  // Built once, on the first call, and shared by all bars. Only the item list is marked required;
  // the marker is tested for null wherever it is used.
  static const Engine::FieldTable table({
      Engine::Field("NaviBarItems", &C::NaviBarItems).Required(),
      Engine::Field("SelectIcon", &C::SelectIcon),
      Engine::Field("SelectIconScale", &C::SelectIconScale),
      Engine::Field("NormalIconScale", &C::NormalIconScale),
      Engine::Field("SelectIconY", &C::SelectIconY),
      Engine::Field("NormalIconY", &C::NormalIconY),
      Engine::Field("BarWidth", &C::BarWidth),
  });
  return table;
}

void Gui_NaviBarBehavior::UpdateDisplay() {
  // A display update that comes before the start is ignored, so the tooltip is not raised early.
  if (IsStarted()) UpdateChecking(true);
}

void Gui_NaviBarBehavior::UpdateChecking(bool showToolTip) {
  if (NaviBarItems.empty()) return;
  auto* tooltip = Vessa::Extensions::Tessel::ToolTipComponent::Instance();
  if (!showToolTip) {
    if (tooltip) tooltip->HideTooltip();
    return;
  }
  // Counts with the gold check on, so the hint shows only when at least one pet can be levelled
  // with the gold in hand.
  if (CheckCards(true) < 1 || !tooltip) return;
  auto* first = NaviBarItems.front().Get();
  // Null when the first item is gone or its transform is not a RectTransform; the tooltip call
  // then gets a null anchor.
  auto* rect = first ? dynamic_cast<Engine::RectTransform*>(&first->GetTransform()) : nullptr;
  tooltip->ShowTooltip(Vavovi::Client::TextHelper::GetText(Vavovi::Client::ClientText::Key_HasCardLevelup), rect,
                       Vessa::Extensions::Tessel::TooltipSide::Top, 0);
}

// Counts pets, not levels: a pet that could rise several levels adds one. With checkGold each pet
// is tested against the full gold total, so a count of 3 does not mean the gold pays for all
// three.
std::int32_t Gui_NaviBarBehavior::CheckCards(bool checkGold) const {
  auto cache = NaviCache();
  if (!cache || !cache->Data()) return 0;
  const std::int32_t gold = cache->GetCurrency(Vavovi::Model::CurrencyTypes::Gold);
  std::int32_t count = 0;
  for (const auto& pet : cache->Data()->Pets)
    if (pet && (checkGold ? pet->CanLevelup(gold) : pet->CanLevelup())) ++count;
  return count;
}

// An index outside the item list, or an item that is gone, leaves marker and icons as they are.
void Gui_NaviBarBehavior::SyncNaviBarIcon(std::int32_t pageIndex, float duration) {
  if (pageIndex < 0 || pageIndex >= static_cast<std::int32_t>(NaviBarItems.size())) return;
  auto* item = NaviBarItems[static_cast<std::size_t>(pageIndex)].Get();
  if (!item) return;
  MoveIconMove(item->IconMoveX, duration, &item->GetSceneObject());
}

void Gui_NaviBarBehavior::MoveIconMove(float nowX, float duration, Engine::SceneObject* nowPage) {
  if (auto* marker = SelectIcon.Get()) Engine::Tweens::MoveLocalX(marker->GetTransform(), nowX, duration);
  // At once, not on the marker's arrival: the icons grow while it slides.
  ResetAndHighlightBottomIconSmall(duration, nowPage);
}

// Follows a drag without a tween, keeping the marker's height and setting its z to 0. With the
// first button at 300 and the last at -300, a position of 420 is held at 300 and -350 at -300.
void Gui_NaviBarBehavior::UpdateDragHori(float barPosition) {
  auto* marker = SelectIcon.Get();
  if (!marker || NaviBarItems.empty()) return;
  auto& t = marker->GetTransform();
  Engine::Vector3 p{barPosition, t.LocalPosition().y, 0};
  const auto* first = NaviBarItems.front().Get();
  const auto* last = NaviBarItems.back().Get();
  // The first button's x is the upper bound, the last one's the lower.
  if (first && p.x > first->IconMoveX) p.x = first->IconMoveX;
  else if (last && p.x < last->IconMoveX) p.x = last->IconMoveX;
  t.SetLocalPosition(p);
}

// Items are matched by scene object, so a nowPage that is null or not in the bar shrinks every
// active icon. Inactive items are skipped and keep their last size and height.
void Gui_NaviBarBehavior::ResetAndHighlightBottomIconSmall(float duration, Engine::SceneObject* nowPage) {
  for (const auto& ref : NaviBarItems) {
    auto* item = ref.Get();
    if (!item || !item->GetSceneObject().ActiveInHierarchy()) continue;
    auto* icon = item->Image.Get();
    if (!icon) continue;
    auto& t = icon->GetTransform();
    if (&item->GetSceneObject() == nowPage) {
      Engine::Tweens::Scale(t, SelectIconScale, duration);
      Engine::Tweens::MoveLocalY(t, SelectIconY, duration);
    } else {
      Engine::Tweens::Scale(t, NormalIconScale, duration);
      const Engine::Vector3 at = t.LocalPosition();
      Engine::Tweens::MoveLocal(t, Engine::Vector3{at.x, NormalIconY, at.z}, duration);
    }
  }
}

// Each finished slot adds one and the challenge chest at most one: two finished slots and a full
// challenge give 3. A slot finishing exactly now counts, by server time rather than the device
// clock.
std::int32_t Gui_NaviBarBehavior::CheckChest() {
  auto cache = NaviCache();
  if (!cache || !cache->Data() || !cache->ServerTime()) return 0;
  const Vessa::DateTime now = cache->ServerTime()->RemoteNow();
  std::int32_t count = 0;
  for (const auto& slot : cache->Data()->CookingSlots)
    if (slot && !Vessa::IsNullOrEmpty(slot->Hotpot) && slot->FinishTime <= now) ++count;
  // The challenge chest, once its stars are in and the day's chests remain.
  const auto& challenge = cache->Data()->ChallengeChest;
  // A missing challenge record counts as zero stars.
  if (Vavovi::Model::DudodGameConfig::Default() && !cache->IsChallengeCatMaxReached() &&
      (challenge ? challenge->Value : 0) >= cache->GetChallengeStarMax())
    ++count;
  return count;
}

// Gives 1 only when the amount to receive equals the maximum, otherwise 0.
std::int32_t Gui_NaviBarBehavior::CheckGoldCat() {
  auto cache = NaviCache();
  if (!cache || !cache->ServerTime()) return 0;
  return cache->GetGoldCatReceive(cache->ServerTime()->RemoteNow()) == cache->GetMaxGoldCat() ? 1 : 0;
}

std::int32_t Gui_NaviBarBehavior::CheckRingCat() {
  auto cache = NaviCache();
  if (!cache || !cache->Data()) return 1;
  std::int32_t count = 0;
  // A rest of zero or less means the timer chest is due.
  if (cache->ServerTime() && cache->GetTimerChestRestTime(cache->ServerTime()->RemoteNow()).Ticks <= 0) ++count;
  const auto config = Vavovi::Model::PlayerConfig::Default();
  // The test for a maximum above zero must come first, as it guards the division. The bank adds
  // one at most, however often the maximum fits into the ring total.
  if (config && config->CurrencyBankingMax > 0 && cache->Data()->Ring / config->CurrencyBankingMax > 0) ++count;
  return count + cache->CountDailyTaskReward();
}

}  // namespace VavoviScripts::GuiComponent
