// Writes the message fuzz target's seeds: one file per message type, named
// after it, holding the header that selects it (binary and BSON in turn)
// and a body of the type with every nested record present, three levels
// deep, so the fuzzer starts inside the nested readers.
//   protocol_message_seeds <folder>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/type_info.h"
#include "protocol_message_input.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: protocol_message_seeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  const auto& types = Vavovi::Fuzz::MessageTypes();
  for (std::size_t i = 0; i < types.size(); ++i) {
    const Vessa::ClassTypeInfo* info = types[i];
    // A clone with automatic creation fills each absent nested record with
    // a new one; three rounds reach three levels.
    Vessa::Boxed message;
    for (int round = 0; round < 3; ++round) message = info->Clone(message, Vessa::Boxed(), true);
    const auto encoding = i % 2 == 0 ? Vavovi::Fuzz::MessageEncoding::Binary : Vavovi::Fuzz::MessageEncoding::Bson;
    std::vector<std::uint8_t> bytes = Vavovi::Fuzz::MessageHeader(i, encoding);
    std::vector<std::uint8_t> body;
    if (encoding == Vavovi::Fuzz::MessageEncoding::Binary) {
      Vessa::BinaryDataWriter w;
      info->Write(&w, message);
      body = w.ToBytes();
    } else {
      Vessa::BsonDataWriter w;
      info->Write(&w, message);
      body = w.ToBytes();
    }
    bytes.insert(bytes.end(), body.begin(), body.end());
    const std::string path = folder + "/" + std::string(info->Type().ShortName());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  std::cout << types.size() << " seeds in " << folder << "\n";
  return 0;
}
