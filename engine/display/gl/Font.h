#pragma once
// A TrueType font read through FreeType, with one glyph atlas texture per pixel size. Glyphs are
// rasterised into their atlas the first time they are drawn, so any script the font covers can be
// shown without baking a character set; code points the font lacks are reported missing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine::display {

struct Glyph {
  int x = 0, y = 0;           // top-left texel in the atlas
  int width = 0, height = 0;  // bitmap size in pixels
  int left = 0;               // bitmap's left edge right of the pen
  int top = 0;                // bitmap's top edge above the baseline
  float advance = 0;          // pen advance in pixels
};

// The glyphs of one pixel size in one texture (QuadBatch's kind: coverage with a white block).
class GlyphAtlas {
 public:
  GlyphAtlas(FT_FaceRec_* face, int pixelSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph, rasterised on first use; null when the font has none (or the atlas is full).
  const Glyph* Find(char32_t codePoint);
  unsigned texture() const { return texture_; }
  int pixelSize() const { return pixelSize_; }
  float ascender() const { return ascender_; }
  float lineHeight() const { return lineHeight_; }

 private:
  bool Place(int width, int height, int& x, int& y);
  void Grow();

  FT_FaceRec_* face_;
  int pixelSize_;
  float ascender_ = 0;
  float lineHeight_ = 0;
  std::unordered_map<char32_t, std::optional<Glyph>> glyphs_;  // empty: the font has none
  std::vector<std::uint8_t> pixels_;  // the texture's contents, kept to grow it
  int width_ = 0;
  int height_ = 0;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  bool fullReported_ = false;
  unsigned texture_ = 0;
};

class Font {
 public:
  // Pixel sizes above this are drawn at this size.
  static constexpr int kMaxPixelSize = 256;

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False with `error` naming the file when it cannot be read as a font.
  bool Load(const std::string& file, std::string& error);
  bool loaded() const { return face_ != nullptr; }
  // The atlas of a pixel size (1..kMaxPixelSize), made on first use; needs a current GL context.
  GlyphAtlas& Atlas(int pixelSize);
  // Called before each frame's texts: past kKeptAtlases, atlases the last frame did not use are
  // dropped, so a window resized again and again does not pile up textures.
  void BeginFrame();

  static constexpr std::size_t kKeptAtlases = 16;

 private:
  struct Sized {
    std::unique_ptr<GlyphAtlas> atlas;
    long lastFrame = 0;
  };

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  std::map<int, Sized> atlases_;
  long frame_ = 0;
};

}  // namespace engine::display
