#include "client/ui/pages/home_page.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "client/app/data_service.h"
#include "client/app/zozad.h"
#include "client/entry/resource_sub_system.h"
#include "client/entry/scripts/gui_targets.h"
#include "client/texts/client_text.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/ui/items/home_page_groups.h"
#include "client/ui/pages/header.h"
#include "client/ui/pages/level_keys.h"
#include "client/ui/pages/screen_drag.h"
#include "client/ui/pages/shop_pages.h"
#include "client/viewobjects/battle_vos.h"
#include "framework/data/data_collection.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/player_config.h"
#include "model/core/reward_info.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {

namespace {

// Kept in the built-in texts beside the enumerated ones.
constexpr std::string_view kPlayLevelKey = "ClientText.Label_PlayLevel";

using Vavovi::Zozad;
using Vavovi::Client::ClientText;
using Vavovi::Client::TextHelper;

std::shared_ptr<Vavovi::Storage::ClientGameDataCache> HomeCache() { return Vavovi::VavoviClientGlobal::DataCache(); }

// What the level after `level` asks for; 0 at the top level or without a
// level table.
std::int32_t NextLevelNeed(std::int32_t level) {
  const auto player = Vavovi::Model::PlayerConfig::Default();
  if (!player || level >= player->CharacterLevelMax()) return 0;
  const auto row = player->GetCharLevelConfig(level + 1);
  return row ? row->LevelUpExp : 0;
}

// The interface a hosted group's component carries, on the holder object
// or below it (a group dropped into its holder).
template <class I>
I* HomeGroupOf(const Engine::Ref<Engine::SceneObject>& holder) {
  auto* o = holder.Get();
  return o ? o->GetComponentInChildren<I>(true) : nullptr;
}

void HomeSetShown(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}

template <class C>
void HomeSetShown(const Engine::Ref<C>& c, bool shown) {
  if (auto* comp = c.Get()) comp->GetSceneObject().SetActive(shown);
}

void HomeUiLog(const char* text) {
  Zozad::Get().AddUiLog.Invoke(Vessa::LogMessageType::Debug, Vessa::NullableString(std::string(text)));
}

// The sprite of that name, or null: a name the packs lack (a castle key
// from a script, a rank beyond the art) leaves the picture as it is.
// The player's rank level, 0 when it cannot be read (no record or no
// battle configuration yet).
std::int32_t HomeRankLevel() {
  auto cache = HomeCache();
  if (!cache || !cache->Data()) return 0;
  try {
    return cache->GetRankLevel();
  } catch (const std::exception&) {
    return 0;
  }
}

Engine::SpritePtr HomeSprite(const std::string& name) {
  try {
    auto product = Vessa::Rez::RezBehaviour::Produce<Vavovi::SpriteResource>(Vessa::NullableString(name));
    return product ? product->Sprite : nullptr;
  } catch (const std::exception& e) {
    Vessa::Logs::LogWarning(Vessa::Boxed("Home page : no sprite \"" + name + "\": " + e.what()));
    return nullptr;
  }
}

}  // namespace

std::string CharacterLevelTip(const std::string& castle, const std::string& level, const std::string& experience) {
  // The castle's word and the level are two words in every language: run
  // together, the English read "KitchenLv.6".
  return Vessa::Format("{0} {1} {2}", {castle, level, Vavovi::Client::StringHelper::StringDarkGreen(experience)});
}

float ShipBobY(float t) { return -65.0f - 5.0f * std::cos(t); }

std::string RankIconName(std::int32_t rankLevel) { return "Rank/" + std::to_string(std::max(rankLevel, 1)); }

std::vector<std::string> MainLineKeys() {
  std::vector<std::string> keys;
  const auto data = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IDataService>();
  const auto levels = data ? data->MainLevelData() : nullptr;
  if (!levels) return keys;
  for (int i = 0; i < levels->Count(); ++i)
    if (auto id = levels->GetDataIdAt(i); id && !id->empty()) keys.push_back(*id);
  return keys;
}

const Engine::FieldTable& Gui_PageHomeBehavior::Fields() {
  using C = Gui_PageHomeBehavior;
  static const Engine::FieldTable table({
      Engine::Field("LevelIslandPage", &C::LevelIslandPage),
      Engine::Field("StoveSlots", &C::StoveSlots),
      Engine::Field("HotpotSlots", &C::HotpotSlots),
      Engine::Field("CatSlots", &C::CatSlots),
      Engine::Field("SeasonStates", &C::SeasonStates),
      Engine::Field("BattleStates", &C::BattleStates),
      Engine::Field("TVBattleStates", &C::TVBattleStates),
      Engine::Field("MailStates", &C::MailStates),
      Engine::Field("TopBar", &C::TopBar),
      Engine::Field("BottomBar", &C::BottomBar),
      Engine::Field("PageBox", &C::PageBox),
      Engine::Field("ProtectBar", &C::ProtectBar),
      Engine::Field("BattleGoldIcon", &C::BattleGoldIcon),
      Engine::Field("BattleEmpty", &C::BattleEmpty),
      Engine::Field("DefenseGroup", &C::DefenseGroup),
      Engine::Field("ProtectText", &C::ProtectText),
      Engine::Field("BattleEmptyLabel", &C::BattleEmptyLabel),
      Engine::Field("ChallengeUnlockNotice", &C::ChallengeUnlockNotice),
      Engine::Field("UserName", &C::UserName),
      Engine::Field("RankText", &C::RankText),
      Engine::Field("LevelText", &C::LevelText),
      Engine::Field("BattleGoldText", &C::BattleGoldText),
      Engine::Field("ShipBtn", &C::ShipBtn),
      Engine::Field("ChallengeBtn", &C::ChallengeBtn),
      Engine::Field("IslandBtn", &C::IslandBtn),
      Engine::Field("FunctionBtn", &C::FunctionBtn),
      Engine::Field("EmptyAeraBtn", &C::EmptyAeraBtn),
      Engine::Field("PlayerInfoBtn", &C::PlayerInfoBtn),
      Engine::Field("DefenseSetupButton", &C::DefenseSetupButton),
      Engine::Field("PlayBtn", &C::PlayBtn),
      Engine::Field("SeasonBtn", &C::SeasonBtn),
      Engine::Field("BattleStateBtn", &C::BattleStateBtn),
      Engine::Field("TVBattleStateBtn", &C::TVBattleStateBtn),
      Engine::Field("MailButton", &C::MailButton),
      Engine::Field("RankIcon", &C::RankIcon),
      Engine::Field("Castle", &C::Castle),
      Engine::Field("NewIcon", &C::NewIcon),
      Engine::Field("RankTipBtn", &C::RankTipBtn),
      Engine::Field("CharactorLvTips", &C::CharactorLvTips),
      Engine::Field("CharacterLevelBar", &C::CharacterLevelBar),
      Engine::Field("HotpotToggleGroup", &C::HotpotToggleGroup),
      Engine::Field("BattleList", &C::BattleList),
      Engine::Field("CastlePage", &C::CastlePage),
      // An entry that names nothing keeps its place, as the list is indexed
      // by game system. A game system without one is skipped.
      Engine::Places("GameSystemHighlights", &C::GameSystemHighlights),
      Engine::Field("OpenLevelDuration", &C::OpenLevelDuration),
  });
  return table;
}

IStoveSlots* Gui_PageHomeBehavior::Stoves() const { return HomeGroupOf<IStoveSlots>(StoveSlots); }
IHotpotSlots* Gui_PageHomeBehavior::Hotpots() const { return HomeGroupOf<IHotpotSlots>(HotpotSlots); }
ISeasonGroup* Gui_PageHomeBehavior::Season() const { return HomeGroupOf<ISeasonGroup>(SeasonStates); }
IBattleHistoryList* Gui_PageHomeBehavior::BattleHistory() const { return HomeGroupOf<IBattleHistoryList>(BattleStates); }
ITVBattleList* Gui_PageHomeBehavior::TVBattles() const { return HomeGroupOf<ITVBattleList>(TVBattleStates); }
IMailList* Gui_PageHomeBehavior::Mails() const { return HomeGroupOf<IMailList>(MailStates); }
IHomeIslandMap* Gui_PageHomeBehavior::IslandMap() const { return HomeGroupOf<IHomeIslandMap>(LevelIslandPage); }

void Gui_PageHomeBehavior::UpdateDisplayOnStart() {
  // The mediator has run its initialisation by now (the base start creates
  // it before this hook).
  BackHomePage();
  MarkOrigin();
  if (auto* ship = ShipBtn.Get())
    ship->OnClick.Add([] { Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::BattleDetalVo::Empty()); });
  auto& z = Zozad::Get();
  const Engine::Ref<Gui_PageHomeBehavior> self = GetRefAs<Gui_PageHomeBehavior>();
  Listeners += z.CustomCastle.Tree()->AddDataListener<Vessa::NullableString>(
      z.CustomCastle.Path(), Vessa::Callback<void(const Vessa::NullableString&)>([self](const Vessa::NullableString&) {
        if (auto* me = self.Get()) me->UpdateCastle();
      }));
  UpdateCastle();
  // A cleared or newly opened level moves the play level on: only its label
  // follows, the rest of the page does not change with it.
  if (auto cache = HomeCache()) {
    Listeners += cache->LevelStateUpdated.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::LevelStateNotify>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::LevelStateNotify>&) {
              if (auto* me = self.Get()) me->UpdateLevelText();
            }));
    Listeners += cache->LevelAdded.AddListener(
        Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::LevelAddNotify>&)>(
            [self](const std::shared_ptr<Vavovi::Protocol::LevelAddNotify>&) {
              if (auto* me = self.Get()) me->UpdateLevelText();
            }));
  }
  for (const auto& img : GameSystemHighlights) HomeSetShown(img, false);
  HomeSetShown(BattleEmpty, false);
  HomeSetShown(ChallengeUnlockNotice, false);
  if (auto* b = PlayBtn.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnPlayClick();
    });
  // A tab turned on brings its rows up from under the navigation bar. The
  // season tab is left out: it is on from the start, and the season cat's
  // own move takes the page to its levels.
  for (const auto* ref : {&BattleStateBtn, &TVBattleStateBtn, &MailButton})
    if (auto* t = ref->Get()) {
      const Engine::Ref<Engine::Toggle> tab = *ref;
      t->OnValueChanged.Add([self, tab](bool on) {
        auto* me = self.Get();
        if (on && me && tab.Get()) me->ShowTabRows(*tab.Get());
      });
    }
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_PageHomeBehavior::OnUpdate() {
  if (auto* ship = ShipBtn.Get()) {
    auto& t = ship->GetSceneObject().GetTransform();
    t.SetLocalPosition({0, ShipBobY(GetWorld().GetTime().CurrentTime()), 0});
  }
}

void Gui_PageHomeBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  auto& z = Zozad::Get();
  HomeUiLog("PageHomeBehavior PerformDisplay");
  const auto& data = DisplayedData();
  auto cache = HomeCache();
  if (data) {
    if (auto* g = HomeGroupOf<IHomeDataGroup>(StoveSlots)) g->PerformDisplay(data);
    if (auto* g = HomeGroupOf<IHomeDataGroup>(HotpotSlots)) g->PerformDisplay(data);
    if (auto* g = HomeGroupOf<IHomeDataGroup>(CatSlots)) g->PerformDisplay(data);
  }
  if (auto* g = BattleHistory(); g && cache) g->PerformDisplay(cache->GetBattleNotifyItemsList());
  if (auto* bar = CharacterLevelBar.Get()) bar->DisableLightOnFull = true;
  if (data) {
    if (auto* t = RankText.Get()) t->SetText(std::to_string(data->BattleRank));
    if (auto* t = UserName.Get()) t->SetText(Vavovi::Client::StringHelper::EscapeRichText(data->PlayerName.value_or("")));
  }
  UpdateCastle();
  UpdateRankIcon();
  UpdateBattleGold();
  UpdateCharacterLevel();
  HomeSetShown(ProtectBar, z.IsInProtectTime.Value());
  HomeUiLog("PageHomeBehavior PerformDisplay OK");
  const Engine::Ref<Gui_PageHomeBehavior> self = GetRefAs<Gui_PageHomeBehavior>();
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
    auto* me = self.Get();
    if (!me) return;
    HomeUiLog("PageHomeBehavior PerformDisplay QueueAction");
    me->UpdatePageMaxY();
  }));
  HomeSetShown(DefenseGroup, false);
  bool developer = false;
  if (data)
    developer = std::find(data->Authority.begin(), data->Authority.end(), Vavovi::Model::DevAuthority::ModifyCurrency) !=
                data->Authority.end();
  HomeSetShown(FunctionBtn, developer);
  CheckMail();
  if (auto* tip = RankTipBtn.Get())
    tip->text = Vessa::Format(TextHelper::GetText(ClientText::Key_TipsCurrentRankLevel), {HomeRankLevel()});
  if (auto* box = PageBox.Get())
    if (auto* layout = box->GetComponent<Gui_SpanVerticleLayoutBehavior>()) layout->UpdateDisplay();
  UpdateLevelText();
}

void Gui_PageHomeBehavior::UpdateLevelText() {
  auto* t = LevelText.Get();
  if (!t) return;
  const auto level = PlayLevel();
  const auto dataService = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IDataService>();
  const int index = level && dataService ? dataService->GetMainLevelIndex(*level) : -1;
  // In the player's language; "--" while the level is not known yet. The
  // number reads as a sentence's ("Level 1", 第1关), not as the island's
  // two-digit plate.
  t->SetText(Vessa::Format(TextHelper::GetText(kPlayLevelKey),
                           {index < 0 ? std::string("--") : std::to_string(static_cast<long long>(index) + 1)}));
}

void Gui_PageHomeBehavior::UpdateCurrency() {
  const auto& data = DisplayedData();
  if (data)
    if (auto* t = RankText.Get()) t->SetText(std::to_string(data->BattleRank));
  UpdateBattleGold();
  UpdateCharacterLevel();
}

void Gui_PageHomeBehavior::UpdateCharacterLevel() {
  // Level, experience and the next level's need come from one record: the
  // save when there is one, since the page's record can lag behind a
  // level-up, and mixing the two reads the old experience against the new
  // level's need.
  auto cache = HomeCache();
  const std::shared_ptr<Vavovi::Model::GameData> data = cache && cache->Data() ? cache->Data() : DisplayedData();
  if (!data) return;
  const std::int32_t next = NextLevelNeed(data->CharacterLevel);
  if (auto* bar = CharacterLevelBar.Get()) {
    bar->SetText(Vessa::NullableString(std::to_string(data->CharacterLevel)));
    // At the top level there is no next need: the bar keeps its last fill.
    if (next != 0) {
      bar->DisableLightOnFull = true;
      bar->UpdateProgress(static_cast<float>(data->Experience) / static_cast<float>(next), false);
    }
  }
  if (auto* tip = CharactorLvTips.Get()) {
    const std::string level = Vessa::Format(TextHelper::GetText(ClientText::Key_Lv), {data->CharacterLevel});
    const std::string experience =
        Vessa::Format(TextHelper::GetText(ClientText::Key_Type_Exp), {std::to_string(data->Experience) + "/" + std::to_string(next)});
    tip->text = CharacterLevelTip(TextHelper::GetText(ClientText::Key_Castle), level, experience);
  }
}

void Gui_PageHomeBehavior::UpdatePageMaxY() {
  auto* box = PageBox.Get();
  auto* list = BattleList.Get();
  if (!box || !list) return;
  if (auto* drag = box->GetComponent<ScreenDragPageComponent>()) drag->MaxY = PageMaxYFor(list->Height);
}

float Gui_PageHomeBehavior::TabRowsScroll(float scroll, float tabTop, float barBottom, float margin,
                                          float worldPerUnit, float maxY) {
  if (!(worldPerUnit > 0)) return scroll;
  const float target = scroll + (barBottom - margin - tabTop) / worldPerUnit;
  return std::clamp(target, 0.0f, std::max(maxY, 0.0f));
}

void Gui_PageHomeBehavior::ShowTabRows(const Engine::Toggle& tab) {
  auto* box = PageBox.Get();
  auto* bar = TopBar.Get();
  auto* drag = box ? box->GetComponent<ScreenDragPageComponent>() : nullptr;
  const auto* tabRect = tab.GetSceneObject().GetRectTransform();
  const auto* barRect = bar ? bar->GetRectTransform() : nullptr;
  if (!drag || !tabRect || !barRect || !drag->CanMove) return;
  auto& t = box->GetTransform();
  const float localScale = t.LocalScale().y;
  const float worldPerUnit = localScale != 0 ? t.LossyScale().y / localScale : 0;
  // A tenth of the tab's height between the bar and the tab.
  const auto tabCorners = tabRect->GetWorldCorners();
  const float margin = (tabCorners[1].y - tabCorners[0].y) / 10;
  const float scroll = t.LocalPosition().y - drag->InitialObjectPos().y;
  const float target = TabRowsScroll(scroll, tabCorners[1].y, barRect->GetWorldCorners()[0].y, margin, worldPerUnit,
                                     drag->MaxY - drag->InitialObjectPos().y);
  if (target == scroll) return;
  drag->SetSpeed(0, drag->SpeedReduce());
  drag->TweenToPosition(drag->InitialObjectPos().y + target, 0.3f, 0, {});
}

void Gui_PageHomeBehavior::CheckMail() {
  const auto& data = DisplayedData();
  HomeSetShown(NewIcon, data && data->NewMailFlag);
}

void Gui_PageHomeBehavior::MarkOrigin() {
  if (originMarked_) return;
  originMarked_ = true;
  if (auto* o = TopBar.Get()) topBarOrigin_ = o->GetTransform().LocalPosition();
  if (auto* o = BottomBar.Get()) bottomBarOrigin_ = o->GetTransform().LocalPosition();
  if (auto* o = PageBox.Get()) {
    pageOrigin_ = o->GetTransform().LocalPosition();
    pageOriginScale_ = o->GetTransform().LocalScale();
  }
}

void Gui_PageHomeBehavior::UpdateCastle() {
  Vessa::NullableString id = Zozad::Get().CustomCastle.Value();
  if (Vessa::IsNullOrEmpty(id)) {
    const auto& data = DisplayedData();
    if (!data) return;
    if (auto* img = Castle.Get()) img->GetSceneObject().GetTransform().SetLocalScale({1, 1, 1});
    id = std::to_string(data->CharacterLevel);
  }
  UpdateCastle(*id);
}

void Gui_PageHomeBehavior::UpdateCastle(const std::string& id) {
  auto* img = Castle.Get();
  if (!img) return;
  if (auto sprite = HomeSprite("Castle/" + id)) img->SetSprite(sprite);
}

void Gui_PageHomeBehavior::UpdateRankIcon() {
  auto* img = RankIcon.Get();
  if (!img) return;
  const std::string name = RankIconName(HomeRankLevel());
  const auto current = img->GetSprite();
  if (current && current->Name == name) return;
  if (auto sprite = HomeSprite(name)) img->SetSprite(sprite);
}

void Gui_PageHomeBehavior::UpdateBattleGold() {
  HomeSetShown(BattleGoldIcon, true);
  auto cache = HomeCache();
  auto* digits = BattleGoldText.Get();
  if (!cache || !cache->Data() || !cache->ServerTime() || !digits) return;
  const std::int32_t price = cache->GetRefreshBattlePrice(cache->ServerTime()->RemoteNow());
  const auto economy = Vessa::Rez::RezMapper::Global()->Get<Vavovi::Game::IEconomyService>();
  const bool canPay = economy && economy->CanUseGold(price);
  digits->UpdateColor(canPay ? Engine::Color::White() : Engine::Color{1, 0, 0, 1});
  digits->UpdateText(Vessa::NullableString(std::to_string(price)));
}

void Gui_PageHomeBehavior::OpenIsland() {
  auto& z = Zozad::Get();
  // Without a map there is nothing to open, and hiding the page would
  // leave the player on an empty screen with no way back.
  auto* islandObject = LevelIslandPage.Get();
  if (!islandObject) return;
  GetSceneObject().SetActive(false);
  islandObject->GetTransform().SetLocalPosition({0, -40, 0});
  islandObject->SetActive(true);
  if (auto* map = IslandMap()) map->UpdateDisplay();
  z.SubPageShowing.SetValue(true);
  MarkOrigin();
  if (auto* page = HomeGroupOf<VavoviScripts::Functions::IIslandPage>(LevelIslandPage)) {
    const Engine::Ref<Engine::SceneObject> islandRef = LevelIslandPage;
    page->AddStartedAction([islandRef] {
      if (auto* p = HomeGroupOf<VavoviScripts::Functions::IIslandPage>(islandRef)) p->ScreenToShipPosition(0);
    });
  }
  if (auto site = z.LastUnlockedSite.Value(); !Vessa::IsNullOrEmpty(site)) {
    z.LastUnlockedSite.SetValue(std::nullopt);
    if (auto* map = IslandMap()) map->DoSiteUnlockAnimation(*site);
  }
  if (auto level = z.LastUnlockedLevel.Value(); !Vessa::IsNullOrEmpty(level)) {
    z.LastUnlockedLevel.SetValue(std::nullopt);
    if (auto* map = IslandMap()) map->DoLevelUnlockAnimation(*level);
  }
  if (auto* bar = BottomBar.Get(); bar && !barsAway_) {
    barsAway_ = true;
    auto tween = Engine::Tweens::MoveLocalY(bar->GetTransform(), -moveDistance_, OpenLevelDuration);
    tween->SetRelative(true);
    tween->SetTarget(bar->GetRef());
  }
}

void Gui_PageHomeBehavior::OpenRankPage() {
  auto& z = Zozad::Get();
  // Without the page there is nothing to open, and hiding the home page
  // would leave the player on an empty screen with no way back.
  auto* castle = CastlePage.Get();
  if (!castle) return;
  GetSceneObject().SetActive(false);
  z.SubPageShowing.SetValue(true);
  castle->GetSceneObject().GetTransform().SetLocalPosition({0, -48, 0});
  castle->SetIsOpen(true, false, 0);
  MarkOrigin();
  // Two queue passes after its start the entries have their places.
  const Engine::Ref<Gui_PageCastleBehavior> castleRef = CastlePage;
  castle->AddStartedAction([castleRef] {
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([castleRef] {
      Vessa::QueuedAction::Do(Vessa::Callback<void()>([castleRef] {
        if (auto* c = castleRef.Get()) c->ScrollToCurrentRankLevel();
      }));
    }));
  });
  if (auto* bar = TopBar.Get(); bar && !topBarAway_) {
    topBarAway_ = true;
    auto tween = Engine::Tweens::MoveLocalY(bar->GetTransform(), moveDistance_, OpenLevelDuration);
    tween->SetRelative(true);
    tween->SetTarget(bar->GetRef());
  }
  if (auto* bar = BottomBar.Get(); bar && !barsAway_) {
    barsAway_ = true;
    auto tween = Engine::Tweens::MoveLocalY(bar->GetTransform(), -moveDistance_, OpenLevelDuration);
    tween->SetRelative(true);
    tween->SetTarget(bar->GetRef());
  }
}

void Gui_PageHomeBehavior::BackHomePage() {
  auto& z = Zozad::Get();
  GetSceneObject().SetActive(true);
  MarkOrigin();
  if (auto* castle = CastlePage.Get()) castle->SetIsOpen(false, false, 0);
  // The bars go back by the distance they went: the origins recorded at
  // the first start are read before the canvas has laid the bars out, so a
  // tween to them would move bars that never left.
  if (auto* bar = BottomBar.Get(); bar && barsAway_) {
    auto tween = Engine::Tweens::MoveLocalY(bar->GetTransform(), moveDistance_, OpenLevelDuration);
    tween->SetRelative(true);
    tween->SetTarget(bar->GetRef());
  }
  barsAway_ = false;
  if (auto* bar = TopBar.Get(); bar && topBarAway_) {
    auto tween = Engine::Tweens::MoveLocalY(bar->GetTransform(), -moveDistance_, OpenLevelDuration);
    tween->SetRelative(true);
    tween->SetTarget(bar->GetRef());
  }
  topBarAway_ = false;
  z.SubPageShowing.SetValue(false);
  HomeSetShown(LevelIslandPage, false);
  if (z.OpenDoorTargetPage.Value() == Vavovi::Functions::PageId::Home) z.GuiCheckTweenToHotpot.Invoke();
  const Engine::Ref<Engine::Button> ship = ShipBtn;
  const Engine::Ref<Gui_PageHomeBehavior> self = GetRefAs<Gui_PageHomeBehavior>();
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([self, ship] {
    auto& zz = Zozad::Get();
    auto* me = self.Get();
    // The screen's one flight effect; none once the page is gone.
    auto* fly = me ? me->GetWorld().FindFirstOfType<Vavovi::CurrencyFlyEffectComponent>() : nullptr;
    auto* source = ship.Get() ? &ship.Get()->GetSceneObject() : nullptr;
    float delay = 0;
    // The rewards are consumed whether or not a flight can show them.
    if (auto reward = zz.DelayRewards.Value()) {
      zz.DelayRewards.SetValue(nullptr);
      if (fly) delay = fly->StartRewardFly(reward.get(), source, 2.0f);
    }
    if (const std::int32_t star = zz.DelayStar.Value(); star > 0 && fly) delay = fly->StartStarFly(star, source, delay);
    if (const std::int32_t rank = zz.DelayRank.Value(); rank > 0 && fly) delay = fly->StartRankFly(rank, source, delay);
    zz.DelayStar.SetValue(0);
    zz.DelayRank.SetValue(0);
  }));
}

Vessa::NullableString Gui_PageHomeBehavior::PlayLevel() const {
  const auto& data = DisplayedData();
  if (!data) return std::nullopt;
  // The cache's list holds the levels opened since the save was read, which
  // the save's own list does not.
  const auto cache = HomeCache();
  if (cache && cache->Data() == data) return NextMainLevel(MainLineKeys(), cache->MainLevelList());
  return NextMainLevel(MainLineKeys(), data->MainLevels);
}

void Gui_PageHomeBehavior::OnPlayClick() {
  const auto level = PlayLevel();
  if (!level) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Play : no main level to start")));
    return;
  }
  Zozad::Get().StartLevel.Invoke(level);
}

}  // namespace VavoviScripts::GuiComponent
