/*
 * Keeps the process-wide table of shaders by name and implements how materials copy and look up
 * their properties. A getter looks in the material's own map first; a float then falls back to the
 * shader's default, and after that each getter has a fixed answer. Copies get their own property
 * maps but share the shader.
 */
#include "engine/render/Material.h"

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>>& Shaders() {
  static std::map<std::string, std::shared_ptr<Shader>> all;
  return all;
}
// Clearing drops only the table's references: a material made earlier keeps its old shader, while
// registering the name again makes a new one.
const bool kRegistered = ProcessState::Register([] { Shaders().clear(); });
}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  auto it = Shaders().find(name);
  return it == Shaders().end() ? nullptr : it->second;
}

// The first registration wins: for a known name the supported argument is ignored, which is why
// SetSupported writes the flag afterwards.
std::shared_ptr<Shader> Shader::Register(const std::string& name, bool supported) {
  auto& all = Shaders();
  auto it = all.find(name);
  if (it != all.end()) return it->second;
  auto s = std::make_shared<Shader>(name, supported);
  all.emplace(name, s);
  return s;
}

void Shader::SetSupported(const std::string& name, bool supported) { Register(name)->isSupported = supported; }

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
  if (shader) name = shader->name();
}

Material::Material(const Material& other) { *this = other; }

Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  name = other.name;
  shader = other.shader;
  renderQueue = other.renderQueue;
  hideFlags = other.hideFlags;
  CopyPropertiesFromMaterial(other);
  return *this;
}

// Replaces the maps rather than merging, so properties set only on this material are lost. Name,
// shader, render queue and hide flags stay.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  floats_ = other.floats_;
  colors_ = other.colors_;
  vectors_ = other.vectors_;
  textures_ = other.textures_;
  keywords_ = other.keywords_;
}

bool Material::HasProperty(const std::string& p) const {
  if (floats_.count(p) || colors_.count(p) || vectors_.count(p) || textures_.count(p)) return true;
  return shader && shader->properties.count(p) > 0;
}

float Material::GetFloat(const std::string& p) const {
  auto it = floats_.find(p);
  if (it != floats_.end()) return it->second;
  if (shader) {
    auto d = shader->properties.find(p);
    if (d != shader->properties.end()) return d->second;
  }
  return 0;
}

// White also stands for a missing colour; HasProperty tells the two apart.
Color Material::GetColor(const std::string& p) const {
  auto it = colors_.find(p);
  return it != colors_.end() ? it->second : Color::white();
}

Vector4 Material::GetVector(const std::string& p) const {
  auto it = vectors_.find(p);
  return it != vectors_.end() ? it->second : Vector4();
}

std::string Material::GetTexture(const std::string& p) const {
  auto it = textures_.find(p);
  return it != textures_.end() ? it->second : std::string();
}

}  // namespace engine
