#pragma once
// The guild adventure panel of the guild main view and one row of its
// ranking dialog. The panel is a state machine over the player's adventure
// status, recomputed from the shown record, the server clock and the
// player's own title (never stored elsewhere): a preparation group while no
// adventure runs, an adventure group while one runs or its reward can be
// claimed. Requests it sends go out on channel 1; an answer that arrives
// after the panel is gone reaches nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/ui/dialogs/item_seams.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "framework/reactive/rez_value.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_enums.h"
#include "model/pets/record_enums.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
class ComponentRegistry;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel
namespace Vavovi {
class TextBindComponent;
}

namespace VavoviScripts::GuiComponent {

// The player's status in an adventure at now, or nullopt when it cannot be
// worked out (no record, no clock, no guild or no own member record): the
// panel then keeps the status it has.
std::optional<Vavovi::GuildModel::GuildAdventurePlayerStatus> GuildAdventureStatusNow(
    const Vavovi::GuildModel::GuildAdventureInfo* info);

class Gui_GuildAdventureBehavior final
    : public Engine::ComponentBase<Gui_GuildAdventureBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildAdventureInfo>> {
public:
  using Status = Vavovi::GuildModel::GuildAdventurePlayerStatus;
  std::string_view TypeName() const override { return "Gui_GuildAdventureBehavior"; }
  Gui_GuildAdventureBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildAdventureBehavior(const Gui_GuildAdventureBehavior&) = delete;

  Engine::Ref<Engine::SceneObject> PrepareGroup;
  Engine::Ref<Engine::SceneObject> AdventureGroup;
  Engine::Ref<Vavovi::TextBindComponent> StartText;
  Engine::Ref<Engine::Button> RankButton;
  Engine::Ref<Engine::Button> StartEasyButton, StartNormalButton, StartHardButton;
  Engine::Ref<Engine::Button> EnterButton;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> EnterButtonIcon;
  Engine::Ref<Engine::Button> ClaimButton;
  Engine::Ref<Engine::Text> TimeText;
  Engine::Ref<Engine::Text> ActionText;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> TowerProgress;
  Engine::Ref<Engine::Image> OkIcon;
  // Placed by the scene; the panel does not drive them.
  Engine::Ref<Engine::Text> TowerText;
  Engine::Ref<Engine::Button> ChestPreviewButton;

  Status CurrentStatus() const { return _status->Value(); }

  void Setup(Status status);
  void SetupPrepare(Status status);
  void SetupAdventure(Status status);
  void SecondUpdate();
  void StartAdventure(Vavovi::Model::LevelDifficulty difficulty);
  void EnterAdventure();
  void ClaimReward();
  // The one-second tick: every tenth one recomputes the status, the others
  // redraw the countdowns.
  void OnSecond();

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  // The text of who plays now: the player's own notice, or the member's
  // name (another player's text, escaped) in the in-action notice.
  std::string InActionText(Vessa::DateTime now) const;
  bool HasPlayers() const;

  std::shared_ptr<Vessa::Rez::RezValue<Status>> _status =
      std::make_shared<Vessa::Rez::RezValue<Status>>(Status::ModeSelectWaiting);
  std::int32_t _value = 0;
};

class Gui_GuildAdventurePlayerItemBehavior final
    : public Engine::ComponentBase<Gui_GuildAdventurePlayerItemBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildAdventurePlayerInfo>>,
      public Vavovi::IGuildAdventurePlayerRowView {
public:
  std::string_view TypeName() const override { return "Gui_GuildAdventurePlayerItemBehavior"; }
  Gui_GuildAdventurePlayerItemBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildAdventurePlayerItemBehavior(const Gui_GuildAdventurePlayerItemBehavior&) = delete;

  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> MemberTitle;
  Engine::Ref<Engine::Text> TextOrder;
  Engine::Ref<Engine::Text> TextPlayerName;
  Engine::Ref<Engine::Text> TextScore;
  Engine::Ref<Engine::Text> TextTowerCount;
  Engine::Ref<Engine::Button> ActionButton;
  Engine::Color SelfColor{1, 0.85f, 0.3f, 1};

  void Display(const std::shared_ptr<Vavovi::GuildModel::GuildAdventurePlayerInfo>& player) override;
  void UpdateOrder(std::int32_t order) override;
  void ClearDisplay() override;

  static const Engine::FieldTable& Fields();

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;
};

void RegisterGuildAdventureItems(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
