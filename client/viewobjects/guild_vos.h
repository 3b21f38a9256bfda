#pragma once
// The guild view objects. None of their callbacks is run by its dialog.
// Fields are in declaration order, the order of the generated operations;
// the constructors leave every field at zero (lists empty).
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "client/viewobjects/view_field_kinds.h"
#include "client/viewobjects/view_object.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_records.h"

namespace Vavovi::ClientModel {

// The title change of one guild member.
struct ChangeGuildMemberTitleVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::int64_t MemberId = 0;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = ChangeGuildMemberTitleVo;
    return Vessa::FieldList{Field("MemberId", &T::MemberId)};
  }
};

// The guild dialog in create mode. No shared instance: built anew each time.
struct CreateGuildVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// The guild dialog in edit mode. No shared instance: built anew each time.
struct EditGuildVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }
};

// The ranking of one guild adventure.
struct GuildAdventureRankVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<GuildModel::GuildAdventureInfo> GuildAdventure;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildAdventureRankVo;
    return Vessa::FieldList{Field("GuildAdventure", &T::GuildAdventure)};
  }
};

// Opens the guild chat input. Handed as the shared Empty().
struct GuildChatMessageVo final : ViewObject {
  VESSA_DECLARE_TYPE()
  static constexpr auto Fields() { return Vessa::FieldList{}; }

  // The one shared instance, made on first use and never changed.
  static const std::shared_ptr<GuildChatMessageVo>& Empty();
};

// The detail of one guild. JoinCallBack is carried but never run: the
// dialog joins by its own button.
struct GuildDetailVo final : Vessa::RootObject {
  VESSA_DECLARE_TYPE()
  std::shared_ptr<GuildModel::GuildData> Guild;
  ViewCallback JoinCallBack;

  static constexpr auto Fields() {
    using Vessa::Field;
    using T = GuildDetailVo;
    return Vessa::FieldList{Field("Guild", &T::Guild),
                            Field("JoinCallBack", &T::JoinCallBack)};
  }
};

}  // namespace Vavovi::ClientModel
