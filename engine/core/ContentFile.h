#pragma once
// The one way content files are read: scenes, prefabs, assets, the build list, scripts and
// settings. Bad files end in an engine::ContentError naming the file and the JSON path, never in
// a crash, a hang or the JSON library's own text.
#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Content files are small; anything larger is a mistake (or not a file at all, as /dev/zero).
inline constexpr std::size_t kMaxContentFileBytes = 64u * 1024u * 1024u;
// Arrays and objects nest at most this deep, so no reader of a document can run out of stack.
inline constexpr int kMaxJsonDepth = 256;

// The bytes of a regular file of at most kMaxContentFileBytes.
std::string ReadContentFile(const std::filesystem::path& file);

// Reads `file` only if it is a regular file of at most `maxBytes`: a FIFO, device or folder is
// never read (opening one would block, or never end). False with `error` set ("no such file",
// "not a regular file", ...) otherwise.
bool ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes, std::string& error);

// A JSON document no deeper than kMaxJsonDepth whose numbers all fit a double.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);
// The same for text already in memory; `file` names it in errors.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file);

// An asset descriptor: a JSON object read with ReadJsonFile. False with `error` set (the file, the
// path and what is wrong) when the file cannot be read or holds something else than an object.
bool ReadJsonObject(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// A content path ("audio/shot") is relative and stays inside the content folder: no root, no "..".
bool IsSafeContentPath(const std::string& contentPath);

}  // namespace engine
