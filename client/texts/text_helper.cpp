/*
 * Turns keys, data ids and record objects into display texts in two steps: find the key a record
 * is stored under, then read the text record of that key. The plain key look-ups pass straight to
 * TextLookup, while StoredKey and RecordKeyOr do the first step for the others. NPC names come
 * from a table of their own, and quests supply their text record themselves. No state is kept
 * here, so each call reads the data as it stands.
 */
#include "client/texts/text_helper.h"

#include "client/texts/string_helper.h"

#include "framework/data/data_storage.h"
#include "game/rules/rule_tables.h"
#include "model/config/client_text_info.h"
#include "model/core/model_data.h"
#include "model/pets/pet_info.h"
#include "model/pets/stick_records.h"
#include "model/quests/quest_records.h"

namespace Vavovi::Client {

using Model::ClientTextInfo;
using Model::TextLookup;

std::string TextHelper::GetText(std::string_view key) { return TextLookup::GetText(key); }
std::string TextHelper::GetDescription(std::string_view key) { return TextLookup::GetDescription(key); }
std::string TextHelper::GetDescriptionFormat(std::string_view key, Args args) {
  return TextLookup::GetDescriptionFormat(key, args);
}
std::string TextHelper::GetPreview(std::string_view key) { return TextLookup::GetPreview(key); }
std::string TextHelper::GetPreviewFormat(std::string_view key, Args args) {
  return TextLookup::GetPreviewFormat(key, args);
}

namespace {

// The key the record is stored under; null when it is not stored.
Vessa::NullableString StoredKey(const Vessa::Boxed& obj) {
  if (obj.IsNull()) return std::nullopt;
  return Vessa::DataStorage::GetKey(obj);
}

// The key of the T record stored under key, or key itself when there is none.
template <class T>
std::string RecordKeyOr(std::string_view key) {
  // The record may be found by something other than its key. If a data id "17" finds a pet stored
  // under "Pet.Cat", the text is looked up as "Pet.Cat", since texts are filed under keys.
  auto record = Model::ModelData::GetObject<T>(Vessa::NullableString(std::string(key)));
  if (record) {
    if (auto stored = StoredKey(Vessa::Boxed(record)); !Vessa::IsNullOrEmpty(stored)) return *stored;
  }
  // Falling back to the input lets a text show even without a record, and otherwise makes the
  // marker name what the caller passed.
  return std::string(key);
}

}  // namespace

std::string TextHelper::TextOfRecord(std::string_view idOrKey, const Vessa::Type& type) {
  // An empty id skips the store and stays null, so it ends as "miss-text:" with nothing after it.
  const Vessa::Boxed record = idOrKey.empty() ? Vessa::Boxed() : Vessa::DataStorage::GetObject(idOrKey, &type);
  const auto key = StoredKey(record);
  // Unlike RecordKeyOr, this does not try the input as a text key: without a stored record the
  // answer is the marker, even if a text is filed under idOrKey.
  if (Vessa::IsNullOrEmpty(key)) return "miss-text:" + std::string(idOrKey);
  return GetText(*key);
}

std::string TextHelper::TextOfObject(const Vessa::Boxed& obj) {
  const auto key = StoredKey(obj);
  if (Vessa::IsNullOrEmpty(key)) return "miss-text";
  return GetText(*key);
}

std::shared_ptr<ClientTextInfo> TextHelper::TextInfoOfObject(const Vessa::Boxed& obj) {
  const auto key = StoredKey(obj);
  if (Vessa::IsNullOrEmpty(key)) return nullptr;
  return Model::ModelData::GetObject<ClientTextInfo>(key);
}

std::string TextHelper::GetNpcName(std::int32_t index) {
  const std::int32_t count = Infos::TextInfoManager::NpcName().Count();
  // C++ % truncates toward zero, as the remainder must; INT32_MIN % -1
  // cannot arise since the count is never negative.
  const std::int32_t r = count > 0 ? index % count : index;
  // With ten entries, index 23 gives 3 and asks for "NPC_Name3"; index -13 gives -3 and asks for
  // "NPC_Name-3".
  const std::string number = std::to_string(r);
  auto info = Infos::TextInfoManager::NpcName().GetInfo("NPC_Name" + number, false);
  return info ? info->Text : number;
}

std::string TextHelper::GetNpcName(std::string_view key) {
  // The raw key is used for the look-up and escaped only in the fallback; escaping first would
  // change a key containing "<" and miss its entry. A name from the table is returned as it is,
  // markup included.
  auto info = Infos::TextInfoManager::NpcName().GetInfo("NPC_Name" + std::string(key), false);
  // Without an entry the key is a player's display name, shown in rich text.
  return info ? info->Text : StringHelper::EscapeRichText(key);
}

std::string TextHelper::GetPetName(std::string_view key) { return GetText(RecordKeyOr<Model::PetInfo>(key)); }

std::string TextHelper::GetPetName(const std::shared_ptr<Model::PetInfo>& info) {
  if (!info) return GetText("???");
  // A pet object that is not stored gives the bare "miss-text", whereas the overload taking a key
  // would name the key.
  return TextOfObject(Vessa::Boxed(info));
}

std::string TextHelper::GetStickName(std::string_view key) { return GetText(RecordKeyOr<Model::StickInfo>(key)); }

std::string TextHelper::GetPetDescription(std::string_view key) {
  return GetDescription(RecordKeyOr<Model::PetInfo>(key));
}

std::string TextHelper::GetStickDescription(Model::PlayerSides side, std::string_view key, Args args) {
  const std::string stickKey = RecordKeyOr<Model::StickInfo>(key);
  // There is no default case; a side outside these two drops to the empty string below.
  switch (side) {
    case Model::PlayerSides::DefenderSide: return GetPreviewFormat(stickKey, args);
    case Model::PlayerSides::MySide: return GetDescriptionFormat(stickKey, args);
  }
  return std::string();
}

std::string TextHelper::GetQuestName(const std::shared_ptr<QuestModel::QuestInfo>& info) {
  // A null quest and a quest without a text record both become null here, so one test covers them.
  // The result is then empty, with no marker to show that a text is missing.
  const auto text = info ? info->GetTextObject() : nullptr;
  return text ? text->Text.value_or(std::string()) : std::string();
}

std::string TextHelper::GetQuestDescription(const std::shared_ptr<QuestModel::QuestInfo>& info) {
  const auto text = info ? info->GetTextObject() : nullptr;
  return text ? text->Description.value_or(std::string()) : std::string();
}

}  // namespace Vavovi::Client
