#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/ui/Graphic.h"

// The announcement panel: the server's notice text under a title picture
// downloaded from a web address once, then reused.
class UI_PostManger : public engine::Component {
 public:
  static constexpr float kHeightPerCharacter = 3.35f;
  inline static UI_PostManger* me = nullptr;

  engine::Ref<engine::TextBase> tx_title, tx_content;
  engine::Ref<engine::Image> im_postTitle;
  std::string url_image;
  std::optional<engine::Sprite> saveSprite;

  void CallMe(const std::string& type);

 protected:
  void Awake() override { me = this; }
  void OnDestroy() override;

 private:
  void DownloadImage();
  void OnImage(engine::HttpRequest& request);
  std::shared_ptr<engine::HttpRequest> download_;

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
