/*
 * Registers the guild model's records and enumerations under fixed keys and ties their cached data
 * to the model's cache rebuild. Initialize does this once: it passes the rows of GuildRows to
 * ModelFormatter, keeps the returned family for Family to give out, and then adds the reset steps.
 * Last, it installs the reader through which the pet rules get the card request rate. All state
 * sits in one static object without a lock.
 */
#include "model/guild/guild_model_formatter.h"

#include <optional>
#include <string>
#include <vector>

#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "model/core/model_rows_io.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_enums.h"
#include "model/guild/guild_messages.h"
#include "model/guild/guild_records.h"
#include "model/guild/map_record.h"
#include "model/pets/pet_config_readers.h"

namespace Vavovi::GuildModel {

VESSA_DEFINE_ABSTRACT_TYPE(GuildModel, "Vavovi.GuildModel.GuildModel", nullptr)

namespace {

using Model::EnumRow;
using Model::ModelTypeRow;
using Model::RecordRow;

// In registration order. The keys are fixed values that data, saves and
// packets refer to: never change one.
std::vector<ModelTypeRow> GuildRows() {
  // The numbers run from 1 to 21 without gaps or repeats. A guild type without a row here is not
  // part of the family that Initialize registers.
  return {
    RecordRow<GuildData>(1, "273dfc0f-0fdf-47ea-9996-cfb637beb479"),
    RecordRow<GuildMemberInfo>(2, "19972538-139c-45c7-a74b-d0ffc322ed62"),
    EnumRow<GuildMemberTitle>(3, "0c070e77-9e8c-4bd2-b0f3-0b8d5af3c11d"),
    RecordRow<GuildLevelConfig>(4, "780a4fb8-5a20-4d96-adab-c0765e9d93da"),
    RecordRow<GuildConfig>(5, "b4376d16-dee4-40f0-b734-4d5669f00683"),
    RecordRow<GuildAdventureConfig>(6, "a3fe8b09-ec76-47c7-a804-588ec23c9094"),
    RecordRow<GuildAdventureDifficultyConfig>(7, "1ce03dee-359f-4a4b-b649-6d8e571bf7c4"),
    RecordRow<GuildMessageConfig>(8, "c0ae321f-0193-41f1-83a2-c74f7040986a"),
    RecordRow<GuildBriefInfo>(9, "cb1af8af-73bb-424c-ad11-ffe1e6b76be9"),
    EnumRow<PlayerGuildRewardTypes>(10, "84ae78ab-03c6-46f8-b08b-7c60143f56e7"),
    EnumRow<GuildVisibilityTypes>(11, "6e3e4b00-5459-4d95-9fc1-13675aa70533"),
    RecordRow<GuildCardRequestData>(12, "12df158f-1037-4cbe-bd26-87e73b2f9785"),
    RecordRow<GuildAdventureLevelInfo>(13, "2ec1d202-18f2-4888-bb1b-d49c302a4106"),
    RecordRow<GuildAdventureInfo>(14, "35214f3f-8425-4d29-839c-1718715c4907"),
    RecordRow<GuildAdventurePlayerInfo>(15, "3c071d98-2482-438a-aca3-fd0e0ee74d96"),
    RecordRow<MapRecordInfo>(16, "c29e02de-7840-4d74-bb46-8ed6c0c7557b"),
    RecordRow<MapRecordPieceItem>(17, "7f9ecbae-6a1d-4071-9d8b-ed617f3a4c7e"),
    EnumRow<GuildAdventurePlayerStatus>(18, "61ff5957-a16c-4926-9508-da9d9e5b4f86"),
    RecordRow<GuildMessageData>(19, "74e7075a-7b65-4518-b1e2-bab3ced31e88"),
    RecordRow<GuildMessageItem>(20, "da486092-07e2-4326-ac4d-64219bc68ee3"),
    EnumRow<GuildMessageType>(21, "8d031bce-5d08-444c-bddf-11d29dcef97a"),
  };
}

// Init does not imply Family: while RegisterFamily runs, or after it has failed, Init is true and
// Family is still null.
struct FormatterState {
  bool Init = false;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

// Main thread only, during start-up.
FormatterState& State() {
  // Created on the first call, so it is ready even if a static object in another source constructs
  // a GuildModelFormatter before main.
  static FormatterState state;
  return state;
}

}  // namespace

void GuildModelFormatter::Initialize() {
  FormatterState& state = State();
  if (state.Init) return;
  state.Init = true;

  state.Family = Model::ModelFormatter::RegisterFamily(FamilyKey, FamilyName, GuildRows(), GuildModel::StaticType());

  // The defaults are cached, so without these resets a rebuild would go on serving configurations
  // from the old data.
  Model::Model::RegisterDefaultReset<GuildConfig>(Model::ModelCacheStep::ResetGuildConfig);
  Model::Model::RegisterDefaultReset<GuildAdventureConfig>(Model::ModelCacheStep::ResetGuildAdventureConfig);
  Model::Model::RegisterDefaultReset<GuildMessageConfig>(Model::ModelCacheStep::ResetGuildMessageConfig);
  // The level table is not a configuration default, so it has its own step, which builds the table
  // again.
  Model::Model::RegisterCacheStep(Model::ModelCacheStep::GuildAdventureLevelInfo,
                                  [] { GuildAdventureLevelInfo::CreateCache(); });

  // The pet rules sit below the guild records and read the card request
  // rate through this reader.
  Model::PetConfigReaders readers = Model::PetConfigReaders::Installed();
  // Only this reader is replaced; the others were fetched above and go back unchanged. It asks for
  // the default on each call and so follows a cache rebuild. Without a GuildConfig it returns no
  // value, which the caller can tell apart from a rate of 0.
  readers.GuildCardRequestRate = []() -> std::optional<float> {
    const auto config = GuildConfig::Default();
    if (!config) return std::nullopt;
    return config->CardRequestNumRate;
  };
  Model::PetConfigReaders::Install(std::move(readers));
}

bool GuildModelFormatter::IsInitialized() { return State().Init; }

// Refers to the static state itself, so a reference taken before Initialize shows the family once
// it is registered.
const std::shared_ptr<Vessa::TypeFamily>& GuildModelFormatter::Family() { return State().Family; }

}  // namespace Vavovi::GuildModel
