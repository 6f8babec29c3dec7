/*
 * Collects what OnGUI callbacks draw: RunPass aims a file-wide pointer at its own list, and each
 * draw call appends an item carrying the tint current at that moment.
 */
#include "engine/ui/Gui.h"

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Statics.h"

namespace engine {

Color GUI::color{1, 1, 1, 1};

namespace {
std::vector<GuiItem>* drawing = nullptr;  // the pass being run; drawing outside one is dropped
}

KESTREL_STATICS(GUI) { GUI::color = {1, 1, 1, 1}; }

void GUI::DrawTexture(const GuiRect& position, Texture* image) {
  if (!drawing || !image) return;
  GuiItem item;
  item.rect = position;
  item.texture = image;
  item.color = color;
  drawing->push_back(std::move(item));
}

void GUI::Label(const GuiRect& position, const std::string& text, const GUIStyle& style) {
  if (!drawing) return;
  GuiItem item;
  item.isLabel = true;
  item.rect = position;
  item.text = text;
  item.style = style;
  item.color = color;
  drawing->push_back(std::move(item));
}

std::vector<GuiItem> GUI::RunPass() {
  std::vector<GuiItem> items;
  // Kept so a pass started inside an OnGUI call gives drawing back to the one around it; for the
  // outermost pass it is null.
  std::vector<GuiItem>* outer = drawing;
  drawing = &items;
  // Set once per pass, so a tint one component leaves carries over to the next.
  color = {1, 1, 1, 1};
  for (Component* c : FindObjectsOfType<Component>()) {
    if (c->TakesGUI()) Guarded(c, "OnGUI", [c] { c->OnGUI(); });
  }
  drawing = outer;
  return items;
}

}  // namespace engine
