#pragma once
// Numbers as the original platform writes them in HUD texts (invariant culture):
//   String::Format("{0}:{1:00}", 2, 5) -> "2:05"; ToString(0.1f) -> "0.1"; ToString(1e7f) -> "1E+07".
// Floats keep 7 significant digits and doubles 15 before a pattern rounds them; patterns round
// halves away from zero (2.5 with "0" gives "3"), unlike Mathf::Round. A zero never reads "-0".
// Patterns: standard F, N, D, G with an optional precision, and custom patterns of '0', '#', '.',
// ',' with literal text ('\x' and quoted text escape). Anything else throws std::invalid_argument.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One argument of a composite format.
class FormatArg {
 public:
  enum class Kind { Integer, Float, Double, Text, Bool };

  template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T v)  // NOLINT: implicit on purpose, like the platform's boxing
      : kind_(Kind::Integer),
        negative_(v < 0),
        magnitude_(v < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(v)
                         : static_cast<std::uint64_t>(v)) {}
  FormatArg(float v) : kind_(Kind::Float), double_(v) {}
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}
  FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
  FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
  FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
  FormatArg(std::string s) : kind_(Kind::Text), text_(std::move(s)) {}
  FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}

  // The argument written with a pattern ("" for the default form).
  std::string ToString(std::string_view format = {}) const;

 private:
  Kind kind_;
  bool negative_ = false;
  std::uint64_t magnitude_ = 0;
  double double_ = 0;
  bool bool_ = false;
  std::string text_;
};

namespace String {

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

// Composite format: "{index[,alignment][:pattern]}", "{{" and "}}" for braces.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatList(format, list);
}

}  // namespace String

// Default forms: floats with up to 7 significant digits, doubles 15, integers plainly.
inline std::string ToString(float v, std::string_view format = {}) { return FormatArg(v).ToString(format); }
inline std::string ToString(double v, std::string_view format = {}) { return FormatArg(v).ToString(format); }
template <typename T>
  requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
std::string ToString(T v, std::string_view format = {}) {
  return FormatArg(v).ToString(format);
}
inline std::string ToString(bool v) { return FormatArg(v).ToString(); }

}  // namespace engine
