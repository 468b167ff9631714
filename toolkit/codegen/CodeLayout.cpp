#include "toolkit/codegen/CodeLayout.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/core/ProcessState.h"

namespace TavuEngine::IO {

namespace {

constexpr char kLineBreak = '\n';

struct Stacks {
  std::vector<std::string> _builders;
  std::vector<int> _indentLevels;
  std::vector<char> _delimiters;
  std::vector<int> _builderIndex;
  std::vector<int> _separateContentCount;
};

Stacks& stacks() {
  static Stacks s;
  return s;
}

const bool kRegistered = engine::ProcessState::Register([] { stacks() = {}; });

template <class T>
T& Top(std::vector<T>& stack) {
  if (stack.empty()) throw engine::InvalidOperationException("Stack empty.");
  return stack.back();
}

std::string& Builder() { return Top(stacks()._builders); }

int CurrentDepth() { return static_cast<int>(stacks()._builders.size()) - 1; }

}  // namespace

void CodeLayout::BeginCode() {
  stacks()._builders.emplace_back();
  stacks()._indentLevels.push_back(0);
}

std::string CodeLayout::EndCode() {
  Stacks& s = stacks();
  Top(s._indentLevels);
  s._indentLevels.pop_back();
  std::string text = std::move(Top(s._builders));
  s._builders.pop_back();
  return text;
}

int CodeLayout::IndentLevel() { return Top(stacks()._indentLevels); }
void CodeLayout::IndentLevel(int level) { Top(stacks()._indentLevels) = level; }

void CodeLayout::Indent() {
  const int level = IndentLevel();
  Builder().append(static_cast<std::size_t>(level > 0 ? level : 0), '\t');
}

void CodeLayout::Append(std::string_view text) {
  Stacks& s = stacks();
  std::string& builder = Builder();
  if (!s._builderIndex.empty() && s._builderIndex.back() == CurrentDepth()) {
    int& count = s._separateContentCount.back();
    if (count > 0) {
      builder += s._delimiters.back();
      builder += ' ';
    }
    builder += text;
    ++count;
    return;
  }
  builder += text;
}

void CodeLayout::AppendFormat(std::string_view format, std::initializer_list<FormatArgument> args) {
  Append(CompositeFormat::Format(format, args));
}

void CodeLayout::AppendLine(std::string_view text) {
  Indent();
  std::string& builder = Builder();
  builder += text;
  builder += kLineBreak;
}

void CodeLayout::AppendLine() { Builder() += kLineBreak; }

void CodeLayout::AppendLineFormat(std::string_view format, std::initializer_list<FormatArgument> args) {
  AppendLine(CompositeFormat::Format(format, args));
}

void CodeLayout::BeginBracket(std::string_view bracket) {
  AppendLine(bracket);
  IndentLevel(IndentLevel() + 1);
}

void CodeLayout::EndBracket(std::string_view bracket) {
  IndentLevel(IndentLevel() - 1);
  AppendLine(bracket);
}

void CodeLayout::BeginSeparate(char delimiter) {
  Stacks& s = stacks();
  s._builderIndex.push_back(CurrentDepth());
  s._delimiters.push_back(delimiter);
  s._separateContentCount.push_back(0);
}

void CodeLayout::EndSeparate() {
  Stacks& s = stacks();
  Top(s._builderIndex);
  s._builderIndex.pop_back();
  s._delimiters.pop_back();
  s._separateContentCount.pop_back();
}

std::vector<std::string> CodeLayout::ToBlock(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(kLineBreak); at != std::string::npos; at = text.find(kLineBreak, start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

CodeLayout::Depths CodeLayout::OpenDepths() {
  return {stacks()._builders.size(), stacks()._builderIndex.size()};
}

void CodeLayout::RestoreDepths(const Depths& depths) {
  Stacks& s = stacks();
  while (s._builderIndex.size() > depths.lists) EndSeparate();
  while (s._builders.size() > depths.codes) EndCode();
}

CodeLayoutGuard::CodeLayoutGuard() : depths_(CodeLayout::OpenDepths()), exceptions_(std::uncaught_exceptions()) {}

CodeLayoutGuard::~CodeLayoutGuard() {
  if (std::uncaught_exceptions() > exceptions_) CodeLayout::RestoreDepths(depths_);
}

}  // namespace TavuEngine::IO
