#pragma once
#include <gtest/gtest.h>

#include <string>

#include "backend/tests/ScriptedManagerTest.h"
#include "engine/core/GameObject.h"
#include "platform/l10n/LocalizationManager.h"
#include "state/SaveManager.h"

namespace timed_testing {

using Json = platform::backend::Json;

// The service against scripted answers, with the few terms whose markers the
// timed-reward screens fill.
class TimedTest : public backend_testing::ScriptedManagerTest {
 protected:
  void SetUp() override {
    ScriptedManagerTest::SetUp();
    ASSERT_TRUE(platform::LocalizationManager::LoadSourceText(R"json({
      "languages": [{"name": "English", "code": "en"}],
      "terms": {"L_herst_fzrefresh": ["[f1] min"], "L_timeonexiaos": ["[f1]/h"],
                "L_dakaif1": ["Open [f1]"], "L_kongde": ["Empty"]}})json"));
    platform::LocalizationManager::SetCurrentLanguage("English");
  }
  template <class T>
  T* Make(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  // An answer sent as JSON text, as the scripts send objects.
  void AnswerText(const std::string& function, const std::string& json) { net->Answer(function, Json(json)); }
  int Held(int item) {
    const int* n = s->dic_HaveItems.Find(item);
    return n ? *n : 0;
  }
};

}  // namespace timed_testing
