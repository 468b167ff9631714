/*
 * Checks receipts on their own and then the service that issues them. The receipt test signs with
 * a fixed seed and tries damaged, forged and incomplete texts. The service test steps the engine
 * to end purchases, reads the receipt back with the service's own public key, and looks at the key
 * file left on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "platform/crypto/Crypto.h"
#include "platform/payment/PaymentService.h"
#include "platform/payment/Receipt.h"

namespace platform::payment {
namespace {

// An Ed25519 seed is 32 bytes long; a fixed one gives the same key pair on every run.
const std::string kSeed(32, '\x07');

TEST(ReceiptTest, ReadsOnlyWhatItsKeySigned) {
  const Receipt r{"o1", "fund_growth", "P1", 1};
  const auto text = r.Sign(kSeed);
  ASSERT_TRUE(text);
  const auto pub = *Crypto::Ed25519PublicKey(kSeed);
  EXPECT_EQ(Receipt::Verify(*text, pub), r);
  const auto other = *Crypto::Ed25519PublicKey(std::string(32, '\x08'));
  std::string cut = *text;
  cut.pop_back();
  const std::string payload = text->substr(0, text->find('.'));
  // A well-formed record naming another player, joined to the signature of the original, so only
  // the signature check can refuse it.
  const std::string forged = Crypto::Base64UrlEncode(R"({"orderId":"o1","productId":"fund_growth","playerId":"P2","count":1})") +
                             text->substr(text->find('.'));
  for (const std::string& bad : {std::string(), std::string("null"), payload, cut, forged, *text + "A"})
    EXPECT_FALSE(Receipt::Verify(bad, pub)) << bad;
  // The text is intact here; only the key is wrong.
  EXPECT_FALSE(Receipt::Verify(*text, other));
  // Signed, but not a whole receipt.
  for (const Receipt& half : {Receipt{"", "p", "P", 1}, Receipt{"o", "p", "P", 0}, Receipt{"o", "p", "", 1}})
    EXPECT_FALSE(Receipt::Verify(*half.Sign(kSeed), pub));
}

class PaymentServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, because it sets the service's key path back to the default and would
    // undo the SetKeyPath below.
    engine::ProcessState::ResetAll();
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("varo-payment-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    PaymentService::Get().SetKeyPath((dir_ / "key").string());
    PaymentService::Get().playerId = "P1";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(PaymentServiceTest, EndsAFrameLaterWithTheOutcomeSet) {
  PaymentService& pay = PaymentService::Get();
  struct Case {
    PaymentService::Outcome outcome;
    bool receipt;
  };
  for (const Case c : {Case{PaymentService::Outcome::Completed, true}, Case{PaymentService::Outcome::Cancelled, false},
                       Case{PaymentService::Outcome::Failed, false}}) {
    pay.nextOutcome = c.outcome;
    std::optional<PaymentService::Outcome> got;
    std::string receipt;
    // The callback holds references to locals of this loop pass, so the Step below must run it
    // before the pass ends.
    pay.Purchase("fund_growth", 1, [&](PaymentService::Outcome o, const std::string& r) {
      got = o;
      receipt = r;
    });
    // Purchase itself must not call back, not even for a cancelled or failed outcome.
    EXPECT_FALSE(got);
    engine::Engine::Get().Step(1.0f / 60);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, c.outcome);
    EXPECT_EQ(!receipt.empty(), c.receipt);
    if (c.receipt) {
      const auto read = Receipt::Verify(receipt, *pay.PublicKey());
      ASSERT_TRUE(read);
      EXPECT_EQ(read->playerId, "P1");
      EXPECT_EQ(read->productId, "fund_growth");
    }
  }
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "key").c_str(), &st), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace platform::payment
