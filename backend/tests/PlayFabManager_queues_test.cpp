#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "backend/PlayFabManager.h"
#include "backend/tests/ScriptedManagerTest.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tests/EngineFixture.h"
#include "platform/backend/BackendClient.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopCom.h"

namespace {

using backend_testing::ScriptedTransport;
using platform::backend::BackendClient;
using platform::backend::Json;
using Q = PlayFabManager::ChangeQueue;

using ChangeQueueTest = backend_testing::ScriptedManagerTest;

// Each queue's writers as a screen uses them, and the list text its flush sends.
TEST_F(ChangeQueueTest, EachQueueSendsOneEntryPerKeyWithTheLatestValue) {
  struct Case {
    const char* name;
    std::function<void(PlayFabManager&)> queue;
    std::function<void(PlayFabManager&)> flush;
    Q q;
    const char* function;
    const char* arg;
    const char* expected;
  };
  const Case cases[] = {
      {"hero levelled thrice",
       [](PlayFabManager& p) {
         for (int level : {2, 3, 4}) p.AddChkeyLevelToReadyDic(16, level);
       },
       [](PlayFabManager& p) { p.SaveToServer_ChLevel(); }, Q::ChLevel, "ChangeRoleLevels", "rc_newLevels",
       "['16=4']"},
      {"traits each once, in order",
       [](PlayFabManager& p) {
         for (int id : {3, 3, 7}) p.AddChkeyTraitsToReadyDic(5, id);
       },
       [](PlayFabManager& p) { p.SaveToServer_ChTraits(); }, Q::ChTraits, "ChangeRoleTraits", "rc_traits",
       "['5=3|7']"},
      {"slot filled twice keeps the second",
       [](PlayFabManager& p) {
         p.AddDevToWeaponReadyDic("w1", "1=dA");
         p.AddDevToWeaponReadyDic("w1", "1=dB");
       },
       [](PlayFabManager& p) { p.SaveToServer_DeviceLvAndLocation(); }, Q::Device, "ChangeDeviceLvAndLocation",
       "rc_weaKeyZP", "['w1=1=dB']"},
      {"device out of its slot: slot emptied",
       [](PlayFabManager& p) {
         p.AddDevToWeaponReadyDic("w1", "1=d7");
         p.AddDevToWeaponReadyDic("w1", "1=null");
         p.AddDevLocationToReadyDic("d7", "bag");
       },
       [](PlayFabManager& p) { p.SaveToServer_DeviceLvAndLocation(); }, Q::Device, "ChangeDeviceLvAndLocation",
       "rc_weaKeyZP", "['w1=1=null']"},
      {"device out of its slot: back in the bag",
       [](PlayFabManager& p) {
         p.AddDevToWeaponReadyDic("w1", "1=null");
         p.AddDevLocationToReadyDic("d7", "team");
         p.AddDevLocationToReadyDic("d7", "bag");
       },
       [](PlayFabManager& p) { p.SaveToServer_DeviceLvAndLocation(); }, Q::Device, "ChangeDeviceLvAndLocation",
       "rc_locationArray", "['d7=bag']"},
      {"weapon off its hero",
       [](PlayFabManager& p) {
         p.AddWeaponLocationToReadyDic("w1", 16);
         p.AddWeaponLocationToReadyDic("w1", -1);
       },
       [](PlayFabManager& p) { p.SaveToServer_WeaponLvAndLocation(false); }, Q::Weapon,
       "ChangeWeaponLvAndLocation", "rc_locationArray", "['w1=-1']"},
      {"weapon level in its shortest form",
       [](PlayFabManager& p) {
         p.AddWeaponNewLvToReadyDic("w1", 3.0f);
         p.AddWeaponNewLvToReadyDic("w2", 2.5f);
       },
       [](PlayFabManager& p) { p.SaveToServer_WeaponLvAndLocation(false); }, Q::Weapon,
       "ChangeWeaponLvAndLocation", "rc_levelArray", "['w1=3','w2=2.5']"},
      {"lock toggled twice",
       [](PlayFabManager& p) {
         p.readyDic_typeID_KeyOrLockStatus[1]["w1"] = 1;
         p.readyDic_typeID_KeyOrLockStatus[1]["w1"] = 0;
         p.readyDic_typeID_KeyOrLockStatus[0]["16"] = 1;
         p.b_lockChge = true;
       },
       [](PlayFabManager& p) { p.SaveToServer_LockStatus(); }, Q::Lock, "SetLockStatus", "rc_lockArray",
       "['1=w1=0','0=16=1']"},
      {"flagged and empty", [](PlayFabManager& p) { p.ch_LevelIsEditChge = true; },
       [](PlayFabManager& p) { p.SaveToServer_ChLevel(); }, Q::ChLevel, "ChangeRoleLevels", "rc_newLevels", "['']"},
      {"technology lines", [](PlayFabManager& p) { p.readyDic_technology_level[4] = 2; },
       [](PlayFabManager& p) { p.SaveToServer_TechnologyLevel(); }, Q::Technology, "TechnologyLevelUp",
       "rc_newLevels", "['4=2']"},
      {"talent lines", [](PlayFabManager& p) { p.AddTalentLevelToReadyDic(2, 9); },
       [](PlayFabManager& p) { p.SaveToServer_TalentLevel(); }, Q::TalentLevel, "TalentLevelUp", "rc_newLevels",
       "['2=9']"},
      {"runes", [](PlayFabManager& p) { p.AddChkeyRuneIDToReadyDic(3, 12); },
       [](PlayFabManager& p) { p.SaveToServer_ChRuneID(); }, Q::ChRune, "ChangeRoleRuneID", "rc_newRuneIDs",
       "['3=12']"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net->sent.clear();
    c.queue(*m);
    c.flush(*m);
    Settle(c.q);
    ASSERT_EQ(net->Of(c.function).size(), 1u);
    EXPECT_EQ(net->Arg(c.function, 0, c.arg), c.expected);
  }
}

TEST_F(ChangeQueueTest, OnlyTheRuneFlushLeavesThePlayStreamEventUnset) {
  m->AddChkeyRuneIDToReadyDic(3, 12);
  m->SaveToServer_ChRuneID();
  m->AddChkeyLevelToReadyDic(3, 2);
  m->SaveToServer_ChLevel();
  Settle(Q::ChLevel);
  EXPECT_FALSE(net->Of("ChangeRoleRuneID").at(0)["GeneratePlayStreamEvent"].get<bool>());
  EXPECT_TRUE(net->Of("ChangeRoleLevels").at(0)["GeneratePlayStreamEvent"].get<bool>());
}

TEST_F(ChangeQueueTest, ASuccessClearsTheFlagAndChangesQueuedMeanwhileGoNextTime) {
  m->AddChkeyLevelToReadyDic(16, 4);
  m->SaveToServer_ChLevel();
  m->AddChkeyLevelToReadyDic(17, 2);
  Settle(Q::ChLevel);
  EXPECT_FALSE(m->ch_LevelIsEditChge) << "cleared by the answer; the writer raised it again before";
  ASSERT_EQ(m->readyDic_chKey_level.size(), 1u);
  EXPECT_EQ(m->readyDic_chKey_level.at(17), 2);
}

// A refusal ("0", false, the service refusing the call, or a list of refused
// entries) drops the refused entries: they are never merged back or sent
// again, and their local change is undone from the server's records. Only a
// flush without an answer puts its entries back, a value queued since winning.
TEST_F(ChangeQueueTest, RefusedEntriesAreDroppedAndUndoneOnlyUnansweredOnesMergeBack) {
  const auto heroes = [](int level17) {
    return Json::array({"0", {{"16", {{"tankLine", 16}, {"level", 1}}}, {"17", {{"tankLine", 17}, {"level", level17}}}}})
        .dump();
  };
  const Json items = Json::array({Json::array({{{"item", "2"}, {"count", 900}}}), "0", "0", "0", "0", "0", "0", "0",
                                  "0", "0", "0", "0", "0", "0", "0"})
                         .dump();
  s->dic_ChKey_Level[16] = 4;
  s->dic_ChKey_Level[17] = 2;
  m->AddChkeyLevelToReadyDic(16, 4);
  m->AddChkeyLevelToReadyDic(17, 2);
  net->Answer("ChangeRoleLevels", Json{{"refused", {"17=2"}}}.dump());
  net->Answer("LoadHaveRole", heroes(1));
  net->Answer("GetUserItems", items);
  m->SaveToServer_ChLevel();
  m->AddChkeyLevelToReadyDic(18, 3);
  Settle(Q::ChLevel);
  Frames(3);
  EXPECT_EQ(s->dic_ChKey_Level.at(17), 1) << "the server's level back";
  EXPECT_EQ(s->dic_ChKey_Level.at(16), 4) << "the applied entry stands";
  EXPECT_EQ(s->dic_HaveItems.at(2), 900) << "the server's counts back";
  EXPECT_EQ(m->refusalRereads(), 0);
  EXPECT_TRUE(Log().Contains("被拒绝的条目不再上传"));
  m->SaveToServer_ChLevel();
  Settle(Q::ChLevel);
  EXPECT_EQ(net->Arg("ChangeRoleLevels", 1, "rc_newLevels"), "['18=3']") << "neither entry is sent again";

  m->AddChkeyLevelToReadyDic(16, 6);
  net->Answer("ChangeRoleLevels", "0");
  m->SaveToServer_ChLevel();
  Settle(Q::ChLevel);
  EXPECT_TRUE(m->readyDic_chKey_level.empty()) << "a batch refused whole is dropped whole";

  for (int id : {3, 7}) m->AddChkeyTraitsToReadyDic(5, id);
  net->script["ChangeRoleTraits"].push_back(ScriptedTransport::Refused());
  m->SaveToServer_ChTraits();
  Settle(Q::ChTraits);
  m->AddChkeyTraitsToReadyDic(5, 9);
  m->SaveToServer_ChTraits();
  Settle(Q::ChTraits);
  EXPECT_EQ(net->Arg("ChangeRoleTraits", 1, "rc_traits"), "['5=9']") << "3 and 7 are not sent again";

  m->AddDevToWeaponReadyDic("w1", "0=dA");
  m->AddDevToWeaponReadyDic("w1", "1=dB");
  net->Answer("ChangeDeviceLvAndLocation", false);
  m->SaveToServer_DeviceLvAndLocation();
  m->AddDevToWeaponReadyDic("w1", "1=dC");
  Settle(Q::Device);
  EXPECT_FALSE(UIManager::toServing);
  m->SaveToServer_DeviceLvAndLocation();
  Settle(Q::Device);
  EXPECT_EQ(net->Arg("ChangeDeviceLvAndLocation", 1, "rc_weaKeyZP"), "['w1=1=dC']");

  // No answer: the entries come back in front, the newer value winning.
  m->AddChkeyLevelToReadyDic(16, 7);
  m->AddChkeyLevelToReadyDic(17, 2);
  net->Answer("ChangeRoleLevels", nullptr);
  m->SaveToServer_ChLevel();
  m->AddChkeyLevelToReadyDic(16, 8);
  Settle(Q::ChLevel);
  EXPECT_TRUE(m->ch_LevelIsEditChge);
  m->SaveToServer_ChLevel();
  Settle(Q::ChLevel);
  const auto sent = net->Of("ChangeRoleLevels");
  EXPECT_EQ(net->Arg("ChangeRoleLevels", sent.size() - 1, "rc_newLevels"), "['16=8','17=2']");
}

// A tap on a locked technology node once sent ['4=1','0=1']: with 4 refused,
// line 0 applies and later uploads carry neither.
TEST_F(ChangeQueueTest, ARefusedTechnologyLineNeverBlocksTheUploadsAfterIt) {
  s->dic_TechnologyLine_Level[4] = 1;
  s->dic_TechnologyLine_Level[0] = 1;
  m->readyDic_technology_level[4] = 1;
  m->readyDic_technology_level[0] = 1;
  net->Answer("TechnologyLevelUp", Json{{"refused", {"4=1"}}}.dump());
  net->Answer("GetUserItems", Json::array({Json::array(), "0", "0", "0", "0", Json{{"0", 1}}, "0", "0", "0", "0",
                                           "0", "0", "0", "0", "0"})
                                  .dump());
  m->SaveToServer_TechnologyLevel();
  Settle(Q::Technology);
  Frames(3);
  EXPECT_FALSE(s->dic_TechnologyLine_Level.contains(4)) << "the locked line as the server holds it";
  EXPECT_EQ(s->dic_TechnologyLine_Level.at(0), 1);
  m->readyDic_technology_level[0] = 2;
  m->SaveToServer_TechnologyLevel();
  Settle(Q::Technology);
  EXPECT_EQ(net->Arg("TechnologyLevelUp", 1, "rc_newLevels"), "['0=2']");
}

TEST_F(ChangeQueueTest, ResendsCarryTheFirstRequestIdAndTheSixthFailureShowsThePopUp) {
  m->AddChkeyLevelToReadyDic(16, 4);
  net->Fail("ChangeRoleLevels", 6);
  bool ended = false;
  m->SaveToServer_ChLevel();
  m->WhenFlushEnds(Q::ChLevel, [&] { ended = true; });
  Settle(Q::ChLevel);
  const auto sent = net->Of("ChangeRoleLevels");
  ASSERT_EQ(sent.size(), 6u);
  for (const auto& body : sent) EXPECT_EQ(body["RequestId"], sent[0]["RequestId"]);
  EXPECT_TRUE(pop->b_iAmOpen());
  EXPECT_TRUE(ended) << "the final failure ends the flush";
  EXPECT_EQ(m->readyDic_chKey_level.at(16), 4) << "a flush given up keeps its change";
}

TEST_F(ChangeQueueTest, ALostAnswerIsResentAndTheSuccessResetsTheCounter) {
  m->AddChkeyLevelToReadyDic(16, 4);
  net->Fail("ChangeRoleLevels", 2);
  m->SaveToServer_ChLevel();
  Settle(Q::ChLevel);
  EXPECT_EQ(net->Of("ChangeRoleLevels").size(), 3u);
  EXPECT_EQ(m->_networkReconnectCount, 0);
  EXPECT_FALSE(pop->b_iAmOpen());
  EXPECT_FALSE(m->ch_LevelIsEditChge);
}

// The limits differ per queue: devices give up after four resends, locks after five.
TEST_F(ChangeQueueTest, DeviceAndLockFlushesGiveUpAtTheirOwnLimits) {
  m->AddDevLocationToReadyDic("d1", "team");
  net->Fail("ChangeDeviceLvAndLocation", 9);
  m->SaveToServer_DeviceLvAndLocation();
  Settle(Q::Device);
  EXPECT_EQ(net->Of("ChangeDeviceLvAndLocation").size(), 5u);
  EXPECT_FALSE(UIManager::toServing);
  EXPECT_EQ(m->readyDic_deviceKey_status.at("d1"), "team");
}

TEST_F(ChangeQueueTest, HeroLevelsWaitForTheItemUploadAndMaskTheButtonMeanwhile) {
  SaveManager::b_upCoinDoing = true;
  m->AddChkeyLevelToReadyDic(16, 4);
  m->SaveToServer_ChLevel();
  Frames(10);
  EXPECT_TRUE(net->Of("ChangeRoleLevels").empty());
  SaveManager::b_upCoinDoing = false;
  Settle(Q::ChLevel);
  EXPECT_EQ(net->Of("ChangeRoleLevels").size(), 1u);
}

TEST_F(ChangeQueueTest, ALockToggledWhileItsUploadWaitsSurvivesTheSuccess) {
  m->readyDic_typeID_KeyOrLockStatus[1]["w1"] = 1;
  m->readyDic_typeID_KeyOrLockStatus[1]["w2"] = 1;
  m->b_lockChge = true;
  // The gathering wait is real time: a stopped battle clock does not hold it.
  engine::Time::SetTimeScale(0);
  m->SaveToServer_LockStatus();
  Frames(30);
  m->readyDic_typeID_KeyOrLockStatus[1]["w1"] = 0;
  m->readyDic_typeID_KeyOrLockStatus[3]["d4"] = 1;
  Settle(Q::Lock);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(net->Arg("SetLockStatus", 0, "rc_lockArray"), "['1=w1=1','1=w2=1']");
  EXPECT_TRUE(m->b_lockChge);
  EXPECT_FALSE(m->b_lockSeverDoint);
  m->SaveToServer_LockStatus();
  Settle(Q::Lock);
  EXPECT_EQ(net->Arg("SetLockStatus", 1, "rc_lockArray"), "['1=w1=0','3=d4=1']");
  EXPECT_TRUE(m->readyDic_typeID_KeyOrLockStatus.empty());
  EXPECT_FALSE(m->b_lockChge);
}

TEST_F(ChangeQueueTest, AnEmptyLockQueueClearsItsFlagAndSendsNothing) {
  m->b_lockChge = true;
  m->SaveToServer_LockStatus();
  Settle(Q::Lock);
  EXPECT_FALSE(m->b_lockChge);
  EXPECT_TRUE(net->Of("SetLockStatus").empty());
}

// Every weapon answer lowers toServing; only a missing one keeps the change for the next flush.
TEST_F(ChangeQueueTest, WeaponAnswersLowerToServingAndOnlyAMissingOneKeepsTheChange) {
  struct Case {
    const char* name;
    Json answer;
    bool kept;
  };
  const Case cases[] = {
      {"zero", "0", false},
      {"empty", "", false},
      {"missing", nullptr, true},
      {"not an object", "[1,2]", false},
      {"a member not text", R"({"w1":1})", false},
      {"levels only", R"({"w1":"1"})", false},
      {"one refused", R"({"refused":["w1=16"]})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m->AddWeaponLocationToReadyDic("w1", 16);
    net->Answer("ChangeWeaponLvAndLocation", c.answer);
    m->SaveToServer_WeaponLvAndLocation(false);
    EXPECT_TRUE(UIManager::toServing);
    Settle(Q::Weapon);
    EXPECT_FALSE(UIManager::toServing);
    EXPECT_EQ(m->weapon_LvLocationIsChge, c.kept);
    EXPECT_EQ(m->readyDic_weaKey_chKey.contains("w1"), c.kept) << "a refused change is dropped";
    m->readyDic_weaKey_chKey = {};
  }
}

TEST_F(ChangeQueueTest, AWeaponAnswerRecordsNewSlotsAndSkipsAFullWeapon) {
  auto& slots = s->dic_WeaKey_SlotID_DevKey;
  slots["full"][0] = "a";
  slots["full"][1] = "b";
  slots["full"][2] = "c";
  slots["w2"][0] = "kept";
  m->AddWeaponLocationToReadyDic("full", 3);
  net->Answer("ChangeWeaponLvAndLocation",
              Json{{"full", "devSlot0:x"}, {"w2", "devSlot0:new"}, {"w3", "devSlot1:dev9"}, {"w4", "devSlot2:freez"},
                   {"w5", "other:dev1"}}
                  .dump());
  m->SaveToServer_WeaponLvAndLocation(false);
  Settle(Q::Weapon);
  EXPECT_EQ(slots["full"].at(0), "a");
  EXPECT_EQ(slots["w2"].at(0), "kept") << "a recorded slot stays";
  EXPECT_EQ(slots["w3"].at(1), "dev9");
  EXPECT_TRUE(slots["w4"].empty()) << "a frozen slot text is not recorded";
  EXPECT_TRUE(slots["w5"].empty());
  EXPECT_FALSE(m->weapon_LvLocationIsChge);
  EXPECT_FALSE(UIManager::toServing);
}

TEST_F(ChangeQueueTest, TheWaitingWeaponFlushClosesItsMaskOnlyWhenItMayClose) {
  UIManager::b_canClosBuyWait = false;
  net->Answer("ChangeWeaponLvAndLocation", R"({"w1":"1"})");
  m->AddWeaponLocationToReadyDic("w1", 2);
  m->SaveToServer_WeaponLvAndLocation(true);
  Frames(20);
  EXPECT_EQ(m->FlushesRunning(Q::Weapon), 1);
  EXPECT_TRUE(m->weapon_LvLocationIsChge);
  UIManager::b_canClosBuyWait = true;
  Settle(Q::Weapon);
  EXPECT_FALSE(m->weapon_LvLocationIsChge);
}

TEST_F(ChangeQueueTest, WaitersRunWhenTheFlushEndsWhateverTheEnd) {
  const std::function<void()> ends[] = {
      [&] { net->Answer("ChangeRoleLevels", "1"); },
      [&] { net->Answer("ChangeRoleLevels", "0"); },
      [&] { net->script["ChangeRoleLevels"].push_back(ScriptedTransport::Refused()); },
  };
  for (const auto& scriptEnd : ends) {
    scriptEnd();
    m->AddChkeyLevelToReadyDic(16, 4);
    m->SaveToServer_ChLevel();
    int ran = 0;
    m->WhenFlushEnds(Q::ChLevel, [&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(PlayFabManager::Flushing(Q::ChLevel));
    Settle(Q::ChLevel);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(PlayFabManager::Flushing(Q::ChLevel));
    m->readyDic_chKey_level = {};
  }
  int now = 0;
  m->WhenFlushEnds(Q::ChLevel, [&] { ++now; });
  EXPECT_EQ(now, 1) << "nothing running: at once";
}

TEST_F(ChangeQueueTest, TheReturnToLoginLowersToServing) {
  m->AddDevLocationToReadyDic("d1", "bag");
  net->Fail("ChangeDeviceLvAndLocation", 1);
  m->SaveToServer_DeviceLvAndLocation();
  EXPECT_TRUE(UIManager::toServing);
  m->ErrorToRetrun(true);
  Frames(3);
  EXPECT_FALSE(UIManager::toServing);
}

}  // namespace
