/*
 * Maps raw fuzz bytes to a message type, an encoding and a body, and builds the header that leads
 * back to a chosen type. The fuzz target and the seed writer both index the one list built here,
 * so its order ties a seed to its message.
 */
#include "protocol_message_input.h"

#include "framework/types/type_family.h"
#include "framework/types/type_info.h"
#include "model/core/model_formatter.h"
#include "model/guild/guild_model_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"
#include "protocol/messages/protocol_formatter.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Vavovi::Fuzz {

const std::vector<const Vessa::ClassTypeInfo*>& MessageTypes() {
  static const std::vector<const Vessa::ClassTypeInfo*> types = [] {
    // As the start-up does: the save's records, the model family, then the
    // quest and guild families whose records the messages nest.
    Model::PlayerRecords::Register();
    Model::AddProtocolModelTypes();
    Model::ModelFormatter();
    QuestModel::QuestModelFormatter();
    GuildModel::GuildModelFormatter();
    Protocol::ProtocolFormatter();
    std::vector<const Vessa::ClassTypeInfo*> found;
    for (const auto& type : Protocol::ProtocolFormatter::Family()->TypeInfos()) {
      // Bare and non-class entries are skipped, so an index into this list can differ from the
      // position in TypeInfos().
      const Vessa::ClassTypeInfo* info = type->AsClass();
      if (info != nullptr && !info->IsBare()) found.push_back(info);
    }
    return found;
  }();
  return types;
}

MessageInput SplitMessageInput(std::span<const std::uint8_t> input) {
  const auto& types = MessageTypes();
  // The empty-list check also keeps the modulo below from dividing by zero.
  if (input.size() < kMessageHeaderSize || types.empty()) return {};
  const std::size_t selector = static_cast<std::size_t>(input[0]) | (static_cast<std::size_t>(input[1]) << 8);
  // Bytes 05 01 give selector 261; with 100 types that picks types[61]. Body is a view into the
  // caller's bytes, not a copy.
  return {types[selector % types.size()],
          (input[2] & 1) != 0 ? MessageEncoding::Bson : MessageEncoding::Binary, input.subspan(kMessageHeaderSize)};
}

std::vector<std::uint8_t> MessageHeader(std::size_t index, MessageEncoding encoding) {
  return {static_cast<std::uint8_t>(index & 0xFF), static_cast<std::uint8_t>((index >> 8) & 0xFF),
          static_cast<std::uint8_t>(encoding)};
}

}  // namespace Vavovi::Fuzz
