/*
 * Turns a view report into signed text and back. Sign writes the record as JSON and hands it to
 * SignedText; Verify has SignedText open the text first, so JSON is parsed only from text it
 * accepted, and then checks each member.
 */
#include "platform/ads/ViewReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/crypto/SignedText.h"

namespace platform::ads {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kLongestText = 2048;
constexpr std::size_t kLongestId = 64;

std::optional<ViewReport> Refused(const char* why) {
  engine::Debug::LogWarning(std::string("ads: view report refused, ") + why);
  return std::nullopt;
}

// Accepts 1 to 64 bytes: an id of 65 is refused like a missing one.
std::optional<std::string> Member(const Json& record, const char* name) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_string()) return std::nullopt;
  const auto& s = it->get_ref<const std::string&>();
  if (s.empty() || s.size() > kLongestId) return std::nullopt;
  return s;
}

}  // namespace

std::optional<std::string> ViewReport::Sign(std::string_view seed) const {
  // ordered_json keeps the members in the order written here, so equal reports give the same bytes
  // to sign.
  return SignedText::Sign(seed, Json{{"playerId", playerId}, {"viewId", viewId}, {"time", time}}.dump());
}

std::optional<ViewReport> ViewReport::Verify(std::string_view text, std::string_view publicKey) {
  const auto opened = SignedText::Open(text, publicKey, kLongestText);
  if (!opened.record) return Refused(opened.refusal);
  // With exceptions off, bad JSON gives a discarded value, which is_object then rejects.
  const Json record = Json::parse(*opened.record, nullptr, false);
  if (!record.is_object()) return Refused("not a JSON record");
  const auto player = Member(record, "playerId"), view = Member(record, "viewId");
  const auto time = record.find("time");
  if (!player || !view || time == record.end() || !time->is_number_integer()) return Refused("a member is missing");
  return ViewReport{*player, *view, time->get<std::int64_t>()};
}

}  // namespace platform::ads
