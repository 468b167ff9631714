#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects developer log lines; tests read them back, the runner echoes them.
class LogSink {
 public:
  static LogSink& Get();

  void Write(LogLevel level, std::string text);
  const std::vector<LogLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

  // Lines at the given level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  // How many lines contain the fragment (any level).
  std::size_t Count(std::string_view fragment) const;
  bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }

  // Echo every line to stderr (used by the runner); off in tests.
  void SetEcho(bool echo) { echo_ = echo; }
  void SetListener(std::function<void(const LogLine&)> listener) { listener_ = std::move(listener); }
  // Further receivers of every line, after the listener, in the order added;
  // the id removes one (a receiver removed during a line gets no later lines).
  int AddReceiver(std::function<void(const LogLine&)> receiver);
  void RemoveReceiver(int id);
  std::size_t receiverCount() const { return receivers_.size(); }
  // Oldest lines are dropped beyond this count so long runs stay bounded.
  void SetCapacity(std::size_t capacity) { capacity_ = capacity; }

  void Reset();

 private:
  std::vector<LogLine> lines_;
  std::function<void(const LogLine&)> listener_;
  std::vector<std::pair<int, std::function<void(const LogLine&)>>> receivers_;
  int nextReceiver_ = 1;
  std::size_t capacity_ = 100000;
  bool echo_ = false;
};

// The developer log as game code calls it.
struct Debug {
  static void Log(std::string text) { LogSink::Get().Write(LogLevel::Info, std::move(text)); }
  static void LogWarning(std::string text) { LogSink::Get().Write(LogLevel::Warning, std::move(text)); }
  static void LogError(std::string text) { LogSink::Get().Write(LogLevel::Error, std::move(text)); }
};

}  // namespace engine
