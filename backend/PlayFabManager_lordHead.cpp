// The lord head chosen in the avatar bag, uploaded when the settings page closes.
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"

void PlayFabManager::SaveToServer_LordHeadID() {
  if (lordHeadID.empty()) return;
  const std::string sent = lordHeadID;
  engine::Ref<PlayFabManager> self(this);
  ExecuteCloudScript(
      "ChangeLordHead", {{"rc_newID", sent}},
      [self, sent](const CloudResult& result) {
        if (result && *result == Json("1")) {
          engine::Debug::Log("保存最新[玩家头像]到服务器！");
          // A head chosen again while this one was on its way stays pending.
          if (self && self->lordHeadID == sent) self->lordHeadID.clear();
          return;
        }
        engine::Debug::Log("失败：最新[玩家头像]到服务返回为false");
      },
      [](const BackendError&) { engine::Debug::Log("链接失败！"); });
}
