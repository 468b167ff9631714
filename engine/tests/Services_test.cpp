/*
 * Checks random numbers, stored preferences and a device setting at their edge cases. The random
 * tests depend on the number and order of draws, since ints and floats come from one generator.
 * The preference tests use the setters or put raw text in the file, then call Reload so that the
 * values asserted come from disk and not from memory.
 */
#include <cmath>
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
  // An empty range gives its minimum instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  std::vector<int> again;
  // Each pass must also draw the float it does not use: the first run drew an int and a float in
  // turn, and leaving one out would shift the ints that follow.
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
  // Three words for three draws: 2 % 4 = 2, the second gives exactly 1.0, and 5 % 3 = 2 is added
  // to 10. Seeding comes before the script because a new seed drops it.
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

TEST_F(ServicesTest, FloatRangeEndsStayWithinTheBounds) {
  struct Case {
    float min, max;
  };
  // Includes reversed bounds and an empty range, so the checks use lo and hi, while t = 0 must
  // give min as written even when min is the larger.
  const Case cases[] = {{-0.7f, 0.1f}, {0.1f, -0.7f}, {1e-7f, 3.3f}, {-5.1f, -0.3f}, {0.3f, 0.3f}};
  for (const Case& c : cases) {
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    // The float just below 1 is tried because min + (max - min) * t can round past max near that
    // end.
    for (float t : {0.0f, 0.5f, 1.0f, std::nextafter(1.0f, 0.0f)}) {
      const float v = RandomSource::Between(c.min, c.max, t);
      EXPECT_GE(v, lo) << c.min << " " << c.max << " " << t;
      EXPECT_LE(v, hi) << c.min << " " << c.max << " " << t;
    }
    EXPECT_EQ(RandomSource::Between(c.min, c.max, 0.0f), c.min);
  }
  EXPECT_EQ(RandomSource::Between(-0.7f, 0.1f, 1.0f), 0.1f);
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
  // This save must get past the stale temporary; reading back 11 shows that it did.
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

TEST_F(ServicesTest, PrefsKeepOddValuesAndDropOnlyTheBadEntryOnLoad) {
  // The length 5 is given because the text holds a NUL, at which a plain literal would end. FF and
  // FE never occur in valid UTF-8, and JSON has no number for NaN or infinity, so these values
  // cannot go into the file as they are.
  const std::string raw = std::string("a\xff\xfe\0z", 5);
  PlayerPrefs::SetString("account", "a@b.c");
  PlayerPrefs::SetFloat("nan", std::nanf(""));
  PlayerPrefs::SetFloat("inf", -INFINITY);
  PlayerPrefs::SetString("raw", raw);
  PlayerPrefs::SetInt(raw, 3);
  PlayerPrefs::Save();
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("account"), "a@b.c") << "a non-finite float wipes nothing";
  // NaN equals nothing, itself included, hence isnan; the default 1.0 would show a lost entry.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -INFINITY);
  EXPECT_EQ(PlayerPrefs::GetString("raw"), raw) << "texts are kept byte for byte";
  EXPECT_EQ(PlayerPrefs::GetInt(raw), 3);

  // Entries that do not read as their kind are skipped one by one.
  {
    std::ofstream f(PlayerPrefs::FilePath());
    // The bad entries fail in different ways: 1e300 fits neither an int nor a float, 2.9 is no
    // integer, 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, and the others hold the
    // wrong type or nothing. The three good entries at the end must load all the same.
    f << R"({"version":1,"entries":{"huge":{"i":1e300},"flag":{"i":true},"part":{"i":2.9},)"
      << R"("wide":{"i":4294967297},"far":{"f":1e300},"nothing":{},"text":{"s":5},"bad":7,)"
      << R"("coins":{"i":-12},"volume":{"f":0.25},"name":{"s":"x"}}})";
  }
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -12);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
  for (const char* key : {"huge", "flag", "part", "wide", "far", "nothing", "text", "bad"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(Log().Contains(std::string("PlayerPrefs: skipping the unreadable entry ") + key)) << key;
  }
}

TEST_F(ServicesTest, TheAutoRotationSettingReadsThroughTheBridgeOrThrows) {
  EXPECT_EQ(SystemInfo::SystemSettingInt("accelerometer_rotation"), 1);
  SystemInfo::device().autoRotation = DeviceSetting::Off;
  EXPECT_EQ(SystemInfo::SystemSettingInt("accelerometer_rotation"), 0);
  SystemInfo::device().autoRotation = DeviceSetting::Unreadable;
  EXPECT_THROW(SystemInfo::SystemSettingInt("accelerometer_rotation"), std::runtime_error);
  EXPECT_THROW(SystemInfo::SystemSettingInt("screen_brightness"), std::runtime_error);
  // The device record outlives a single call; the reset brings the setting back to On, with which
  // the test began.
  ProcessState::ResetAll();
  EXPECT_EQ(SystemInfo::device().autoRotation, DeviceSetting::On);
}

}  // namespace
}  // namespace engine::testing
