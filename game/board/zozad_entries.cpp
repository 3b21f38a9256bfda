#include "game/board/zozad_entries.h"

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_records.h"

namespace Vavovi::Game {

void BoardZozad::StartGameMode(Model::GameModeEnum mode) {
  Vessa::Rez::RezAction<Model::GameModeEnum>(Vessa::Rez::RezTree::Global(), StartGameModePath).Invoke(mode);
}

void BoardZozad::FinishGameMode(Model::GameModeEnum mode, const std::shared_ptr<DudodGameSimpleStat>& stat) {
  Vessa::Rez::RezAction<Model::GameModeEnum, std::shared_ptr<DudodGameSimpleStat>>(Vessa::Rez::RezTree::Global(),
                                                                                  FinishGameModePath)
      .Invoke(mode, stat);
}

Vessa::NullableString BoardZozad::LevelController() {
  return Vessa::Rez::RezTree::Global()->GetData<Vessa::NullableString>(LevelControllerPath);
}

void BoardZozad::SetLevelController(const Vessa::NullableString& key) {
  if (LevelController() == key) return;
  Vessa::Rez::RezTree::Global()->SetData(LevelControllerPath, key);
}

bool BoardZozad::ManualSkillCasting() {
  return Vessa::Rez::RezTree::Global()->GetData<bool>(ManualSkillCastingPath);
}

}  // namespace Vavovi::Game
