#pragma once
// The character's ability window: one button per unlocked profession (the
// current one not pressable) and the eight slot icons of the current
// profession, an icon's picture shown only once its ability is unlocked. A
// profession button asks the game server to change the selected attack
// deck's profession. `CharacterAbilityIcon` is one slot icon (its picture,
// number, detail click, unlock and highlight effects);
// `CharacterAbilityDetailDialog` shows one ability of one profession.
//
// Sound against the original flow: the detail dialog gives its own icon the
// record's profession, so a click on it opens the detail of that
// profession (it opened the detail of `Neutral`).
//
// Lifetime: clicks, tree actions, tweens and request answers hold their
// component by handle; the detail dialog destroys its preview with the
// next record.
//
// Threads: main thread only.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "client/viewobjects/card_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "model/pets/record_enums.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel

namespace Vavovi {

class CharacterAbilityIcon final : public Engine::ComponentBase<CharacterAbilityIcon, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CharacterAbilityIcon"; }
  CharacterAbilityIcon() = default;

  static constexpr float UnlockWaitSeconds = 0.2f;
  static constexpr float PopInSeconds = 0.5f;

  Engine::Ref<Engine::Image> Slot;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Icon;
  Engine::Ref<Engine::Image> Highlight;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> ValueNumber;
  Model::ProfessionSlots SlotType{};
  Model::CardProfession Profession{};
  Model::CharacterAbilities Ability{};

  void InitProfessionSlot(Model::ProfessionSlots slot) { SlotType = slot; }
  void UpdateProfession(Model::CardProfession profession);
  void UpdateIcon(Model::CharacterAbilities ability);
  void SetIconEnabled(bool enabled);
  void UnlockEffect(float delay);
  void HighlightEffect();
  void PressIcon();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

class CharacterAbilityDialog final : public Engine::ComponentBase<CharacterAbilityDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CharacterAbilityDialog"; }
  CharacterAbilityDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  CharacterAbilityDialog(const CharacterAbilityDialog&) = delete;

  Engine::Ref<Engine::Button> CloseButton;
  Engine::Ref<CharacterAbilityIcon> IconTop, IconLeftSide, IconRightSide, IconPop4And5, IconPop6, IconStickLen,
      IconDishLen, IconExtra;
  // Indexed by the CardProfession value; an element may be unset.
  std::vector<Engine::Ref<Engine::Button>> ProfessionIcons;
  // The window's back and the band of the slots' rows: a profession that
  // fills no slot takes the band out and the back closes up around the
  // rest. Either unset, the window keeps its layout.
  Engine::Ref<Engine::SceneObject> Panel;
  Engine::Ref<Engine::SceneObject> SlotRows;

  void Handle(const std::shared_ptr<ClientModel::CharacterAbilityDialogVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void UpdateDisplay();
  void UpdateProfessionIcons(Model::CardProfession profession);
  void OnChangeProfession(Model::CardProfession profession);
  const std::vector<Engine::Ref<CharacterAbilityIcon>>& Icons() const { return _icons; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  CharacterAbilityIcon* FirstWith(Model::CharacterAbilities ability) const;
  void CloseUp(bool anySlot);
  std::vector<Engine::Ref<CharacterAbilityIcon>> _icons;
  // The layout as the scene gives it, kept at the start: closing up always
  // starts from it, so any number of profession changes lands on the same
  // places.
  struct RestPlace {
    Engine::Ref<Engine::SceneObject> object;
    Engine::Vector2 position;
  };
  std::vector<RestPlace> _restPlaces;
  Engine::Vector2 _restPanelSize{};
  // Set once the rest layout is kept: before it the close-up has nothing to
  // start from and leaves the scene's layout alone.
  bool _restKept = false;
};

class CharacterAbilityDetailDialog final
    : public Engine::ComponentBase<CharacterAbilityDetailDialog, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CharacterAbilityDetailDialog"; }
  CharacterAbilityDetailDialog() = default;
  // A clone starts from a fresh component given the declared fields.
  CharacterAbilityDetailDialog(const CharacterAbilityDetailDialog&) = delete;

  static constexpr const char* PreviewPath = "Ability/";

  Engine::Ref<Engine::Button> CloseButton;
  Engine::Ref<CharacterAbilityIcon> Icon;
  Engine::Ref<Engine::Text> TitleText, DescText;
  Engine::Ref<Engine::SceneObject> PreviewSpace;
  Engine::Ref<Engine::SceneObject> PreviewObject;

  void Handle(const std::shared_ptr<ClientModel::CharacterAbilityDetailDialogVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // The icon and the texts of the ability shown; false when no text or no
  // entry of the profession names it.
  bool ShowAbility();
  std::shared_ptr<ClientModel::CharacterAbilityDetailDialogVo> _vo;
};

}  // namespace Vavovi
