#pragma once

namespace platform {

enum class Ease {
  Unset, Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce
};

enum class LoopType { Restart, Yoyo, Incremental };

// Eased progress for t in [0, 1]: 0 at 0, 1 at 1 (elastic and back overshoot between).
float Evaluate(Ease ease, float t);

}  // namespace platform
