#pragma once
#include <string>

// The demo content as the build packs it (the varo-pack step), laid out as
// the client's folders:
//   <root>/streaming/             built-in copy: every bundle at its name, FileCfg.json
//   <root>/data/                  built-in resources: Data/..., Level/<folder>/..., Scenes/...
//   <root>/persistent/AssetBundles/  an update folder as a completed update leaves it
//   <root>/server/Android/        download server: FileCfg.json, files under their sub-folders
namespace PackedContent {

// The packed content of this build.
const std::string& Root();
// Copies the built-in copy and resources of a packed content root into
// folder (streaming/ and data/) and points Application's folders there
// (persistent/ and cache/ start empty). False when the packed content is missing.
bool UseCopy(const std::string& folder, const std::string& packedRoot = Root());

}  // namespace PackedContent
