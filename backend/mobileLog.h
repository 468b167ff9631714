#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/input/GUI.h"
#include "engine/input/GUIEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

// On-screen debug log overlay on the player-state holder's object; switched on
// at the end of the holder's start-up, so it hears nothing before the tables load.
class mobileLog : public engine::Component, public engine::GUIReceiver {
 public:
  bool showFlag = true;
  int logCount = 100;
  std::string m_ShowLog;
  std::deque<std::string> logQueue;
  engine::GUIStyle style;
  engine::Rect rect;
  engine::Color color = engine::Color::white();

  // Keeps one line and rebuilds the drawn text.
  void WriteInLogQueue(const std::string& log);
  void OnGUI() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr int kFontSize = 18;
  void HandleLog(const engine::LogLine& line);
  int receiver_ = 0;
};
