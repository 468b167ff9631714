#include "ui/InfoImageTip.h"

void InfoImageTip::CallMe(int _id, const std::string& clickActionName) {
  _getID = _id;
  clickActionName_ = clickActionName;
}
