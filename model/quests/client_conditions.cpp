/*
 * Decides how far battle events advance a player's quest conditions and builds the text shown for
 * each condition. A condition names the events it listens to, turns an event into an amount of
 * progress, and fills its own text from its settings. Most conditions outside the one-step group
 * inspect the object carried by the event. The one-step conditions listen for LevelNewStep, ignore
 * the event's content and compare the round counters of the installed step board with a threshold.
 * That board is shared state and has to be set before such an event arrives; without it these
 * conditions report 0.
 */
#include "model/quests/client_conditions.h"

#include <cstdint>

#include "model/quests/internal/condition_texts.h"
#include "model/quests/quest_event_objects.h"

namespace Vavovi::Model {

using namespace QuestTexts;

namespace {

// The event's value as a view of the battle; null for anything else.
template <class View>
const View* ValueAs(const Vessa::FunctionContext& context) {
  // There may be no object in the value, or an empty one, so both are tested before the cast. An
  // object of another kind makes dynamic_cast return null. The result is a borrowed pointer, to be
  // used only while the context holds the object.
  const auto* object = context.Value().TryGetObject();
  return object != nullptr && *object ? dynamic_cast<const View*>(object->get()) : nullptr;
}

// Progress is an integer amount, so a condition that is simply met or not met contributes 1 or 0.
std::int32_t Flag(bool b) { return b ? 1 : 0; }

// Index at least 1 (a food that feeds pets), equal to the wanted food or
// the wanted food Any.
bool IsWantedFood(const IQuestEventPiece& piece, PetFoodType food) {
  // The index is tested before Any is considered, so a piece with index 0 is refused even when
  // every food is welcome. Index 3 passes for Any and for the food whose value is 3, and fails for
  // the others.
  const std::int32_t index = piece.FavorateFoodIndex();
  if (index < 1) return false;
  return food == PetFoodType::Any || index == static_cast<std::int32_t>(food);
}

// A record's pops by intent: the total for Any and Normal, else the count
// of the intent (none for a value outside the table).
std::int32_t PopsByIntent(const QuestPopRecord& record, PopIntent intent) {
  // The signed conversion lets the range check below catch negative values as well as values that
  // are too large.
  const auto i = static_cast<std::int32_t>(intent);
  if (i == 0 || i == 1) return record.TotalPopCount;
  // This must come before the indexing. With 5 entries, intent 4 reads the last one and intent 5
  // gives 0.
  if (i < 0 || i >= static_cast<std::int32_t>(record.PopCounts.size())) return 0;
  return record.PopCounts[static_cast<std::size_t>(i)];
}

// 1 when the board's step reached the threshold; 0 outside a battle.
template <class Counter>
std::int32_t StepReached(std::int32_t threshold, Counter counter) {
  // The board is fetched on each check and not kept, so a board that was replaced or removed takes
  // effect at once.
  const IQuestStepBoard* board = QuestStepBoard::Get();
  if (board == nullptr) return 0;
  // Going beyond the threshold earns nothing extra: with a threshold of 3, counters of 3 and 8
  // both give 1, and 2 gives 0. A threshold of 0 is met by any board whose counter is not
  // negative.
  return Flag(counter(*board) >= threshold);
}

// Not owned. Whoever installs a board must keep it alive while it is installed, and install null
// or another board before destroying it.
const IQuestStepBoard* installedBoard = nullptr;

}  // namespace

// Null until a board has been set; callers here test for that before using it.
const IQuestStepBoard* QuestStepBoard::Get() { return installedBoard; }
// Replaces the previous pointer without deleting the old board; null uninstalls it.
void QuestStepBoard::Set(const IQuestStepBoard* board) { installedBoard = board; }

// For the conditions on single pops, this choice of events is the whole filter by intent. Their
// CheckCondition looks at the piece alone, so a wrong key here would count pops of the wrong kind.
std::vector<std::string> ClientConditionHelpers::GetPopEventKeys(PopIntent intent) {
  switch (intent) {
    case PopIntent::Sibling: return {GuiEvent("PiecePopSibling")};
    case PopIntent::MatchInBoard: return {GuiEvent("PiecePopMatch")};
    case PopIntent::Blast: return {GuiEvent("PiecePopBlast")};
    case PopIntent::StickTouch: return {GuiEvent("PiecePopStickTouch")};
    case PopIntent::Bomb: return {GuiEvent("PiecePopBomb")};
    case PopIntent::Skill: return {GuiEvent("PiecePopSkill")};
    // Their pops are raised as PiecePopNormal, with those of every intent.
    case PopIntent::Attack:
    // An empty list means that a condition with one of these intents is attached to no event.
    case PopIntent::MatchInStick:
    case PopIntent::Replace: return {};
    // Reached by Any, by Normal and by values outside the enumeration. A new intent without its
    // own case would therefore listen to all seven events.
    default:
      return {GuiEvent("PiecePopNormal"),     GuiEvent("PiecePopSibling"), GuiEvent("PiecePopMatch"),
              GuiEvent("PiecePopBlast"),      GuiEvent("PiecePopStickTouch"), GuiEvent("PiecePopSkill"),
              GuiEvent("PiecePopBomb")};
  }
}

// StaticType() of the concrete class is also what GetText passes on, so each condition is tied to
// its own text and not to that of the base class.
VESSA_DEFINE_TYPE(ClientCondition_PopAnyPiece, "Vavovi.Model.ClientCondition_PopAnyPiece", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_PopAnyPiece::EventKeys() const { return ClientConditionHelpers::GetPopEventKeys(Intent); }
// The text is built in two stages: the word for the target goes into the phrase for the intent,
// and the phrase then fills the text of this type. The unnamed argument is not used, so the
// required amount is not passed on here.
std::string ClientCondition_PopAnyPiece::GetText(std::int32_t) const {
  const std::string phrase = PopIntentPhrase(Intent, ClientWord("Piece"));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_PopFood, "Vavovi.Model.ClientCondition_PopFood", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_PopFood::EventKeys() const { return ClientConditionHelpers::GetPopEventKeys(Intent); }
// Same two stages as for any piece, with the name of the chosen food as the target.
std::string ClientCondition_PopFood::GetText(std::int32_t) const {
  const std::string phrase = PopIntentPhrase(Intent, FoodName(Food));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_PopTower, "Vavovi.Model.ClientCondition_PopTower", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_PopTower::EventKeys() const { return ClientConditionHelpers::GetPopEventKeys(Intent); }
std::string ClientCondition_PopTower::GetText(std::int32_t) const {
  const std::string phrase = PopIntentPhrase(Intent, ClientWord("Tower"));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_PopObstacle, "Vavovi.Model.ClientCondition_PopObstacle", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_PopObstacle::EventKeys() const { return ClientConditionHelpers::GetPopEventKeys(Intent); }
// The word names obstacles only, while the check also asks about bosses.
std::string ClientCondition_PopObstacle::GetText(std::int32_t) const {
  const std::string phrase = PopIntentPhrase(Intent, ClientWord("Obstacle"));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_PopBoss, "Vavovi.Model.ClientCondition_PopBoss", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_PopBoss::EventKeys() const { return ClientConditionHelpers::GetPopEventKeys(Intent); }
std::string ClientCondition_PopBoss::GetText(std::int32_t) const {
  const std::string phrase = PopIntentPhrase(Intent, ClientWord("Boss"));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_DefeatPet, "Vavovi.Model.ClientCondition_DefeatPet", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_DefeatPet::EventKeys() const { return {GuiEvent("DefenderPetDefeated")}; }
// The event itself is the proof, so its content is not examined and each one counts as 1.
std::int32_t ClientCondition_DefeatPet::CheckCondition(const Vessa::FunctionContext&) const { return 1; }
std::string ClientCondition_DefeatPet::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

VESSA_DEFINE_TYPE(ClientCondition_CreateDish, "Vavovi.Model.ClientCondition_CreateDish", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_CreateDish::EventKeys() const { return MakeEventKeys(Intent, "DishMadeIn"); }
// The dish name depends on both the food and the CrossDish setting, the same two settings that
// CheckCondition compares with the piece.
std::string ClientCondition_CreateDish::GetText(std::int32_t) const {
  const std::string phrase = MakeIntentPhrase(Intent, FoodDishName(Food, CrossDish));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_CreateRainbow, "Vavovi.Model.ClientCondition_CreateRainbow", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_CreateRainbow::EventKeys() const { return MakeEventKeys(Intent, "RainbowMadeIn"); }
std::string ClientCondition_CreateRainbow::GetText(std::int32_t) const {
  const std::string phrase = MakeIntentPhrase(Intent, ClientWord("Rainbow"));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_BlastDish, "Vavovi.Model.ClientCondition_BlastDish", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_BlastDish::EventKeys() const { return {GuiEvent("DishBlast")}; }
std::string ClientCondition_BlastDish::GetText(std::int32_t) const {
  // CrossDish selects the wording here and the strictness of the check: set, it demands a cross
  // dish; unset, it lets any dish count.
  const std::string word = ClientWord(CrossDish ? "CrossDish" : "LineDish");
  return FormattedText(StaticType(), {word});
}

VESSA_DEFINE_TYPE(ClientCondition_AddFoodEnergy, "Vavovi.Model.ClientCondition_AddFoodEnergy", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_AddFoodEnergy::EventKeys() const { return {GuiEvent("AttackerAddFoodEnergy")}; }
// Unlike the conditions that return 0 or 1, progress here is the amount taken from the event, so a
// single event can advance the quest by several units.
std::int32_t ClientCondition_AddFoodEnergy::CheckCondition(const Vessa::FunctionContext& context) const {
  return EnergyAmount(context);
}
std::string ClientCondition_AddFoodEnergy::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

VESSA_DEFINE_TYPE(ClientCondition_UseEnergyBall, "Vavovi.Model.ClientCondition_UseEnergyBall", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_UseEnergyBall::EventKeys() const { return {GuiEvent("AttackerUseEnergyBall")}; }
// Reads the amount in the same way as AddFoodEnergy; the two conditions differ in the event they
// listen to.
std::int32_t ClientCondition_UseEnergyBall::CheckCondition(const Vessa::FunctionContext& context) const {
  return EnergyAmount(context);
}
std::string ClientCondition_UseEnergyBall::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

VESSA_DEFINE_TYPE(ClientCondition_EquipStick, "Vavovi.Model.ClientCondition_EquipStick", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_EquipStick::EventKeys() const { return {GuiEvent("AttackerBuffCreated")}; }
// The event is raised for created buffs in general, so the text speaks of sticks only because
// CheckCondition filters out the other buffs.
std::string ClientCondition_EquipStick::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepBoardMatch, "Vavovi.Model.ClientCondition_OneStepBoardMatch", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepBoardMatch::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
std::string ClientCondition_OneStepBoardMatch::GetText(std::int32_t) const {
  // Passed as decimal text: a numeric format part changes nothing.
  const std::string times = std::to_string(Times);
  return FormattedText(StaticType(), {times});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepPopFood, "Vavovi.Model.ClientCondition_OneStepPopFood", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepPopFood::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
// The phrases are nested from the inside out: food name, then count, then intent. Count is the
// number needed within one step, and CheckCondition compares against the same value.
std::string ClientCondition_OneStepPopFood::GetText(std::int32_t) const {
  const std::string phrase = PopIntentPhrase(Intent, CountPhrase(Count, FoodName(Food)));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepPopPiece, "Vavovi.Model.ClientCondition_OneStepPopPiece", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepPopPiece::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
// PieceKey names one particular piece and may be null, in which case CheckCondition reports no
// progress.
std::string ClientCondition_OneStepPopPiece::GetText(std::int32_t) const {
  const std::string phrase = PopIntentPhrase(Intent, CountPhrase(Count, PieceName(PieceKey)));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepPopTower, "Vavovi.Model.ClientCondition_OneStepPopTower", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepPopTower::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
// This condition takes no account of intent, so the count phrase goes into the text directly. The
// obstacle and boss versions below do the same.
std::string ClientCondition_OneStepPopTower::GetText(std::int32_t) const {
  const std::string phrase = CountPhrase(Count, ClientWord("Tower"));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepPopObstacle, "Vavovi.Model.ClientCondition_OneStepPopObstacle", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepPopObstacle::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
std::string ClientCondition_OneStepPopObstacle::GetText(std::int32_t) const {
  const std::string phrase = CountPhrase(Count, ClientWord("Obstacle"));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepPopBoss, "Vavovi.Model.ClientCondition_OneStepPopBoss", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepPopBoss::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
std::string ClientCondition_OneStepPopBoss::GetText(std::int32_t) const {
  const std::string phrase = CountPhrase(Count, ClientWord("Boss"));
  return FormattedText(StaticType(), {phrase});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepCreateDish, "Vavovi.Model.ClientCondition_OneStepCreateDish", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepCreateDish::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
// Two values fill this text, in a fixed order: first the phrase with the number needed in one
// step, then valueMax. Swapping them would put each into the other's place.
std::string ClientCondition_OneStepCreateDish::GetText(std::int32_t valueMax) const {
  const std::string phrase = CountPhrase(Count, DishWord(CrossDish));
  return FormattedText(StaticType(), {phrase, valueMax});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepBlastDish, "Vavovi.Model.ClientCondition_OneStepBlastDish", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepBlastDish::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
// Uses the same dish wording and argument order as the create version; only the type, and with it
// the text, differs.
std::string ClientCondition_OneStepBlastDish::GetText(std::int32_t valueMax) const {
  const std::string phrase = CountPhrase(Count, DishWord(CrossDish));
  return FormattedText(StaticType(), {phrase, valueMax});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepCreateRainbow, "Vavovi.Model.ClientCondition_OneStepCreateRainbow", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepCreateRainbow::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
std::string ClientCondition_OneStepCreateRainbow::GetText(std::int32_t valueMax) const {
  // The phrase counts valueMax, not Count.
  const std::string phrase = RainbowCountPhrase(valueMax);
  return FormattedText(StaticType(), {phrase, valueMax});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepDefeatPets, "Vavovi.Model.ClientCondition_OneStepDefeatPets", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepDefeatPets::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
// Count is passed as a number and not as a phrase, so the surrounding words must come from the
// text itself.
std::string ClientCondition_OneStepDefeatPets::GetText(std::int32_t) const {
  return FormattedText(StaticType(), {Count});
}

VESSA_DEFINE_TYPE(ClientCondition_OneStepAddFoodEnergy, "Vavovi.Model.ClientCondition_OneStepAddFoodEnergy", &QuestModel::ClientQuestCondition::StaticType())
std::vector<std::string> ClientCondition_OneStepAddFoodEnergy::EventKeys() const { return {GuiEvent("LevelNewStep")}; }
std::string ClientCondition_OneStepAddFoodEnergy::GetText(std::int32_t) const {
  return FormattedText(StaticType(), {Count});
}

// ---- progress ----

std::int32_t ClientCondition_PopAnyPiece::CheckCondition(const Vessa::FunctionContext& context) const {
  // Any piece will do, and an event whose value is not a piece gives 0. The intent was already
  // settled by the events listened to.
  return Flag(ValueAs<IQuestEventPiece>(context) != nullptr);
}
std::int32_t ClientCondition_PopFood::CheckCondition(const Vessa::FunctionContext& context) const {
  const auto* piece = ValueAs<IQuestEventPiece>(context);
  // The null test has to stand first, because IsWantedFood takes a reference.
  return Flag(piece != nullptr && IsWantedFood(*piece, Food));
}
std::int32_t ClientCondition_PopTower::CheckCondition(const Vessa::FunctionContext& context) const {
  const auto* piece = ValueAs<IQuestEventPiece>(context);
  return Flag(piece != nullptr && piece->IsBattleTower());
}
std::int32_t ClientCondition_PopObstacle::CheckCondition(const Vessa::FunctionContext& context) const {
  const auto* piece = ValueAs<IQuestEventPiece>(context);
  // Asks the wider question, boss or any obstacle, whereas PopBoss asks for a boss alone. One
  // popped boss can therefore advance both conditions.
  return Flag(piece != nullptr && piece->IsBossOrAnyObstacle());
}
std::int32_t ClientCondition_PopBoss::CheckCondition(const Vessa::FunctionContext& context) const {
  const auto* piece = ValueAs<IQuestEventPiece>(context);
  return Flag(piece != nullptr && piece->IsBoss());
}
std::int32_t ClientCondition_CreateDish::CheckCondition(const Vessa::FunctionContext& context) const {
  const auto* piece = ValueAs<IQuestEventPiece>(context);
  // A piece without a food index is refused before its dish type is looked at, whatever Food is
  // set to.
  if (piece == nullptr || piece->FavorateFoodIndex() < 1) return 0;
  const QuestDishType dish = piece->CompondDishType();
  // With CrossDish set only a cross dish passes; without it every type except None does. A cross
  // dish thus counts for both settings, and a dish of another type only when CrossDish is off.
  if (dish == QuestDishType::None || (CrossDish && dish != QuestDishType::Cross)) return 0;
  return Flag(IsWantedFood(*piece, Food));
}
std::int32_t ClientCondition_CreateRainbow::CheckCondition(const Vessa::FunctionContext& context) const {
  const auto* piece = ValueAs<IQuestEventPiece>(context);
  return Flag(piece != nullptr && piece->IsRainbow());
}
std::int32_t ClientCondition_BlastDish::CheckCondition(const Vessa::FunctionContext& context) const {
  const auto* piece = ValueAs<IQuestEventPiece>(context);
  if (piece == nullptr) return 0;
  QuestDishType dish = piece->CompondDishType();
  // The piece's compound dish type takes precedence; the type from its info is used only when the
  // first is None. Without this second look, a piece that has its dish type only in its info would
  // not count.
  if (dish == QuestDishType::None) dish = piece->InfoDishType();
  if (dish == QuestDishType::None) return 0;
  // A cross dish counts under either setting. Any other dish reaching this line counts only when
  // CrossDish is off.
  return Flag(dish == QuestDishType::Cross || !CrossDish);
}
std::int32_t ClientCondition_EquipStick::CheckCondition(const Vessa::FunctionContext& context) const {
  // The value is viewed as a buff and not as a piece, so an event carrying anything else gives 0,
  // as does a buff without a stick item.
  const auto* buff = ValueAs<IQuestEventBuff>(context);
  return Flag(buff != nullptr && buff->HasStickPetItem());
}

std::int32_t ClientCondition_OneStepBoardMatch::CheckCondition(const Vessa::FunctionContext&) const {
  // The setting is called Times here but plays the part that Count plays in the other one-step
  // conditions: matches needed within a single round.
  return StepReached(Times, [](const IQuestStepBoard& b) { return b.StatsRound().BoardMatchPopTimes; });
}
std::int32_t ClientCondition_OneStepPopFood::CheckCondition(const Vessa::FunctionContext&) const {
  const IQuestStepBoard* board = QuestStepBoard::Get();
  if (board == nullptr) return 0;
  // A null key means that no single piece stands for the wanted food. The record of all food pops
  // of the round is used then, and otherwise the record of that one piece.
  const Vessa::NullableString key = board->GetFoodKey(Food);
  const QuestPopRecord* record = key ? board->GetRoundPiecePopRecord(*key) : &board->RoundFoodPopRecord();
  // A missing record gives 0 even when Count is 0. An existing record is read by intent, because
  // LevelNewStep says nothing about how the pieces were popped.
  return Flag(record != nullptr && PopsByIntent(*record, Intent) >= Count);
}
std::int32_t ClientCondition_OneStepPopPiece::CheckCondition(const Vessa::FunctionContext&) const {
  const IQuestStepBoard* board = QuestStepBoard::Get();
  // The key is tested before it is dereferenced below. Unlike the food condition, a null key here
  // does not fall back to a total.
  if (board == nullptr || !PieceKey) return 0;
  const QuestPopRecord* record = board->GetRoundPiecePopRecord(*PieceKey);
  return Flag(record != nullptr && PopsByIntent(*record, Intent) >= Count);
}
std::int32_t ClientCondition_OneStepPopTower::CheckCondition(const Vessa::FunctionContext&) const {
  // Compares the round's total of popped towers, whatever caused the pops.
  return StepReached(Count, [](const IQuestStepBoard& b) { return b.StatsRound().TowerPopTimes; });
}
std::int32_t ClientCondition_OneStepPopObstacle::CheckCondition(const Vessa::FunctionContext&) const {
  // Reads the obstacle counter of the round instead of inspecting pieces, so what counts as an
  // obstacle is decided where that counter is kept.
  return StepReached(Count, [](const IQuestStepBoard& b) { return b.StatsRound().ObstaclePopTimes; });
}
std::int32_t ClientCondition_OneStepPopBoss::CheckCondition(const Vessa::FunctionContext&) const {
  return StepReached(Count, [](const IQuestStepBoard& b) { return b.StatsRound().BossPopTimes; });
}
// Counts are summed in 64 bits: two counters near the 32-bit limit must not
// wrap below the threshold.
std::int32_t ClientCondition_OneStepCreateDish::CheckCondition(const Vessa::FunctionContext&) const {
  // Cross dishes always count, and line dishes join them when CrossDish is off. With 1 cross dish,
  // 2 line dishes and Count 3, the sum is 3 and gives 1; with CrossDish on only 1 is compared,
  // which gives 0.
  return StepReached(Count, [this](const IQuestStepBoard& b) {
    const LevelStats& s = b.StatsRound();
    return std::int64_t{s.CrossDishMade} + (CrossDish ? 0 : std::int64_t{s.LineDishMade});
  });
}
std::int32_t ClientCondition_OneStepBlastDish::CheckCondition(const Vessa::FunctionContext&) const {
  // The same rule applied to the blast counters. The lambda returns a 64-bit sum, and StepReached
  // takes any counter type, so the comparison with the 32-bit threshold loses nothing.
  return StepReached(Count, [this](const IQuestStepBoard& b) {
    const LevelStats& s = b.StatsRound();
    return std::int64_t{s.CrossDishBlast} + (CrossDish ? 0 : std::int64_t{s.LineDishBlast});
  });
}
std::int32_t ClientCondition_OneStepCreateRainbow::CheckCondition(const Vessa::FunctionContext&) const {
  return StepReached(Count, [](const IQuestStepBoard& b) { return b.StatsRound().RainbowMade; });
}
std::int32_t ClientCondition_OneStepDefeatPets::CheckCondition(const Vessa::FunctionContext&) const {
  // Several pets defeated in one round add up in the counter, yet reaching Count still gives a
  // single unit of progress.
  return StepReached(Count, [](const IQuestStepBoard& b) { return b.StatsRound().OpponentPetDefeated; });
}
std::int32_t ClientCondition_OneStepAddFoodEnergy::CheckCondition(const Vessa::FunctionContext&) const {
  // Compares the energy gathered in the round with Count and yields 1 at most, whereas
  // ClientCondition_AddFoodEnergy hands on the amounts themselves.
  return StepReached(Count, [](const IQuestStepBoard& b) { return b.StatsRound().FoodEnergyAdded; });
}

}  // namespace Vavovi::Model
