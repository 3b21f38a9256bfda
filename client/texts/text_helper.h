#pragma once
// Display texts whose key comes from data or from the caller: the names and
// descriptions of configuration records, status messages, script keys and
// the names of opponents without an account.
//
// A lookup that finds no text answers a marker and the key, so a missing
// text shows on screen with the key the data lacks: "miss-text:",
// "miss-desc:" or "miss-prev:" (the brief) followed by the key, and the bare
// "miss-text" where there is no key to name. The name and description of a
// record are the ClientTextInfo stored under the record's own key; a key or
// a data id finds the record. Nothing is cached and nothing is logged or
// thrown, except that a pattern from data that does not format is logged and
// shown unformatted. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/format.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "model/core/linked_records.h"
#include "model/pets/board_enums.h"

namespace Vavovi::Model {
struct ClientTextInfo;
}
namespace Vavovi::QuestModel {
struct QuestInfo;
}

namespace Vavovi::Client {

class TextHelper {
public:
  TextHelper() = delete;
  using Args = std::span<const Vessa::FormatArg>;

  static std::string GetText(std::string_view key);
  static std::string GetDescription(std::string_view key);
  // The Description formatted with args ("" for an empty one); the marker
  // unformatted when no record is stored.
  static std::string GetDescriptionFormat(std::string_view key, Args args);
  static std::string GetPreview(std::string_view key);
  static std::string GetPreviewFormat(std::string_view key, Args args);

  // GetText of the key of the T record stored under idOrKey; "miss-text:" +
  // idOrKey when there is none or it has no key.
  template <class T>
  static std::string GetText(std::string_view idOrKey) {
    return TextOfRecord(idOrKey, Vessa::TypeOf<T>());
  }
  // GetText of the key obj is stored under; "miss-text" when obj is null or
  // not stored.
  template <class T>
  static std::string GetText(const std::shared_ptr<T>& obj) {
    return TextOfObject(Vessa::Boxed(obj));
  }
  // The ClientTextInfo stored under obj's key; null when obj is null, not
  // stored, or has no text.
  template <class T>
  static std::shared_ptr<Model::ClientTextInfo> GetTextInfo(const std::shared_ptr<T>& obj) {
    return TextInfoOfObject(Vessa::Boxed(obj));
  }

  // The NPC name of `index` reduced modulo the NPC name table's size (the
  // sign follows index); the reduced number in decimal when the table has
  // no such entry. An empty table reduces nothing (no division by zero).
  static std::string GetNpcName(std::int32_t index);
  // The entry "NPC_Name" + key of the NPC name table, else key, a player's
  // display name, escaped for rich text (StringHelper::EscapeRichText): the
  // caller does not escape it again.
  static std::string GetNpcName(std::string_view key);

  // The text of the pet (stick) stored under key, a key or a data id; the
  // key itself is looked up when no such record is stored.
  static std::string GetPetName(std::string_view key);
  // GetText of the key info is stored under; a null info looks up "???".
  static std::string GetPetName(const std::shared_ptr<Model::PetInfo>& info);
  static std::string GetStickName(std::string_view key);
  static std::string GetPetDescription(std::string_view key);
  // The stick's text record keeps the player's own description in
  // Description and the opponent's in Brief: MySide formats the first,
  // DefenderSide the second, any other side answers "".
  static std::string GetStickDescription(Model::PlayerSides side, std::string_view key, Args args);
  static std::string GetStickDescription(Model::PlayerSides side, std::string_view key,
                                         std::initializer_list<Vessa::FormatArg> args) {
    return GetStickDescription(side, key, Args(args.begin(), args.size()));
  }

  // The quest's text record's Text or Description; "" for a null quest or a
  // missing record.
  static std::string GetQuestName(const std::shared_ptr<QuestModel::QuestInfo>& info);
  static std::string GetQuestDescription(const std::shared_ptr<QuestModel::QuestInfo>& info);

private:
  static std::string TextOfRecord(std::string_view idOrKey, const Vessa::Type& type);
  static std::string TextOfObject(const Vessa::Boxed& obj);
  static std::shared_ptr<Model::ClientTextInfo> TextInfoOfObject(const Vessa::Boxed& obj);
};

}  // namespace Vavovi::Client
