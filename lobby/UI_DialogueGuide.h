#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/DialogueDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"

// Picks the lobby's story dialogue from trigger keys on the player's progress and plays
// each at most once (remembered in the save store); two key sets for an A/B test.
class UI_DialogueGuide : public engine::Component {
 public:
  inline static UI_DialogueGuide* me = nullptr;
  static constexpr float kStartDelay = 0.5f;
  static constexpr const char* kMarkPrefix = "guideOver_";
  static constexpr const char* kNewKey = "new";

  // ---- scene data ----
  std::vector<std::string> levelIDs, dialogueDataNames, levelIDs_B, dialogueDataNames_B;
  // ---- state ----
  std::vector<std::shared_ptr<DialogueDataClassObject>> dialogueDataObjs;
  int _ABTestID = 0;
  // The trigger key of the dialogue last handed to the box; empty before any.
  std::string playedKey;

  void StartGuideDialogue();
  void GetData();
  void GetDialogue(std::shared_ptr<DialogueDataClassObject> table);
  static bool LastLevelIsMath(const std::string& levelID);
  static bool LoadGuideOverMark(const std::string& key);
  static void SaveGuideOverMark(const std::string& key);
  static void ClearGuideOverMarks();
  // Whether trigger key matches the player's progress now ("new" aside).
  static bool KeyMatches(const std::string& key);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  bool loaded_ = false;
  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
