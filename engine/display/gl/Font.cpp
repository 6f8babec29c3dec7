/*
 * Turns code points into rectangles of coverage texels, rasterising each glyph with FreeType the
 * first time it is asked for. A font keeps one open face and hands out an atlas per pixel size;
 * the atlas looks the glyph up, packs its bitmap onto shelves, and writes it to a CPU copy and
 * then to the texture. Load must have succeeded before an atlas is requested, and a GL context
 * must be current whenever atlases are made, filled or dropped.
 */
#include "engine/display/gl/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/display/gl/Gl.h"
#include "engine/display/gl/QuadBatch.h"

namespace engine::display {
namespace {

constexpr int kMaxTextureSide = 4096;
constexpr int kPadding = 1;  // empty texels between glyphs, so filtering never picks a neighbour

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

// Sizes the first texture from the pixel size: 48 px gives 768, so 1024 wide, and 96, so 128 high.
// The width is final; only the height grows later.
GlyphAtlas::GlyphAtlas(FT_FaceRec_* face, int pixelSize) : face_(face), pixelSize_(pixelSize) {
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_));
  // FreeType metrics are in 1/64 pixel, so 1216 means 19 pixels.
  ascender_ = static_cast<float>(face_->size->metrics.ascender) / 64.0f;
  lineHeight_ = static_cast<float>(face_->size->metrics.height) / 64.0f;
  width_ = std::clamp(PowerOfTwoAtLeast(pixelSize_ * 16), 256, kMaxTextureSide);
  height_ = std::clamp(PowerOfTwoAtLeast(pixelSize_ * 2), 64, kMaxTextureSide);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  for (int y = 0; y < QuadBatch::kWhiteBlock; ++y)
    for (int x = 0; x < QuadBatch::kWhiteBlock; ++x) pixels_[static_cast<std::size_t>(y) * width_ + x] = 255;
  // The first shelf starts right of the white block, at x = 5, so no glyph overwrites the texels
  // that solid quads sample.
  shelfX_ = QuadBatch::kWhiteBlock + kPadding;
  shelfHeight_ = QuadBatch::kWhiteBlock;
  texture_ = QuadBatch::MakeTexture(width_, height_, pixels_.data());
}

GlyphAtlas::~GlyphAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

// Shelf packing: glyphs go left to right, and a new shelf opens below the tallest glyph of the
// current one. With the shelf at x = 5, a glyph 10 wide lands at 5 and the next at 16.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (width + kPadding > width_) return false;
  if (shelfX_ + width + kPadding > width_) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  // The height is a power of two no larger than the limit, so doubling reaches the limit exactly
  // and never passes it.
  while (shelfY_ + height + kPadding > height_) {
    if (height_ >= kMaxTextureSide) return false;
    Grow();
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kPadding;
  shelfHeight_ = std::max(shelfHeight_, height);
  return true;
}

// Twice as many rows; the texels already placed keep their coordinates.
void GlyphAtlas::Grow() {
  height_ *= 2;
  // Rows are stored one after another and the width stays the same, so resizing only appends empty
  // rows.
  pixels_.resize(static_cast<std::size_t>(width_) * height_, 0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

const Glyph* GlyphAtlas::Find(char32_t codePoint) {
  if (auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second ? &*it->second : nullptr;
  // The empty entry is stored before anything can fail, so a failed code point is not tried again.
  // Map nodes do not move on rehash, so returned pointers last as long as the atlas.
  std::optional<Glyph>& entry = glyphs_[codePoint];
  const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
  if (index == 0) return nullptr;
  // The face is shared by every atlas, so it is set to this one's size for each new glyph.
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize_)) != 0) return nullptr;
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) return nullptr;
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  Glyph g;
  g.width = static_cast<int>(bitmap.width);
  g.height = static_cast<int>(bitmap.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  // A glyph without a bitmap, such as a space, takes no atlas room but still keeps its advance.
  if (g.width > 0 && g.height > 0) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < g.width) return nullptr;
    if (!Place(g.width, g.height, g.x, g.y)) {
      if (!fullReported_) Log::Warning("font atlas of " + std::to_string(pixelSize_) + " px is full; glyphs skipped");
      fullReported_ = true;
      return nullptr;
    }
    for (int row = 0; row < g.height; ++row) {
      const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
      std::copy(src, src + g.width, &pixels_[static_cast<std::size_t>(g.y + row) * width_ + g.x]);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The source is a rectangle inside the full-width CPU copy, so GL must step by whole atlas
    // rows. It goes back to 0 because MakeTexture expects tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE,
                    &pixels_[static_cast<std::size_t>(g.y) * width_ + g.x]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  entry = g;
  return &*entry;
}

Font::Font() = default;

Font::~Font() {
  atlases_.clear();
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

bool Font::Load(const std::string& file, std::string& error) {
  // Atlases hold the old face pointer, so they go before the face is closed. A failed load
  // therefore leaves no font loaded.
  atlases_.clear();
  if (face_) FT_Done_Face(face_);
  face_ = nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "font file \"" + file + "\" not found";
    return false;
  }
  if (!library_ && FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    error = "font file \"" + file + "\": FreeType cannot start";
    return false;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library_, file.c_str(), 0, &face) != 0) {
    error = "font file \"" + file + "\" is not a font FreeType can read";
    return false;
  }
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    error = "font file \"" + file + "\" has no scalable Unicode outlines";
    return false;
  }
  // Stored only after every check, so loaded() never reports a rejected face.
  face_ = face;
  return true;
}

GlyphAtlas& Font::Atlas(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  Sized& sized = atlases_[pixelSize];
  if (!sized.atlas) sized.atlas = std::make_unique<GlyphAtlas>(face_, pixelSize);
  sized.lastFrame = frame_;
  return *sized.atlas;
}

void Font::BeginFrame() {
  ++frame_;
  if (atlases_.size() <= kKeptAtlases) return;
  // With the counter now at 10, atlases last used in frame 9 stay and those last used in frame 8
  // or earlier go, along with their glyph pointers.
  std::erase_if(atlases_, [&](const auto& entry) { return entry.second.lastFrame < frame_ - 1; });
}

}  // namespace engine::display
