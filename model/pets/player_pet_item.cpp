#include "model/pets/player_pet_item.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerPetItem, "Vavovi.Model.PlayerPetItem", nullptr)

}  // namespace Vavovi::Model
