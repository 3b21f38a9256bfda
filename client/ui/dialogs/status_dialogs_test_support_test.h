#pragma once
// What the tests of the status dialogs share: a headless world with the
// framework's, the client's and the dialogs' components, the running shell
// (so the main-thread queue drains once per frame), the configuration
// families registered, an empty data store, and the log lines written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "framework/data/data_storage.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/disposable.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace Vavovi::StatusDialogsTesting {

class StatusDialogsWorld : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Model::AddPetsModelTypes();
    Model::ConfigRecords::Register();
    Model::ModelFormatter();
  }
  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    RegisterClientComponents(world_->Components());
    RegisterDialogComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::DataStorage::Clear(true);
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) { logs_.push_back(std::string(m.Text)); });
  }
  void TearDown() override {
    for (const auto& k : kept_)
      if (k) k->Dispose();
    kept_.clear();
    Engine::RemoveLogListener(logId_);
    for (int i = 0; i < 2; ++i) world_->Step(0.02);
    world_.reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // One frame of 20 ms: pending starts, the queue pass, tweens.
  void Frame(double seconds = 0.02) { world_->Step(seconds); }
  void Frames(int n, double seconds = 0.02) {
    for (int i = 0; i < n; ++i) world_->Step(seconds);
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : logs_)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // Stores records from the configuration table format.
  static void LoadRecords(const std::string& dataJson) {
    Vessa::DataStorage::Load(R"({"DataCollection":[{"Key":"T","TableId":"T","Data":[)" + dataJson + "]}]}",
                             Vessa::DataConflictMode::Override);
  }

  std::unique_ptr<Engine::World> world_;
  std::vector<std::string> logs_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> kept_;
  std::uint64_t logId_ = 0;
};

}  // namespace Vavovi::StatusDialogsTesting
