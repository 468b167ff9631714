/*
 * Works out what widgets need from their surroundings: canvas, group alpha, text size estimates,
 * and the mapping from screen points to rectangles. The lookups walk up the transform parents on
 * each call and store nothing, so a change in the hierarchy counts at once. Hit tests build on one
 * another: a ray from the screen point meets the rectangle's plane, the hit turns into local
 * coordinates, and these are compared with the rectangle.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

float Graphic::groupAlpha() const {
  float a = 1;
  for (Transform* t = transform(); t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    a *= g->alpha;
    // This group's own alpha is already in the product; only the groups above are left out. 0.5
    // under 0.8 gives 0.4, or 0.5 with ignoreParentGroups on the inner one.
    if (g->ignoreParentGroups) break;
  }
  return a;
}

bool Graphic::ContainsScreenPoint(const Vector2& p, const Camera* cam) const {
  RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, p, cam)) return false;
  // Starts at the parent, so a mask on this object does not clip the object itself.
  for (Transform* t = rt->parent(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    auto* m = go->GetComponent<Mask>();
    auto* m2 = go->GetComponent<RectMask2D>();
    bool masks = (m && m->isActiveAndEnabled()) || (m2 && m2->isActiveAndEnabled());
    if (!masks) continue;
    auto* mrt = dynamic_cast<RectTransform*>(t);
    if (mrt && !RectTransformUtility::RectangleContainsScreenPoint(mrt, p, cam)) return false;
  }
  return true;
}

void Image::SetNativeSize() {
  if (auto* rt = rectTransform(); rt && hasSprite() && sprite.width > 0 && sprite.height > 0)
    rt->SetSizeDelta({sprite.width, sprite.height});
}

void TextBase::SetText(std::string t) {
  // Equal text returns early and so asks for no new layout.
  if (t == text_) return;
  text_ = std::move(t);
  LayoutRebuilder::MarkDirty();
}

// Drops the known tags and keeps the rest: an unknown tag, an empty pair of brackets or a lone
// opening bracket shows as written.
std::string TextBase::parsedText() const {
  if (!richTextEnabled()) return text_;
  std::string out;
  out.reserve(text_.size());
  static constexpr std::string_view kNoParse = "<noparse>", kNoParseEnd = "</noparse>";
  for (std::size_t i = 0; i < text_.size(); ++i) {
    // Everything up to the closing noparse tag (or the end) shows as written.
    if (std::string_view(text_).substr(i, kNoParse.size()) == kNoParse) {
      const std::size_t from = i + kNoParse.size();
      const std::size_t end = std::min(text_.find(kNoParseEnd, from), text_.size());
      out.append(text_, from, end - from);
      // Lands on the last byte of the closing tag, as the loop adds 1. Without a closing tag i
      // becomes the size and the loop ends.
      i = end == text_.size() ? end : end + kNoParseEnd.size() - 1;
      continue;
    }
    if (text_[i] == '<') {
      std::size_t close = text_.find('>', i);
      if (close != std::string::npos && close > i + 1) {
        std::string_view tag(text_.data() + i + 1, close - i - 1);
        if (tag[0] == '/') tag.remove_prefix(1);
        bool known = false;
        static const char* kTags[] = {"b", "i", "u", "s", "color", "size", "material", "quad", "sup", "sub",
                                      "font", "mark", "alpha", "align", "sprite", "link", "voffset", "cspace"};
        for (const char* k : kTags) {
          std::size_t n = std::char_traits<char>::length(k);
          // The name must be whole: size=20 matches size, while bold does not match b.
          if (tag.substr(0, n) == k && (tag.size() == n || tag[n] == '=' || tag[n] == ' ')) known = true;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    out.push_back(text_[i]);
  }
  return out;
}

namespace {
// Rough glyph advance: narrow for single-byte characters, square for the rest.
float LineWidth(std::string_view line, int fontSize) {
  // Counts characters, not bytes: at font size 20, two ASCII letters and one Chinese character
  // give 10 + 10 + 20 = 40.
  float w = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto c = static_cast<unsigned char>(line[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    w += c < 0x80 ? fontSize * 0.5f : static_cast<float>(fontSize);
  }
  return w;
}
}  // namespace

float TextBase::preferredWidth() const {
  std::string s = parsedText();
  std::istringstream in(s);
  std::string line;
  float w = 0;
  while (std::getline(in, line)) w = std::max(w, LineWidth(line, fontSize));
  return w;
}

float TextBase::preferredHeight() const {
  std::string s = parsedText();
  if (s.empty()) return 0;
  float width = 0;
  if (auto* rt = rectTransform()) width = rt->rect().width;
  std::istringstream in(s);
  std::string line;
  int lines = 0;
  while (std::getline(in, line)) {
    float lw = LineWidth(line, fontSize);
    int n = 1;
    // An estimate by width that ignores word breaks: a line of 250 in a width of 100 takes
    // ceil(2.5) = 3 lines.
    if (horizontalOverflow == WrapMode::Wrap && width > 0 && lw > width) n = static_cast<int>(std::ceil(lw / width));
    lines += n;
  }
  // getline gives no empty line after a final newline, so the one it opens is added here.
  if (!s.empty() && s.back() == '\n') ++lines;
  return lines * fontSize * 1.15f * lineSpacing;
}

// ---- RectTransformUtility

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& p,
                                                              const Camera* cam, Vector3& world) {
  if (!rect) return false;
  // Without a camera, world units are pixels and the ray runs forward from z = -100000; a plane
  // behind that start is missed.
  Ray ray = cam ? cam->ScreenPointToRay({p.x, p.y, 0}) : Ray({p.x, p.y, -100000.0f}, Vector3::forward());
  Plane plane(rect->rotation() * Vector3::back(), rect->position());
  float enter = 0;
  float vdot = Vector3::Dot(ray.direction, plane.normal);
  // A ray parallel to the plane never meets it, and the division below needs a vdot well away from
  // 0. On a false return world is left as it was.
  if (std::fabs(vdot) < 1e-8f) return false;
  enter = (-Vector3::Dot(ray.origin, plane.normal) - plane.distance) / vdot;
  if (enter < 0) return false;
  world = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& p,
                                                              const Camera* cam, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, p, cam, world)) return false;
  rect->ForceUpdateRectTransforms();
  Vector3 l = rect->InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& p,
                                                        const Camera* cam) {
  // A rectangle scaled to nothing covers no point (its inverse would map every point inside).
  const Vector3 scale = rect->lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, p, cam, local)) return false;
  Rect r = rect->rect();
  // Edges count as inside, so a point on the border shared by two rectangles hits both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  // Matches the overlay placement of a canvas, where world x and y are screen pixels.
  if (!cam) return {world.x, world.y};
  Vector3 s = cam->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace engine
