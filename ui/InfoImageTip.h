#pragma once
#include <string>
#include <vector>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class TextBase;
}  // namespace engine

// The paged picture tip of the new-player guide: one text term and one picture per page.
// The game pauses while it is open.
class InfoImageTip : public engine::Component {
 public:
  engine::Ref<engine::TextBase> myDes;
  engine::Ref<engine::Image> myImage;
  engine::Ref<engine::Button> btn_Next;
  // The animated hand hint; optional.
  engine::Ref<engine::GameObject> battleClickAction;
  std::vector<std::string> deses;
  std::vector<engine::Sprite> sprites;

  // Shows the first page of the tip the guide knows by _id (-1: none to record), with the
  // hand hint playing clickActionName (empty: no hint).
  virtual void CallMe(int _id, const std::string& clickActionName);
  // The next page; past the last one the tip closes and is recorded as seen.
  void BtnNext();

  int getID() const { return _getID; }
  const std::string& clickAction() const { return clickActionName_; }
  // Shown and holding the game's pause.
  bool pausedByMe() const { return pausedByMe_; }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void ShowPage(std::size_t page);
  void Close();

  int _getID = -1;
  int _next = 1;
  std::string clickActionName_;
  // This tip set the pause flag and has not cleared it yet.
  bool pausedByMe_ = false;
};
