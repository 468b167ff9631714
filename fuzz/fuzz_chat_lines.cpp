// The chat lines of "ChatGet" as the lobby's barrage reads them, on a fresh engine
// with the barrage switched on: any JSON text becomes a list to show, each record
// is drawn, and the drawn text never carries a double quote. A reader never throws.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Graphic.h"
#include "fuzz/FuzzSupport.h"
#include "lobby/UI_ChatBarrage.h"
#include "state/SaveManager.h"

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, R"([{"typeID":0,"userName":"Ann","_line":42,"_qualityID":1,"color":"5AED7F"},
                           {"typeID":"3","userName":"<b>\"x\"</b>","_line":2,"_qualityID":9},
                           {"typeID":5,"userName":"uuuuuuuuuuuuuuuuuuuuu","_line":70000},{"typeID":6},3,null])");
  fuzz::WriteSeed(dir, R"({"typeID":4,"_line":-32768,"_qualityID":-1,"userName":12})");
  fuzz::WriteSeed(dir, "0");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  fuzz::Input in(data, size);
  const std::string text = in.Rest();
  SaveManager::EnsureHolder()->dic_levelOpen[UI_ChatBarrage::kOpenLevel] = 3;
  auto* go = engine::GameObject::Create("ChatBarrage");
  auto* barrage = go->AddComponent<UI_ChatBarrage>();
  barrage->barrages = engine::GameObject::Create("barrages", go->transform())->AddComponent<engine::Text>();
  engine::Engine::Get().StepFrames(1);
  const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!parsed.is_discarded()) {
    if (parsed.is_array())
      for (const auto& chat : parsed)
        fuzz::Check(UI_ChatBarrage::ChatText(chat).find('"') == std::string::npos, "a quote was drawn");
    barrage->CallChatBarg_Force(parsed);
    barrage->CallChatBarg_Queue(parsed);
    engine::Engine::Get().StepSeconds(25, 1.0f);
  }
  // Nothing of an input may outlive it.
  engine::ProcessState::ResetAll();
  return 0;
}
