#pragma once
// The shop's two panels of daily rewards, each a list of reward rows:
// - the daily ad rewards: three check points of ads watched today, each
//   claimed in turn, with a line saying how many more ads the next needs;
// - the daily sign-in: one reward a day, claimed after the rewarded ad
//   "ViewAdSign" where ads are on.
// Both hide when ads are off or their feature is off in the shop
// configuration. A claimed reward is shown by the chest opening window.
//
// Sound against the original flow:
// - A claimed daily-ad row stays claimed on screen from the answer on: the
//   player's index only moves with the server's push, so the panel used to
//   redraw the same row claimable and a second press was refused by the
//   server. The answer's index is kept until that push arrives.
//
// Lifetime: request answers and the ad's callback hold the panel by handle.
// A sign-in answer after the panel's destruction still stores the player's
// new index and shows the rewards (both outlive the panel); nothing of the
// panel is reached.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Text;
}
namespace Vavovi::Functions {
struct RewardViewItem;
}

namespace Vavovi {

class ICommonRewardRowView;

class DailyAdsRewardComponent final : public Engine::ComponentBase<DailyAdsRewardComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DailyAdsRewardComponent"; }
  DailyAdsRewardComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  DailyAdsRewardComponent(const DailyAdsRewardComponent&) = delete;

  // The three rows, in check-point order: objects carrying a reward row.
  std::vector<Engine::Ref<Engine::SceneObject>> _rewardItems;
  Engine::Ref<Engine::Text> _descriptionText;

  static constexpr std::int32_t RowCount = 3;

  void UpdateDisplay();
  void RewardItem_RequestClaimReward(const std::shared_ptr<Functions::RewardViewItem>& row);
  ICommonRewardRowView* Row(std::size_t index) const;

  static const Engine::FieldTable& Fields();

  // The index the last answered claim moved to, until the push; tests read it.
  std::optional<std::int32_t> ClaimedIndex() const { return _claimedIndex; }

protected:
  void OnStart() override;

private:
  // The index the last answered claim moved to; cleared by the push.
  std::optional<std::int32_t> _claimedIndex;
};

class DailySignComponent final : public Engine::ComponentBase<DailySignComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DailySignComponent"; }
  DailySignComponent() = default;

  static constexpr const char* AdId = "ViewAdSign";

  // One row per day, in day order.
  std::vector<Engine::Ref<Engine::SceneObject>> _rewardItems;

  void UpdateDisplay();
  void RewardItem_RequestClaimReward(const std::shared_ptr<Functions::RewardViewItem>& row);
  void HandleClaimReward(std::int32_t index, bool ads);
  ICommonRewardRowView* Row(std::size_t index) const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

}  // namespace Vavovi
