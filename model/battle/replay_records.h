/*
 * Describes a recorded game as a tree: a ReplayInfo holds the steps in order, and a step can hold
 * a list of extra entries. The lists store shared pointers, which lets each record name the next
 * one before its full definition.
 */
#pragma once
// The replay record of one game: level, seed, challenge version and the
// recorded actions with their checkpoints. Wire and data files depend on the
// field order, the wire names and the enumerator values: never reorder or
// rename.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/battle/fwd.h"
#include "model/core/model_data.h"
#include "model/pets/fwd.h"

namespace Vavovi::Model {

struct ReplayInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Level;
  std::int32_t Seed = 0;
  // Defaults to 0, so a record without a version cannot be told from one with version 0.
  std::int32_t Version = 0;
  std::vector<std::shared_ptr<ReplayStep>> Steps;
  // Independent of the ExInfos lists: nothing here empties them when it is false.
  bool ExInfoEnabled = false;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Level", &ReplayInfo::Level),
                            Field("Seed", &ReplayInfo::Seed),
                            Field("Version", &ReplayInfo::Version),
                            Field("Steps", &ReplayInfo::Steps),
                            Field("ExInfoEnabled", &ReplayInfo::ExInfoEnabled)};
  }

  template <class Target = ::Vavovi::Model::LevelBasicInfo>
  std::shared_ptr<Target> GetLevelObject() const {
    return ModelData::GetObject<Target>(Level);
  }
};

// One recorded action. Its three numbers are single bytes, so they hold 0 to 255 and a larger
// value wraps: 256 is stored as 0.
struct ReplayStep final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::uint8_t Action = 0;
  std::uint8_t U = 0;
  std::uint8_t V = 0;
  // Empty by default, which is a valid step without extra entries.
  std::vector<std::shared_ptr<ReplayExInfo>> ExInfos;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Action", &ReplayStep::Action),
                            Field("U", &ReplayStep::U),
                            Field("V", &ReplayStep::V),
                            Field("ExInfos", &ReplayStep::ExInfos)};
  }
};

// One extra entry of a step, with its own U and V beside those of the step.
struct ReplayExInfo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  Vessa::NullableString Name;
  std::uint8_t U = 0;
  std::uint8_t V = 0;
  // A full 32-bit signed number, unlike the bytes above, so it can be negative.
  std::int32_t Value = 0;
  Vessa::NullableString Message;

  static constexpr auto Fields() {
    using Vessa::Field;
    return Vessa::FieldList{Field("Name", &ReplayExInfo::Name),
                            Field("U", &ReplayExInfo::U),
                            Field("V", &ReplayExInfo::V),
                            Field("Value", &ReplayExInfo::Value),
                            Field("Message", &ReplayExInfo::Message)};
  }
};

}  // namespace Vavovi::Model
