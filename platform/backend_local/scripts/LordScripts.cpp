// The lord head (avatar) in use, kept in the player's "account" record beside
// the avatars the player owns.
#include "platform/backend/AnswerReaders.h"
#include "platform/backend_local/CloudScriptRegistry.h"
#include "platform/backend_local/scripts/EntryText.h"
#include "platform/backend_local/scripts/PlayerRecords.h"

namespace platform::local {

namespace {

namespace read = backend::read;

constexpr const char* kAccount = "account";
// The avatars there are cells for; avatar 0 is everyone's.
constexpr long long kLordHeads = 5;

bool Owns(const Json& account, long long id) {
  if (id == 0) return true;
  const Json* owned = read::Member(account, "lordHeadHaveIDArr");
  if (!owned || !owned->is_array()) return false;
  for (const Json& one : *owned) {
    const auto n = read::Int16(one);
    if (n && *n == id) return true;
  }
  return false;
}

// "1" once the avatar is stored; "0", nothing changed, for one the player may not use.
Json ChangeLordHead(CloudContext& ctx, const CloudArgs& args) {
  const std::string text = args.Text("rc_newID");
  const auto id = CanonicalInteger(text);
  if (!id) throw ArgumentError("argument rc_newID is not a whole number");
  if (*id < 0 || *id >= kLordHeads) return answer::Zero();
  const auto stored = records::Get(ctx.db, ctx.playerId, kAccount);
  Json account = stored && stored->is_object() ? *stored : Json::object();
  if (!Owns(account, *id)) return answer::Zero();
  account["lordHead"] = text;
  records::Put(ctx.db, ctx.playerId, kAccount, account);
  return answer::One();
}

}  // namespace

void RegisterLordScripts(CloudScriptRegistry& registry) { registry.Register("ChangeLordHead", ChangeLordHead); }

}  // namespace platform::local
