// The social screens' readers of server answers, the first byte picking the
// reader and how the answer arrives (as the cloud script's JSON text, as a
// JSON value, or missing). Leaderboards and first clears: the load always ends,
// the own place reads "1" to "1000" or "1000+". Another player's team: the fetch
// ends, at most 13 heroes show. The comment board: the load ends. A mail body
// (the news item's Body): listed or skipped, its attachments fill no more slots
// than there are. A mail take: every granted item is a record of a 16-bit item.
// Nothing throws.
#include <memory>

#include "backend/PlayFabManager.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/RectTransform.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FixedTransport.h"
#include "fuzz/FuzzSupport.h"
#include "platform/backend/BackendClient.h"
#include "social/UI_Mail.h"
#include "social/UI_Rank.h"
#include "social/UI_RankChild.h"
#include "social/UI_RankUserContent.h"
#include "social/UI_ScoreChild.h"
#include "social/UI_ScoreRole.h"
#include "state/SaveManager.h"

namespace {

using Json = platform::backend::Json;
using CloudResult = std::optional<Json>;

// Readers 0 to 3 have their own case in the switch at the end and 4 takes the default. A new
// reader must raise this number and get its own case there.
constexpr int kReaders = 5;
constexpr int kMailSlots = 3;

engine::GameObject* Node(const std::string& name, engine::Transform* parent = nullptr) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent);
}

// The client keeps this transport, and with it the one reply for its calls, until another is set.
void AnswerCalls(platform::backend::Reply reply) {
  platform::backend::BackendClient::Get().SetTransport(std::make_unique<fuzz::FixedTransport>(std::move(reply)));
}

// A missing answer leaves "FunctionResult" out altogether, which the readers must cope with as
// well as with a value of the wrong kind.
void AnswerScripts(const CloudResult& answer) {
  Json reply = {{"FunctionName", "f"}};
  if (answer) reply["FunctionResult"] = *answer;
  AnswerCalls(platform::backend::Reply::Ok(reply));
}

void CheckBoards(const CloudResult& answer) {
  AnswerScripts(answer);
  SaveManager::me->_getLevelID = "1|40000";
  auto* go = Node("UI_Rank");
  auto* rank = go->AddComponent<UI_Rank>();
  rank->grid = Node("grid", go->transform());
  rank->tx_myRank = Node("tx_myRank", go->transform())->AddComponent<engine::Text>();
  rank->ui_rankChild = engine::Templates::Make("row", UI_RankChild::kRowBuilder, {{UI_RankChild::kHeadCount, 3}});
  rank->ui_rankChild_TG = rank->ui_rankChild;
  // One screen takes all three boards in turn, so the second and third load also meet what the one
  // before left.
  for (int type : {UI_Rank::kBossFight, UI_Rank::kFirstClear, UI_Rank::kJinJiM}) {
    rank->GetData(type);
    engine::Engine::Get().StepFrames(4);
    // After the first 4 frames a load gets up to 200 more, one at a time, and the loop stops as
    // soon as it ends.
    for (int i = 0; i < 200 && rank->co_load.running(); ++i) engine::Engine::Get().StepFrames(1);
    fuzz::Check(!rank->co_load.running(), "a board load did not end");
  }
  const std::string mine = rank->tx_myRank->text();
  // An empty text passes. Any other must begin with a number: std::stoi reads "12" as 12 and
  // throws when there is no number, which ends the run too.
  if (mine != "1000+" && !mine.empty()) {
    const int place = std::stoi(mine);
    fuzz::Check(place >= 1 && place <= 1000, "the own place reads " + mine);
  }
}

void CheckTeam(const CloudResult& answer) {
  AnswerScripts(answer);
  auto* go = Node("UI_RankUserContent");
  auto* view = go->AddComponent<UI_RankUserContent>();
  for (int i = 0; i < UI_RankUserContent::kSlots; ++i) {
    auto* slot = Node("slot", go->transform())->AddComponent<UI_ChildRankRole>();
    for (int t = 0; t < 3; ++t) slot->talentHeads.emplace_back(Node("talent", slot->transform())->transform());
    view->uI_ChildRankRoles.emplace_back(slot);
  }
  view->CallMe(Json{{"PlayerId", "p"}}, true, 1);
  engine::Engine::Get().StepFrames(3);
  fuzz::Check(!view->b_getDataDoing, "the team fetch did not end");
  int shown = 0;
  for (auto& slot : view->uI_ChildRankRoles) shown += slot->gameObject()->activeSelf();
  fuzz::Check(shown <= UI_RankUserContent::kSlots, "more heroes than slots");
  // The same answer as a hero set a row hands over.
  if (answer && answer->is_object()) view->CallMe(*answer, false, 0);
}

void CheckComments(const CloudResult& answer) {
  AnswerScripts(answer);
  auto* go = Node("UI_ScoreRole");
  auto* board = go->AddComponent<UI_ScoreRole>();
  board->grid = Node("grid", go->transform());
  board->UI_ScoreChildCach = engine::Templates::Make("row", UI_ScoreChild::kRowBuilder);
  engine::Engine::Get().StepFrames(1);
  for (const char* hero : {"16", "0"}) {
    board->_lastTank = -1;
    board->BtnCallMe();
    (void)hero;
    // The comments get a fixed 3 frames and no waiting loop as the boards have, so a load that
    // takes longer counts as not ended.
    engine::Engine::Get().StepFrames(3);
    fuzz::Check(!board->co_load.running(), "the comment load did not end");
  }
}

// Builds the mail screen by hand. Nothing here starts the fetch; it runs in the frames the callers
// step next, so the transport must already hold the mail.
UI_Mail* MailBox() {
  auto* go = Node("UI_Mail");
  auto* mail = go->AddComponent<UI_Mail>();
  mail->titleGrid = Node("titleGrid", go->transform());
  mail->pageCach = engine::Templates::Make("page", UI_Mail::kRowBuilder);
  for (int k = 0; k < kMailSlots; ++k) mail->items.emplace_back(Node("slot", go->transform())->transform());
  return mail;
}

void CheckMailBody(const std::string& body) {
  // The body goes in as a JSON string, so text that is not JSON still reaches the mail reader.
  // Json::array keeps the outer braces a list of one news item.
  Json news = Json::array({{{"NewsId", "n"}, {"Timestamp", "2024-05-01 09:00:00"}, {"Title", "t"}, {"Body", body}}});
  AnswerCalls(platform::backend::Reply::Ok(Json{{"News", news}}));
  PlayFabManager::userGroup = "A1";
  UI_Mail* mail = MailBox();
  engine::Engine::Get().StepFrames(4);
  fuzz::Check(!mail->b_isSaving, "the mail fetch did not end");
  auto it = mail->dic_newsKey_page.find("n");
  if (it == mail->dic_newsKey_page.end() || !it->second) return;
  mail->PageBtnOnClick(it->second.get(), "n");
  int shown = 0;
  for (auto& slot : mail->items) shown += slot->gameObject()->activeSelf();
  fuzz::Check(shown <= kMailSlots, "attachments beyond the slots");
}

// Lists one fixed mail that grants "1=5", opens it and takes it; only the reply to the take comes
// from the input.
void CheckMailTake(const CloudResult& answer) {
  Json news = Json::array({{{"NewsId", "n"}, {"Timestamp", "t"}, {"Title", "t"}, {"Body", R"({"content":{"English":"a|b"},"get":"1=5"})"}}});
  AnswerCalls(platform::backend::Reply::Ok(Json{{"News", news}}));
  UI_Mail* mail = MailBox();
  engine::Engine::Get().StepFrames(4);
  auto it = mail->dic_newsKey_page.find("n");
  if (it == mail->dic_newsKey_page.end() || !it->second) return;
  mail->PageBtnOnClick(it->second.get(), "n");
  // The reply is changed only now. Set before the frames above, it would have answered the mail
  // fetch instead of the take.
  AnswerScripts(answer);
  mail->BtnTakeItems();
  engine::Engine::Get().StepFrames(3);
  for (const auto& [item, count] : mail->lastTaken)
    fuzz::Check(item >= 0 && item <= 32767, "a granted item outside 16 bits: " + std::to_string(item));
  // The take must mark the mail done whatever the answer was, even a missing one. Find's result is
  // dereferenced directly, so a status entry for the mail must exist by now.
  fuzz::Check(*SaveManager::me->dic_newsKey_status.Find("n") == UI_Mail::kDone, "a take left the mail new");
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  // The place 70000 is beyond 1000, so CheckBoards accepts only "1000+" or an empty text for it.
  const Json board = {{"data", {{"Leaderboard", {{{"StatValue", 9}, {"Profile", {{"DisplayName", "<b>x"}, {"PlayerId", "p"}}}}}}}},
                      {"myPosition", 70000}};
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, board.dump());
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, Json{{"tongguan", {{"1|40000", {{{"teamLevel", 3}, {"role", {{"2", {{"tankLine", 2}, {"level", 4}}}}}}}}}}}.dump());
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, Json{{"teamData", {{"16", {{"tankLine", 16}, {"level", 9}, {"tansferID", "Bt2"}, {"talent", {"35|7|3", "35|7|un"}}}}}}, {"lordHead", "3"}}.dump());
  fuzz::WriteAnswerSeeds(dir, 2, kReaders, Json{{"16", {{"a", {{"content", "<color=red>hi"}, {"up", 1}, {"thisTalent", {"35|9|un"}}}}}}}.dump());
  // This reader takes the raw text, so the seed is the reader byte and a body. Of the five parts
  // of "get" one, x, has no count, which leaves four items for three slots.
  fuzz::WriteSeed(dir, std::string(1, char(3)) + R"({"content":{"Chinese":"T|a|b"},"get":"1=500|x|20=50|3=1|7=2","group":"A1"})");
  // The id 70000 is above 32767, so it must not turn up among the granted items.
  fuzz::WriteAnswerSeeds(dir, 4, kReaders, Json::array({{{"item", "1"}, {"count", 500}}, {{"item", "70000"}, {"count", 1}}}).dump());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  // The checks reach the save through SaveManager::me, so the holder has to exist before the
  // switch.
  SaveManager::EnsureHolder();
  engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  switch (in->reader) {
    case 0: CheckBoards(in->answer); break;
    case 1: CheckTeam(in->answer); break;
    case 2: CheckComments(in->answer); break;
    case 3: CheckMailBody(in->text); break;
    default: CheckMailTake(in->answer); break;
  }
  // Early returns inside the checks also come back here, so no reply set for this input is left
  // for the next.
  platform::backend::BackendClient::Get().SetTransport(nullptr);
  engine::ProcessState::ResetAll();
  return 0;
}
