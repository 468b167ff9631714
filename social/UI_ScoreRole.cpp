/*
 * Runs the comment board for the hero selected in the team editor. BtnCallMe opens it and starts
 * Load, which fills scoreData if needed and lets CreatChild build the rows of one hero. Rows reach
 * the board through the static me: their ratings gather in dic_userID_type until BtnCloseMe sends
 * them in one call, and their raised counters go into scoreData. PlayerPrefs counters per hero
 * limit comments and ratings, and Start clears them once the stored ScoreTime is old enough.
 */
#include "social/UI_ScoreRole.h"

#include "backend/PlayFabManager.h"
#include "data/CommentBoardRules.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/TextUtil.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentPoint.h"
#include "heroes/UI_TeamEdit.h"
#include "platform/backend/AnswerReaders.h"
#include "social/UI_ScoreChild.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/ScrollManager.h"
#include "ui/UIManager.h"

namespace rd = platform::backend::read;

namespace {

constexpr int kLongPrompt = 3;


// Gives -1 while there is no team editor; the range test in BtnCallMe then leaves the head picture
// as it was.
int SelectedHero() { return UI_TeamEdit::me ? UI_TeamEdit::me->selectChKey : -1; }

}  // namespace

// lastPrompt keeps the untranslated term and is set even when there is no UIManager to show the
// prompt.
void UI_ScoreRole::Prompt(const std::string& term, int kind) {
  lastPrompt = term;
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), kind);
}

void UI_ScoreRole::Start() {
  SaveManager* s = SaveManager::me;
  // The comparison is strict: 361 minutes clears the counters, 360 does not. BtnGoScore and
  // BtnCloseMe rewrite ScoreTime, so each use moves the clearing further off.
  if (s && s->GetDifferTimeMinutes(engine::PlayerPrefs::GetString("ScoreTime")) > kClearAfterMinutes && s->dataTankM)
    for (int line = 0; line < s->dataTankM->Count(); ++line) {
      engine::PlayerPrefs::SetInt(TalkKey(line), 0);
      engine::PlayerPrefs::SetInt(FeedKey(line), 0);
    }
  engine::Ref<UI_ScoreRole> self(this);
  if (btn_Go)
    btn_Go->onClick.AddListener([self] {
      if (self) self->BtnGoScore();
    });
}

void UI_ScoreRole::BtnCallMe() {
  if (UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(gameObject());
  // Ratings are keyed by author alone and BtnCloseMe sends them under _selectTank, so the map must
  // be empty before another hero is selected.
  dic_userID_type.clear();
  _selectTank = SelectedHero();
  // A load still waiting would build the rows of the hero it was started for. Stopping it does not
  // cancel its request: the callback can still store the answer in scoreData.
  if (co_load.running()) StopCoroutine(co_load);
  co_load = StartCoroutine(Load(_selectTank));
  SaveManager* s = SaveManager::me;
  if (im_head && s && s->dataTankM && _selectTank >= 0 && _selectTank < s->dataTankM->Count())
    im_head->sprite = UIManager::GetRoleSmallSprite((*s->dataTankM)[_selectTank].headCath);
  _talentAllMaxPoint = 0;
  // Only points under an active parent are counted. Levels 3 and 2 under active parents and 4
  // under an inactive one add up to 5.
  if (UI_Talent::me)
    for (const auto& point : UI_Talent::me->allPoints)
      if (point && point->transform()->parent() && point->transform()->parent()->gameObject()->activeSelf())
        _talentAllMaxPoint += point->_talentLevel;
  // Without a SaveManager writing stays closed. BtnGoScore later tests whether im_FreezInput is
  // active, so the object serves as the lock as well as the visible cover.
  const bool mayWrite = s && comment_board::MayWrite(s->_teamLevel, _talentAllMaxPoint);
  if (im_FreezInput) im_FreezInput->SetActive(!mayWrite);
}

// A failed or empty answer ends the load with the no-comments mark; the next
// opening asks again.
engine::Routine UI_ScoreRole::Load(int line) {
  if (b_haveData) {
    CreatChild(line);
    co_return;
  }
  if (im_load) im_load->SetActive(true);
  // Shared with both callbacks, because an answer may arrive after this coroutine was stopped and
  // its frame is gone. Each callback sets it first, so the loop below ends on every outcome.
  auto ended = std::make_shared<bool>(false);
  engine::Ref<UI_ScoreRole> self(this);
  PlayFabManager::ExecuteCloudScript(
      "GetScoreData", Json{{"rc_get", "get"}},
      [self, ended](const PlayFabManager::CloudResult& re) {
        *ended = true;
        if (!self) return;
        if (self->im_load) self->im_load->SetActive(false);
        if (rd::IsEmpty(re)) return;
        try {
          self->scoreData = PlayFabManager::jsonStringToHashtable(re);
          // Reached only when the conversion did not throw, so b_haveData being true means that
          // scoreData holds a converted answer.
          self->b_haveData = true;
        } catch (const std::exception& e) {
          engine::Debug::LogWarning(std::string("GetScoreData answer unreadable: ") + e.what());
        }
      },
      [self, ended](const PlayFabManager::BackendError&) {
        *ended = true;
        engine::Debug::LogWarning("服务器出错获取[评论]失败！");
        if (self && self->im_load) self->im_load->SetActive(false);
      });
  while (!*ended) co_await engine::NextFrame{};
  if (b_haveData) {
    CreatChild(line);
    co_return;
  }
  if (im_load) im_load->SetActive(false);
  if (im_No) im_No->SetActive(true);
}

void UI_ScoreRole::CreatChild(int line) {
  // The hero already on display keeps its rows, including their isOver flags and yellow counters.
  if (line == _lastTank) return;
  if (im_No) im_No->SetActive(false);
  if (im_load) im_load->SetActive(false);
  if (grid)
    for (engine::Transform* t : grid->transform()->children()) engine::GameObject::Destroy(t->gameObject());
  // Recorded before the lookup, so a hero without comments also counts as built and keeps the
  // im_No mark at the next opening.
  _lastTank = line;
  const Json* hero = scoreData ? rd::Member(*scoreData, std::to_string(line)) : nullptr;
  if (!hero || !hero->is_object()) {
    if (im_No) im_No->SetActive(true);
    return;
  }
  for (auto it = hero->begin(); it != hero->end() && grid; ++it) {
    if (!it.value().is_object()) continue;
    engine::GameObject* go = engine::Templates::Instantiate(UI_ScoreChildCach, grid->transform());
    if (auto* row = go ? go->GetComponent<UI_ScoreChild>() : nullptr) row->SetMe(it.value(), it.key(), line);
  }
  if (grid)
    if (auto* sm = grid->GetComponent<ScrollManager>()) sm->ReSetScollSizeAndGrid();
}

void UI_ScoreRole::SaveToLocalData(int line, const std::string& authorID, const std::string& field,
                                   const std::string& value) {
  if (!scoreData) return;
  // Only existing comments are updated. The contains tests precede the subscripts, so an unknown
  // hero or author is skipped and not added.
  Json* hero = scoreData->contains(std::to_string(line)) ? &(*scoreData)[std::to_string(line)] : nullptr;
  if (hero && hero->is_object() && hero->contains(authorID) && (*hero)[authorID].is_object()) (*hero)[authorID][field] = value;
}

void UI_ScoreRole::BtnCloseMe() {
  // Closing without a rating neither raises the hero's feedback count nor renews ScoreTime.
  if (dic_userID_type.empty()) return;
  // Each entry reads hero|author|kind: a dislike for author "A1" on hero 4 becomes "4|A1|1".
  std::vector<std::string> entries;
  for (const auto& [author, kind] : dic_userID_type)
    entries.push_back(std::to_string(_selectTank) + "|" + author + "|" + std::to_string(kind));
  PlayFabManager::ExecuteCloudScript(
      "SaveScoreFeedBack", Json{{"rc_Arr", PlayFabManager::ListText(entries)}}, [](const PlayFabManager::CloudResult&) {},
      [](const PlayFabManager::BackendError&) { engine::Debug::LogWarning("点评上传失败"); });
  dic_userID_type.clear();
  // Counted when the batch is sent, not when it is answered. Any value above 0 makes BtnFeedBack
  // turn down further ratings for this hero.
  engine::PlayerPrefs::SetInt(FeedKey(_selectTank), engine::PlayerPrefs::GetInt(FeedKey(_selectTank)) + 1);
  if (SaveManager::me) engine::PlayerPrefs::SetString("ScoreTime", SaveManager::me->GetLocalNowTime());
}

void UI_ScoreRole::BtnGoScore() {
  if (im_FreezInput && im_FreezInput->activeSelf()) {
    Prompt("L_weidadpltj", 0);
    return;
  }
  // The server trims too; a text of blanks around four characters is too short.
  const std::string text = engine::text::Trim(input_content ? input_content->text() : std::string());
  // The limit counts code points, not bytes: four Chinese characters take 12 bytes in UTF-8 but
  // count as 4, which is below the 5 required.
  if (engine::text::CodePointCount(text) < kShortestComment) {
    Prompt("L_zishutais", 0);
    return;
  }
  // Stored counts of 0, 1 and 2 let the comment through. The third comment stores 3, and the next
  // attempt is refused.
  const int n = engine::PlayerPrefs::GetInt(TalkKey(_selectTank));
  if (n >= kTalksPerHero) {
    Prompt("L_meitianplxz", kLongPrompt);
    return;
  }
  PlayFabManager::ExecuteCloudScript(
      "SaveScoreTalk", Json{{"rc_input", std::to_string(_selectTank) + "|" + text}, {"rc_chkey", SelectedHero()}},
      [](const PlayFabManager::CloudResult&) {},
      [](const PlayFabManager::BackendError&) { engine::Debug::LogWarning("评论保存失败"); });
  // The thanks, the emptied field and the raised count follow at once, without waiting for the
  // server; a failed save is only logged.
  Prompt("L_pinglunover", kLongPrompt);
  if (input_content) input_content->SetText("");
  engine::PlayerPrefs::SetInt(TalkKey(_selectTank), n + 1);
  if (SaveManager::me) engine::PlayerPrefs::SetString("ScoreTime", SaveManager::me->GetLocalNowTime());
}
