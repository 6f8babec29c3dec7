#include "engine/packages/arabic/ArabicFixer.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::arabic {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLam = 0x0644;
constexpr char32_t kTatweel = 0x0640;

// ---------------------------------------------------------------- UTF-8

// Decodes with the usual "maximal subpart" rule: every invalid or truncated sequence becomes
// exactly one U+FFFD and decoding goes on with the next byte that could start a character.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;  // overlong
      if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;  // overlong
      if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= s.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(s[j]);
      const unsigned char min = k == 0 ? lo : 0x80;
      const unsigned char max = k == 0 ? hi : 0xBF;
      if (b < min || b > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    out.push_back(ok ? cp : kReplacement);
    i = j;
  }
  return out;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t HinduDigit(char32_t c, bool useHinduNumbers) {
  return useHinduNumbers && c >= U'0' && c <= U'9' ? 0x0660 + (c - U'0') : c;
}

// ---------------------------------------------------------------- character facts

bool IsTashkeel(char32_t c) { return (c >= 0x064B && c <= 0x0652) || c == 0x0670; }

// Combining marks: they ride on the character before them and are transparent to joining.
bool IsMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) ||
         c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
         (c >= 0x06E7 && c <= 0x06E8) || (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08E1) ||
         (c >= 0x08E3 && c <= 0x08FF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// Letters still in logical (unshaped) form; presentation forms count as already shaped.
bool IsLogicalArabicLetter(char32_t c) {
  return (c >= 0x0620 && c <= 0x064A && c != kTatweel) || (c >= 0x066E && c <= 0x066F) ||
         (c >= 0x0671 && c <= 0x06D3) || c == 0x06D5 || (c >= 0x06EE && c <= 0x06EF) ||
         (c >= 0x06FA && c <= 0x06FC) || c == 0x06FF || (c >= 0x0750 && c <= 0x077F) ||
         (c >= 0x08A0 && c <= 0x08C9);
}

enum class Joining : std::uint8_t { None, Right, Dual };

// Isolated form of each letter we shape; final, initial and medial forms follow it in that order.
struct Letter {
  char32_t letter;
  char32_t isolated;
  Joining joining;
};

constexpr Letter kLetters[] = {
    {0x0621, 0xFE80, Joining::None},   // hamza
    {0x0622, 0xFE81, Joining::Right},  // alef with madda
    {0x0623, 0xFE83, Joining::Right},  // alef with hamza above
    {0x0624, 0xFE85, Joining::Right},  // waw with hamza
    {0x0625, 0xFE87, Joining::Right},  // alef with hamza below
    {0x0626, 0xFE89, Joining::Dual},   // yeh with hamza
    {0x0627, 0xFE8D, Joining::Right},  // alef
    {0x0628, 0xFE8F, Joining::Dual},   // beh
    {0x0629, 0xFE93, Joining::Right},  // teh marbuta
    {0x062A, 0xFE95, Joining::Dual},   // teh
    {0x062B, 0xFE99, Joining::Dual},   // theh
    {0x062C, 0xFE9D, Joining::Dual},   // jeem
    {0x062D, 0xFEA1, Joining::Dual},   // hah
    {0x062E, 0xFEA5, Joining::Dual},   // khah
    {0x062F, 0xFEA9, Joining::Right},  // dal
    {0x0630, 0xFEAB, Joining::Right},  // thal
    {0x0631, 0xFEAD, Joining::Right},  // reh
    {0x0632, 0xFEAF, Joining::Right},  // zain
    {0x0633, 0xFEB1, Joining::Dual},   // seen
    {0x0634, 0xFEB5, Joining::Dual},   // sheen
    {0x0635, 0xFEB9, Joining::Dual},   // sad
    {0x0636, 0xFEBD, Joining::Dual},   // dad
    {0x0637, 0xFEC1, Joining::Dual},   // tah
    {0x0638, 0xFEC5, Joining::Dual},   // zah
    {0x0639, 0xFEC9, Joining::Dual},   // ain
    {0x063A, 0xFECD, Joining::Dual},   // ghain
    {0x0641, 0xFED1, Joining::Dual},   // feh
    {0x0642, 0xFED5, Joining::Dual},   // qaf
    {0x0643, 0xFED9, Joining::Dual},   // kaf
    {0x0644, 0xFEDD, Joining::Dual},   // lam
    {0x0645, 0xFEE1, Joining::Dual},   // meem
    {0x0646, 0xFEE5, Joining::Dual},   // noon
    {0x0647, 0xFEE9, Joining::Dual},   // heh
    {0x0648, 0xFEED, Joining::Right},  // waw
    {0x0649, 0xFEEF, Joining::Right},  // alef maksura
    {0x064A, 0xFEF1, Joining::Dual},   // yeh
    {0x067E, 0xFB56, Joining::Dual},   // peh
    {0x0686, 0xFB7A, Joining::Dual},   // tcheh
    {0x0698, 0xFB8A, Joining::Right},  // jeh
    {0x06A9, 0xFB8E, Joining::Dual},   // keheh
    {0x06AF, 0xFB92, Joining::Dual},   // gaf
    {0x06CC, 0xFBFC, Joining::Dual},   // farsi yeh
};

const Letter* FindLetter(char32_t c) {
  const auto* it = std::lower_bound(std::begin(kLetters), std::end(kLetters), c,
                                    [](const Letter& l, char32_t v) { return l.letter < v; });
  return it != std::end(kLetters) && it->letter == c ? it : nullptr;
}

// Isolated form of lam + this alef (the final form follows it), or 0 when no ligature exists.
char32_t LamAlefIsolated(char32_t alef) {
  switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

// ---------------------------------------------------------------- bidirectional classes

enum class Bidi : std::uint8_t { L, R, AL, EN, ES, ET, AN, CS, NSM, B, S, WS, ON };

Bidi Classify(char32_t c) {
  if (c >= U'0' && c <= U'9') return Bidi::EN;
  if (c < 0x80) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) return Bidi::L;
    if (c == U'+' || c == U'-') return Bidi::ES;
    if (c == U',' || c == U'.' || c == U'/' || c == U':') return Bidi::CS;
    if (c == U'#' || c == U'$' || c == U'%') return Bidi::ET;
    if (c == U'\t' || c == 0x0B || c == 0x1F) return Bidi::S;
    if (c == U' ' || c == 0x0C) return Bidi::WS;
    if (c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E)) return Bidi::B;
    return Bidi::ON;
  }
  if (c < 0x100) {
    if (c == 0xA0) return Bidi::CS;
    if ((c >= 0xA2 && c <= 0xA5) || c == 0xB0 || c == 0xB1) return Bidi::ET;
    if (c == 0xB2 || c == 0xB3 || c == 0xB9) return Bidi::EN;
    if (c == 0x85) return Bidi::B;
    if (c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7)) return Bidi::L;
    return Bidi::ON;
  }
  if (IsMark(c)) return Bidi::NSM;
  if ((c >= 0x0600 && c <= 0x0605) || (c >= 0x0660 && c <= 0x0669) || c == 0x066B || c == 0x066C) return Bidi::AN;
  if (c == 0x060C) return Bidi::CS;
  if (c == 0x066A) return Bidi::ET;
  if (c >= 0x06F0 && c <= 0x06F9) return Bidi::EN;
  if (c == 0xFD3E || c == 0xFD3F) return Bidi::ON;
  if ((c >= 0x0600 && c <= 0x07BF) || (c >= 0x0860 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
      (c >= 0xFE70 && c <= 0xFEFE))
    return Bidi::AL;
  if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0x07C0 && c <= 0x085F) || (c >= 0xFB1D && c <= 0xFB4F)) return Bidi::R;
  if ((c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x205F || c == 0x3000 || c == 0x1680) return Bidi::WS;
  if (c == 0x2029) return Bidi::B;
  if (c == 0x200E) return Bidi::L;
  if (c == 0x200F) return Bidi::R;
  if (c == 0x202F || c == 0x2044) return Bidi::CS;
  if (c == 0x2212) return Bidi::ES;
  if ((c >= 0x2030 && c <= 0x2034) || (c >= 0x20A0 && c <= 0x20CF)) return Bidi::ET;
  if ((c >= 0x200B && c <= 0x2027) || (c >= 0x202A && c <= 0x205E) || (c >= 0x2060 && c <= 0x206F) ||
      (c >= 0x2100 && c <= 0x2BFF) || (c >= 0x3001 && c <= 0x3003) || (c >= 0xFE50 && c <= 0xFE6F) ||
      (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFFF9 && c <= 0xFFFD) || (c >= 0x1F000 && c <= 0x1FAFF))
    return Bidi::ON;
  return Bidi::L;
}

char32_t Mirror(char32_t c) {
  switch (c) {
    case U'(': return U')';
    case U')': return U'(';
    case U'[': return U']';
    case U']': return U'[';
    case U'{': return U'}';
    case U'}': return U'{';
    case U'<': return U'>';
    case U'>': return U'<';
    case 0x00AB: return 0x00BB;
    case 0x00BB: return 0x00AB;
    case 0x2039: return 0x203A;
    case 0x203A: return 0x2039;
    default: return c;
  }
}

// ---------------------------------------------------------------- one line

// A base character with the marks that follow it; a lam-alef pair is one cluster.
struct Cluster {
  char32_t base = 0;
  char32_t alef = 0;  // set when this cluster is the lam-alef ligature
  std::u32string marks;
  char32_t glyph = 0;
};

std::vector<Cluster> ToClusters(const std::u32string& line, bool showTashkeel) {
  std::vector<Cluster> clusters;
  for (char32_t c : line) {
    if (IsTashkeel(c) && !showTashkeel) continue;
    if (IsMark(c) && !clusters.empty()) {
      clusters.back().marks.push_back(c);
      continue;
    }
    Cluster cl;
    cl.base = c;
    cl.glyph = c;
    clusters.push_back(std::move(cl));
  }
  // Lam followed by an alef (marks in between belong to the lam) joins into one ligature.
  std::vector<Cluster> merged;
  for (std::size_t i = 0; i < clusters.size(); ++i) {
    Cluster cl = std::move(clusters[i]);
    if (cl.base == kLam && i + 1 < clusters.size() && LamAlefIsolated(clusters[i + 1].base) != 0) {
      cl.alef = clusters[i + 1].base;
      cl.marks += clusters[i + 1].marks;
      ++i;
    }
    merged.push_back(std::move(cl));
  }
  return merged;
}

// A mark with nothing before it (start of line) is transparent to joining.
bool Transparent(const Cluster& c) { return IsMark(c.base); }

bool JoinsBefore(const Cluster& c) {  // can connect to the letter before it
  if (c.alef != 0 || c.base == kTatweel) return true;
  const Letter* l = FindLetter(c.base);
  return l != nullptr && l->joining != Joining::None;
}

bool JoinsAfter(const Cluster& c) {  // can connect to the letter after it
  if (c.alef != 0) return false;
  if (c.base == kTatweel) return true;
  const Letter* l = FindLetter(c.base);
  return l != nullptr && l->joining == Joining::Dual;
}

void Shape(std::vector<Cluster>& clusters) {
  const std::size_t n = clusters.size();
  for (std::size_t i = 0; i < n; ++i) {
    Cluster& cl = clusters[i];
    if (Transparent(cl)) continue;
    const Cluster* prev = nullptr;
    for (std::size_t k = i; k-- > 0;)
      if (!Transparent(clusters[k])) {
        prev = &clusters[k];
        break;
      }
    const Cluster* next = nullptr;
    for (std::size_t k = i + 1; k < n; ++k)
      if (!Transparent(clusters[k])) {
        next = &clusters[k];
        break;
      }
    const bool before = prev != nullptr && JoinsAfter(*prev) && JoinsBefore(cl);
    const bool after = next != nullptr && JoinsBefore(*next) && JoinsAfter(cl);
    if (cl.alef != 0) {
      cl.glyph = LamAlefIsolated(cl.alef) + (before ? 1 : 0);
      continue;
    }
    const Letter* l = FindLetter(cl.base);
    if (l == nullptr) continue;  // tatweel and letters without forms stay as they are
    if (before && after) cl.glyph = l->isolated + 3;
    else if (after) cl.glyph = l->isolated + 2;
    else if (before) cl.glyph = l->isolated + 1;
    else cl.glyph = l->isolated;
  }
}

bool IsStrongOrNumber(Bidi t) { return t == Bidi::L || t == Bidi::R || t == Bidi::EN || t == Bidi::AN; }

// Embedding levels for a line with a right-to-left base (1; left-to-right runs get 2) and no
// explicit embeddings, following the standard bidirectional rules for weak and neutral types.
std::vector<int> ResolveLevels(const std::vector<Bidi>& original) {
  const std::size_t n = original.size();
  std::vector<Bidi> t = original;
  // Marks take the class of what they ride on; the start of the line counts as right-to-left.
  for (std::size_t i = 0; i < n; ++i)
    if (t[i] == Bidi::NSM) t[i] = i == 0 ? Bidi::R : t[i - 1];
  // European digits in Arabic context behave as Arabic numbers.
  Bidi strong = Bidi::R;
  for (auto& c : t) {
    if (c == Bidi::L || c == Bidi::R || c == Bidi::AL) strong = c;
    else if (c == Bidi::EN && strong == Bidi::AL) c = Bidi::AN;
  }
  for (auto& c : t)
    if (c == Bidi::AL) c = Bidi::R;
  // A single separator inside a number belongs to the number.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (t[i - 1] == Bidi::EN && t[i + 1] == Bidi::EN && (t[i] == Bidi::ES || t[i] == Bidi::CS)) t[i] = Bidi::EN;
    else if (t[i - 1] == Bidi::AN && t[i + 1] == Bidi::AN && t[i] == Bidi::CS) t[i] = Bidi::AN;
  }
  // Terminators ($, %) next to a European number join it.
  for (std::size_t i = 0; i < n;) {
    if (t[i] != Bidi::ET) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && t[end] == Bidi::ET) ++end;
    const bool nearNumber = (i > 0 && t[i - 1] == Bidi::EN) || (end < n && t[end] == Bidi::EN);
    if (nearNumber) std::fill(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(end), Bidi::EN);
    i = end;
  }
  for (auto& c : t)
    if (c == Bidi::ES || c == Bidi::ET || c == Bidi::CS) c = Bidi::ON;
  // Numbers after a left-to-right word belong to it.
  strong = Bidi::R;
  for (auto& c : t) {
    if (c == Bidi::L || c == Bidi::R) strong = c;
    else if (c == Bidi::EN && strong == Bidi::L) c = Bidi::L;
  }
  // Neutrals between two runs of one direction take it; otherwise the base direction.
  auto direction = [](Bidi c) { return c == Bidi::L ? Bidi::L : Bidi::R; };
  for (std::size_t i = 0; i < n;) {
    if (IsStrongOrNumber(t[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && !IsStrongOrNumber(t[end])) ++end;
    const Bidi left = i == 0 ? Bidi::R : direction(t[i - 1]);
    const Bidi right = end == n ? Bidi::R : direction(t[end]);
    std::fill(t.begin() + static_cast<std::ptrdiff_t>(i), t.begin() + static_cast<std::ptrdiff_t>(end),
              left == right ? left : Bidi::R);
    i = end;
  }
  std::vector<int> levels(n);
  for (std::size_t i = 0; i < n; ++i) levels[i] = t[i] == Bidi::R ? 1 : 2;
  // Tabs, and white space before them or at the end of the line, go back to the base level.
  bool trailing = true;
  for (std::size_t k = n; k-- > 0;) {
    if (original[k] == Bidi::S || original[k] == Bidi::B) {
      levels[k] = 1;
      trailing = true;
    } else if (original[k] == Bidi::WS && trailing) {
      levels[k] = 1;
    } else {
      trailing = false;
    }
  }
  return levels;
}

std::string FixLine(const std::u32string& line, bool showTashkeel, bool useHinduNumbers) {
  std::vector<Cluster> clusters = ToClusters(line, showTashkeel);
  Shape(clusters);
  std::vector<Bidi> classes;
  classes.reserve(clusters.size());
  for (const auto& cl : clusters) classes.push_back(cl.alef != 0 ? Bidi::AL : Classify(cl.base));
  const std::vector<int> levels = ResolveLevels(classes);

  std::vector<std::size_t> order(clusters.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Reverse the left-to-right runs first, then the whole line, so they read left to right again.
  for (std::size_t i = 0; i < order.size();) {
    if (levels[i] < 2) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < order.size() && levels[end] >= 2) ++end;
    std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
    i = end;
  }
  std::reverse(order.begin(), order.end());

  std::string out;
  out.reserve(line.size() * 3);
  for (std::size_t idx : order) {
    const Cluster& cl = clusters[idx];
    const char32_t glyph = levels[idx] % 2 == 1 ? Mirror(cl.glyph) : cl.glyph;
    Encode(HinduDigit(glyph, useHinduNumbers), out);
    for (char32_t m : cl.marks) Encode(m, out);
  }
  return out;
}

void AppendUnchanged(std::string_view raw, bool useHinduNumbers, std::string& out) {
  if (!useHinduNumbers) {
    out.append(raw);
    return;
  }
  // ASCII bytes are never part of a multi-byte sequence, so digits can be swapped byte-wise even
  // in text that is not valid UTF-8.
  for (char ch : raw) {
    if (ch >= '0' && ch <= '9') Encode(HinduDigit(static_cast<char32_t>(ch), true), out);
    else out.push_back(ch);
  }
}

}  // namespace

std::string Fix(const std::string& utf8, bool showTashkeel, bool useHinduNumbers) {
  std::string out;
  out.reserve(utf8.size() * 2);
  const std::string_view text(utf8);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    const std::u32string line = Decode(raw);
    if (std::any_of(line.begin(), line.end(), IsLogicalArabicLetter)) out += FixLine(line, showTashkeel, useHinduNumbers);
    else AppendUnchanged(raw, useHinduNumbers, out);
    if (end == text.size()) break;
    out.push_back(text[end]);
    start = end + 1;
  }
  return out;
}

}  // namespace engine::arabic
