/*
 * Wraps one JSON object so that content readers can fetch typed members and fail with a located
 * error. The constructor settles that the value is an object; the getters then look the key up,
 * check its type and hand failures to Fail, which joins the key to the reader's path and throws. A
 * Reader holds a reference to the JSON, so the parsed document must outlive it.
 */
#include "engine/anim/AnimJson.h"

#include <cmath>

#include "engine/core/ContentFile.h"
#include "engine/core/Errors.h"

namespace engine::animjson {

// Builds the path shown in errors: "curves[2]" and "keys[0]" give "curves[2].keys[0]", while a key
// that starts with a bracket is appended without a dot. An empty key yields the path itself, for
// errors about the whole object.
std::string Join(const std::string& path, const std::string& key) {
  if (key.empty()) return path;
  if (path.empty()) return key;
  if (key.front() == '[') return path + key;
  return path + "." + key;
}

Json ReadFile(const std::filesystem::path& file) { return ReadJsonFile(file); }

Reader::Reader(const Json& j, std::string file, std::string path)
    : j_(j), file_(std::move(file)), path_(std::move(path)) {
  if (!j_.is_object()) throw ContentError(file_, path_.empty() ? "(root)" : path_, "expected an object");
}

void Reader::Keys(std::initializer_list<const char*> allowed) const {
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    bool known = false;
    for (const char* k : allowed) known = known || it.key() == k;
    if (!known) Fail(it.key(), "unknown key");
  }
}

bool Reader::Has(const char* key) const { return j_.contains(key); }

const Json& Reader::At(const char* key) const {
  auto it = j_.find(key);
  if (it == j_.end()) Fail(key, "missing");
  return *it;
}

float Reader::Number(const char* key) const {
  const Json& v = At(key);
  if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(key, "expected a number");
  return v.get<float>();
}

// The fallback covers only an absent key; a present one of the wrong type still throws.
float Reader::Number(const char* key, float fallback) const { return Has(key) ? Number(key) : fallback; }

std::string Reader::String(const char* key) const {
  const Json& v = At(key);
  if (!v.is_string()) Fail(key, "expected a string");
  return v.get<std::string>();
}

std::string Reader::String(const char* key, const std::string& fallback) const {
  return Has(key) ? String(key) : fallback;
}

bool Reader::Bool(const char* key, bool fallback) const {
  if (!Has(key)) return fallback;
  const Json& v = At(key);
  if (!v.is_boolean()) Fail(key, "expected true or false");
  return v.get<bool>();
}

const Json& Reader::Array(const char* key) const {
  const Json& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array");
  return v;
}

void Reader::Fail(const std::string& key, const std::string& message) const {
  throw ContentError(file_, Join(path_, key), message);
}

}  // namespace engine::animjson
