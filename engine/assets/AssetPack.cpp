/*
 * Finds asset packs under a root folder and opens the bundles inside them; a pack is bundles laid
 * end to end in one file, with a JSON index beside it. A retrieval request waits in shared state
 * while a frame hook counts down its frames, then its index is read and checked and its callback
 * runs. Only after that can the request give a bundle's location or start loading it. The writer
 * at the end produces the same pair of files.
 */
#include "engine/assets/AssetPack.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonNumbers.h"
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
  // Keeping the flag stops the next request from adding a second hook, which would count its
  // frames down twice as fast. Requests still pending are dropped without a callback.
  bool hooked = S().hooked;
  S() = State{};
  S().hooked = hooked;  // the frame hook is persistent
});

// A count that is a whole JSON number from 0 to the largest 64-bit one.
std::optional<std::int64_t> Count(const nlohmann::json& at, const char* key) {
  auto it = at.find(key);
  if (it == at.end()) return std::nullopt;
  auto v = json_number::Int64(*it);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

// Offset and size of one bundle, lying inside the pack (checked without adding them).
std::optional<std::pair<std::int64_t, std::int64_t>> IndexEntry(const nlohmann::json& at, std::int64_t packBytes) {
  if (!at.is_object()) return std::nullopt;
  auto offset = Count(at, "offset");
  auto size = Count(at, "size");
  // The offset is tested first, so the subtraction cannot go below zero. In a pack of 100 bytes,
  // offset 60 with size 40 passes and size 41 does not.
  if (!offset || !size || packBytes < 0 || *offset > packBytes || *size > packBytes - *offset) return std::nullopt;
  return std::make_pair(*offset, *size);
}

}  // namespace

std::optional<AssetLocation> AssetPackRequest::GetAssetLocation(const std::string& bundleName) const {
  // Unknown until the request is done, and also after any error.
  if (!isDone || error != 0) return std::nullopt;
  auto it = index.find(bundleName);
  if (it == index.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<AssetBundleCreateRequest> AssetPackRequest::LoadAssetBundleAsync(const std::string& bundleName) const {
  auto where = GetAssetLocation(bundleName);
  if (!where) {
    Debug::LogError("AssetPack " + name + ": no bundle " + bundleName);
    // Empty bytes make a request that finishes with a null bundle, so callers get a failure
    // through the usual path and never a null request.
    return AssetBundle::LoadFromMemoryAsync({});
  }
  return AssetBundle::LoadFromFileAsync(where->path, where->offset, where->size);
}

void AssetPacks::SetRoot(std::string folder) { S().root = std::move(folder); }
const std::string& AssetPacks::root() { return S().root; }
void AssetPacks::SetFailure(int errorCode) { S().failure = errorCode; }
// At least 1, so a request finishes no earlier than the next run of the hook.
void AssetPacks::SetRetrievalFrames(int frames) { S().frames = std::max(1, frames); }

std::shared_ptr<AssetPackRequest> AssetPacks::RetrieveAssetPackAsync(const std::string& packName) {
  auto r = std::make_shared<AssetPackRequest>();
  r->name = packName;
  r->framesLeft = S().frames;
  S().pending.push_back(r);
  if (!S().hooked) {
    S().hooked = true;
    Engine::Get().AddHook(FramePhase::Input, [] {
      // A copy, because finished requests are erased and callbacks may ask for further packs while
      // the loop runs.
      auto pending = S().pending;
      for (auto& req : pending) {
        if (--req->framesLeft > 0) continue;
        S().pending.erase(std::remove(S().pending.begin(), S().pending.end(), req), S().pending.end());
        // Read when the request finishes, so a failure code set after the request was made still
        // applies to it.
        if (S().failure != 0) {
          req->error = S().failure;
        } else if (!SafePath::IsSafeRelative(req->name)) {
          // The name becomes part of a file path, so one that is not a plain relative path is
          // refused before any file is looked up.
          req->error = kErrorPackNotFound;
        } else {
          req->packFile = Files::Combine(S().root, req->name + ".pack");
          auto text = Files::ReadAllBytes(req->packFile + ".json");
          if (!text || !Files::Exists(req->packFile)) {
            req->error = kErrorPackNotFound;
          } else {
            auto j = nlohmann::json::parse(*text, nullptr, false);
            if (!j.is_object()) req->error = kErrorBadIndex;
            // An empty object lets the loop below run over nothing.
            if (!j.is_object()) j = nlohmann::json::object();
            const std::int64_t packBytes = Files::Length(req->packFile);
            for (auto& [bundle, at] : j.items()) {
              auto where = IndexEntry(at, packBytes);
              if (!where) {
                Debug::LogError("AssetPack " + req->name + ": bad index entry for " + bundle + ": " + at.dump());
                req->error = kErrorBadIndex;
                break;
              }
              req->index[bundle] = AssetLocation{req->packFile, where->first, where->second};
            }
          }
        }
        // One bad entry rejects the whole pack, including the bundles indexed before it was met.
        if (req->error != 0) req->index.clear();
        req->isDone = true;
        if (req->completed) {
          // Moved out and cleared before the call, so it runs once and the callback may change the
          // field without disturbing itself.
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
    // The offset is the pack's length before the append: bundles of 10 and 25 bytes get offsets 0
    // and 10.
    index[name] = {{"offset", pack.size()}, {"size", bytes.size()}};
    pack += bytes;
  }
  const std::string file = Files::Combine(folder, packName + ".pack");
  // The pack goes first, and the index is written only if that succeeded.
  return Files::WriteAllBytes(file, pack) && Files::WriteAllBytes(file + ".json", index.dump());
}

}  // namespace engine
