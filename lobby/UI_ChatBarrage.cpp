/*
 * Shows chat records as single lines of text on the barrage. A list goes through
 * CallChatBarg_Queue and ShowList, one line per interval, while CallChatBarg_Force stops the list
 * and shows its record at once; both end in CallChatBarg, which draws what ChatText returns.
 * b_Off, set by CheckOpen, blocks all three calls.
 */
#include "lobby/UI_ChatBarrage.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/RectTransform.h"
#include "platform/backend/AnswerReaders.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/LiteralText.h"
#include "ui/UIManager.h"

namespace rd = platform::backend::read;

namespace {

constexpr float kLineWidth = 2000;
constexpr float kLineHeight = 60;
constexpr std::size_t kLongNameUnits = 20;

// A missing member counts as 0, while one that does not fit 16 bits gives nullopt, which makes
// ChatText drop the line.
std::optional<int> Int16Member(const UI_ChatBarrage::Json& chat, const char* name) {
  const auto* v = rd::Member(chat, name);
  if (!v) return 0;
  const auto n = rd::Int16(*v);
  if (!n) return std::nullopt;
  return *n;
}

// Another player's name as drawn: literally, and long names of a suspicious kind hidden.
std::string ShownName(const UI_ChatBarrage::Json& chat) {
  const auto* v = rd::Member(chat, "userName");
  const std::string name = v ? rd::Text(*v).value_or("") : "";
  const std::size_t units = engine::text::Utf8ToUtf16Le(name).size() / 2;
  if (units > kLongNameUnits && name.find('u') != std::string::npos) return "??";
  return LiteralText::Wrap(name);
}

}  // namespace

void UI_ChatBarrage::CheckOpen() {
  const SaveManager* s = SaveManager::me;
  // A missing SaveManager is treated like a level not yet open.
  if (s && s->dic_levelOpen.contains(kOpenLevel)) return;
  b_Off = true;
  if (obj_btnClose) obj_btnClose->SetActive(false);
  BtnOFFSet();
}

void UI_ChatBarrage::CallChatBarg_Queue(const Json& list) {
  // Both counters begin at 0, so the first list is accepted.
  if (!list.is_array() || b_Off || _queue < _queueMax) return;
  chatArr = list;
  if (co_list) StopCoroutine(co_list);
  co_list = StartCoroutine(ShowList(list));
}

// The list is taken by value because the coroutine goes on after the caller's reference may be
// gone.
engine::Routine UI_ChatBarrage::ShowList(Json list) {
  _queue = 1;
  _queueMax = static_cast<int>(list.size());
  for (const Json& chat : list) {
    CallChatBarg(chat);
    _queue += 1;
    co_await engine::WaitForSeconds(kLineSeconds);
  }
  co_list = {};
}

void UI_ChatBarrage::CallChatBarg_Force(const Json& chat) {
  if (b_Off) return;
  if (co_list) StopCoroutine(co_list);
  co_list = {};
  CallChatBarg(chat);
  // Equal counters let the next list in at once; the rest of the stopped one is not resumed.
  _queue = _queueMax = 0;
}

std::string UI_ChatBarrage::ChatText(const Json& chat) {
  if (!chat.is_object() || !chat.contains("typeID")) return {};
  const auto type = Int16Member(chat, "typeID");
  const auto line = Int16Member(chat, "_line");
  const auto quality = Int16Member(chat, "_qualityID");
  if (!type || !line || !quality) {
    engine::Debug::LogWarning("chat line skipped: a value outside 16 bits");
    return {};
  }
  // The value is the bare line number unless type 3 swaps in a talent name, left blank if the row
  // is out of range.
  std::string kind, value = std::to_string(*line);
  int colour = 1;
  switch (*type) {
    case 0: kind = "L_newchat_0", colour = 2; break;
    case 3: {
      kind = "L_newchat_2";
      colour = *quality;
      const SaveManager* s = SaveManager::me;
      const auto& talents = s ? s->dataTalent : nullptr;
      value = talents && talents->Table && *line >= 0 && *line < talents->Count() ? LG::St((*talents)[*line].name) : "";
      break;
    }
    case 4: kind = "L_newchat_4"; break;
    case 5: kind = "L_newchat_5"; break;
    case 6: kind = "L_newchat_6"; break;
    default: return {};
  }
  std::string text = "[" + LG::St("L_wanjia") + ":" + ShownName(chat) + "]" + LG::St(kind) + "<color=#" +
                     UIManager::QualityColorString(colour) + ">" + value + "</color>";
  std::replace(text.begin(), text.end(), '"', ' ');
  return text;
}

void UI_ChatBarrage::CallChatBarg(const Json& chat) {
  if (b_Off) return;
  const std::string text = ChatText(chat);
  // A record with nothing to draw leaves the current line in place.
  if (text.empty() || !barrages) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(barrages->transform()); rect && rect->sizeDelta().x < kLineWidth)
    rect->SetSizeDelta({kLineWidth, kLineHeight});
  barrages->SetText(text);
  // Each line appears from the start of the barrage's animation.
  if (auto* ani = barrages->GetComponent<engine::Animator>()) {
    // BtnOFFSet disables the animator, so it has to be enabled again here.
    ani->SetEnabled(true);
    ani->Rebind();
  }
  if (obj_btnClose) obj_btnClose->SetActive(true);
}

void UI_ChatBarrage::BtnOFFSet() {
  if (barrages) {
    barrages->SetText("");
    if (auto* ani = barrages->GetComponent<engine::Animator>()) {
      // Rewound before it is disabled, so it rests at its start. b_Off is not changed here, so
      // later lines can still appear.
      ani->Rebind();
      ani->SetEnabled(false);
    }
  }
  if (obj_btnClose) obj_btnClose->SetActive(false);
}
