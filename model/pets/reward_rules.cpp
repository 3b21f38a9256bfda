/*
 * Looks up the pet behind each card and leaves the finer check to the pet itself.
 */
#include "model/pets/reward_rules.h"

#include "framework/foundation/errors.h"
#include "model/core/card_records.h"
#include "model/core/model_data.h"
#include "model/core/reward_info.h"
#include "model/pets/pet_info.h"

namespace Vavovi::Model {

void AssertRewardIsValid(const RewardInfo& reward) {
  for (const auto& card : reward.Cards) {
    if (!card) continue;
    const auto pet = ModelData::GetObject<PetInfo>(card->PetCard);
    if (!pet) throw Vessa::InvalidOperationException("PetInfo key is not defined : " + card->PetCard.value_or(""));
    // The key goes along because the pet's error text ends with it.
    pet->AssertIsValid(card->PetCard);
  }
}

}  // namespace Vavovi::Model
