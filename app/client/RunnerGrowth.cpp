/*
 * Drives two growth screens of the lobby as a player's taps would: one step puts a talent book
 * into a hero's slot, the other takes one box from the shop. Each maker converts its words without
 * testing them, so the matching argument check has to pass first. A step's Frame is called again
 * until it returns true or fails: phase 0 sends the request, later calls wait for it and then
 * print. Both steps read the outcome from the game's own objects, not from a reply.
 */
#include "app/client/RunnerGrowth.h"

#include <cstdio>

#include "backend/PlayFabManager.h"
#include "data/TalentDataClass.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBookItem.h"
#include "growth/UI_TalentBox.h"
#include "growth/UI_TalentPoint.h"
#include "growth/UI_TalentWash.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"
#include "ui/LG.h"

namespace app::RunnerGrowth {

namespace {

// Calls of Frame spent on one answer before the step fails; at 60 frames a second this is 20
// seconds.
constexpr int kAnswerFrames = 1200;

// Gives -1 for empty text, more than five characters, a non-digit or a value above most. The
// length limit keeps std::stoi from overflowing, as 99999 is the largest it can meet. "007" reads
// as 7, while "-1" is refused for its sign.
int Number(const std::string& w, int most) {
  if (w.empty() || w.size() > 5 || w.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int n = std::stoi(w);
  return n <= most ? n : -1;
}

// A hero without a slot table and a slot without an entry both give -1, the same as a stored -1.
int SlotLine(int hero, int slot) {
  const auto* slots = SaveManager::me->dic_ChKey_TalentIDs.Find(hero);
  const int* line = slots ? slots->Find(slot) : nullptr;
  return line ? *line : -1;
}

// A slot that does not hold the line after the answer prints "refused" and still ends the step
// normally; Fail is kept for missing objects and for no answer.
struct WearStep : RunnerLobby::Step {
  int hero = 0, line = 0, slot = 0;
  int phase = 0, frames = 0;
  // The slot tables as they stood before the request, compared with the live ones to find slots
  // that lost the book.
  SaveManager::Dic<int, SaveManager::Dic<int, int>> before;

  bool Frame() override {
    SaveManager* s = SaveManager::me;
    if (!PlayFabManager::me || !s) return Fail("no logged-in player");
    UI_TalentWash* wash = UI_TalentWash::me;
    UI_Talent* talent = UI_Talent::me;
    if (phase == 0) {
      if (!wash || !talent || !UI_TeamEdit::me) return Fail("the lobby has no slot editor");
      if (!s->dic_ChKey_Level.contains(hero)) return Fail("hero " + std::to_string(hero) + " is not the player's");
      auto book = talent->talentBookDic.find(line);
      if (book == talent->talentBookDic.end() || !book->second)
        return Fail("talent " + std::to_string(line) + " is not the player's");
      // The index has no range test here; WearArgs has limited slot to 0 to 2.
      UI_TalentPoint* point = talent->allPoints[static_cast<std::size_t>(slot)].get();
      if (!point) return Fail("no slot " + std::to_string(slot));
      before = s->dic_ChKey_TalentIDs;
      // The hero, the slot and the line it holds now (-1 for none) are set before the panel opens,
      // in place of the taps that would select them.
      UI_TeamEdit::me->selectChKey = hero;
      point->chKey = hero;
      point->_thisSlotID = slot;
      point->_talentLine = SlotLine(hero, slot);
      talent->selectTalent = engine::Ref<UI_TalentPoint>(point);
      // The editor opened over the slot and the book tapped, as the player does.
      wash->CallWashPannel();
      wash->SelectOneTalentBook(book->second.get(), book->second->myDes);
      wash->Ready_Wash(std::nullopt, UI_Talent::_TalentIsEquipChkey(line));
      phase = 1;
      return false;
    }
    // When frames reaches kAnswerFrames this test lets go with the request still out, and the next
    // one turns that into a failure.
    if (wash && wash->requestsInFlight() > 0 && ++frames < kAnswerFrames) return false;
    if (wash && wash->requestsInFlight() > 0) return Fail("no answer");
    if (SlotLine(hero, slot) != line) {
      std::printf("lobby wear: hero %d slot %d refused\n", hero, slot);
      return true;
    }
    std::string emptied;
    for (const auto& [chKey, slots] : before)
      for (const auto& [id, held] : slots) {
        if (held != line || (chKey == hero && id == slot) || SlotLine(chKey, id) != -1) continue;
        emptied += chKey == hero ? ", slot " + std::to_string(id) + " emptied"
                                 : ", hero " + std::to_string(chKey) + " slot " + std::to_string(id) + " emptied";
      }
    std::printf("lobby wear: hero %d slot %d -> talent %d%s\n", hero, slot, line, emptied.c_str());
    return true;
  }
};

struct TalentBoxStep : RunnerLobby::Step {
  std::string type;
  int phase = 0, frames = 0;
  engine::Ref<UI_TalentBox> box;

  bool Frame() override {
    if (!PlayFabManager::me || !SaveManager::me) return Fail("no logged-in player");
    if (phase == 0) {
      // The search runs again on the second call. If several cells match, the last one found is
      // used.
      for (engine::GameObject* go : engine::Engine::Get().AllObjects())
        if (auto* cell = go->GetComponent<UI_TalentBox>(); cell && cell->myTypeID == type && cell->_myCount == 1)
          box = engine::Ref<UI_TalentBox>(cell);
      if (!box) return Fail("the shop has no " + type + " box");
      // The cell reads its timers when it starts.
      if (++frames < 2) return false;
      // Starts the wait for the answer from 0, as the two opening calls used the same counter.
      frames = 0;
      if (box->b_iAmTimeBox && !box->b_timeOver) return Fail(type + " is not free yet (" + box->status + ")");
      box->BuyBox();
      // Without a request out there is nothing to wait for, and phase 1 would report a draw that
      // never took place.
      if (!box->requestOut()) return Fail("the box was not taken");
      phase = 1;
      return false;
    }
    if (box && box->requestOut() && ++frames < kAnswerFrames) return false;
    if (box && box->requestOut()) return Fail("no answer");
    const auto& drawn = box ? box->lastDrawn : std::vector<int>{};
    std::printf("lobby talent-box: %s, %d drawn\n", type.c_str(), static_cast<int>(drawn.size()));
    SaveManager* s = SaveManager::me;
    for (int line : drawn) {
      std::string name = std::to_string(line);
      // A line outside the loaded talent table is printed as its number alone.
      if (s->dataTalent && line >= 0 && line < s->dataTalent->Count()) name += " " + LG::St((*s->dataTalent)[line].name);
      std::printf("lobby talent-box: drew %s\n", name.c_str());
    }
    // The window that shows the draw is closed through its own handler, so it does not stay open
    // after the step.
    if (UI_ShowGetTalent::iAmOpen && UI_ShowGetTalent::Action_BtnCloseSet) UI_ShowGetTalent::Action_BtnCloseSet();
    return true;
  }
};

}  // namespace

// The limits match those in MakeWear, so words that pass here never become -1 there.
bool WearArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 3 && Number(args[0], 65535) >= 0 && Number(args[1], 65535) >= 0 && Number(args[2], 2) >= 0)
    return true;
  error = "wear takes a hero, a talent line and a slot 0 to 2";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeWear(const std::vector<std::string>& args) {
  auto s = std::make_unique<WearStep>();
  s->hero = Number(args[0], 65535);
  s->line = Number(args[1], 65535);
  s->slot = Number(args[2], 2);
  return s;
}

bool TalentBoxArgs(const std::vector<std::string>& args, std::string& error) {
  if (args.size() == 1 && (args[0] == "freeQ1" || args[0] == "freeQ3" || args[0] == "TXTalentBox")) return true;
  error = "talent-box takes freeQ1, freeQ3 or TXTalentBox";
  return false;
}

std::unique_ptr<RunnerLobby::Step> MakeTalentBox(const std::vector<std::string>& args) {
  auto s = std::make_unique<TalentBoxStep>();
  s->type = args[0];
  return s;
}

}  // namespace app::RunnerGrowth
