#include "game/skills/kinds/skill_use_last_skill.h"

#include "game/skills/pet_list.h"
#include "game/skills/pet_list_hosts.h"
#include "game/skills/skill_manager.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

Skill_UseLastSkill::~Skill_UseLastSkill() { Detach(); }

std::shared_ptr<DudodSkill> Skill_UseLastSkill::Last(DudodBoard& board) const {
  DudodPetList* list = DudodPetListSides::GetSkillList(board, Side);
  if (!list || !list->LastUsedSkill || list->LastUsedSkill.get() == this) return nullptr;
  return list->LastUsedSkill;
}

void Skill_UseLastSkill::Detach() {
  if (copyFinished_) copyFinished_->Dispose();
  copyFinished_.reset();
  _skill.reset();
}

SkillStatusCode Skill_UseLastSkill::OnCheckSkill(DudodBoard& board) {
  const auto last = Last(board);
  if (!last) return SkillStatusCode::NoLastSkill;
  last->UpdateSeed(Seed());
  return last->CheckSkill(&board);
}

void Skill_UseLastSkill::OnShowSkillAiming(DudodBoard& board) {
  const auto last = Last(board);
  if (!last) return;
  last->UpdateSeed(Seed());
  last->ShowSkillAiming(&board);
}

SkillStatusCode Skill_UseLastSkill::OnDoSkill(DudodBoard& board) {
  const auto last = Last(board);
  if (!last) return SkillStatusCode::NoLastSkill;
  // A copy of another card's use-last-skill would repeat the same last
  // skill again, copy after copy, without end.
  if (dynamic_cast<const Skill_UseLastSkill*>(last.get())) return SkillStatusCode::NoLastSkill;
  Detach();
  retired_.reset();
  _skill = SkillManager::CreateSkill(Side, last->PetItem);
  if (!_skill) return SkillStatusCode::NoLastSkill;
  // Nor is a copy that is itself a use-last-skill cast (a last skill whose
  // pet's kind is this one): it would find the same last skill again.
  if (dynamic_cast<const Skill_UseLastSkill*>(_skill.get())) {
    Detach();
    return SkillStatusCode::NoLastSkill;
  }
  _skill->SkillView = SkillView;
  _skill->PositionType = PositionType;
  std::weak_ptr<DudodSkill> weak = weak_from_this();
  copyFinished_ = _skill->SkillFinished.Add([weak]() {
    if (auto self = std::static_pointer_cast<Skill_UseLastSkill>(weak.lock())) self->OnCopyFinished();
  });
  _skill->UpdateSeed(Seed());
  // Hold the copy for the call: it may finish (and be let go) inside it.
  const auto copy = _skill;
  return copy->CastSkill(&board);
}

void Skill_UseLastSkill::OnUpdateSkillCasting(DudodBoard& board) {
  if (const auto copy = _skill) copy->UpdateSkillCasting(board);
}

void Skill_UseLastSkill::OnCopyFinished() {
  retired_ = _skill;
  Detach();
  FinishSkill();
}

}  // namespace Vavovi::Game
