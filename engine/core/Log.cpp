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
  if (listener_) listener_(lines_.back());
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

void LogSink::Reset() {
  lines_.clear();
  listener_ = nullptr;
  echo_ = false;
  capacity_ = 100000;
}

}  // namespace engine
