#include "client/ui/dialogs/ability_boxes.h"

#include <cmath>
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
#include "model/pets/level_index.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using DialogFrame::Resolve;
using DialogFrame::ResolveObject;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Extensions::Tessel::TooltipTrigger;

void ShowLabel(const Engine::Ref<Engine::Text>& label, bool shown) {
  if (auto* l = label.Get()) l->GetSceneObject().SetActive(shown);
}

void Tint(Engine::Graphic* g, Engine::Color c) {
  if (g) g->SetColor(c);
}

void SetLabel(const Engine::Ref<Engine::Text>& label, std::string text) {
  if (auto* l = label.Get()) l->SetText(std::move(text));
}

std::shared_ptr<Model::PetInfo> PetOf(const AdditionBoxComponent::Pet& pet) { return pet ? pet->GetPetObject() : nullptr; }

bool BoxCanLevelup(const AdditionBoxComponent::Pet& pet) { return pet && pet->CanLevelup(); }

// A value's next-level gain shows for a card that can level up to a level
// within its table.
bool ShowsValueGain(const AdditionBoxComponent::Pet& pet, const std::shared_ptr<Model::PetInfo>& card) {
  return card && BoxCanLevelup(pet) && pet->Level + 1 <= card->GetLevelMax();
}

template <class Info>
std::shared_ptr<Info> At(const std::vector<std::shared_ptr<Info>>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

void AdditionBoxComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  AbilityIcon = Resolve(props, "AbilityIcon", ctx, AbilityIcon);
  CustomIcon = Resolve(props, "CustomIcon", ctx, CustomIcon);
  AbilityDescriptionText = Resolve(props, "AbilityDescriptionText", ctx, AbilityDescriptionText);
  AbilityLevelUpText = Resolve(props, "AbilityLevelUpText", ctx, AbilityLevelUpText);
  AdditionalLevelUpText = Resolve(props, "AdditionalLevelUpText", ctx, AdditionalLevelUpText);
  Tips = ResolveObject(props, "Tips", ctx, Tips);
  if (props.Has("Icons")) {
    Icons.clear();
    for (const auto& item : props["Icons"].Items()) Icons.push_back(ctx.ResolveSprite(item));
  }
  LevelUpArrow = Resolve(props, "LevelUpArrow", ctx, LevelUpArrow);
}

void AdditionBoxComponent::RemapReferences(const Engine::CloneMap& map) {
  AbilityIcon = map.Remap(AbilityIcon);
  CustomIcon = map.Remap(CustomIcon);
  AbilityDescriptionText = map.Remap(AbilityDescriptionText);
  AbilityLevelUpText = map.Remap(AbilityLevelUpText);
  AdditionalLevelUpText = map.Remap(AdditionalLevelUpText);
  Tips = map.Remap(Tips);
  LevelUpArrow = map.Remap(LevelUpArrow);
}

void AdditionBoxComponent::FindParts() {
  if (_drawn.PartsFound) return;
  _drawn.PartsFound = true;
  if (auto* c = GetComponent<Engine::Image>()) _drawn.Background = c->GetRefAs<Engine::Image>();
  if (auto* c = GetComponent<IndexedImage>()) _drawn.Look = c->GetRefAs<IndexedImage>();
  if (auto* c = GetComponent<TooltipTrigger>()) _drawn.Trigger = c->GetRefAs<TooltipTrigger>();
}

void AdditionBoxComponent::Draw(Face face) {
  FindParts();
  SetLabel(AbilityDescriptionText, std::move(face.Description));
  const bool gain = face.Gain.has_value(), preview = face.SkillPreview.has_value();
  SetLabel(AdditionalLevelUpText, std::move(face.Gain).value_or(std::string()));
  ShowLabel(AdditionalLevelUpText, gain);
  if (preview) SetLabel(AbilityLevelUpText, std::move(*face.SkillPreview));
  ShowLabel(AbilityLevelUpText, preview);
  if (auto* trigger = _drawn.Trigger.Get()) trigger->SetEnabled(false);
  if (auto* icon = CustomIcon.Get()) icon->GetSceneObject().SetActive(false);
  ShowIcon(face.Icon);
  SetLevelUpLook(preview || gain);
  Tint(_drawn.Background.Get(), NormalBackground);
  Tint(AbilityDescriptionText.Get(), NormalDescription);
}

void AdditionBoxComponent::ResetDisplay() { Draw(Face{}); }

void AdditionBoxComponent::WeakenDislay() {
  FindParts();
  Tint(_drawn.Background.Get(), WeakBackground);
  Tint(AbilityDescriptionText.Get(), WeakDescription);
}

void AdditionBoxComponent::SetLevelUpLook(bool on) {
  auto* arrow = LevelUpArrow.Get();
  // Kept over a redraw, the look keeps its bounce going; one stopped from
  // outside starts again.
  const bool bouncing = !arrow || _drawn.Bounce.Get();
  if (_drawn.LookKnown && on == _drawn.LevelUpLook && (!on || bouncing)) return;
  _drawn.LookKnown = true;
  _drawn.LevelUpLook = on;
  if (arrow) {
    auto& t = arrow->GetTransform();
    GetWorld().Tweens().Kill(&t);
    _drawn.Bounce = nullptr;
    // A bounce killed half way leaves the arrow off its place; the next one
    // starts from the place it had before the first.
    if (!_arrowHomeKnown) {
      _arrowHome = t.LocalPosition();
      _arrowHomeKnown = true;
    }
    t.SetLocalPosition(_arrowHome);
    arrow->GetSceneObject().SetActive(on);
    if (on) {
      auto bounce = Engine::Tweens::MoveLocalY(t, ArrowBounce, ArrowBounceSeconds);
      bounce->SetRelative().SetLoops(-1, Engine::LoopType::Yoyo);
      _drawn.Bounce = Engine::Ref<Engine::Tween>(bounce);
    }
  }
  if (auto* look = _drawn.Look.Get()) look->UpdateIndex(on ? 1 : 0);
}

// Setting a sprite index looks the image up on the icon's object: done only
// when the index changes.
void AdditionBoxComponent::ShowIcon(std::optional<std::int32_t> index) {
  auto* icon = AbilityIcon.Get();
  if (!icon) return;
  icon->GetSceneObject().SetActive(index.has_value());
  if (index && (_drawn.Icon != index || icon->currentSprite != *index)) {
    icon->UpdateIndex(*index);
    _drawn.Icon = index;
  }
}

// The card's record is looked up once for the box: each of the card's own
// level rules looks it up again.
void AdditionBoxComponent::SkillDisplay(const Pet& pet, const std::shared_ptr<Model::PetInfo>& card,
                                        Model::PlayerSides side, Model::SkillIcons icon, bool withStick) {
  if (Icons.size() > 3)
    if (auto* custom = CustomIcon.Get()) custom->SetSprite(Icons[3]);
  Face face{static_cast<std::int32_t>(icon), Client::CardHelper::GetSkillDescription(pet, side), {}, {}};
  bool grows = false;
  if (card && BoxCanLevelup(pet)) {
    const std::int32_t now = pet->Level, next = Model::LevelIndex::Add(now, 1);
    grows = card->GetSkillValue(next, side) != card->GetSkillValue(now, side) ||
            card->GetSkillPower(next, side) != card->GetSkillPower(now, side) ||
            (withStick && card->GetStickLength(next, side) != card->GetStickLength(now, side));
  }
  if (grows) face.SkillPreview = Client::CardHelper::GetSkillLevelUpPreview(pet, side);
  Draw(std::move(face));
}

void AdditionBoxComponent::AttackSkillDisplay(const Pet& pet) {
  const auto card = PetOf(pet);
  SkillDisplay(pet, card, Model::PlayerSides::MySide, card ? card->AttackSkillIcon : Model::SkillIcons::None, true);
}

void AdditionBoxComponent::DefendSkillDisplay(const Pet& pet) {
  const auto card = PetOf(pet);
  SkillDisplay(pet, card, Model::PlayerSides::DefenderSide, card ? card->DefendSkillIcon : Model::SkillIcons::None,
               false);
}

std::optional<std::string> AdditionBoxComponent::ValueGrowth(std::optional<float> now, std::optional<float> next) {
  if (!now || !next) return std::nullopt;
  const float growth = *next - *now;
  if (!(growth > 0)) return std::nullopt;
  return Vessa::Format("+{0:0}", {growth});
}

void AdditionBoxComponent::AttackAbilityDisplay(const Pet& pet, const std::shared_ptr<Model::AttackAbilityInfo>& info,
                                                bool abilityPrefix) {
  ShowAttackAbility(pet, PetOf(pet), info, abilityPrefix);
}

void AdditionBoxComponent::DefendAbilityDisplay(const Pet& pet, const std::shared_ptr<Model::DefendAbilityInfo>& info,
                                                bool abilityPrefix) {
  ShowDefendAbility(pet, PetOf(pet), info, abilityPrefix);
}

void AdditionBoxComponent::ShowAttackAbility(const Pet& pet, const std::shared_ptr<Model::PetInfo>& card,
                                             const std::shared_ptr<Model::AttackAbilityInfo>& info, bool abilityPrefix) {
  if (!info) {
    ResetDisplay();
    return;
  }
  const auto rare = card ? card->Rare : Model::RareValue::Normal;
  const std::int32_t level = pet ? pet->Level : 0;
  const auto now = info->GetValue(level, rare);
  Draw({static_cast<std::int32_t>(info->Icon),
        Client::CardHelper::GetAbilityDescription(info->Ability, now.value_or(0.0f), abilityPrefix), std::nullopt,
        ShowsValueGain(pet, card) ? ValueGrowth(now, info->GetValue(level + 1, rare)) : std::nullopt});
}

void AdditionBoxComponent::ShowDefendAbility(const Pet& pet, const std::shared_ptr<Model::PetInfo>& card,
                                             const std::shared_ptr<Model::DefendAbilityInfo>& info, bool abilityPrefix) {
  if (!info) {
    ResetDisplay();
    return;
  }
  const std::int32_t level = pet ? pet->Level : 0;
  const auto now = info->GetValue(level);
  Draw({static_cast<std::int32_t>(info->Icon),
        Client::CardHelper::GetAbilityDescription(info->Ability, now.value_or(0.0f), abilityPrefix), std::nullopt,
        ShowsValueGain(pet, card) ? ValueGrowth(now, info->GetValue(level + 1)) : std::nullopt});
}

void AdditionBoxComponent::AttackAbilityDisplay(const Pet& pet, std::int32_t index) {
  const auto card = PetOf(pet);
  ShowAttackAbility(pet, card, card ? At(card->AttackAbilities, index) : nullptr, true);
}

void AdditionBoxComponent::StickAttackAbilityDisplay(const Pet& pet, std::int32_t index) {
  const auto card = PetOf(pet);
  const auto stick = card ? card->GetPetAsStickObject() : nullptr;
  ShowAttackAbility(pet, card, stick ? At(stick->AttackAbilities, index) : nullptr, false);
}

void AdditionBoxComponent::DefendAblityDisplay(const Pet& pet, std::int32_t index) {
  const auto card = PetOf(pet);
  ShowDefendAbility(pet, card, card ? At(card->DefendAbilities, index) : nullptr, true);
}

void AdditionBoxComponent::StickDefendAbilityDisplay(const Pet& pet, std::int32_t index) {
  const auto card = PetOf(pet);
  const auto stick = card ? card->GetPetAsStickObject() : nullptr;
  ShowDefendAbility(pet, card, stick ? At(stick->DefendAbilities, index) : nullptr, false);
}

void AdditionBoxComponent::StickMatchPopModeDisplay(const Pet&, Model::StickMatchPopMode mode) {
  Draw({static_cast<std::int32_t>(Model::SkillIcons::Stick), Model::StickMatchPopModeText::GetDescription(mode), {}, {}});
}

void AdditionBoxComponent::CustomDisplay(std::string_view text, Model::SkillIcons icon) {
  Draw({static_cast<std::int32_t>(icon), std::string(text), {}, {}});
}

void AdditionBoxComponent::CountDisplay(const Pet& pet, std::int32_t now, std::int32_t next, const std::string& format) {
  Face face{static_cast<std::int32_t>(Model::SkillIcons::MultipleAttack), Vessa::Format(format, {now + 1}), {}, {}};
  if (BoxCanLevelup(pet) && next - now >= 1) face.Gain = Vessa::Format("+{0}", {next - now});
  Draw(std::move(face));
}

void AdditionBoxComponent::GroupAttackDisplay(const Pet& pet) {
  CountDisplay(pet, pet ? pet->GetGroupAttack(0) : 0, pet ? pet->GetGroupAttack(1) : 0,
               Client::ClientText::Pet_AbilityDesc_GroupAttack());
}

void AdditionBoxComponent::MultipleSpawnDisplay(const Pet& pet) {
  CountDisplay(pet, pet ? pet->GetMultiple(0) : 0, pet ? pet->GetMultiple(1) : 0,
               Client::ClientText::Pet_AbilityDesc_Multiple());
}

std::shared_ptr<Vessa::IDisposable> ProvideAdditionBoxProducer() {
  const auto* row = FindItemViewRow("AdditionBoxComponent");
  if (!row) return nullptr;
  const ItemViewRow kept = *row;
  // The product is a handle's worth: the world owns the box, and a holder
  // must not keep it past its object.
  return Vessa::Rez::RezMapper::Global()->ProvideProducer<AdditionBoxComponent>(
      std::make_shared<ResourceProducer<AdditionBoxComponent>>(
          [kept](const Vessa::NullableString& name) -> std::shared_ptr<AdditionBoxComponent> {
            auto* box = ResourceSubSystem::ProduceItemView<AdditionBoxComponent>(kept, name);
            return box ? std::static_pointer_cast<AdditionBoxComponent>(box->shared_from_this()) : nullptr;
          }));
}

}  // namespace Vavovi
