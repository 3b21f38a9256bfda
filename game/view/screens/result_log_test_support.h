#pragma once
// Stands in for the battle scene's win and lose windows in tests that play a
// battle without a game server: registered before the scene loads, it is
// the mapper's first handler of both records, so the windows' settlements,
// which would send the finish to the server, never run.
#include <memory>
#include <string>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "framework/foundation/disposable.h"
#include "framework/reactive/rez_mapper.h"

namespace Vavovi::Game::Testing {

class ResultRecordsLog final : public Vessa::RootObject,
                               public Vessa::Rez::IRezHandler<ClientModel::WinVo>,
                               public Vessa::Rez::IRezHandler<ClientModel::LoseVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.Testing.ResultRecordsLog", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::WinVo>&) override { Shown.push_back("WinVo"); }
  void Handle(const std::shared_ptr<ClientModel::LoseVo>& vo) override {
    Shown.push_back(vo && vo->Cancelled ? "LoseVo(GiveUp)" : "LoseVo");
  }

  // The two registrations; disposing them gives the records back.
  static std::vector<std::shared_ptr<Vessa::IDisposable>> Register(const std::shared_ptr<ResultRecordsLog>& log) {
    auto mapper = Vessa::Rez::RezMapper::Global();
    return {mapper->ProvideHandler<ClientModel::WinVo>(log), mapper->ProvideHandler<ClientModel::LoseVo>(log)};
  }

  std::vector<std::string> Shown;
};

}  // namespace Vavovi::Game::Testing
