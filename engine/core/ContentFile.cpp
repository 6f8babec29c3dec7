/*
 * Reads content from disk and turns it into checked JSON. Bytes come in through ReadRegularFile,
 * which limits type and size; ParseJsonText then scans the raw text for depth and number range
 * before the library parses it. Failures surface as ContentError with a file and a place, except
 * in ReadRegularFile and ReadJsonObject, which report through a bool and an error string.
 */
#include "engine/core/ContentFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Errors.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Display(const fs::path& p) { return p.lexically_normal().string(); }

// One open array or object during the scan. An object uses key, an array uses index; expectKey
// tells a key string from a string value.
struct Level {
  bool object = false;
  bool expectKey = false;
  std::size_t index = 0;
  std::string key;
};

// Joins the open levels into a path: in {"a":[1,{"b":1e999}]} the number is reported at "a[1].b".
std::string PathOf(const std::vector<Level>& levels) {
  std::string path;
  for (const Level& l : levels) {
    if (l.object) path += (path.empty() ? "" : ".") + l.key;
    else path += "[" + std::to_string(l.index) + "]";
  }
  return path.empty() ? "(root)" : path;
}

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// One pass over the raw text before the library builds the tree: the library parses without
// recursion, but every reader after it walks the tree recursively, and the library rejects a
// number beyond a double with its own message and no path. Invalid text is left to the library.
void Prescan(const std::string& text, const std::string& file) {
  std::vector<Level> levels;
  bool inString = false, capture = false;
  std::string captured;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // An escape is kept as written, both characters. Skipping the second one stops an escaped
        // quote from ending the string.
        if (capture && i + 1 < text.size()) captured += text.substr(i, 2);
        ++i;
      } else if (c == '"') {
        inString = false;
        if (capture) {
          levels.back().key = std::move(captured);
          levels.back().expectKey = false;
        }
      } else if (capture) {
        captured += c;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        // Only a string at key position is captured: the first in an object or the first after a
        // comma. String values pass by without touching the path.
        capture = !levels.empty() && levels.back().object && levels.back().expectKey;
        captured.clear();
        break;
      case '{':
      case '[':
        // Checked before the push, so 256 open levels are allowed and the 257th is refused, with
        // the path of the value that would open it.
        if (static_cast<int>(levels.size()) >= kMaxJsonDepth)
          throw ContentError(file, PathOf(levels),
                             "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of arrays and objects");
        levels.push_back({c == '{', c == '{', 0, {}});
        break;
      case '}':
      case ']':
        // Brackets are not matched by kind, and a surplus one is ignored; the parser reports such
        // text.
        if (!levels.empty()) levels.pop_back();
        break;
      case ',':
        if (!levels.empty()) {
          if (levels.back().object) levels.back().expectKey = true;
          else ++levels.back().index;
        }
        break;
      default:
        if (c == '-' || (c >= '0' && c <= '9')) {
          std::size_t end = i;
          bool exponent = false;
          while (end < text.size() && IsNumberChar(text[end])) {
            exponent = exponent || text[end] == 'e' || text[end] == 'E';
            ++end;
          }
          // Only an exponent or some 300 digits can leave the range of a double.
          if (exponent || end - i > 300) {
            const std::string token = text.substr(i, end - i);
            // strtod returns infinity on overflow, as for 1e999. A tiny value such as 1e-999 goes
            // to zero and passes.
            if (std::isinf(std::strtod(token.c_str(), nullptr)))
              throw ContentError(file, PathOf(levels), "the number " + token.substr(0, 40) + " is too large");
          }
          // Stops on the number's last character, since the loop's own increment moves past it.
          i = end - 1;
        }
        break;
    }
  }
}

std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

bool ReadRegularFile(const fs::path& file, std::size_t maxBytes, std::string& bytes, std::string& error) {
  bytes.clear();
  // Non-blocking, so a FIFO put where a file should be cannot stall the open; fstat then decides
  // on what was really opened, not on what the name pointed to a moment earlier.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is a file, so it is reported like a missing file.
    error = errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
    return false;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return false;
  }
  // Tested before the buffer is sized, so an oversized file costs no memory. Exactly maxBytes is
  // still accepted.
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // A file that shrank while read is cut at what arrived; one that grew is cut at its size.
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A signal interrupted the read before any data came; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      // A failed read leaves no partial content with the caller.
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
}

std::string ReadContentFile(const fs::path& file) {
  const std::string name = Display(file);
  std::string text, error;
  if (ReadRegularFile(file, kMaxContentFileBytes, text, error)) return text;
  // Recognises the size error by the opening words that ReadRegularFile gives it, so the two texts
  // must change together.
  if (error.rfind("larger than", 0) == 0)
    throw ContentError(name, "(file)", "is larger than the " + std::to_string(kMaxContentFileBytes >> 20) +
                                           " MiB a content file may have");
  throw ContentError(name, "(file)", "cannot be read: " + error);
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& file) {
  // Must run before the parse, so that depth and range errors carry a JSON path.
  Prescan(text, file);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    auto [line, column] = LineAndColumn(text, e.byte);
    throw ContentError(file, "(document)",
                       "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
  } catch (const nlohmann::json::exception&) {
    throw ContentError(file, "(document)", "invalid JSON");
  }
}

nlohmann::json ReadJsonFile(const fs::path& file) { return ParseJsonText(ReadContentFile(file), Display(file)); }

// Looks at whole path parts of the text without touching the disk: "a..b" passes, while
// "audio/../shot" is refused although it would stay inside.
bool IsSafeContentPath(const std::string& contentPath) {
  if (contentPath.empty()) return false;
  const fs::path p(contentPath);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool ReadJsonObject(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  try {
    // If reading throws, out keeps its old value; if the root is not an object, out already holds
    // the parsed document when false is returned.
    out = ReadJsonFile(file);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  if (!out.is_object()) {
    error = file.string() + ": (root): not a JSON object";
    return false;
  }
  return true;
}

}  // namespace engine
