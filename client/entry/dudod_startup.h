#pragma once
// The client's entry point: a component of the first scene whose creation
// builds the whole application once per process. The first one asks for 60
// frames a second, registers the rule-table readers and the serialisable
// type families with their senders and updaters, constructs the fourteen
// modules in their fixed order and starts the application shell, which
// fires "Component.Awake" and "Component.Start". Every start-up that gets
// past the instance check is then provided in the mapper under its type.
//
// A start-up created while a live one exists does nothing. One created
// while the shell lives (the first scene loaded again) constructs nothing,
// fires nothing and becomes the instance.
//
// The creation hook catches nothing: a registrar or module that throws ends
// it there. Main thread only.
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "framework/engine/rez_behaviour.h"

namespace Engine {
class ComponentRegistry;
}

namespace Vessa::Rez {
class RezModule;
}

namespace Vavovi {

// It registers nothing by itself on creation (provideMe false): only a
// start-up that passes the instance check is provided, until it is
// destroyed.
class DudodStartup final : public Engine::ComponentBase<DudodStartup, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DudodStartup"; }
  DudodStartup() : Engine::ComponentBase<DudodStartup, Vessa::Rez::RezBehaviour>(false) {}
  // It reads no scene key: a copy starts with none of the original's run-time state.
  DudodStartup(const DudodStartup& o) : Engine::ComponentBase<DudodStartup, Vessa::Rez::RezBehaviour>(o) {}

  // The live start-up component; null when there is none or it was destroyed.
  static std::shared_ptr<DudodStartup> Instance();

  // One registrar of the start-up table. Construct registers its family (or
  // sender, or updaters) once per process; null while the registrar is not
  // written yet.
  struct Registrar {
    std::string_view Name;
    void (*Construct)();
  };
  // The 22 registrars in the table's order.
  static std::span<const Registrar> RegistrarTable();
  // The steps of the start-up in the order they run: the table's rows in
  // the order their families nest (a family that reads records of another
  // comes after it), with the other folders' rows of the model family
  // added before that family.
  static std::span<const Registrar> RegistrationOrder();

  // One module of the start-up, in construction order.
  struct Module {
    std::string_view Name;
    std::shared_ptr<Vessa::Rez::RezModule> (*Create)();
  };
  static std::span<const Module> Modules();

  // Called after each module of the one-time construction is built, with
  // its name, while nothing has fired yet: a test hooks in here to record
  // the life-cycle order. Empty by default.
  static std::function<void(std::string_view)>& AfterModuleBuilt();

protected:
  void OnCreate() override;
};

}  // namespace Vavovi
