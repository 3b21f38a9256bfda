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

void ShowLabel(const Engine::Ref<Engine::Text>& label, bool shown) {
  if (auto* l = label.Get()) l->GetSceneObject().SetActive(shown);
}

void Tint(Engine::Graphic* g, Engine::Color c) {
  if (g) g->SetColor(c);
}

std::int32_t LevelMax(const AdditionBoxComponent::Pet& pet) {
  auto info = pet ? pet->GetPetObject() : nullptr;
  return info ? info->GetLevelMax() : 0;
}

bool BoxCanLevelup(const AdditionBoxComponent::Pet& pet) { return pet && pet->CanLevelup(); }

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

void AdditionBoxComponent::ResetDisplay() {
  DialogFrame::SetText(AbilityDescriptionText, std::string());
  DialogFrame::SetText(AdditionalLevelUpText, std::string());
  ShowLabel(AbilityLevelUpText, false);
  ShowLabel(AdditionalLevelUpText, false);
  if (auto* trigger = GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>()) trigger->SetEnabled(false);
  if (auto* icon = CustomIcon.Get()) icon->GetSceneObject().SetActive(false);
  if (auto* icon = AbilityIcon.Get()) icon->GetSceneObject().SetActive(false);
  SetLevelUpLook(false);
  Tint(GetComponent<Engine::Image>(), NormalBackground);
  Tint(AbilityDescriptionText.Get(), NormalDescription);
}

void AdditionBoxComponent::WeakenDislay() {
  Tint(GetComponent<Engine::Image>(), WeakBackground);
  Tint(AbilityDescriptionText.Get(), WeakDescription);
}

void AdditionBoxComponent::SetLevelUpLook(bool on) {
  _levelUpLook = on;
  if (auto* arrow = LevelUpArrow.Get()) {
    auto& t = arrow->GetTransform();
    GetWorld().Tweens().Kill(&t);
    // A bounce killed half way leaves the arrow off its place; the next one
    // starts from the place it had before the first.
    if (!_arrowHomeKnown) {
      _arrowHome = t.LocalPosition();
      _arrowHomeKnown = true;
    }
    t.SetLocalPosition(_arrowHome);
    arrow->GetSceneObject().SetActive(on);
    if (on) Engine::Tweens::MoveLocalY(t, ArrowBounce, ArrowBounceSeconds)->SetRelative().SetLoops(-1, Engine::LoopType::Yoyo);
  }
  if (auto* look = GetComponent<IndexedImage>()) look->UpdateIndex(on ? 1 : 0);
}

void AdditionBoxComponent::ShowIcon(std::int32_t index) {
  if (auto* icon = AbilityIcon.Get()) {
    icon->GetSceneObject().SetActive(true);
    icon->UpdateIndex(index);
  }
}

void AdditionBoxComponent::SetDescription(const std::string& text) { DialogFrame::SetText(AbilityDescriptionText, text); }

void AdditionBoxComponent::ShowAdditional(const std::string& text) {
  DialogFrame::SetText(AdditionalLevelUpText, text);
  ShowLabel(AdditionalLevelUpText, true);
  SetLevelUpLook(true);
}

void AdditionBoxComponent::SkillDisplay(const Pet& pet, Model::PlayerSides side, Model::SkillIcons icon, bool withStick) {
  ResetDisplay();
  ShowIcon(static_cast<std::int32_t>(icon));
  if (Icons.size() > 3)
    if (auto* custom = CustomIcon.Get()) custom->SetSprite(Icons[3]);
  SetDescription(Client::CardHelper::GetSkillDescription(pet, side));
  if (!BoxCanLevelup(pet)) return;
  const bool grows = pet->GetLevelUpIncrement_SkillValue(side) != 0 || pet->GetLevelUpIncrement_SkillPower(side) != 0 ||
                     (withStick && pet->GetLevelUpIncrement_StickLength(side) != 0);
  if (!grows) return;
  SetLevelUpLook(true);
  DialogFrame::SetText(AbilityLevelUpText, Client::CardHelper::GetSkillLevelUpPreview(pet, side));
  ShowLabel(AbilityLevelUpText, true);
}

void AdditionBoxComponent::AttackSkillDisplay(const Pet& pet) {
  auto info = pet ? pet->GetPetObject() : nullptr;
  SkillDisplay(pet, Model::PlayerSides::MySide, info ? info->AttackSkillIcon : Model::SkillIcons::None, true);
}

void AdditionBoxComponent::DefendSkillDisplay(const Pet& pet) {
  auto info = pet ? pet->GetPetObject() : nullptr;
  SkillDisplay(pet, Model::PlayerSides::DefenderSide, info ? info->DefendSkillIcon : Model::SkillIcons::None, false);
}

std::optional<std::string> AdditionBoxComponent::ValueGrowth(std::optional<float> now, std::optional<float> next) {
  if (!now || !next) return std::nullopt;
  const float growth = *next - *now;
  if (!(growth > 0)) return std::nullopt;
  return Vessa::Format("+{0:0}", {growth});
}

void AdditionBoxComponent::ValuePreview(const Pet& pet, std::optional<float> now, std::optional<float> next) {
  if (!BoxCanLevelup(pet) || pet->Level + 1 > LevelMax(pet)) return;
  if (auto text = ValueGrowth(now, next)) ShowAdditional(*text);
}

void AdditionBoxComponent::AttackAbilityDisplay(const Pet& pet, const std::shared_ptr<Model::AttackAbilityInfo>& info,
                                                bool abilityPrefix) {
  ResetDisplay();
  if (!info) return;
  ShowIcon(static_cast<std::int32_t>(info->Icon));
  const auto petInfo = pet ? pet->GetPetObject() : nullptr;
  const auto rare = petInfo ? petInfo->Rare : Model::RareValue::Normal;
  const std::int32_t level = pet ? pet->Level : 0;
  const auto now = info->GetValue(level, rare);
  SetDescription(Client::CardHelper::GetAbilityDescription(info->Ability, now.value_or(0.0f), abilityPrefix));
  ValuePreview(pet, now, info->GetValue(level + 1, rare));
}

void AdditionBoxComponent::DefendAbilityDisplay(const Pet& pet, const std::shared_ptr<Model::DefendAbilityInfo>& info,
                                                bool abilityPrefix) {
  ResetDisplay();
  if (!info) return;
  ShowIcon(static_cast<std::int32_t>(info->Icon));
  const std::int32_t level = pet ? pet->Level : 0;
  const auto now = info->GetValue(level);
  SetDescription(Client::CardHelper::GetAbilityDescription(info->Ability, now.value_or(0.0f), abilityPrefix));
  ValuePreview(pet, now, info->GetValue(level + 1));
}

void AdditionBoxComponent::AttackAbilityDisplay(const Pet& pet, std::int32_t index) {
  auto info = pet ? pet->GetPetObject() : nullptr;
  AttackAbilityDisplay(pet, info ? At(info->AttackAbilities, index) : nullptr, true);
}

void AdditionBoxComponent::StickAttackAbilityDisplay(const Pet& pet, std::int32_t index) {
  auto info = pet ? pet->GetPetObject() : nullptr;
  auto stick = info ? info->GetPetAsStickObject() : nullptr;
  AttackAbilityDisplay(pet, stick ? At(stick->AttackAbilities, index) : nullptr, false);
}

void AdditionBoxComponent::DefendAblityDisplay(const Pet& pet, std::int32_t index) {
  auto info = pet ? pet->GetPetObject() : nullptr;
  DefendAbilityDisplay(pet, info ? At(info->DefendAbilities, index) : nullptr, true);
}

void AdditionBoxComponent::StickDefendAbilityDisplay(const Pet& pet, std::int32_t index) {
  auto info = pet ? pet->GetPetObject() : nullptr;
  auto stick = info ? info->GetPetAsStickObject() : nullptr;
  DefendAbilityDisplay(pet, stick ? At(stick->DefendAbilities, index) : nullptr, false);
}

void AdditionBoxComponent::StickMatchPopModeDisplay(const Pet&, Model::StickMatchPopMode mode) {
  ResetDisplay();
  ShowIcon(static_cast<std::int32_t>(Model::SkillIcons::Stick));
  SetDescription(Model::StickMatchPopModeText::GetDescription(mode));
}

void AdditionBoxComponent::CustomDisplay(std::string_view text, Model::SkillIcons icon) {
  ResetDisplay();
  ShowIcon(static_cast<std::int32_t>(icon));
  SetDescription(std::string(text));
}

void AdditionBoxComponent::CountDisplay(const Pet& pet, std::int32_t now, std::int32_t next, const std::string& format) {
  ResetDisplay();
  ShowIcon(static_cast<std::int32_t>(Model::SkillIcons::MultipleAttack));
  SetDescription(Vessa::Format(format, {now + 1}));
  if (BoxCanLevelup(pet) && next - now >= 1) ShowAdditional(Vessa::Format("+{0}", {next - now}));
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
