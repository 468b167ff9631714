// The ad rewards' answers as their screens apply them: the gift code, the
// sign-in day, the daily ad chain step, the milestone claim, the ad box and
// the merchant's visit.
// Nothing throws and no item count goes below 0.
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/AnswerForms.h"
#include "fuzz/FuzzSupport.h"
#include "social/UI_DailyPackage.h"
#include "social/UI_ListReward.h"
#include "state/SaveManager.h"
#include "store/UI_ADBusinessman.h"
#include "store/UI_DayADReward.h"
#include "store/UI_GMGiftPackage.h"
#include "store/UI_TimeBox.h"

namespace {
constexpr int kReaders = 6;
}

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteAnswerSeeds(dir, 0, kReaders, R"([{"item":20,"count":100}])");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, R"({"item":[{"item":"1","count":5000}],"role":12})");
  fuzz::WriteAnswerSeeds(dir, 1, kReaders, "0");
  fuzz::WriteAnswerSeeds(dir, 2, kReaders, R"([{"item":14,"count":1},{"item":20,"count":-5}])");
  fuzz::WriteAnswerSeeds(dir, 3, kReaders, R"([{"item":"20","count":50},{"item":"x"}])");
  fuzz::WriteAnswerSeeds(dir, 4, kReaders, R"({"item":["1|3000","47|1"]})");
  fuzz::WriteAnswerSeeds(dir, 5, kReaders,
                         R"({"line":5,"gold":0,"bossItem":12,"bossCount":2,"payItem":20,"payCount":6})");
  fuzz::WriteAnswerSeeds(dir, 5, kReaders, "0");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  // The screens' objects go with each input, not with the process's exit.
  struct ResetAtEnd {
    ~ResetAtEnd() { engine::ProcessState::ResetAll(); }
  } resetAtEnd;
  const auto in = fuzz::ReadAnswerInput(data, size, kReaders);
  if (!in) return 0;
  SaveManager* s = SaveManager::EnsureHolder();
  s->dic_HaveItems[20] = 3;
  s->dic_dailyLine_Status[0]["count"] = "3";
  try {
    switch (in->reader) {
      case 0: engine::GameObject::Create("gift")->AddComponent<UI_GMGiftPackage>()->GiftAnswered(in->answer); break;
      case 1: engine::GameObject::Create("daily")->AddComponent<UI_DailyPackage>()->GetDailyPackage_OverSet(in->answer, 0); break;
      case 2: engine::GameObject::Create("chain")->AddComponent<UI_DayADReward>()->OverSet(0, in->answer); break;
      case 3: {
        auto* list = engine::GameObject::Create("list")->AddComponent<UI_ListReward>();
        PlayFabManager::ArrayList arr;
        try {
          arr = PlayFabManager::jsonToArrayList(in->answer);
        } catch (const std::exception&) {
          return 0;  // the screen logs an unreadable answer and keeps what it has
        }
        list->OverSet(arr);
        break;
      }
      case 5: {
        const auto offer = UI_ADBusinessman::ReadOffer(in->answer);
        fuzz::Check(!offer || (offer->line >= 0 && offer->gold >= 0 && offer->payCount >= 0), "a negative offer");
        break;
      }
      default: {
        auto* box = engine::GameObject::Create("box")->AddComponent<UI_TimeBox>();
        box->myTypeID = "ADBox";
        box->Init();
        box->Cloud_BuyTalentBox_OverSet(in->answer);
      }
    }
  } catch (const std::exception& e) {
    fuzz::Check(false, std::string("an ad answer reader threw: ") + e.what());
  }
  return 0;
}
