#pragma once
// BattleAssessmentDialog: the pause before a battle of the three battle
// modes. It shows what the battle costs, lets the player pick the attack
// deck, and offers a new opponent (player battles only), the start or the
// way out. Starting asks the game server first and then lets the board
// leave its assessment. In a player battle it also drives the battle clock
// for the whole game.
//
// The dialog writes what its scene objects show into `Shown`; the scene
// component copies that onto its buttons, digit texts and toggles.
//
// Threads: main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/viewobjects/battle_vos.h"
#include "framework/foundation/datetime.h"
#include "framework/foundation/disposable.h"
#include "framework/reactive/rez_mapper.h"
#include "model/player/player_enums.h"

namespace Vavovi::Game {

class DudodBoard;

enum class ShownColour : std::int32_t { White = 0, Red = 1, Grey = 2 };

struct AssessmentDeckToggle {
  bool Visible = false;
  bool On = false;
  ShownColour Graphic = ShownColour::White;
};

struct AssessmentShown {
  bool Popped = false;
  bool ButtonsEnabled = false;
  bool RefreshVisible = true;
  std::string GoldText;
  ShownColour GoldColour = ShownColour::White;
  std::string VitalityText;
  ShownColour VitalityColour = ShownColour::White;
  std::array<AssessmentDeckToggle, 5> Decks{};  // A .. E
};

class BattleAssessmentDialog : public Vessa::RootObject,
                               public Vessa::Rez::IRezHandler<ClientModel::AssessmentChallengeVo>,
                               public Vessa::Rez::IRezHandler<ClientModel::AssessmentResourceIslandVo>,
                               public Vessa::Rez::IRezHandler<ClientModel::AssessmentGuildAdventureVo> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }
  ~BattleAssessmentDialog() override;

  // The board the buttons act on: FindBoard's answer at each use when set
  // (the scene's board view may go first), else Board.
  DudodBoard* Board = nullptr;
  std::function<DudodBoard*()> FindBoard;
  DudodBoard* CurrentBoard() const { return FindBoard ? FindBoard() : Board; }
  // The head-up display's rest-time line (the rest, whether it is extra
  // time); unset when the scene has none.
  std::function<void(Vessa::TimeSpan, bool)> UpdateRestTime;
  // The buttons come on this long after each setup (unscaled seconds).
  float ButtonDelay = 1.0f;
  AssessmentShown Shown;

  std::shared_ptr<Model::BattleMatchInfo> _match;
  std::shared_ptr<Model::ResourceIslandBattleData> _resIsland;
  std::shared_ptr<GuildModel::GuildAdventureInfo> _guildAdventure;

  // The start hook: handler of the three records, buttons off.
  void Start();
  // The end hook: handlers given back, a pending enabling dropped. The
  // mapper holds its handlers, so the scene's end of the dialog must call it.
  void End();

  void Handle(const std::shared_ptr<ClientModel::AssessmentChallengeVo>& vo) override;
  void Handle(const std::shared_ptr<ClientModel::AssessmentResourceIslandVo>& vo) override;
  void Handle(const std::shared_ptr<ClientModel::AssessmentGuildAdventureVo>& vo) override;

  void SetButtonEnabled(bool enable) { Shown.ButtonsEnabled = enable; }
  void SetupChallenge(const std::shared_ptr<Model::BattleMatchInfo>& match);
  void SetupResourceIsland(const std::shared_ptr<Model::ResourceIslandBattleData>& data);
  void SetupGuildAdventure(const std::shared_ptr<GuildModel::GuildAdventureInfo>& info);
  void UpdateVitality();
  void UpdateCardDeck();

  void HandleRefresh();
  void HandleStartBattle();
  void HandleExit();
  void HandleChangeCardDeck(Model::CardDeckTypes type);
  void OnRefreshHandle(bool consumeDiamond);
  void HandleStartChallenge(bool consumeDiamond);
  void HandleStartResourceIsland(const Vessa::NullableString& id, bool consumeDiamond);
  void HandleStartGuildAdventure(bool consumeDiamond);
  void Reset();
  void DelayEnabledButton() { SetButtonEnabled(true); }

  // One rendered frame: the pending enabling counts down on unscaled time,
  // and a player battle's clock is shown.
  void Update(float unscaledDelta);

  // Whether a press would act now: the buttons are on and the board waits
  // in its assessment.
  bool InAssessment() const;

protected:
  // Shows the dialog over the others, centred.
  virtual void PopUp() { Shown.Popped = true; }

private:
  void ClearRecords();
  void StartDelay();
  void CloseToHome();

  std::optional<float> _delayButton;
  bool clockClosed_ = false;
  std::vector<std::shared_ptr<Vessa::IDisposable>> Listeners;
};

}  // namespace Vavovi::Game
