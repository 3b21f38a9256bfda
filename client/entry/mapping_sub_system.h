#pragma once
// The mapper's view rules: the scene component types that are never
// registered as services, and the mediator class that serves each page
// view. The rules are set when "Component.Start" reaches this module (the
// second module, so before any GUI module starts) and stay for the life of
// the process.
//
// Every type named here belongs to the GUI and board views; a row applies
// once its type exists. Until then it is listed with no rule, so the table
// keeps its full order and each view's part adds only its rule.
#include <span>
#include <string_view>

#include "framework/engine/rez_module.h"

namespace Vavovi {

class MappingSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

  // A type kept out of the mapper; Apply null while the type does not exist.
  struct DoNotProvideRow {
    std::string_view Type;
    void (*Apply)();
  };
  // A view type and its mediator; Apply null while they do not exist.
  struct MediatorRow {
    std::string_view View;
    std::string_view Mediator;
    void (*Apply)();
  };

  // In registration order.
  static std::span<const DoNotProvideRow> DoNotProvideRows();
  static std::span<const MediatorRow> MediatorRows();

protected:
  void OnStart() override;

private:
  friend class Vessa::Rez::RezModule;
  MappingSubSystem() = default;
};

}  // namespace Vavovi
