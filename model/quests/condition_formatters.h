#pragma once
// The two families of the polymorphic quest classes. ModelClientFormatter
// registers "Vavovi.Model.ModelClient" with the client quest conditions;
// ModelServerFormatter registers "Vavovi.Model.ModelServer" with the server
// quest conditions, the quest completions, the reward strategies and the
// reward items. Start-up constructs the server one first, both after the
// quest model family. Every class is registered under its full type name
// (which stored data names it by) and a fixed key (which keys its text).
#include <memory>
#include <string_view>

#include "framework/foundation/type.h"
#include "framework/types/type_family.h"

namespace Vavovi::Model {

// The families' markers: classes without members registered under the
// families' names.
class ModelClient final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  ModelClient() = delete;
};
class ModelServer final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  ModelServer() = delete;
};

class ModelClientFormatter {
public:
  static constexpr std::string_view FamilyKey = "d4f8403e-bc0c-4b00-8652-3078625af54d";
  static constexpr std::string_view FamilyName = "Vavovi.Model.ModelClient";

  ModelClientFormatter() { Initialize(); }
  // Registers the family once per process; later calls do nothing.
  static void Initialize();
  // Null before Initialize.
  static const std::shared_ptr<Vessa::TypeFamily>& Family();
};

class ModelServerFormatter {
public:
  static constexpr std::string_view FamilyKey = "60ed7004-660c-49ef-b582-dfe7af193dd5";
  static constexpr std::string_view FamilyName = "Vavovi.Model.ModelServer";

  ModelServerFormatter() { Initialize(); }
  static void Initialize();
  static const std::shared_ptr<Vessa::TypeFamily>& Family();
};

}  // namespace Vavovi::Model
