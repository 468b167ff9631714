/*
 * Shows a speech bubble for a limited time. The Call methods place it, set its text and life time,
 * start the opening animation and set b_startchat. Update then counts the time and starts Close,
 * which plays the closing animation, waits and frees the bubble again. CallRoleChat and
 * CallTipsChat give way to a bubble already showing, while CallLobbyTipsChat takes it over.
 */
#include "ui/UI_RoleChat.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
const engine::Vector2 kBesideHero{30, 30};
}

void UI_RoleChat::Start() {
  me = this;
  if (!des)
    if (engine::Transform* t = transform()->Find("des")) des = t->gameObject()->GetComponent<engine::TextBase>();
}

void UI_RoleChat::OnDestroy() {
  if (me == this) me = nullptr;
}

void UI_RoleChat::CallRoleChat(const std::vector<RoleChatDataClass>& table, RoleChatTrigger trigger,
                               const engine::Vector2& pos) {
  if (b_startchat) return;
  std::vector<const RoleChatDataClass*> rows;
  for (const auto& row : table)
    if (row.trigger == trigger) rows.push_back(&row);
  if (rows.empty()) return;
  const RoleChatDataClass* row = rows[static_cast<std::size_t>(chatRandom.Range(0, static_cast<int>(rows.size())))];
  // The row is drawn first and its own chance decides afterwards: with _probability 0.3 and
  // _randomPerUP 0.2, a draw of 0.4 shows the bubble and 0.6 does not. A refusal leaves
  // b_startchat false, so the next trigger can try again.
  if (chatRandom.Range(0.0f, 1.0f) > row->_probability + _randomPerUP) return;
  OpenChat(pos, LG::St(row->des));
  _lifeTime = 1;
  b_startchat = true;
}

void UI_RoleChat::CallTipsChat(const std::string& text, const engine::Vector2& pos, float life) {
  if (b_startchat) return;
  OpenChat(pos, text);
  _lifeTime = life;
  PlayHi();
  b_startchat = true;
}

void UI_RoleChat::CallLobbyTipsChat(const std::string& text, engine::Transform* head, float life) {
  if (!head) return;
  // A close still running would cut this tip short when it ends.
  if (closing_) {
    StopCoroutine(closeRoutine_);
    // The stopped routine never reaches its own reset, and with closing_ still true Update would
    // return early and this tip would never end.
    closing_ = false;
  }
  b_inLobby = true;
  transform()->SetParent(head, false);
  OpenLocalChat(v3InLobby, text);
  // The tip may replace a bubble that was partly through its time, so the count starts afresh.
  _timr = 0;
  _lifeTime = life;
  PlayHi();
  b_startchat = true;
}

void UI_RoleChat::CallLobbyRoleChat(int, engine::Transform*, float) {}

void UI_RoleChat::PlayHi() {
  if (AudioControl::me) AudioControl::me->GoGUIAudio("hi");
}

void UI_RoleChat::Animate(const char* trigger) {
  if (!animator) return;
  animator->SetEnabled(true);
  // Both triggers are cleared first, so that one set earlier but not yet consumed cannot play
  // after the new one.
  animator->ResetTrigger("Awake");
  animator->ResetTrigger("Close");
  animator->SetTrigger(trigger);
}

void UI_RoleChat::OpenChat(const engine::Vector2& pos, const std::string& text) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPosition(pos + kBesideHero);
  if (des) des->SetText(text);
  Animate("Awake");
}

void UI_RoleChat::OpenLocalChat(const engine::Vector3& pos, const std::string& text) {
  transform()->localPosition = pos;
  if (des) des->SetText(text);
  Animate("Awake");
}

void UI_RoleChat::Update() {
  // b_startchat stays true during the closing wait, so closing_ is what keeps a second Close from
  // starting.
  if (!b_startchat || closing_) return;
  _timr += engine::Time::deltaTime();
  if (_timr > _lifeTime) {
    _timr = 0;
    closing_ = true;
    closeRoutine_ = StartCoroutine(Close());
  }
}

engine::Routine UI_RoleChat::Close() {
  b_startchat = true;
  _timr = 0;
  Animate("Close");
  // Until this wait is over b_startchat is still true, which keeps battle bubbles from opening in
  // the middle of the closing animation.
  co_await engine::WaitForSeconds(wait);
  _timr = 0;
  b_startchat = false;
  closing_ = false;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) rect->SetAnchoredPosition({0, 0});
  // In the lobby the bubble hangs under a hero's head; moving it to falseCanvas means it does not
  // stay a child of that head.
  if (b_inLobby && UIManager::uiManager && UIManager::uiManager->falseCanvas)
    transform()->SetParent(UIManager::uiManager->falseCanvas->transform(), false);
}
