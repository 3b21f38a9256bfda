/*
 * Translates between a main level's position and its id, over collections handed in at
 * construction. The way from position to id reads the collection itself, while the way back uses a
 * map that the constructor fills once.
 */
#include "model/cache/config_provider.h"

#include "framework/foundation/errors.h"

namespace Vavovi::Storage {

DefaultConfigProvider::DefaultConfigProvider(std::shared_ptr<Vessa::DataCollection> pets,
                                             std::shared_ptr<Vessa::DataCollection> mainLevels,
                                             std::shared_ptr<Vessa::DataCollection> sideLevels)
    : _pets(std::move(pets)), _mainLevels(std::move(mainLevels)), _sideLevels(std::move(sideLevels)) {
  // Tests the member, as the parameter was emptied by the move. The loop below needs this
  // collection.
  if (!_mainLevels) throw Vessa::ArgumentNullException("mainLevels");
  for (int i = 0; i < _mainLevels->Count(); ++i)
    if (auto id = _mainLevels->GetDataIdAt(i)) _mainLevelIndexes.insert_or_assign(*id, i);
}

Vessa::NullableString DefaultConfigProvider::GetMainLevelId(std::int32_t index) const {
  // With three levels, 0 to 2 are valid; -1 and 3 give no id rather than an error.
  if (index < 0 || index >= _mainLevels->Count()) return std::nullopt;
  return _mainLevels->GetDataIdAt(index);
}

std::int32_t DefaultConfigProvider::IndexOfMainLevel(std::string_view id) const {
  auto it = _mainLevelIndexes.find(id);
  // An unknown id gives -1, which GetMainLevelId in turn answers with no id.
  return it == _mainLevelIndexes.end() ? -1 : it->second;
}

Vessa::NullableString DefaultConfigProvider::GetChapterId(std::int32_t, bool) const {
  throw Vessa::NotImplementedException();
}
std::int32_t DefaultConfigProvider::IndexOfChapter(std::string_view) const { throw Vessa::NotImplementedException(); }
std::string DefaultConfigProvider::GetRandomHotpotKey(std::mt19937&) const { throw Vessa::NotImplementedException(); }
bool DefaultConfigProvider::IsTutorialChallengeLevel(std::string_view) const { throw Vessa::NotImplementedException(); }

std::span<const std::string> DefaultConfigProvider::GetDailyTasks(std::int32_t) const { return {}; }

}  // namespace Vavovi::Storage
