/*
 * Writes numbers by way of a decimal digit string, so that rounding and layout work on decimal
 * digits instead of binary values. FormatList walks a composite format and hands each item's
 * pattern to FormatArg::ToString, which builds a Decimal and passes it to the fixed, general or
 * custom writer. Each of these writers takes its own copy and rounds it before reading the sign or
 * any digit, because rounding can change the scale and can turn a value into zero. Malformed
 * patterns end in Bad, which throws.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kMaxPrecision = 99;
constexpr int kMaxAlignment = 999999;

[[noreturn]] void Bad(std::string_view format, const char* why) {
  throw std::invalid_argument("bad number format \"" + std::string(format) + "\": " + why);
}

// value = 0.d1d2d3... x 10^scale; no leading or trailing zeros in digits; empty digits is zero.
struct Decimal {
  std::string digits;
  // Where the point stands, counted from the first digit: 120 is "12" with scale 3, and 0.05 is
  // "5" with scale -1.
  int scale = 0;
  bool negative = false;
  bool IsZero() const { return digits.empty(); }
};

// Restores the rule above after digits were added or cut. Trailing zeros carry no value, but each
// leading zero dropped moves the point: "0050" with scale 2 becomes "5" with scale 0.
void Trim(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  if (d.digits.empty()) d.scale = 0;
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void RoundAt(Decimal& d, int keep) {
  // The cut lies at least one place left of the first digit, so the value is under a tenth of the
  // rounding unit and can only become zero. With keep 0 the first digit still decides: 0.5 to no
  // decimals becomes 1.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  if (keep >= static_cast<int>(d.digits.size())) return;
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // The carry ran through every kept digit, so the number grows by a place: 9.96 to one decimal
    // keeps "99", turns it into "00", then "100" with scale 2, which Trim leaves as "1", or 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.scale += 1;
    } else {
      ++d.digits[i];
    }
  }
  Trim(d);
}

// The exact binary value to `significant` digits, halves away from zero.
Decimal FromDouble(double v, int significant) {
  Decimal d;
  d.negative = std::signbit(v);
  char buf[96];
  // 41 significant digits leave the choice at a half to RoundAt instead of the library's rounding
  // mode. The value must be finite: ToString answers NaN and the infinities earlier, as their text
  // has no exponent to parse below.
  std::snprintf(buf, sizeof buf, "%.40e", std::fabs(v));
  const std::string s(buf);
  const std::size_t e = s.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') d.digits.push_back(s[i]);
  // The printed form has one digit before the point and Decimal has none, hence the 1: 250 prints
  // as 2.5 with exponent 2 and gets scale 3.
  d.scale = std::stoi(s.substr(e + 1)) + 1;
  Trim(d);
  RoundAt(d, significant);
  return d;
}

// Integers keep all their digits here, with no limit of 7 or 15; 1200 becomes "12" with scale 4.
Decimal FromInteger(bool negative, std::uint64_t magnitude) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  Trim(d);
  return d;
}

// Places outside the stored digits read as zero on both sides. Writers count on this for trimmed
// zeros and for small values: 0.05 with two decimals reads indexes -1 and 0, giving "05".
char DigitAt(const Decimal& d, int index) {
  return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

// Empty when the value is below 1, so a caller that wants a leading "0" adds it.
std::string IntegerDigits(const Decimal& d) {
  std::string s;
  for (int i = 0; i < d.scale; ++i) s.push_back(DigitAt(d, i));
  return s;
}

std::string Group(const std::string& digits) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out.push_back(digits[i]);
    // The comma depends on how many digits are still to come: in 1234567 six are left after the 1,
    // so one follows it.
    const int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  return out;
}

// Call it after rounding: -0.004 with two decimals has become zero by then and reads "0.00"
// without a sign.
std::string Sign(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

std::string FormatFixed(Decimal d, int decimals, bool grouped) {
  // The scale counts the digits before the point, so adding the decimals gives the number of
  // digits to keep.
  RoundAt(d, d.scale + decimals);
  std::string whole = IntegerDigits(d);
  if (whole.empty()) whole.push_back('0');
  std::string out = Sign(d) + (grouped ? Group(whole) : whole);
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(d, d.scale + i));
  }
  return out;
}

// Shortest of fixed and scientific, as the general format chooses.
std::string FormatGeneral(Decimal d, int significant, char e) {
  // Zero means no limit, which is how integers are written in full.
  if (significant > 0) RoundAt(d, significant);
  if (d.IsZero()) return "0";
  const int exponent = d.scale - 1;
  std::string out = Sign(d);
  // Scientific form starts when the integer part has more digits than the precision, or below
  // 0.0001: that value has scale -3 and stays fixed, while 0.00001 has scale -4 and gives "1E-05".
  if ((significant > 0 && d.scale > significant) || d.scale < -3) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out.append(1, '.').append(d.digits, 1);
    out.push_back(e);
    out.push_back(exponent < 0 ? '-' : '+');
    const std::string ex = std::to_string(exponent < 0 ? -exponent : exponent);
    if (ex.size() < 2) out.push_back('0');
    return out + ex;
  }
  if (d.scale <= 0) {
    // A scale of zero or less is the number of zeros between the point and the first digit,
    // negated: "12" with scale -3 is 0.00012.
    out.append("0.").append(-d.scale, '0').append(d.digits);
    return out;
  }
  out += IntegerDigits(d);
  if (static_cast<int>(d.digits.size()) > d.scale) out.append(1, '.').append(d.digits, d.scale);
  return out;
}

// --- Custom patterns of '0', '#', '.', ',' and literal text.

struct Token {
  enum Kind { Digit, Point, Literal, Comma } kind;
  bool zero = false;      // '0' rather than '#'
  bool fraction = false;  // after the decimal point
  std::string text;
};

// Splits the pattern into tokens, counts the placeholders, rounds the value to fit and only then
// writes. The counts must come first, because the first integer placeholder has to know how many
// follow it.
std::string FormatCustom(Decimal d, std::string_view format) {
  std::vector<Token> tokens;
  bool inFraction = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    switch (c) {
      case '0':
      case '#':
        tokens.push_back({Token::Digit, c == '0', inFraction, {}});
        break;
      case '.':
        // Only the first point counts; later ones vanish, and so do commas after it.
        if (!inFraction) tokens.push_back({Token::Point, false, false, {}});
        inFraction = true;
        break;
      case ',':
        if (!inFraction) tokens.push_back({Token::Comma, false, false, {}});
        break;
      case '\\':
        if (i + 1 >= format.size()) Bad(format, "escape at the end");
        tokens.push_back({Token::Literal, false, inFraction, std::string(1, format[++i])});
        break;
      case '\'':
      case '"': {
        // A quoted run ends at the next mark of the same kind, and a backslash inside it is plain
        // text.
        const std::size_t end = format.find(c, i + 1);
        if (end == std::string_view::npos) Bad(format, "unterminated quote");
        tokens.push_back({Token::Literal, false, inFraction, std::string(format.substr(i + 1, end - i - 1))});
        i = end;
        break;
      }
      case '%':
      case ';':
        Bad(format, "percent and sections are not supported");
      case 'E':
      case 'e':
        // The letter is literal text unless the next character would make it an exponent.
        if (i + 1 < format.size() && (format[i + 1] == '0' || format[i + 1] == '+' || format[i + 1] == '-'))
          Bad(format, "exponent patterns are not supported");
        tokens.push_back({Token::Literal, false, inFraction, std::string(1, c)});
        break;
      default:
        if (static_cast<unsigned char>(c) == 0xE2 && format.substr(i, 3) == "\xE2\x80\xB0")
          Bad(format, "per mille is not supported");
        // Bytes are copied one by one, so multi-byte UTF-8 text in a pattern comes out whole.
        tokens.push_back({Token::Literal, false, inFraction, std::string(1, c)});
    }
  }

  // Integer placeholders, where the zeros start, grouping and scaling commas.
  int intCount = 0, minInt = 0, fracCount = 0, lastFracZero = 0;
  bool grouped = false, seenZero = false;
  int scaleCommas = 0;
  int lastIntDigit = -1;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != Token::Digit) continue;
    if (t.fraction) {
      ++fracCount;
      if (t.zero) lastFracZero = fracCount;
    } else {
      ++intCount;
      // From the first '0' on, every integer placeholder demands a digit, even a '#': "#0##" needs
      // three, so 5 gives "005".
      if (t.zero) seenZero = true;
      if (seenZero) ++minInt;
      lastIntDigit = static_cast<int>(i);
    }
  }
  // A comma with integer placeholders on both sides groups the whole integer part, wherever it
  // stands between them.
  for (int i = 0; i < lastIntDigit; ++i)
    if (tokens[i].kind == Token::Comma) {
      for (int j = 0; j < i; ++j)
        if (tokens[j].kind == Token::Digit) grouped = true;
    }
  // Commas directly after the last integer placeholder divide by a thousand each: "0,," writes
  // 1500000 as "2", since 1.5 rounds up.
  if (lastIntDigit >= 0)
    for (std::size_t i = lastIntDigit + 1; i < tokens.size() && tokens[i].kind == Token::Comma; ++i) ++scaleCommas;

  // Scaling comes before rounding so that the digits it pushes behind the point take part in the
  // rounding.
  if (!d.IsZero()) d.scale -= 3 * scaleCommas;
  RoundAt(d, d.scale + fracCount);

  std::string whole = IntegerDigits(d);
  if (static_cast<int>(whole.size()) < minInt) whole.insert(0, minInt - whole.size(), '0');
  std::string frac;
  for (int i = 0; i < fracCount; ++i) frac.push_back(DigitAt(d, d.scale + i));
  // Decimals up to the last '0' are always shown, later '#' places only as far as the last
  // non-zero digit: 1.25 with "0.0##" has "250" and shows two.
  int fracShown = lastFracZero;
  for (int i = fracCount; i > fracShown; --i)
    if (frac[i - 1] != '0') {
      fracShown = i;
      break;
    }

  const int n = static_cast<int>(whole.size());
  // The sign precedes everything, literal text included: -5 with "x0" gives "-x5".
  std::string out = Sign(d);
  auto emitWhole = [&](int from, int to) {
    for (int j = from; j < to; ++j) {
      out.push_back(whole[j]);
      const int left = n - 1 - j;
      if (grouped && left > 0 && left % 3 == 0) out.push_back(',');
    }
  };
  int intIndex = 0, fracIndex = 0;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::Digit:
        if (t.fraction) {
          if (fracIndex < fracShown) out.push_back(frac[fracIndex]);
          ++fracIndex;
        } else {
          // The first placeholder also takes every digit the pattern has no room for.
          const int fromRight = intCount - 1 - intIndex;
          // Placeholders line up with the right end of the number. 12345 with "0-00" puts the
          // first at index 2, so it writes "123" and the result is "123-45". A negative index
          // means the number is shorter than the pattern, and the placeholder writes nothing.
          const int at = n - 1 - fromRight;
          if (intIndex == 0)
            emitWhole(0, at + 1);
          else if (at >= 0)
            emitWhole(at, at + 1);
          ++intIndex;
        }
        break;
      case Token::Point:
        // Without an integer placeholder the integer part goes out here, before the point: 12.5
        // with ".00" gives "12.50", and 0.5 gives ".50".
        if (intCount == 0) emitWhole(0, n);
        // No decimals, no point: 3 with "0.##" gives "3".
        if (fracShown > 0) out.push_back('.');
        break;
      case Token::Literal:
        out += t.text;
        break;
      case Token::Comma:
        break;
    }
  }
  return out;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so that alignment pads by
// characters and not by bytes.
std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// Text and booleans ignore the pattern. Numbers go through the special values first, then the
// choice between standard and custom patterns.
std::string FormatArg::ToString(std::string_view format) const {
  if (kind_ == Kind::Text) return text_;
  if (kind_ == Kind::Bool) return bool_ ? "True" : "False";

  const bool integer = kind_ == Kind::Integer;
  if (!integer) {
    if (std::isnan(double_)) return "NaN";
    if (std::isinf(double_)) return double_ < 0 ? "-Infinity" : "Infinity";
  }
  const int baseDigits = kind_ == Kind::Float ? kFloatDigits : kDoubleDigits;
  const Decimal base = integer ? FromInteger(negative_, magnitude_) : FromDouble(double_, baseDigits);

  if (format.empty()) return integer ? FormatGeneral(base, 0, 'E') : FormatGeneral(base, baseDigits, 'E');

  // A letter with an optional precision is a standard pattern; anything else is custom.
  const char letter = format[0];
  const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  bool standard = isLetter;
  for (std::size_t i = 1; i < format.size(); ++i)
    if (format[i] < '0' || format[i] > '9') standard = false;
  if (!standard) return FormatCustom(base, format);

  // Checked before the conversion, so stoi sees at most two digits; leading zeros count towards
  // the length as well.
  if (format.size() > 3) Bad(format, "precision above 99");
  const bool hasPrecision = format.size() > 1;
  const int precision = hasPrecision ? std::stoi(std::string(format.substr(1))) : 0;
  if (precision > kMaxPrecision) Bad(format, "precision above 99");
  switch (letter) {
    case 'F':
    case 'f':
      return FormatFixed(base, hasPrecision ? precision : 2, false);
    case 'N':
    case 'n':
      return FormatFixed(base, hasPrecision ? precision : 2, true);
    case 'D':
    case 'd': {
      if (!integer) Bad(format, "D is for integers only");
      std::string digits = IntegerDigits(base);
      if (digits.empty()) digits.push_back('0');
      // The zeros go in before the sign is added: -42 with "D5" gives "-00042".
      if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
      return Sign(base) + digits;
    }
    case 'G':
    case 'g': {
      const char e = letter == 'G' ? 'E' : 'e';
      if (precision == 0) return FormatGeneral(base, integer ? 0 : baseDigits, e);
      // The base value has already lost the digits asked for, so start again from the double: 0.1f
      // with "G9" gives "0.100000001".
      if (!integer && precision > baseDigits) return FormatGeneral(FromDouble(double_, precision), precision, e);
      return FormatGeneral(base, precision, e);
    }
    default:
      Bad(format, "unknown standard pattern");
  }
}

namespace String {

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      Bad(format, "unmatched '}'");
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    // An item ends at the first '}', so a pattern cannot contain a brace, not even a doubled or
    // quoted one.
    const std::size_t end = format.find('}', i + 1);
    if (end == std::string_view::npos) Bad(format, "unmatched '{'");
    const std::string_view item = format.substr(i + 1, end - i - 1);
    if (item.find('{') != std::string_view::npos) Bad(format, "'{' inside an item");
    // Moves to the closing brace; the loop's own step then passes it.
    i = end;

    std::size_t p = 0;
    auto skipSpaces = [&] {
      while (p < item.size() && item[p] == ' ') ++p;
    };
    std::size_t index = 0;
    const std::size_t digitsFrom = p;
    while (p < item.size() && item[p] >= '0' && item[p] <= '9') {
      index = index * 10 + static_cast<std::size_t>(item[p] - '0');
      // Checked at every digit, so a long run of digits cannot overflow the index.
      if (index > 1000000) Bad(format, "index too large");
      ++p;
    }
    // Spaces may follow the index or surround the alignment, but one before the index ends up
    // here.
    if (p == digitsFrom) Bad(format, "missing argument index");
    skipSpaces();
    int alignment = 0;
    if (p < item.size() && item[p] == ',') {
      ++p;
      skipSpaces();
      bool left = false;
      if (p < item.size() && item[p] == '-') {
        left = true;
        ++p;
      }
      const std::size_t widthFrom = p;
      while (p < item.size() && item[p] >= '0' && item[p] <= '9') {
        alignment = alignment * 10 + (item[p] - '0');
        if (alignment > kMaxAlignment) Bad(format, "alignment too large");
        ++p;
      }
      if (p == widthFrom) Bad(format, "missing alignment");
      if (left) alignment = -alignment;
      skipSpaces();
    }
    std::string_view pattern;
    if (p < item.size()) {
      if (item[p] != ':') Bad(format, "bad item");
      // Everything after the colon belongs to the pattern, spaces included; "{0:}" leaves it empty
      // and gives the default form.
      pattern = item.substr(p + 1);
    }
    if (index >= args.size()) Bad(format, "argument index out of range");

    std::string text = args[index].ToString(pattern);
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t len = CodePoints(text);
    // Alignment is a minimum width: longer text is never cut. A positive width pads on the left, a
    // negative one on the right.
    if (len < width) {
      if (alignment > 0)
        text.insert(0, width - len, ' ');
      else
        text.append(width - len, ' ');
    }
    out += text;
  }
  return out;
}

}  // namespace String
}  // namespace engine
