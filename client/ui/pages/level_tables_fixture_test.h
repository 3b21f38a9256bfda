#pragma once
// The data service the level screens' tests stand in for the data module:
// the main level table and nothing else.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/data_service.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/foundation/type.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"

namespace VavoviScripts::GuiComponent::PagesTesting {

// No pets, series or story rewards, and no side level sorts: the main level
// table is `main` (null: none), and with `numberedMainLevels` main level
// "M.n" stands at index n - 1 (else nowhere), as the sample world numbers
// them. A test that needs pets overrides their queries.
class LevelTablesData : public Vessa::RootObject, public Vavovi::IDataService {
public:
  const Vessa::Type& GetType() const override { return IDataService::StaticType(); }
  std::shared_ptr<Vavovi::Model::PetInfo> GetPetCard(std::string_view) override { return nullptr; }
  Vessa::Collections::Enumerable<std::shared_ptr<Vavovi::Model::PetInfo>> PetInfos() override { return {}; }
  Vessa::Collections::Enumerable<std::shared_ptr<Vavovi::Model::PetInfo>> GetPetInfosExceptWith(
      const std::vector<std::string>&) override {
    return {};
  }
  std::shared_ptr<Vessa::DataCollection> MainLevelData() override { return main; }
  std::shared_ptr<Vessa::DataCollection> StoryRewardData() override { return nullptr; }
  std::vector<std::shared_ptr<Vavovi::Model::LevelSeries>> Series() override { return {}; }
  std::int32_t GetLevelIndexInSeries(std::string_view) override { return -1; }
  std::int32_t GetMainLevelIndex(std::string_view key) override {
    return numberedMainLevels && key.rfind("M.", 0) == 0 ? std::stoi(std::string(key.substr(2))) - 1 : -1;
  }
  Vessa::NullableString GetLevelSeriesKey(std::string_view) override { return std::nullopt; }
  std::int32_t GetLevelSeriesIndex(std::string_view) override { return -1; }
  void SortSideLevel(std::vector<std::shared_ptr<Vavovi::Model::PlayerLevelItem>>&) override {}
  std::int32_t CompareSideLevel(const std::shared_ptr<Vavovi::Model::PlayerLevelItem>&,
                                const std::shared_ptr<Vavovi::Model::PlayerLevelItem>&) override {
    return 0;
  }
  std::int32_t CompareSideLevel(std::string_view, std::string_view) override { return 0; }
  std::string GetRandomLoadingTips() override { return {}; }
  Vavovi::DataLoadOutcome LastLoadOutcome() const override { return Vavovi::DataLoadOutcome::Succeeded; }
  std::shared_ptr<Vavovi::Model::LevelSeries> GetLevelSeries(std::string_view) override { return nullptr; }

  // A "MainLevel" table of `count` plain levels in order, keyed "Main1"
  // on: the main line's places.
  void MakeMainLevels(int count) {
    main = std::make_shared<Vessa::DataCollection>(std::string("MainLevel"), std::string("M"));
    for (int n = 1; n <= count; ++n) {
      auto row = std::make_shared<Vessa::DataObject>("Main" + std::to_string(n), std::to_string(n));
      row->Add(std::make_shared<Vavovi::Model::LevelBasicInfo>());
      main->AddDataObject(row);
    }
  }

  std::shared_ptr<Vessa::DataCollection> main;
  bool numberedMainLevels = false;
};

}  // namespace VavoviScripts::GuiComponent::PagesTesting
