#pragma once
// What the board view reaches of the battle scene's other components (the
// head-up display, the stick view, the pet and buff list views, the goal
// panels) and of the application above the battle (windows, local data,
// the game client, the in-scene level tester). The scene's assembly gives
// the board view these parts; each is held weakly, so a part that has gone
// is skipped rather than reached. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "model/pets/board_enums.h"
#include "platform/engine/math.h"

namespace Engine {
class SceneObject;
}
namespace Vessa {
class Type;
}
namespace Vavovi::Infos {
struct LevelWinCondition;
}
namespace Vavovi::GameSetups {
class DudodGameSetup;
}
namespace Vavovi::Model {
struct BattleMatchInfo;
}

namespace Vavovi::Game {

class DudodBoard;
class DudodStick;
class DudodPetList;
class DudodBuffList;
class DudodPet;
class ILevelGoal;

// The battle head-up display, as far as the board view drives it.
class IBoardIndicator {
public:
  virtual ~IBoardIndicator() = default;
  virtual void Initialize() = 0;
  virtual void HideStickIndicators() = 0;
  virtual void HideStickHintIndicators() = 0;
  virtual void ShowStickFull(bool animate, bool withText) = 0;
  virtual void ShowClickToMoveDown() = 0;
  // The full stick's prompt is up (until the stick indicators hide).
  virtual bool FullIndicatorShown() const = 0;
  virtual void SetReplaySpeedButtonEnabled(bool enabled) = 0;
  virtual void SetWatching(bool watching) = 0;
  virtual void SetSettingButtonVisible(bool visible) = 0;
  virtual void UpdateStickNumVisible(bool visible) = 0;
};

// The stick view: its model and its object (the fall-back anchor).
class IBoardStickView {
public:
  virtual ~IBoardStickView() = default;
  virtual std::shared_ptr<DudodStick> StickMain() const = 0;
};

class IBoardPetListView {
public:
  virtual ~IBoardPetListView() = default;
  virtual std::shared_ptr<DudodPetList> PetListMain() const = 0;
  virtual void SetSide(Model::PlayerSides side) = 0;
};

class IBoardBuffListView {
public:
  virtual ~IBoardBuffListView() = default;
  virtual std::shared_ptr<DudodBuffList> BuffListMain() const = 0;
  virtual void SetSide(Model::PlayerSides side) = 0;
  // The world position of the buff's view at the slot; none when the slot
  // holds no buff.
  virtual std::optional<Engine::Vector3> GetBuffGlobalPosition(std::int32_t index) const = 0;
};

// One goal panel of the four (pop pieces, tower, boss, free battle).
class IBoardGoalPanel {
public:
  virtual ~IBoardGoalPanel() = default;
  // The panel's scene object; null once it has gone.
  virtual Engine::SceneObject* PanelObject() const = 0;
  virtual std::shared_ptr<ILevelGoal> SetupGoal(DudodBoard& board,
                                                const std::shared_ptr<Infos::LevelWinCondition>& condition) = 0;
};

// The application's part of the board view's start-up, declared here and
// filled by the client; a battle without it (a test, a tool) skips these.
// The scene's assembly may set one on the view; otherwise the view takes
// the one the client registered in the global mapper under this type.
class IBoardViewApplication {
public:
  virtual ~IBoardViewApplication() = default;
  static const Vessa::Type& StaticType();
  // The scene's window manager became the board's.
  virtual void SetWindowManager() {}
  // How many windows of a layer are open (0 normal, 1 dialog, 2 top dialog);
  // the player may not move while one is.
  virtual std::int32_t OpenWindowCount(std::int32_t /*layer*/) { return 0; }
  // The direct start: the persistent framework object, no reconnection of
  // the game client when there is one.
  virtual void EnsurePersistentObject() {}
  virtual void DisableReconnect() {}
  // The setup the in-scene level tester asks for, or null without one.
  virtual std::shared_ptr<GameSetups::DudodGameSetup> LevelTestSetup() { return nullptr; }
  // The skill tips window, through the GUI service: set up for the pet,
  // with its use button enabled or not; `use` and `close` may be empty.
  virtual void ShowSkillTips(DudodBoard& /*board*/, DudodPet& /*pet*/, bool /*canUse*/,
                             std::function<void()> /*use*/, std::function<void()> /*close*/) {}
  virtual void CloseSkillTipsWindow() {}
  virtual bool IsSkillPanelOpened() { return false; }
  virtual void UpdateSkillWindow(bool /*skillEnabled*/) {}
  // The challenge reward preview panel and the goal bar of a challenge.
  virtual void InitializeBattleMatch(const std::shared_ptr<Model::BattleMatchInfo>& /*match*/) {}
  virtual void SetGoalRewardVisible(bool /*visible*/, bool /*animated*/) {}
};

}  // namespace Vavovi::Game
