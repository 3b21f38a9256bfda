#pragma once
// The battle and result view objects.
// Fields are in declaration order, the order of the generated operations;
// the constructors leave every field at zero (lists empty).
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "client/viewobjects/view_field_kinds.h"
#include "client/viewobjects/view_object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/match_records.h"
#include "model/config/island_battle.h"
#include "model/guild/guild_adventure.h"
#include "model/pets/level_conditions.h"

namespace Vavovi::ClientModel {

// Opens the win window. Handed as the shared Empty().
struct WinVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<WinVo>& Empty();
};

// Opens the lose window, for a lost (Lose()) or given-up (GiveUp()) game;
// never built anew.
struct LoseVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  bool Cancelled = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = LoseVo;
    return Vessa::FieldList{Field("Cancelled", &T::Cancelled)};
  }

  // The two shared instances (Cancelled false and true), made on first use
  // and never changed.
  static const std::shared_ptr<LoseVo>& Lose();
  static const std::shared_ptr<LoseVo>& GiveUp();
};

// The pre-battle assessment of a challenge battle.
struct AssessmentChallengeVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::BattleMatchInfo> Match;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AssessmentChallengeVo;
    return Vessa::FieldList{Field("Match", &T::Match)};
  }
};

// The pre-battle assessment of a resource-island battle.
struct AssessmentResourceIslandVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::ResourceIslandBattleData> Data;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AssessmentResourceIslandVo;
    return Vessa::FieldList{Field("Data", &T::Data)};
  }
};

// The pre-battle assessment of a guild adventure.
struct AssessmentGuildAdventureVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<GuildModel::GuildAdventureInfo> Data;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = AssessmentGuildAdventureVo;
    return Vessa::FieldList{Field("Data", &T::Data)};
  }
};

// Opens the defence setup dialog. Handed as the shared Empty().
struct DefenseSetupVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<DefenseSetupVo>& Empty();
};

// The condition dialog of a main level; OnOk runs after start was pressed
// and the dialog closed.
struct MainLevelConditionDialogVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Model::LevelConditionInfo> Condition;
  bool IsClaimed = false;
  ViewCallback OnOk;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = MainLevelConditionDialogVo;
    return Vessa::FieldList{Field("Condition", &T::Condition),
                            Field("IsClaimed", &T::IsClaimed),
                            Field("OnOk", &T::OnOk)};
  }
};

// Opens the battle detail window (the name is spelt so). Handed as the
// shared Empty().
struct BattleDetalVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<BattleDetalVo>& Empty();
};

// Opens the challenge cat window. Handed as the shared Empty().
struct ChallengeCatVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<ChallengeCatVo>& Empty();
};

// Opens the challenge tips window. Handed as the shared Empty().
struct ChallengeTipsVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<ChallengeTipsVo>& Empty();
};

// Opens the protect cat window. Handed as the shared Empty().
struct ProtectCatVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<ProtectCatVo>& Empty();
};

// Kept in the family: its dialog registers a handler, but nothing builds one.
struct PerfectProtectVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

}  // namespace Vavovi::ClientModel
