/*
 * Shows battle notifications as a column of rows and carries out the taps on them. The group keeps
 * the list, makes or reuses one row per shown entry and hands each its record and its place in the
 * list; the row turns the record into texts, pictures and colours. Taps read the displayed record
 * again when they happen. Revenge is the longest path: up to two questions, then a RefreshRevenge
 * request whose answer sets up the battle from the data cache. RegisterBattleRowRules adds the
 * hook through which the row's producer is provided.
 */
#include "client/ui/items/battle_rows.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "client/app/support_services.h"
#include "client/app/zozad.h"
#include "client/entry/main_screen_seams.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/date_time_helper.h"
#include "client/texts/res_path_helper.h"
#include "client/texts/scene_helpers.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "client/ui/items/item_scene_refs.h"
#include "client/ui/items/tab_item_support.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "framework/foundation/text.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/game_plays.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/match_config.h"
#include "model/pets/hotpot_info.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

namespace Model = Vavovi::Model;
using Vavovi::Client::ClientText;
using Vavovi::Client::StringHelper;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;
using Kinds = Model::BattleNotifyTypes;

constexpr Engine::Color kBattleRowRed{1, 0, 0, 1};
constexpr Engine::Color kBattleRowWhite{1, 1, 1, 1};
constexpr float kBattleRowStep = 115;
// The top row sits at y = -354 and each further one 115 lower: -354, -469, -584.
constexpr float kBattleRowTop = -354;

// A kind in neither this set nor the attack set, such as None, has no opponent: its title is empty
// and its id 0.
bool IsDefendKind(Kinds k) {
  return k == Kinds::Defend || k == Kinds::RevengeDefend || k == Kinds::ResourceIslandDefend;
}
bool IsAttackKind(Kinds k) { return k == Kinds::Attack || k == Kinds::ResourceIslandAttack; }

void ShowBattleChange(std::int32_t value, const Engine::Ref<DigiImageGroup>& digits,
                      const Engine::Ref<Engine::SceneObject>& icon) {
  // Zero blanks the digits as well as hiding the icon, so a reused row does not keep the number of
  // an earlier display.
  if (auto* d = digits.Get()) d->UpdateText(value != 0 ? SignedChangeText(value) : std::string());
  TabSetShown(icon, value != 0);
}

}  // namespace

int NotifyRowCount(std::size_t count) {
  const auto match = Model::MatchConfig::Default();
  // Without a match config there is no cap. A negative maximum is raised to 0 before the cast,
  // which would otherwise turn it into a huge unsigned bound. With 30 entries, a maximum of 20
  // gives 20 rows and -1 gives none.
  const std::size_t bound = match ? static_cast<std::size_t>(std::max(match->NotifyItemMax, 0)) : count;
  return static_cast<int>(std::min(count, bound));
}

std::int64_t BattleRowOpponentId(const Model::BattleNotifyItem& d) {
  if (!d.Replay) return 0;
  // In a replay PlayerId is the attacker's side and DefenderId the other, so whoever defended
  // faces PlayerId and whoever attacked faces DefenderId.
  if (IsDefendKind(d.BattleType)) return d.Replay->PlayerId;
  if (IsAttackKind(d.BattleType)) return d.Replay->DefenderId;
  return 0;
}

std::string BattleRowOpponentTitle(const Model::BattleNotifyItem& d) {
  if (!d.Replay) return {};
  const auto& r = *d.Replay;
  // Names are escaped, so markup typed into one appears as text instead of styling the row.
  if (IsDefendKind(d.BattleType)) return StringHelper::EscapeRichText(r.GetPlayerDisplayName());
  if (!IsAttackKind(d.BattleType)) return {};
  const std::string name = r.GetDefenderDisplayName();
  if (r.DefenderId != 0) return StringHelper::EscapeRichText(name);
  // A defender with id 0 is no player, and its name may be an NPC's number: "12" parses and
  // becomes the name of NPC 12, while "Mia" does not parse and is shown as it stands.
  std::int32_t npc = 0;
  if (Vessa::ParseIntegerText(name, npc) == Vessa::IntegerTextResult::Ok)
    return StringHelper::EscapeRichText(Vavovi::Client::TextHelper::GetNpcName(npc));
  return StringHelper::EscapeRichText(name);
}

// ---- row ----------------------------------------------------------------------

const Engine::FieldTable& Gui_Item_BattleBehavior::Fields() {
  using C = Gui_Item_BattleBehavior;
  using Engine::Field;
  // Built on the first call and shared by all rows.
  static const Engine::FieldTable table({
      Field("Title", &C::Title),
      Field("Name", &C::Name),
      Field("Time", &C::Time),
      Field("Level", &C::Level),
      Field("RankNum", &C::RankNum),
      Field("TowerCount", &C::TowerCount),
      Field("RankIncrementNum", &C::RankIncrementNum),
      Field("GoldIncrementNum", &C::GoldIncrementNum),
      // A row may show no ring change.
      Field("RingIncrementNum", &C::RingIncrementNum).Optional(),
      Field("DiamondIncrementNum", &C::DiamondIncrementNum),
      Field("TowerIconGroup", &C::TowerIconGroup),
      Field("GetRank", &C::GetRank),
      Field("GoldIcon", &C::GoldIcon),
      Field("RingIcon", &C::RingIcon).Optional(),
      Field("DiamondIcon", &C::DiamondIcon),
      Field("Hotpot", &C::Hotpot),
      Field("HotpotType", &C::HotpotType),
      Field("Star", &C::Star),
      Field("RevengeBtn", &C::RevengeBtn),
      Field("RevengeButton", &C::RevengeButton),
      Field("CharacterInfoBtn", &C::CharacterInfoBtn),
      Field("ReplayButton", &C::ReplayButton),
      Field("ShareButton", &C::ShareButton),
  });
  return table;
}

// The record's place in the cache's list is the group's word, no scene key.
void Gui_Item_BattleBehavior::CopyRunState(const Gui_Item_BattleBehavior& o) { Index = o.Index; }

void Gui_Item_BattleBehavior::UpdateDisplayOnStart() {
  // The taps hold the row by handle: a tap reaching a destroyed row does
  // nothing.
  const Engine::Ref<Gui_Item_BattleBehavior> self = GetRefAs<Gui_Item_BattleBehavior>();
  // Ties one tap method to one button; a button the scene lacks is skipped.
  auto bind = [&](const Engine::Ref<Engine::Button>& button, void (Gui_Item_BattleBehavior::*tap)()) {
    if (auto* b = button.Get())
      b->OnClick.Add([self, tap] {
        if (auto* me = self.Get()) (me->*tap)();
      });
  };
  bind(CharacterInfoBtn, &Gui_Item_BattleBehavior::OnCharacterInfoClick);
  bind(ReplayButton, &Gui_Item_BattleBehavior::OnReplayClick);
  bind(ShareButton, &Gui_Item_BattleBehavior::OnShareClick);
  // RevengeButton takes the tap, while RevengeBtn is the object UpdateDisplay shows or hides.
  bind(RevengeButton, &Gui_Item_BattleBehavior::HandleRevenge);
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_Item_BattleBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& d = DisplayedData();
  if (!d) return;
  // A notification without its replay shows its changes and time, and no
  // opponent: there is nobody to name.
  const auto& r = d->Replay;
  // Read once, so the revenge check and the elapsed time below use the same moment.
  const Vessa::DateTime now = TabServerNow();

  const std::int32_t towers = r ? r->TowerCount : 0;
  if (auto* t = TowerCount.Get()) t->UpdateText(std::to_string(towers));
  TabSetShown(TowerIconGroup, towers > 0);

  // The holder, its key and the key's text may each be missing; the lookup is made only when all
  // three are there.
  const bool hasHotpot = d->Hotpot && d->Hotpot->Hotpot && !d->Hotpot->Hotpot->empty();
  const auto info = hasHotpot ? d->Hotpot->GetHotpotObject() : nullptr;
  // An unknown hotpot key has no type or picture to show: it is hidden.
  TabSetShown(HotpotType, info != nullptr);
  TabSetShown(Hotpot, info != nullptr);
  if (info) {
    if (auto* type = HotpotType.Get()) type->UpdateIndex(static_cast<int>(info->Type));
    if (auto* image = Hotpot.Get()) {
      const std::string path = std::string(Vavovi::ResPathHelper::Path_Hotpot) +
                               Vavovi::Client::CardHelper::GetHotpotRes(true, info->ImageKey.value_or(""));
      // A picture that fails to load costs only the picture: the exception becomes a warning and
      // the rest of the row is still filled.
      try {
        if (auto sprite = Vessa::Rez::RezBehaviour::Produce<Vavovi::SpriteResource>(path)) image->SetSprite(sprite->Sprite);
      } catch (const std::exception& e) {
        Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Battle row hotpot : ") + e.what()));
      }
      if (auto* tip = image->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>())
        tip->text = info->Name;
    }
  }

  TabSetShown(RevengeBtn, d->CanRevenge(now));

  const std::int32_t star = r ? r->Star : 0;
  TabSetShown(Star, star != 0);
  // Stars count from 1 and pictures from 0, so three stars pick index 2; zero stars hide the image
  // above instead of asking for index -1.
  if (star != 0)
    if (auto* s = Star.Get()) s->UpdateIndex(star - 1);

  if (r && (IsDefendKind(d->BattleType) || IsAttackKind(d->BattleType))) {
    const bool defend = IsDefendKind(d->BattleType);
    const std::string title = BattleRowOpponentTitle(*d);
    if (auto* t = Title.Get()) t->SetText(title);
    // Red marks a battle the player lost: as defender when the attacker won, as attacker when the
    // attacker did not win.
    const bool red = defend ? d->AttackerWin : !d->AttackerWin;
    std::string sentence;
    if (defend) sentence = d->AttackerWin ? ClientText::DefendFail() : ClientText::DefendSuccess();
    else sentence = d->AttackerWin ? ClientText::ChallengeSuccess() : ClientText::ChallengeFail();
    if (auto* n = Name.Get()) {
      n->SetColor(red ? kBattleRowRed : kBattleRowWhite);
      // The title is already escaped here, so the sentence can take it directly.
      n->SetText(Vessa::Format(sentence, {title}));
    }
    // Rank and level are the opponent's, chosen by the same rule as in BattleRowOpponentId.
    if (auto* rank = RankNum.Get()) rank->UpdateText(std::to_string(defend ? r->PlayerRank : r->DefenderRank));
    if (auto* level = Level.Get()) level->UpdateText(std::to_string(defend ? r->PlayerCharLevel : r->DefenderCharLevel));
  }
  // Kept for OnCharacterInfoClick, which relies on these two values from the last display instead
  // of reading the record again.
  hasBriefInfo_ = d->BattleType != Kinds::None;
  briefInfoId_ = BattleRowOpponentId(*d);

  if (auto* t = Time.Get()) t->SetText(Vavovi::Client::DateTimeHelper::GetNowSpanString(d->Time, now));

  ShowBattleChange(d->GoldMod, GoldIncrementNum, GoldIcon);
  ShowBattleChange(d->RankMod, RankIncrementNum, GetRank);
  // The ring fields are optional, so the change is shown only where the scene supplies both.
  if (RingIcon.Get() && RingIncrementNum.Get()) ShowBattleChange(d->RingMod, RingIncrementNum, RingIcon);
  ShowBattleChange(d->DiamondMod, DiamondIncrementNum, DiamondIcon);
  if (d->DiamondMod != 0)
    if (auto* icon = DiamondIcon.Get())
      if (auto* tip = icon->GetComponentInChildren<Vessa::Extensions::Tessel::TooltipTrigger>(true))
        tip->text = ClientText::DefendScoreDown();

  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  // Sharing needs a guild, a connection to the guild server and a stored replay to point to.
  // OnShareClick checks only the storage id again.
  const bool share = cache && cache->Guild() && Vavovi::Zozad::Get().IsInGuildServer.Value() && d->StorageId &&
                     !d->StorageId->empty();
  TabSetShown(ShareButton, share);
}

void Gui_Item_BattleBehavior::OnCharacterInfoClick() {
  if (!hasBriefInfo_) return;
  // With no info service provided, the tap does nothing.
  if (auto info = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IInfoCacheService>())
    info->ShowPlayerInfo(briefInfoId_, false);
}

void Gui_Item_BattleBehavior::OnReplayClick() {
  // The notification carries its own record: it is played from there and
  // never fetched again.
  PlayWatchedReplay(DisplayedData());
}

void Gui_Item_BattleBehavior::OnShareClick() {
  const auto& d = DisplayedData();
  if (d && d->StorageId && !d->StorageId->empty()) Vavovi::Zozad::Get().ShareReplay.Invoke(d->StorageId);
}

void Gui_Item_BattleBehavior::HandleRevenge() {
  const auto& d = DisplayedData();
  if (!d) return;
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  const Engine::Ref<Gui_Item_BattleBehavior> self = GetRefAs<Gui_Item_BattleBehavior>();
  // While the player's battle protection still runs, revenge first asks for a yes. Without cached
  // data there is no end time to compare, and the flow goes straight on.
  if (data && data->BattleProtectEndTime > TabServerNow()) {
    auto vo = std::make_shared<Vavovi::ClientModel::YesNoDialogVo>();
    vo->Message = ClientText::StartBattleNoProtect();
    vo->OnYes = Vavovi::ClientModel::ViewCallback([self] {
      // The answer may come after the row was destroyed; the handle then gives null and nothing is
      // sent.
      if (auto* me = self.Get()) me->OnRevangeClick();
    });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    return;
  }
  OnRevangeClick();
}

void Gui_Item_BattleBehavior::OnRevangeClick() {
  const Engine::Ref<Gui_Item_BattleBehavior> self = GetRefAs<Gui_Item_BattleBehavior>();
  // The hotpot check sits inside the queued action, so it reads the cache when the action runs,
  // not when the player tapped. The row is looked up again for the same reason.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([self] {
    auto* me = self.Get();
    if (!me) return;
    const auto cache = Vavovi::VavoviClientGlobal::DataCache();
    // The second question. A player under protection and with full hotpot slots must say yes twice
    // before the request goes out.
    if (cache && cache->IsHotpotSlotFull()) {
      auto vo = std::make_shared<Vavovi::ClientModel::YesNoDialogVo>();
      vo->Message = ClientText::StartBattleNoHotpot();
      vo->OnYes = Vavovi::ClientModel::ViewCallback([self] {
        if (auto* row = self.Get()) row->RevangeHandle();
      });
      Vessa::Rez::RezMapper::Global()->Handle(vo);
      return;
    }
    me->RevangeHandle();
  }));
}

void Gui_Item_BattleBehavior::RevangeHandle() {
  // Read again at this point, since the questions before it may have taken any length of time and
  // the row may show another record by now.
  const auto& d = DisplayedData();
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  if (!d || !sender) return;
  auto request = std::make_shared<Vavovi::Protocol::RefreshRevenge>();
  // The entry's place in the group's list, not its place on screen: with three entries the top row
  // sends 2.
  request->NotifyItemIndex = Index;
  request->PlayerId = d->Replay ? d->Replay->PlayerId : 0;
  request->Level = d->Level;
  try {
    // The answer reads the data cache, never the row: it may come after
    // the page has gone.
    sender->SendRefreshRevenge(request, Vessa::Networking::NetworkDeliveryMethods::Default, 1)
        ->OnResult(Vessa::Callback<void(const std::shared_ptr<Vavovi::Protocol::RefreshRevengeResult>&)>([](const auto&) {
          const auto cache = Vavovi::VavoviClientGlobal::DataCache();
          const auto data = cache ? cache->Data() : nullptr;
          // Without cached data the setup is called with a null match.
          Vavovi::Game::GamePlays::SetupChallengeBattle(data ? data->CurrentBattleMatch : nullptr);
          Vavovi::Zozad::Get().CloseDoorToGameScene.Invoke();
          Vavovi::Zozad::Get().AddStat.Invoke(Vessa::NullableString("RefreshRevenge"), Vavovi::ObjectMap());
        }))
        .OnError(Vessa::Networking::ErrorHandler([](const std::shared_ptr<Vessa::ErrorResult>& error) {
          if (error) Vessa::Rez::RezMapper::Global()->Handle<Vessa::ErrorResult>(error);
        }));
  } catch (const std::exception& e) {
    // A throw while sending is logged here, so it does not escape into the dialog or queue that
    // called.
    Vessa::Logs::LogError(Vessa::Boxed(std::string("RefreshRevenge : ") + e.what()));
  }
}

// ---- group --------------------------------------------------------------------

void Gui_Group_BattleStateBehavior::PerformDisplay(
    const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& items) {
  // Stored even before the group has started, when UpdateDisplay returns at once; a later display
  // then has the list to work from.
  list_ = items;
  UpdateDisplay();
}

void Gui_Group_BattleStateBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  // The rows are top first, so the row that showed entry i sits at
  // old - 1 - i: each entry keeps its row (and its cards) across displays.
  std::vector<Engine::Ref<Gui_Item_BattleBehavior>> spare = std::move(items_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before rows are
  // added.
  items_.clear();
  const int old = static_cast<int>(spare.size());
  const int n = NotifyRowCount(list_.size());
  // `i` counts entries down from the last shown and `k` counts rows down from the top. With three
  // entries, entry 2 is at the top and entry 0 at the bottom.
  for (int i = n - 1, k = 0; i >= 0; --i, ++k) {
    Gui_Item_BattleBehavior* item = nullptr;
    // Going from 3 rows to 4, entry 3 gives -1 and needs a new row, while entry 2 takes spare[0]
    // and entry 0 takes spare[2]. Going from 4 to 3, entry 2 takes spare[1] and spare[0] is left
    // over.
    if (const int at = old - 1 - i; at >= 0 && spare[static_cast<std::size_t>(at)].Get()) {
      item = spare[static_cast<std::size_t>(at)].Get();
      // Emptying the slot marks the row as taken; otherwise the last loop would destroy a row
      // still in use.
      spare[static_cast<std::size_t>(at)] = {};
    } else {
      item = ItemRefs::ProduceView<Gui_Item_BattleBehavior>("Gui_Item_BattleBehavior", {});
      if (item) {
        item->GetSceneObject().SetParent(&GetSceneObject(), false);
        item->GetTransform().SetLocalScale({1, 1, 1});
      }
    }
    if (!item) continue;
    items_.push_back(item->GetRefAs<Gui_Item_BattleBehavior>());
    Vavovi::Client::GameObjectHelper::ScrollSetActive(item->GetSceneObject(), -9.5f, 9.5f, nullptr, nullptr);
    item->GetTransform().SetLocalPosition({0, kBattleRowTop - kBattleRowStep * static_cast<float>(k), 1});
    // Set together with the record, because RevangeHandle sends both and they must speak of the
    // same entry.
    item->Index = i;
    item->PerformDisplay(list_[static_cast<std::size_t>(i)]);
  }
  // What is still here found no entry. The whole scene object is destroyed, not just the row
  // component.
  for (const auto& s : spare)
    if (auto* item = s.Get()) item->GetWorld().Destroy(&item->GetSceneObject());
  // The height follows the number of entries shown: 4 rows make 460.
  height_ = static_cast<float>(n) * kBattleRowStep;
}

void Gui_Group_BattleStateBehavior::OnUpdate() {
  // Scrolling moves rows without a new display, so which of them are active is decided again on
  // each update. Handles whose row is gone are skipped.
  for (const auto& ref : items_)
    if (auto* item = ref.Get())
      Vavovi::Client::GameObjectHelper::ScrollSetActive(item->GetSceneObject(), -10.0f, 9.5f, nullptr, nullptr);
}

void ProvideBattleRowProducer(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep) {
  // The registration is handed to the caller, who holds it in `keep` and decides when to dispose
  // of it.
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Gui_Item_BattleBehavior>(
      ItemRefs::ViewProducer<Gui_Item_BattleBehavior>("Gui_Item_BattleBehavior")));
}

void RegisterBattleRowRules() {
  auto& hooks = Vavovi::ItemViewProducerHooks();
  // Looked up by address first, so calling this twice does not provide the producer twice.
  if (std::find(hooks.begin(), hooks.end(), &ProvideBattleRowProducer) == hooks.end())
    hooks.push_back(&ProvideBattleRowProducer);
  // Assigned, not appended: a repeated call just replaces the function with an equal one.
  Vavovi::MainScreenMapping().BattleRowNotProvided = [] {
    Vessa::Rez::RezMapper::Global()->DoNotProvide<Gui_Item_BattleBehavior>();
  };
}

}  // namespace VavoviScripts::GuiComponent
