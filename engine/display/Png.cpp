/*
 * Writes and reads 8-bit RGBA pixels through libpng's simplified interface, flipping the rows on
 * the way because Pixels holds the bottom row first and a PNG file the top one.
 */
#include "engine/display/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine::display {
namespace {

// Closes the file on every way out of the writer, early returns included.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool WritePng(const std::string& path, const Pixels& pixels, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    error = "screenshot " + path + ": nothing was drawn";
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "screenshot: cannot write " + path;
    return false;
  }
  png_image image{};
  // libpng's simplified calls expect a zeroed structure with the version filled in.
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = PNG_FORMAT_RGBA;
  // A negative row stride writes the bottom-first rows top first.
  const png_int_32 stride = -static_cast<png_int_32>(pixels.width * 4);
  // The 0 means the samples are already 8-bit and need no conversion. At a width of 100 the stride
  // is -400 bytes.
  if (!png_image_write_to_stdio(&image, file.get(), 0, pixels.rgba.data(), stride, nullptr)) {
    error = "screenshot " + path + ": " + image.message;
    return false;
  }
  // Buffered bytes may reach the disk only now, and the closer cannot report a failure.
  if (std::fflush(file.get()) != 0) {
    error = "screenshot: cannot write " + path;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Pixels& pixels, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return false;
  }
  // Makes libpng convert other layouts to RGBA; it must be set before PNG_IMAGE_SIZE, which
  // depends on the format.
  image.format = PNG_FORMAT_RGBA;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  const png_int_32 stride = -static_cast<png_int_32>(pixels.width * 4);
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), stride, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace engine::display
