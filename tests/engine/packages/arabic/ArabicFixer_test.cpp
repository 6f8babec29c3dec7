/*
 * Checks the conversion of Arabic UTF-8 text from reading order into positional glyphs laid out
 * left to right. Inputs are written as ordinary text and expected results as code points that U
 * turns into bytes, and most tests pass tables of both through ExpectCases, which sets the two
 * switches for keeping vowel marks and converting digits. The tests build on one rule: a line
 * holding Arabic letters is shaped and reordered, while any other line is copied, apart from
 * digits when their conversion is on. The last tests cover running the conversion twice and
 * malformed bytes.
 */
#include "engine/packages/arabic/ArabicFixer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using engine::arabic::Fix;

// UTF-8 text from code points, so expected glyphs are spelled as numbers.
std::string U(std::initializer_list<char32_t> cps) {
  std::string s;
  for (char32_t c : cps) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

struct Case {
  const char* name;
  std::string input;
  std::string expected;  // visual order, left to right
};

// The two flags sit side by side as plain bools, tashkeel first and hindu second. A failing row
// prints its name and the remaining rows still run.
void ExpectCases(const std::vector<Case>& cases, bool tashkeel, bool hindu) {
  for (const auto& c : cases) EXPECT_EQ(Fix(c.input, tashkeel, hindu), c.expected) << c.name;
}

// Expected glyphs read from the last letter to the first. In the dal, reh, waw row beh is initial
// (0xFE91) and dal takes its final form (0xFEAA); dal does not join onward, so reh (0xFEAD) and
// waw (0xFEED) both stay isolated.
TEST(ArabicFixer, ShapesLettersByPositionAndJoiningType) {
  ExpectCases(
      {
          // salam: seen initial, lam-alef final ligature, meem isolated (alef never joins onward)
          {"salam", "سلام", U({0xFEE1, 0xFEFC, 0xFEB3})},
          {"ain isolated", "ع", U({0xFEC9})},
          {"ain initial+final", "عع", U({0xFECA, 0xFECB})},
          {"ain in all joined positions", "ععع", U({0xFECA, 0xFECC, 0xFECB})},
          {"beh alef beh: alef breaks the join", "باب", U({0xFE8F, 0xFE8E, 0xFE91})},
          {"dal, reh, waw only join backwards", "بدرو", U({0xFEED, 0xFEAD, 0xFEAA, 0xFE91})},
          {"teh marbuta final", "سنة", U({0xFE94, 0xFEE8, 0xFEB3})},
          {"alef maksura final", "على", U({0xFEF0, 0xFEE0, 0xFECB})},
          {"hamza joins nothing", "بءب", U({0xFE8F, 0xFE80, 0xFE8F})},
          {"yeh with hamza medial", "بئر", U({0xFEAE, 0xFE8C, 0xFE91})},
          {"tatweel joins both sides", "بـب", U({0xFE90, 0x0640, 0xFE91})},
          {"persian peh and gaf", "پگ", U({0xFB93, 0xFB58})},
          {"persian tcheh keheh farsi yeh", "چکی", U({0xFBFD, 0xFB91, 0xFB7C})},
          {"jeh is right-joining", "بژب", U({0xFE8F, 0xFB8B, 0xFE91})},
          {"words keep their order right to left", "من هنا", U({0xFE8E, 0xFEE8, 0xFEEB, ' ', 0xFEE6, 0xFEE3})},
      },
      false, false);
}

// Lam and a following alef collapse into one glyph, with an isolated form and a final form one
// code higher: 0xFEFB alone, 0xFEFC after beh. The pair ends in alef, so it never joins the next
// letter, which is why the beh after it is isolated (0xFE8F).
TEST(ArabicFixer, LamAlefLigatures) {
  ExpectCases(
      {
          {"la isolated", "لا", U({0xFEFB})},
          {"lam alef madda", "لآ", U({0xFEF5})},
          {"lam alef hamza above", "لأ", U({0xFEF7})},
          {"lam alef hamza below", "لإ", U({0xFEF9})},
          {"la final after beh", "بلا", U({0xFEFC, 0xFE91})},
          {"lam alef hamza above final", "سلأ", U({0xFEF8, 0xFEB3})},
          {"letter after the ligature starts afresh", "لاب", U({0xFE8F, 0xFEFB})},
          {"lam before another letter is not a ligature", "لب", U({0xFE90, 0xFEDF})},
      },
      false, false);
}

TEST(ArabicFixer, TashkeelRemovedByDefaultKeptOnRequest) {
  const std::string kataba = "كَتَبَ";  // kaf fatha teh fatha beh fatha
  // With the marks gone the letters still join as neighbours: kaf initial, teh medial, beh final,
  // listed from the end of the word.
  EXPECT_EQ(Fix(kataba), U({0xFE90, 0xFE98, 0xFEDB}));
  // Kept marks follow their own letter in the output and do not break the joining.
  EXPECT_EQ(Fix(kataba, true), U({0xFE90, 0x064E, 0xFE98, 0x064E, 0xFEDB, 0x064E}));
  // Shadda, sukun, tanween and superscript alef are all harakat.
  EXPECT_EQ(Fix("بّْ بًٌٍ بٰ"), U({0xFE8F, ' ', 0xFE8F, ' ', 0xFE8F}));
  // A mark on the lam stays with the ligature.
  EXPECT_EQ(Fix("لَا", true), U({0xFEFB, 0x064E}));
  // The fatha stands between lam and alef in the input, yet the two still merge. The mark is
  // written after the ligature, and the seen before it keeps its initial form.
  EXPECT_EQ(Fix("سلَام", true), U({0xFEE1, 0xFEFC, 0x064E, 0xFEB3}));
}

// A number is reversed as one block, so it changes place in the line while its digits keep their
// order. A point between digits belongs to the block: "3.5" must not come out as "5.3".
TEST(ArabicFixer, DigitsStayLeftToRightAndConvertOnRequest) {
  ExpectCases(
      {
          {"number after a word", "رقم 12", U({'1', '2', ' ', 0xFEE2, 0xFED7, 0xFEAD})},
          {"decimal point stays inside", "سعر 3.5", U({'3', '.', '5', ' ', 0xFEAE, 0xFECC, 0xFEB3})},
          {"number between words", "من 2024 إلى", U({0xFEF0, 0xFEDF, 0xFE87, ' ', '2', '0', '2', '4', ' ', 0xFEE6, 0xFEE3})},
          {"digits only", "7", U({'7'})},
      },
      false, false);
  // Each digit maps to 0x0660 plus its value, so 2 becomes 0x0662. Conversion does not depend on
  // Arabic letters being near: the second line of the last row holds digits alone and is converted
  // all the same.
  ExpectCases(
      {
          {"hindu number after a word", "رقم 12", U({0x0661, 0x0662, ' ', 0xFEE2, 0xFED7, 0xFEAD})},
          {"hindu number in plain digits", "31", U({0x0663, 0x0661})},
          {"hindu digits in a copied line too", "مرحبا\n2024", U({0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3, '\n', 0x0662, 0x0660, 0x0662, 0x0664})},
      },
      false, true);
}

// A Latin phrase moves as one run, inner spaces included, and a number right after Latin letters
// stays in that run. Brackets swap shape because reversal swaps their places: "(" noon sad ")"
// reversed begins with ")", which is mirrored to "(" so the pair still encloses the word.
TEST(ArabicFixer, LatinRunsKeepTheirOrderInsideArabic) {
  ExpectCases(
      {
          {"latin word after arabic", "مرحبا abc", U({'a', 'b', 'c', ' ', 0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3})},
          {"latin phrase between arabic words", "قال hello world ثم",
           U({0xFEE2, 0xFE9B, ' ', 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 0xFEDD, 0xFE8E, 0xFED7})},
          {"number belongs to the latin word before it", "سلاح MP40", U({'M', 'P', '4', '0', ' ', 0xFEA1, 0xFEFC, 0xFEB3})},
          {"brackets are mirrored in arabic runs", "(نص)", U({'(', 0xFEBA, 0xFEE7, ')'})},
          {"question mark leads the visual line", "ماذا؟", U({0x061F, 0xFE8D, 0xFEAB, 0xFE8E, 0xFEE3})},
          {"lines keep their order, each reversed alone", "لا\nبا", U({0xFEFB, '\n', 0xFE8E, 0xFE91})},
          {"crlf kept in place", "ب\r\nب", U({0xFE8F, '\r', '\n', 0xFE8F})},
      },
      false, false);
}

// The last sample is already made of presentation forms, which do not count as Arabic letters
// here. Were they treated as letters, a second pass would reverse the text back.
TEST(ArabicFixer, TextWithoutArabicLettersPassesThroughByteForByte) {
  const std::string samples[] = {"", "Hello, world! (x) 123", "Grüße\n\tПривет 10%", "日本語", "a\r\n\r\nb  ",
                                 // already shaped: presentation forms are visual order already
                                 U({0xFEE1, 0xFEFC, 0xFEB3})};
  for (const auto& s : samples) {
    EXPECT_EQ(Fix(s), s);
    EXPECT_EQ(Fix(s, true), s);
  }
  // Turning on digit conversion is the one thing that changes a line without Arabic letters.
  EXPECT_EQ(Fix("Level 5", false, true), "Level " + U({0x0665}));
}

// Both switches are on, so the second pass meets kept marks, converted digits, a Latin run and
// mirrored brackets, and must leave each as it is.
TEST(ArabicFixer, ShapingTwiceChangesNothingMore) {
  const std::string text = "قال hello 12 لَا (سلام)";
  const std::string once = Fix(text, true, true);
  EXPECT_EQ(Fix(once, true, true), once);
}

// How many U+FFFD appear depends on where a sequence stops being possible. E2 82 is a valid start
// cut short and gives one, while C0 can never start a character, so C0 AF gives two. After ED the
// byte A0 is not allowed, so ED A0 80 gives three.
TEST(ArabicFixer, InvalidUtf8NeverFails) {
  // Copied lines keep their bytes, invalid ones included.
  const std::string latinBad = "ab\xFF\xC0\xAF" "c\xE2\x82";
  EXPECT_EQ(Fix(latinBad), latinBad);
  EXPECT_EQ(Fix("\xFF" "1", false, true), std::string("\xFF").append(U({0x0661})));
  // In shaped lines each maximal bad sequence becomes U+FFFD, which also breaks the join.
  ExpectCases(
      {
          {"stray byte between letters", "ب\xFF" "ب", U({0xFE8F, 0xFFFD, 0xFE8F})},
          {"truncated sequence at the end", "ب\xD8", U({0xFFFD, 0xFE8F})},
          {"truncated three-byte sequence", "ب\xE2\x82" "ب", U({0xFE8F, 0xFFFD, 0xFE8F})},
          {"overlong encoding", "ب\xC0\xAF", U({0xFFFD, 0xFFFD, 0xFE8F})},
          {"encoded surrogate", "ب\xED\xA0\x80", U({0xFFFD, 0xFFFD, 0xFFFD, 0xFE8F})},
          {"beyond the last code point", "ب\xF4\x90\x80\x80", U({0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFE8F})},
          {"lone continuation bytes", "\x80\x80ب", U({0xFE8F, 0xFFFD, 0xFFFD})},
      },
      false, false);
  // Four-byte characters survive the reordering intact.
  EXPECT_EQ(Fix("ب \xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80 " + U({0xFE8F}));
}

}  // namespace
