#pragma once
#include <gtest/gtest.h>

#include <string>

#include "content/BundleManager.h"
#include "content/EncryptSys.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/tests/EngineFixture.h"

namespace content_testing {

// Private folders, and small bundles written into the built-in copy or the
// update folder as the packer would.
class ContentTest : public engine::testing::EngineTest {
 protected:
  std::string Streaming(const std::string& name) const {
    return engine::Files::Combine(engine::Application::streamingAssetsPath(), name);
  }
  std::string UpdateFolder() const { return engine::Application::persistentDataPath() + "/AssetBundles"; }

  // A bundle holding the given entries (path -> bytes) under folder/name; a
  // name containing "data" is scrambled unless told otherwise.
  static void WriteBundle(const std::string& folder, const std::string& name,
                          const std::vector<std::pair<std::string, std::string>>& entries, int scramble = -1) {
    engine::AssetBundleWriter w(name);
    if (entries.empty()) w.Add("bundle.json", "{}");
    for (const auto& [path, bytes] : entries) w.Add(path, bytes);
    auto bytes = *w.ToBytes();
    const bool scrambled = scramble < 0 ? name.find("data") != std::string::npos : scramble == 1;
    if (scrambled) EncryptSys::decrypt(bytes);
    const std::string path = folder + "/" + name;
    engine::Files::CreateDirectory(path.substr(0, path.rfind('/')));
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes));
  }
  static std::string TemplateEntry(const std::string& builder = "test.model") {
    return R"({"type": "template", "builder": ")" + builder + R"(", "data": {}})";
  }

  BundleManager* MakeBundleManager() {
    auto* go = engine::GameObject::Create("BundleManager");
    return go->AddComponent<BundleManager>();
  }
};

}  // namespace content_testing
