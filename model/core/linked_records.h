#pragma once
// Configuration records that the core records link to by key but that belong
// to the record families built on top of this one (pets, sticks and levels;
// the client texts). Only declared here: the link getters that answer them
// are templates whose target defaults to the declared type, so they are
// instantiated where the caller includes the target's own header, and this
// folder never depends on the folders above it.
#include "model/core/model_data.h"

namespace Vavovi::Model {

struct PetInfo;
struct StickInfo;
struct LevelBasicInfo;
struct HotpotInfo;
struct ClientTextInfo;

}  // namespace Vavovi::Model
