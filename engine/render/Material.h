/*
 * Stores a material's values in one map per type, on top of a shader it shares with other
 * materials. Setters write to the material's own maps and leave the shader's defaults alone, and
 * getters insert nothing for an unknown name. Integers have no map of their own and live among the
 * floats.
 */
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

namespace engine {

// The values nest as bits: 52 (32 + 16 + 4) contains 4, and 61 contains all of 52.
enum class HideFlags { None = 0, DontSaveInEditor = 4, DontSave = 52, HideAndDontSave = 61 };

// Named float, colour, vector and texture properties on a shader.
class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader = nullptr);
  // A copy with the same shader and property values (the engine's new Material(other)).
  Material(const Material& other);
  Material& operator=(const Material& other);

  std::string name;
  // May be null. Assigning another shader keeps the name and the property values already set.
  std::shared_ptr<Shader> shader;
  int renderQueue = -1;
  HideFlags hideFlags = HideFlags::None;

  bool HasProperty(const std::string& prop) const;
  void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }
  float GetFloat(const std::string& prop) const;
  // Goes through float, so whole numbers are exact only up to 16777216: 16777217 reads back as
  // 16777216. GetInt cuts off fractions, so 2.9 gives 2.
  void SetInt(const std::string& prop, int v) { SetFloat(prop, static_cast<float>(v)); }
  int GetInt(const std::string& prop) const { return static_cast<int>(GetFloat(prop)); }
  void SetColor(const std::string& prop, const Color& c) { colors_[prop] = c; }
  Color GetColor(const std::string& prop) const;
  void SetVector(const std::string& prop, const Vector4& v) { vectors_[prop] = v; }
  Vector4 GetVector(const std::string& prop) const;
  // Textures are names on a headless engine.
  void SetTexture(const std::string& prop, const std::string& texture) { textures_[prop] = texture; }
  std::string GetTexture(const std::string& prop) const;

  // "_Color" and "_MainTex", the properties the engine gives shortcuts for.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  std::string mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(const std::string& t) { SetTexture("_MainTex", t); }

  // Keywords form a set: enabling one twice still takes a single DisableKeyword to turn it off.
  void EnableKeyword(const std::string& k) { keywords_.insert(k); }
  void DisableKeyword(const std::string& k) { keywords_.erase(k); }
  bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }
  void CopyPropertiesFromMaterial(const Material& other);

 private:
  // The maps are independent: one name may hold a float and a colour at once, and setting one
  // leaves the other.
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vector4> vectors_;
  std::map<std::string, std::string> textures_;
  std::set<std::string> keywords_;
};

}  // namespace engine
