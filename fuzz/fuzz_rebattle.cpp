// The battle controller's two readers of outside input: the re-fight counter
// text the day data delivers ("level=count") and the "RebattleNowLevel" answer.
// First byte even: the rest is the counter text, priced and counted up for the
// current level "1|40003"; odd: the rest is the answer's JSON text. A reader
// never throws, a price is 5 times a count of at least 0, a count written back
// reads as a count of at least 1, and a charge is never negative.
#include "battle/flow/IdleModeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "fuzz/FuzzSupport.h"
#include "state/SaveManager.h"

void MakeSeeds(const std::filesystem::path& dir) {
  for (const char* counter : {"1|40003=2", "1|40004=7", "1|40003", "=", "1|40003=-1", "1|40003=32767",
                              "1|40003=40000", "a=b=c", ""})
    fuzz::WriteSeed(dir, std::string(1, '\0') + counter);
  for (const char* answer : {"5", "\"10\"", "null", "-3", "2.5", "\"x\"", "[1]", "{\"a\":1}", "99999999999"})
    fuzz::WriteSeed(dir, std::string(1, '\1') + answer);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const bool answer = in.Byte() % 2 == 1;
  const std::string text = in.Rest();

  if (answer) {
    const auto parsed = platform::backend::Json::parse(text, nullptr, false);
    std::optional<platform::backend::Json> result;
    if (!parsed.is_discarded()) result = parsed;
    bool empty = false;
    fuzz::Check(IdleModeManager::RebattleCharge(result, empty) >= 0, "a negative charge");
  } else {
    SaveManager* s = SaveManager::EnsureHolder();
    s->levelMode = LevelMode::XunHuan;
    s->_getLevelID = "1|40003";
    s->xunhuanLevelRebattleCount = text;
    auto* idle = engine::GameObject::Create("IdleModeManager")->AddComponent<IdleModeManager>();
    idle->SetRebattleNeedDiamond();
    fuzz::Check(idle->_rebattleNeedDiamond >= 0 && idle->_rebattleNeedDiamond % 5 == 0, "a price off the rule");
    idle->SaveXunHuanReBattleCount();
    const auto parts = idle->LoadXunHuanReBattleCount();
    fuzz::Check(parts.size() == 2 && parts[0] == "1|40003", "the written counter does not split");
    idle->SetRebattleNeedDiamond();
    fuzz::Check(idle->_rebattleNeedDiamond >= 5, "the written counter reads as no re-fight");
  }
  engine::ProcessState::ResetAll();
  return 0;
}
