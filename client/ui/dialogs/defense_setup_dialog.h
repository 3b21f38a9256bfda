#pragma once
// The defence editor's control panel in the battle scene: the card-deck
// preview switch, the save (`SetupDefenseTower`, the editor stays), the exit
// (asking first when something would be lost) and the level builder of
// three lists (rank band, level, tower count) that rebuilds the editor.
//
// The board view enters the editor and hands `DefenseSetupVo.Empty`; the
// dialog is its handler and refills itself at each one. It reaches the
// editor component and the board through the mapper at the moment of use.
//
// Sound against the original flow:
// - Without a battle configuration the rank list stays empty and the
//   player's band is not selected (reading the rank level threw).
// - A character level without its level row shows only the `Defend` toggle
//   (the row was dereferenced).
//
// Lifetime: clicks, value changes, tween completions and request answers
// hold the dialog by handle; once it is destroyed they do nothing.
//
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/text.h"
#include "model/player/player_enums.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Dropdown;
class Toggle;
}  // namespace Engine

namespace Vavovi::Protocol {
struct SetupDefenseTower;
}

namespace Vavovi {

class DefenseSetupDialog final : public Engine::ComponentBase<DefenseSetupDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DefenseSetupDialog"; }
  DefenseSetupDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  DefenseSetupDialog(const DefenseSetupDialog&) = delete;

  static constexpr int TowerOptionCount = 10;
  static constexpr float PanelOpenSeconds = 0.2f;
  static constexpr float PanelCloseSeconds = 0.15f;

  Engine::Ref<Engine::Dropdown> RankLevelDropDown, LevelDropDown, TowerCountDropDown;
  Engine::Ref<Engine::Button> CreateLevelButton, SetupDefendButton, ExitButton, ChangeCardDeckButton, BGCloseButton;
  Engine::Ref<Engine::SceneObject> CardDeckSelectPanel;
  Engine::Ref<Engine::Toggle> AttackA, AttackB, AttackC, AttackD, AttackE, Defend;

  void Handle(const std::shared_ptr<ClientModel::DefenseSetupVo>& vo);
  void UpdateLevels();
  void UpdateCardDeck();
  // Empty: the defence's own pets.
  void ChangeAttack(std::optional<Model::CardDeckTypes> deck);
  void OnSetupDefend(bool debugStay);
  void HandleExit();
  void HandleChangeDefend();
  void CreateLevel();
  void ToggleCardDeckPanel();
  void CloseCardDeckPanel();

  // The level list's index; -1 while no level is chosen (a playing level
  // outside the band, until the player picks one).
  int LevelIndex() const;
  // The level list's option text at its index; null outside the options.
  Vessa::NullableString SelectLevelKey() const;
  std::int32_t SelectedTowerCount() const;
  bool IsDirty() const;
  // Neither a landing nor anything changed.
  bool NothingToSave() const;
  std::optional<Model::CardDeckTypes> CardDeckType() const { return _cardDeckType; }
  bool CardDeckDirty() const { return _cardDeckDirty; }

  // The lists' options read in the player's language: the band's number
  // and the tower count (10 for index 0, in tens), each formatted into its
  // text ("1分段", "10个塔" in simplified Chinese).
  static constexpr std::string_view RankOptionKey = "ClientText.DefenseSetup_RankOption";
  static constexpr std::string_view TowerOptionKey = "ClientText.DefenseSetup_TowerOption";
  static std::string RankOptionText(int band);
  static std::string TowerOptionText(int index);
  // A level reads as the level's number in the player's language ("第5关",
  // "Level 5" for "O.5"): the part of its key after the table's name. A key
  // without one reads as it is. The list keeps the keys beside the texts.
  static constexpr std::string_view LevelOptionKey = "ClientText.Label_PlayLevel";
  static std::string LevelOptionText(std::string_view levelKey);

  // One editable piece as the save sends it.
  struct TowerCell {
    std::string TypeId;
    std::int32_t U = 0, V = 0;
  };
  // The save request: every cell in order as a defender's tower, the
  // editor's change flag and tower count, every other figure zero, no pets
  // and no deck (the preview deck is not part of the defence).
  static std::shared_ptr<Protocol::SetupDefenseTower> MakeSetupRequest(const Vessa::NullableString& level,
                                                                       const std::vector<TowerCell>& towers,
                                                                       bool modified, std::int32_t towerCount);

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  std::array<Engine::Toggle*, 5> DeckToggles() const;
  void ListenToggle(const Engine::Ref<Engine::Toggle>& toggle, std::optional<Model::CardDeckTypes> deck);
  void ReturnHome();
  void Send(bool debugStay);

  // The level list's keys, option by option.
  std::vector<std::string> _levelKeys;
  std::optional<Model::CardDeckTypes> _cardDeckType;
  bool _cardDeckDirty = false;
  bool _levelUnset = false;
};

}  // namespace Vavovi
