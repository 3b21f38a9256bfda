/*
 * Carries the values of a scene's test level into a debug game. Fields() gives the scene loader
 * its table of keys, LoadProperties() reads by hand the values that the table only names, and
 * Settings() copies the component into a plain struct. SceneLevelTestSetup() finds the component,
 * checks its level against the level table and builds the game from that copy. A scene must be
 * loaded before the setup is asked for, since the game takes whatever the component holds at that
 * moment.
 */
#include <string>
#include <tuple>
#include <vector>

#include "framework/foundation/logs.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/view/screens/level_tester.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_value.h"

namespace Vavovi::Game {

GameSetups::LevelTestSettings LevelTestComponent::Settings() const {
  GameSetups::LevelTestSettings s;
  s.DebugLevel = DebugLevel;
  s.TargetScore = TargetScore;
  s.StepLimit = StepLimit;
  s.MyProfession = MyProfession;
  s.DefenderProfession = DefenderProfession;
  s.MyCharacterLevel = MyCharacterLevel;
  s.DefenderCharacterLevel = DefenderCharacterLevel;
  s.MyPetEnabled = MyPetEnabled;
  s.DefenderPetEnabled = DefenderPetEnabled;
  // The four pet arrays have six entries each, so the size of MyPets bounds them all. An empty key
  // leaves the settings' own value in that slot, while the level is copied even when the slot has
  // no pet.
  for (std::size_t i = 0; i < MyPets.size(); ++i) {
    if (!MyPets[i].empty()) s.MyPet[i] = MyPets[i];
    if (!DefenderPets[i].empty()) s.DefenderPet[i] = DefenderPets[i];
    s.MyPetLevel[i] = MyPetLevels[i];
    s.DefenderPetLevel[i] = DefenderPetLevels[i];
  }
  return s;
}

const Engine::FieldTable& LevelTestComponent::Fields() {
  using C = LevelTestComponent;
  using Engine::Field;
  using Engine::FieldKind;
  // Built once, at the first call, and shared by all testers; the lambda lets the pet rows be
  // added in a loop before the table becomes const.
  static const Engine::FieldTable table([] {
    std::vector<Engine::FieldRow> rows{
        Field("DebugLevel", &C::DebugLevel),
        Field("TargetScore", &C::TargetScore),
        Field("StepLimit", &C::StepLimit),
        // The professions by number, the pets by slot: read by hand.
        Engine::Key("MyProfession", FieldKind::Integer),
        Engine::Key("DefenderProfession", FieldKind::Integer),
        Field("MyCharacterLevel", &C::MyCharacterLevel),
        Field("DefenderCharacterLevel", &C::DefenderCharacterLevel),
        Field("MyPetEnabled", &C::MyPetEnabled),
        Field("DefenderPetEnabled", &C::DefenderPetEnabled),
    };
    // The size comes from the array's type, as a static function has no component to ask. Slots
    // count from 0 and keys from 1, so i = 2 adds MyPet3, MyPet3Level, DefenderPet3 and
    // DefenderPet3Level. LoadProperties builds the same names, and the two must change together.
    for (std::size_t i = 0; i < std::tuple_size_v<decltype(C::MyPets)>; ++i) {
      const std::string n = std::to_string(i + 1);
      rows.push_back(Engine::Key("MyPet" + n, FieldKind::Text));
      rows.push_back(Engine::Key("MyPet" + n + "Level", FieldKind::Integer));
      rows.push_back(Engine::Key("DefenderPet" + n, FieldKind::Text));
      rows.push_back(Engine::Key("DefenderPet" + n + "Level", FieldKind::Integer));
    }
    return rows;
  }());
  return table;
}

void LevelTestComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext&) {
  // The value already held goes in as the fallback, cast to int because the scene gives a
  // profession as a number.
  MyProfession = static_cast<Model::CardProfession>(props["MyProfession"].AsInt(static_cast<int>(MyProfession)));
  DefenderProfession =
      static_cast<Model::CardProfession>(props["DefenderProfession"].AsInt(static_cast<int>(DefenderProfession)));
  for (std::size_t i = 0; i < MyPets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    MyPets[i] = props["MyPet" + n].AsString(MyPets[i]);
    MyPetLevels[i] = props["MyPet" + n + "Level"].AsInt(MyPetLevels[i]);
    DefenderPets[i] = props["DefenderPet" + n].AsString(DefenderPets[i]);
    DefenderPetLevels[i] = props["DefenderPet" + n + "Level"].AsInt(DefenderPetLevels[i]);
  }
}

// The direct start runs inside the board view's first frame: a tester that
// names no level it can play is reported, not thrown out of the frame.
std::shared_ptr<GameSetups::DudodGameSetup> SceneLevelTestSetup() {
  const auto tester = Vessa::Rez::RezBehaviour::Get<LevelTestComponent>();
  if (!tester) return nullptr;
  // An empty name gets its own message before the table is asked.
  if (tester->DebugLevel.empty()) {
    Vessa::Logs::LogError(Vessa::Boxed(std::string("The level tester names no level.")));
    return nullptr;
  }
  if (!Infos::LevelInfoManager::Global().GetInfo(tester->DebugLevel, false)) {
    Vessa::Logs::LogError(Vessa::Boxed("The level tester's level " + tester->DebugLevel + " is not in the level table."));
    return nullptr;
  }
  const auto settings = tester->Settings();
  return std::make_shared<GameSetups::GameSetupDebug>(&settings);
}

}  // namespace Vavovi::Game
