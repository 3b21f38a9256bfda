#pragma once
// The season tab of the home page: Gui_Group_SeasonBehavior shows the
// season's levels a page at a time, the season-pass button and the season
// chest; Gui_Item_SeasonLevelRewardBehavior is one level with its free and
// extra rewards, its experience bar and two claim buttons.
//
// The last page may be partial: it is counted, so paging reaches every
// level, and GotoLevel never turns past it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/items/home_page_groups.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/reactive/rez_event_handle.h"
#include "framework/reactive/rez_value.h"
#include "model/config/activity_rewards.h"
#include "model/config/shop_config.h"
#include "model/player/statistics_records.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
class ProgressBarComponent;
class TooltipTrigger;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi {
class CardImageComponent;
}

namespace VavoviScripts::GuiComponent {

// What one level of the ladder shows for the player's progress `sd`, with
// `entry` the level's configuration (null past the end).
struct SeasonLevelLook {
  Vavovi::Model::RewardClaimState Free = Vavovi::Model::RewardClaimState::CanNotClaim;
  Vavovi::Model::RewardClaimState Extra = Vavovi::Model::RewardClaimState::CanNotClaim;
  float Bar = 0;
  // The "{0}/{1}" of the level in progress; empty for every other level.
  std::string Tooltip;
  bool operator==(const SeasonLevelLook&) const = default;
};
SeasonLevelLook SeasonLevelStates(std::int32_t level, const Vavovi::Model::PlayerSeasonData& sd,
                                  const Vavovi::Model::ExperienceRewardItem* entry);
// The last page index of `count` levels at `pageSize` a page, the partial
// last page counted; 0 without levels or page size.
std::int32_t SeasonMaxPageIndex(std::int32_t count, std::int32_t pageSize);

class Gui_Item_SeasonLevelRewardBehavior final
    : public Engine::ComponentBase<Gui_Item_SeasonLevelRewardBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::ExperienceRewardItem>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_SeasonLevelRewardBehavior"; }
  Gui_Item_SeasonLevelRewardBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_SeasonLevelRewardBehavior(const Gui_Item_SeasonLevelRewardBehavior&) = delete;

  Engine::Ref<Engine::SceneObject> IconSpace, IconSpaceEx;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> IconCount, IconCountEx;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> ExpProgress;
  Engine::Ref<Vessa::Extensions::Tessel::TooltipTrigger> ExpToolTip;
  Engine::Ref<Engine::Text> LevelText;
  Engine::Ref<Engine::Button> BtnClaim, BtnClaimEx;
  Engine::Ref<Engine::Image> ImgClaimed, ImgClaimedEx;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> IconEx;

  std::int32_t Level = 0;
  Vessa::Rez::RezEventHandle<std::int32_t>& RequestClaimReward() { return requestClaimReward_; }
  Vessa::Rez::RezEventHandle<std::int32_t>& RequestClaimRewardEx() { return requestClaimRewardEx_; }
  Vavovi::Model::RewardClaimState ClaimState() const { return claimState_->Value(); }
  Vavovi::Model::RewardClaimState ClaimStateEx() const { return claimStateEx_->Value(); }

  void UpdateLevel(std::int32_t level);
  void ResetIcons();
  void UpdateIconEx();
  void ClearDisplay() override;

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_Item_SeasonLevelRewardBehavior& o);

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  // The claim-state visuals of each track on its pictures, buttons and marks.
  void ApplyFreeLook(Vavovi::Model::RewardClaimState state);
  void ApplyExtraLook(Vavovi::Model::RewardClaimState state);

  using ClaimValue = Vessa::Rez::RezValue<Vavovi::Model::RewardClaimState>;
  Engine::Ref<Vavovi::CardImageComponent> icon_, iconEx_;
  std::shared_ptr<ClaimValue> claimState_ = std::make_shared<ClaimValue>(Vavovi::Model::RewardClaimState::CanNotClaim);
  std::shared_ptr<ClaimValue> claimStateEx_ = std::make_shared<ClaimValue>(Vavovi::Model::RewardClaimState::CanNotClaim);
  Vessa::Rez::RezEventHandle<std::int32_t> requestClaimReward_, requestClaimRewardEx_;
};

class Gui_Group_SeasonBehavior final
    : public Engine::ComponentBase<Gui_Group_SeasonBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::PlayerSeasonData>>,
      public ISeasonGroup {
public:
  std::string_view TypeName() const override { return "Gui_Group_SeasonBehavior"; }
  Gui_Group_SeasonBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Group_SeasonBehavior(const Gui_Group_SeasonBehavior&) = delete;

  std::vector<Engine::Ref<Gui_Item_SeasonLevelRewardBehavior>> LevelRewardItems;
  Engine::Ref<Engine::Button> BtnSeasonPass, BtnLevelPrevious, BtnLevelNext, ChestClaimButton, ChestPreviewButton;
  Engine::Ref<Engine::SceneObject> InventoryItemSpace;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> InventoryItemNum;
  Engine::Ref<Engine::Image> ChestItemOkIcon;
  std::int32_t PageIndex = 0;

  void UpdateDisplay() override;
  void GotoLevel(int level) override;
  std::int32_t GetMaxPageIndex() const;
  void UpdateLevelReward();
  void UpdateChest();
  void NextPage();
  void PreviousPage();
  void Item_RequestClaimReward(std::int32_t level);
  void Item_RequestClaimRewardEx(std::int32_t level);
  void HandleClaimRewardExInteral(std::int32_t level);
  void HandleChestClaim();
  void OnSeasonPassClick();
  void OnChestPreviewClick();

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_Group_SeasonBehavior& o);

protected:
  void UpdateDisplayOnStart() override;

private:
  void SendLevelClaim(std::int32_t level, bool extra);

  std::int32_t maxPageIndex_ = 0;
  Engine::Ref<Vavovi::CardImageComponent> chestItemIcon_;
  Engine::Vector3 okIconScale_{1, 1, 1};
};

}  // namespace VavoviScripts::GuiComponent
