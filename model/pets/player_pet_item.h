#pragma once
// A pet card as a player owns it. Wire and data files depend on the field
// order, the wire names and the enumerator values: never reorder or rename.
#include <cstdint>
#include <memory>
#include <tuple>

#include "framework/foundation/datetime.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {

struct PlayerPetItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Pet;
  std::int32_t Version = 0;
  std::int32_t Level = 0;
  std::int32_t CardNum = 0;
  std::int32_t CardNumTotal = 0;
  bool IsNew = false;
  bool SocialSharedNewCard = false;
  bool SocialInvited = false;
  std::int32_t Strengthen = 0;
  Vessa::DateTime CDStartTimeStamp;
  Vessa::DateTime CDEndTimeStamp;

  static constexpr auto Fields() {
    using Vessa::Field;
    return std::tuple{Field("Pet", &PlayerPetItem::Pet),
                      Field("Version", &PlayerPetItem::Version),
                      Field("Level", &PlayerPetItem::Level),
                      Field("CardNum", &PlayerPetItem::CardNum),
                      Field("CardNumTotal", &PlayerPetItem::CardNumTotal),
                      Field("IsNew", &PlayerPetItem::IsNew),
                      Field("SocialSharedNewCard", &PlayerPetItem::SocialSharedNewCard),
                      Field("SocialInvited", &PlayerPetItem::SocialInvited),
                      Field("Strengthen", &PlayerPetItem::Strengthen),
                      Field("CDStartTimeStamp", &PlayerPetItem::CDStartTimeStamp),
                      Field("CDEndTimeStamp", &PlayerPetItem::CDEndTimeStamp)};
  }

  template <class Target = ::Vavovi::Model::PetInfo>
  std::shared_ptr<Target> GetPetObject() const {
    return ModelData::GetObject<Target>(Pet);
  }
};

}  // namespace Vavovi::Model
