#include "backend/mobileLog.h"

#include "engine/core/Ref.h"

void mobileLog::Start() {
  engine::Ref<mobileLog> self(this);
  receiver_ = engine::LogSink::Get().AddReceiver([self](const engine::LogLine& line) {
    if (self) self->HandleLog(line);
  });
  style.fontSize = kFontSize;
  style.textColor = color;
  rect = engine::Rect(0, 0, 1000, 1000);
}

void mobileLog::OnDestroy() {
  if (receiver_) engine::LogSink::Get().RemoveReceiver(receiver_);
  receiver_ = 0;
}

void mobileLog::HandleLog(const engine::LogLine& line) {
  if (!showFlag || line.level == engine::LogLevel::Warning) return;
  // The whole overlay takes the colour of the latest line.
  color = line.level == engine::LogLevel::Error ? engine::Color::red() : engine::Color::white();
  style.textColor = color;
  WriteInLogQueue(line.text);
}

// The drawn text is every kept line, oldest first, each after "\r\n"; it is
// kept in step with the queue rather than rebuilt, so a line costs its own length.
void mobileLog::WriteInLogQueue(const std::string& log) {
  static constexpr std::size_t kBreak = 2;
  logQueue.push_back(log);
  m_ShowLog += "\r\n";
  m_ShowLog += log;
  std::size_t dropped = 0;
  while (logQueue.size() > static_cast<std::size_t>(logCount < 0 ? 0 : logCount)) {
    dropped += kBreak + logQueue.front().size();
    logQueue.pop_front();
  }
  if (dropped) m_ShowLog.erase(0, dropped);
}

void mobileLog::OnGUI() {
  if (showFlag && engine::Event::current()->type == engine::EventType::Repaint)
    engine::GUI::Label(rect, m_ShowLog, style);
}
