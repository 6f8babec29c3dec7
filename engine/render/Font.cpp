/*
 * Loads a font asset from JSON into a Font whose glyph texture carries the chosen filter mode. A
 * static initialiser registers the reader for the file suffix.
 */
#include "engine/render/Font.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/scene/AssetFile.h"

namespace engine {

Font::Font(const std::string& fontName) : texture_(fontName + " glyphs") { SetName(fontName); }

namespace {

std::unique_ptr<Font> ReadFontFile(const std::filesystem::path& file, const std::string& name) {
  const nlohmann::json j = ReadAssetObject(file);
  auto font = std::make_unique<Font>(name);
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Any other key fails the whole load, so a misspelt setting is reported rather than ignored.
    // An empty object passes and keeps the texture's default.
    if (it.key() != "filterMode") throw ContentError(file.string(), it.key(), "unknown key");
    // A value that is not a string matches no mode and ends in the error below.
    const std::string mode = it->is_string() ? it->get<std::string>() : "";
    if (mode == "Point") {
      font->glyphTexture().filterMode = FilterMode::Point;
    } else if (mode == "Bilinear") {
      font->glyphTexture().filterMode = FilterMode::Bilinear;
    } else if (mode == "Trilinear") {
      font->glyphTexture().filterMode = FilterMode::Trilinear;
    } else {
      throw ContentError(file.string(), "filterMode", "expected \"Point\", \"Bilinear\" or \"Trilinear\"");
    }
  }
  return font;
}

const bool kFontRegistered = RegisterAssetFile<Font>(".font.json", "font", ReadFontFile);

}  // namespace
}  // namespace engine
