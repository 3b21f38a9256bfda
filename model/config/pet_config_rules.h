#pragma once
// The game, battle and text configurations as the pet, card and level rules
// of model/pets read them (PetConfigReaders): that folder is below this one
// and cannot name these records.
namespace Vavovi::Model {

// Installs the readers: DudodGameConfig.Default's card level-up tables and
// strengthen prices and cooldowns, BattleConfig.Default's strengthen effect
// rate and rank levels (1 and 0 without one, with the warning those readers
// log), and the ClientTextInfo records' texts (by key, by a type's
// registration, by an enumeration value). The guild's card request rate
// has no record yet and stays absent. AddBattleModelTypes calls it; calling
// it again changes nothing.
void InstallPetConfigReaders();

}  // namespace Vavovi::Model
