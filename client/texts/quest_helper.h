#pragma once
// Whether a quest's pre-conditions hold for the player's data now.
#include <memory>

namespace Vavovi::QuestModel {
struct PlayerQuest;
}

namespace Vavovi::Client {

class QuestHelper {
public:
  QuestHelper() = delete;
  // False without a quest or its configuration; true without
  // pre-conditions; otherwise false at the first condition whose current
  // number is below the required one (with showMessage, an OK dialog with
  // that condition's brief is handed to the global mapper first), else true.
  // The conditions read the client's data cache.
  static bool CheckCondition(const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool showMessage);
};

}  // namespace Vavovi::Client
