#pragma once
// What the tests of the notices that play over time share: a world whose
// time they run in hundredths of a second, over fresh framework singletons,
// the model's types and an empty data store, with each sound the game plays
// logged at its moment.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/disposable.h"
#include "model/config/client_text_info.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "platform/engine/world.h"

namespace Vavovi::DialogsTesting {

class TimedNoticeFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Model::AddPetsModelTypes();
    Model::ConfigRecords::Register();
    Model::ModelFormatter();
    Vessa::DataStorage::Clear(true);
  }
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    world.reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  // The world runs `seconds`, rounded to hundredths, a hundredth a step.
  void Run(float seconds) {
    const int steps = static_cast<int>(std::lround(seconds * 100));
    for (int i = 0; i < steps; ++i) {
      ++hundredths;
      world->Step(0.01);
    }
  }
  // A record of the data store's default layer under `key`.
  void Store(const char* key, const Vessa::Type& type, Vessa::Boxed record) {
    Vessa::DataStorage::AddDefaultObject(std::string(key), std::to_string(++rows_), &type, record,
                                         Vessa::DataConflictMode::Override);
  }
  void StoreText(const char* key, const char* value) {
    auto info = std::make_shared<Model::ClientTextInfo>();
    info->Text = std::string(value);
    Store(key, Model::ClientTextInfo::StaticType(), Vessa::Boxed(info));
  }
  // From here, each sound the game plays goes to `sounds` as "<name> <hundredths>".
  void LogSounds() {
    keep.push_back(Zozad::Get().PlaySound.AddActionListener([this](const Vessa::NullableString& s) {
      sounds.push_back(s.value_or("") + " " + std::to_string(hundredths));
    }));
  }

  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::vector<std::string> sounds;
  int hundredths = 0;

private:
  int rows_ = 0;
};

}  // namespace Vavovi::DialogsTesting
