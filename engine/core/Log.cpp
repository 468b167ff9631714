/*
 * Stores log lines in one process-wide sink and passes each to stderr, the listener and the
 * receivers as it is written. Storing comes before delivery, so a callback already finds the line
 * in Lines().
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

LogSink& LogSink::Get() {
  static LogSink sink;
  return sink;
}

void LogSink::Write(LogLevel level, std::string text) {
  if (echo_) {
    const char* tag = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "[log] ";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
  }
  lines_.push_back({level, std::move(text)});
  if (listener_ || !receivers_.empty()) {
    const LogLine line = lines_.back();  // a receiver may write lines of its own
    if (listener_) listener_(line);
    // Ids are copied and looked up again for each call, since a receiver may add or remove others;
    // one removed meanwhile is skipped.
    std::vector<int> ids;
    for (const auto& r : receivers_) ids.push_back(r.first);
    for (int id : ids)
      for (const auto& r : receivers_)
        if (r.first == id) {
          // A copy keeps the function alive while it runs, even if it removes itself.
          auto receiver = r.second;
          receiver(line);
          break;
        }
  }
  if (lines_.size() > capacity_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() / 2));
}

std::vector<std::string> LogSink::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

std::size_t LogSink::Count(std::string_view fragment) const {
  std::size_t n = 0;
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

int LogSink::AddReceiver(std::function<void(const LogLine&)> receiver) {
  receivers_.emplace_back(nextReceiver_, std::move(receiver));
  return nextReceiver_++;
}

void LogSink::RemoveReceiver(int id) {
  std::erase_if(receivers_, [id](const auto& r) { return r.first == id; });
}

// nextReceiver_ is kept, so an id from before cannot remove a later receiver.
void LogSink::Reset() {
  lines_.clear();
  listener_ = nullptr;
  receivers_.clear();
  echo_ = false;
  capacity_ = 100000;
}

}  // namespace engine
