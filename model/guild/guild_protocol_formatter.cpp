/*
 * Hands the guild messages and their fixed keys to the model formatter as one type family and
 * keeps the returned handle. The handle and a once-only flag live in one shared state object.
 * Initialize fills it and the two getters just read it, so Family gives a null pointer until
 * Initialize has run.
 */
#include "model/guild/guild_protocol_formatter.h"

#include <vector>

#include "model/core/model_formatter.h"
#include "model/core/model_rows_io.h"
#include "model/guild/guild_protocol.h"

namespace Vavovi::GuildProtocol {

// Defined as abstract because the marker has a deleted constructor and is never created. The text
// has to stay equal to FamilyName.
VESSA_DEFINE_ABSTRACT_TYPE(GuildProtocol, "Vavovi.GuildProtocol.GuildProtocol", nullptr)

namespace {

using Model::ModelTypeRow;
using Model::RecordRow;

// In registration order. The keys are fixed values the guild server shares:
// never change one.
std::vector<ModelTypeRow> ProtocolRows() {
  return {
    RecordRow<GuildLogin>(1, "bc8dfbb4-22ac-42df-8d2a-025e4aa41dd8"),
    RecordRow<GuildJoinLogin>(2, "eb3342a9-91dc-4211-8c08-a359d0827d1e"),
    RecordRow<GuildCreateLogin>(3, "8352ee02-e8d0-4764-a098-88d0c2be8b16"),
    RecordRow<GuildLoginResult>(4, "9cb0981a-0ad3-4b18-bbef-9f1b12080dd2"),
    RecordRow<GuildMessageAddedNotify>(5, "f89c255c-4ace-423f-af09-ace3845e938b"),
    RecordRow<GuildMessageRemovedNotify>(6, "1e17d116-8d05-497b-bac5-be950d461d0e"),
    RecordRow<AddGuildChatMessage>(7, "d55d40cb-4ce5-4e24-90d1-e762ba431b9e"),
    RecordRow<AddGuildReplayMessage>(8, "a1f3b985-e15a-44c5-9062-116f20a9b922"),
    RecordRow<AddGuildCardRequestMessage>(9, "c318e82d-b48d-4cca-a4ca-64bb202e8766"),
    RecordRow<RemoveGuildMessage>(10, "fe291880-8832-4507-bbea-85f98714408c"),
    RecordRow<GuildHeartBeat>(11, "30dce3db-9a34-4dd7-b969-946727ab3100"),
    RecordRow<GuildHeartBeatResult>(12, "0998212f-4ef6-43dd-b34c-9de5c5389b66"),
    RecordRow<GuildReceiveCardSupplyNotify>(13, "36267ef0-aa00-4352-a870-8ff2824f76b3"),
  };
}

struct FormatterState {
  bool Init = false;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

// The static is built on the first call, so the state is ready even when a formatter is
// constructed during another file's static initialization.
FormatterState& State() {
  static FormatterState state;
  return state;
}

}  // namespace

void GuildProtocolFormatter::Initialize() {
  FormatterState& state = State();
  // A second formatter leaves here, and the handle from the first registration stays in place.
  if (state.Init) return;
  state.Init = true;
  state.Family = Model::ModelFormatter::RegisterFamily(FamilyKey, FamilyName, ProtocolRows(), GuildProtocol::StaticType());
}

// Tells that Initialize was entered, since the flag turns true before the family is registered.
bool GuildProtocolFormatter::IsInitialized() { return State().Init; }

const std::shared_ptr<Vessa::TypeFamily>& GuildProtocolFormatter::Family() { return State().Family; }

}  // namespace Vavovi::GuildProtocol
