#include "platform/engine/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/scene_value.h"

namespace Engine {

namespace {
void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}
}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  std::error_code ec;
  std::filesystem::path dir = file.parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // The rename itself is durable only once the folder is synced.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!Deserialize(ss.str())) loadFailed_ = true;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int v) {
  values_.insert_or_assign(std::string(key), Value(v));
  dirty_ = true;
}

void Preferences::SetFloat(std::string_view key, float v) {
  values_.insert_or_assign(std::string(key), Value(v));
  dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string v) {
  values_.insert_or_assign(std::string(key), Value(std::move(v)));
  dirty_ = true;
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Preferences::Save() {
  if (!dirty_) return true;
  if (!WriteFileAtomically(file_, Serialize())) return false;
  dirty_ = false;
  return true;
}

std::string Preferences::Serialize() const {
  std::string out = "{\"format\":1,\"entries\":[";
  bool first = true;
  for (auto& [k, v] : values_) {
    if (!first) out += ',';
    first = false;
    out += "\n{\"key\":";
    AppendJsonString(out, k);
    if (auto* i = std::get_if<int>(&v)) {
      out += ",\"type\":\"int\",\"value\":" + std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&v)) {
      out += ",\"type\":\"float\",\"value\":";
      if (std::isnan(*f))
        out += "\"NaN\"";
      else if (std::isinf(*f))
        out += *f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
      else {
        // The shortest text that reads back as the same float.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        out.append(buf, r.ptr);
      }
    } else {
      out += ",\"type\":\"string\",\"value\":";
      AppendJsonString(out, std::get<std::string>(v));
    }
    out += '}';
  }
  out += "\n]}\n";
  return out;
}

bool Preferences::Deserialize(std::string_view text) {
  auto root = ParseSceneJson(text);
  if (!root || !root->IsObject() || !(*root)["entries"].IsArray()) return false;
  std::map<std::string, Value, std::less<>> values;
  for (const SceneValue& e : (*root)["entries"].Items()) {
    if (!e["key"].IsString()) return false;
    const std::string& type = e["type"].AsString();
    const SceneValue& v = e["value"];
    if (type == "int" && v.IsNumber()) {
      double d = v.AsDouble();
      if (std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0) return false;
      values.insert_or_assign(e["key"].AsString(), Value(static_cast<int>(d)));
    } else if (type == "float") {
      float f;
      if (v.IsNumber()) {
        double d = v.AsDouble();
        if (!(std::fabs(d) <= 3.4028234663852886e38)) return false;
        f = static_cast<float>(d);
      } else if (v.IsString() && v.AsString() == "NaN") {
        f = std::nanf("");
      } else if (v.IsString() && v.AsString() == "Infinity") {
        f = INFINITY;
      } else if (v.IsString() && v.AsString() == "-Infinity") {
        f = -INFINITY;
      } else {
        return false;
      }
      values.insert_or_assign(e["key"].AsString(), Value(f));
    } else if (type == "string" && v.IsString()) {
      values.insert_or_assign(e["key"].AsString(), Value(v.AsString()));
    } else {
      return false;
    }
  }
  values_ = std::move(values);
  dirty_ = false;
  return true;
}

}  // namespace Engine
