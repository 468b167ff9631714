#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"

namespace engine::testing {
namespace {

using ServicesTest = EngineTest;

TEST_F(ServicesTest, RandomRangesAndSeeds) {
  Random::InitState(42);
  std::vector<int> first;
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3) << "integer maximum excluded";
    if (i < 10) first.push_back(v);
    float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f) << "float maximum included";
    sawMin |= v == 0;
    sawMax |= v == 2;
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  std::vector<int> again;
  for (int i = 0; i < 10; ++i) {
    again.push_back(Random::Range(0, 3));
    Random::Range(1.0f, 2.0f);
  }
  EXPECT_EQ(first, again);
  Random::InitState(43);
  std::vector<int> other;
  for (int i = 0; i < 10; ++i) {
    other.push_back(Random::Range(0, 3));
    Random::Range(1.0f, 2.0f);
  }
  EXPECT_NE(first, other);
}

TEST_F(ServicesTest, RandomStateReadAndScriptedDrawsReplay) {
  Random::InitState(9);
  const auto start = Random::source().State();
  Random::Range(0, 10);
  EXPECT_NE(Random::source().State(), start) << "a draw moves the state";
  Random::InitState(9);
  EXPECT_EQ(Random::source().State(), start) << "same seed, same state";

  // Scripted words stand in for the generator, which waits meanwhile.
  const int expected = Random::Range(0, 4);
  Random::InitState(9);
  Random::source().ScriptDrawsForTesting({2, 0x7FFFFF, 5});
  EXPECT_EQ(Random::Range(0, 4), 2);
  EXPECT_EQ(Random::value(), 1.0f);
  EXPECT_EQ(Random::Range(10, 13), 12) << "10 + 5 % 3";
  EXPECT_EQ(Random::source().scriptedDrawsLeft(), 0u);
  EXPECT_EQ(Random::source().State(), start);
  EXPECT_EQ(Random::Range(0, 4), expected) << "the generator resumes where it stood";

  Random::source().ScriptDrawsForTesting({1, 1});
  Random::InitState(9);
  EXPECT_EQ(Random::source().scriptedDrawsLeft(), 0u) << "a new seed drops the script";
}

TEST_F(ServicesTest, PrefsRoundTripThroughTheFile) {
  PlayerPrefs::SetInt("Language_MyGame", 2);
  PlayerPrefs::SetFloat("MusicVolume", 0.5f);
  PlayerPrefs::SetString("account", "a@b.c");
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("Language_MyGame"), 2);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("account"), "a@b.c");
  EXPECT_EQ(PlayerPrefs::GetInt("account", 7), 7) << "wrong kind reads as the default";
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  PlayerPrefs::DeleteKey("account");
  EXPECT_FALSE(PlayerPrefs::HasKey("account"));
}

TEST_F(ServicesTest, PrefsSurviveATornWrite) {
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::Save();
  // A crash mid-save leaves a partial temporary beside the file.
  {
    std::ofstream tmp(PlayerPrefs::FilePath() + ".tmp");
    tmp << "{\"version\":1,\"entr";
  }
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
  PlayerPrefs::SetInt("coins", 11);
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 11);
}

TEST_F(ServicesTest, CorruptPrefsFileLogsAndStartsEmpty) {
  {
    std::ofstream f(PlayerPrefs::FilePath());
    f << "not json";
  }
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_TRUE(Log().Contains("PlayerPrefs: corrupt file"));
}

}  // namespace
}  // namespace engine::testing
