#pragma once
// The battle and replay records' share of the model family, with the level
// result record that carries a replay.
namespace Vavovi::Model {

// Hands this folder's rows, and model/pets' rows (AddPetsModelTypes), to
// ModelFormatter::AddTypes, and installs the configuration readers of the
// pet rules (InstallPetConfigReaders); later calls do nothing. Call it before the
// start-up constructs the ModelFormatter (an invalid-operation error after
// it).
void AddBattleModelTypes();

}  // namespace Vavovi::Model
