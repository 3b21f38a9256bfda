/*
 * Ties the records and enumerations declared in the header to fixed registration keys and
 * registers them together as one type family. Initialize takes the rows from GuiRows, passes them
 * to Model::ModelFormatter::RegisterFamily and stores the result in the state returned by State,
 * which IsInitialized and Family then read. The constant tables pair enumeration names with
 * numbers, and the macros at the end of the file bind each table to its enumeration. Until
 * Initialize has run, Family gives a null pointer.
 */
#include "client/viewobjects/gui_types.h"

#include <vector>

#include "client/viewobjects/internal/fieldless_rows_io.h"
#include "model/core/model_formatter.h"
#include "model/core/model_rows_io.h"

namespace Vavovi::Functions {

// GuiTypes has a deleted constructor, so it is defined as abstract; its type object still serves
// as the last argument of RegisterFamily.
VESSA_DEFINE_ABSTRACT_TYPE(GuiTypes, "Vavovi.Functions.GuiTypes", nullptr)
VESSA_DEFINE_TYPE(GuiTypesFormatter, "Vavovi.Functions.GuiTypesFormatter", nullptr)
VESSA_DEFINE_TYPE(RezIdInfo, "Vavovi.Functions.RezIdInfo", nullptr)
VESSA_DEFINE_TYPE(RezClassInfo, "Vavovi.Functions.RezClassInfo", nullptr)
VESSA_DEFINE_TYPE(UVPosition, "Vavovi.Functions.UVPosition", nullptr)
VESSA_DEFINE_TYPE(DialogItem, "Vavovi.Functions.DialogItem", nullptr)
VESSA_DEFINE_TYPE(DialogSequenceInfo, "Vavovi.Functions.DialogSequenceInfo", nullptr)
VESSA_DEFINE_TYPE(RewardViewItem, "Vavovi.Functions.RewardViewItem", nullptr)

namespace {

using ClientModel::Internal::FieldlessRow;
using Model::EnumRow;
using Model::ModelTypeRow;
using Model::RecordRow;

// In registration order. Scripts and data name the types by these keys and
// names: never change one.
std::vector<ModelTypeRow> GuiRows() {
  // FieldlessRow asserts at compile time that Fields() is empty, so giving RezIdInfo or
  // RezClassInfo a field also means switching its row to RecordRow. Row order does not follow
  // containment: DialogSequenceInfo is row 4, ahead of the DialogItem it holds at row 5.
  return {
      FieldlessRow<RezIdInfo>(1, "a594820a-446c-4de6-9a51-231e7745a9ce"),
      FieldlessRow<RezClassInfo>(2, "8add5ba7-ea08-4a52-933c-4e30730d67f9"),
      RecordRow<UVPosition>(3, "c13368c6-82fc-4929-8f42-ba9cd5510af2"),
      RecordRow<DialogSequenceInfo>(4, "0e901ac1-65f3-4333-8fad-6c65b1b4d137"),
      RecordRow<DialogItem>(5, "254c306c-7c47-44a8-87a5-2732d970dc8c"),
      EnumRow<PageId>(6, "aa36fbf8-3bc9-4579-917d-6c164d67ef4f"),
      EnumRow<FingerDir>(7, "623593e0-fc3a-482e-b227-b95128c47820"),
      EnumRow<Valigns>(8, "3c715a1d-a735-4f35-bc8c-1185a168f454"),
      EnumRow<TutorialImgId>(9, "230401d0-90a0-4b4f-9449-581aca03cce9"),
      EnumRow<TutorialImagePositions>(10, "6673fc7f-5e54-455f-bdb3-255ad514d7f0"),
      EnumRow<TutorialCharacterTypes>(11, "16d2e704-5e04-4dbc-9663-b8179df90cb5"),
      EnumRow<TutorialDialogModes>(12, "d007cd25-9117-4abe-bb1c-4f19f64fc235"),
      EnumRow<IslandIconStyle>(13, "88020dab-bbe1-41fb-b429-83d3d56a8255"),
      RecordRow<RewardViewItem>(14, "1558d8f0-8fe5-478a-914e-74129f8abea9"),
  };
}

// Init and Family are set at different moments: Init when registration begins, Family once
// RegisterFamily has returned.
struct FormatterState {
  bool Init = false;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

// A function-local static is built at the first call, so code that runs during another file's
// static initialisation still finds it constructed.
FormatterState& State() {
  static FormatterState state;
  return state;
}

// The numbers here and in the tables below repeat the enumerators in the header. A value added
// there needs its pair here as well, because data carries the name: Valigns::Bottom goes out as
// "Bottom", paired with 2.
constexpr Vessa::EnumValueName kPageId[] = {{"Home", 0}, {"Level", 1}, {"Card", 2}, {"Shop", 3}, {"Guild", 4}};
constexpr Vessa::EnumValueName kFingerDir[] = {{"None", 0}, {"Up", 1}, {"Down", 2}, {"Left", 3}, {"Right", 4}};
constexpr Vessa::EnumValueName kValigns[] = {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}};
// These names also select pictures, so a rename touches both stored data and the picture: value 2
// is "StickTouch" and stands for "Tutorial/StickTouch".
constexpr Vessa::EnumValueName kTutorialImgId[] = {
    {"None", 0},           {"Tower", 1},          {"StickTouch", 2},      {"UseSkill", 3},      {"BasicTowerTarget", 4},
    {"StickFull", 5},      {"MoveArea", 6},       {"AutoStick", 7},       {"Seedling", 8},      {"DishAndRainbow", 9},
    {"GoldCat", 10},       {"RingCat", 11},       {"ChallengeCat", 12},   {"ProtectionCat", 13}, {"ChallengeMode", 14},
    {"StickSiblingPop", 15}, {"Grass", 16},       {"SmallTower", 17},     {"CrystalTower", 18}, {"SmallFood", 19},
    {"FoodInStick", 20},
};
constexpr Vessa::EnumValueName kTutorialImagePositions[] = {{"None", 0}, {"Left", 1}, {"Top", 2}};
// Data names a speaker by the string while the number picks the picture: "Owl" gives index 18. The
// numbers run from 0 to 30 without a gap.
constexpr Vessa::EnumValueName kTutorialCharacterTypes[] = {
    {"Teacher", 0},           {"TeacherScared", 1},        {"TeacherHappy", 2},      {"NinjaHigh", 3},
    {"NinjaLow", 4},          {"WesternSword", 5},         {"TenMillion", 6},        {"ForestBower", 7},
    {"Shrewmouse", 8},        {"ChiefCook", 9},            {"Witch", 10},            {"Traveler", 11},
    {"Shield", 12},           {"Cleaner", 13},             {"Clown", 14},            {"Bad_01", 15},
    {"Bad_02", 16},           {"Bad_Boss", 17},            {"Owl", 18},              {"Priest", 19},
    {"Kabuki", 20},           {"BlackIronSword", 21},      {"BlackIronShield", 22},  {"Site_FishingVillage", 23},
    {"Site_MeatballIsland", 24}, {"Site_PirateBoat", 25},  {"Site_TribalIsland", 26}, {"Site_Lighthouse", 27},
    {"Site_MagicSchool", 28}, {"Site_IronCastle", 29},     {"Site_MistBusinessman", 30},
};
constexpr Vessa::EnumValueName kTutorialDialogModes[] = {
    {"FullScreenClose", 0}, {"ConfirmButton", 1}, {"Tips", 2}, {"TipsNoClose", 3}, {"TipsDelayClose", 4},
    {"TipsDelayCloseFast", 5},
};
constexpr Vessa::EnumValueName kIslandIconStyle[] = {
    {"None", 0}, {"Normal", 1}, {"Battle", 2}, {"Boss", 3}, {"Side", 4}, {"SideHero", 5}, {"Resource", 6},
    {"BlackIron", 7},
};

}  // namespace

void GuiTypesFormatter::Initialize() {
  FormatterState& state = State();
  if (state.Init) return;
  // Set before the registration, so a nested call to Initialize made while RegisterFamily runs
  // returns at once instead of registering the family twice.
  state.Init = true;
  state.Family = Model::ModelFormatter::RegisterFamily(FamilyKey, FamilyName, GuiRows(), GuiTypes::StaticType());
}

// Answers true from the moment Initialize has begun; during RegisterFamily itself Family() is
// still null.
bool GuiTypesFormatter::IsInitialized() { return State().Init; }

// Returns a reference to the stored pointer, not a copy, so a reference taken before Initialize
// shows the family afterwards.
const std::shared_ptr<Vessa::TypeFamily>& GuiTypesFormatter::Family() { return State().Family; }

}  // namespace Vavovi::Functions

// These stand outside the namespace, hence the full names. The tables sit in an unnamed namespace,
// so the macros must stay in this file, below them.
VESSA_DEFINE_ENUM(Vavovi::Functions::PageId, "Vavovi.Functions.PageId", Vavovi::Functions::kPageId)
VESSA_DEFINE_ENUM(Vavovi::Functions::FingerDir, "Vavovi.Functions.FingerDir", Vavovi::Functions::kFingerDir)
VESSA_DEFINE_ENUM(Vavovi::Functions::Valigns, "Vavovi.Functions.Valigns", Vavovi::Functions::kValigns)
VESSA_DEFINE_ENUM(Vavovi::Functions::TutorialImgId, "Vavovi.Functions.TutorialImgId", Vavovi::Functions::kTutorialImgId)
VESSA_DEFINE_ENUM(Vavovi::Functions::TutorialImagePositions, "Vavovi.Functions.TutorialImagePositions",
                  Vavovi::Functions::kTutorialImagePositions)
VESSA_DEFINE_ENUM(Vavovi::Functions::TutorialCharacterTypes, "Vavovi.Functions.TutorialCharacterTypes",
                  Vavovi::Functions::kTutorialCharacterTypes)
VESSA_DEFINE_ENUM(Vavovi::Functions::TutorialDialogModes, "Vavovi.Functions.TutorialDialogModes",
                  Vavovi::Functions::kTutorialDialogModes)
VESSA_DEFINE_ENUM(Vavovi::Functions::IslandIconStyle, "Vavovi.Functions.IslandIconStyle",
                  Vavovi::Functions::kIslandIconStyle)
