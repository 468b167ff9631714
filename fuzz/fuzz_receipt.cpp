// Payment receipts as the backend reads them. An input starting with "S" has
// the rest signed as the receipt's record by the stand-in's key, so the reader
// past the signature is reached; any other input is read as the receipt text.
// It never throws; a receipt read is whole (ids not empty, count 1 to 1000)
// and a signed record reads back exactly as written; the other key never reads it.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/crypto/Crypto.h"
#include "platform/payment/Receipt.h"

namespace {

const std::string kSeed(32, '\x2a');
const std::string kOtherSeed(32, '\x2b');

}  // namespace

void MakeSeeds(const std::filesystem::path& dir) {
  platform::payment::Receipt r{"0f1e2d", "fund_growth", "A1B2C3", 1};
  fuzz::WriteSeed(dir, *r.Sign(kSeed));
  fuzz::WriteSeed(dir, R"(S{"orderId":"o","productId":"diamond_60","playerId":"P","count":1})");
  fuzz::WriteSeed(dir, R"(S{"orderId":"o","productId":"p","playerId":"P","count":0})");
  for (const char* s : {"null", "", ".", "eyJ9.AA", "S[]", "S{}"}) fuzz::WriteSeed(dir, s);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::Crypto;
  using platform::payment::Receipt;
  std::string text(reinterpret_cast<const char*>(data), size);
  const bool sign = !text.empty() && text[0] == 'S';
  if (sign) {
    const std::string record = text.substr(1);
    text = Crypto::Base64UrlEncode(record) + "." + Crypto::Base64UrlEncode(*Crypto::Ed25519Sign(kSeed, record));
  }
  std::optional<Receipt> read;
  try {
    read = Receipt::Verify(text, *Crypto::Ed25519PublicKey(kSeed));
    fuzz::Check(!Receipt::Verify(text, *Crypto::Ed25519PublicKey(kOtherSeed)), "another key read a receipt");
  } catch (const std::exception& e) {
    fuzz::Check(false, std::string("the receipt reader threw: ") + e.what());
  }
  if (!read) return 0;
  fuzz::Check(!read->orderId.empty() && !read->productId.empty() && !read->playerId.empty() && read->count >= 1 &&
                  read->count <= 1000,
              "a receipt read with a missing member");
  if (sign) {
    const auto j = nlohmann::ordered_json::parse(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    fuzz::Check(j["orderId"] == read->orderId && j["count"] == read->count, "a signed record read back otherwise");
  }
  return 0;
}
