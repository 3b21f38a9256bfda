// The server's check of a reward bundle's cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/foundation/errors.h"
#include "model/core/card_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/reward_info.h"
#include "model/pets/pet_info.h"
#include "model/pets/reward_rules.h"

namespace Vavovi::Model {
namespace {

std::shared_ptr<CardInstance> Card(const char* key) {
  auto c = std::make_shared<CardInstance>();
  c->PetCard = key;
  c->Count = 1;
  return c;
}

// The two flags are set apart so that each of the pet's refusals can be provoked alone.
std::shared_ptr<PetInfo> Pet(bool enabled, bool abandoned) {
  auto p = std::make_shared<PetInfo>();
  p->Enabled = enabled;
  p->Abandoned = abandoned;
  return p;
}

TEST(RewardCheck, TheFirstBadCardFailsTheBundle) {
  Testing::FakeModelData data;
  data.Add("Pet_ok", Pet(true, false));
  data.Add("Pet_off", Pet(false, false));
  data.Add("Pet_old", Pet(true, true));
  struct Case {
    std::vector<const char*> Cards;
    const char* Error;  // null: valid
  };
  // The mixed lists pin the order: Pet_none stands before the disabled Pet_off, so its error must
  // be the one reported.
  const Case cases[] = {
      {{}, nullptr},
      {{"Pet_ok", "Pet_ok"}, nullptr},
      {{"Pet_ok", "Pet_none", "Pet_off"}, "PetInfo key is not defined : Pet_none"},
      {{"Pet_off", "Pet_old"}, "Pet is not enabled : Pet_off"},
      {{"Pet_old"}, "Pet is abandoned : Pet_old"},
  };
  for (const auto& c : cases) {
    RewardInfo reward;
    for (const char* key : c.Cards) reward.Cards.push_back(Card(key));
    // A null card ends each bundle, so the valid cases also prove that nulls are skipped, even
    // where the list is otherwise empty.
    reward.Cards.push_back(nullptr);
    if (!c.Error) {
      EXPECT_NO_THROW(AssertRewardIsValid(reward));
      continue;
    }
    try {
      AssertRewardIsValid(reward);
      // Reached only when nothing was thrown; it records the failure without stopping the
      // remaining cases.
      ADD_FAILURE() << "no error for " << c.Error;
    } catch (const Vessa::InvalidOperationException& e) {
      // Comparing through std::string checks the text, not the pointers.
      EXPECT_EQ(std::string(c.Error), e.what());
    }
  }
}

}  // namespace
}  // namespace Vavovi::Model
