#pragma once
#include <string>
#include <vector>

#include "engine/core/AssetRefs.h"
#include "engine/core/Component.h"

// The paged picture tip of the new-player guide: one text term and one picture per page.
class InfoImageTip : public engine::Component {
 public:
  std::vector<std::string> deses;
  std::vector<engine::Sprite> sprites;

  // Shows the tip with the id the guide knows it by, and the hand hint's trigger.
  virtual void CallMe(int _id, const std::string& clickActionName);

  int getID() const { return _getID; }
  const std::string& clickAction() const { return clickActionName_; }

 private:
  int _getID = -1;
  std::string clickActionName_;
};
