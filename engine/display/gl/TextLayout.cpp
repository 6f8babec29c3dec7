/*
 * Turns rich text into coloured characters, wraps them into lines and adds their glyphs to a quad
 * batch. ParseText decodes UTF-8 and applies the tags; FindGlyphs then makes a list with the same
 * indices, and WrapLines returns ranges into both. DrawText lays the text out at the atlas's own
 * size, while BestFitPixelSize runs the same wrapping at smaller scales to choose a size.
 */
#include "engine/display/gl/TextLayout.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/display/gl/Font.h"
#include "engine/display/gl/QuadBatch.h"

namespace engine::display {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from `s` at `i` (advanced past it).
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t least = 0;  // below this, the sequence is an overlong form
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    least = 0x10000;
  } else {
    return kReplacement;
  }
  // Keeps the payload bits of the lead byte: five, four or three for one, two or three further
  // bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so it is decoded as a character of its
    // own next.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  // Overlong forms, values past the end of Unicode and surrogate halves are not valid in UTF-8.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes #rrggbb, #rrggbbaa or a lower-case name, with or without double quotes. `out` is written
// only on success.
bool ParseColor(std::string_view v, Color& out) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Six digits leave alpha at 1.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k < v.size(); k += 2) {
      const int hi = HexDigit(v[k]), lo = HexDigit(v[k + 1]);
      if (hi < 0 || lo < 0) return false;
      c[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  struct Named {
    const char* name;
    std::uint32_t rgb;
  };
  static const Named kNames[] = {
      {"aqua", 0x00ffff},    {"black", 0x000000},  {"blue", 0x0000ff},    {"brown", 0xa52a2a},
      {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
      {"grey", 0x808080},    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},  {"magenta", 0xff00ff},
      {"maroon", 0x800000},  {"navy", 0x000080},   {"olive", 0x808000},   {"orange", 0xffa500},
      {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},  {"teal", 0x008080},
      {"white", 0xffffff},   {"yellow", 0xffff00},
  };
  for (const Named& n : kNames) {
    if (v == n.name) {
      out = {static_cast<float>((n.rgb >> 16) & 0xff) / 255.0f, static_cast<float>((n.rgb >> 8) & 0xff) / 255.0f,
             static_cast<float>(n.rgb & 0xff) / 255.0f, 1.0f};
      return true;
    }
  }
  return false;
}

bool IsNumber(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// Strips a tag of the rich-text set, applying colour tags to `colors`; false when `tag` is none.
bool ApplyTag(std::string_view tag, std::vector<Color>& colors) {
  if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag == "/material") return true;
  if (tag.rfind("size=", 0) == 0) return IsNumber(tag.substr(5));
  if (tag.rfind("material=", 0) == 0) return IsNumber(tag.substr(9));
  if (tag == "/color") {
    // The base colour at the bottom stays, so a stray closing tag is harmless and `colors.back()`
    // remains valid.
    if (colors.size() > 1) colors.pop_back();
    return true;
  }
  Color c;
  if (tag.rfind("color=", 0) != 0 || !ParseColor(tag.substr(6), c)) return false;
  colors.push_back(c);
  return true;
}

}  // namespace

std::vector<TextChar> ParseText(const std::string& text, const Color& color) {
  std::vector<TextChar> out;
  out.reserve(text.size());
  std::vector<Color> colors{color};  // the colour tags open, innermost last
  const std::string_view s(text);
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      const std::size_t close = s.find('>', i + 1);
      // If this is no known tag, the `<` is decoded below as an ordinary character and parsing
      // goes on right after it, so "a < b" keeps its sign.
      if (close != std::string_view::npos && ApplyTag(s.substr(i + 1, close - i - 1), colors)) {
        i = close + 1;
        continue;
      }
    }
    const char32_t cp = DecodeUtf8(s, i);
    if (cp == '\r') continue;
    out.push_back({cp, colors.back()});
  }
  return out;
}

namespace {

// A half-open range of character indices; the newline or space that ended the line is left out.
struct Line {
  std::size_t begin, end;
};

// The lines of `chars` wrapped at `width`, with glyph advances multiplied by `scale`; `brokeWord`
// tells whether a word alone was too wide and was cut.
std::vector<Line> WrapLines(const std::vector<TextChar>& chars, const std::vector<const Glyph*>& glyphs, float scale,
                            float boxWidth, bool& brokeWord) {
  const std::size_t n = chars.size();
  // Newlines and characters without a glyph take no width.
  const auto advance = [&](std::size_t i) { return glyphs[i] ? glyphs[i]->advance * scale : 0.0f; };
  brokeWord = false;
  std::vector<Line> lines;
  std::size_t start = 0;
  std::size_t lastSpace = std::string::npos;
  float width = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t cp = chars[i].codePoint;
    if (cp == '\n') {
      lines.push_back({start, i});
      start = i + 1, width = 0, lastSpace = std::string::npos;
      continue;
    }
    // Spaces never start a line of their own: they hang past the edge.
    if (cp == ' ') {
      lastSpace = i;
      width += advance(i);
      continue;
    }
    // With `i > start` a line holds at least one character, even one wider than the box. At 10 a
    // character and a box of 50, "aaa bbb" overflows at the second b; the line ends at the space
    // and the first b moves down.
    if (width + advance(i) > boxWidth && i > start) {
      if (lastSpace != std::string::npos) {
        lines.push_back({start, lastSpace});
        start = lastSpace + 1;
      } else {
        lines.push_back({start, i});
        start = i;
        brokeWord = true;
      }
      lastSpace = std::string::npos;
      width = 0;
      // The characters between the new start and `i` have moved to the new line, so their width is
      // counted again.
      for (std::size_t k = start; k < i; ++k) width += advance(k);
    }
    width += advance(i);
  }
  // Added even when empty, so empty text gives one line and a final newline adds a blank one.
  lines.push_back({start, n});
  return lines;
}

std::vector<const Glyph*> FindGlyphs(GlyphAtlas& atlas, const std::vector<TextChar>& chars) {
  std::vector<const Glyph*> glyphs(chars.size(), nullptr);
  for (std::size_t i = 0; i < chars.size(); ++i)
    if (chars[i].codePoint != '\n') glyphs[i] = atlas.Find(chars[i].codePoint);
  return glyphs;
}

}  // namespace

int BestFitPixelSize(GlyphAtlas& atlas, const std::string& text, const ScreenRect& box) {
  const std::vector<TextChar> chars = ParseText(text, {1, 1, 1, 1});
  const std::vector<const Glyph*> glyphs = FindGlyphs(atlas, chars);
  const int full = atlas.pixelSize();
  // Sizes are measured on this atlas's glyphs, scaled: close enough to pick a size to draw at.
  const auto fits = [&](int size) {
    const float scale = static_cast<float>(size) / static_cast<float>(full);
    bool broke = false;
    const std::vector<Line> lines = WrapLines(chars, glyphs, scale, box.width, broke);
    // A size that has to cut a word is refused even if the height would do. The half unit absorbs
    // rounding.
    return !broke && static_cast<float>(lines.size()) * atlas.lineHeight() * scale <= box.height + 0.5f;
  };
  if (fits(full)) return full;
  int lo = 1, hi = full - 1;  // the largest size that fits, or 1
  while (lo < hi) {
    // Rounded up so that `lo = mid` makes progress: 4 and 5 give 5, where rounding down would
    // repeat 4 for ever. The search takes it that every size below a fitting one fits too.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// `color` is what untagged text gets, while `tint` multiplies tagged colours as well.
void DrawText(QuadBatch& batch, GlyphAtlas& atlas, const std::string& text, const ScreenRect& box, const Color& color,
              const Color& tint) {
  const std::vector<TextChar> chars = ParseText(text, color);
  const std::vector<const Glyph*> glyphs = FindGlyphs(atlas, chars);
  bool broke = false;
  const std::vector<Line> lines = WrapLines(chars, glyphs, 1, box.width, broke);

  const float lineHeight = atlas.lineHeight();
  const float top = box.y + box.height;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Stops at the first line that would reach below the box: a height of 50 with lines of 20
    // shows two. Y grows upwards here.
    if (top - static_cast<float>(k + 1) * lineHeight < box.y - 0.5f) break;
    const float baseline = std::round(top - atlas.ascender() - static_cast<float>(k) * lineHeight);
    float pen = box.x;
    for (std::size_t i = lines[k].begin; i < lines[k].end; ++i) {
      const Glyph* g = glyphs[i];
      if (!g) continue;
      if (g->width > 0) {
        // Only the drawn position is rounded. The pen keeps its fraction, so rounding errors do
        // not add up along the line.
        const float x0 = std::round(pen) + static_cast<float>(g->left);
        const float y1 = baseline + static_cast<float>(g->top);
        const Color c = chars[i].color * tint;
        batch.Add(atlas.texture(), x0, y1 - static_cast<float>(g->height), x0 + static_cast<float>(g->width), y1,
                  static_cast<float>(g->x), static_cast<float>(g->y), static_cast<float>(g->x + g->width),
                  static_cast<float>(g->y + g->height), c);
      }
      // Also reached for glyphs without pixels, such as a space, which still move the pen.
      pen += g->advance;
    }
  }
}

}  // namespace engine::display
