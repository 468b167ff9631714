#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AssetRefs.h"
#include "engine/core/Object.h"

namespace engine {

// A handle to an asset taken from a bundle or the built-in resources. It reads
// as null once the asset was unloaded with its bundle (Unload(true)); after
// Unload(false) it stays valid, as the game relies on.
template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::nullptr_t) {}
  Asset(std::shared_ptr<T> value, std::shared_ptr<LifeToken> life) : value_(std::move(value)), life_(std::move(life)) {}
  // A free-standing asset made by code (a template defined in a test, a sprite).
  static Asset Make(T value) { return Asset(std::make_shared<T>(std::move(value)), std::make_shared<LifeToken>()); }

  T* get() const { return alive() ? value_.get() : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return alive(); }
  bool alive() const { return value_ && life_ && life_->alive; }
  // Same underlying asset (identity, as the pool keys its sub-pools).
  bool operator==(const Asset& o) const { return value_ == o.value_; }
  const void* identity() const { return value_.get(); }
  const std::shared_ptr<LifeToken>& life() const { return life_; }

 private:
  std::shared_ptr<T> value_;
  std::shared_ptr<LifeToken> life_;
};

// Raw or text content: tables, configuration, anything read as bytes.
struct TextAsset {
  std::string name;
  std::string bytes;
  const std::string& text() const { return bytes; }
};

// A parsed JSON document (member order kept).
struct JsonAsset {
  std::string name;
  nlohmann::ordered_json document;
};

// Nothing is drawn, so a texture is its name and size.
struct Texture2D {
  std::string name;
  float width = 0;
  float height = 0;
};

}  // namespace engine
