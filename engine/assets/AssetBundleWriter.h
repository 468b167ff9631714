#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"

namespace engine {

// Writes a bundle in the layout AssetBundle reads (see AssetBundle.h): used by
// tests and by the content packer. Output is deterministic for the same input.
class AssetBundleWriter {
 public:
  explicit AssetBundleWriter(std::string bundleName = {}) : name_(std::move(bundleName)) {}

  void SetName(std::string bundleName) { name_ = std::move(bundleName); }
  void AddScene(std::string sceneName) { scenes_.push_back(std::move(sceneName)); }

  // path is the entry path inside the archive ("DataTank(RO)(Cloud).json").
  void Add(std::string path, std::string bytes);
  void AddJson(std::string path, const nlohmann::ordered_json& document);
  void AddSprite(std::string path, const std::string& texture, float width, float height);
  void AddTexture(std::string path, float width, float height);
  void AddAudioClip(std::string path, float lengthSeconds);
  void AddAnimator(std::string path, const nlohmann::json& data);
  void AddTemplate(std::string path, const std::string& builder, const nlohmann::ordered_json& data = {});

  // Atomic: written beside the target and renamed over it.
  bool WriteFile(const std::string& path) const;
  std::optional<std::string> ToBytes() const;

 private:
  std::string name_;
  std::vector<std::string> scenes_;
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace engine
