/*
 * Registers the quest model's types with the type system and hooks its caches into the model's
 * rebuild. Initialize does this once, handing the rows and the marker type to ModelFormatter and
 * keeping the resulting family in a single state object that the accessors read. It has to run
 * before Family() is used, which is null until then.
 */
#include "model/quests/quest_model_formatter.h"

#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/object_type.h"
#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "model/core/model_rows_io.h"
#include "model/quests/quest_bases.h"
#include "model/quests/quest_enums.h"
#include "model/quests/quest_icons.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"

namespace Vavovi::QuestModel {

// The marker class of the family: abstract and without a parent, it carries no data and is passed
// to RegisterFamily next to the rows.
VESSA_DEFINE_ABSTRACT_TYPE(QuestModel, "Vavovi.QuestModel.QuestModel", nullptr)

namespace {

using Model::EnumRow;
using Model::ModelTypeRow;
using Model::RecordRow;

// The family in registration order. The keys are fixed values that stored
// data refers to: never change one.
const std::vector<ModelTypeRow>& Rows() {
  // Built on the first call. The first argument counts from 1 to 25 without gaps, and the
  // conformance test compares the order with its golden table, so a new type goes at the end with
  // the next number, a fresh key and a golden row.
  static const std::vector<ModelTypeRow> rows = {
      EnumRow<QuestTypes>(1, "97b365b7-3345-4ad1-84fc-2156d5761562"),
      RecordRow<SiteInfo>(2, "50144e21-f2f6-4788-9564-c6cb51463bb2"),
      RecordRow<PlayerSiteItem>(3, "ba3eeffb-16ed-43e2-9168-756e4b43ccff"),
      RecordRow<NpcInfo>(4, "cd2d6f67-195a-44f0-bde0-378ce7567433"),
      EnumRow<GameModeConditions>(5, "5dfe61f8-11bc-444c-b726-c3bb688a8208"),
      RecordRow<QuestInfo>(6, "91371a58-119c-4c71-b252-c86e15066fd4"),
      RecordRow<QuestConditionItem>(7, "99826f91-6b61-49b1-b4a8-8f18434bb96c"),
      RecordRow<PlayerQuest>(8, "27ac90a1-a913-43de-a050-20b06748c915"),
      RecordRow<PlayerQuestProgress>(9, "cbbe75a4-b5c7-477e-b690-49a2b1bb4176"),
      RecordRow<PlayerClaimedQuest>(10, "0fbcb12c-d22e-419f-a702-eb4312c7fe89"),
      RecordRow<QuestIcon_Pet>(11, "405ed6f7-0878-4e55-8b4d-84c2b7f50757"),
      RecordRow<QuestIcon_Food>(12, "3b83d00a-84c6-4796-add7-ebef49869acd"),
      RecordRow<QuestIcon_Piece>(13, "9eb15736-8f78-4266-9670-936156e75a40"),
      RecordRow<QuestIcon_Skill>(14, "34d2a1a9-e34f-401a-9db5-2c804a3da7ef"),
      RecordRow<QuestIcon_Currency>(15, "c4e059fa-3f4d-4c6f-ba10-dddd37e12cc8"),
      RecordRow<QuestIcon_Hotpot>(16, "873d5119-955e-4c7b-abac-92317871f872"),
      RecordRow<QuestIcon_GameSystem>(17, "10410c5a-9b1e-433f-ab0a-554db1e5424d"),
      RecordRow<QuestIcon_Profession>(18, "f2691d72-0fa4-40d1-b692-72611168d517"),
      RecordRow<QuestIcon_InventoryItem>(19, "e5ebd694-e538-45c4-949c-2ea5422cfcb8"),
      RecordRow<QuestIcon_Custom>(20, "47654f72-98a0-4953-98ae-194bddfb37be"),
      RecordRow<QuestIcon_Empty>(21, "b539cc16-9479-44b2-8ec0-6f0f9fa7afa7"),
      EnumRow<ShipPositionTypes>(22, "082d999b-e2ec-4097-a2e9-bf5a77de8a44"),
      RecordRow<ShipPositionItem>(23, "1fb1e55b-c013-437d-a504-9e6196897259"),
      RecordRow<SiteShopItem>(24, "680d8c0f-9f48-4f5c-9b11-b3cfe2c806ae"),
      RecordRow<RewardStrategyInfo>(25, "9e99346d-3d6a-404c-84fe-7b8673b5b81e"),
  };
  return rows;
}

struct FormatterState {
  bool Init = false;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

// Main thread only, during start-up.
FormatterState& State() {
  // A function-local static is created at first use, so the state is ready even if another file's
  // static initializer calls in early.
  static FormatterState state;
  return state;
}

}  // namespace

void QuestModelFormatter::Initialize() {
  FormatterState& state = State();
  if (state.Init) return;
  // Set before the registration, so a call to Initialize made while it is running returns at once
  // instead of registering the family a second time.
  state.Init = true;

  state.Family = Model::ModelFormatter::RegisterFamily(FamilyKey, FamilyName, Rows(), QuestModel::StaticType());
  // The offer pools are rebuilt after every data load, among the model's
  // other caches.
  Model::Model::RegisterCacheStep(Model::ModelCacheStep::QuestInfo, [] { QuestInfo::CreateCache(); });
  // Both steps are added behind the Init check, so repeated calls do not register them again. The
  // lambdas only run when the model rebuilds its caches, not here.
  Model::Model::RegisterCacheStep(Model::ModelCacheStep::SiteInfo, [] { SiteInfo::CreateCache(); });
}

bool QuestModelFormatter::IsInitialized() { return State().Init; }

// Returns a reference to the stored pointer, not a copy: a caller that keeps the reference from
// before Initialize sees the family once it is registered.
const std::shared_ptr<Vessa::TypeFamily>& QuestModelFormatter::Family() { return State().Family; }

Vessa::ClassTypeInfo* QuestModelFormatter::PlayerQuestTypeInfo() { return TypeInfoOf<PlayerQuest>(); }
Vessa::ClassTypeInfo* QuestModelFormatter::PlayerSiteItemTypeInfo() { return TypeInfoOf<PlayerSiteItem>(); }

}  // namespace Vavovi::QuestModel
