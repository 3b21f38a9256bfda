#pragma once
// One ability box: a line of a card's features in the card windows. An
// icon, a description with the feature's value and, while the card can level
// up, what the next level adds (a text, a bouncing arrow and the
// highlighted background). Each display mode starts from a reset box; the
// dimmed look shows a feature that is not in force and lasts until the next
// reset.
//
// The skill modes leave out the skill-energy drop of the next level: energy
// upgrades only lower the energy, so a note comparing a higher next-level
// energy with the current one could never show.
//
// A plain component: it registers and subscribes to nothing. The resource
// module produces new boxes from "GuiItems/AdditionBox".
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/texts/card_helper.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Image;
class Text;
class Transform;
class Tween;
class ComponentRegistry;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class IndexedImage;
class TooltipTrigger;
}
namespace Vessa {
class IDisposable;
}
namespace Vavovi::Model {
struct PlayerPetItem;
struct PetInfo;
struct AttackAbilityInfo;
struct DefendAbilityInfo;
struct ValueLevelUpInfo;
}  // namespace Vavovi::Model

namespace Vavovi {

class AdditionBoxComponent final : public Engine::ComponentBase<AdditionBoxComponent> {
public:
  using Pet = std::shared_ptr<Model::PlayerPetItem>;
  std::string_view TypeName() const override { return "AdditionBoxComponent"; }

  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> AbilityIcon;
  Engine::Ref<Engine::Image> CustomIcon;
  Engine::Ref<Engine::Text> AbilityDescriptionText;
  Engine::Ref<Engine::Text> AbilityLevelUpText;
  Engine::Ref<Engine::Text> AdditionalLevelUpText;
  Engine::Ref<Engine::SceneObject> Tips;
  std::vector<Engine::SpritePtr> Icons;
  Engine::Ref<Engine::Image> LevelUpArrow;

  static constexpr Engine::Color NormalBackground{1, 1, 1, 1};
  static constexpr Engine::Color NormalDescription{0, 0, 0, 1};
  static constexpr Engine::Color WeakBackground{1, 1, 1, 0.3f};
  static constexpr Engine::Color WeakDescription{0, 0, 0, 0.3f};
  static constexpr float ArrowBounce = 10;
  static constexpr float ArrowBounceSeconds = 0.3f;

  // What the boxes of one redraw read of the card: its record and whether
  // it can level up, looked up once by a window that fills many boxes
  // instead of once per box (and again per rule).
  struct Card {
    Pet Item;
    std::shared_ptr<Model::PetInfo> Info;
    bool CanLevelup = false;
  };
  static Card CardOf(const Pet& pet);

  void ResetDisplay();
  void AttackSkillDisplay(const Card& card);
  void DefendSkillDisplay(const Card& card);
  void AttackAbilityDisplay(const Card& card, std::int32_t index);
  void DefendAblityDisplay(const Card& card, std::int32_t index);
  void StickAttackAbilityDisplay(const Card& card, std::int32_t index);
  void StickDefendAbilityDisplay(const Card& card, std::int32_t index);
  void GroupAttackDisplay(const Card& card);
  void MultipleSpawnDisplay(const Card& card);
  void AttackSkillDisplay(const Pet& pet);
  void DefendSkillDisplay(const Pet& pet);
  void AttackAbilityDisplay(const Pet& pet, std::int32_t index);
  void StickAttackAbilityDisplay(const Pet& pet, std::int32_t index);
  void AttackAbilityDisplay(const Pet& pet, const std::shared_ptr<Model::AttackAbilityInfo>& info, bool abilityPrefix);
  void DefendAblityDisplay(const Pet& pet, std::int32_t index);
  void StickDefendAbilityDisplay(const Pet& pet, std::int32_t index);
  void StickDefendAblityDisplay(const Pet& pet, std::int32_t index) { StickDefendAbilityDisplay(pet, index); }
  void DefendAbilityDisplay(const Pet& pet, const std::shared_ptr<Model::DefendAbilityInfo>& info, bool abilityPrefix);
  void StickMatchPopModeDisplay(const Pet& pet, Model::StickMatchPopMode mode);
  void CustomDisplay(std::string_view text, Model::SkillIcons icon);
  void GroupAttackDisplay(const Pet& pet);
  void MultipleSpawnDisplay(const Pet& pet);
  void WeakenDislay();

  bool LevelUpLook() const { return _drawn.LevelUpLook; }
  // Drops the ability curve the box has resolved, so that the next display
  // reads it from the configuration again: a window calls it when it is
  // handed a card, so that data loaded since shows.
  void ForgetResolvedCurve();

  // The value preview of an ability: "+n" (no decimals) of next - now when
  // both exist and the growth is positive, else nothing.
  static std::optional<std::string> ValueGrowth(std::optional<float> now, std::optional<float> next);

  static const Engine::FieldTable& Fields();

private:
  // What one display mode shows. It is drawn in one go, so that a redraw
  // changes only what differs from the box's last look: an icon shown
  // again is not hidden first, and an arrow that stays keeps its bounce.
  struct Face {
    std::optional<std::int32_t> Icon;
    std::string Description;
    std::optional<std::string> SkillPreview;  // on AbilityLevelUpText
    std::optional<std::string> Gain;          // on AdditionalLevelUpText
  };
  void Draw(Face face);
  void SetLevelUpLook(bool on);
  void ShowIcon(std::optional<std::int32_t> index);
  void FindParts();
  void SkillDisplay(const Card& card, Model::PlayerSides side, Model::SkillIcons icon, bool withStick);
  void ShowAttackAbility(const Card& card, const std::shared_ptr<Model::AttackAbilityInfo>& info, bool abilityPrefix);
  void ShowDefendAbility(const Card& card, const std::shared_ptr<Model::DefendAbilityInfo>& info, bool abilityPrefix);
  // A count's texts, formatted again only when the count or its gain
  // change (the formats are loaded once per start, as the descriptions').
  enum class Count { GroupAttack, Multiple };
  void CountDisplay(const Card& card, std::int32_t now, std::int32_t next, Count count);
  // ValueGrowth, formatted again only when the values change: a redraw of
  // the same card would format the same float text on every box.
  std::optional<std::string> Growth(std::optional<float> now, std::optional<float> next);
  // An ability's description, formatted again only when the ability, its
  // value or the prefix change. The texts it reads are loaded once per
  // start: a language switch restarts the game.
  template <class Ability>
  std::string Description(Ability ability, float value, bool prefix);
  // The curve an ability names, resolved by name when the box shows another
  // ability record or the record names another curve. The box shares the
  // curve's ownership, so the pointer cannot outlive it.
  template <class Info>
  const std::shared_ptr<Model::ValueLevelUpInfo>& CurveOf(const std::shared_ptr<Info>& info);
  // A skill text with the facts it was made of: made again only when they
  // change.
  struct KeptSkillText {
    std::optional<Client::CardHelper::SkillFacts> Facts;
    std::string Text;
  };
  const std::string& SkillText(KeptSkillText& kept, Client::CardHelper::SkillFacts facts, bool levelUp);

  bool _arrowHomeKnown = false;
  Engine::Vector3 _arrowHome{};
  // The parts on the box's own object, looked up once, and what was last
  // drawn on them. The handles read as absent once a part is destroyed. A
  // clone's settings copy starts without any of it, so the clone looks up
  // and draws on its own parts.
  struct Drawn {
    Drawn() = default;
    Drawn(const Drawn&) {}
    Drawn& operator=(const Drawn&) { return *this; }
    bool PartsFound = false;
    Engine::Ref<Engine::Image> Background;
    Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> Look;
    Engine::Ref<Vessa::Extensions::Tessel::TooltipTrigger> Trigger;
    std::optional<std::int32_t> Icon;
    bool LookKnown = false;
    bool LevelUpLook = false;
    Engine::Ref<Engine::Tween> Bounce;
    bool GrowthKnown = false;
    std::optional<float> GrowthNow, GrowthNext;
    std::optional<std::string> GrowthText;
    bool DescriptionKnown = false;
    bool DescriptionOfAttack = false;
    std::int32_t DescriptionAbility = 0;
    float DescriptionValue = 0;
    bool DescriptionPrefix = false;
    std::string DescriptionText;
    KeptSkillText Skill, SkillLevelUp;
    bool CurveKnown = false;
    std::weak_ptr<const void> CurveOwner;  // identity only: never locked
    std::optional<std::string> CurveName;
    std::shared_ptr<Model::ValueLevelUpInfo> Curve;
    bool CountKnown = false;
    Count CountOf = Count::GroupAttack;
    std::int32_t CountNow = 0, CountGain = 0;
    std::string CountText;
    std::optional<std::string> CountGainText;
  };
  Drawn _drawn;
};

// Starts a marker's endless bounce: up by `height` and back over `seconds`
// each way. On a rectangle it moves the anchored position, which is the
// same place as the local one while the parent keeps its size, but is set
// without working out the rectangles of every ancestor on each frame.
std::shared_ptr<Engine::Tween> StartBounce(Engine::Transform& t, float height, float seconds);

// Registers in the global mapper the producer of new boxes: an instance of
// the template of the resource module's "AdditionBoxComponent" row. Kept by
// the caller (a window that produces boxes, in its Listeners); null when
// the row is missing.
std::shared_ptr<Vessa::IDisposable> ProvideAdditionBoxProducer();

}  // namespace Vavovi
