#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendTypes.h"

// The lobby's one-line barrage of broadcast lines: a server list shown one line
// every 10 seconds, or one own line at once.
class UI_ChatBarrage : public engine::Component {
 public:
  using Json = platform::backend::Json;
  inline static UI_ChatBarrage* me = nullptr;
  static constexpr const char* kOpenLevel = "1|40029";
  static constexpr float kLineSeconds = 10;

  engine::Ref<engine::TextBase> barrages;
  engine::Ref<engine::GameObject> obj_btnClose;
  bool b_Off = false;
  Json chatArr = Json::array();
  int _queue = 0, _queueMax = 0;

  void CheckOpen();
  void CallChatBarg_Queue(const Json& list);
  void CallChatBarg_Force(const Json& chat);
  void CallChatBarg(const Json& chat);
  void BtnOFFSet();
  // The text a record draws; empty for kinds the barrage does not show.
  static std::string ChatText(const Json& chat);

 protected:
  void Awake() override { me = this; }
  void Start() override { CheckOpen(); }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  engine::Routine ShowList(Json list);
  engine::RoutineHandle co_list;

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
