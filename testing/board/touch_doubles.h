/*
 * Stands in for everything around the stick touch, so that touch code can run without a HUD,
 * tutorial or pointer. A test sets the fields, runs the touch and reads the log; actions are
 * logged, while the questions about buffs, automation and pointer are answered without an entry.
 */
#pragma once
// A double of the stick touch's host: records its calls in the shared call
// log as "Name(args)", answers the weapon buffs, the automation's state and
// the pointer's cell from its fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "game/board/dudod_tile.h"
#include "game/board/stick_touch_host.h"
#include "testing/board/sides_doubles.h"

namespace Vavovi::Game::Testing {

// Holds no board or stick, so its only shared state is the log.
class FakeTouchHost final : public IStickTouchHost {
public:
  // Pass the log of the other doubles to see the touch calls in order among theirs; without it the
  // host writes to a log of its own.
  explicit FakeTouchHost(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  bool MyWeaponBuff = false;
  // Any number above zero counts as having a weapon buff for the defender.
  std::int32_t DefenderWeapons = 0;
  bool AutomationWorking = false;
  // Empty at the start, so GetMouseUVPosition returns no cell until a test sets one. Callers have
  // to handle that case.
  std::optional<Int2> Mouse;

  bool HasWeaponBuff(Model::PlayerSides side) override;
  void RemoveWeaponBuff(Model::PlayerSides side) override;
  std::int32_t WeaponBuffCount(Model::PlayerSides side) override;
  void DefenderStickAttack(std::int32_t index) override;
  void FillEnergyAll(Model::PlayerSides side, std::int32_t count) override;
  void ShakeHud(float strength) override;
  void ShowLostStep() override;
  void ShowNotice(std::string_view textKey, bool small) override;
  void ShowScoreReduce(std::int32_t value) override;
  void ShowHitEffect(std::int32_t u, std::int32_t v, std::int32_t hits) override;
  void CheckShowStickHint() override;
  bool IsStickAutomationWorking() const override { return AutomationWorking; }
  void WrongMoveShake(DudodPiece& piece, float strength, float duration) override;
  void ShakePiece(DudodPiece& piece, float strength) override;
  void ShowSideBlocking(DudodPiece& piece) override;
  std::optional<Int2> GetMouseUVPosition() override { return Mouse; }
  void UpdateMyBorder() override;
  void TutorialRemoveHighlightPosition(std::int32_t u, std::int32_t v) override;
  void TutortialShowPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId,
                                   std::int32_t direction) override;
  void TutorialShowPieceDrag(DudodPiece& from, DudodPiece& to) override;
  void TutorialHighLightPieces(const std::vector<Int2>& positions, Infos::LayerId layerId, bool multiple) override;
};

}  // namespace Vavovi::Game::Testing
