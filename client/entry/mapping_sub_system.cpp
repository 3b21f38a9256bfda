/*
 * Applies two constant tables of mapping rules when the module starts: the types to be kept out of
 * the global mapper, then the mediators for views. The rows for the main screen do not name its
 * classes; they go through MainScreenRule to function pointers that the pages library fills in.
 * Those pointers therefore have to be set before OnStart runs, because a rule that is still null
 * then is passed over without a message and is not tried again here. Rows without an Apply stay in
 * the tables as names and are skipped.
 */
#include "client/entry/mapping_sub_system.h"

#include "client/entry/main_screen_seams.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::MappingSubSystem, "Vavovi.MappingSubSystem", &Vessa::Rez::RezModule::StaticType())

namespace {

// The main screen's rows reach its classes through the rules the pages
// library sets (main_screen_seams.h).
template <void (*MainScreenMappingRules::*Rule)()>
void MainScreenRule() {
  // The pointer is read when the row is applied, not when the table is built, so the tables can be
  // constexpr although the rules are set at run time.
  if (auto* rule = MainScreenMapping().*Rule) rule();
}

// A row's Apply is RezMapper::Global()->DoNotProvide(TypeOf<T>()) (or
// ProvideMediator<View, Mediator>() with the handle kept for the process)
// once its type is written.
constexpr MappingSubSystem::DoNotProvideRow kDoNotProvide[] = {
    {"PopUpWindowComponent", nullptr},
    {"Gui_CardItemBehavior", &MainScreenRule<&MainScreenMappingRules::CardItemNotProvided>},
    {"Gui_SpanBehavior", &MainScreenRule<&MainScreenMappingRules::SpanNotProvided>},
    {"Gui_Item_CastleBehavior", nullptr},
    {"Gui_Item_HotpotBehavior", &MainScreenRule<&MainScreenMappingRules::HotpotItemNotProvided>},
    {"Gui_Item_ShopCardBehavior", &MainScreenRule<&MainScreenMappingRules::ShopCardNotProvided>},
    {"Gui_Item_ShopChestBehavior", &MainScreenRule<&MainScreenMappingRules::ShopChestNotProvided>},
    {"Gui_Slot_EquipBehavior", &MainScreenRule<&MainScreenMappingRules::EquipSlotNotProvided>},
    {"Gui_Slot_CookingBehavior", &MainScreenRule<&MainScreenMappingRules::CookingSlotNotProvided>},
    {"Gui_Slot_HotpotBehavior", &MainScreenRule<&MainScreenMappingRules::HotpotSlotNotProvided>},
    {"Gui_NaviBarItemBehavior", &MainScreenRule<&MainScreenMappingRules::NaviBarItemNotProvided>},
    {"Gui_SpanVerticleLayoutBehavior", &MainScreenRule<&MainScreenMappingRules::SpanLayoutNotProvided>},
    {"Gui_LevelSelectItemBehavior", &MainScreenRule<&MainScreenMappingRules::SelectItemNotProvided>},
    {"Gui_LevelIslandItemBehavior", &MainScreenRule<&MainScreenMappingRules::IslandItemNotProvided>},
    {"Gui_Item_BattleBehavior", &MainScreenRule<&MainScreenMappingRules::BattleRowNotProvided>},
    {"Gui_Item_TVBattleBehavior", &MainScreenRule<&MainScreenMappingRules::TVRowNotProvided>},
    {"Gui_Item_TVCardBehavior", &MainScreenRule<&MainScreenMappingRules::TVCardNotProvided>},
    {"GamePetComponent", nullptr},
    {"GameBuffComponent", nullptr},
    {"ScreenDragPageComponent", &MainScreenRule<&MainScreenMappingRules::DragPageNotProvided>},
};

// Five of these views, such as Gui_CardItemBehavior, also stand in the table above: they are kept
// out of the mapper as services and still get a mediator.
constexpr MappingSubSystem::MediatorRow kMediators[] = {
    {"Gui_HeaderBehavior", "Gui_HeaderMediator", &MainScreenRule<&MainScreenMappingRules::HeaderMediator>},
    {"Gui_PageCardBehavior", "Gui_PageCardMediator", &MainScreenRule<&MainScreenMappingRules::CardPageMediator>},
    {"Gui_CardItemBehavior", "Gui_CardItemMediator", &MainScreenRule<&MainScreenMappingRules::CardItemMediator>},
    {"Gui_MainUIBehavior", "Gui_MainUIMediator", &MainScreenRule<&MainScreenMappingRules::MainUIMediator>},
    {"Gui_PageHomeBehavior", "Gui_PageHomeMediator", &MainScreenRule<&MainScreenMappingRules::HomeMediator>},
    {"Gui_Slot_HotpotBehavior", "Gui_Slot_HotpotMediator", &MainScreenRule<&MainScreenMappingRules::HotpotSlotMediator>},
    {"Gui_Slot_CookingBehavior", "Gui_Slot_CookingMediator", &MainScreenRule<&MainScreenMappingRules::CookingSlotMediator>},
    {"Gui_Item_HotpotBehavior", "Gui_Item_HotpotMediator", &MainScreenRule<&MainScreenMappingRules::HotpotItemMediator>},
    {"Gui_Slot_EquipBehavior", "Gui_Slot_EquipMediator", &MainScreenRule<&MainScreenMappingRules::EquipSlotMediator>},
    {"Gui_Item_CatChallengeBehavior", "Gui_Item_CatChallengeMediator",
     &MainScreenRule<&MainScreenMappingRules::CatChallengeMediator>},
};

}  // namespace

// Both spans look at constant arrays that last as long as the program, so a caller may keep them.
// Rows with a null Apply are included, and a caller has to check before calling it.
std::span<const MappingSubSystem::DoNotProvideRow> MappingSubSystem::DoNotProvideRows() { return kDoNotProvide; }
std::span<const MappingSubSystem::MediatorRow> MappingSubSystem::MediatorRows() { return kMediators; }

void MappingSubSystem::OnStart() {
  // The type rules first: a view whose type is kept out must not be
  // registered by anything that a mediator rule sets off.
  for (const auto& row : kDoNotProvide)
    if (row.Apply) row.Apply();
  // By now a view that stands in both tables has had its type rule applied, provided that rule was
  // set.
  for (const auto& row : kMediators)
    if (row.Apply) row.Apply();
}

}  // namespace Vavovi
