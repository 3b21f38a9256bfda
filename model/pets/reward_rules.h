#pragma once
// The server-side check of a reward bundle, beside the pet rules it uses:
// the bundle itself lives in model/core, below the pet configuration.
namespace Vavovi::Model {

struct RewardInfo;

// Every card of the bundle, in order, must name a configured pet that is
// valid (PetInfo::AssertIsValid); the first failure is an invalid-operation
// error, "PetInfo key is not defined : <key>" for a key that names none.
// Hotpots, items and amounts are not checked. A null card is skipped.
void AssertRewardIsValid(const RewardInfo& reward);

}  // namespace Vavovi::Model
