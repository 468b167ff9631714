#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

// A shader by name. Nothing is drawn; what matters to game code is the name, whether the
// device supports it, and which properties its materials expose.
class Shader {
 public:
  explicit Shader(std::string name, bool supported = true) : isSupported(supported), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool isSupported;
  int maximumLOD = -1;
  // Properties the shader declares, with their default float values.
  std::map<std::string, float> properties;

  // The shader registered under that name, or null (as a lookup of a missing shader gives).
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Registers (or returns the already registered) shader of that name.
  static std::shared_ptr<Shader> Register(const std::string& name, bool supported = true);
  // Devices differ in what they support: tests flip this per shader.
  static void SetSupported(const std::string& name, bool supported);

 private:
  std::string name_;
};

}  // namespace engine
