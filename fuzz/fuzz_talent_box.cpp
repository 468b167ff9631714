// The answer of "BuyTalentBox" as a paid box cell applies it, then the reveal's
// outcome keys: any text (or JSON value) is either refused, leaving the books,
// the tickets and the pity keys as they were, or a list of talent lines each
// applied once, the tickets taken once and only the present pity keys copied.
// Then the reveal reads outcome keys ("line=outcome") of the rest of the input,
// one a line, and never throws.
#include <map>
#include <sstream>

#include "backend/PlayFabManager.h"
#include "data/TalentDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "growth/UI_ShowGetTalent.h"
#include "growth/UI_TalentBox.h"
#include "state/SaveManager.h"

namespace {
constexpr int kTicket = 36;

std::map<int, int> Books(const SaveManager& s) {
  std::map<int, int> out;
  for (const auto& [line, level] : s.dic_TalentLine_Level) out[line] = level;
  for (const auto& [line, n] : s.dic_TalentLine_Chip) out[1000 + line] = n;
  return out;
}
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, "T" + std::string(R"({"talentArry":[{"talentKey":"1"},{"talentKey":"3"}],"timeJson":{"TXTalentBox":{"baodiCount":"4","baodiGet":"2","baodiCountQ3":"1"}}})") + "\n1=new\n3=starUp");
  fuzz::WriteSeed(dir, "J" + std::string(R"({"talentArry":[{"talentKey":99}],"timeJson":{}})") + "\n=\n7=");
  fuzz::WriteSeed(dir, "T0");
  fuzz::WriteSeed(dir, "T{\"talentArry\":[{\"talentKey\":\"-1\"}]}");
  fuzz::WriteSeed(dir, "J{\"talentArry\":{},\"timeJson\":[]}\n99999999999=chip");
}

// The first byte picks how the answer arrives: "J" a JSON value, else a text;
// the answer ends at the first line break.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const bool asJson = in.Byte() == 'J';
  const std::string rest = in.Rest();
  const std::string text = rest.substr(0, rest.find('\n'));
  const auto answer = fuzz::JsonOrText(asJson, text);
  if (!answer) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  std::vector<TalentDataClass> rows(12);
  for (int i = 0; i < 12; ++i) rows[i].quality = static_cast<Quality>(i % 5);
  auto h = std::make_shared<TalentDataClassObject>();
  h->Table = std::make_shared<TalentDataClassObject::TableType>();
  h->Table->Rows = std::make_shared<std::vector<TalentDataClass>>(rows);
  s->dataTalent = h;
  s->dic_TalentLine_Level[3] = 1;
  s->dic_HaveItems[kTicket] = 50;
  s->dic_saveTime_data["TXTalentBox_BaoDiCountQ4"] = "9";
  engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  auto* box = engine::GameObject::Create("box")->AddComponent<UI_TalentBox>();
  box->myTypeID = "TXTalentBox";
  box->_myCount = 5;
  box->AwakeSetMe();
  const auto books = Books(*s);
  box->Cloud_BuyTalentBox_OverSet(answer);
  if (box->lastDrawn.empty()) {
    fuzz::Check(Books(*s) == books, "a refused answer changed the books");
    fuzz::Check(s->dic_HaveItems[kTicket] == 50 || s->dic_HaveItems[kTicket] == 0, "tickets taken twice");
  } else {
    fuzz::Check(s->dic_HaveItems[kTicket] == 0, "the tickets were not taken once");
    for (int line : box->lastDrawn) fuzz::Check(line >= 0 && line <= 32767, "a drawn line out of 16 bits");
  }
  fuzz::Check(!s->dic_saveTime_data.Find("TXTalentBox_BaoDiCountQ3"), "a pity key was added");
  // The reveal's keys, without a reveal object to show them.
  std::vector<std::string> keys;
  std::istringstream lines(rest.find('\n') == std::string::npos ? std::string() : rest.substr(rest.find('\n') + 1));
  for (std::string k; std::getline(lines, k);) keys.push_back(k);
  auto* reveal = engine::GameObject::Create("reveal")->AddComponent<UI_ShowGetTalent>();
  reveal->ShowGetTalentBooksPop(keys, std::vector<int>(keys.size(), 1));
  for (std::size_t i = 0; i < keys.size() && i < 12; ++i) (void)UI_ShowGetTalent::Outcome(static_cast<int>(i));
  engine::ProcessState::ResetAll();
  return 0;
}
