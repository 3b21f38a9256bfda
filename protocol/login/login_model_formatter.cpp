#include "protocol/login/login_model_formatter.h"

#include <string>
#include <vector>

#include "model/core/model_formatter.h"
#include "model/core/model_rows_io.h"
#include "protocol/login/account_login_requests.h"
#include "protocol/login/login_credentials.h"
#include "protocol/login/login_results.h"
#include "protocol/login/login_server_config.h"
#include "protocol/login/social_login_requests.h"
#include "protocol/login/store_login_requests.h"

namespace Vavovi::LoginModel {

VESSA_DEFINE_ABSTRACT_TYPE(LoginModel, "Vavovi.LoginModel.LoginModel", nullptr)

namespace {

using Model::ModelTypeRow;
using Model::RecordRow;

// In registration order. The keys are fixed values the login server shares:
// never change one.
std::vector<ModelTypeRow> LoginRows() {
  return {
    RecordRow<CheckVersionV2>(1, "81bc7e84-8ed9-4071-8645-7ee6d91974c0"),
    RecordRow<CheckVersionResultV2>(2, "bc5658cc-e6e3-4356-a3cb-905ef0244812"),
    RecordRow<RegistAndLoginV2>(3, "7bb9a589-5a63-4678-b551-58ca7c97c47e"),
    RecordRow<PasswordLoginV2>(4, "a2435fb6-05dc-4d0b-a59c-ea5b3359782e"),
    RecordRow<PlatformLoginV2>(5, "ee5ca190-3767-44fd-be8a-f2013d1fcc28"),
    RecordRow<AndroidMachineCodeLoginV2>(6, "d52ebbdb-ea80-4fb2-a129-1658c0251c7a"),
    RecordRow<AndroidCPLoginV2>(7, "5622b2e1-6230-4b4a-b2e3-886322a92756"),
    RecordRow<AndroidCPLoginV2_1>(8, "51072bc4-8b8f-4b10-9873-0d9b0db9cc99"),
    RecordRow<MD5LoginV2>(9, "7be7850c-ba57-414d-a2ef-fb73cbf7212e"),
    RecordRow<RegisterV2>(10, "0fbe23ee-6b11-4b57-9128-e15dfc79d531"),
    RecordRow<IosGameCenterLogin>(11, "894a1c75-41f1-42ee-832b-1967991951c0"),
    RecordRow<FaceBookLogin>(12, "fa1ba353-dd11-4c2d-93fb-4455815831a7"),
    RecordRow<GooglePlayLogin>(13, "3c4de91d-4e6f-4945-8e11-8f6b35530e63"),
    RecordRow<UWPLogin>(14, "021525c6-60e1-4c41-af11-d64b566dedaa"),
    RecordRow<MobShareLogin>(15, "2de97db8-7350-4d35-9d96-e434af9dbccc"),
    RecordRow<MobShareFastLogin>(16, "f8ae1240-acee-4973-8388-5e39cd471d61"),
    RecordRow<LumaroLogin>(17, "88e1f7ff-db70-4771-bad3-48cbbabe2375"),
    RecordRow<UserLoginResultV2>(18, "fd181508-85fe-4d83-ae88-39f957a1cf02"),
    RecordRow<LoginServerConfig>(19, "3541c8dc-94ce-42b3-bf9a-bb76d72fc5e8"),
    RecordRow<ClientVersionConfig>(20, "91eb078b-0377-42d6-8519-48adcafc61b0"),
    RecordRow<OperatorConfig>(21, "cccb583b-2920-4d59-9a34-d707c5ed0d53"),
    RecordRow<OpEvaluationConfig>(22, "9660fcb4-6f98-468e-99fd-53747cb02444"),
    RecordRow<ResFileConfig>(23, "968ef3d9-ae87-4265-a743-fc8e7a282c08"),
    RecordRow<UserSocialInfo>(24, "51ff4729-3542-42aa-9d77-4e7d3915c1db"),
  };
}

struct FormatterState {
  bool Init = false;
  std::shared_ptr<Vessa::TypeFamily> Family;
};

FormatterState& State() {
  static FormatterState state;
  return state;
}

}  // namespace

void LoginModelFormatter::Initialize() {
  FormatterState& state = State();
  if (state.Init) return;
  state.Init = true;
  state.Family = Model::ModelFormatter::RegisterFamily(FamilyKey, FamilyName, LoginRows(), LoginModel::StaticType());
  RegisterLoginCredentials();
}

bool LoginModelFormatter::IsInitialized() { return State().Init; }

const std::shared_ptr<Vessa::TypeFamily>& LoginModelFormatter::Family() { return State().Family; }

}  // namespace Vavovi::LoginModel
