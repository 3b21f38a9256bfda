/*
 * Appends user actions to a shared replay record and hangs check points on the latest step.
 * AddStep pushes the step first and then uses AddExInfo to open it with the seed, so later points
 * land behind that one. The record is shared with whoever holds Info, so Clear empties their view
 * too.
 */
#include "game/board/game_recorder.h"

#include <string>
#include <utility>

#include "framework/foundation/errors.h"
#include "framework/foundation/type.h"
#include "model/battle/replay_records.h"
#include "platform/engine/log.h"

namespace Vavovi::Game {

std::string ReplayActionName(std::int32_t action) {
  // For example 19 gives "Undo", while 200 has no enumerator and gives "200".
  if (const auto* named = Vessa::TypeOf<Model::ReplayActionType>().FindEnumValue(action))
    return std::string(named->Name);
  return std::to_string(action);
}

GameRecorder::GameRecorder() : record_(std::make_shared<Model::ReplayInfo>()) {}

GameRecorder::GameRecorder(std::shared_ptr<Model::ReplayInfo> info) : record_(std::move(info)) {
  // Tests the member, since the parameter has already been moved from.
  if (!record_) throw Vessa::ArgumentNullException("info");
}

void GameRecorder::AddStep(Model::ReplayActionType action, std::int32_t u, std::int32_t v, std::int32_t seed) {
  if (LogRecord) Engine::Log("Record : " + ReplayActionName(static_cast<std::int32_t>(action)));
  auto step = std::make_shared<Model::ReplayStep>();
  step->Action = static_cast<std::uint8_t>(action);
  // The cast keeps the low byte: 300 is stored as 44.
  step->U = static_cast<std::uint8_t>(u);
  step->V = static_cast<std::uint8_t>(v);
  record_->Steps.push_back(std::move(step));
  // Must follow the push, because AddExInfo writes to the last step; the seed travels as the
  // point's value.
  if (record_->ExInfoEnabled) AddExInfo("init", 0, 0, seed, std::nullopt);
}

void GameRecorder::AddExInfo(std::string_view name, std::int32_t u, std::int32_t v, std::int32_t value,
                             const Vessa::NullableString& exInfo) {
  // The list of a step exists only in a record that carries check points.
  if (!record_->ExInfoEnabled || record_->Steps.empty() || !record_->Steps.back()) return;
  auto info = std::make_shared<Model::ReplayExInfo>();
  info->Name = std::string(name);
  info->U = static_cast<std::uint8_t>(u);
  info->V = static_cast<std::uint8_t>(v);
  info->Value = value;
  info->Message = exInfo;
  record_->Steps.back()->ExInfos.push_back(std::move(info));
}

void GameRecorder::Clear() { record_->Steps.clear(); }

}  // namespace Vavovi::Game
