#pragma once
// The skill that casts again its own side's last cast skill: it builds a
// fresh skill for the pet that cast last, gives it this skill's seed, and
// forwards the cast to that copy until the copy finishes.
#include <memory>

#include "framework/foundation/disposable.h"
#include "game/skills/skill.h"

namespace Vavovi::Game {

class Skill_UseLastSkill final : public DudodSkill {
public:
  ~Skill_UseLastSkill() override;

  bool RequireUndoStickAction() const override { return false; }
  void OnUpdateSkillCasting(DudodBoard& board) override;
  // The copy being cast; null outside a cast.
  const std::shared_ptr<DudodSkill>& Copy() const { return _skill; }

protected:
  Model::SkillStatusCode OnCheckSkill(DudodBoard& board) override;
  void OnShowSkillAiming(DudodBoard& board) override;
  Model::SkillStatusCode OnDoSkill(DudodBoard& board) override;

private:
  // The side's last cast skill, or null when there is none or it is this one.
  std::shared_ptr<DudodSkill> Last(DudodBoard& board) const;
  void Detach();
  void OnCopyFinished();

  std::shared_ptr<DudodSkill> _skill;
  std::shared_ptr<Vessa::IDisposable> copyFinished_;
  // A finished copy is kept until the next install: it is still raising the
  // event that ended it when this skill lets go of it.
  std::shared_ptr<DudodSkill> retired_;
};

}  // namespace Vavovi::Game
