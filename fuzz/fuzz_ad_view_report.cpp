// Rewarded-video view reports as the backend reads them, and the ad merchant's
// payment choices as both sides read them. An input starting with "S" has the
// rest signed as the report's record by the stand-in's key, so the reader past
// the signature is reached. Nothing throws; a report read has its ids; the
// other key never reads it; choices read keep low <= high and thresholds 0..100.
#include "data/ADBusinessDeal.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ads/ViewReport.h"
#include "platform/crypto/Crypto.h"

namespace {
const std::string kSeed(32, '\x3a');
const std::string kOtherSeed(32, '\x3b');
}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  fuzz::WriteSeed(dir, *platform::ads::ViewReport{"A1B2C3", "0f1e2d", 1714737600}.Sign(kSeed));
  fuzz::WriteSeed(dir, R"(S{"playerId":"P","viewId":"v","time":1})");
  fuzz::WriteSeed(dir, R"(S{"playerId":"","viewId":"v","time":"1"})");
  for (const char* s : {"20|2_4|30=1|1_3|80", "20|4_2|30", "1|1_3|101", "7|0_0|0=7|1_1|1", "", "=", "a|b_c|d"})
    fuzz::WriteSeed(dir, s);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::Crypto;
  using platform::ads::ViewReport;
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    if (const auto choices = ParseADBusinessPayChoices(text))
      for (const auto& c : *choices)
        fuzz::Check(c.low <= c.high && c.threshold >= 0 && c.threshold <= 100 && c.item >= 0, "a choice out of range");
    if (!text.empty() && text[0] == 'S') {
      const std::string record = text.substr(1);
      text = Crypto::Base64UrlEncode(record) + "." + Crypto::Base64UrlEncode(*Crypto::Ed25519Sign(kSeed, record));
    }
    const auto read = ViewReport::Verify(text, *Crypto::Ed25519PublicKey(kSeed));
    fuzz::Check(!ViewReport::Verify(text, *Crypto::Ed25519PublicKey(kOtherSeed)), "another key read a view report");
    if (read) fuzz::Check(!read->playerId.empty() && !read->viewId.empty(), "a view report read without its ids");
  } catch (const std::exception& e) {
    fuzz::Check(false, std::string("a reader threw: ") + e.what());
  }
  return 0;
}
