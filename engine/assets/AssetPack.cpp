#include "engine/assets/AssetPack.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

struct State {
  std::string root;
  int failure = 0;
  int frames = 1;
  std::vector<std::shared_ptr<AssetPackRequest>> pending;
  bool hooked = false;
};

State& S() {
  static State s;
  return s;
}

const bool kRegistered = ProcessState::Register([] {
  bool hooked = S().hooked;
  S() = State{};
  S().hooked = hooked;  // the frame hook is persistent
});

}  // namespace

std::optional<AssetLocation> AssetPackRequest::GetAssetLocation(const std::string& bundleName) const {
  if (!isDone || error != 0) return std::nullopt;
  auto it = index.find(bundleName);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<AssetBundleCreateRequest> AssetPackRequest::LoadAssetBundleAsync(const std::string& bundleName) const {
  auto where = GetAssetLocation(bundleName);
  if (!where) {
    Debug::LogError("AssetPack " + name + ": no bundle " + bundleName);
    return AssetBundle::LoadFromMemoryAsync({});
  }
  return AssetBundle::LoadFromFileAsync(where->path, where->offset, where->size);
}

void AssetPacks::SetRoot(std::string folder) { S().root = std::move(folder); }
const std::string& AssetPacks::root() { return S().root; }
void AssetPacks::SetFailure(int errorCode) { S().failure = errorCode; }
void AssetPacks::SetRetrievalFrames(int frames) { S().frames = std::max(1, frames); }

std::shared_ptr<AssetPackRequest> AssetPacks::RetrieveAssetPackAsync(const std::string& packName) {
  auto r = std::make_shared<AssetPackRequest>();
  r->name = packName;
  r->framesLeft = S().frames;
  S().pending.push_back(r);
  if (!S().hooked) {
    S().hooked = true;
    Engine::Get().AddHook(FramePhase::Input, [] {
      auto pending = S().pending;
      for (auto& req : pending) {
        if (--req->framesLeft > 0) continue;
        S().pending.erase(std::remove(S().pending.begin(), S().pending.end(), req), S().pending.end());
        if (S().failure != 0) {
          req->error = S().failure;
        } else if (!SafePath::IsSafeRelative(req->name)) {
          req->error = kErrorPackNotFound;
        } else {
          req->packFile = Files::Combine(S().root, req->name + ".pack");
          auto text = Files::ReadAllBytes(req->packFile + ".json");
          if (!text || !Files::Exists(req->packFile)) {
            req->error = kErrorPackNotFound;
          } else {
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (!j.is_object()) req->error = kErrorBadIndex;
            if (!j.is_object()) j = nlohmann::json::object();
            for (auto& [bundle, at] : j.items()) {
              if (!at.is_object() || !at.value("offset", nlohmann::json()).is_number_integer() ||
                  !at.value("size", nlohmann::json()).is_number_integer()) {
                req->error = kErrorBadIndex;
                break;
              }
              req->index[bundle] = AssetLocation{req->packFile, at["offset"].get<std::int64_t>(), at["size"].get<std::int64_t>()};
            }
          }
        }
        if (req->error != 0) req->index.clear();
        req->isDone = true;
        if (req->completed) {
          auto cb = std::move(req->completed);
          req->completed = nullptr;
          detail::Guarded(nullptr, "AssetPackRequest", [&] { cb(*req); });
        }
      }
    }, true);
  }
  return r;
}

bool AssetPackWriter::Write(const std::string& folder, const std::string& packName) const {
  std::string pack;
  nlohmann::ordered_json index = nlohmann::ordered_json::object();
  for (const auto& [name, bytes] : bundles_) {
    index[name] = {{"offset", pack.size()}, {"size", bytes.size()}};
    pack += bytes;
  }
  const std::string file = Files::Combine(folder, packName + ".pack");
  return Files::WriteAllBytes(file, pack) && Files::WriteAllBytes(file + ".json", index.dump());
}

}  // namespace engine
