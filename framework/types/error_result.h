#pragma once
// The bodies of replies: ErrorResult, of a failed one, and EmptyResult, of
// one that carries no data. Both travel as type-tagged records
// ("Vessa.ErrorResult", "Vessa.EmptyResult") and reach every request's error
// and result continuations. Registered by VessaFormatter.
#include <memory>
#include <string>
#include <tuple>

#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "framework/types/record.h"

namespace Vessa {

// The wire names and their order bind packets: never rename or reorder.
struct ErrorResult : RootObject {
  VESSA_DECLARE_TYPE()

  // The status's name: a StatusCodes value name when the client produces the
  // error, or the status name a server sent.
  NullableString StatusCode;
  NullableString Message;
  // The host that produced the error.
  NullableString Location;

  static constexpr auto Fields() {
    return Vessa::FieldList{Field("StatusCode", &ErrorResult::StatusCode), Field("Message", &ErrorResult::Message),
                            Field("Location", &ErrorResult::Location)};
  }

  // "Status:" StatusCode " Message:" Message " Location:" Location; a null
  // field adds nothing after its label.
  virtual std::string ToString() const;
};

// A reply without data. Every read and every clone through the registry
// gives the one shared instance.
class EmptyResult final : public RootObject {
public:
  VESSA_DECLARE_TYPE()
  EmptyResult() = default;
  static const std::shared_ptr<EmptyResult>& Empty();
  std::string ToString() const { return std::string(); }
};

// LogsExtensions.LogError(ErrorResult) and LogWarning: the text
// form of the record goes to the log, not the record itself.
void LogError(const ErrorResult& err);
void LogWarning(const ErrorResult& err);

}  // namespace Vessa
