/*
 * Opens zip archives as asset bundles, keeps them in a registry and decodes their entries into
 * typed assets on demand. File, memory and asynchronous loads end in one open routine, which
 * bounds the declared sizes, indexes the entry names and registers the bundle. A load then goes
 * from name to entry index to cache, and on a miss through a bounded read and a decode. The bounds
 * and the cache total are shared by all bundles. Asynchronous requests wait in a list that a frame
 * hook advances. Unloading closes the archive, and later loads from that bundle return null.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/render/Material.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include "engine/core/Engine.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/io/Files.h"
#include "engine/core/TextUtil.h"

namespace engine {

namespace {
constexpr zip_uint64_t kMaxAssetBytes = 1ull << 30;
// An entry may decode to at most this many times its archive's real size (the
// demo tables compress below 30:1), plus a little for tiny archives: a
// declared size or a deflate bomb beyond that is refused before it is read.
constexpr zip_uint64_t kMaxExpansion = 64;
constexpr zip_uint64_t kExpansionSlack = 64u << 10;
constexpr std::uint64_t kDefaultDecodeBound = 256ull << 20;
constexpr std::uint64_t kDefaultCacheBound = 256ull << 20;
constexpr std::size_t kReadChunk = 1u << 20;

// One instance serves the whole process. The cached total must stay equal to the sum of
// cacheBytes_ over the bundles, so Cache and DropCache change both together.
struct Bounds {
  std::uint64_t decode = kDefaultDecodeBound;
  std::uint64_t cache = kDefaultCacheBound;
  std::uint64_t cached = 0;  // kept by the caches of all bundles
};
Bounds& B() {
  static Bounds bounds;
  return bounds;
}
// Applies to each pending request, not to all of them together: three requests may read three
// times this much in one frame.
constexpr std::size_t kAsyncReadPerFrame = 4u << 20;

zip_t* Z(void* p) { return static_cast<zip_t*>(p); }

// The registry owns its bundles: one stays loaded after the caller drops its pointer, until Unload
// removes it here.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
  static std::vector<std::shared_ptr<AssetBundle>> loaded;
  return loaded;
}
}  // namespace

namespace detail {

// Drops the folders and the last extension only: "tables/Items.v2.json" gives "Items.v2". A
// leading dot does not start an extension, so ".hidden" stays whole.
std::string AssetStem(const std::string& entryPath) {
  std::string base = entryPath.substr(entryPath.find_last_of('/') == std::string::npos ? 0 : entryPath.find_last_of('/') + 1);
  auto dot = base.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

namespace {
nlohmann::ordered_json ParseReference(const std::string& bytes) {
  // References are small JSON objects; skip anything else cheaply.
  std::size_t i = 0;
  while (i < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[i]))) ++i;
  // Looking at the first character that is not a space avoids a full parse of large texts and
  // tables that cannot be references.
  if (i == bytes.size() || bytes[i] != '{') return nullptr;
  auto j = nlohmann::ordered_json::parse(bytes, nullptr, false);
  // Parsing without exceptions gives a discarded value on bad input, so that is tested first. Past
  // this line "type" is known to be a string, which DecodeAsset relies on when it reads it.
  if (j.is_discarded() || !j.is_object() || !j.contains("type") || !j["type"].is_string()) return nullptr;
  return j;
}

// Gives 0 for a missing member as well as for one that does not convert, so a caller cannot tell
// these from a stored 0.
float Num(const nlohmann::ordered_json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() ? json_number::Float(*it).value_or(0.0f) : 0.0f;
}

std::string Str(const nlohmann::ordered_json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// The requested type and the stored kind must agree, or the result is null. The object behind the
// returned pointer must be exactly the requested type, because LoadAsset and LoadAllAssets cast it
// back without a check.
std::shared_ptr<void> DecodeAsset(std::type_index type, const std::string& entryPath, const std::string& bytes) {
  const std::string name = AssetStem(entryPath);
  // Text accepts any entry, references included, since the bytes are not looked at.
  if (type == typeid(TextAsset)) return std::make_shared<TextAsset>(TextAsset{name, bytes});
  if (type == typeid(JsonAsset)) {
    auto j = nlohmann::ordered_json::parse(bytes, nullptr, false);
    if (j.is_discarded()) {
      Debug::LogError("asset " + entryPath + " is not valid JSON");
      return nullptr;
    }
    return std::make_shared<JsonAsset>(JsonAsset{name, std::move(j)});
  }
  auto ref = ParseReference(bytes);
  if (ref.is_null()) return nullptr;
  const std::string kind = ref["type"].get<std::string>();
  if (type == typeid(Sprite) && (kind == "sprite" || kind == "texture")) {
    // A plain texture can be taken as a sprite that covers it: a texture entry "ui/Icon.json"
    // gives a sprite named "Icon" whose texture is also "Icon".
    std::string texture = kind == "texture" ? name : Str(ref, "texture");
    return std::make_shared<Sprite>(Sprite{name, texture, Num(ref, "width"), Num(ref, "height")});
  }
  if (type == typeid(Texture2D) && (kind == "texture" || kind == "sprite"))
    return std::make_shared<Texture2D>(Texture2D{name, Num(ref, "width"), Num(ref, "height")});
  if (type == typeid(AudioClip) && kind == "audio") return std::make_shared<AudioClip>(AudioClip{name, Num(ref, "length")});
  if (type == typeid(RuntimeAnimatorController) && kind == "animator") {
    // The reference is ordered_json and the controller takes plain json, which are different
    // types, so the data goes through text. Plain json sorts members by key, so their stored order
    // is lost here.
    nlohmann::json data = ref.contains("data") ? nlohmann::json::parse(ref["data"].dump()) : nlohmann::json::object();
    return std::make_shared<RuntimeAnimatorController>(RuntimeAnimatorController{name, std::move(data)});
  }
  // Shaders are the device's, by name: a shader asset names one and says whether
  // it loads; a material asset names its shader.
  if (type == typeid(Shader) && kind == "shader") return Shader::Register(Str(ref, "shader").empty() ? name : Str(ref, "shader"));
  if (type == typeid(Material) && kind == "material") {
    auto m = std::make_shared<Material>(Shader::Register(Str(ref, "shader")));
    m->name = name;
    return m;
  }
  if (type == typeid(Template) && kind == "template") {
    // Stays ordered_json, so a builder sees the members in the order they were stored.
    auto data = ref.contains("data") ? ref["data"] : nlohmann::ordered_json::object();
    return std::make_shared<Template>(Template{name, Str(ref, "builder"), std::move(data)});
  }
  return nullptr;
}

}  // namespace detail

struct BundleLoader {
  // Opens an archive from a source; takes the source either way.
  static std::shared_ptr<AssetBundle> Open(zip_source_t* src, std::string origin, std::shared_ptr<std::string> memory,
                                           std::uint64_t archiveBytes) {
    zip_error_t err;
    zip_error_init(&err);
    // On success the archive takes over the source; on failure libzip leaves it with the caller,
    // hence the free in the branch below. The error text must be read before zip_error_fini.
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    if (!za) {
      Debug::LogError("AssetBundle: cannot open " + origin + ": " +
                      (src ? zip_error_strerror(&err) : "no such file or no data"));
      if (src) zip_source_free(src);
      zip_error_fini(&err);
      return nullptr;
    }
    zip_error_fini(&err);
    // From here the bundle owns the archive, so the early returns below close it through the
    // destructor. The constructor is private, which rules out make_shared.
    std::shared_ptr<AssetBundle> b(new AssetBundle());
    b->zip_ = za;
    b->memory_ = std::move(memory);
    b->origin_ = origin;
    b->archiveBytes_ = archiveBytes;
    int commentLen = 0;
    const char* comment = zip_get_archive_comment(za, &commentLen, ZIP_FL_ENC_RAW);
    if (comment && commentLen > 0) {
      auto meta = nlohmann::json::parse(std::string(comment, static_cast<std::size_t>(commentLen)), nullptr, false);
      // A comment that is not a JSON object is no error: the bundle opens without a name or
      // scenes.
      if (meta.is_object()) {
        if (meta.contains("name") && meta["name"].is_string()) b->name_ = meta["name"].get<std::string>();
        if (meta.contains("scenes") && meta["scenes"].is_array())
          for (const auto& s : meta["scenes"])
            if (s.is_string()) b->scenes_.push_back(s.get<std::string>());
      }
    }
    zip_int64_t n = zip_get_num_entries(za, 0);
    // A deflate bomb may declare its sizes truly: the whole is bounded before anything decodes.
    constexpr std::uint64_t kNoSize = std::numeric_limits<std::uint64_t>::max();
    // The sum stops at the largest 64-bit value instead of wrapping round, so huge declared sizes
    // cannot add up to a small total that passes the bound.
    std::uint64_t declared = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
        declared = st.size > kNoSize - declared ? kNoSize : declared + st.size;
    }
    if (declared > B().decode) {
      Debug::LogError("AssetBundle: " + origin + " cannot be loaded: its entries decode to " + std::to_string(declared) +
                      " bytes in all, more than the bound of " + std::to_string(B().decode) + " bytes");
      return nullptr;
    }
    for (zip_int64_t i = 0; i < n; ++i) {
      const char* nm = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
      std::string path = nm ? nm : "";
      // Folders and nameless entries are stored too, because positions in entries_ must match the
      // archive's own indexes.
      b->entries_.push_back(path);
      if (path.empty() || path.back() == '/') continue;
      std::string lower = text::Lower(path);
      std::string base = lower.substr(lower.find_last_of('/') == std::string::npos ? 0 : lower.find_last_of('/') + 1);
      // A dot before the last slash belongs to a folder: "a.b/c" has no extension and is returned
      // unchanged.
      auto withoutExt = [](const std::string& s) {
        auto slash = s.find_last_of('/');
        auto dot = s.find_last_of('.');
        return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? s : s.substr(0, dot);
      };
      // "Tables/Items.json" is found as "tables/items.json", "tables/items", "items.json" and
      // "items". emplace leaves an existing key alone, which is what makes the first entry win.
      for (const std::string& key : {lower, withoutExt(lower), base, withoutExt(base)})
        b->lookup_.emplace(key, i);
    }
    // Only named bundles are compared, so any number of unnamed ones can be loaded at once.
    if (!b->name_.empty()) {
      for (const auto& other : Loaded())
        if (other->name_ == b->name_) {
          Debug::LogError("AssetBundle: " + origin + " cannot be loaded: the bundle '" + b->name_ +
                          "' is already loaded");
          return nullptr;
        }
    }
    Loaded().push_back(b);
    return b;
  }

  static std::shared_ptr<AssetBundle> FromFile(const std::string& path, std::int64_t offset, std::int64_t length) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = nullptr;
    // A missing file gets length -1, which no offset from 0 up can be below, so it falls through
    // to the null source. In a file of 100 bytes, offset 40 with length 60 passes and length 61
    // does not. Length 0 is refused because libzip would read it as "to the end".
    const std::int64_t fileLength = Files::Exists(path) ? Files::Length(path) : -1;
    // Compared without adding: offset + length may not fit.
    if (offset >= 0 && offset < fileLength && (length < 0 || (length > 0 && length <= fileLength - offset)))
      src = zip_source_file_create(path.c_str(), static_cast<zip_uint64_t>(offset), length < 0 ? -1 : length, &err);
    zip_error_fini(&err);
    const std::int64_t archiveBytes = src ? (length < 0 ? fileLength - offset : length) : 0;
    return Open(src, path, nullptr, static_cast<std::uint64_t>(archiveBytes));
  }

  static std::shared_ptr<AssetBundle> FromMemory(std::string bytes, std::string origin) {
    zip_error_t err;
    zip_error_init(&err);
    // The buffer must outlive the archive, so the bundle owns it.
    auto holder = std::make_shared<std::string>(std::move(bytes));
    // libzip reads no bytes at all as an empty archive; for us it is no bundle.
    zip_source_t* src = holder->empty() ? nullptr : zip_source_buffer_create(holder->data(), holder->size(), 0, &err);
    zip_error_fini(&err);
    const std::uint64_t archiveBytes = holder->size();
    return Open(src, origin, holder, archiveBytes);
  }

  // Advances pending asynchronous opens; runs at FramePhase::Input.
  static std::vector<std::shared_ptr<AssetBundleCreateRequest>>& Pending() {
    static std::vector<std::shared_ptr<AssetBundleCreateRequest>> pending;
    return pending;
  }

  // Moves each request on by one step per frame: a file request reads one part, and once nothing
  // is left to read the next frame opens the archive. A file of 10 MiB reads 4, 8 and 10 MiB with
  // progress 0.36, 0.72 and 0.9, then opens in the fourth frame.
  static void Step() {
    // Works on a copy, because finished requests are erased from the list and a callback may start
    // new loads. Those are first stepped in the next frame.
    auto pending = Pending();
    for (auto& r : pending) {
      if (!r->fromMemory) {
        if (r->total < 0) {
          std::int64_t len = Files::Length(r->path);
          // A total of 0 marks a range that cannot be read; it leads to the null source below and
          // so to a null bundle.
          r->total = len < 0 || r->offset < 0 || r->offset > len ? 0 : len - r->offset;
          if (r->length >= 0) r->total = r->length <= r->total ? r->length : 0;  // never offset + length
        }
        if (static_cast<std::int64_t>(r->bytes.size()) < r->total) {
          std::int64_t want = std::min<std::int64_t>(kAsyncReadPerFrame, r->total - static_cast<std::int64_t>(r->bytes.size()));
          std::string part = ReadRange(r->path, r->offset + static_cast<std::int64_t>(r->bytes.size()), want);
          // Nothing more can be read, so the total shrinks to what has arrived and the request
          // finishes next frame instead of waiting forever. The short archive is then judged by
          // Open.
          if (part.empty()) r->total = static_cast<std::int64_t>(r->bytes.size());
          r->bytes += part;
          r->progress = r->total > 0 ? 0.9f * static_cast<float>(r->bytes.size()) / static_cast<float>(r->total) : 0.9f;
          continue;
        }
      }
      std::string origin = r->fromMemory ? std::string("memory") : r->path;
      r->assetBundle =
          r->total <= 0 && !r->fromMemory ? Open(nullptr, origin, nullptr, 0) : FromMemory(std::move(r->bytes), origin);
      r->bytes.clear();
      r->progress = 1;
      r->isDone = true;
      // Removed, and marked done, before the callback runs, so the callback sees a finished
      // request that will not be stepped again.
      Pending().erase(std::remove(Pending().begin(), Pending().end(), r), Pending().end());
      if (r->completed) {
        auto cb = r->completed;
        detail::Guarded(nullptr, "AssetBundleCreateRequest", [&] { cb(*r); });
      }
    }
  }

  // May return fewer bytes than asked, and returns none on failure or at the end of the file. Step
  // copes by working out the next offset from what it already holds.
  static std::string ReadRange(const std::string& path, std::int64_t from, std::int64_t count) {
    std::string out;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    out.resize(static_cast<std::size_t>(count));
    ssize_t n = ::pread(fd, out.data(), out.size(), from);
    ::close(fd);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
  }

  static void EnsureHook() {
    // The reset at the end of this file leaves this flag set, so the hook is added once per
    // process and a request is not stepped twice in a frame.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::Get().AddHook(FramePhase::Input, [] { Step(); }, true);
  }
};

// ---- AssetBundle ----

AssetBundle::~AssetBundle() {
  // After Unload both steps do nothing: the bundle's share of the cache is 0 and zip_ is null.
  DropCache();
  if (zip_) zip_discard(Z(zip_));
}

// Read when a bundle opens, so a new value does not affect bundles that are already loaded.
void AssetBundle::SetDecodeBound(std::uint64_t bytes) { B().decode = bytes; }
std::uint64_t AssetBundle::decodeBound() { return B().decode; }
// Evicts nothing by itself; a lower bound takes effect the next time a bundle caches an asset.
void AssetBundle::SetCacheBound(std::uint64_t bytes) { B().cache = bytes; }
std::uint64_t AssetBundle::cacheBound() { return B().cache; }
std::uint64_t AssetBundle::cachedBytes() { return B().cached; }

// Callers must have missed in the cache first: adding a key twice would count its bytes twice.
// With a bound of 100, 90 in use and 20 to add, dropping this bundle's oldest entry of 30 leaves
// 60, and the new total is 80.
void AssetBundle::Cache(const CacheKey& key, std::shared_ptr<void> value, std::uint64_t bytes) {
  Bounds& b = B();
  while (!cacheOrder_.empty() && b.cached + bytes > b.cache) {
    // These are references into the front element, so it may be popped only after both have been
    // used.
    const auto& [oldest, size] = cacheOrder_.front();
    cache_.erase(oldest);
    cacheBytes_ -= size;
    b.cached -= size;
    cacheOrder_.pop_front();
  }
  // Still too much (other bundles hold the rest): handed out, not kept.
  if (b.cached + bytes > b.cache) return;
  cache_[key] = std::move(value);
  cacheOrder_.emplace_back(key, bytes);
  cacheBytes_ += bytes;
  b.cached += bytes;
}

void AssetBundle::DropCache() {
  // The minimum keeps the unsigned total from wrapping below zero.
  B().cached -= std::min(B().cached, cacheBytes_);
  cacheBytes_ = 0;
  cache_.clear();
  cacheOrder_.clear();
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::int64_t offset,
                                                       std::int64_t length) {
  return BundleLoader::FromFile(path, offset, length);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes) {
  return BundleLoader::FromMemory(std::move(bytes), "memory");
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, std::int64_t offset,
                                                                        std::int64_t length) {
  // Nothing is read or checked yet. A bad path or range shows up later as a finished request with
  // a null bundle.
  auto r = std::make_shared<AssetBundleCreateRequest>();
  r->path = path;
  r->offset = offset;
  r->length = length;
  BundleLoader::Pending().push_back(r);
  BundleLoader::EnsureHook();
  return r;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::string bytes) {
  auto r = std::make_shared<AssetBundleCreateRequest>();
  r->bytes = std::move(bytes);
  r->fromMemory = true;
  BundleLoader::Pending().push_back(r);
  BundleLoader::EnsureHook();
  return r;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // A copy, since Unload erases from the registry while this loop runs.
  auto all = Loaded();
  for (auto& b : all) b->Unload(unloadAllObjects);
}

bool AssetBundle::Contains(const std::string& assetName) const {
  // The names stay after Unload, so the archive pointer is tested as well. True says only that an
  // entry exists, not that it decodes to a given type.
  return zip_ && lookup_.count(text::Lower(assetName)) > 0;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (!e.empty() && e.back() != '/') out.push_back(text::Lower(e));
  return out;
}

std::shared_ptr<void> AssetBundle::LoadRaw(const std::string& assetName, std::type_index type) {
  if (!zip_) {
    Debug::LogError("AssetBundle " + name_ + ": LoadAsset(" + assetName + ") after the bundle was unloaded");
    return nullptr;
  }
  auto it = lookup_.find(text::Lower(assetName));
  if (it == lookup_.end()) return nullptr;
  return LoadIndex(it->second, type);
}

std::shared_ptr<void> AssetBundle::LoadIndex(std::int64_t index, std::type_index type) {
  if (!zip_ || index < 0 || index >= static_cast<std::int64_t>(entries_.size())) return nullptr;
  const std::string& path = entries_[static_cast<std::size_t>(index)];
  if (path.empty() || path.back() == '/') return nullptr;
  // The type is part of the key because one entry can be loaded as several kinds, for example a
  // sprite reference as Sprite, Texture2D and TextAsset.
  auto key = std::make_pair(index, type);
  // A hit does not move the entry in cacheOrder_, so eviction goes by the time of caching, not by
  // last use.
  if (auto c = cache_.find(key); c != cache_.end()) return c->second;
  zip_stat_t st;
  zip_stat_init(&st);
  std::string bytes;
  std::string failure;
  // An archive of 1000 bytes allows 1000 * 64 + 65536 = 129536 bytes per entry. From about 16 MiB
  // of archive the fixed maximum of 1 GiB takes over.
  const zip_uint64_t limit = std::min(kMaxAssetBytes, archiveBytes_ * kMaxExpansion + kExpansionSlack);
  if (zip_stat_index(Z(zip_), static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    failure = zip_strerror(Z(zip_));
  } else if (st.size > limit) {
    failure = "its declared size of " + std::to_string(st.size) + " bytes is more than an archive of " +
              std::to_string(archiveBytes_) + " bytes can hold";
  } else if (zip_file_t* f = zip_fopen_index(Z(zip_), static_cast<zip_uint64_t>(index), 0); !f) {
    failure = zip_strerror(Z(zip_));
  } else {
    // In chunks, so that memory follows the bytes that really decode; reading
    // up to the end makes libzip check the entry's CRC.
    while (failure.empty()) {
      const std::size_t have = bytes.size();
      // One byte past the declared end: meets the end of the entry, or a lie.
      const std::size_t chunk = static_cast<std::size_t>(std::min<zip_uint64_t>(kReadChunk, st.size - have + 1));
      bytes.resize(have + chunk);
      const zip_int64_t got = zip_fread(f, bytes.data() + have, chunk);
      bytes.resize(have + static_cast<std::size_t>(std::max<zip_int64_t>(got, 0)));
      if (got < 0) failure = zip_file_strerror(f);
      else if (bytes.size() > st.size) failure = "it holds more bytes than its declared size";
      else if (got == 0) break;
    }
    if (failure.empty() && bytes.size() != st.size) failure = "it holds fewer bytes than its declared size";
    zip_fclose(f);
  }
  if (!failure.empty()) {
    Debug::LogError("AssetBundle " + (name_.empty() ? origin_ : name_) + " (" + origin_ + "): cannot read asset " +
                    path + ": " + failure);
    return nullptr;
  }
  auto value = detail::DecodeAsset(type, path, bytes);
  // A null result is not kept, so asking for the wrong kind reads the entry again each time. The
  // cost counted is the entry's decoded bytes, not the size of the object.
  if (value) Cache(key, value, bytes.size());
  return value;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  auto self = shared_from_this();  // the registry may hold the last reference
  // Assets handed out share this token, so one flag turns them all off.
  if (unloadAllLoadedObjects) assetsLife_->alive = false;
  DropCache();
  // The archive must go before memory_, since an archive opened from memory reads from that
  // buffer.
  if (zip_) zip_discard(Z(zip_));
  zip_ = nullptr;
  memory_.reset();
  auto& loaded = Loaded();
  loaded.erase(std::remove_if(loaded.begin(), loaded.end(), [&](const auto& b) { return b.get() == this; }),
               loaded.end());
}

namespace {
// Pending requests are dropped without their callbacks. The cached total needs no reset of its
// own, because each Unload subtracts its bundle's share.
const bool kRegistered = ProcessState::Register([] {
  BundleLoader::Pending().clear();
  AssetBundle::UnloadAllAssetBundles(true);
  B().decode = kDefaultDecodeBound;
  B().cache = kDefaultCacheBound;
});
}  // namespace

}  // namespace engine
