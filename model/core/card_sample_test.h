#pragma once
// The filled card the family checks put in a polymorphic `Card` field: a pet
// card, the one kind every folder that holds cards can build. Test code only.
#include <memory>
#include <string>

#include "model/core/card_records.h"
#include "model/core/record_conformance_test.h"

namespace Vavovi::Model::Conformance {

template <>
struct PolymorphicSample<Card> {
  static std::shared_ptr<Card> Make(int seed) {
    auto pet = std::make_shared<CardPet>();
    pet->Pet = "pet-" + std::to_string(seed);
    return pet;
  }
};

}  // namespace Vavovi::Model::Conformance
