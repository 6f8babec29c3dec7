/*
 * Walks the world's scene trees once per frame, records what is visible as a flat list, and then
 * turns that list into coloured and textured quads. Gather fills the list along with lookup tables
 * for tints, hidden check marks and scroll clips; the emit methods read them and add to one shared
 * batch. The walk has to finish before emitting starts, because a control may tint or hide a
 * graphic that was recorded before the control was reached. Quads are layered by the order they
 * are added: GUI pass, canvases, adverts.
 */
#include "engine/display/gl/CanvasDraw.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ads/Mediation.h"
#include "engine/core/Log.h"
#include "engine/display/gl/Font.h"
#include "engine/display/gl/QuadBatch.h"
#include "engine/display/gl/TextLayout.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/video/VideoPlayer.h"

namespace engine::display {

// The items, tints, uncheckedMarks and viewOf members hold raw pointers into the world and are
// valid for one Draw; the batch, font and badTextures last across frames.
struct CanvasDraw::Impl {
  struct Item {
    const Graphic* graphic;   // or null for a video's placeholder
    float groupAlpha;         // the enclosing canvas groups' alphas, multiplied
    const Transform* where;   // the object drawn
    // While this is false, clip holds no meaningful rectangle and must not be used.
    bool clipped;
    ScreenRect clip;          // engine screen pixels: the enclosing scroll views' view rectangles
  };

  QuadBatch batch;
  Font font;
  bool ready = false;
  std::vector<Item> items;
  std::unordered_map<const Graphic*, Color> tints;  // from the selectables that target them
  std::unordered_set<std::string> badTextures;      // reported once, then drawn white
  std::unordered_set<const Graphic*> uncheckedMarks;  // toggles' check marks while off
  std::unordered_map<const Transform*, ScreenRect> viewOf;  // a scroll view's content: its view

  void Gather(const Transform& t, float alpha, bool inCanvas, bool clipped, ScreenRect clip);
  Color TextureColor(const Sprite* sprite);
  void Emit(const Item& item, float sx, float sy);
  void EmitGui(const GuiItem& item, float sx, float sy);
  void EmitAdvert(const ShownAdvert& ad, int width, int height);
};

namespace {
// Rectangles that do not overlap give a zero size, never a negative one: x ranges 0..100 and
// 150..200 give x0 = 150, x1 = 100 and so width 0.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

// Depth first in child order, so later siblings come later (on top).
void CanvasDraw::Impl::Gather(const Transform& t, float alpha, bool inCanvas, bool clipped, ScreenRect clip) {
  const GameObject* go = t.gameObject();
  // Testing activeSelf is enough, since returning here also skips the children: an inactive parent
  // hides its whole subtree.
  if (!go->IsAlive() || !go->activeSelf()) return;
  // The entry was made when the ScrollRect's object was visited, so the content must come later in
  // the walk, as a descendant does. A scroll view inside another is cut to the overlap of both
  // views.
  if (auto view = viewOf.find(&t); view != viewOf.end()) {
    clip = clipped ? Intersect(clip, view->second) : view->second;
    clipped = true;
  }
  float own = 1;
  bool ignoreParents = false;
  bool video = false;
  for (const auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    if (const auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
      // A disabled canvas ends the visit before anything is recorded for this object or its
      // children, nested canvases included.
      if (!canvas->enabled()) return;
      inCanvas = true;
    } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
      if (!group->enabled()) continue;
      own *= group->alpha();
      ignoreParents = ignoreParents || group->ignoreParentGroups;
    } else if (const auto* selectable = dynamic_cast<const Selectable*>(c.get())) {
      // Done ahead of the enabled test below, so a toggle that is off hides its mark even when the
      // toggle itself is disabled.
      if (const auto* toggle = dynamic_cast<const Toggle*>(selectable))
        if (!toggle->isOn() && toggle->graphic) uncheckedMarks.insert(toggle->graphic.get());
      // The colour tint the control holds without pointer state: normal, or disabled.
      const Graphic* target = selectable->targetGraphic.get();
      if (!selectable->enabled() || !target) continue;
      const ColorBlock& colors = selectable->colors;
      // If several selectables target one graphic, the last one visited decides its tint.
      tints[target] = (selectable->IsInteractable() ? colors.normalColor : colors.disabledColor) * colors.colorMultiplier;
    } else if (const auto* scroll = dynamic_cast<const ScrollRect*>(c.get())) {
      const RectTransform* view = scroll->viewRect();
      if (scroll->enabled() && scroll->content && view) viewOf[scroll->content->transform()] = ScreenRectOf(*view->transform());
    } else if (const auto* player = dynamic_cast<const VideoPlayer*>(c.get())) {
      video = video || (player->enabled() && player->isPlaying());
    }
  }
  // With a parent alpha of 0.5 and an own alpha of 0.8 the result is 0.4, or 0.8 when a group here
  // ignores its parents.
  alpha = ignoreParents ? own : alpha * own;
  // A playing video shows as a placeholder frame, under the UI on its own object.
  if (video) items.push_back({nullptr, alpha, &t, clipped, clip});
  if (inCanvas) {
    // A second loop is needed because a Canvas or CanvasGroup may sit after the graphic in the
    // component list, and its effect must be known before the item is recorded.
    for (const auto& c : go->components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (graphic && graphic->IsAlive() && graphic->enabled()) items.push_back({graphic, alpha, &t, clipped, clip});
    }
  }
  // Alpha and clip are passed by value, so what one child changes reaches its own descendants but
  // not its siblings.
  for (const Transform* child : t.children()) Gather(*child, alpha, inCanvas, clipped, clip);
}

// A texture is represented by its single colour, not its texels. White is the fallback because it
// leaves the product of graphic colour and tint unchanged.
Color CanvasDraw::Impl::TextureColor(const Sprite* sprite) {
  if (!sprite || sprite->texture.empty() || badTextures.count(sprite->texture)) return {1, 1, 1, 1};
  std::string error;
  const auto* texture = dynamic_cast<const Texture*>(Assets::Load(sprite->texture, typeid(Texture), error));
  if (texture) return texture->color;
  Log::Error("sprite \"" + sprite->GetName() + "\": " + error);
  badTextures.insert(sprite->texture);
  return {1, 1, 1, 1};
}

void CanvasDraw::Impl::Emit(const Item& item, float sx, float sy) {
  if (item.clipped) {
    const ScreenRect& c = item.clip;
    // Clip takes two corners while ScreenRect holds a corner and a size, hence the sums before
    // scaling.
    batch.Clip(c.x * sx, c.y * sy, (c.x + c.width) * sx, (c.y + c.height) * sy);
  } else {
    batch.NoClip();
  }
  const ScreenRect screen = ScreenRectOf(*item.where);
  const ScreenRect r{screen.x * sx, screen.y * sy, screen.width * sx, screen.height * sy};
  if (!item.graphic) {
    // No decoder: a dark frame with its name in the middle.
    if (!(item.groupAlpha > 0)) return;
    batch.AddSolid(r.x, r.y, r.x + r.width, r.y + r.height, {0.06f, 0.06f, 0.08f, item.groupAlpha});
    // The text is a sixth of the frame's height, so a 360-pixel frame gets 60-pixel text. The
    // clamp keeps the size within what Font::Atlas accepts.
    const long pixels = std::clamp<long>(std::lround(r.height / 6), 1, Font::kMaxPixelSize);
    GlyphAtlas& atlas = font.Atlas(static_cast<int>(pixels));
    const float wide = static_cast<float>(pixels) * 3;  // about the word's width
    // Only the left edge relies on the estimated width; the box is twice that wide to leave room
    // if the word runs longer.
    const ScreenRect label{r.x + (r.width - wide) / 2, r.y + (r.height - atlas.lineHeight()) / 2, wide * 2,
                           atlas.lineHeight()};
    DrawText(batch, atlas, "video", label, {0.7f, 0.7f, 0.75f, 1}, {1, 1, 1, item.groupAlpha});
    return;
  }
  const Graphic& g = *item.graphic;
  if (uncheckedMarks.count(&g)) return;
  auto tinted = tints.find(&g);
  Color tint = tinted != tints.end() ? tinted->second : Color{1, 1, 1, 1};
  tint.a *= g.GetAlpha() * item.groupAlpha;
  // Written as a negated comparison so that a NaN alpha is rejected along with zero and negative
  // ones.
  if (!(tint.a > 0)) return;
  if (const auto* image = dynamic_cast<const Image*>(&g)) {
    // Filled images fill horizontally from the left.
    const float fill = image->fillAmount();
    if (fill > 0)
      batch.AddSolid(r.x, r.y, r.x + r.width * fill, r.y + r.height, g.color * TextureColor(image->sprite.get()) * tint);
  } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
    batch.AddSolid(r.x, r.y, r.x + r.width, r.y + r.height, g.color * TextureColor(raw->texture.get()) * tint);
  } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
    // Text scales by the vertical factor alone: font size 24 with sy = 1.5 gives 36 pixels,
    // whatever sx is. Sizes that round to 0 are not drawn.
    long pixels = std::lround(static_cast<float>(text->fontSize) * sy);
    if (text->text.empty() || pixels < 1) return;
    pixels = std::min<long>(pixels, Font::kMaxPixelSize);
    // The capped size is the starting point for the fit, and the atlas is then fetched again for
    // the size that came back.
    if (text->resizeTextForBestFit) pixels = BestFitPixelSize(font.Atlas(static_cast<int>(pixels)), text->text, r);
    DrawText(batch, font.Atlas(static_cast<int>(pixels)), text->text, r, g.color, tint);
  }
}

// GUI positions run from the top of the screen; the viewport's from its bottom.
void CanvasDraw::Impl::EmitGui(const GuiItem& item, float sx, float sy) {
  batch.NoClip();
  const float x0 = item.rect.x * sx, x1 = (item.rect.x + item.rect.width) * sx;
  // On a 720-high screen with sy = 1, an item at y = 10 with height 30 covers 680..710 in the
  // viewport.
  const float y1 = (static_cast<float>(Screen::height) - item.rect.y) * sy;
  const float y0 = y1 - item.rect.height * sy;
  if (item.isLabel) {
    const int size = item.style.fontSize > 0 ? item.style.fontSize : GUI::kDefaultFontSize;
    const long pixels = std::clamp<long>(std::lround(static_cast<float>(size) * sy), 1, Font::kMaxPixelSize);
    GlyphAtlas& atlas = font.Atlas(static_cast<int>(pixels));
    // The alignment value is read as a 3 by 3 grid: the remainder by 3 picks left, centre or
    // right, the quotient top, middle or bottom. Value 5 is therefore right and middle.
    const int a = static_cast<int>(item.style.alignment);
    const float line = atlas.lineHeight();
    // Finds the longest line in code points: UTF-8 continuation bytes (10xxxxxx) are skipped, so a
    // two-byte letter counts once.
    std::size_t lines = 1, longest = 0, run = 0;
    for (unsigned char ch : item.text) {
      if (ch == '\n') {
        ++lines;
        run = 0;
      } else if ((ch & 0xC0) != 0x80) {
        longest = std::max(longest, ++run);
      }
    }
    const float wide = static_cast<float>(longest) * static_cast<float>(pixels) * 0.55f;  // about the text's width
    const float tall = static_cast<float>(lines) * line;
    const float left = a % 3 == 0 ? x0 : a % 3 == 1 ? (x0 + x1 - wide) / 2 : x1 - wide;
    // The top edge of the text block: with y0 = 100, y1 = 200 and tall = 40, the middle case gives
    // 170, so the block spans 130..170.
    const float top = a / 3 == 0 ? y1 : a / 3 == 1 ? (y0 + y1 + tall) / 2 : y0 + tall;
    // The box grows past the item's rectangle when the text needs more room, and the additional
    // glyph size in width allows for the estimate being short.
    const ScreenRect box{left, top - std::max(tall, y1 - y0), std::max(wide, x1 - x0) + static_cast<float>(pixels),
                         std::max(tall, y1 - y0)};
    DrawText(batch, atlas, item.text, box, item.style.textColor, item.color);
    return;
  }
  // An item that is not a label must carry a texture, because it is dereferenced from here on.
  const Texture& texture = *item.texture;
  const Color c = texture.color * item.color;
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float bar = std::max(1.5f, std::min(x1 - x0, y1 - y0) * 0.02f);
  switch (texture.shape) {
    case TextureShape::Fill:
      batch.AddSolid(x0, y0, x1, y1, c);
      break;
    case TextureShape::Cross:
      batch.AddSolid(x0, cy - bar / 2, x1, cy + bar / 2, c);
      batch.AddSolid(cx - bar / 2, y0, cx + bar / 2, y1, c);
      break;
    // The ring is built from 160 horizontal strips, each leaving a gap as wide as the circle's
    // chord at the strip's middle. With r = 50, a strip 30 from the centre stays open 40 to each
    // side.
    case TextureShape::Scope: {
      // Dark outside the lens, a fine cross inside it.
      const float r = std::min(x1 - x0, y1 - y0) * 0.31f;
      constexpr int kRows = 160;
      const float step = (y1 - y0) / kRows;
      for (int i = 0; i < kRows; ++i) {
        const float ya = y0 + step * static_cast<float>(i), yb = ya + step;
        const float dy = (ya + yb) / 2 - cy;
        // Strips outside the circle are filled across, which also keeps the square root below from
        // getting a negative argument.
        if (std::fabs(dy) >= r) {
          batch.AddSolid(x0, ya, x1, yb, c);
          continue;
        }
        const float half = std::sqrt(r * r - dy * dy);
        batch.AddSolid(x0, ya, cx - half, yb, c);
        batch.AddSolid(cx + half, ya, x1, yb, c);
      }
      const float fine = std::max(1.0f, bar / 4);
      batch.AddSolid(cx - r, cy - fine / 2, cx + r, cy + fine / 2, c);
      batch.AddSolid(cx - fine / 2, cy - r, cx + fine / 2, cy + r, c);
      break;
    }
  }
}

// What the mediation SDK has on screen, over everything: a framed box naming the advert's kind (a
// banner 320x50 and a medium rectangle 300x250 in a 720-high screen's units, at their place; a
// full-screen advert over the whole view).
void CanvasDraw::Impl::EmitAdvert(const ShownAdvert& ad, int width, int height) {
  batch.NoClip();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // A 1080-high view gives unit = 1.5, so a banner measures 480x75 pixels.
  const float unit = h / 720.0f;
  float bw = w, bh = h;
  if (ad.format == AdFormat::Banner) bw = 320 * unit, bh = 50 * unit;
  if (ad.format == AdFormat::MRec) bw = 300 * unit, bh = 250 * unit;
  // Positions 0..2 are the top row from left to right, 3 is the centre, 4 and 5 are middle left
  // and middle right, and 6..8 are the bottom row. A full-screen advert leaves no spare space, so
  // its position has no effect.
  const int p = static_cast<int>(ad.position);
  const int column = p == 3 ? 1 : (p < 3 ? p : (p == 4 ? 0 : (p == 5 ? 2 : p - 6)));
  const int row = p < 3 ? 0 : (p < 6 ? 1 : 2);  // 0 top
  const float x0 = column * (w - bw) / 2, y0 = (2 - row) * (h - bh) / 2;  // y up from the bottom
  const float edge = std::max(2.0f, 3 * unit);
  // The frame is a full yellow box with a smaller dark one over it, so these two calls must stay
  // in this order.
  batch.AddSolid(x0, y0, x0 + bw, y0 + bh, {0.95f, 0.8f, 0.2f, 1});
  batch.AddSolid(x0 + edge, y0 + edge, x0 + bw - edge, y0 + bh - edge, {0.12f, 0.12f, 0.16f, 1});
  // Indexed by the AdFormat value, so the names must keep that enum's order; the clamp keeps the
  // index inside the array.
  static const char* const kNames[] = {"Interstitial advert", "Rewarded advert", "App-open advert", "Banner advert",
                                       "MRec advert"};
  const std::string name = kNames[std::clamp(static_cast<int>(ad.format), 0, 4)];
  // A banner in a 720-high view gets 50 / 3, rounded to 17 pixels, while a full-screen advert
  // stops at 40.
  const long pixels = std::clamp<long>(std::lround(std::min(bh / 3, 40 * unit)), 1, Font::kMaxPixelSize);
  GlyphAtlas& atlas = font.Atlas(static_cast<int>(pixels));
  float wide = 0;  // the name's width, to centre it
  for (char ch : name)
    if (const Glyph* g = atlas.Find(static_cast<char32_t>(ch))) wide += g->advance;
  // A name too wide to centre starts two edge widths inside the box instead of spilling over its
  // left side.
  const float left = x0 + std::max(edge * 2, (bw - wide) / 2);
  const ScreenRect box{left, y0 + (bh - atlas.lineHeight()) / 2, x0 + bw - edge * 2 - left, atlas.lineHeight()};
  DrawText(batch, atlas, name, box, {1, 1, 0.85f, 1}, {1, 1, 1, 1});
}

CanvasDraw::CanvasDraw() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
CanvasDraw::~CanvasDraw() = default;

bool CanvasDraw::Init(const std::string& fontFile, std::string& error) {
  // Cleared first, so that Draw does nothing after a failed Init, even if an earlier one
  // succeeded.
  impl_->ready = false;
  if (!impl_->batch.Init(error)) return false;
  if (!impl_->font.Load(fontFile.empty() ? std::string(KESTREL_FONT_FILE) : fontFile, error)) return false;
  impl_->ready = true;
  return true;
}

void CanvasDraw::Draw(World& world, int width, int height) {
  Impl& d = *impl_;
  // The Screen sizes are divisors below, so they must be positive as well.
  if (!d.ready || width <= 0 || height <= 0 || Screen::width <= 0 || Screen::height <= 0) return;
  // Pointers left from the last frame could name objects that are gone, or match new ones at the
  // same address.
  d.items.clear();
  d.tints.clear();
  d.uncheckedMarks.clear();
  d.viewOf.clear();
  const auto gatherScene = [&](const Scene* scene) {
    if (!scene || !scene->isLoaded()) return;
    for (const GameObject* root : scene->GetRootGameObjects()) d.Gather(*root->transform(), 1, false, false, {});
  };
  for (const auto& scene : world.scenes()) gatherScene(scene.get());
  // Gathered last, so its canvases lie over those of the ordinary scenes.
  gatherScene(world.dontDestroyOnLoadScene());

  // The two factors are independent: a 1280x720 screen in a 1920x720 viewport is stretched by 1.5
  // across and 1 upwards.
  const float sx = static_cast<float>(width) / static_cast<float>(Screen::width);
  const float sy = static_cast<float>(height) / static_cast<float>(Screen::height);
  // Comes before any text is added, since it may drop atlases whose textures queued quads would
  // refer to.
  d.font.BeginFrame();
  d.batch.Begin(width, height);
  // The GUI pass lies under the canvases: a scope's dark ring must not hide the HUD's buttons.
  for (const GuiItem& item : GUI::RunPass()) d.EmitGui(item, sx, sy);
  for (const Impl::Item& item : d.items) d.Emit(item, sx, sy);
  for (const ShownAdvert& ad : Mediation::Shown()) d.EmitAdvert(ad, width, height);
  d.batch.Flush();
}

}  // namespace engine::display
