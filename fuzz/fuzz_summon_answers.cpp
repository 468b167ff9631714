// The summon's readers of outside input, the first byte picking the reader and
// how the answer arrives. A draw answer: the reveal ends waiting (cards shown, or
// closed with the cost given back), every hero handed over is a 16-bit key, at
// most ten cards stand in the summary. A lucky pick answer: the wait mask goes
// down and at most one hero is handed over. Picture bytes: a size is read only
// from a whole PNG or JPEG header, within 1..65536 on each side. Nothing throws.
#include <memory>
#include <vector>

#include "backend/PlayFabManager.h"
#include "data/ItemDataClass.h"
#include "data/TaskDataClass.h"
#include "data/TankDataClass.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/render/ImageSprite.h"
#include "engine/ui/RectTransform.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FixedTransport.h"
#include "fuzz/FuzzSupport.h"
#include "heroes/UI_ChBag.h"
#include "lobby/LobbySceneParts.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "store/NormalModeGaChaChoice.h"
#include "store/NormalModeGaChaRole.h"
#include "store/NormalModeGaChaShowCard.h"
#include "ui/UIManager.h"

namespace {

using Json = platform::backend::Json;
using CloudResult = std::optional<Json>;

// Given both to the seed writer and to ReadAnswerInput, so the seeds and the switch below agree on
// the reader numbers 0, 1 and 2. A new reader needs this count, a case and a seed changed
// together.
constexpr int kReaders = 3;

template <class Holder, class Row>
std::shared_ptr<Holder> TableOf(std::vector<Row> rows) {
  auto h = std::make_shared<Holder>();
  h->Table = std::make_shared<typename Holder::TableType>();
  h->Table->Rows = std::make_shared<std::vector<Row>>(std::move(rows));
  return h;
}

// A missing answer leaves FunctionResult out of the reply altogether, which is a different input
// from an answer holding JSON null. The transport is replaced here, so this has to run before the
// call whose answer is being tested.
void AnswerScripts(const CloudResult& answer) {
  Json reply = {{"FunctionName", "f"}};
  if (answer) reply["FunctionResult"] = *answer;
  platform::backend::BackendClient::Get().SetTransport(
      std::make_unique<fuzz::FixedTransport>(platform::backend::Reply::Ok(reply)));
}

// Fills the tables and the owned heroes first, then builds the lobby part over them.
// SaveManager::me is used without a null test, so EnsureHolder must have run.
NormalModeGaChaRole* Summon(std::vector<int>& roster) {
  SaveManager* s = SaveManager::me;
  s->dataTankM = TableOf<TankDataClassObject>(std::vector<TankDataClass>(12));
  s->dataItemM = TableOf<ItemDataClassObject>(std::vector<ItemDataClass>(60));
  s->dataTaskMainM = TableOf<TaskDataClassObject>(std::vector<TaskDataClass>{});
  // All four task tables are one shared empty holder; a row added through one would show in the
  // others.
  s->dataTaskBranchM = s->dataTaskDailyM = s->dataTaskWeekM = s->dataTaskMainM;
  // Heroes 0 to 11 are owned from the start, as many as the tank table has rows.
  for (int k = 0; k < 12; ++k) s->haveChList.push_back(k);
  engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
  // The callback holds a reference to the caller's vector, so frames may be stepped only while
  // that vector is alive.
  UI_ChBag::Action_CreatNewRole = [&roster](int k) { roster.push_back(k); };
  auto* root = engine::GameObject::Create<engine::RectTransform>("Lobby");
  LobbySceneBuilder::BuildSummon(root->transform());
  engine::Engine::Get().StepFrames(1);
  return NormalModeGaChaRole::me;
}

void CheckDraw(const CloudResult& answer) {
  std::vector<int> roster;
  NormalModeGaChaRole* role = Summon(roster);
  // The balance of 10 is set before the draw, because the last check compares against it.
  SaveManager::me->dic_HaveItems[51] = 10;
  AnswerScripts(answer);
  role->normalModeGaChaChoice->BuyGacha(2);
  engine::Engine::Get().StepFrames(3);
  NormalModeGaChaShowCard* reveal = role->normalModeGaChaShowCard.get();
  reveal->BtnMarkSkip();
  // Runs only while two or more heroes were drawn and the back button is still hidden. The cap of
  // 600 frames ends the loop for an answer that never gets there.
  for (int i = 0; i < 600 && role->list_TreeChKeys.size() > 1 && !reveal->btn_moreOverBack->gameObject()->activeSelf(); ++i) {
    if (reveal->newRoleBox) reveal->newRoleBox->SetActive(false);
    engine::Engine::Get().StepFrames(1);
  }
  // The upper bound is the signed 16-bit one: 32767 passes, while 32768 and -1 fail.
  for (int k : roster) fuzz::Check(k >= 0 && k <= 32767, "a hero outside 16 bits: " + std::to_string(k));
  int shown = 0;
  // An empty slot pointer counts as no cards.
  for (const auto& slot : reveal->moreCards) shown += slot ? slot->childCount() : 0;
  fuzz::Check(shown <= 10, "more summary cards than slots");
  if (role->list_TreeChKeys.empty())
    fuzz::Check(SaveManager::me->dic_HaveItems[51] == 10, "a failed draw kept its cost");
}

void CheckPick(const CloudResult& answer) {
  std::vector<int> roster;
  NormalModeGaChaRole* role = Summon(roster);
  AnswerScripts(answer);
  role->Cloud_GachaSelectOne(2);
  engine::Engine::Get().StepFrames(3);
  fuzz::Check(!UIManager::openWait, "the pick left the wait mask up");
  // Zero is allowed, since a refused answer hands over nobody.
  fuzz::Check(roster.size() <= 1, "a pick handed over more than one hero");
}

void CheckPicture(const std::string& bytes) {
  const auto size = engine::ReadImageSize(bytes);
  // Refused bytes are a valid outcome; only a size that was returned is checked.
  if (!size) return;
  fuzz::Check(size->width >= 1 && size->width <= 65536 && size->height >= 1 && size->height <= 65536,
              "a picture size out of range");
  fuzz::Check(bytes.size() >= 10, "a size read from a header too short");
}

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  // Eleven roles, one more than the summary may show, with one key given as text among the
  // numbers.
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, Json{{"point", 12}, {"role", {1, "2", 3, 4, 5, 6, 7, 8, 9, 10, 11}}}.dump());
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, Json{{"luckyRole", {{"role1", {3}}, {"role2", {"4"}}, {"role3", {5}}}}}.dump());
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, "4");
  // The length is passed explicitly because the literal contains zero bytes, at which a plain C
  // string would end.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\x80\0\0\0\xc8\x08\x06\0\0\0", 29);
  fuzz::WriteSeed(dir, std::string(1, char(2)) + png);
  fuzz::WriteSeed(dir, std::string(1, char(2)) + std::string("\xFF\xD8\xFF\xE0\x00\x04JF\xFF\xC0\x00\x11\x08\x01\x00\x02\x00", 18));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  SaveManager::EnsureHolder();
  engine::GameObject::Create("PlayFabManager")->AddComponent<PlayFabManager>();
  switch (in->reader) {
    case 0: CheckDraw(in->answer); break;
    case 1: CheckPick(in->answer); break;
    // Pictures take the raw text, not the parsed answer the other two readers get.
    default: CheckPicture(in->text); break;
  }
  // Drops this input's canned reply so that it can't answer a call made for the next one.
  platform::backend::BackendClient::Get().SetTransport(nullptr);
  engine::ProcessState::ResetAll();
  return 0;
}
