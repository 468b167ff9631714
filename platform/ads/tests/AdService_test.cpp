/*
 * Checks that a view report opens only under the key that signed it, and that AdService ends its
 * videos in the next stepped frame, in the order asked. AdService is a singleton, so the fixture
 * resets the registered process state around each test and gives the process its own key folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ViewReport.h"
#include "platform/crypto/Crypto.h"

namespace platform::ads {
namespace {

// An Ed25519 seed is 32 bytes long; a fixed one needs no key file.
const std::string kSeed(32, '\x05');

TEST(ViewReportTest, ReadsOnlyWhatItsKeySigned) {
  const ViewReport r{"P1", "v1", 1714737600};
  const auto text = r.Sign(kSeed);
  ASSERT_TRUE(text);
  const auto pub = *Crypto::Ed25519PublicKey(kSeed);
  EXPECT_EQ(ViewReport::Verify(*text, pub), r);
  EXPECT_FALSE(ViewReport::Verify(*text, *Crypto::Ed25519PublicKey(std::string(32, '\x06'))));
  // A record naming P2 is joined to the signature made for P1, so the form is right but the
  // signature does not match.
  const std::string forged =
      Crypto::Base64UrlEncode(R"({"playerId":"P2","viewId":"v1","time":1714737600})") + text->substr(text->find('.'));
  std::string cut = *text;
  cut.pop_back();
  // The 5000 characters go over the length limit of 2048 that Verify passes on.
  for (const std::string& bad : {std::string(), std::string("."), text->substr(0, text->find('.')), cut, forged,
                                 std::string(5000, 'A')})
    EXPECT_FALSE(ViewReport::Verify(bad, pub)) << bad;
  // Sign does not check the members, so these texts carry valid signatures and are refused for an
  // empty id or one of 65 characters, one over the limit.
  for (const ViewReport& half : {ViewReport{"", "v", 1}, ViewReport{"P", "", 1}, ViewReport{"P", std::string(65, 'v'), 1}})
    EXPECT_FALSE(ViewReport::Verify(*half.Sign(kSeed), pub));
}

class AdServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetAll();
    dir_ = std::filesystem::temp_directory_path() / ("varo-ads-" + std::to_string(::getpid()));
    // Must follow ResetAll, since AdService::Reset puts the default key path back.
    AdService::Get().SetKeyPath((dir_ / "key").string());
  }
  void TearDown() override {
    engine::ProcessState::ResetAll();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(AdServiceTest, EndsAFrameLaterAndShowsNothingBeforeItIsInitialised) {
  AdService& ads = AdService::Get();
  EXPECT_FALSE(ads.HasConsent());
  ads.SetConsent(true);
  EXPECT_TRUE(ads.HasConsent());
  EXPECT_TRUE(ads.Consent());
  std::vector<AdService::End> ends;
  auto record = [&](AdService::End e) { ends.push_back(e); };

  ads.Show(record);  // not initialised: no video
  ads.Initialize();
  ads.nextOutcome = AdService::Outcome::ClosedEarly;
  ads.Show(record);
  ads.nextOutcome = AdService::Outcome::None;
  ads.Show(record);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(ads.pending(), 3u);
  engine::Engine::Get().StepFrames(1, 1.0f / 60);
  // The first video keeps the outcome it got before Initialize, so it is NotReady although
  // ClosedEarly was set before the frame ended.
  EXPECT_EQ(ends, (std::vector<AdService::End>{AdService::End::NotReady, AdService::End::NotWatched,
                                               AdService::End::NotReady}));
  // A watched video without a signed-in player cannot be reported, so it does not count.
  ads.nextOutcome = AdService::Outcome::Watched;
  ads.Show(record);
  engine::Engine::Get().StepFrames(2, 1.0f / 60);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends.back(), AdService::End::NotWatched);
}

}  // namespace
}  // namespace platform::ads
