#pragma once
// The support module's two services the pages and dialogs find in the
// global mapper besides the economy checks and the deck choice: other
// players' public records, and the quest types a page hides.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>

#include "framework/foundation/type.h"
#include "model/quests/quest_enums.h"

namespace Vavovi::Model {
struct PlayerPublicInfo;
}

namespace Vavovi {

class IInfoCacheService {
public:
  virtual ~IInfoCacheService() = default;
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IInfoCacheService", Vessa::TypeKind::Interface});
    return type;
  }
  // The record fetched earlier for the player, or null.
  virtual std::shared_ptr<Model::PlayerPublicInfo> GetPlayerInfo(std::int64_t playerId) = 0;
  // Shows the player's record, fetching it once when it is not known.
  virtual void ShowPlayerInfo(std::int64_t playerId, bool guildMember) = 0;
};

class IQuestTypeVisibility {
public:
  virtual ~IQuestTypeVisibility() = default;
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IQuestTypeVisibility", Vessa::TypeKind::Interface});
    return type;
  }
  virtual void SetQuestTypeVisible(QuestModel::QuestTypes questType, bool visible) = 0;
  virtual bool GetQuestTypeVisible(QuestModel::QuestTypes questType) = 0;
};

}  // namespace Vavovi
