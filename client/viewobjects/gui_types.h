#pragma once
// The client event names (GuiTypes) and the GUI-types family
// "Vavovi.Functions.GuiTypes": the records scripts and views exchange with
// the client (board cells, dialog sequences, reward rows, two markers) and
// their enumerations. Enumerations are written by value name; scripts and
// data name the values: keep names and values.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "framework/types/vessa_formatter.h"
#include "client/viewobjects/internal/gui_type_names.h"
#include "model/config/shop_config.h"
#include "model/core/reward_pool.h"

namespace Vessa {
class TypeFamily;
}

namespace Vavovi::Functions {

// The 100 event names, each "Vavovi.Functions." followed by the member's
// name, raised through "Controller.Actions.DoControllerEvent" (name alone)
// or "Controller.Actions.DoControllerAction" (a FunctionContext keyed by it).
// Constants, so no order of static initialisation can reach them early.
struct GuiTypes final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  GuiTypes() = delete;
#define DUDOD_GUI_TYPE_MEMBER(Name) static constexpr std::string_view Name = "Vavovi.Functions." #Name;
  DUDOD_GUI_TYPE_NAMES(DUDOD_GUI_TYPE_MEMBER)
#undef DUDOD_GUI_TYPE_MEMBER

  // Every name in member order.
  static constexpr std::array All = {
#define DUDOD_GUI_TYPE_ITEM(Name) Name,
      DUDOD_GUI_TYPE_NAMES(DUDOD_GUI_TYPE_ITEM)
#undef DUDOD_GUI_TYPE_ITEM
  };
};

enum class PageId : std::int32_t { Home = 0, Level = 1, Card = 2, Shop = 3, Guild = 4 };
enum class FingerDir : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
enum class Valigns : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };
// The value names are also the tutorial picture names ("Tutorial/" + name).
enum class TutorialImgId : std::int32_t {
  None = 0, Tower = 1, StickTouch = 2, UseSkill = 3, BasicTowerTarget = 4, StickFull = 5, MoveArea = 6,
  AutoStick = 7, Seedling = 8, DishAndRainbow = 9, GoldCat = 10, RingCat = 11, ChallengeCat = 12,
  ProtectionCat = 13, ChallengeMode = 14, StickSiblingPop = 15, Grass = 16, SmallTower = 17, CrystalTower = 18,
  SmallFood = 19, FoodInStick = 20,
};
enum class TutorialImagePositions : std::int32_t { None = 0, Left = 1, Top = 2 };
// The value is the index of the speaker's picture.
enum class TutorialCharacterTypes : std::int32_t {
  Teacher = 0, TeacherScared = 1, TeacherHappy = 2, NinjaHigh = 3, NinjaLow = 4, WesternSword = 5,
  TenMillion = 6, ForestBower = 7, Shrewmouse = 8, ChiefCook = 9, Witch = 10, Traveler = 11, Shield = 12,
  Cleaner = 13, Clown = 14, Bad_01 = 15, Bad_02 = 16, Bad_Boss = 17, Owl = 18, Priest = 19, Kabuki = 20,
  BlackIronSword = 21, BlackIronShield = 22, Site_FishingVillage = 23, Site_MeatballIsland = 24,
  Site_PirateBoat = 25, Site_TribalIsland = 26, Site_Lighthouse = 27, Site_MagicSchool = 28,
  Site_IronCastle = 29, Site_MistBusinessman = 30,
};
enum class TutorialDialogModes : std::int32_t {
  FullScreenClose = 0, ConfirmButton = 1, Tips = 2, TipsNoClose = 3, TipsDelayClose = 4, TipsDelayCloseFast = 5,
};
enum class IslandIconStyle : std::int32_t {
  None = 0, Normal = 1, Battle = 2, Boss = 3, Side = 4, SideHero = 5, Resource = 6, BlackIron = 7,
};

// Marker records: nothing builds them.
struct RezIdInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};
struct RezClassInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// A board cell as scripts see it; (-1, -1) stands for no cell where the
// script functions say so.
struct UVPosition final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t U = 0;  // column from the left
  std::int32_t V = 0;  // row from the top

  UVPosition() = default;
  UVPosition(std::int32_t u, std::int32_t v) : U(u), V(v) {}

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("U", &UVPosition::U), Field("V", &UVPosition::V)};
  }
};

// One line of a dialog sequence.
struct DialogItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  TutorialCharacterTypes Character{};
  Vessa::NullableString Dialog;  // shown as it is, no lookup
  Valigns VAlign{};
  bool RightSideMode = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = DialogItem;
    return Vessa::FieldList{Field("Character", &T::Character), Field("Dialog", &T::Dialog), Field("VAlign", &T::VAlign),
                            Field("RightSideMode", &T::RightSideMode)};
  }
};

// A dialog sequence: a configuration record of the data store, looked up by
// key. A null line reads back as a null entry.
struct DialogSequenceInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::vector<std::shared_ptr<DialogItem>> Dialogs;

  static constexpr auto Fields() { return Vessa::FieldList{Vessa::Field("Dialogs", &DialogSequenceInfo::Dialogs)}; }
};

// One row of a reward list; Reward is written type-tagged.
struct RewardViewItem final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int32_t Index = 0;
  std::shared_ptr<Model::RewardItem> Reward;
  bool Ads = false;
  Model::RewardClaimState ClaimState{};

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = RewardViewItem;
    return Vessa::FieldList{Field("Index", &T::Index), Field("Reward", &T::Reward), Field("Ads", &T::Ads),
                            Field("ClaimState", &T::ClaimState)};
  }
};

// Registers the GUI-types family once; later calls do nothing. The start-up
// constructs it right after ClientModelFormatter, and before the first data
// load, since DialogSequenceInfo is a configuration record.
class GuiTypesFormatter final : public Vessa::RootObject, public Vessa::IInitialize {
public:
  VESSA_DECLARE_TYPE()
  static constexpr std::string_view FamilyKey = "871738fa-4a78-4e7b-9596-43c14cc2456a";
  static constexpr std::string_view FamilyName = "Vavovi.Functions.GuiTypes";

  GuiTypesFormatter() { Initialize(); }
  static void Initialize();
  static bool IsInitialized();
  static const std::shared_ptr<Vessa::TypeFamily>& Family();
};

}  // namespace Vavovi::Functions

VESSA_DECLARE_ENUM(Vavovi::Functions::PageId)
VESSA_DECLARE_ENUM(Vavovi::Functions::FingerDir)
VESSA_DECLARE_ENUM(Vavovi::Functions::Valigns)
VESSA_DECLARE_ENUM(Vavovi::Functions::TutorialImgId)
VESSA_DECLARE_ENUM(Vavovi::Functions::TutorialImagePositions)
VESSA_DECLARE_ENUM(Vavovi::Functions::TutorialCharacterTypes)
VESSA_DECLARE_ENUM(Vavovi::Functions::TutorialDialogModes)
VESSA_DECLARE_ENUM(Vavovi::Functions::IslandIconStyle)
