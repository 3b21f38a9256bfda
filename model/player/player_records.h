#pragma once
// The player-state records' part of the model family.
namespace Vavovi::Model {

struct PlayerRecords {
  // Hands the folder's rows (and those of the folders it builds on) to
  // ModelFormatter::AddTypes. Call before the start-up constructs the
  // ModelFormatter; a second call does nothing.
  static void Register();
};

}  // namespace Vavovi::Model
