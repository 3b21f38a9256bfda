#pragma once
// The analytics glue. DudodTapDB starts the analytics SDK, tells it who the
// player is and at which level, stops and resumes it with the application,
// and forwards the statistics actions to it. DudodPPEvent turns game
// outcomes into the publisher channel's events, fired as custom statistics
// in the channel "pp".
//
// The analytics application id comes from the client settings: it is a
// credential the service issues, not a constant of the code.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/text.h"

namespace Vavovi::Game {
class DudodBoard;
enum class GameResults : std::int32_t;
}  // namespace Vavovi::Game
namespace Vavovi::Model {
enum class CurrencyUpdateIntents : std::int32_t;
}
namespace Vessa::Networking {
class NetworkSender;
}

namespace Vavovi {

class DudodTapDB final : public Engine::ComponentBase<DudodTapDB, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DudodTapDB"; }
  DudodTapDB();
  // A clone starts from a fresh component given the declared fields; its
  // subscription is its own.
  DudodTapDB(const DudodTapDB&) = delete;
  ~DudodTapDB() override;

  std::string Id;
  std::string CustomChannel;
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

private:
  void OnGameLoggedIn();
  // The level-change subscription: added at the first login only.
  std::shared_ptr<Vessa::IDisposable> levelUp_;
};

class DudodPPEvent final : public Engine::ComponentBase<DudodPPEvent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DudodPPEvent"; }
  static constexpr std::string_view Channel = "pp";
  DudodPPEvent();
  DudodPPEvent(const DudodPPEvent& o);
  ~DudodPPEvent() override;

  // The one active instance, or null.
  static DudodPPEvent* Instance();
  bool IsActive() const { return Instance() == this; }

  // Where the level and battle results find the board; none until a board
  // is offered (then those events log "DudodBoard not found.").
  static std::function<Game::DudodBoard*()>& BoardSource();

  static std::string GetAdUnitCode(std::string_view adId);
  static Vessa::NullableString GetGemsSpendCode(Model::CurrencyUpdateIntents intent);

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void OnStageResult(Game::GameResults result);
  void OnPvpResult(Game::GameResults result, std::int32_t stars);
};

}  // namespace Vavovi
