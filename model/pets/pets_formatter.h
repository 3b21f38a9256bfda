#pragma once
// The pet, skill and level records' share of the model family: this
// folder's rows of the family's type table and the cache-rebuild steps of
// its lookup tables.
namespace Vavovi::Model {

// Hands this folder's rows to ModelFormatter::AddTypes and registers the
// cache-rebuild steps of its lookup tables; later calls do
// nothing. Call it before the start-up constructs the ModelFormatter (an
// invalid-operation error after it).
void AddPetsModelTypes();

}  // namespace Vavovi::Model
