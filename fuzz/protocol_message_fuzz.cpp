// Outside bytes read as every registered game-server message, in the binary
// and the BSON encoding, as the packet codec reads a body whose type tag it
// already knows; a message that reads must write, clone and compare again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "framework/types/type_family.h"
#include "framework/types/type_info.h"
#include "model/core/model_formatter.h"
#include "model/guild/guild_model_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"
#include "protocol/messages/protocol_formatter.h"
#include "protocol/messages/protocol_model_enums.h"

namespace {

void Use(const Vessa::Boxed& message) {
  if (message.IsNull()) return;
  Vessa::BinaryDataWriter binary;
  Vessa::ObjectType::WriteObject(&binary, message);
  Vessa::BsonDataWriter bson;
  Vessa::ObjectType::WriteObject(&bson, message);
  Vessa::ObjectType::ObjectEquals(Vessa::ObjectType::CloneObject(message), message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    // As the start-up does: the save's records, the model family, then the
    // quest and guild families whose records the messages nest.
    Vavovi::Model::PlayerRecords::Register();
    Vavovi::Model::AddProtocolModelTypes();
    Vavovi::Model::ModelFormatter();
    Vavovi::QuestModel::QuestModelFormatter();
    Vavovi::GuildModel::GuildModelFormatter();
    Vavovi::Protocol::ProtocolFormatter();
    return true;
  }();
  (void)registered;
  const std::span<const std::uint8_t> bytes(data, size);
  for (const auto& type : Vavovi::Protocol::ProtocolFormatter::Family()->TypeInfos()) {
    auto* info = dynamic_cast<Vessa::ClassTypeInfo*>(type.get());
    if (info == nullptr) continue;
    try {
      Vessa::BinaryDataReader r(bytes);
      Use(info->Read(&r));
    } catch (const Vessa::Exception&) {
    }
    try {
      Vessa::BsonDataReader r(bytes);
      Use(info->Read(&r));
    } catch (const Vessa::Exception&) {
    }
  }
  return 0;
}
