#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The lock over a lobby feature: it stays while its level is not cleared (a tap tells
// which level opens it) and goes once it is; right after the first clear the feature's
// red points light and a new-system tip with its guide step is queued.
class UI_NewGameMask : public engine::Component {
 public:
  // ---- scene data ----
  std::string levelID, levelID_BTEST, modeName;
  engine::Ref<engine::GameObject> openRedPoint, openRedPoint_Other, openRedPoint_Other2;
  int _guideID = 0;
  bool b_needHide = false;
  engine::Ref<engine::Transform> needHideButton;
  bool b_needActive = false;
  engine::Ref<engine::GameObject> needActiveButton;
  // ---- state ----
  std::string useLevelID;

  void CheckOpen();
  bool CheckActive(const std::string& key);
  static bool CanOpen(const std::string& key, const std::string& nextKey);
  // The level after key ("d|n" -> "d|n+1"); none when key has no number after its "|".
  static std::optional<std::string> NextKey(const std::string& key);
  void CallTip();

 protected:
  void Awake() override;
  void Start() override { CheckOpen(); }
  void OnDestroy() override;

 private:
  void FirstOpening();
  void Lay(engine::GameObject* go);
};
