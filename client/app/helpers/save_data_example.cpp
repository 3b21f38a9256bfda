/*
 * Stores a fixed set of sample values in a file named by the scene and logs what comes back from
 * it. The record types are registered first, then the name is checked, the folder made, and the
 * store filled, saved and loaded; a failure handled on the way logs an error and ends the start
 * there. The logged values are read from the loaded store, not from the one that was filled, so
 * they show the whole round trip.
 */
#include "client/app/helpers/save_data_example.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "client/app/resources/save_data.h"
#include "framework/foundation/errors.h"
#include "framework/types/record_io.h"
#include "platform/engine/fields.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

VESSA_DEFINE_TYPE(Vavovi::SavedVector3, "Vavovi.SavedVector3", nullptr)
VESSA_DEFINE_TYPE(Vavovi::SavedQuaternion, "Vavovi.SavedQuaternion", nullptr)

namespace Vavovi {
namespace {

// Without a format, to_chars writes the shortest text that reads back as the same float, whatever
// the locale: 1.5f gives 1.5 and -3 gives -3. That always fits in 32 characters. No terminating
// zero is written, so the string is built up to res.ptr.
std::string FloatText(float f) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

// The text of a value as the log shows it.
std::string ValueText(const Vessa::Boxed& value) {
  if (value.IsNull()) return "none";
  if (const auto* s = value.TryGet<std::string>()) return "\"" + *s + "\"";
  if (const auto* b = value.TryGet<bool>()) return *b ? "true" : "false";
  if (const auto* i = value.TryGet<std::int32_t>()) return std::to_string(*i);
  // A record is held through its base type, so the casts find out which one it is; the sample
  // position reads (1.5, 2, -3).
  if (const auto* ref = value.TryGetObject()) {
    if (const auto* v = dynamic_cast<const SavedVector3*>(ref->get()))
      return "(" + FloatText(v->x) + ", " + FloatText(v->y) + ", " + FloatText(v->z) + ")";
    if (const auto* q = dynamic_cast<const SavedQuaternion*>(ref->get()))
      return "(" + FloatText(q->x) + ", " + FloatText(q->y) + ", " + FloatText(q->z) + ", " + FloatText(q->w) + ")";
  }
  return "(a value of another kind)";
}

}  // namespace

void SaveDataExample::RegisterTypes() {
  // The initialiser of a static runs on the first call alone, so several of these components can
  // start without registering the family again.
  static const bool once = [] {
    Vessa::RegisterRecordFamily("5a7ed0e1-0000-4000-8000-0000000000e0", "Vavovi.SaveDataExample",
                                Vessa::RecordType<SavedVector3>("5a7ed0e1-0000-4000-8000-0000000000e1"),
                                Vessa::RecordType<SavedQuaternion>("5a7ed0e1-0000-4000-8000-0000000000e2"));
    return true;
  }();
  (void)once;
}

const Engine::FieldTable& SaveDataExample::Fields() {
  static const Engine::FieldTable table({Engine::Field("fileName", &SaveDataExample::fileName)});
  return table;
}

void SaveDataExample::OnStart() {
  RegisterTypes();
  const std::filesystem::path folder = GetWorld().Application().StreamingAssetsPath;
  // The name becomes a file name in the folder: nothing that leaves it.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\0') != std::string::npos ||
      fileName == "." || fileName == "..") {
    Engine::LogError("SaveDataExample: \"" + fileName + "\" is no file name");
    return;
  }
  // With an error code the call reports a failure instead of throwing; a folder that already
  // exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Engine::LogError("SaveDataExample: the folder \"" + folder.string() + "\" cannot be made: " + ec.message());
    return;
  }
  SaveData store(fileName);
  store.Set("playerName", Vessa::Boxed(std::string("Dudod")));
  store.Set("greeting", Vessa::Boxed(std::string("Hello, store")));
  store.Set("soundOn", Vessa::Boxed(true));
  // The exact integer type matters, as ValueText asks for std::int32_t when it reads the value
  // back.
  store.Set("coins", Vessa::Boxed(std::int32_t{120}));
  auto position = std::make_shared<SavedVector3>();
  position->x = 1.5f;
  position->y = 2;
  position->z = -3;
  store.Set("position", Vessa::Boxed(position));
  // A quarter turn about z.
  auto rotation = std::make_shared<SavedQuaternion>();
  // A quaternion holds the sine and cosine of half the angle: for 90 degrees both are those of 45,
  // about 0.7071, while x and y stay 0.
  rotation->z = 0.70710678f;
  rotation->w = 0.70710678f;
  store.Set("rotation", Vessa::Boxed(rotation));

  const std::filesystem::path file = folder / (fileName + std::string(SaveData::extension));
  try {
    store.Save(file);
  } catch (const Vessa::Exception& e) {
    Engine::LogError("SaveDataExample: \"" + file.string() + "\" cannot be saved: " + e.what());
    return;
  }
  const auto loaded = SaveData::Load(file);
  if (!loaded) {
    Engine::LogError("SaveDataExample: \"" + file.string() + "\" does not load back");
    return;
  }
  for (const auto& key : loaded->Keys()) Engine::Log("SaveDataExample: " + key + " = " + ValueText(loaded->Get(key)));
}

}  // namespace Vavovi
