/*
 * Drives one island site from the cached player data. Start wires the portrait's tap and four
 * quest events; each quest event leads to a full redraw, which reads the cache afresh, picks the
 * locked or open look and asks the portrait for its marks. A tap either reports that the site's
 * time is over or opens the dialogs, then records the ship's new place locally and queues the
 * matching server write. The unlock fade shares the _animating flag with the redraw: while it is
 * set, redraws return early, so the fade alone controls ground and fog.
 */
#include "client/ui/items/site_items.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/ui/items/item_scene_refs.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "client/viewobjects/player_vos.h"
#include "client/viewobjects/tutorial_vos.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/model_data.h"
#include "model/player/game_data.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/site_messages.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Zozad;
namespace ClientModel = Vavovi::ClientModel;
namespace QuestModel = Vavovi::QuestModel;
namespace Protocol = Vavovi::Protocol;

// Built at first use, so a setter that runs during static initialisation still finds a live
// object. It starts out empty, which SendOnIslandChannelTwo reads as no queue.
IslandChannelTwoSend& InstalledIslandSend() {
  static IslandChannelTwoSend send;
  return send;
}

void SiteShow(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
  if (auto* obj = o.Get()) obj->SetActive(shown);
}

void SiteShow(const Engine::Ref<Engine::Image>& c, bool shown) {
  if (auto* img = c.Get()) img->GetSceneObject().SetActive(shown);
}

// Judges time windows by the server's clock from the cache. Without a cache or clock the result is
// a default DateTime, so callers get a value in any case.
Vessa::DateTime SiteNow() {
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  if (cache && cache->ServerTime()) return cache->ServerTime()->RemoteNow();
  return Vessa::DateTime();
}

}  // namespace

void SetIslandChannelTwoSend(IslandChannelTwoSend send) { InstalledIslandSend() = std::move(send); }

void SendOnIslandChannelTwo(std::string kind, std::function<void(Vessa::Callback<void()>)> write) {
  // Works on a copy, so a call that installs another sender midway does not destroy the function
  // being run.
  const IslandChannelTwoSend send = InstalledIslandSend();
  // With no queue installed, nothing waits for the write's end, so it gets a done callback that
  // does nothing.
  if (send) send(std::move(kind), std::move(write));
  else write(Vessa::Callback<void()>([] {}));
}

// Pure function of its five inputs, which lets the mark rules be tested without a scene. With 3
// quests and 1 completed the badge is an important 1; with 3 quests, none completed and no side
// quest it is an ordinary 3.
SiteMarks ComputeSiteMarks(bool hasMainQuest, bool hasShopItems, bool hasSideQuest, std::int32_t quests,
                           std::int32_t completed) {
  SiteMarks marks;
  if (hasMainQuest || hasShopItems) marks.Main = true;
  if (completed == 0) {
    if (hasSideQuest) {
      // The side mark replaces the main mark and hides the badge.
      marks.Side = true;
      marks.Main = false;
    } else if (quests > 0) {
      marks.Badge = quests;
    }
  } else {
    // One completed quest is enough to get here. The side quest is then ignored, the main mark
    // stays as set above, and the badge counts completed quests rather than all of them.
    marks.Badge = completed;
    marks.ImportantBadge = true;
  }
  return marks;
}

const Engine::FieldTable& Gui_SiteBehavior::Fields() {
  using C = Gui_SiteBehavior;
  using Engine::Field;
  // SiteId is the one required field. The scene handles may stay empty, because each use in this
  // file checks the handle first.
  static const Engine::FieldTable table({
      Field("SiteId", &C::SiteId).Required(),
      Field("Npc", &C::Npc),
      Field("UnlockedObjects", &C::UnlockedObjects),
      Field("Background", &C::Background),
      Field("LockedFog", &C::LockedFog),
      Field("ShipPosition", &C::ShipPosition),
  });
  return table;
}

// Looks the portrait up anew on each call and returns the first component that implements the
// interface, or null. Callers must check for null.
INpcIconView* Gui_SiteBehavior::NpcView() const {
  if (auto* npc = Npc.Get())
    for (auto* c : npc->GetComponents<Engine::Component>())
      if (auto* view = dynamic_cast<INpcIconView*>(c)) return view;
  return nullptr;
}

void Gui_SiteBehavior::OnCreate() {
  ViewBehaviour::OnCreate();
  const Engine::Ref<Gui_SiteBehavior> self = GetRefAs<Gui_SiteBehavior>();
  Listeners += Zozad::Get().GuiOpenIsland.AddActionListener(Vessa::Callback<void()>([self] {
    auto* me = self.Get();
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    if (!me || !cache || !cache->Data()) return;
    const auto& ship = cache->Data()->ShipPosition;
    // The portrait is highlighted on opening the island only where the ship is docked, and only if
    // a completed quest waits there.
    if (!ship || ship->Type != QuestModel::ShipPositionTypes::Site || ship->Key.value_or("") != me->SiteId) return;
    const auto quests = cache->GetQuestsBySite(Vessa::NullableString(me->SiteId));
    const bool anyCompleted =
        std::any_of(quests.begin(), quests.end(), [](const auto& q) { return q && q->GetIsCompleted(); });
    if (!anyCompleted) return;
    if (auto* npc = me->NpcView()) npc->HighlightEffect();
  }));
}

void Gui_SiteBehavior::UpdateDisplayOnStart() {
  const Engine::Ref<Gui_SiteBehavior> self = GetRefAs<Gui_SiteBehavior>();
  // Subscribes to the portrait that Npc names at this moment; one assigned later gets no tap
  // listener from here.
  if (auto* npc = NpcView())
    Listeners += npc->NpcButtonClicked().AddListener(Vessa::Callback<void()>([self] {
      if (auto* me = self.Get()) me->HandleButtonClick();
    }));
  auto& z = Zozad::Get();
  // The quest id is ignored: a change to any quest redraws this site, whichever site owns the
  // quest.
  const auto redraw = [self](const Vessa::NullableString&) {
    if (auto* me = self.Get()) me->UpdateDisplay();
  };
  using Redraw = Vessa::Callback<void(const Vessa::NullableString&)>;
  Listeners += z.QuestAdded.AddActionListener(Redraw(redraw));
  Listeners += z.QuestRemoved.AddActionListener(Redraw(redraw));
  Listeners += z.QuestCompleted.AddActionListener(Redraw(redraw));
  Listeners += z.QuestIsNewUpdated.AddActionListener(Redraw(redraw));
  // A fade already under way needs its fog, so the starting look is applied only when none runs.
  if (!_animating) {
    SiteShow(LockedFog, false);
    if (auto* npc = NpcView()) npc->SetNpcLightVisible(false);
  }
  ViewBehaviour::UpdateDisplayOnStart();
}

void Gui_SiteBehavior::UpdateDisplay() {
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  // A pass before start, without player data or during the unlock fade is dropped, not queued.
  if (!IsStarted() || !cache || !cache->Data() || _animating) return;
  auto* npc = NpcView();
  if (npc) {
    // Clears every mark first, since the code below only turns marks on. A locked site therefore
    // ends with none.
    npc->HideNumTips();
    npc->HideQuest();
    npc->SetNewIconVisible(false);
  }
  const Vessa::NullableString id(SiteId);
  const auto info = Vavovi::Model::ModelData::GetObject<QuestModel::SiteInfo>(id);
  if (!info) return;
  const std::string npcName = info->SiteNpc.value_or("");
  // An empty name is logged but the pass goes on; only the notice at the end is left out.
  if (npcName.empty()) Vessa::Logs::LogError(Vessa::Boxed("Site npc is empty : " + SiteId));
  if (npc) npc->UpdateNpcIcon(npcName, true);
  const auto now = SiteNow();
  // A site counts as locked if it was never opened or if its time window is over.
  const bool locked = !cache->GetIsSiteOpened(id) || cache->GetIsSiteOutOfTime(id, now);
  if (locked) {
    // Exactly one of ground and fog is shown for a locked site, chosen by FogEnabled.
    SiteShow(Background, !info->FogEnabled);
    SiteShow(LockedFog, info->FogEnabled);
    if (npc) npc->IconObject().SetActive(false);
    SiteShow(UnlockedObjects, false);
  } else {
    SiteShow(Background, true);
    SiteShow(LockedFog, false);
    if (npc) npc->IconObject().SetActive(true);
    SiteShow(UnlockedObjects, true);
    const auto quests = cache->GetQuestsBySite(id);
    const auto n = cache->GetQuestCountBySide(id);
    const auto c = static_cast<std::int32_t>(
        std::count_if(quests.begin(), quests.end(), [](const auto& q) { return q && q->GetIsCompleted(); }));
    const auto siteItem = cache->GetSiteItem(id);
    const bool shop = siteItem && !siteItem->ShopItems.empty();
    // The portrait calls below test the main condition again instead of reading marks.Main. With a
    // main and a side quest, marks.Main is false, yet ShowMainQuest still runs and ShowSideQuest
    // then takes over.
    const auto marks = ComputeSiteMarks(cache->ContainsMainQuest(id), shop, cache->ContainsSideQuest(id), n, c);
    if (npc) {
      // The calls in the order the marks build up: a later one takes the
      // badge or the quest mark over.
      if (cache->ContainsMainQuest(id) || shop) npc->ShowMainQuest();
      if (marks.Side) npc->ShowSideQuest(*info);
      if (marks.Badge > 0) npc->UpdateNumTips(marks.Badge, marks.ImportantBadge);
      // Quests in location mode do not raise the new mark. A new quest whose record cannot be
      // found does.
      const bool anyNew = std::any_of(quests.begin(), quests.end(), [](const auto& q) {
        if (!q || !q->IsNew) return false;
        const auto qi = q->GetQuestObject();
        return !(qi && qi->LocationMode);
      });
      if (anyNew) npc->SetNewIconVisible(true);
    }
  }
  // Sent for locked and open sites alike, after the portrait has its final look, so whoever copies
  // the portrait reads the finished state.
  if (!npcName.empty()) Zozad::Get().GuiOnNpcIconUpdated.Invoke(Vessa::NullableString(npcName));
}

void Gui_SiteBehavior::HandleButtonClick() {
  const Vessa::NullableString id(SiteId);
  const auto info = Vavovi::Model::ModelData::GetObject<QuestModel::SiteInfo>(id);
  if (!info) {
    Vessa::Logs::LogError(Vessa::Boxed("Site not found : " + SiteId));
    return;
  }
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  auto mapper = Vessa::Rez::RezMapper::Global();
  const auto siteItem = cache ? cache->GetSiteItem(id) : nullptr;
  // Leaves before the clicked site is stored or the ship moves, so the message is the tap's only
  // effect.
  if (siteItem && siteItem->GetIsOutOfTime(SiteNow())) {
    auto ok = std::make_shared<ClientModel::OkDialogVo>();
    ok->Message = Vavovi::Client::ClientText::Msg_SiteOutOfTime();
    mapper->Handle(ok);
    return;
  }
  auto& z = Zozad::Get();
  // Stored before the controller event, so a listener to that event already reads this site.
  z.LastClickedSite.SetValue(id);
  z.DoControllerEvent.Invoke(Vessa::NullableString(std::string(Vavovi::Functions::GuiTypes::SiteClicked)));

  std::vector<std::shared_ptr<QuestModel::PlayerQuest>> candidates;
  if (cache)
    for (const auto& q : cache->GetQuestsBySite(id)) {
      // An intro is offered only for quests that are new, not completed and have both a record and
      // an intro entry.
      if (!q || q->GetIsCompleted() || !q->IsNew) continue;
      const auto qi = q->GetQuestObject();
      if (qi && qi->GetSiteIntroDialogObject()) candidates.push_back(q);
    }
  // Newest first; among equal start times the site's own order holds.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a->StartTime.Ticks() > b->StartTime.Ticks(); });
  auto siteVo = std::make_shared<ClientModel::SiteDialogVo>();
  siteVo->Site = info;
  std::shared_ptr<Vavovi::Functions::DialogSequenceInfo> intro;
  // The quest record needs no null check here because the filter above admitted only quests that
  // have one. Only the first candidate is tried; if its intro is not a dialog sequence, the site
  // dialog opens directly.
  if (!candidates.empty())
    intro = Vavovi::Model::ModelData::GetObject<Vavovi::Functions::DialogSequenceInfo>(
        candidates.front()->GetQuestObject()->SiteIntroDialog);
  if (intro) {
    auto dialog = std::make_shared<ClientModel::DialogSequenceVo>();
    dialog->Dialog = intro;
    // The callback owns the site dialog's data, so the dialog can open after the intro even if
    // this component is gone.
    dialog->CallBack = ClientModel::ViewCallback([siteVo] { Vessa::Rez::RezMapper::Global()->Handle(siteVo); });
    mapper->Handle(dialog);
  } else {
    mapper->Handle(siteVo);
  }

  if (!cache || !cache->Data()) return;
  // A reference into the cache, so the assignment below changes the shared player data itself.
  auto& ship = cache->Data()->ShipPosition;
  if (ship && ship->Type == QuestModel::ShipPositionTypes::Site && ship->Key.value_or("") == SiteId) return;
  auto position = std::make_shared<QuestModel::ShipPositionItem>();
  position->Type = QuestModel::ShipPositionTypes::Site;
  position->Key = SiteId;
  // The cache is updated before the server answers, so a second tap finds the ship here and sends
  // nothing.
  ship = position;
  // Copied because the write may start later from a queue, when this component may no longer
  // exist.
  const std::string site = SiteId;
  // Each path through the write must call done: missing sender, result, error and exception. A
  // path without it would hold up the queue behind this request.
  SendOnIslandChannelTwo("UpdateShipPosition", [site](Vessa::Callback<void()> done) {
    const auto& sender = Vavovi::VavoviClientGlobal::Sender();
    if (!sender) {
      done();
      return;
    }
    auto write = std::make_shared<Protocol::UpdateShipPosition>();
    write->Type = QuestModel::ShipPositionTypes::Site;
    write->Key = site;
    try {
      sender->SendUpdateShipPosition(write, Vessa::Networking::NetworkDeliveryMethods::Default, 2)
          ->OnResult(Vessa::Callback<void(const std::shared_ptr<Protocol::EmptyResult>&)>(
              [done](const std::shared_ptr<Protocol::EmptyResult>&) { done(); }))
          .OnError(Vessa::Networking::ErrorHandler([done](const std::shared_ptr<Vessa::ErrorResult>&) { done(); }));
    } catch (const std::exception& e) {
      Vessa::Logs::LogError(Vessa::Boxed(std::string("UpdateShipPosition : ") + e.what()));
      done();
    }
  });
  z.ShipPositionUpdated.Invoke();
}

void Gui_SiteBehavior::DoSiteUnlockAnimation() {
  auto* background = Background.Get();
  auto* fog = LockedFog.Get();
  if (!background || !fog) return;
  auto& tweens = GetWorld().Tweens();
  // Finds tweens of an earlier run through the target object set below, so two fades never compete
  // for one image.
  tweens.Kill(&background->GetSceneObject());
  tweens.Kill(&fog->GetSceneObject());
  // Lifts the guard for one redraw, which brings the portrait and unlocked objects to the current
  // state, then sets it again.
  _animating = false;
  UpdateDisplay();
  _animating = true;
  // The redraw has just hidden the fog of an open site, so both images are switched on again for
  // the cross-fade.
  background->GetSceneObject().SetActive(true);
  fog->GetSceneObject().SetActive(true);
  background->SetColor({1, 1, 1, 0});
  fog->SetColor({1, 1, 1, 1});
  Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("UI_SiteUnlock")));
  auto appear = Engine::Tweens::Fade(*background, 1, 1);
  appear->SetEase(Engine::Ease::Linear);
  appear->SetDelay(0.5f);
  appear->SetTarget(background->GetSceneObject().GetRef());
  auto clear = Engine::Tweens::Fade(*fog, 0, 1);
  clear->SetEase(Engine::Ease::Linear);
  clear->SetDelay(0.5f);
  clear->SetTarget(fog->GetSceneObject().GetRef());
  const Engine::Ref<Gui_SiteBehavior> self = GetRefAs<Gui_SiteBehavior>();
  // Both fades share delay and length, so the fog's end at 1.5 seconds (0.5 wait plus 1 fade)
  // stands for both. Hiding the fog and lowering the flag lets redraws through again.
  clear->OnComplete([self] {
    auto* me = self.Get();
    if (!me) return;
    SiteShow(me->LockedFog, false);
    me->_animating = false;
  });
}

void Gui_SiteBehavior::DoSiteHighlightAnimation() {
  if (auto* npc = NpcView()) npc->HighlightEffect();
}

}  // namespace VavoviScripts::GuiComponent
