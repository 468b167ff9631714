#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/codegen/CompositeFormat.h"

namespace TavuEngine::IO {

// Process-wide layout of source text: nested codes, each with its own builder
// and tab level, and delimiter-separated lists opened on one code. One caller
// at a time; ProcessState::ResetAll empties it.
class CodeLayout {
 public:
  CodeLayout() = delete;

  static void BeginCode();
  static std::string EndCode();

  static int IndentLevel();
  static void IndentLevel(int level);

  static void Indent();
  static void Append(std::string_view text);
  static void AppendFormat(std::string_view format, std::initializer_list<FormatArgument> args);
  static void AppendLine(std::string_view text);
  static void AppendLine();
  static void AppendLineFormat(std::string_view format, std::initializer_list<FormatArgument> args);
  static void BeginBracket(std::string_view bracket);
  static void EndBracket(std::string_view bracket);
  static void BeginSeparate(char delimiter);
  static void EndSeparate();

  // The lines of a closed code's text, cut at each line break; the piece after
  // the last break is an empty line.
  static std::vector<std::string> ToBlock(const std::string& text);

  // How many codes and separated lists are open.
  struct Depths {
    std::size_t codes = 0;
    std::size_t lists = 0;
  };
  static Depths OpenDepths();
  // Closes codes and lists opened since the depths were taken.
  static void RestoreDepths(const Depths& depths);
};

// Closes, when an error unwinds through its scope, whatever was opened on the
// layout inside that scope, so a failed render does not spoil later ones.
class CodeLayoutGuard {
 public:
  CodeLayoutGuard();
  ~CodeLayoutGuard();
  CodeLayoutGuard(const CodeLayoutGuard&) = delete;
  CodeLayoutGuard& operator=(const CodeLayoutGuard&) = delete;

 private:
  CodeLayout::Depths depths_;
  int exceptions_;
};

}  // namespace TavuEngine::IO
