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

void mobileLog::WriteInLogQueue(const std::string& log) {
  logQueue.push_back(log);
  while (logQueue.size() > static_cast<std::size_t>(logCount < 0 ? 0 : logCount)) logQueue.pop_front();
  m_ShowLog.clear();
  for (const std::string& kept : logQueue) {
    m_ShowLog += "\r\n";
    m_ShowLog += kept;
  }
}

void mobileLog::OnGUI() {
  if (showFlag && engine::Event::current()->type == engine::EventType::Repaint)
    engine::GUI::Label(rect, m_ShowLog, style);
}
