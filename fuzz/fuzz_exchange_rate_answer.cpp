// The exchange-rate service's answer as the operator tool judges it before
// forwarding: it never throws, and it forwards exactly the answers that are a
// JSON object with "result" "success" and an object of "conversion_rates".
#include <nlohmann/json.hpp>

#include "backend/ExchangeRata_API.h"
#include "fuzz/FuzzSupport.h"

void MakeSeeds(const std::filesystem::path& dir) {
  if (auto demo = fuzz::ReadFile(fuzz::SourceDir() / "assets" / "backend" / "exchange_rates.json"))
    fuzz::WriteSeed(dir, *demo);
  for (const char* s : {R"({"result":"error","error-type":"invalid-key"})", R"({"result":"success"})",
                        R"({"result":"success","conversion_rates":[]})", R"({"conversion_rates":{},"result":"success"})",
                        "{", "[]", "null"})
    fuzz::WriteSeed(dir, s);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bool forwarded = false;
  try {
    forwarded = ExchangeRata_API::IsRatesAnswer(text);
  } catch (const std::exception& e) {
    fuzz::Check(false, std::string("the answer check threw: ") + e.what());
  }
  const auto j = nlohmann::json::parse(text, nullptr, false);
  const bool want = j.is_object() && j.contains("result") && j["result"].is_string() &&
                    j["result"].get<std::string>() == "success" && j.contains("conversion_rates") &&
                    j["conversion_rates"].is_object();
  fuzz::Check(forwarded == want, forwarded ? "forwarded a non-rates answer" : "refused a rates answer");
  return 0;
}
