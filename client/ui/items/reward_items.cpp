/*
 * Draws one reward slot and supplies the claim-state look that the season level widgets reuse. A
 * displayed record reaches UpdateDisplay, which rebuilds the picture and count and then writes
 * claimState_. The listener added at start answers a change of that value by repainting the
 * button, the mark and the badge. Nothing is drawn from a record before the slot has started, and
 * a tap goes back out as an event carrying the displayed row.
 */
#include "client/ui/items/reward_items.h"

#include <vector>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/reward_vo_helper.h"
#include "client/texts/reward_vo.h"
#include "client/ui/items/tab_item_support.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {

namespace {

using Vavovi::Model::RewardClaimState;

}  // namespace

// Each pointer may be null, and the part it stands for is then skipped. A state outside the three
// cases answers false, but by then the button is already hidden and its blink stopped.
bool ApplyClaimStateLook(RewardClaimState state, Vavovi::CardImageComponent* icon, Engine::Button* button,
                         Engine::Image* claimedMark) {
  // The image that blinks is the button's target graphic, or failing that an Image on the button's
  // own object.
  Engine::Image* blink = button ? dynamic_cast<Engine::Image*>(button->TargetGraphic.Get()) : nullptr;
  if (!blink && button) blink = button->GetSceneObject().GetComponent<Engine::Image>();
  if (button) button->GetSceneObject().SetActive(false);
  // The fade below loops without end, so it has to be killed on each change of state, or a second
  // one would run beside it on the next CanClaim.
  if (blink) blink->GetWorld().Tweens().Kill(blink);
  switch (state) {
    case RewardClaimState::CanNotClaim:
      if (icon) icon->SetColor({1, 1, 1, 1});
      if (claimedMark) claimedMark->GetSceneObject().SetActive(false);
      return true;
    case RewardClaimState::Claimed:
      if (icon) icon->SetColor({1, 1, 1, 0.5f});
      if (claimedMark) claimedMark->GetSceneObject().SetActive(true);
      return true;
    case RewardClaimState::CanClaim:
      if (icon) icon->SetColor({1, 1, 1, 1});
      if (claimedMark) claimedMark->GetSceneObject().SetActive(false);
      if (button) button->GetSceneObject().SetActive(true);
      if (blink) {
        // A killed fade can leave the image at any alpha, so it starts again from 1. It then runs
        // 1 to 0 in 0.5 s and back, a full blink per second.
        blink->SetColor({1, 1, 1, 1});
        Engine::Tweens::Fade(*blink, 0, 0.5f)->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
      }
      return true;
  }
  return false;
}

const Engine::FieldTable& Gui_Item_CommonRewardBehavior::Fields() {
  using C = Gui_Item_CommonRewardBehavior;
  using Engine::Field;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const Engine::FieldTable table({
      Field("IconSpace", &C::IconSpace),
      Field("IconCount", &C::IconCount),
      Field("BtnClaim", &C::BtnClaim),
      Field("ImgClaimed", &C::ImgClaimed),
      Field("IconEx", &C::IconEx),
  });
  return table;
}

Vavovi::CardImageComponent* Gui_Item_CommonRewardBehavior::Icon() const { return icon_.Get(); }

void Gui_Item_CommonRewardBehavior::UpdateDisplayOnStart() {
  TabSetShown(BtnClaim, false);
  const Engine::Ref<Gui_Item_CommonRewardBehavior> self = GetRefAs<Gui_Item_CommonRewardBehavior>();
  if (auto* b = BtnClaim.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnClaimClick();
    });
  Listeners += claimState_->AddListener(Vessa::Callback<void(const RewardClaimState&)>([self](const RewardClaimState& s) {
    if (auto* me = self.Get()) me->ShowClaimState(s);
  }));
  // Draws the state already held, which may have been set before the listener existed.
  ShowClaimState(claimState_->Value());
  ViewBehaviourOf::UpdateDisplayOnStart();
}

void Gui_Item_CommonRewardBehavior::ShowClaimState(RewardClaimState state) {
  if (!ApplyClaimStateLook(state, icon_.Get(), BtnClaim.Get(), ImgClaimed.Get())) return;
  if (state == RewardClaimState::CanClaim) {
    // The displayed row can be null here, since the state is also drawn at start without a record.
    const auto& row = DisplayedData();
    TabSetShown(IconEx, row && row->Ads);
  } else {
    TabSetShown(IconEx, false);
  }
}

void Gui_Item_CommonRewardBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& row = DisplayedData();
  if (!row) return;
  // The old picture goes first and its reference is emptied, so the early return for a missing
  // reward leaves no stale picture behind.
  if (auto* old = icon_.Get()) GetWorld().Destroy(&old->GetSceneObject());
  icon_ = {};
  TabSetShown(IconCount, false);
  if (!row->Reward) return;
  auto factory = Get<Vavovi::ICardImageFactory>();
  const auto vo = Vavovi::RewardVoHelper::CreateRewardVo(row->Reward.get());
  if (vo && factory) {
    bool isNew = false;
    if (auto* card = Vavovi::RewardVoHelper::CreateCard(factory.get(), vo.get(), isNew)) {
      if (auto* space = IconSpace.Get()) card->GetSceneObject().SetParent(space, false);
      card->GetTransform().SetLocalPosition({0, 0, 0});
      // The picture lies over the claim button: a tap on it is the slot's.
      std::vector<Engine::Graphic*> graphics;
      card->GetSceneObject().GetComponentsInChildren<Engine::Graphic>(graphics, true);
      for (auto* g : graphics) g->RaycastTarget = false;
      icon_ = card->GetRefAs<Vavovi::CardImageComponent>();
    }
  }
  // A reward with no displayable record shows no picture and no count.
  if (vo) {
    TabSetShown(IconCount, true);
    if (auto* count = IconCount.Get()) count->UpdateText(std::to_string(vo->Count));
  }
  // Set only after icon_ holds the new picture, because the listener colours whatever icon_ refers
  // to.
  claimState_->SetValue(row->ClaimState);
  // Two rows can share a claim state and differ in Ads, so the badge is set from the row itself as
  // well.
  TabSetShown(IconEx, row->Ads && row->ClaimState == RewardClaimState::CanClaim);
}

void Gui_Item_CommonRewardBehavior::ClearDisplay() {
  if (auto* old = icon_.Get()) GetWorld().Destroy(&old->GetSceneObject());
  icon_ = {};
  TabSetShown(IconCount, false);
  TabSetShown(IconEx, false);
  TabSetShown(BtnClaim, false);
  TabSetShown(ImgClaimed, false);
}

void Gui_Item_CommonRewardBehavior::OnClaimClick() {
  // A copy, not a reference: the record stays alive while listeners run, even if one of them
  // displays another row.
  const auto row = DisplayedData();
  if (ClaimState() != RewardClaimState::CanClaim || requestClaimReward_.ListenerCount() == 0) return;
  requestClaimReward_.Invoke(row);
}

}  // namespace VavoviScripts::GuiComponent
