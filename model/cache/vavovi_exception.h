#pragma once
// The error the cache throws when a rule of the model is broken, named after
// a game-server status code: its value name is both the message and the
// status code ("PetPositionInvalid").
#include "framework/types/execute_exception.h"
#include "model/core/model_status_codes.h"

namespace Vavovi {

class VavoviException : public Vessa::ExecuteException {
public:
  explicit VavoviException(Model::VavoviStatusCode code);
};

}  // namespace Vavovi
