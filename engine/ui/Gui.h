#pragma once
// The immediate-mode GUI pass. Each drawn frame, every enabled component on an active object
// whose type overrides OnGUI is called in scene order; what it draws with GUI::DrawTexture and
// GUI::Label is shown over the 3D view and under the canvases (so the HUD's buttons stay in sight
// over a scope), in the order drawn. Positions are
// screen pixels of the engine's screen (Screen::width x Screen::height), top left (0, 0), y down.
// The headless runner draws no frames, so it makes no pass; tests run one with GUI::RunPass.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Texture;

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct GUIStyle {
  int fontSize = 0;  // 0: the default size
  Color textColor{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
};

// What one pass drew.
struct GuiItem {
  bool isLabel = false;
  GuiRect rect;
  Ref<Texture> texture;  // a drawn texture
  std::string text;      // a label
  GUIStyle style;
  Color color{1, 1, 1, 1};  // GUI::color when it was drawn
};

class GUI {
 public:
  static constexpr int kDefaultFontSize = 13;

  static Color color;  // tints what is drawn next; white again at every pass's start

  static void DrawTexture(const GuiRect& position, Texture* image);
  static void Label(const GuiRect& position, const std::string& text, const GUIStyle& style);

  // Calls OnGUI on every enabled component of an active object that overrides it, in scene
  // order, each inside the callback guard, and returns what they drew.
  static std::vector<GuiItem> RunPass();
};

}  // namespace engine
