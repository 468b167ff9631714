/*
 * Sets up everything an update test needs: a loopback server over a temporary folder, the built-in
 * and local file lists, and an updater component that the test starts and kills. A test first
 * writes the lists and files with the Serve and Write helpers, then calls StartUpdater and drives
 * frames with RunUntil or RunFor. It ends by reading back the update folder, the two lists or the
 * server's request log. Time in the engine is stepped by hand, while the server answers in real
 * time, so the stepping helpers sleep a little between frames.
 */
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "backend/MyGmaeServerPath.h"
#include "content/FileUpdateMgrMulHeader.h"
#include "content/FileUpdateView.h"
#include "content/VersionFileCfg.h"
#include "content/tests/ContentFixture.h"
#include "engine/core/Engine.h"
#include "engine/net/LoopbackServer.h"
#include "platform/crypto/Crypto.h"
#include "ui/LG.h"

namespace content_testing {

// A download server on loopback (its folder holds Android/...), the
// package's built-in list, the update folder, and an updater to drive.
class UpdateTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    serverFolder_ = (root_ / "server").string();
    // The folder that Serve writes into is made before the server starts on its parent.
    engine::Files::CreateDirectory(serverFolder_ + "/Android");
    server_ = std::make_unique<engine::LoopbackServer>(serverFolder_);
    MyGmaeServerPath::svrUrl = server_->baseUrl();
    // Both addresses lead to the same server, so a switch to the second one still finds the files
    // and is counted in the same request log.
    MyGmaeServerPath::svrUrlBeifen = server_->baseUrl();
    LG::b_setLanguageOver = true;
    platform::LocalizationManager::LoadSource(VARO_SOURCE_ASSETS "/l10n/terms.json");
    platform::LocalizationManager::SetCurrentLanguage("English");
  }
  void TearDown() override {
    // The updater goes before the server, so that it is not left running against a server that has
    // gone.
    if (updaterObject_) engine::GameObject::DestroyImmediate(updaterObject_);
    server_.reset();
    ContentTest::TearDown();
  }

  static VersionFileCfg List(const std::string& app, const std::string& files) {
    VersionFileCfg cfg;
    cfg.app_version = app;
    cfg.files_version = files;
    return cfg;
  }
  // Size and digest are worked out from the bytes themselves, so an entry fits the file served
  // with the same bytes. To stage a damaged download, a test passes different bytes to Entry and
  // Serve.
  static FileInFoForUpdate Entry(const std::string& bytes, const std::string& folder = "") {
    return FileInFoForUpdate{static_cast<std::int64_t>(bytes.size()), platform::Crypto::Md5Hex(bytes), folder};
  }
  // Puts a file on the server under its relative path.
  void Serve(const std::string& rel, const std::string& bytes) {
    const std::string path = serverFolder_ + "/Android/" + rel;
    // Creates the parent folder, so rel may hold subfolders: "com/data" makes Android/com first.
    engine::Files::CreateDirectory(path.substr(0, path.rfind('/')));
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes));
  }
  void ServeList(const VersionFileCfg& cfg) { Serve("FileCfg.json", cfg.ToJson()); }
  // This list stands for the one shipped in the package, WriteLocal's for the one in the update
  // folder; a test can give them different versions.
  void WriteBuiltIn(const VersionFileCfg& cfg) { ASSERT_TRUE(engine::Files::WriteAllBytes(Streaming("FileCfg.json"), cfg.ToJson())); }
  void WriteLocal(const VersionFileCfg& cfg) {
    engine::Files::CreateDirectory(UpdateFolder());
    ASSERT_TRUE(engine::Files::WriteAllBytes(UpdateFolder() + "/FileCfg.json", cfg.ToJson()));
  }
  void WriteLive(const std::string& rel, const std::string& bytes) {
    const std::string path = UpdateFolder() + "/" + rel;
    engine::Files::CreateDirectory(path.substr(0, path.rfind('/')));
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, bytes));
  }
  std::string Live(const std::string& rel) const {
    // The marker keeps a missing file apart from an empty one, which reads back as an empty
    // string.
    return engine::Files::ReadAllBytes(UpdateFolder() + "/" + rel).value_or("<missing>");
  }
  // Gives nullopt when the list cannot be read, so a test can check that it was not written yet.
  std::optional<VersionFileCfg> LocalList() const {
    auto t = engine::Files::ReadAllBytes(UpdateFolder() + "/FileCfg.json");
    return t ? VersionFileCfg::Parse(*t) : std::nullopt;
  }
  std::optional<VersionFileCfg> Record() const {
    auto t = engine::Files::ReadAllBytes(UpdateFolder() + "/UpdateRecordCfg.json");
    return t ? VersionFileCfg::Parse(*t) : std::nullopt;
  }

  // Starting again replaces the earlier updater, which lets a test play a second launch over the
  // files the first one left.
  FileUpdateMgrMulHeader* StartUpdater() {
    if (updaterObject_) engine::GameObject::DestroyImmediate(updaterObject_);
    updaterObject_ = engine::GameObject::Create("FileUpdateMgr");
    return updater_ = updaterObject_->AddComponent<FileUpdateMgrMulHeader>();
  }
  // Stops the updater as a crash would: its routines and requests go with it.
  void KillUpdater() {
    // Both pointers are cleared afterwards, so TearDown does not destroy the object a second time
    // and Prompted answers false.
    engine::GameObject::DestroyImmediate(updaterObject_);
    updaterObject_ = nullptr;
    updater_ = nullptr;
  }

  // Frames of dt on the manual clock, with a short real pause for the server.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < maxFrames; ++i) {
      engine::Engine::Get().Step(dt);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
  }
  void RunFor(float seconds, float dt = 1.0f / 30.0f) {
    for (float t = 0; t < seconds; t += dt) {
      engine::Engine::Get().Step(dt);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  static bool Listed() { return BundleManager::b_getInUpdateDirectoryFilesOver; }
  // Can be polled from the first frame on: the updater, its view and the button are tested before
  // they are used.
  bool Prompted() const {
    return updater_ && updater_->view && updater_->view->btn_okStartDownLoad &&
           updater_->view->btn_okStartDownLoad->gameObject()->activeSelf();
  }
  std::string PromptText() const { return updater_->view->tx_des->text(); }
  // The assertion leaves just this helper when the prompt does not come; it keeps the click from
  // running on a button that is not there.
  void Confirm() {
    ASSERT_TRUE(RunUntil([this] { return Prompted(); }));
    updater_->view->btn_okStartDownLoad->onClick.Invoke();
  }
  // Needs a running updater with a view, unlike Prompted, so wait for the view before polling it.
  bool FileErrorShown() const {
    auto& b = updater_->view->retryDownloadFileBtn;
    return b && b->gameObject()->activeSelf() && updater_->view->msgPanel->activeSelf();
  }
  // Requests for files (the list fetches left out).
  std::vector<std::string> FileRequests() const {
    std::vector<std::string> out;
    for (const auto& r : server_->Requests())
      if (r.find("FileCfg.json") == std::string::npos) out.push_back(r);
    return out;
  }
  int ListRequests() const {
    int n = 0;
    // The comparison adds 1 for a request that names the list and 0 for another.
    for (const auto& r : server_->Requests()) n += r.find("FileCfg.json") != std::string::npos;
    return n;
  }

  std::string serverFolder_;
  std::unique_ptr<engine::LoopbackServer> server_;
  // Plain pointers to engine objects: the fixture destroys the object itself, and the component
  // goes with it.
  engine::GameObject* updaterObject_ = nullptr;
  FileUpdateMgrMulHeader* updater_ = nullptr;
};

}  // namespace content_testing
