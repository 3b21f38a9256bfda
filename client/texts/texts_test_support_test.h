#pragma once
// What the text tests share: the model families registered, an empty data
// store per test, the sample texts of testdata/ loaded as the base data and
// as a language layer over it, and the log lines written.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "model/config/config_records.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "testing/manual_device.h"

namespace Vavovi::Client::Testing {

inline std::string ReadTestData(const std::string& name) {
  std::ifstream in(std::string(CLIENT_TEXTS_TESTDATA) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class TextsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Model::AddPetsModelTypes();
    Model::ConfigRecords::Register();
    Model::ModelFormatter();
  }
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::DataStorage::Clear(true);
  }
  void TearDown() override { Vessa::DataStorage::Clear(true); }

  // The base texts, and a language layer over them when one is named
  // ("en_us", "zh_cn").
  static void LoadTexts(const std::string& language = std::string()) {
    Vessa::DataStorage::Load(ReadTestData("base_texts.json"), Vessa::DataConflictMode::Override);
    if (!language.empty())
      Vessa::DataStorage::PushDataLayer()->Load(ReadTestData(language + "_texts.json"), Vessa::DataConflictMode::Override);
  }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& entry : device->Logs(Vessa::LogMessageType::Error)) out.push_back(entry.Message.Get<std::string>());
    return out;
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
};

}  // namespace Vavovi::Client::Testing
