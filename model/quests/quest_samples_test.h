/*
 * Builds one concrete record for each polymorphic quest base from an integer seed, by specialising
 * PolymorphicSample. Each Make allocates a new object, so a caller may change its copy without
 * touching another sample. One or two fields follow the seed and the rest are fixed, which means
 * equal seeds give equal content.
 */
#pragma once
// The filled records the family checks put in the quest family's polymorphic
// fields (icons, conditions, completions, reward strategies), and in level
// conditions: one concrete kind each. Test code only.
#include <memory>

#include "model/core/record_conformance_test.h"
#include "model/pets/level_condition_sample_test.h"
#include "model/quests/client_conditions.h"
#include "model/quests/quest_completions.h"
#include "model/quests/quest_icons.h"
#include "model/quests/reward_strategies.h"
#include "model/quests/server_conditions.h"

namespace Vavovi::Model::Conformance {

template <>
struct PolymorphicSample<QuestModel::QuestIcon> {
  static std::shared_ptr<QuestModel::QuestIcon> Make(int seed) {
    auto icon = std::make_shared<QuestModel::QuestIcon_Hotpot>();
    icon->Type = HotpotTypes::Gold;
    // The remainder plus one stays within 1 to 3 for seeds from zero up, so the number is never 0;
    // seed 5 gives 5 % 3 + 1 = 3.
    icon->Rare = static_cast<RareValue>(seed % 3 + 1);
    return icon;
  }
};

template <>
struct PolymorphicSample<QuestModel::ClientQuestCondition> {
  static std::shared_ptr<QuestModel::ClientQuestCondition> Make(int seed) {
    auto c = std::make_shared<ClientCondition_PopFood>();
    // Runs from 1 to 6 and then repeats, so seeds 2 and 8 both give 3.
    c->Food = static_cast<PetFoodType>(seed % 6 + 1);
    c->Intent = PopIntent::Skill;
    return c;
  }
};

template <>
struct PolymorphicSample<QuestModel::ServerQuestCondition> {
  static std::shared_ptr<QuestModel::ServerQuestCondition> Make(int seed) {
    auto c = std::make_shared<ServerCondition_WinWithDishMade>();
    // Takes the seed whole, so two different seeds always give different records here.
    c->DishCount = seed;
    c->CrossDish = true;
    return c;
  }
};

template <>
struct PolymorphicSample<QuestModel::QuestCompletion> {
  static std::shared_ptr<QuestModel::QuestCompletion> Make(int seed) {
    auto c = std::make_shared<QuestCompletion_UnlockProfession>();
    // Cycles through 1 to 5; seed 9 gives 9 % 5 + 1 = 5.
    c->Profession = static_cast<CardProfession>(seed % 5 + 1);
    return c;
  }
};

template <>
struct PolymorphicSample<QuestModel::RewardStrategy> {
  static std::shared_ptr<QuestModel::RewardStrategy> Make(int seed) {
    auto s = std::make_shared<RewardStrategy_AvgCardLib>();
    // Only this number varies with the seed; the library list and configuration key are the same
    // in each sample.
    s->TypeCount = seed;
    s->Libs = {"lib"};
    s->NewCardConfig = "rate";
    return s;
  }
};

}  // namespace Vavovi::Model::Conformance
