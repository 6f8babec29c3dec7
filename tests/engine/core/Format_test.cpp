/*
 * Pins down the exact text that numbers and other values turn into. Tables pair a value, or a
 * pattern and a value, with the expected string: first ToString's default forms, then
 * String::Format with a single item. Later tests cover several items, padding and escaped braces
 * in one string, and patterns that must be refused with std::invalid_argument. Since the texts are
 * compared exactly, a change in rounding or exponent style shows up here.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

struct FloatText {
  float value;
  const char* text;
};

// Floats show at most 7 significant digits, with trailing zeros dropped. Plain digits are used up
// to 1234567 and down to 0.0001; 1e7 and 0.00001 switch to an exponent of at least two digits.
// Negative zero loses its sign, but a tiny negative number keeps it.
TEST(Format, FloatsReadLikeThePlatformDefault) {
  const FloatText cases[] = {
      {0.1f, "0.1"},          {75.0f, "75"},           {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"}, {0.3f + 0.6f, "0.9"}, {3.14159265f, "3.141593"},
      {123.456f, "123.456"},  {-2.5f, "-2.5"},         {1234567.0f, "1234567"},
      {1e7f, "1E+07"},        {12345678.0f, "1.234568E+07"}, {1e20f, "1E+20"},
      {0.0001f, "0.0001"},    {0.00001f, "1E-05"},      {1.5e-10f, "1.5E-10"},
      {0.0f, "0"},            {-0.0f, "0"},             {-1e-30f, "-1E-30"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value), c.text) << c.text;
}

TEST(Format, DoublesAndIntegersDefaultForms) {
  // The double sum is really 0.30000000000000004; at 15 significant digits it becomes 0.3. 1e15
  // needs 16 digits and so takes the exponent form.
  EXPECT_EQ(ToString(0.1 + 0.2), "0.3");
  EXPECT_EQ(ToString(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(ToString(1e15), "1E+15");
  EXPECT_EQ(ToString(0), "0");
  EXPECT_EQ(ToString(-42), "-42");
  EXPECT_EQ(ToString(1550), "1550");
  EXPECT_EQ(ToString(INT_MIN), "-2147483648");
  EXPECT_EQ(ToString(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(ToString(ULLONG_MAX), "18446744073709551615");
  EXPECT_EQ(ToString(true), "True");
}

// The argument may be an integer, a float, a double, text, a bool or a character, which lets one
// table cover them all.
struct Pattern {
  const char* format;
  FormatArg arg;
  const char* text;
};

TEST(Format, PatternsTable) {
  // Floats are cut to 7 significant digits before the pattern rounds them, halves away from zero.
  // 1.005f is stored slightly below 1.005, becomes 1.005000 and then 1.01; rounding it directly
  // would give 1.00. A negative value that rounds to zero drops its sign. A # prints nothing for a
  // zero that isn't needed, a trailing comma divides by a thousand (12345 gives 12), and a literal
  // may split the digits, as in 12:34.
  const Pattern cases[] = {
      // Leading zeros and clock texts.
      {"{0:00}", 5, "05"},
      {"{0:00}", 123, "123"},
      {"{0:00}", -5, "-05"},
      {"{0:0}", 0, "0"},
      {"{0:00}", 4.5f, "05"},  // halves away from zero
      {"{0:0}", 2.5f, "3"},
      {"{0:0}", -2.5f, "-3"},
      {"{0:0}", -0.4f, "0"},
      // Fixed point.
      {"{0:F1}", 2.25f, "2.3"},
      {"{0:F1}", 0.05f, "0.1"},  // 7 significant digits first: 0.05000000
      {"{0:F2}", 1.005f, "1.01"},
      {"{0:F1}", -0.04f, "0.0"},
      {"{0:F0}", 2.5f, "3"},
      {"{0:F}", 3, "3.00"},
      {"{0:f3}", 1.5, "1.500"},
      {"{0:F1}", 99.96f, "100.0"},
      // Grouped.
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:N0}", 999.5f, "1,000"},
      {"{0:N}", 1234.5f, "1,234.50"},
      {"{0:N1}", -1234.56f, "-1,234.6"},
      {"{0:N0}", 12, "12"},
      // Integers.
      {"{0:D2}", 5, "05"},
      {"{0:D2}", -5, "-05"},
      {"{0:D2}", 123, "123"},
      {"{0:D}", 0, "0"},
      // General.
      {"{0:G}", 0.1f, "0.1"},
      {"{0:G3}", 12345, "1.23E+04"},
      {"{0:G2}", 0.125f, "0.13"},
      {"{0:g2}", 1e-7, "1e-07"},
      {"{0:G}", 7, "7"},
      // Custom digits.
      {"{0:0.0}", 2.25f, "2.3"},
      {"{0:0.0}", 5, "5.0"},
      {"{0:0.0}", -0.04f, "0.0"},
      {"{0:0.0}", 0.95f, "1.0"},
      {"{0:0.##}", 0.5f, "0.5"},
      {"{0:0.##}", 3, "3"},
      {"{0:0.##}", 2.0f / 3.0f, "0.67"},
      {"{0:#.00}", 0.5f, ".50"},
      {"{0:#}", 0, ""},
      {"{0:#}", 12.5f, "13"},
      {"{0:#.#}", 0.04f, ""},
      {"{0:#,##0}", 1234567, "1,234,567"},
      {"{0:#,##0}", 12, "12"},
      {"{0:#,##0.0}", -1234.56f, "-1,234.6"},
      {"{0:0,}", 12345, "12"},
      {"{0:00.00}", 3.14159f, "03.14"},
      {"{0:.00}", 1.5f, "1.50"},
      {"{0:0 m}", 5, "5 m"},
      {"{0:'#'0}", 5, "#5"},
      {"{0:\\#0}", 5, "#5"},
      {"{0:00:00}", 1234, "12:34"},
      // Not numbers.
      {"{0}", "text", "text"},
      {"{0:00}", "text", "text"},
      {"{0}", false, "False"},
      {"{0}", 'x', "x"},
      {"{0:0.0}", std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(String::Format(c.format, c.arg), c.text) << c.format << " -> " << c.text;
  }
}

TEST(Format, CompositeItems) {
  EXPECT_EQ(String::Format("{0}:{1:00}", 2, 5), "2:05");
  EXPECT_EQ(String::Format("{0:0}:{1:00}", 12, 7), "12:07");
  EXPECT_EQ(String::Format("{0} %", 0.5f * 100), "50 %");
  EXPECT_EQ(String::Format("{0} %", 0.125f * 100), "12.5 %");
  EXPECT_EQ(String::Format("{1}{0}{1}", "a", "b"), "bab");
  // The doubled braces print as single ones, and the item between them is replaced as usual.
  EXPECT_EQ(String::Format("{{{0}}}", 1), "{1}");
  EXPECT_EQ(String::Format("no items"), "no items");
  const std::string name = "Rifle";
  EXPECT_EQ(String::Format("{0} x{1}", name, 3), "Rifle x3");
  // A positive width pads on the left, a negative one on the right. In the next line "4.2" has 3
  // characters, so two spaces follow it to make 5.
  EXPECT_EQ(String::Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(String::Format("[{0,-5:0.0}]", 4.2f), "[4.2  ]");
  EXPECT_EQ(String::Format("[{0,3}]", "\xD8\xA7\xD8\xA8"), "[ \xD8\xA7\xD8\xA8]");  // counts letters, not bytes
  EXPECT_EQ(ToString(3.14159f, "0.00"), "3.14");
  EXPECT_EQ(ToString(7, "000"), "007");
}

TEST(Format, BadPatternsThrowInsteadOfCrashing) {
  // The call passes a single float, so {1} points past the arguments. The other entries are
  // malformed braces, quotes or escapes, or use specifiers that the formatter refuses.
  const char* bad[] = {"{0",     "0}",        "{}",     "{x}",     "{1}",      "{0:X}",   "{0:C}",
                       "{0:0%}", "{0:0;(0)}", "{0:0E0}", "{0:F100}", "{0:'abc}", "{0:0\\}", "{0,}",
                       "{0 x}",  "{0:{0}}"};
  for (const char* f : bad) {
    EXPECT_THROW(String::Format(f, 1.5f), std::invalid_argument) << f;
  }
  // D takes integers only: a float is refused, and so is the double 2.0 although its value is
  // whole.
  EXPECT_THROW(String::Format("{0:D2}", 1.5f), std::invalid_argument);
  EXPECT_THROW(ToString(2.0, "D"), std::invalid_argument);
}

}  // namespace
}  // namespace engine
