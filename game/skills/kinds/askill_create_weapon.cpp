#include "game/skills/kinds/askill_create_weapon.h"

#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/skills/buff_list.h"
#include "game/skills/kinds/support_kind_host.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

SkillStatusCode ASkill_CreateWeapon::OnDoSkill(DudodBoard& board) {
  std::shared_ptr<Model::StickInfo> info = Info ? Info->GetPetAsStickObject() : nullptr;
  if (!PetItem || !info) return SkillStatusCode::ValueNotValid;
  // The row and the stick keep the card's item and row as the card does;
  // none of them writes either.
  auto item = std::const_pointer_cast<Model::PlayerPetItem>(PetItem);
  if (auto row = SupportKinds::BuffListOf(board, Model::PlayerSides::MySide)) {
    row->RemoveWeaponBuff(std::const_pointer_cast<Model::PetInfo>(Info));
    row->CreateBuff(item, OriginPositionTypes::SkillFocus);
  }
  std::weak_ptr<DudodSkill> weak = weak_from_this();
  std::function<void()> setUp = [weak, alive = std::weak_ptr<char>(board.TurnLifeToken()), target = &board]() {
    const bool boardThere = alive.lock() != nullptr;
    if (boardThere) target->CalculateAbility();
    if (auto self = std::static_pointer_cast<ASkill_CreateWeapon>(weak.lock())) self->FinishSkill();
    if (boardThere) target->UpdateBasicUI(false);
  };
  // The cast ends when the stick is set up; without a stick there is nothing
  // to wait for.
  if (const std::shared_ptr<DudodStick> stick = board.StickMain())
    stick->SetupStick(item, info, true, std::move(setUp));
  else
    setUp();
  return SkillStatusCode::Success;
}

}  // namespace Vavovi::Game
