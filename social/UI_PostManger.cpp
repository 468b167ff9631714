/*
 * Shows the notice panel and fetches its title picture when first needed. CallMe writes the texts,
 * then uses saveSprite or starts DownloadImage, whose answer reaches OnImage later and sets the
 * picture itself. Only a decoded picture is kept, so after a failure the next CallMe asks again.
 */
#include "social/UI_PostManger.h"

#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/render/ImageSprite.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

void UI_PostManger::OnDestroy() {
  if (me == this) me = nullptr;
  if (download_) {
    // Cleared before Abort so that ending the request cannot call back into a panel that is being
    // destroyed.
    download_->completed = nullptr;
    download_->Abort();
  }
}

void UI_PostManger::CallMe(const std::string& type) {
  if (!LobbyManager::me && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  if (type != "postContent") return;
  if (tx_title) tx_title->SetText(LG::St("L_gonggao"));
  if (tx_content && PlayFabManager::me && PlayFabManager::me->dic_postType_content.ContainsKey("postContent"))
    tx_content->SetText(PlayFabManager::me->dic_postType_content["postContent"]);
  if (!url_image.empty()) {
    if (saveSprite) {
      if (im_postTitle) im_postTitle->sprite = *saveSprite;
    } else {
      DownloadImage();
    }
  }
  if (!tx_content) return;
  // The height is estimated from characters, not bytes, so a Chinese character counts once: 200
  // characters give 200 * 3.35 = 670. The width stays as it was.
  if (auto* rect = tx_content->rectTransform()) {
    const float height = float(engine::text::CodePointCount(tx_content->text())) * kHeightPerCharacter;
    rect->SetSizeDelta({rect->sizeDelta().x, height});
  }
}

void UI_PostManger::DownloadImage() {
  if (download_) return;  // one at a time; a failed one is tried again at the next opening
  engine::Ref<UI_PostManger> self(this);
  download_ = engine::Http::Get(url_image);
  download_->completed = [self](engine::HttpRequest& r) {
    if (self) self->OnImage(r);
  };
}

void UI_PostManger::OnImage(engine::HttpRequest& request) {
  download_.reset();
  if (!request.ok()) {
    engine::Debug::LogWarning("公告图片下载失败：" + url_image + " " + request.error());
    return;
  }
  auto sprite = engine::SpriteFromImageBytes(request.data(), "postTitle");
  if (!sprite) {
    engine::Debug::LogWarning("公告图片不是 PNG 或 JPEG 图片：" + url_image);
    return;
  }
  saveSprite = std::move(sprite);
  if (im_postTitle) im_postTitle->sprite = *saveSprite;
}
