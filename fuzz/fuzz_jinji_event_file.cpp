// The JinJi event file: a file is read as an event or refused with its reason,
// never thrown over. An event read keeps its hit points within their bounds, its
// ranks and death boxes are JSON texts, monsters arrive once (a second advance
// at the same time changes nothing) and the home only loses hit points as time
// goes on. Through a backend: a refused file leaves the stored event as it was.
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/backend_local/LocalBackend.h"
#include "platform/backend_local/scripts/JinJiEvent.h"

namespace fs = std::filesystem;
using Json = platform::backend::Json;

namespace {

constexpr std::int64_t kStart = 1714737600;

void CheckView(const Json& view) {
  fuzz::Check(view["home"].is_array() && view["home"].size() == 1, "the view has no home[0]");
  const Json& home = view["home"][0];
  fuzz::Check(home["_remainHp"] >= 0 && home["_remainHp"] <= home["_allHp"], "home hit points out of bounds");
  for (const Json& m : view["mowu"]) {
    fuzz::Check(m["_remainHp"] >= 0 && m["_remainHp"] <= m["_allHp"], "a monster's hit points are out of bounds");
    for (const char* text : {"rank", "deadbox"})
      if (m.contains(text))
        fuzz::Check(m[text].is_string() && Json::parse(m[text].get<std::string>(), nullptr, false).is_object(),
                    std::string(text) + " is not a JSON object's text");
  }
}

}  // namespace

void MakeSeeds(const fs::path& dir) {
  if (const auto demo = fuzz::ReadFile(fuzz::SourceDir() / "assets" / "backend" / "jinji_event.json"))
    fuzz::WriteSeed(dir, *demo);
  fuzz::WriteSeed(dir, R"({"home":{"_allHp":100},"mowu":[{"_point":3,"_level":1,"_allHp":5,"_headID":1,)"
                       R"("_dataLine":0,"_arriveMinutes":-5,"_damage":150}]})");
  fuzz::WriteSeed(dir, R"({"home":{"_allHp":"7","_remainHp":"7"},"mowu":[],"rizhi":[{"_typeID":-1,"_pointID":0,"_atMinute":0}]})");
  fuzz::WriteSeed(dir, "{\"home\":[],\"mowu\":[]}");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ResetProcess();
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string why;
  auto state = platform::local::jinji::ReadEventFile(text, kStart, why);
  fuzz::Check(state.has_value() || !why.empty(), "a refused event file gave no reason");

  const fs::path folder = fuzz::WorkFolder() / "jinji";
  fs::remove_all(folder);
  fs::create_directories(folder);
  platform::local::LocalBackendSettings settings;
  settings.dataFolder = (folder / "db").string();
  settings.tablesFolder = (fuzz::SourceDir() / "assets" / "tables").string();
  settings.jinjiEventFile = (folder / "event.json").string();
  platform::local::LocalBackend backend(settings);
  std::int64_t now = kStart;
  backend.clock = [&now] { return now; };
  fs::copy_file(fuzz::SourceDir() / "assets" / "backend" / "jinji_event.json", settings.jinjiEventFile);
  const auto demo = platform::local::jinji::EventBody(backend);
  fuzz::Check(demo.has_value(), "the demo event is not served");

  std::ofstream(settings.jinjiEventFile, std::ios::binary | std::ios::trunc) << text;
  const auto body = platform::local::jinji::EventBody(backend);
  fuzz::Check(body.has_value(), "an event file took the stored event away");
  if (!state) {
    fuzz::Check(*body == *demo, "a refused event file changed the stored event");
    return 0;
  }
  auto homeHp = Json::parse(*body)["home"][0]["_remainHp"].get<std::int64_t>();
  for (std::int64_t later : {std::int64_t{60}, std::int64_t{86400}, std::int64_t{40000000}}) {
    now = kStart + later;
    const Json view = Json::parse(*platform::local::jinji::EventBody(backend));
    CheckView(view);
    fuzz::Check(view["home"][0]["_remainHp"] <= homeHp, "the home gained hit points");
    homeHp = view["home"][0]["_remainHp"].get<std::int64_t>();
    Json again = *state;
    platform::local::jinji::Advance(again, now);
    fuzz::Check(!platform::local::jinji::Advance(again, now), "a monster arrived twice");
  }
  return 0;
}
