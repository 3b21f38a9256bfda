#pragma once
// Records that the configuration records link to by key but that belong to
// other record families (level curves and chapters, declared by model/pets;
// the player's save; the quest model's sites and reward strategies). Only
// declared here: the link getters that answer them are templates whose
// target defaults to the declared type, so they are instantiated where the
// caller includes the target's own header.
#include "model/core/linked_records.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {

struct GameData;

}  // namespace Vavovi::Model

namespace Vavovi::QuestModel {

struct SiteInfo;
struct RewardStrategyInfo;

}  // namespace Vavovi::QuestModel
