#include "platform/ads/ViewReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"

namespace platform::ads {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kLongestText = 2048;
constexpr std::size_t kLongestId = 64;

std::optional<ViewReport> Refused(const char* why) {
  engine::Debug::LogWarning(std::string("ads: view report refused, ") + why);
  return std::nullopt;
}

std::optional<std::string> Member(const Json& record, const char* name) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_string()) return std::nullopt;
  const auto& s = it->get_ref<const std::string&>();
  if (s.empty() || s.size() > kLongestId) return std::nullopt;
  return s;
}

}  // namespace

std::optional<std::string> ViewReport::Sign(std::string_view seed) const {
  const std::string payload = Json{{"playerId", playerId}, {"viewId", viewId}, {"time", time}}.dump();
  const auto signature = Crypto::Ed25519Sign(seed, payload);
  if (!signature) return std::nullopt;
  return Crypto::Base64UrlEncode(payload) + "." + Crypto::Base64UrlEncode(*signature);
}

std::optional<ViewReport> ViewReport::Verify(std::string_view text, std::string_view publicKey) {
  if (text.size() > kLongestText) return Refused("too long");
  const auto dot = text.find('.');
  if (dot == std::string_view::npos) return Refused("not payload.signature");
  const auto payload = Crypto::Base64UrlDecode(text.substr(0, dot));
  const auto signature = Crypto::Base64UrlDecode(text.substr(dot + 1));
  if (!payload || !signature) return Refused("not Base64url");
  if (!Crypto::Ed25519Verify(publicKey, *payload, *signature)) return Refused("bad signature");
  const Json record = Json::parse(*payload, nullptr, false);
  if (!record.is_object()) return Refused("not a JSON record");
  const auto player = Member(record, "playerId"), view = Member(record, "viewId");
  const auto time = record.find("time");
  if (!player || !view || time == record.end() || !time->is_number_integer()) return Refused("a member is missing");
  return ViewReport{*player, *view, time->get<std::int64_t>()};
}

}  // namespace platform::ads
