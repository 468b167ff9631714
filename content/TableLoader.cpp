#include "content/TableLoader.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "data/RowTypes.h"
#include "engine/core/Log.h"

namespace {
// Tables name tables (a wave its spawn groups); deeper chains are a content fault.
constexpr int kMaxReferenceDepth = 4;
}  // namespace

TableLoader::TableLoader(Source source)
    : source_(std::move(source)), parser_(std::make_unique<simdjson::dom::parser>()) {}

TableLoader::~TableLoader() = default;

std::shared_ptr<TavuEngine::DataTableObject> TableLoader::Load(const std::string& assetName,
                                                                const std::string& holderType, bool logMissing) {
  const RowTypeInfo* info = FindRowTypeByHolder(holderType);
  if (!info) {
    engine::Debug::LogError("table asset " + assetName + ": unknown holder type " + holderType);
    return nullptr;
  }
  return Read(*info, assetName, logMissing, 0);
}

std::shared_ptr<TavuEngine::DataTableObject> TableLoader::Read(const RowTypeInfo& info, const std::string& assetName,
                                                                bool logMissing, int depth) {
  if (auto it = loaded_.find(assetName); it != loaded_.end()) {
    if (it->second && it->second->TypeName() == std::string(info.holderName)) return it->second;
  }
  auto text = source_(assetName);
  if (!text) {
    if (logMissing) engine::Debug::LogError("table asset missing: " + assetName);
    return nullptr;
  }
  // The quick parser reads the tables that read cleanly; any table it gives up
  // on is read again by nlohmann, whose reader logs what is wrong with it.
  std::shared_ptr<TavuEngine::DataTableObject> holder;
  simdjson::dom::element quick;
  if (!parser_->parse(*text).get(quick)) holder = info.readQuick(quick, assetName);
  if (!holder) {
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
      engine::Debug::LogError("table asset unreadable (not JSON): " + assetName);
      return nullptr;
    }
    holder = info.read(document, assetName);
    if (!holder || info.rowCount(*holder) < 0) {
      engine::Debug::LogError("table asset unreadable (not a row array): " + assetName);
      return nullptr;
    }
  }
  loaded_[assetName] = holder;

  // The tables its rows name, read from the same source.
  std::map<std::string, std::shared_ptr<TavuEngine::DataTableObject>> named;
  info.references(*holder, [&](int, const char*, const std::string& name, const char* type) {
    if (named.count(name)) return;
    const RowTypeInfo* refInfo = FindRowTypeByHolder(type);
    if (!refInfo || depth >= kMaxReferenceDepth) {
      named[name] = nullptr;
      return;
    }
    named[name] = Read(*refInfo, name, true, depth + 1);
  });
  if (!named.empty()) {
    info.resolve(*holder, [&](const std::string& name) -> std::shared_ptr<TavuEngine::DataTableObject> {
      auto it = named.find(name);
      return it == named.end() ? nullptr : it->second;
    });
  }
  return holder;
}
