#pragma once
#include <string>

namespace engine::arabic {

// Turns logical-order Arabic text into what a plain left-to-right glyph renderer must draw:
// letters become their contextual presentation forms (isolated, initial, medial, final),
// lam + alef become one ligature, and each line is put in visual order with a right-to-left
// base direction (Arabic runs reversed; Latin words and numbers keep their left-to-right order;
// brackets are mirrored inside right-to-left runs).
//
// - showTashkeel: keep the harakat (U+064B..U+0652, U+0670) after their letter; by default they
//   are removed. Kept marks never break the joining of the letters around them.
// - useHinduNumbers: ASCII digits 0-9 become Arabic-Indic digits U+0660..U+0669, in every line.
//
// Lines (split at '\n' and '\r', which stay where they are) are handled one by one. A line
// without an Arabic letter in logical form is copied byte for byte (only its digits change when
// useHinduNumbers is set); so non-Arabic text passes through untouched, and text that is already
// in presentation forms is not reversed a second time.
// Invalid UTF-8 never fails: in a line that gets shaped, each maximal invalid byte sequence
// becomes U+FFFD; a line that is copied keeps its bytes as they were.
std::string Fix(const std::string& utf8, bool showTashkeel = false, bool useHinduNumbers = false);

}  // namespace engine::arabic
