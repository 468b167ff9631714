#pragma once

namespace TavuEngine {

// Stand-in for the engine's base of inspector field attributes: written on
// fields only, at most one attribute of one class per field (ClassMetadata
// holds the fields and enforces that).
class PropertyAttribute {
 public:
  virtual ~PropertyAttribute() = default;
};

}  // namespace TavuEngine
