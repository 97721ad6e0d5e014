/*
 * Measures how legible the drawn texts are: their size in window pixels and their lowest contrast
 * with what lies behind them. Sample gathers glyph boxes and colours through Collect, then has
 * Draw picture the same frame without texts and with them in a mask colour. Fold walks each
 * glyph's box, takes the pixels that show the mask, and works out the contrast there from the bare
 * picture. Results build up over samples under path and text, keeping the worst values. Draw
 * changes the live texts for its picture and puts them back before it returns.
 */
#include "tests/render/TextAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/GroupFader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/UiText.h"

namespace StackstepTests {

namespace {

// Boxes are kept in layout units, and this height turns them into pixels: a window 960 rows high
// has 0.5 pixels a unit, so a 40-unit em is 20 pixels.
constexpr float LAYOUT_HEIGHT = 1920.0f;
// Below this a text is fading out of sight, not meant to be read.
constexpr float MIN_ALPHA = 0.05f;
// No art of the game is this colour: a pixel of it in the picture is a text's.
constexpr Engine::Color MASK{1.0f, 0.0f, 1.0f, 1.0f};

// In layout units with y down, so minY is the upper edge. Clipping may leave min beyond max, which
// Fold's pixel loops treat as empty.
struct Box {
  float minX, minY, maxX, maxY;
};

// Where a text's layout (top-left origin, y down) lands: what the renderer maps glyphs through.
struct Place {
  Engine::Vector2 origin{};
  Engine::Vector2 xAxis{};
  Engine::Vector2 yAxis{};
};

// Red goes in the top byte and alpha is always 255, the order Channel reads. The clamp keeps a
// value outside 0 to 255 from spilling into its neighbour's byte.
std::uint32_t Pack(int r, int g, int b) {
  const auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
  return c(r) << 24 | c(g) << 16 | c(b) << 8 | 0xffu;
}

int Channel(std::uint32_t rgba, int i) {
  return static_cast<int>((rgba >> (24 - 8 * i)) & 0xffu);
}

// Relative luminance, 0 for black to 1 for white: each sRGB channel is made linear before it is
// weighted, as the weights hold only for linear light.
double Luminance(std::uint32_t rgba) {
  double sum = 0.0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double s = Channel(rgba, i) / 255.0;
    sum += weights[i] * (s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4));
  }
  return sum;
}

// Blends the stored channel values without making them linear first: black at alpha 0.5 over white
// gives 127.5, rounded to 128.
std::uint32_t Over(Engine::Color c, std::uint32_t background) {
  const auto mix = [&](float value, int i) {
    return static_cast<int>(std::lround(value * 255.0f * c.a + Channel(background, i) * (1 - c.a)));
  };
  return Pack(mix(c.r, 0), mix(c.g, 1), mix(c.b, 2));
}

// The mask colour at nearly full strength: the game screen's vignette darkens it a little,
// while a dim layer or a glyph's soft edge takes it well away.
bool IsMask(std::uint32_t rgba) {
  const int r = Channel(rgba, 0);
  const int g = Channel(rgba, 1);
  const int b = Channel(rgba, 2);
  // A glyph edge covering half a pixel over white gives about (255, 128, 255) and fails on green;
  // over black it gives (128, 0, 128) and fails on red and blue.
  return r > 170 && b > 170 && g < 40;
}

std::string PathOf(const Engine::SceneObject& object) {
  std::string path = object.Name();
  for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    path = t->Object().Name() + "/" + path;
  return path;
}

// The clip rectangle of the scroll area a text sits in, in layout units.
std::optional<Box> ClipOf(const Engine::SceneObject& object) {
  // The walk starts at the object itself, and the nearest scroll area that has a RectTransform
  // decides; areas further out are not consulted. No value means the text is not clipped.
  for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const Engine::SceneObject& above = t->Object();
    if (!above.GetComponent<Engine::ScrollArea>()) continue;
    if (const auto* rect = above.GetComponent<Engine::RectTransform>()) {
      const Engine::UiRect r = rect->LayoutRect();
      return Box{r.x, r.y, r.x + r.width, r.y + r.height};
    }
  }
  return std::nullopt;
}

// A world text that only repeats its parent's, a step behind it, is that text's shadow.
bool IsShadow(const Engine::TextRenderer& text) {
  const Engine::Transform* parent = text.Object().GetTransform().Parent();
  if (!parent) return false;
  const auto* above = parent->Object().GetComponent<Engine::TextRenderer>();
  return above && above->GetText() == text.GetText();
}

// Maps all four corners, not just two, because a world text may be turned; the result is the
// upright box around them. The inverted start values let the first corner set every side.
Box Bounds(const Place& place, Engine::Vector2 min, Engine::Vector2 max,
           const std::function<Engine::Vector2(Engine::Vector2)>& toLayout) {
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Engine::Vector2 corner : {min, max, Engine::Vector2{min.x, max.y}, {max.x, min.y}}) {
    const Engine::Vector2 p =
        toLayout(place.origin + place.xAxis * corner.x + place.yAxis * corner.y);
    box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
           std::max(box.maxY, p.y)};
  }
  return box;
}

}  // namespace

// The colour already has tint and fades multiplied in, so Fold can lay it straight over the
// background.
struct TextAudit::Glyph {
  Box box;
  Engine::Color color;
};

// The source pointer is the text component itself and is what Draw looks up in its lit set. The
// key joins path and text, so an object whose text changes gets a separate result for each
// wording.
struct TextAudit::Found {
  const void* source = nullptr;
  std::string key;
  std::string path;
  std::string text;
  float pixelSize = 0.0f;
  std::optional<Box> clip;
  std::vector<Glyph> glyphs;
};

TextAudit::TextAudit(Engine::Runtime& runtime, std::filesystem::path scratch)
    : runtime(runtime), scratch(std::move(scratch)) {}

// Brings UI texts and world texts to the same form, glyph boxes in layout units, so that overlap
// tests and Fold need not tell them apart. Texts without a single visible glyph are left out.
std::vector<TextAudit::Found> TextAudit::Collect() const {
  const Engine::World& world = runtime.GetWorld();
  const float pixelsPerUnit = static_cast<float>(Engine::Screen::WindowSize().y) / LAYOUT_HEIGHT;
  std::vector<Found> found;
  const auto glyphsOf = [](const Engine::TextLayoutResult& layout,
                           const Engine::TextAnimator& animator, Engine::Color base,
                           Engine::Color multiply, const Place& place, const auto& toLayout) {
    std::vector<Glyph> glyphs;
    for (std::size_t i = 0; i < layout.chars.size(); ++i) {
      const Engine::LaidOutChar& ch = layout.chars[i];
      if (!ch.visible) continue;
      const Engine::TextAnimator::CharState& state = animator.State(static_cast<int>(i));
      // A character's own colour replaces the text's colour, while the multiplier applies to both.
      // With alpha 0.5 and a multiplier of 0.08 the glyph ends at 0.04, under MIN_ALPHA, and is
      // dropped.
      Engine::Color c = state.hasColor ? state.color : base;
      c = {c.r * multiply.r, c.g * multiply.g, c.b * multiply.b, c.a * multiply.a};
      const Engine::Vector2 centre = ch.Center();
      // Layout y runs down, so the animator's vertical offset changes sign. Scaling is done about
      // the glyph's own centre, and the shift is added afterwards, unscaled.
      const Engine::Vector2 shift{state.offset.x, -state.offset.y};
      const auto scaled = [&](Engine::Vector2 p) {
        return centre +
               Engine::Vector2{(p.x - centre.x) * state.scale.x, (p.y - centre.y) * state.scale.y} +
               shift;
      };
      if (c.a < MIN_ALPHA) continue;
      glyphs.push_back({Bounds(place, scaled(ch.min), scaled(ch.max), toLayout), c});
    }
    return glyphs;
  };

  for (const Engine::UiText* text : world.FindComponents<Engine::UiText>()) {
    const Engine::RectTransform* rect = text->Rect();
    if (!text->IsActiveAndEnabled() || text->GetText().empty() || !rect) continue;
    const Engine::UiRect local = rect->Rect();
    const Engine::Vector2 scale = rect->CanvasScale();
    Place place;
    // The rect's local y runs up, so its top edge is y plus height; that corner is the origin of
    // the text layout, whose y runs down.
    place.origin = rect->LocalToLayout({local.x, local.y + local.height});
    place.xAxis = {scale.x, 0.0f};
    place.yAxis = {0.0f, scale.y};
    const Engine::Color tint = text->GetTint();
    const float group = Engine::GroupFader::EffectiveAlpha(text->Object());
    Found f;
    f.source = text;
    f.path = PathOf(text->Object());
    f.text = text->GetText();
    f.key = f.path + "|" + f.text;
    f.pixelSize = text->GetFontSize() * scale.y * pixelsPerUnit;
    f.clip = ClipOf(text->Object());
    // UI boxes come out of Place in layout units already, so the last mapping returns the point
    // unchanged.
    f.glyphs = glyphsOf(text->Layout(), text->Animator(), text->GetColor(),
                        {tint.r, tint.g, tint.b, tint.a * group}, place,
                        [](Engine::Vector2 p) { return p; });
    if (!f.glyphs.empty()) found.push_back(std::move(f));
  }

  const Engine::Camera* camera = Engine::Camera::Main();
  for (const Engine::TextRenderer* text : world.FindComponents<Engine::TextRenderer>()) {
    if (!camera || !text->IsActiveAndEnabled() || text->GetText().empty() || IsShadow(*text))
      continue;
    const Engine::Transform& t = text->Object().GetTransform();
    const Engine::Vector2 boxSize = text->GetBoxSize();
    const auto point = [&t](float x, float y) {
      const Engine::Vector3 p = t.TransformPoint({x, y, 0});
      return Engine::Vector2{p.x, p.y};
    };
    Place place;
    // The text box is centred on its transform, so the layout's origin lies half a width left and
    // half a height up.
    place.origin = point(-boxSize.x * 0.5f, boxSize.y * 0.5f);
    // Each axis is the difference between two transformed points one local unit apart, so it
    // carries the transform's rotation and scale. The y axis steps down, as the layout does.
    place.xAxis = point(-boxSize.x * 0.5f + 1.0f, boxSize.y * 0.5f) - place.origin;
    place.yAxis = point(-boxSize.x * 0.5f, boxSize.y * 0.5f - 1.0f) - place.origin;
    const auto toLayout = [camera](Engine::Vector2 p) {
      return camera->WorldToLayout({p.x, p.y, 0.0f});
    };
    // The em's height on screen: from the box's top edge one em down.
    const float emLayout =
        std::abs(toLayout(place.origin).y - toLayout(place.origin + place.yAxis * 1.0f).y) *
        text->GetStyle().Size;
    Found f;
    f.source = text;
    f.path = PathOf(text->Object());
    f.text = text->GetText();
    f.key = f.path + "|" + f.text;
    f.pixelSize = emLayout * pixelsPerUnit;
    f.glyphs = glyphsOf(text->Layout(), text->Animator(), text->GetColor(), Engine::Color::White(),
                        place, toLayout);
    if (!f.glyphs.empty()) found.push_back(std::move(f));
  }
  return found;
}

// Renders the frame with the texts in lit painted in the mask colour and the other texts hidden;
// an empty set gives the bare background. Returns no value when the screenshot can't be saved or
// loaded.
std::optional<Engine::PixelImage> TextAudit::Draw(const std::set<const void*>& lit) {
  Engine::World& world = runtime.GetWorld();
  Engine::Platform& platform = runtime.GetPlatform();
  struct Saved {
    Engine::Color color;
    Engine::Color tint;
    // A full copy, because paint overwrites the colours that single characters carry.
    Engine::TextAnimator animator;
  };
  // What is drawn stays drawn, what is not stays away.
  const auto strength = [](float alpha) {
    // Alpha becomes 0 or 1, nothing between: a text drawn at half strength would mix with the
    // background and no longer pass IsMask.
    return Engine::Color{MASK.r, MASK.g, MASK.b, alpha < MIN_ALPHA ? 0.0f : 1.0f};
  };
  const auto paint = [&strength](auto& text) {
    text.SetColor(strength(text.GetColor().a));
    Engine::TextAnimator& animator = text.Animator();
    // Characters with a colour of their own ignore the text's colour, so each must be painted too.
    for (int i = 0; i < animator.CharacterCount(); ++i)
      if (animator.State(i).hasColor) animator.SetCharColor(i, strength(animator.State(i).color.a));
  };
  std::vector<std::pair<Engine::UiText*, Saved>> uiTexts;
  for (Engine::UiText* text : world.FindComponents<Engine::UiText>()) {
    uiTexts.emplace_back(text, Saved{text->GetColor(), text->GetTint(), text->Animator()});
    if (lit.count(text)) {
      paint(*text);
      // The tint's colour goes to white so that it can't shift the mask colour; only whether it
      // shows at all is kept.
      text->SetTint({1.0f, 1.0f, 1.0f, strength(text->GetTint().a).a});
    } else {
      // The tint multiplies even the colours characters carry of their own.
      text->SetTint({1.0f, 1.0f, 1.0f, 0.0f});
    }
  }
  std::vector<std::pair<Engine::TextRenderer*, Saved>> worldTexts;
  for (Engine::TextRenderer* text : world.FindComponents<Engine::TextRenderer>()) {
    // Shadows are neither painted nor hidden, so they count as part of the background. Skipping
    // disabled texts also means that each recorded one was enabled, which is why the restore below
    // can enable them all.
    if (!text->Enabled() || IsShadow(*text)) continue;
    worldTexts.emplace_back(text, Saved{text->GetColor(), {}, text->Animator()});
    if (lit.count(text))
      paint(*text);
    else
      text->SetEnabled(false);
  }
  platform.RenderFrame(world);
  const std::string path = (scratch / "audit.png").string();
  const bool saved = platform.SaveScreenshot(path);
  // Restoring comes before the check of the screenshot, so a failed save still leaves the texts as
  // they were.
  for (auto& [text, before] : uiTexts) {
    text->SetColor(before.color);
    text->SetTint(before.tint);
    text->Animator() = before.animator;
  }
  for (auto& [text, before] : worldTexts) {
    text->SetColor(before.color);
    text->Animator() = before.animator;
    text->SetEnabled(true);
  }
  if (!saved) return std::nullopt;
  return Engine::PixelImage::LoadPng(path);
}

// Adds the texts showing at this moment to the results. The bare and mask pictures must show the
// same frame, since Fold compares them pixel by pixel.
void TextAudit::Sample() {
  runtime.GetPlatform().KeepFramesReadable(true);
  const std::vector<Found> found = Collect();
  std::set<const void*> all;
  for (const Found& f : found) all.insert(f.source);
  const auto bare = Draw({});
  const auto mask = Draw(all);
  ASSERT_TRUE(bare && mask);
  // The picture as it was, for whatever looks at the window next.
  runtime.GetPlatform().RenderFrame(runtime.GetWorld());
  const auto overlap = [](const Found& a, const Found& b) {
    for (const Glyph& g : a.glyphs)
      for (const Glyph& h : b.glyphs)
        if (g.box.minX < h.box.maxX && h.box.minX < g.box.maxX && g.box.minY < h.box.maxY &&
            h.box.minY < g.box.maxY)
          return true;
    return false;
  };
  // Where two texts' glyphs overlap (a window's text over a screen's), the shared picture
  // cannot tell whose a lit pixel is: such a text is drawn lit apart from the texts it overlaps,
  // in groups of texts that overlap none of each other, so a crowded window costs a few pictures
  // rather than one a text.
  std::vector<std::vector<const Found*>> groups;
  // The groups hold pointers into found, so that vector must not change until the last group is
  // folded.
  for (const Found& f : found) {
    bool alone = true;
    for (const Found& other : found) alone &= &other == &f || !overlap(f, other);
    if (alone) {
      Fold(f, *mask, *bare);
      continue;
    }
    bool placed = false;
    // The first group that fits takes the text. If A overlaps B and B overlaps C, but A and C are
    // apart, the groups are A with C, and B: two more pictures.
    for (std::vector<const Found*>& group : groups) {
      bool apart = true;
      for (const Found* member : group) apart &= !overlap(f, *member);
      if (apart) {
        group.push_back(&f);
        placed = true;
        break;
      }
    }
    if (!placed) groups.push_back({&f});
  }
  for (const std::vector<const Found*>& group : groups) {
    std::set<const void*> lit;
    for (const Found* member : group) lit.insert(member->source);
    const auto own = Draw(lit);
    ASSERT_TRUE(own);
    for (const Found* member : group) Fold(*member, *own, *bare);
  }
}

// Finds the text's worst contrast in this sample and merges it into the results. The mask only
// tells where the text shows; the drawn colour is computed from the glyph's colour over the bare
// pixel, so soft glyph edges don't lower the ratio.
void TextAudit::Fold(const Found& found, const Engine::PixelImage& mask,
                     const Engine::PixelImage& bare) {
  const float pixelsPerUnit = static_cast<float>(mask.Height) / LAYOUT_HEIGHT;
  bool seen = false;
  AuditedText worst;
  worst.contrast = 1e9;
  for (const Glyph& glyph : found.glyphs) {
    Box box = glyph.box;
    if (found.clip) {
      box = {std::max(box.minX, found.clip->minX), std::max(box.minY, found.clip->minY),
             std::min(box.maxX, found.clip->maxX), std::min(box.maxY, found.clip->maxY)};
    }
    // Rounds outward to whole pixels and stays inside the picture: at 0.5 pixels a unit, 100.5 to
    // 130 becomes columns 50 to 64. A glyph wholly clipped away gives an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.minX * pixelsPerUnit)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.minY * pixelsPerUnit)));
    const int x1 = std::min(mask.Width, static_cast<int>(std::ceil(box.maxX * pixelsPerUnit)));
    const int y1 = std::min(mask.Height, static_cast<int>(std::ceil(box.maxY * pixelsPerUnit)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!IsMask(mask.Rgba(x, y))) continue;
        seen = true;
        const std::uint32_t behind = bare.Rgba(x, y);
        const std::uint32_t drawn = Over(glyph.color, behind);
        const double ratio = Contrast(drawn, behind);
        if (ratio < worst.contrast) {
          worst.contrast = ratio;
          worst.at = {x, y};
          worst.background = behind;
          worst.drawn = drawn;
        }
      }
    }
  }
  // A text with no mask pixel, because it is covered or scrolled out of view, adds nothing to the
  // results.
  if (!seen) return;
  auto [it, added] = results.try_emplace(found.key);
  AuditedText& r = it->second;
  if (added) {
    order.push_back(found.key);
    r = worst;
    r.path = found.path;
    r.text = found.text;
    r.pixelSize = found.pixelSize;
    return;
  }
  // Size and contrast are lowered separately, so the two may come from different samples. Position
  // and colours move together with the contrast they explain.
  r.pixelSize = std::min(r.pixelSize, found.pixelSize);
  if (worst.contrast < r.contrast) {
    r.contrast = worst.contrast;
    r.at = worst.at;
    r.background = worst.background;
    r.drawn = worst.drawn;
  }
}

// Follows the order in which texts were first seen, not the order of the keys.
std::vector<AuditedText> TextAudit::Results() const {
  std::vector<AuditedText> out;
  for (const std::string& key : order) out.push_back(results.at(key));
  return out;
}

// The order of the arguments does not matter. Equal colours give 1, and white against black gives
// 1.05 / 0.05 = 21, far below the 1e9 that Fold starts from.
double TextAudit::Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace StackstepTests
