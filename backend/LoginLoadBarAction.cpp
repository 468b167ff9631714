#include "backend/LoginLoadBarAction.h"

LoginLoadBarAction::LoginLoadBarAction()
    : listS{"正在加载界面...", "正在加载场景...", "正在加载角色...", "正在读取数据...", "正在进行部署..."} {
  receivesFrameCallbacks_ = false;
}

void LoginLoadBarAction::ShowNext() {
  if (_id < 0 || _id >= static_cast<int>(listS.size())) _id = 0;
  if (listS.empty()) return;
  if (tx_des) tx_des->SetText(listS[static_cast<std::size_t>(_id)]);
  ++_id;
}
