#pragma once
// The abstract bases that quest and site configuration hold polymorphically,
// and the record that wraps a reward strategy with its icon. None of the
// bases is registered: a field typed by one holds a concrete kind and is
// written with the kind's full type name in front of its fields, so data
// that names a base itself cannot be read.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/quests/fwd.h"

namespace Vavovi::QuestModel {

// A condition tested on the device against battle events. It keeps no
// state between calls: what it counted lives in the player's quest progress.
struct ClientQuestCondition : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

  // The event names the listeners register the condition under; no name
  // twice. Read once, when a quest is registered.
  virtual std::vector<std::string> EventKeys() const { return {}; }
  // The progress increment for one event raised under one of EventKeys; 0
  // for none.
  virtual std::int32_t CheckCondition(const Vessa::FunctionContext& context) const;
  // The condition's description for a condition item whose target is
  // valueMax.
  virtual std::string GetText(std::int32_t valueMax) const;

protected:
  ClientQuestCondition() = default;
};

// A condition the game server evaluates; the client only describes it and
// asks CheckIsComplated (the other operations are never called here).
struct ServerQuestCondition : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

  virtual std::vector<std::string> EventKeys() const { return {}; }
  virtual bool ActualValueMode() const { return false; }
  virtual std::int32_t CheckCondition(Model::GameDataCache* cache, const Vessa::FunctionContext& context) const;
  virtual bool CheckIsComplated(Model::GameDataCache* cache) const;
  virtual std::string GetText(std::int32_t valueMax) const;

protected:
  ServerQuestCondition() = default;
};

// An effect played after a quest's claim; index is its place in
// QuestInfo.Completions, counted over the whole list.
struct QuestCompletion : Vessa::RootObject {
  VESSA_DECLARE_TYPE()

  virtual void DoCompletion(Model::GameDataCache* dataCache, std::int32_t index) const = 0;

protected:
  QuestCompletion() = default;
};

// Which picture stands for a quest or a reward strategy; a variant is told
// apart by its class alone.
struct QuestIcon : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

protected:
  QuestIcon() = default;
};

// A reward shown with one number beside its icon.
struct RewardStrategy : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

  virtual std::int32_t GetRewardValue() const { return 0; }
  // The reward the strategy gives; null for none. Nothing on the device
  // calls it.
  virtual std::shared_ptr<Model::RewardInfo> RewardCalculate(Model::GameDataCache* cache, float rewardRate) const;

protected:
  RewardStrategy() = default;
};

// No class derives from it and no record refers to it.
struct SiteChestRewardHandler : Vessa::RootObject {
  static constexpr bool AbstractRecord = true;
  VESSA_DECLARE_TYPE()

protected:
  SiteChestRewardHandler() = default;
};

// A reward strategy with its icon, stored by key (quests, site offers, sites
// and the black iron configuration name it).
struct RewardStrategyInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<RewardStrategy> Strategy;  // may be absent
  std::shared_ptr<QuestIcon> Icon;           // may be absent: no picture

  static constexpr auto Fields() {
    return Vessa::FieldList{Vessa::Field("Strategy", &RewardStrategyInfo::Strategy),
                            Vessa::Field("Icon", &RewardStrategyInfo::Icon)};
  }
};

}  // namespace Vavovi::QuestModel
