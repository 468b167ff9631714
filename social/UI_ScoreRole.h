#pragma once
#include <optional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "platform/backend/BackendTypes.h"

// The hero comment board: every hero's comments fetched once, written, liked,
// disliked and reported; how much a player may write and rate is limited per hero
// on the device (and again on the server), cleared 360 minutes after the last use.
class UI_ScoreRole : public engine::Component {
 public:
  using Json = platform::backend::Json;
  inline static UI_ScoreRole* me = nullptr;
  static constexpr int kClearAfterMinutes = 360;
  static constexpr int kTalksPerHero = 3;
  static constexpr std::size_t kShortestComment = 5;

  engine::Ref<engine::GameObject> grid, im_load, im_No, im_FreezInput;
  engine::Asset<engine::Template> UI_ScoreChildCach;
  engine::Ref<engine::Image> im_head;
  engine::Ref<engine::InputField> input_content;
  engine::Ref<engine::Button> btn_Go;
  engine::OrderedMap<std::string, int> dic_userID_type;
  std::optional<Json> scoreData;
  int _selectTank = -1;
  bool b_haveData = false;
  int _lastTank = -1;
  int _talentAllMaxPoint = 0;
  engine::RoutineHandle co_load;
  // The term of the last prompt, as the player read it.
  std::string lastPrompt;

  static std::string TalkKey(int line) { return "ScoreTalk" + std::to_string(line); }
  static std::string FeedKey(int line) { return "ScoreFeed" + std::to_string(line); }

  void BtnCallMe();
  void BtnGoScore();
  void BtnCloseMe();
  void BtnInputLevelCheck() {}
  void Prompt(const std::string& term, int kind);
  // Feedback written back into the board, so a rebuilt row shows it.
  void SaveToLocalData(int line, const std::string& authorID, const std::string& field, const std::string& value);

 protected:
  void Awake() override { me = this; }
  void Start() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine Load(int line);
  void CreatChild(int line);

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
