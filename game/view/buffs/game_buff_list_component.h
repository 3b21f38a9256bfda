#pragma once
// A side's row of buffs on screen: it makes the row's model (DudodBuffList)
// and a buff view for every new buff or shield, flies new buffs in and lays
// the row out, slot i at (StepOffset x i, 0, 0). The model holds this
// component weakly, so a row that has gone reads as absent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "game/skills/buff_list.h"
#include "game/skills/buff_views.h"
#include "game/view/board_view/board_view_parts.h"
#include "game/view/buffs/buff_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class GameBuffComponent;
class SpriteLibraryComponent;

class GameBuffListComponent final : public Engine::ComponentBase<GameBuffListComponent>,
                                    public IBuffListView,
                                    public IBoardBuffListView {
public:
  GameBuffListComponent() = default;
  // A clone gets a model of its own when first asked: it starts from a
  // fresh component given the declared fields and CopyRunState's.
  GameBuffListComponent(const GameBuffListComponent&) = delete;

  std::string_view TypeName() const override { return "GameBuffListComponent"; }

  float StepOffset = 0;
  std::weak_ptr<IBuffViewBoard> Board;
  Engine::Ref<SpriteLibraryComponent> BuffImageLibrary;
  Model::PlayerSides Side = Model::PlayerSides::MySide;
  Engine::Ref<GameBuffComponent> GameBuffType;

  // IBoardBuffListView.
  std::shared_ptr<DudodBuffList> BuffListMain() const override;
  void SetSide(Model::PlayerSides side) override;
  std::optional<Engine::Vector3> GetBuffGlobalPosition(std::int32_t index) const override;

  // IBuffListView.
  std::shared_ptr<DudodBuff> CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item) override;
  std::shared_ptr<DudodBuff> CreateShield(std::int32_t hp) override;
  void StartBuffReplaceEffect(const std::shared_ptr<DudodBuff>& buff) override;
  void StartBuffEnterEffect(const std::shared_ptr<DudodBuff>& buff, OriginPositionTypes fromPos) override;
  void UpdateBuffPositions(bool tween, float delay, float duration) override;
  IBuffBoard* BoardMain() override;

  // The view of a buff of this row, or null.
  static GameBuffComponent* ViewOf(const DudodBuff& buff);

  // The settings a scene description names (a missing key keeps the field).
  static const Engine::FieldTable& Fields();
  // The board and its sprite library, which the board gives at run time.
  void CopyRunState(const GameBuffListComponent& o);

protected:
  void OnStart() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  GameBuffComponent* NewView();
  bool Gone() const;

  mutable std::shared_ptr<DudodBuffList> buffListMain_;
};

}  // namespace Vavovi::Game
