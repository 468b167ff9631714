/*
 * Switches the listed objects off once, at start, if the internal-test flag is set.
 */
#include "backend/InterneTestHide.h"

#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"

void InterneTestHide::Start() {
  if (!PlayFabManager::b_isInterneTest) return;
  for (auto& obj : hideObjs)
    if (obj) obj->SetActive(false);
}
