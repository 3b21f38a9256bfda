// Outside bytes read as one game-server message, chosen with its encoding by
// the input's first bytes (protocol_message_input.h); a message that reads
// must write, clone and compare again.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "framework/types/type_info.h"
#include "protocol_message_input.h"

namespace {

void Use(const Vessa::Boxed& message) {
  if (message.IsNull()) return;
  Vessa::BinaryDataWriter binary;
  Vessa::ObjectType::WriteObject(&binary, message);
  Vessa::BsonDataWriter bson;
  Vessa::ObjectType::WriteObject(&bson, message);
  Vessa::ObjectType::ObjectEquals(Vessa::ObjectType::CloneObject(message), message);
}

}  // namespace

// The whole model is instrumented, so every input carries tens of thousands
// of features; libFuzzer's entropic scheduling then spends nine tenths of
// the time weighing them and runs a few hundred inputs a second. Plain
// scheduling runs ten times as many. An -entropic flag given on the command
// line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if (std::strncmp((*argv)[i], "-entropic=", 10) == 0) return 0;
  static std::vector<char*> args;
  static char plain[] = "-entropic=0";
  args.assign(*argv, *argv + *argc);
  // The program's name first, the flag next: libFuzzer reads flags before
  // the corpus folders wherever they stand, but keeps argv[0] first.
  args.insert(args.begin() + 1, plain);
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
  (void)Vavovi::Fuzz::MessageTypes();  // register before the first input is timed
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = Vavovi::Fuzz::SplitMessageInput(std::span<const std::uint8_t>(data, size));
  if (input.Type == nullptr) return 0;
  try {
    if (input.Encoding == Vavovi::Fuzz::MessageEncoding::Bson) {
      Vessa::BsonDataReader r(input.Body);
      Use(input.Type->Read(&r));
    } else {
      Vessa::BinaryDataReader r(input.Body);
      Use(input.Type->Read(&r));
    }
  } catch (const Vessa::Exception&) {
  }
  return 0;
}
