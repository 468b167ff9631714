#pragma once

namespace engine {

class RectTransform;

// Layout groups and size fitters recompute child rectangles when something under them
// changed: a change marks the layout dirty and the rebuild runs before pointer input and at
// the end of the frame (or at once on request).
struct LayoutRebuilder {
  static void MarkDirty();
  static void MarkLayoutForRebuild(RectTransform*) { MarkDirty(); }
  static bool dirty();
  static void RebuildIfDirty();
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
