/*
 * Turns pet cards, skills, abilities and rarities into display texts, icon and colour values and
 * yes/no answers, keeping no state between calls. Card-level calls resolve the pet behind the
 * item, then either name its skill directly or go through SkillFacts: GetSkillFacts gathers the
 * numbers for one level and side, and DescribeSkill or DescribeSkillLevelUp turns them into text.
 * Wording comes from the enum text classes, TextHelper and ClientText, and the functions here
 * choose the template, the argument order and the prefix. The fixed ability sets at the top drive
 * the prefix and row filters, and missing input mostly ends in an empty string.
 */
#include "client/texts/card_helper.h"

#include <cmath>
#include <vector>

#include "client/texts/app_services.h"
#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "client/texts/string_helper.h"
#include "client/texts/text_helper.h"
#include "framework/foundation/format.h"
#include "framework/types/object_type.h"
#include "model/core/card_records.h"
#include "model/pets/level_index.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "model/player/game_data.h"
#include "protocol/core/vavovi_client_global.h"
#include "model/cache/client_game_data_cache.h"

namespace Vavovi::Client {
namespace {

using namespace Vavovi::Model;
using Side = PlayerSides;

// Linear search over a short braced list. Both parameters deduce E, so value and list must be of
// the same enum and an attack value can't be tested against a defend list.
template <class E>
bool In(E value, std::initializer_list<E> set) {
  for (const E e : set)
    if (e == value) return true;
  return false;
}

// The four fixed sets: who is described without the side's prefix, and
// which defend rows are hidden. SkillCastFillCardAllByCost is in neither
// ability set.
bool IsUnprefixedAttackSkill(AttackSkillTypes t) {
  using T = AttackSkillTypes;
  return In(t, {T::CreateWeapon, T::PickupFoodForEnergy, T::UseLastSkill, T::AbsorbAllFoodToEnergy, T::Heal,
                T::HealWithHolyShield});
}
bool IsUnprefixedAttackAbility(AttackAbilities a) {
  using A = AttackAbilities;
  return In(a, {A::AddEnergy, A::AddDishLength, A::AnyFavFoodForEnergy, A::StickAttackTwice, A::CreateDoubleDish,
                A::CreateCrossDish, A::ShieldAttackRate, A::AdditionalStickTouchPower, A::AdditionalDishPower,
                A::FillEnergyFoodEachStep, A::SkillCastCreateShield, A::SkillCastAttack, A::SkillCastFillCard1,
                A::SkillCastFillCardAll, A::SkillCastFillCard1BySeries, A::SkillCastFillEnergyBall,
                A::SkillCastAddAttackAll, A::CounterAttack, A::NoOpponentAttackTarget, A::HolyShield});
}
// Holds the same six names as the attack skill set, but the meaning differs: there a member loses
// its prefix, here the whole row is hidden.
bool IsHiddenDefendSkill(DefendSkillTypes t) {
  using T = DefendSkillTypes;
  return In(t, {T::CreateWeapon, T::PickupFoodForEnergy, T::UseLastSkill, T::Heal, T::HealWithHolyShield,
                T::AbsorbAllFoodToEnergy});
}
// Not a mirror of the attack ability set: AddDishPower, for instance, is only here and
// NoOpponentAttackTarget only there. An ability added to one side needs its own decision on the
// other.
bool IsHiddenDefendAbility(DefendAbilities a) {
  using A = DefendAbilities;
  return In(a, {A::AddEnergy, A::AddDishLength, A::AddDishPower, A::AnyFavFoodForEnergy, A::CreateDoubleDishAndBomb,
                A::CreateAdditionDishOrBomb, A::CreateCrossDish, A::ShieldAttackRate, A::FillEnergyFoodEachStep,
                A::SkillCastCreateShield, A::SkillCastAttack, A::SkillCastFillCard1, A::SkillCastFillCard1BySeries,
                A::SkillCastFillCardAll, A::SkillCastFillEnergyBall, A::SkillCastAddAttackAll, A::StickAttackTwice,
                A::AdditionalStickAttackPower, A::CounterAttack, A::HolyShield});
}

// ProtectGold is a rate shown as a percentage, multiplied in single precision.
float DefendShownValue(DefendAbilities ability, float value) {
  // A ProtectGold value of 0.25 is shown as 25. Only GetAbilityName and GetAbilityPreview of the
  // defend side pass through here; the defend description and level-up preview format the raw
  // value.
  return ability == DefendAbilities::ProtectGold ? value * 100.0f : value;
}

// Null for a null item as well as for an item without a pet, so a caller that has tested the
// result may dereference the item too.
std::shared_ptr<PetInfo> PetOf(const CardHelper::PetItem& item) { return item ? item->GetPetObject() : nullptr; }

std::string StickKey(const PetInfo& pet) { return pet.PetAsStick.value_or(std::string()); }

}  // namespace

bool CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes skillType) { return !IsUnprefixedAttackSkill(skillType); }
bool CardHelper::CanDisplayDescriptionPrefix(AttackAbilities ability) { return !IsUnprefixedAttackAbility(ability); }
// CreateBuff itself is not in the skill set, so asking the skill overload would answer true for
// every buff. The decision goes to the buff instead: CreateBuff with AddEnergy answers false.
bool CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes skillType, AttackAbilities buff) {
  return skillType == AttackSkillTypes::CreateBuff ? CanDisplayDescriptionPrefix(buff)
                                                   : CanDisplayDescriptionPrefix(skillType);
}
// Answers only the prefix question, not whether there is a skill: a pet whose AttackSkill is None
// still gets true, because None is in no set.
bool CardHelper::CanDisplayAttackDescriptionPrefix(const std::shared_ptr<PetInfo>& petInfo) {
  if (!petInfo) return false;
  return CanDisplayDescriptionPrefix(petInfo->AttackSkill, petInfo->AttackBuff);
}
bool CardHelper::CanDisplay(DefendSkillTypes skillType) { return !IsHiddenDefendSkill(skillType); }
bool CardHelper::CanDisplay(DefendAbilities ability) { return !IsHiddenDefendAbility(ability); }
bool CardHelper::CanDisplay(DefendSkillTypes skillType, DefendAbilities buff) {
  return skillType == DefendSkillTypes::CreateBuff ? CanDisplay(buff) : CanDisplay(skillType);
}
// The filter is separate from the text. DescribeSkill never consults it, so a hidden skill such as
// a defend CreateWeapon still yields a description, and whoever draws the row has to ask here
// first.
bool CardHelper::CanDisplayDefendSkill(const std::shared_ptr<PetInfo>& petInfo) {
  if (!petInfo) return false;
  return CanDisplay(petInfo->DefendSkill, petInfo->DefendBuff);
}

// Tries the card kinds one after another and answers with the key of the first that matches. A
// null card, an unlisted kind and a key that is not set all give the same empty string.
std::string CardHelper::GetCardKey(const std::shared_ptr<Card>& card) {
  if (!card) return std::string();
  if (auto stick = std::dynamic_pointer_cast<CardStick>(card)) return stick->Stick.value_or(std::string());
  if (auto pet = std::dynamic_pointer_cast<CardPet>(card)) return pet->Pet.value_or(std::string());
  // A magic item is keyed by the name of its enum value, so renaming an enumerator changes the
  // key.
  if (auto item = std::dynamic_pointer_cast<CardMagicItem>(card))
    return Vessa::ObjectType::EnumToString(Vessa::TypeOf<MagicItemTypes>(), static_cast<std::int64_t>(item->MagicItemType));
  if (auto level = std::dynamic_pointer_cast<CardLevel>(card)) return level->Level.value_or(std::string());
  return std::string();
}

std::string CardHelper::GetPetName(const PetItem& petItem) {
  if (!petItem) return std::string();
  // The temporary string lives until the full return expression ends, which keeps the view valid
  // during the call. Storing the view in a variable first would leave it dangling.
  return TextHelper::GetPetName(std::string_view(petItem->Pet.value_or(std::string())));
}

// Picks the name by skill type: a buff goes by its ability's name, a weapon by its stick's name,
// and other skills by a text that receives the value as {0} and the power as {1}. A side other
// than the two handled ones falls through to an empty string.
std::string CardHelper::GetSkillName(Side side, const PetItem& petItem) {
  const auto pet = PetOf(petItem);
  if (!pet) return std::string();
  if (side == Side::MySide) {
    switch (pet->AttackSkill) {
      case AttackSkillTypes::None: return std::string();
      case AttackSkillTypes::CreateBuff:
        return pet->AttackBuff == AttackAbilities::None ? std::string() : AttackAbilitiesText::GetText(pet->AttackBuff);
      case AttackSkillTypes::CreateWeapon: return TextHelper::GetStickName(StickKey(*pet));
      default:
        return AttackSkillTypesText::GetTextFormat(
            pet->AttackSkill, {petItem->GetSkillValue(Side::MySide, 0), petItem->GetSkillPower(Side::MySide, 0)});
    }
  }
  if (side == Side::DefenderSide) {
    switch (pet->DefendSkill) {
      case DefendSkillTypes::None: return std::string();
      case DefendSkillTypes::CreateBuff:
        return pet->DefendBuff == DefendAbilities::None ? std::string() : DefendAbilitiesText::GetText(pet->DefendBuff);
      case DefendSkillTypes::CreateWeapon: return TextHelper::GetStickName(StickKey(*pet));
      default:
        return DefendSkillTypesText::GetTextFormat(pet->DefendSkill, {petItem->GetSkillValue(Side::DefenderSide, 0),
                                                                       petItem->GetSkillPower(Side::DefenderSide, 0)});
    }
  }
  return std::string();
}

std::string CardHelper::GetAbilityName(AttackAbilities ability, float value) {
  return AttackAbilitiesText::GetTextFormat(ability, {value});
}
std::string CardHelper::GetAbilityName(DefendAbilities ability, float value) {
  return DefendAbilitiesText::GetTextFormat(ability, {DefendShownValue(ability, value)});
}

std::string CardHelper::GetLevelResousrceKey(std::string_view key) {
  const auto level = GetCardInfo<LevelBasicInfo>(key);
  if (!level) return std::string();
  switch (level->LevelType) {
    case LevelTypes::Main: return "0";
    case LevelTypes::Side: {
      // The lookup is optional, so both the service and its answer are tested. Without a service
      // or a series the result is "0", as for a main level; a series that has no icon set gives an
      // empty string instead.
      const auto service = FindLevelSeriesSource();
      const auto series = service ? service->GetLevelSeries(key) : nullptr;
      return series ? series->Icon.value_or(std::string()) : "0";
    }
    default: return std::string();
  }
}

std::string CardHelper::GetHotpotRes(bool has, std::string_view key) {
  // The parentheses matter, since + binds tighter than the conditional: without them the key would
  // be appended only to the empty picture. With has true and key "3" the result is
  // "Hotpot.Hotpot_3".
  return (has ? "Hotpot.Hotpot_" : "Hotpot.Empty_") + std::string(key);
}

std::string CardHelper::GetHotpotTypeName(HotpotTypes type) {
  switch (type) {
    case HotpotTypes::Card: return ClientText::Type_Card();
    case HotpotTypes::Gold: return ClientText::Type_Gold();
    case HotpotTypes::Experience: {
      // The text takes the amount after the word ("Experience {0}"): with
      // none, the space before it goes too, so a centred name stays centred.
      const Vessa::FormatArg empty[] = {""};
      // Formatting with an empty amount turns "Experience {0}" into "Experience " and the loop
      // then drops the trailing space. Testing for empty first matters because back() on an empty
      // string is undefined.
      std::string name = ClientText::GetType_Exp()->GetTextFormat(empty);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      return name;
    }
    case HotpotTypes::Diamond: return ClientText::Type_Diamond();
    case HotpotTypes::Ring: return ClientText::Type_Ring();
    case HotpotTypes::Strengthen: return ClientText::Strengthen();
    case HotpotTypes::Vitality: return ClientText::Type_Vitality();
    default: return std::string();
  }
}

// Equipped and unequipped cards both count as the player's own; every other state answers false.
bool CardHelper::IsMyCard(ClientModel::CardUseState state) {
  return state == ClientModel::CardUseState::Equip || state == ClientModel::CardUseState::UnEquip;
}

std::string CardHelper::GetSkillDescription(AttackSkillTypes skillType, std::int32_t value, std::int32_t power) {
  if (skillType == AttackSkillTypes::None) return std::string();
  return AttackSkillTypesText::GetDescriptionFormat(skillType, {value, power});
}
std::string CardHelper::GetSkillDescription(DefendSkillTypes skillType, std::int32_t value, std::int32_t power) {
  if (skillType == DefendSkillTypes::None) return std::string();
  return DefendSkillTypesText::GetDescriptionFormat(skillType, {value, power});
}
// The prefix needs both the caller's wish and an ability outside the unprefixed set, so passing
// true does not guarantee one.
std::string CardHelper::GetAbilityDescription(AttackAbilities ability, float value, bool prefix) {
  if (ability == AttackAbilities::None) return std::string();
  std::string text = AttackAbilitiesText::GetDescriptionFormat(ability, {value});
  if (prefix && CanDisplayDescriptionPrefix(ability)) return ClientText::AttackDescriptionPrefix() + text;
  return text;
}
// Unlike the attack overload, this one adds the prefix whenever asked. The defend side has no
// unprefixed set, only the hidden one, which is not checked here.
std::string CardHelper::GetAbilityDescription(DefendAbilities ability, float value, bool prefix) {
  if (ability == DefendAbilities::None) return std::string();
  std::string text = DefendAbilitiesText::GetDescriptionFormat(ability, {value});
  if (prefix) return ClientText::DefendDescriptionPrefix() + text;
  return text;
}
// None is not filtered here as it is in the descriptions; whatever brief text the enum class gives
// for it is returned.
std::string CardHelper::GetSkillLevelUpPreview(AttackSkillTypes skillType, std::int32_t value, std::int32_t power) {
  return AttackSkillTypesText::GetBriefFormat(skillType, {value, power});
}
std::string CardHelper::GetSkillLevelUpPreview(DefendSkillTypes skillType, std::int32_t value, std::int32_t power) {
  return DefendSkillTypesText::GetBriefFormat(skillType, {value, power});
}
std::string CardHelper::GetSkillPreview(AttackSkillTypes skillType, std::int32_t value, std::int32_t power) {
  return GetSkillLevelUpPreview(skillType, value, power);
}
std::string CardHelper::GetSkillPreview(DefendSkillTypes skillType, std::int32_t value, std::int32_t power) {
  return GetSkillLevelUpPreview(skillType, value, power);
}
std::string CardHelper::GetAbilityLevelUpPreview(AttackAbilities ability, float value) {
  return AttackAbilitiesText::GetBriefFormat(ability, {value});
}
std::string CardHelper::GetAbilityLevelUpPreview(DefendAbilities ability, float value) {
  return DefendAbilitiesText::GetBriefFormat(ability, {value});
}
std::string CardHelper::GetAbilityPreview(AttackAbilities ability, float value) {
  return GetAbilityLevelUpPreview(ability, value);
}
// Cannot simply forward to the level-up preview as the attack overload does, because that one
// formats ProtectGold raw: for 0.25 this shows 25 and the other 0.25.
std::string CardHelper::GetAbilityPreview(DefendAbilities ability, float value) {
  return DefendAbilitiesText::GetBriefFormat(ability, {DefendShownValue(ability, value)});
}

// Reads the pet's numbers at the given level without touching any text. Fields the skill type does
// not use keep their defaults, so comparing two facts is not disturbed by numbers that never reach
// the screen.
CardHelper::SkillFacts CardHelper::GetSkillFacts(const PetInfo& pet, std::int32_t level, Side side) {
  SkillFacts facts;
  facts.Side = side;
  // For any other side the facts carry just that side, and both describing functions turn them
  // into an empty string.
  if (side != Side::MySide && side != Side::DefenderSide) return facts;
  facts.Value = pet.GetSkillValue(level, side);
  const bool mine = side == Side::MySide;
  const bool weapon = mine ? pet.AttackSkill == AttackSkillTypes::CreateWeapon
                           : pet.DefendSkill == DefendSkillTypes::CreateWeapon;
  const bool buff = mine ? pet.AttackSkill == AttackSkillTypes::CreateBuff
                         : pet.DefendSkill == DefendSkillTypes::CreateBuff;
  if (mine) {
    facts.AttackSkill = pet.AttackSkill;
    facts.AttackBuff = pet.AttackBuff;
  } else {
    facts.DefendSkill = pet.DefendSkill;
    facts.DefendBuff = pet.DefendBuff;
  }
  // The three cases exclude each other: a weapon is told by stick and length, a buff by duration,
  // everything else by power. A new field read by DescribeSkill must be filled in here, or it
  // would show as zero.
  if (weapon) {
    facts.Stick = StickKey(pet);
    facts.StickLength = pet.GetStickLength(level);
  } else if (buff) {
    facts.Duration = pet.GetBuffDuration(level);
  } else {
    facts.Power = pet.GetSkillPower(level, side);
  }
  return facts;
}

// Builds the text from the facts and the loaded texts alone. Anything else it came to depend on
// would have to join SkillFacts, or a view that keeps its text while the facts are equal would
// show a stale one.
std::string CardHelper::DescribeSkill(const SkillFacts& f) {
  if (f.Side == Side::MySide) {
    switch (f.AttackSkill) {
      case AttackSkillTypes::None: return std::string();
      case AttackSkillTypes::CreateWeapon: return TextHelper::GetStickDescription(Side::MySide, f.Stick, {f.StickLength});
      case AttackSkillTypes::CreateBuff:
        if (f.AttackBuff == AttackAbilities::None) return std::string();
        // A buff described without the prefix stands alone.
        if (!CanDisplayDescriptionPrefix(f.AttackBuff))
          return GetAbilityDescription(f.AttackBuff, static_cast<float>(f.Value), false);
        // The CreateBuff template takes the duration as {0} and the value as {1}, whereas other
        // skills put the value first. With Duration 3 and Value 20 it receives 3 and 20, and the
        // ability's own sentence then receives 20. That sentence is asked for without a prefix
        // because the template already leads it in.
        return AttackSkillTypesText::GetDescriptionFormat(AttackSkillTypes::CreateBuff, {f.Duration, f.Value}) +
               GetAbilityDescription(f.AttackBuff, static_cast<float>(f.Value), false);
      default: {
        std::string text = GetSkillDescription(f.AttackSkill, f.Value, f.Power);
        if (IsUnprefixedAttackSkill(f.AttackSkill)) return text;
        return ClientText::AttackDescriptionPrefix() + text;
      }
    }
  }
  if (f.Side == Side::DefenderSide) {
    switch (f.DefendSkill) {
      case DefendSkillTypes::CreateWeapon:
        return TextHelper::GetStickDescription(Side::DefenderSide, f.Stick, {f.StickLength});
      case DefendSkillTypes::CreateBuff:
        if (f.DefendBuff == DefendAbilities::None) return std::string();
        // Every defend buff other than None gets the duration sentence; there is no counterpart to
        // the attack buffs that stand alone.
        return DefendSkillTypesText::GetDescriptionFormat(DefendSkillTypes::CreateBuff, {f.Duration, f.Value}) +
               GetAbilityDescription(f.DefendBuff, static_cast<float>(f.Value), false);
      case DefendSkillTypes::None: return std::string();
      default: return ClientText::DefendDescriptionPrefix() + GetSkillDescription(f.DefendSkill, f.Value, f.Power);
    }
  }
  return std::string();
}

// Does not raise the level itself: the facts must already have been taken at the next level, as
// the overload for pet items does.
std::string CardHelper::DescribeSkillLevelUp(const SkillFacts& f) {
  std::string text;
  if (f.Side == Side::MySide) {
    // Returns at once so that the stick text bypasses the level-up prefix added at the end.
    if (f.AttackSkill == AttackSkillTypes::CreateWeapon)
      return TextHelper::GetStickDescription(Side::MySide, f.Stick, {f.StickLength});
    if (f.AttackSkill == AttackSkillTypes::CreateBuff)
      text = AttackSkillTypesText::GetDescriptionFormat(AttackSkillTypes::CreateBuff, {f.Duration, f.Value}) +
             GetAbilityLevelUpPreview(f.AttackBuff, static_cast<float>(f.Value));
    else
      text = GetSkillLevelUpPreview(f.AttackSkill, f.Value, f.Power);
  } else if (f.Side == Side::DefenderSide) {
    if (f.DefendSkill == DefendSkillTypes::CreateWeapon)
      return TextHelper::GetStickDescription(Side::DefenderSide, f.Stick, {f.StickLength});
    if (f.DefendSkill == DefendSkillTypes::CreateBuff)
      text = DefendSkillTypesText::GetDescriptionFormat(DefendSkillTypes::CreateBuff, {f.Duration, f.Value}) +
             GetAbilityLevelUpPreview(f.DefendBuff, static_cast<float>(f.Value));
    else
      text = GetSkillLevelUpPreview(f.DefendSkill, f.Value, f.Power);
  }
  // Covers an unhandled side and a skill without a brief text: without this test the prefix would
  // appear with nothing after it.
  if (text.empty()) return text;
  return ClientText::AdditionBox_LevelUpPreview() + text;
}

std::string CardHelper::GetSkillDescription(const PetItem& petItem, Side side) {
  const auto pet = PetOf(petItem);
  // A pet is found only through a non-null item, so this one test also covers the petItem
  // dereference below.
  if (!pet) return std::string();
  return DescribeSkill(GetSkillFacts(*pet, LevelIndex::Add(petItem->Level, 0), side));
}

std::string CardHelper::GetSkillLevelUpPreview(const PetItem& petItem, Side side) {
  const auto pet = PetOf(petItem);
  if (!pet) return std::string();
  // The same path as the current description, but one level higher and through the preview texts.
  return DescribeSkillLevelUp(GetSkillFacts(*pet, LevelIndex::Add(petItem->Level, 1), side));
}

// Puts the active skill first, then a blank line, then one line per passive ability, each ending
// in a newline, the last included. The blank line is there even when the skill has no description.
std::string CardHelper::GetSkillDescriptions(Side side, const PetItem& petItem) {
  const auto pet = PetOf(petItem);
  if (!pet) return std::string();
  std::string text = GetSkillDescription(petItem, side) + "\n\n";
  const std::string passive = ClientText::PassiveAbilitySuffix();
  if (side == Side::MySide) {
    // Null entries in the list are skipped, and an ability without a value for this item is shown
    // with 0 rather than left out.
    for (const auto& a : pet->AttackAbilities)
      if (a) text += passive + GetAbilityName(a->Ability, petItem->GetAbilityValue(a->Ability).value_or(0.0f)) + "\n";
  } else {
    for (const auto& a : pet->DefendAbilities)
      if (a) text += passive + GetAbilityName(a->Ability, petItem->GetAbilityValue(a->Ability).value_or(0.0f)) + "\n";
  }
  return text;
}

// The same ability lines as above without the skill part and the passive label. Any side other
// than MySide lists the defend abilities.
std::string CardHelper::GetAbilityDescriptions(Side side, const PetItem& petItem) {
  const auto pet = PetOf(petItem);
  if (!pet) return std::string();
  std::string text;
  if (side == Side::MySide) {
    for (const auto& a : pet->AttackAbilities)
      if (a) text += GetAbilityName(a->Ability, petItem->GetAbilityValue(a->Ability).value_or(0.0f)) + "\n";
  } else {
    for (const auto& a : pet->DefendAbilities)
      if (a) text += GetAbilityName(a->Ability, petItem->GetAbilityValue(a->Ability).value_or(0.0f)) + "\n";
  }
  return text;
}

std::string CardHelper::GetPetDescriptions(Side side, const PetItem& petItem) {
  if (!petItem) return std::string();
  // Only the HasSkill question folds every nonzero side into DefenderSide; the text functions
  // receive the side exactly as passed.
  const Side asked = static_cast<std::int32_t>(side) == 0 ? Side::MySide : Side::DefenderSide;
  return petItem->HasSkill(asked) ? GetSkillDescriptions(side, petItem) : GetAbilityDescriptions(side, petItem);
}

namespace {

// The units an ability's value is counted in: each a client text that places
// the value ("{0}格", "Slots: {0}"), so every language puts its unit its own way.
constexpr std::string_view CellUnit = "ClientText.CardUnit_Cell";
constexpr std::string_view EnergyUnit = "ClientText.CardUnit_Energy";
constexpr std::string_view PieceUnit = "ClientText.CardUnit_Piece";
constexpr std::string_view StepUnit = "ClientText.CardUnit_Step";
constexpr std::string_view RateUnit = "ClientText.CardUnit_Rate";

// Colours the number gold and then places it in the unit's text. With whole set, 3.7 becomes "3"
// and -3.7 becomes "-3"; otherwise the fraction stays.
std::string ValueName(std::string_view unitKey, float value, bool whole) {
  // Truncated toward zero; a value beyond the integers keeps its float form
  // rather than a conversion without a defined result.
  const bool fits = std::isfinite(value) && value > -2147483649.0f && value < 2147483648.0f;
  // The range test has to come before the cast, since converting NaN, infinity or a float outside
  // the integer range is undefined. The largest float below the upper bound is 2147483520, which
  // still fits.
  const std::string number = StringHelper::StringGold(whole && fits ? std::to_string(static_cast<std::int32_t>(value))
                                                                    : Vessa::Format("{0}", {value}));
  const Vessa::FormatArg args[] = {number};
  std::string text = ClientText::FormatOf(unitKey, args);
  // Before the texts are read the value shows alone rather than nothing.
  return text.empty() ? number : text;
}

}  // namespace

// Sorts the ability into a unit and leaves the rest to ValueName. AddDishLength with 2 gives a
// gold "2" in the cell text. The sets do not overlap, so the order of the tests does not affect
// the result.
std::string CardHelper::GetAbilityValueName(AttackAbilities ability, float value) {
  using A = AttackAbilities;
  if (In(ability, {A::AddEnergy, A::AddDishLength, A::AddEnergyForHigherOne, A::DefeatedDishLength}))
    return ValueName(CellUnit, value, true);
  if (In(ability, {A::InitialEnergy, A::DefeatedAddEnergy, A::DamagedAddEnergy})) return ValueName(EnergyUnit, value, true);
  if (In(ability, {A::AddStickLength, A::StickMatchPopBoard, A::DefeatedFoodCount, A::AdditionalRainbowBonus,
                   A::CreateDishEachStep}))
    return ValueName(PieceUnit, value, true);
  if (ability == A::AddSteps) return ValueName(StepUnit, value, true);
  // The one unit that keeps its fraction: truncated like the others, a rate of 0.25 would show as
  // 0.
  if (ability == A::AddGoldRate) return ValueName(RateUnit, value, false);
  return std::string();
}

// Has its own sets because the defend enum differs: steps are counted for ReduceStep, garbage and
// bubble abilities count in pieces, and no ability uses the rate unit.
std::string CardHelper::GetAbilityValueName(DefendAbilities ability, float value) {
  using A = DefendAbilities;
  if (In(ability, {A::AddEnergy, A::AddDishLength, A::AddEnergyForHigherOne})) return ValueName(CellUnit, value, true);
  if (In(ability, {A::InitialEnergy, A::DefeatedAddEnergy, A::DamagedAddEnergy, A::StickOverflowAddEnergy,
                   A::StoveMakeGarbageAddEnergy}))
    return ValueName(EnergyUnit, value, true);
  if (In(ability, {A::DefeatedMakeGarbage, A::DefeatedMakeGarbageBottom, A::DefeatedMakeGarbageBomb,
                   A::DefeatedMakeBubble, A::StickOverflowGarbage, A::CreateAdditionDishOrBomb, A::AddBubbleEachStep,
                   A::CreateDishEachStep}))
    return ValueName(PieceUnit, value, true);
  if (ability == A::ReduceStep) return ValueName(StepUnit, value, true);
  return std::string();
}

Engine::Color CardHelper::GetRareColor(RareValue rare) {
  switch (rare) {
    case RareValue::Rare: return {0.0f, 0.5f, 1.0f, 1.0f};
    case RareValue::Epic: return {1.0f, 0.0f, 1.0f, 1.0f};
    case RareValue::Legend: return {1.0f, 0.5f, 0.0f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

// The same colours as GetRareColor, written as RRGGBBAA without a leading mark; 7D is 125 of 255,
// close to the 0.5 there. Change both together, or tinted pictures and coloured text drift apart.
std::string CardHelper::GetRareHtmlColor(RareValue rare) {
  switch (rare) {
    case RareValue::Rare: return "007DFFFF";
    case RareValue::Epic: return "FF00FFFF";
    case RareValue::Legend: return "FF7D00FF";
    default: return "FFFFFFFF";
  }
}

std::string CardHelper::GetRareColorString(RareValue rare, std::string_view str) {
  return StringHelper::StringColor(GetRareHtmlColor(rare), str);
}

ChestQuality CardHelper::GetRareChestQuality(RareValue rare) {
  const auto n = static_cast<std::int32_t>(rare);
  // Rejects numbers outside the known rarities before the cast, so no quality is made up for them.
  if (n < 0 || n > static_cast<std::int32_t>(RareValue::Legend)) return ChestQuality::Quality1;
  // Rarity number n becomes quality number n + 1, for example 2 becomes 3. This ties the numeric
  // order of the two enums together: inserting a value into one shifts the mapping.
  return static_cast<ChestQuality>(n + 1);
}

std::string CardHelper::GetValueLevelQuality(ValueLevelQuality quality) {
  switch (quality) {
    case ValueLevelQuality::SS: return "SS";
    case ValueLevelQuality::S: return "S";
    case ValueLevelQuality::A: return "A";
    case ValueLevelQuality::B: return "B";
    case ValueLevelQuality::C: return "C";
    case ValueLevelQuality::D: return "D";
    case ValueLevelQuality::E: return "E";
    default: return "-";
  }
}

// The item is ignored, so the icon depends on the ability alone. The result is the numeric value
// of AbilityIcon, which makes those numbers part of what callers rely on.
std::int32_t CardHelper::GetAbilitiesIconIndex(const PetItem&, AttackAbilities ability) {
  switch (ability) {
    case AttackAbilities::AddDishLength: return static_cast<std::int32_t>(AbilityIcon::Dish);
    case AttackAbilities::AddStickLength: return static_cast<std::int32_t>(AbilityIcon::Stick);
    case AttackAbilities::AddSteps: return static_cast<std::int32_t>(AbilityIcon::Step);
    case AttackAbilities::AddGoldRate: return static_cast<std::int32_t>(AbilityIcon::Gold);
    default: return static_cast<std::int32_t>(AbilityIcon::PassiveSkill);  // Taunt included
  }
}

std::int32_t CardHelper::GetAbilitiesIconIndex(const PetItem&, DefendAbilities ability) {
  return ability == DefendAbilities::AddDishLength ? static_cast<std::int32_t>(AbilityIcon::Dish)
                                                   : static_cast<std::int32_t>(AbilityIcon::PassiveSkill);
}

std::shared_ptr<CardLevelUpInfo> CardHelper::GetCardLevelUpInfo(const std::shared_ptr<PlayerStickItem>&) {
  return nullptr;
}

std::shared_ptr<CardLevelUpItem> CardHelper::GetNextLevel(const std::shared_ptr<PlayerStickItem>& stick) {
  const auto info = GetCardLevelUpInfo(stick);
  // The negative test must come before the cast below: -1 would become the largest size_t, adding
  // 1 would wrap it to 0, and the bounds test would let it through.
  if (!stick || !info || stick->Level < 0) return nullptr;
  // The entry at index Level describes the step up from that level. With three entries, level 2
  // still finds the last one and level 3 is at the top and gets null.
  if (static_cast<std::size_t>(stick->Level) + 1 > info->LevelUps.size()) return nullptr;
  return info->LevelUps[static_cast<std::size_t>(stick->Level)];
}

bool CardHelper::CanLevelup(const std::shared_ptr<PlayerStickItem>& stick) {
  // A non-null entry implies a non-null stick, which is why stick is dereferenced below without a
  // test of its own.
  const auto next = GetNextLevel(stick);
  if (!next) return false;
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  // Gold and cards must both suffice, and having exactly the required amount is enough. Without
  // loaded player data the answer is false. Nothing is spent here.
  return data && data->Gold >= next->Gold && stick->CardNum >= next->CardNum;
}

}  // namespace Vavovi::Client
