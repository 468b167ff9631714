#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "ui/UIBlurManager.h"

// The blur effect on the blur camera: each time it is enabled it takes one blurred,
// down-sampled snapshot of what the camera sees, hands it to `im_BG` and disables itself.
class UIBlurSet : public UIBlurManager {
 public:
  // A temporary render texture, by name and size.
  struct RenderTexture {
    std::string name;
    int width = 0, height = 0;
  };

  static constexpr const char* _BlurSize = "_BlurSize";

  engine::Ref<engine::RawImage> im_BG;
  std::optional<RenderTexture> buffer0;
  int iterations = 3;
  float blurSize = 0.6f;
  int downSample = 2;

  // The blur sizes of the last snapshot's passes, in order.
  std::vector<float> lastPassSizes;

  // Whether a snapshot can be made at all (a usable shader and a target image).
  bool CanTakeSnapshot();
  void ReleaseBuffer() { buffer0.reset(); }

 protected:
  // The camera has rendered: this is where the image effect runs.
  void LateUpdate() override;

 private:
  void RenderImage(int sourceWidth, int sourceHeight);
  int taken_ = 0;
};
