#pragma once
// Strict reading of animation content: every error names the file and the JSON path, and an
// unknown key is an error (a misspelt "exitTime" must not silently become a transition without one).
#include <filesystem>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::animjson {

using Json = nlohmann::json;

std::string Join(const std::string& path, const std::string& key);
Json ReadFile(const std::filesystem::path& file);  // throws ContentError

class Reader {
 public:
  Reader(const Json& j, std::string file, std::string path);  // throws unless j is an object

  void Keys(std::initializer_list<const char*> allowed) const;
  bool Has(const char* key) const;
  float Number(const char* key) const;  // required
  float Number(const char* key, float fallback) const;
  std::string String(const char* key) const;  // required
  std::string String(const char* key, const std::string& fallback) const;
  bool Bool(const char* key, bool fallback) const;
  const Json& Array(const char* key) const;  // required
  const Json& At(const char* key) const;     // required, any kind
  [[noreturn]] void Fail(const std::string& key, const std::string& message) const;
  const std::string& path() const { return path_; }

 private:
  const Json& j_;
  std::string file_;
  std::string path_;
};

}  // namespace engine::animjson
