/*
 * Fills one box of a pet card with an icon, a description and, where the next level brings more, a
 * gain or preview with a bouncing arrow. The display methods reduce a pet to a Card, turn the game
 * records into a Face and end in Draw, which resets what the previous display left visible. The
 * state in _drawn remembers the last texts, curve, icon and look, so that a redraw with the same
 * input skips formatting and lookups. Weakening the colours has to follow a draw, because Draw
 * puts the normal ones back. The last function registers the producer that creates such boxes.
 */
#include "client/ui/dialogs/ability_boxes.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "client/entry/resource_sub_system.h"
#include "client/texts/card_helper.h"
#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_mapper.h"
#include "model/pets/level_curve.h"
#include "model/pets/level_index.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::TooltipTrigger;

// Switches the label's whole scene object, not just its text. An unset reference is skipped, here
// and in the two helpers below.
void ShowLabel(const Engine::Ref<Engine::Text>& label, bool shown) {
  if (auto* l = label.Get()) l->GetSceneObject().SetActive(shown);
}

void Tint(Engine::Graphic* g, Engine::Color c) {
  if (g) g->SetColor(c);
}

void SetLabel(const Engine::Ref<Engine::Text>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

// A value's next-level gain shows for a card that can level up to a level
// within its table.
bool ShowsValueGain(const AdditionBoxComponent::Card& card) {
  // The item is dereferenced without a check: CardOf sets CanLevelup only for a pet that exists,
  // and a Card filled in another way must keep to that. With a maximum of 10, level 9 still shows
  // a gain and level 10 does not.
  return card.Info && card.CanLevelup && card.Item->Level + 1 <= card.Info->GetLevelMax();
}

// An ability's value at a curve index: the curve's value at index - 1, as
// the ability records read it; none without curve.
std::optional<float> CurveValue(const std::shared_ptr<Model::ValueLevelUpInfo>& curve, std::int32_t index) {
  // Having no value differs from the value 0: the callers show both as 0 in the description, but
  // without a value there is no gain.
  if (!curve) return std::nullopt;
  return curve->GetValue(Model::LevelIndex::Add(index, -1));
}

template <class Info>
std::shared_ptr<Info> At(const std::vector<std::shared_ptr<Info>>& list, std::int32_t index) {
  // An index outside the list answers null, which the ability displays turn into an empty box.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

const Engine::FieldTable& AdditionBoxComponent::Fields() {
  using C = AdditionBoxComponent;
  using Engine::Field;
  // Built on the first call and shared by all boxes afterwards. Only Icons is marked required, so
  // code using the other parts has to allow for unset references.
  static const Engine::FieldTable table({
      Field("AbilityIcon", &C::AbilityIcon),
      Field("CustomIcon", &C::CustomIcon),
      Field("AbilityDescriptionText", &C::AbilityDescriptionText),
      Field("AbilityLevelUpText", &C::AbilityLevelUpText),
      Field("AdditionalLevelUpText", &C::AdditionalLevelUpText),
      Field("Tips", &C::Tips),
      Field("Icons", &C::Icons).Required(),
      Field("LevelUpArrow", &C::LevelUpArrow),
  });
  return table;
}

void AdditionBoxComponent::FindParts() {
  if (_drawn.PartsFound) return;
  // Set before the lookups and whatever they find, so a missing component is not searched for on
  // each draw. A component added to the object later is therefore not picked up.
  _drawn.PartsFound = true;
  if (auto* c = GetComponent<Engine::Image>()) _drawn.Background = c->GetRefAs<Engine::Image>();
  if (auto* c = GetComponent<IndexedImage>()) _drawn.Look = c->GetRefAs<IndexedImage>();
  if (auto* c = GetComponent<TooltipTrigger>()) _drawn.Trigger = c->GetRefAs<TooltipTrigger>();
}

// The common end of all displays. It sets or hides each part even when the face has nothing for
// it, since a box is reused for different content and would otherwise keep showing the old.
void AdditionBoxComponent::Draw(Face face) {
  FindParts();
  SetLabel(AbilityDescriptionText, std::move(face.Description));
  const bool gain = face.Gain.has_value(), preview = face.SkillPreview.has_value();
  SetLabel(AdditionalLevelUpText, std::move(face.Gain).value_or(std::string()));
  ShowLabel(AdditionalLevelUpText, gain);
  // Without a preview the label keeps its old text, which does no harm because the next line hides
  // it.
  if (preview) SetLabel(AbilityLevelUpText, std::move(*face.SkillPreview));
  ShowLabel(AbilityLevelUpText, preview);
  // The tooltip trigger and the custom icon are switched off on each draw, so a caller that wants
  // either must turn it on afterwards.
  if (auto* trigger = _drawn.Trigger.Get()) trigger->SetEnabled(false);
  if (auto* icon = CustomIcon.Get()) icon->GetSceneObject().SetActive(false);
  ShowIcon(face.Icon);
  SetLevelUpLook(preview || gain);
  // Undoes an earlier WeakenDislay.
  Tint(_drawn.Background.Get(), NormalBackground);
  Tint(AbilityDescriptionText.Get(), NormalDescription);
}

// An empty face hides the icon, both level-up labels and the arrow and blanks the description; the
// box object itself stays active.
void AdditionBoxComponent::ResetDisplay() { Draw(Face{}); }

void AdditionBoxComponent::WeakenDislay() {
  // The background is only known after the parts are found, and this may be called before the
  // first draw.
  FindParts();
  Tint(_drawn.Background.Get(), WeakBackground);
  Tint(AbilityDescriptionText.Get(), WeakDescription);
}

// Switches the arrow, its bounce and the indexed look together. The first call goes through even
// for off, because the state the box was created with is unknown until then.
void AdditionBoxComponent::SetLevelUpLook(bool on) {
  auto* arrow = LevelUpArrow.Get();
  // Kept over a redraw, the look keeps its bounce going; one stopped from
  // outside starts again.
  const bool bouncing = !arrow || _drawn.Bounce.Get();
  // A box without an arrow counts as bouncing, so it does not repeat the work on each draw.
  // Turning the look off needs no bounce check.
  if (_drawn.LookKnown && on == _drawn.LevelUpLook && (!on || bouncing)) return;
  _drawn.LookKnown = true;
  _drawn.LevelUpLook = on;
  if (arrow) {
    auto& t = arrow->GetTransform();
    // Killed before the position is restored; a tween still running would move the arrow away
    // again.
    GetWorld().Tweens().Kill(&t);
    _drawn.Bounce = nullptr;
    // A bounce killed half way leaves the arrow off its place; the next one
    // starts from the place it had before the first.
    if (!_arrowHomeKnown) {
      _arrowHome = t.LocalPosition();
      _arrowHomeKnown = true;
    }
    // The bounce is relative to where the arrow stands when it starts. Without this step each
    // restart after a half-finished bounce would shift the arrow a little further.
    t.SetLocalPosition(_arrowHome);
    arrow->GetSceneObject().SetActive(on);
    if (on) _drawn.Bounce = Engine::Ref<Engine::Tween>(StartBounce(t, ArrowBounce, ArrowBounceSeconds));
  }
  if (auto* look = _drawn.Look.Get()) look->UpdateIndex(on ? 1 : 0);
}

// Setting a sprite index looks the image up on the icon's object: done only
// when the index changes.
void AdditionBoxComponent::ShowIcon(std::optional<std::int32_t> index) {
  auto* icon = AbilityIcon.Get();
  if (!icon) return;
  icon->GetSceneObject().SetActive(index.has_value());
  // The icon's own index is compared as well, so a sprite changed from outside is put right.
  // Hiding the icon leaves the remembered index alone, and showing the same one again only
  // activates the object.
  if (index && (_drawn.Icon != index || icon->currentSprite != *index)) {
    icon->UpdateIndex(*index);
    _drawn.Icon = index;
  }
}

// Resolves the pet's record and its level-up state once for a whole display. A null pet gives a
// card with no item, no record and no level-up, which the displays accept.
AdditionBoxComponent::Card AdditionBoxComponent::CardOf(const Pet& pet) {
  Card card{pet, pet ? pet->GetPetObject() : nullptr, false};
  card.CanLevelup = pet && pet->CanLevelup();
  return card;
}

void AdditionBoxComponent::SkillDisplay(const Card& card, Model::PlayerSides side, Model::SkillIcons icon,
                                        bool withStick) {
  // The custom sprite is the fourth entry; a shorter list leaves the custom icon as it was.
  if (Icons.size() > 3)
    if (auto* custom = CustomIcon.Get()) custom->SetSprite(Icons[3]);
  const auto& info = card.Info;
  // A card without an item counts as level 0.
  const std::int32_t now = card.Item ? card.Item->Level : 0, next = Model::LevelIndex::Add(now, 1);
  Face face{static_cast<std::int32_t>(icon), {}, {}, {}};
  if (info && card.Item) face.Description = SkillText(_drawn.Skill, Client::CardHelper::GetSkillFacts(*info, now, side), false);
  // The preview appears only if the next level changes something the text is about: the skill
  // value, the power or, for the attack skill, the stick length. A level that lengthens only the
  // stick gives a preview on the attack box and none on the defend box.
  bool grows = false;
  if (info && card.CanLevelup) {
    grows = info->GetSkillValue(next, side) != info->GetSkillValue(now, side) ||
            info->GetSkillPower(next, side) != info->GetSkillPower(now, side) ||
            (withStick && info->GetStickLength(next, side) != info->GetStickLength(now, side));
  }
  // Uses its own kept text, so the current and the next-level description do not push each other
  // out on every draw. The gain slot stays empty because the preview is a full text of its own.
  if (grows) face.SkillPreview = SkillText(_drawn.SkillLevelUp, Client::CardHelper::GetSkillFacts(*info, next, side), true);
  Draw(std::move(face));
}

void AdditionBoxComponent::AttackSkillDisplay(const Card& card) {
  SkillDisplay(card, Model::PlayerSides::MySide, card.Info ? card.Info->AttackSkillIcon : Model::SkillIcons::None,
               true);
}

void AdditionBoxComponent::DefendSkillDisplay(const Card& card) {
  SkillDisplay(card, Model::PlayerSides::DefenderSide,
               card.Info ? card.Info->DefendSkillIcon : Model::SkillIcons::None, false);
}

void AdditionBoxComponent::AttackSkillDisplay(const Pet& pet) { AttackSkillDisplay(CardOf(pet)); }
void AdditionBoxComponent::DefendSkillDisplay(const Pet& pet) { DefendSkillDisplay(CardOf(pet)); }

// Going from 12 to 15 gives "+3"; an equal or lower next value gives none, which hides the label.
// The negated comparison also turns away a NaN, for which growth <= 0 would be false.
std::optional<std::string> AdditionBoxComponent::ValueGrowth(std::optional<float> now, std::optional<float> next) {
  if (!now || !next) return std::nullopt;
  const float growth = *next - *now;
  if (!(growth > 0)) return std::nullopt;
  return Vessa::Format("+{0:0}", {growth});
}

std::optional<std::string> AdditionBoxComponent::Growth(std::optional<float> now, std::optional<float> next) {
  // "No gain" is a valid kept result, so an empty text cannot mean that nothing has been worked
  // out yet; GrowthKnown says that instead.
  if (!_drawn.GrowthKnown || _drawn.GrowthNow != now || _drawn.GrowthNext != next) {
    _drawn.GrowthText = ValueGrowth(now, next);
    _drawn.GrowthNow = now;
    _drawn.GrowthNext = next;
    _drawn.GrowthKnown = true;
  }
  return _drawn.GrowthText;
}

// Rebuilds the text only when the facts differ from the kept ones. The levelUp flag is not part of
// that comparison, so each kept slot must be used with one value of it: _drawn.Skill with false,
// _drawn.SkillLevelUp with true. The reference answered points into the slot and its text changes
// with the next rebuild.
const std::string& AdditionBoxComponent::SkillText(KeptSkillText& kept, Client::CardHelper::SkillFacts facts,
                                                   bool levelUp) {
  if (!kept.Facts || *kept.Facts != facts) {
    kept.Text = levelUp ? Client::CardHelper::DescribeSkillLevelUp(facts) : Client::CardHelper::DescribeSkill(facts);
    // Moved only after the text has been built from them.
    kept.Facts = std::move(facts);
  }
  return kept.Text;
}

// Attack and defend abilities share one kept text. Their enums may have equal numbers, so the kind
// of ability is compared along with the number.
template <class Ability>
std::string AdditionBoxComponent::Description(Ability ability, float value, bool prefix) {
  constexpr bool attack = std::is_same_v<Ability, Model::AttackAbilities>;
  auto& d = _drawn;
  // The value is compared by bits: a NaN is formatted each time, and 0 and
  // -0 keep their own texts.
  if (!d.DescriptionKnown || d.DescriptionOfAttack != attack ||
      d.DescriptionAbility != static_cast<std::int32_t>(ability) ||
      std::memcmp(&d.DescriptionValue, &value, sizeof value) != 0 || d.DescriptionPrefix != prefix) {
    d.DescriptionText = Client::CardHelper::GetAbilityDescription(ability, value, prefix);
    d.DescriptionKnown = true;
    d.DescriptionOfAttack = attack;
    d.DescriptionAbility = static_cast<std::int32_t>(ability);
    d.DescriptionValue = value;
    d.DescriptionPrefix = prefix;
  }
  return d.DescriptionText;
}

// Finds the curve of an ability record and keeps it for the next draw. The record must not be
// null; both callers check that first. The reference answered is to the kept curve, so another
// call for a different record changes what it refers to.
template <class Info>
const std::shared_ptr<Model::ValueLevelUpInfo>& AdditionBoxComponent::CurveOf(const std::shared_ptr<Info>& info) {
  auto& d = _drawn;
  // Neither pointer ordering before the other means that both share one control block. Unlike an
  // address, this cannot mistake a new record for an old one whose memory was reused.
  const bool sameRecord = !d.CurveOwner.owner_before(info) && !info.owner_before(d.CurveOwner);
  const std::optional<std::string>& name = info->LevelUps;
  // The curve name is compared too, since the same record can be given another one.
  if (!d.CurveKnown || !sameRecord || d.CurveName != name) {
    d.Curve = info->GetLevelUpsObject();
    d.CurveOwner = info;
    d.CurveName = name;
    d.CurveKnown = true;
  }
  return d.Curve;
}

// Makes the next CurveOf look the curve up again. This is needed when the curve behind an
// unchanged record and name is replaced, which CurveOf cannot notice. The kept name may stay, as
// CurveKnown alone forces the lookup.
void AdditionBoxComponent::ForgetResolvedCurve() {
  _drawn.CurveKnown = false;
  _drawn.CurveOwner.reset();
  _drawn.Curve = nullptr;
}

void AdditionBoxComponent::AttackAbilityDisplay(const Pet& pet, const std::shared_ptr<Model::AttackAbilityInfo>& info,
                                                bool abilityPrefix) {
  ShowAttackAbility(CardOf(pet), info, abilityPrefix);
}

void AdditionBoxComponent::DefendAbilityDisplay(const Pet& pet, const std::shared_ptr<Model::DefendAbilityInfo>& info,
                                                bool abilityPrefix) {
  ShowDefendAbility(CardOf(pet), info, abilityPrefix);
}

void AdditionBoxComponent::ShowAttackAbility(const Card& card, const std::shared_ptr<Model::AttackAbilityInfo>& info,
                                             bool abilityPrefix) {
  if (!info) {
    ResetDisplay();
    return;
  }
  const auto rare = card.Info ? card.Info->Rare : Model::RareValue::Normal;
  const std::int32_t level = card.Item ? card.Item->Level : 0;
  // A card of a rarity reads its curves from the rarity's start index.
  const std::int32_t start = Model::PetConfigReaders::GetArrayStartIndex(rare);
  const auto& curve = CurveOf(info);
  const auto now = CurveValue(curve, Model::LevelIndex::Add(level, start));
  // The next level is read only after ShowsValueGain has confirmed that the card can reach it.
  Draw({static_cast<std::int32_t>(info->Icon),
        Description(info->Ability, now.value_or(0.0f), abilityPrefix), std::nullopt,
        ShowsValueGain(card) ? Growth(now, CurveValue(curve, Model::LevelIndex::Add(level + 1, start))) : std::nullopt});
}

void AdditionBoxComponent::ShowDefendAbility(const Card& card, const std::shared_ptr<Model::DefendAbilityInfo>& info,
                                             bool abilityPrefix) {
  if (!info) {
    ResetDisplay();
    return;
  }
  const std::int32_t level = card.Item ? card.Item->Level : 0;
  const auto& curve = CurveOf(info);
  // No rarity start is added on the defend side: level 4 reads the curve at 3, and its next level
  // at 4.
  const auto now = CurveValue(curve, level);
  Draw({static_cast<std::int32_t>(info->Icon),
        Description(info->Ability, now.value_or(0.0f), abilityPrefix), std::nullopt,
        ShowsValueGain(card) ? Growth(now, CurveValue(curve, level + 1)) : std::nullopt});
}

void AdditionBoxComponent::AttackAbilityDisplay(const Card& card, std::int32_t index) {
  // A missing record and an index past the list both pass null on, so the box is cleared instead
  // of keeping the previous ability.
  ShowAttackAbility(card, card.Info ? At(card.Info->AttackAbilities, index) : nullptr, true);
}

void AdditionBoxComponent::DefendAblityDisplay(const Card& card, std::int32_t index) {
  ShowDefendAbility(card, card.Info ? At(card.Info->DefendAbilities, index) : nullptr, true);
}

void AdditionBoxComponent::StickAttackAbilityDisplay(const Card& card, std::int32_t index) {
  // The abilities come from the stick that belongs to the pet, while the level and the rarity
  // still come from the card. These texts are made without the prefix that the pet's own abilities
  // get.
  const auto stick = card.Info ? card.Info->GetPetAsStickObject() : nullptr;
  ShowAttackAbility(card, stick ? At(stick->AttackAbilities, index) : nullptr, false);
}

void AdditionBoxComponent::StickDefendAbilityDisplay(const Card& card, std::int32_t index) {
  const auto stick = card.Info ? card.Info->GetPetAsStickObject() : nullptr;
  ShowDefendAbility(card, stick ? At(stick->DefendAbilities, index) : nullptr, false);
}

void AdditionBoxComponent::AttackAbilityDisplay(const Pet& pet, std::int32_t index) {
  // The pet overloads resolve the card anew on each call; passing a Card spares that when one pet
  // fills several boxes.
  AttackAbilityDisplay(CardOf(pet), index);
}
void AdditionBoxComponent::StickAttackAbilityDisplay(const Pet& pet, std::int32_t index) {
  StickAttackAbilityDisplay(CardOf(pet), index);
}
void AdditionBoxComponent::DefendAblityDisplay(const Pet& pet, std::int32_t index) {
  DefendAblityDisplay(CardOf(pet), index);
}
void AdditionBoxComponent::StickDefendAbilityDisplay(const Pet& pet, std::int32_t index) {
  StickDefendAbilityDisplay(CardOf(pet), index);
}

void AdditionBoxComponent::StickMatchPopModeDisplay(const Pet&, Model::StickMatchPopMode mode) {
  // The text depends on the mode alone, and with neither gain nor preview the arrow is hidden.
  Draw({static_cast<std::int32_t>(Model::SkillIcons::Stick), Model::StickMatchPopModeText::GetDescription(mode), {}, {}});
}

void AdditionBoxComponent::CustomDisplay(std::string_view text, Model::SkillIcons icon) {
  // The text is copied into the face, so the caller's buffer need only last for this call.
  Draw({static_cast<std::int32_t>(icon), std::string(text), {}, {}});
}

// Shows a count that is stored as extras over one. With now = 2 and next = 4 the text is formatted
// with 3 and the gain is "+2".
void AdditionBoxComponent::CountDisplay(const Card& card, std::int32_t now, std::int32_t next, Count count) {
  auto& d = _drawn;
  const std::int32_t gain = card.CanLevelup && next - now >= 1 ? next - now : 0;
  // The count text and the gain text are kept separately, because the gain can change while the
  // count stays, for instance once the card becomes able to level up.
  if (!d.CountKnown || d.CountOf != count || d.CountNow != now) {
    const auto format = count == Count::GroupAttack ? Client::ClientText::Pet_AbilityDesc_GroupAttack()
                                                    : Client::ClientText::Pet_AbilityDesc_Multiple();
    d.CountText = Vessa::Format(format, {now + 1});
    d.CountOf = count;
    d.CountNow = now;
  }
  if (!d.CountKnown || d.CountGain != gain) {
    // No gain is kept as no text rather than "+0", so that Draw hides the label and the arrow.
    d.CountGainText = gain > 0 ? std::optional<std::string>(Vessa::Format("+{0}", {gain})) : std::nullopt;
    d.CountGain = gain;
  }
  // Set only after both checks, since each of them uses it to recognise the first draw.
  d.CountKnown = true;
  Draw({static_cast<std::int32_t>(Model::SkillIcons::MultipleAttack), d.CountText, {}, d.CountGainText});
}

void AdditionBoxComponent::GroupAttackDisplay(const Card& card) {
  const auto& info = card.Info;
  const std::int32_t level = card.Item ? card.Item->Level : 0;
  // Without a record both counts are 0, which CountDisplay shows as a count of one without a gain.
  CountDisplay(card, info ? info->GetGroupAttack(Model::LevelIndex::Add(level, 0)) : 0,
               info ? info->GetGroupAttack(Model::LevelIndex::Add(level, 1)) : 0, Count::GroupAttack);
}

void AdditionBoxComponent::MultipleSpawnDisplay(const Card& card) {
  const auto& info = card.Info;
  const std::int32_t level = card.Item ? card.Item->Level : 0;
  // Shares the icon and the kept text with the group attack; the last argument selects the wording
  // and keeps the two texts apart.
  CountDisplay(card, info ? info->GetMultiple(Model::LevelIndex::Add(level, 0)) : 0,
               info ? info->GetMultiple(Model::LevelIndex::Add(level, 1)) : 0, Count::Multiple);
}

void AdditionBoxComponent::GroupAttackDisplay(const Pet& pet) { GroupAttackDisplay(CardOf(pet)); }
void AdditionBoxComponent::MultipleSpawnDisplay(const Pet& pet) { MultipleSpawnDisplay(CardOf(pet)); }

// Starts an endless up-and-down movement from where the transform stands now, so the caller must
// put it in its resting place first. An object with a rect transform is moved by its anchored
// position, any other by its local height.
std::shared_ptr<Engine::Tween> StartBounce(Engine::Transform& t, float height, float seconds) {
  std::shared_ptr<Engine::Tween> bounce;
  if (auto* rect = t.GetSceneObject().GetRectTransform())
    bounce = Engine::Tweens::MoveAnchored(*rect, {0, height}, seconds);
  else
    bounce = Engine::Tweens::MoveLocalY(t, height, seconds);
  // Relative makes the height an offset: from 50 with height 10 it swings between 50 and 60. With
  // -1 loops it does not end by itself; SetLevelUpLook stops it by killing the tweens of the
  // transform.
  bounce->SetRelative().SetLoops(-1, Engine::LoopType::Yoyo);
  return bounce;
}

std::shared_ptr<Vessa::IDisposable> ProvideAdditionBoxProducer() {
  const auto* row = FindItemViewRow("AdditionBoxComponent");
  // Without a row for this view no producer is registered and the answer is null, which the caller
  // has to allow for.
  if (!row) return nullptr;
  // The row is copied because the lambda below is called after this function has returned and must
  // not depend on the pointer found here.
  const ItemViewRow kept = *row;
  // The product is a handle's worth: the world owns the box, and a holder
  // must not keep it past its object.
  return Vessa::Rez::RezMapper::Global()->ProvideProducer<AdditionBoxComponent>(
      std::make_shared<ResourceProducer<AdditionBoxComponent>>(
          [kept](const Vessa::NullableString& name) -> std::shared_ptr<AdditionBoxComponent> {
            auto* box = ResourceSubSystem::ProduceItemView<AdditionBoxComponent>(kept, name);
            // A box that could not be made is passed on as null. Sharing through the box's own
            // pointer joins the existing ownership; a new shared_ptr from the raw pointer would
            // delete the box a second time.
            return box ? std::static_pointer_cast<AdditionBoxComponent>(box->shared_from_this()) : nullptr;
          }));
}

}  // namespace Vavovi
