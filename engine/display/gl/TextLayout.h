#pragma once
// Lays out a UI text as the original engine's default text does: from the upper left of its
// rectangle, wrapped at words (within a word when it alone is too wide) at the rectangle's width
// and at '\n'; a line that does not fit below the rectangle's bottom is left out, with the rest.
// The text is UTF-8. Rich-text tags: <color=#rrggbb[aa]|name>..</color> colour what they enclose;
// <b>, <i>, <size=N>, <material=N> and their ends are left out (drawn in the plain face and size).
// Anything else in angle brackets is drawn as it stands.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectLayout.h"

namespace engine::display {

class GlyphAtlas;
class QuadBatch;

struct TextChar {
  char32_t codePoint;
  Color color;
};

// The characters to draw, with their colour (`color` outside colour tags); bad UTF-8 bytes
// become U+FFFD.
std::vector<TextChar> ParseText(const std::string& text, const Color& color);

// Adds the glyph quads of `text` in `box` (viewport pixels, y up) to `batch`, in `color` (or its
// colour tags' colours), each multiplied by `tint` (the renderer's tint and alpha).
// The largest pixel size up to the atlas's own at which `text` fits `box` (every line inside it,
// no word cut), 1 at least: what a text that resizes for best fit is drawn at.
int BestFitPixelSize(GlyphAtlas& atlas, const std::string& text, const ScreenRect& box);

void DrawText(QuadBatch& batch, GlyphAtlas& atlas, const std::string& text, const ScreenRect& box, const Color& color,
              const Color& tint);

}  // namespace engine::display
