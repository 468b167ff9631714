// The hero editor's level-reset answer as the client applies it: either nothing
// changes, or the hero stands at level 1, hero EXP grew by the answer (a
// non-negative 32-bit count) and exactly the chosen price was taken. The reset
// is never left in flight. Nothing throws.
#include <string>

#include "backend/PlayFabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "heroes/UI_TeamEdit.h"
#include "state/SaveManager.h"

namespace {
constexpr int kReaders = 2;  // the two prices: gold, diamonds
constexpr int kHero = 3;
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  for (int r = 0; r < kReaders; ++r) {
    fuzz::WriteAnswerSeeds(dir, r, kReaders, "275");
    fuzz::WriteAnswerSeeds(dir, r, kReaders, "0");
    fuzz::WriteAnswerSeeds(dir, r, kReaders, R"("lots")");
    fuzz::WriteAnswerSeeds(dir, r, kReaders, "-5");
    fuzz::WriteAnswerSeeds(dir, r, kReaders, "2147483648");
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_ChKey_Level[kHero] = 7;
  s->dic_HaveItems[1] = 9000;
  s->dic_HaveItems[2] = 10;
  s->dic_HaveItems[20] = 300;
  auto* edit = engine::GameObject::Create("UI_TeamEdit")->AddComponent<UI_TeamEdit>();
  edit->selectChKey = kHero;
  edit->resetDoing = true;
  const bool diamonds = in->reader == 1;
  edit->RestOverSet(in->answer, diamonds);
  fuzz::Check(!edit->resetDoing, "the reset stayed in flight");
  const long long exp = s->dic_HaveItems[2];
  if (s->dic_ChKey_Level[kHero] == 7) {
    fuzz::Check(exp == 10 && s->dic_HaveItems[1] == 9000 && s->dic_HaveItems[20] == 300,
                "an answer that reset nothing changed the items");
  } else {
    fuzz::Check(s->dic_ChKey_Level[kHero] == 1, "the reset left a level other than 1");
    fuzz::Check(exp > 10, "an applied reset gave no EXP");
    fuzz::Check(diamonds ? s->dic_HaveItems[20] == 200 && s->dic_HaveItems[1] == 9000
                         : s->dic_HaveItems[1] == 4000 && s->dic_HaveItems[20] == 300,
                "the reset took another price");
  }
  engine::ProcessState::ResetAll();
  return 0;
}
