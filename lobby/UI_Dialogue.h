#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/DialogueDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The story dialogue box: plays a dialogue table row by row, up to three texts a row.
// In a battle a row may wait for a wave and a battle time; a row may start a guide step.
class UI_Dialogue : public engine::Component {
 public:
  inline static UI_Dialogue* me = nullptr;
  static constexpr float kFirstRowDelay = 0.2f;
  static constexpr int kWaveOfSceneRelease = 999;
  static constexpr float kAudioLife = 5.0f, kAudioBundleRelease = 0.5f;

  // ---- scene data ----
  bool inLobbyCanOpen = false;
  engine::Ref<engine::Image> ch;
  engine::Ref<engine::TextBase> des;
  engine::Ref<engine::Button> btn_next;
  // ---- state ----
  std::shared_ptr<DialogueDataClassObject> dialogueDataObj;
  std::vector<std::string> desList;
  int _num = 0;
  bool dialoging = false;
  bool dialoOver = false;
  int _dialogueWave = -1;
  bool dia999Active = false;
  int dialogueWave() const { return _dialogueWave; }

  void StartAction();
  void CallDialogue();
  void BtnNext();
  void CallTalkAudio(const std::string& name);
  static void ShowGuide(int guideID);
  static bool B_isNewGame();
  // The texts a row shows: its localised texts, empty ones and "0" left out.
  static std::vector<std::string> RowTexts(const DialogueDataClass& row);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayIE(std::shared_ptr<DialogueDataClassObject> table);
  engine::RoutineHandle playing_;

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
