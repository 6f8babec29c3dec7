/*
 * Translates between key codes and their names through one table, which both lookups scan from
 * front to back. The table is built on first use, partly from written pairs and partly from loops
 * that count up from the first code of a run. A new enumerator has no name until it is added here.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct NamedKey {
  const char* name;
  KeyCode key;
};

// The static local is filled once, on the first call, and the same table is returned from then on.
const std::vector<NamedKey>& Table() {
  static const std::vector<NamedKey> table = [] {
    std::vector<NamedKey> t = {
        {"None", KeyCode::None},           {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},             {"Return", KeyCode::Return},
        {"Pause", KeyCode::Pause},         {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},         {"Delete", KeyCode::Delete},
        {"KeypadEnter", KeyCode::KeypadEnter},
        {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
        {"Insert", KeyCode::Insert},       {"Home", KeyCode::Home},
        {"End", KeyCode::End},             {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},   {"RightShift", KeyCode::RightShift},
        {"LeftShift", KeyCode::LeftShift}, {"RightControl", KeyCode::RightControl},
        {"LeftControl", KeyCode::LeftControl}, {"RightAlt", KeyCode::RightAlt},
        {"LeftAlt", KeyCode::LeftAlt},
    };
    static const char* const kAlpha[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                         "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    static const char* const kPad[] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
                                       "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
    // The enumerators must stay consecutive for this: i = 3 pairs "Alpha3" with 48 + 3 = 51 and
    // "Keypad3" with 256 + 3 = 259.
    for (int i = 0; i < 10; ++i) {
      t.push_back({kAlpha[i], static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i)});
      t.push_back({kPad[i], static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i)});
    }
    static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                           "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                           "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // Same rule for the letters: i = 6 pairs "G" with 97 + 6 = 103.
    for (int i = 0; i < 26; ++i) t.push_back({kLetters[i], static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i)});
    static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (int i = 0; i < 12; ++i) t.push_back({kF[i], static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i)});
    static const char* const kMouse[] = {"Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4", "Mouse5", "Mouse6"};
    for (int i = 0; i < 7; ++i) t.push_back({kMouse[i], static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + i)});
    return t;
  }();
  return table;
}

}  // namespace

// Lower-cases every entry it passes on each call, so the cost grows with the table; repeated reads
// are cheaper by KeyCode.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  const std::string wanted = Lower(name);
  for (const NamedKey& k : Table()) {
    if (Lower(k.name) == wanted) return k.key;
  }
  return std::nullopt;
}

// The result points at a string literal, so it stays valid and must not be freed.
const char* KeyCodeName(KeyCode key) {
  for (const NamedKey& k : Table()) {
    if (k.key == key) return k.name;
  }
  return "None";
}

}  // namespace engine
