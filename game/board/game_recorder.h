#pragma once
// Writes the replay record of a game: one step per user action (its kind
// and its cell), and, when the record carries them, check points of the
// board events that follow it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/text.h"
#include "model/battle/battle_enums.h"

namespace Vavovi::Model {
struct ReplayInfo;
}

namespace Vavovi::Game {

class GameRecorder {
public:
  // When set, every added step is logged as "Record : <action>".
  static inline bool LogRecord = false;

  // Records into a new empty record.
  GameRecorder();
  // Records into `info`; null: ArgumentNullException "info".
  explicit GameRecorder(std::shared_ptr<Model::ReplayInfo> info);

  // U and V are kept as bytes, as the record stores them.
  void AddStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v, std::int32_t seed);
  // Appends to the last step; nothing without a step or when the record
  // carries no check points.
  void AddExInfo(std::string_view name, std::int32_t u, std::int32_t v, std::int32_t value,
                 const Vessa::NullableString& exInfo);
  // Undone actions stay in the record, followed by their Undo step: there is
  // nothing to confirm or take back.
  void Apply() {}
  void Cancel() {}
  void Clear();
  const std::shared_ptr<Model::ReplayInfo>& Info() const { return record_; }

private:
  std::shared_ptr<Model::ReplayInfo> record_;
};

// The name of an action value, or its number when it has none.
std::string ReplayActionName(std::int32_t action);

}  // namespace Vavovi::Game
