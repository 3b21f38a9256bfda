// View objects: handing a record to its handler through the mapper against
// calling the handler directly, and writing and reading a CardInfoVo with a
// full card against the model's own write and read of that card, each pair
// in the same run. The life of one empty CardInfoVo runs beside them: it is
// what the card record's read pays beyond the card's in any codec, the
// second record made and released.
#include <benchmark/benchmark.h>

#include <memory>

#include "ratio_report.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/client_model_formatter.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/binary_data.h"
#include "model/core/model_formatter.h"
#include "model/guild/guild_model_formatter.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"
#include "protocol/messages/protocol_model_enums.h"

namespace Bench {

using namespace Vavovi;

struct OkDialog final : Vessa::RootObject, Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Bench.OkDialog"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& value) override {
    kept = value;
    benchmark::DoNotOptimize(kept.get());
  }
  std::shared_ptr<ClientModel::OkDialogVo> kept;
};

void Register() {
  Model::PlayerRecords::Register();
  Model::AddProtocolModelTypes();
  Model::ModelFormatter();
  QuestModel::QuestModelFormatter();
  GuildModel::GuildModelFormatter();
  ClientModel::ClientModelFormatter();
  Functions::GuiTypesFormatter();
}

std::shared_ptr<Model::PlayerPetItem> FullCard() {
  auto p = std::make_shared<Model::PlayerPetItem>();
  p->Pet = "Pet_ChiefCook";
  p->Version = 3;
  p->Level = 12;
  p->CardNum = 40;
  p->CardNumTotal = 120;
  p->IsNew = true;
  p->SocialSharedNewCard = true;
  p->SocialInvited = true;
  p->Strengthen = 2;
  p->CDStartTimeStamp = Vessa::DateTime(637134336000000000LL);
  p->CDEndTimeStamp = Vessa::DateTime(637134336000000000LL + 36000000000LL);
  return p;
}

void Handle_Mapper(benchmark::State& s) {
  auto mapper = std::make_shared<Vessa::Rez::RezMapper>();
  auto dialog = std::make_shared<OkDialog>();
  auto registration = mapper->ProvideHandler<ClientModel::OkDialogVo>(dialog);
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  for (auto _ : s) mapper->Handle(vo);
  registration->Dispose();
}
void Handle_Direct(benchmark::State& s) {
  auto dialog = std::make_shared<OkDialog>();
  Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>* handler = dialog.get();
  benchmark::DoNotOptimize(handler);
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  for (auto _ : s) handler->Handle(vo);
}

template <class T>
void WriteRead(benchmark::State& s, const std::shared_ptr<T>& value) {
  auto& info = *Vessa::RecordRegistration<T>::Info;
  for (auto _ : s) {
    Vessa::BinaryDataWriter w;
    info.Write(&w, Vessa::Boxed(value));
    const auto bytes = w.ToBytes();
    Vessa::BinaryDataReader r(bytes);
    benchmark::DoNotOptimize(info.Read(&r));
  }
}
void CardInfoVo_WriteRead(benchmark::State& s) {
  auto vo = std::make_shared<ClientModel::CardInfoVo>();
  vo->Pet = FullCard();
  vo->State = ClientModel::CardUseState::Game;
  vo->EquipIndex = 2;
  vo->Side = Model::PlayerSides::DefenderSide;
  WriteRead(s, vo);
}
void PlayerPetItem_WriteRead(benchmark::State& s) { WriteRead(s, FullCard()); }
// Made as the read makes it and released as the read's result is.
void CardInfoVo_Life(benchmark::State& s) {
  for (auto _ : s) {
    auto vo = std::make_shared<ClientModel::CardInfoVo>();
    benchmark::DoNotOptimize(vo.get());
  }
}

constexpr Goal kGoals[] = {
    {"Bench::Handle_Mapper", "Bench::Handle_Direct", 3.0},
    // For information: each record of the view object is a shared object of
    // its own, which the lifetime rules rest on, so it costs more than the
    // card's plain record alone.
    {"Bench::CardInfoVo_WriteRead", "Bench::PlayerPetItem_WriteRead", kNoGoal},
};

}  // namespace Bench

BENCHMARK(Bench::Handle_Mapper);
BENCHMARK(Bench::Handle_Direct);
BENCHMARK(Bench::CardInfoVo_WriteRead);
BENCHMARK(Bench::PlayerPetItem_WriteRead);
BENCHMARK(Bench::CardInfoVo_Life);

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] { Bench::Register(); }); }
