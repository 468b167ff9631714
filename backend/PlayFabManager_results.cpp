// Result calls kept in the save store until answered, and their resend after login.
#include "backend/PlayFabManager.h"
#include "engine/core/Log.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"

namespace rd = platform::backend::read;
using Json = PlayFabManager::Json;

namespace {

constexpr int kKeptResendLimit = 3;

// Rewrites the whole list under one key, so callers pass every entry that should survive. An empty
// list deletes the key, and the next read then finds nothing to parse. The names function, args
// and requestId are the ones KeptResults looks up; renaming one here alone would make it skip
// every entry.
void Store(const std::vector<PlayFabManager::KeptResult>& kept) {
  if (kept.empty()) {
    platform::SaveStore::DeleteKey(PlayFabManager::kKeptResultsKey);
    return;
  }
  Json list = Json::array();
  for (const auto& k : kept)
    list.push_back(Json{{"function", k.functionName}, {"args", k.args}, {"requestId", k.requestId}});
  platform::SaveStore::Save<std::string>(PlayFabManager::kKeptResultsKey, list.dump());
}

// An answer whose result is present ends the kept copy, a refusal included;
// a missing one leaves it for the next login.
bool Answered(const PlayFabManager::CloudResult& result) { return result.has_value() && !result->is_null(); }

// A call the service refused outright is refused again at every resend: its
// kept copy ends, and the caller sees a missing answer.
std::function<void()> Refused(const std::string& requestId, const PlayFabManager::AnswerFn& ok) {
  return [requestId, ok] {
    PlayFabManager::ForgetResult(requestId);
    if (ok) ok(std::nullopt);
  };
}

// Forgets the kept call once it is answered, then hands the answer on.
PlayFabManager::AnswerFn ForgetWhenAnswered(const std::string& requestId, const PlayFabManager::AnswerFn& ok) {
  return [requestId, ok](const PlayFabManager::CloudResult& result) {
    // A missing or null answer leaves the entry stored but still reaches the caller, so ok has to
    // cope with an empty result.
    if (Answered(result)) PlayFabManager::ForgetResult(requestId);
    if (ok) ok(result);
  };
}
}  // namespace

// Tolerates damage entry by entry: with three stored entries of which the second lacks its
// requestId, the first and third come back. The store itself is not changed here, but the next
// KeepResult or ForgetResult that writes saves just the readable entries, and the skipped one is
// then gone.
std::vector<PlayFabManager::KeptResult> PlayFabManager::KeptResults() {
  std::vector<KeptResult> out;
  std::string text;
  if (!platform::SaveStore::TryLoad<std::string>(kKeptResultsKey, text) || text.empty()) return out;
  // With exceptions turned off, broken text parses to a discarded value, which fails the array
  // test below instead of throwing.
  const Json list = Json::parse(text, nullptr, false);
  if (!list.is_array()) {
    engine::Debug::LogError("保存的关卡结果无法读取，已忽略");
    return out;
  }
  for (const Json& e : list) {
    const Json* function = e.is_object() ? rd::Member(e, "function") : nullptr;
    const Json* args = e.is_object() ? rd::Member(e, "args") : nullptr;
    const Json* id = e.is_object() ? rd::Member(e, "requestId") : nullptr;
    if (!function || !function->is_string() || function->get<std::string>().empty() || !args || !args->is_object() ||
        !id || !id->is_string() || id->get<std::string>().empty()) {
      engine::Debug::LogError("保存的关卡结果有一项无法读取，已忽略: " + e.dump());
      continue;
    }
    out.push_back({function->get<std::string>(), *args, id->get<std::string>()});
  }
  return out;
}

// The request id is the key: a second entry with the same id is dropped and the first stays as it
// was stored.
void PlayFabManager::KeepResult(const KeptResult& result) {
  auto kept = KeptResults();
  for (const auto& k : kept)
    if (k.requestId == result.requestId) return;
  kept.push_back(result);
  Store(kept);
}

void PlayFabManager::ForgetResult(const std::string& requestId) {
  auto kept = KeptResults();
  const auto before = kept.size();
  std::erase_if(kept, [&](const KeptResult& k) { return k.requestId == requestId; });
  // Writes only when an entry was removed, so forgetting an unknown or already forgotten id costs
  // a read and nothing more.
  if (kept.size() != before) Store(kept);
}

void PlayFabManager::SendKeptResult(const std::string& functionName, Json args, int limit, AnswerFn ok,
                                    const std::string& resendLine) {
  const std::string requestId = platform::backend::BackendClient::NewRequestId();
  // Stored before the call goes out, so a process that ends while waiting still finds the result
  // at the next resend. The args are copied here because the call below moves them away; the other
  // order would store a moved-from value.
  KeepResult({functionName, args, requestId});
  std::function<void()> onResend;
  if (!resendLine.empty()) onResend = [resendLine] { engine::Debug::Log(resendLine); };
  CallWithLimit(
      functionName, std::move(args), limit,
      ForgetWhenAnswered(requestId, ok),
      requestId, std::move(onResend), Refused(requestId, ok));
}

// Keeps and forgets its entry as SendKeptResult does, but goes through CallAgain, which gets
// onEachError and no limit.
void PlayFabManager::SendKeptResultAgain(const std::string& functionName, Json args, AnswerFn ok,
                                         std::function<void()> onEachError) {
  const std::string requestId = platform::backend::BackendClient::NewRequestId();
  KeepResult({functionName, args, requestId});
  CallAgain(
      functionName, std::move(args),
      ForgetWhenAnswered(requestId, ok),
      std::move(onEachError), requestId, Refused(requestId, ok));
}

// Makes a single attempt. On an error exactly one path runs: a refusal drops the entry and gives
// ok a missing answer without calling onError, while any other error leaves the entry stored and
// calls onError but not ok.
void PlayFabManager::SendKeptResultOnce(const std::string& functionName, Json args, AnswerFn ok,
                                        std::function<void()> onError) {
  const std::string requestId = platform::backend::BackendClient::NewRequestId();
  KeepResult({functionName, args, requestId});
  ExecuteCloudScript(
      functionName, std::move(args),
      ForgetWhenAnswered(requestId, ok),
      [functionName, onError, requestId, ok](const BackendError& e) {
        if (RefusedCall(e)) {
          engine::Debug::LogError(functionName + " 被服务拒绝，不再重发：" + e.ErrorMessage);
          Refused(requestId, ok)();
          return;
        }
        engine::Debug::LogWarning(functionName + " 失败，下次登录再发：" + e.ErrorMessage);
        if (onError) onError();
      },
      requestId);
}

void PlayFabManager::ResendKeptResults() {
  // The loop walks this copy, not the store, because each answer rewrites the store through
  // ForgetResult.
  const auto kept = KeptResults();
  if (kept.empty()) return;
  engine::Debug::Log("重新发送未确认的关卡结果: " + std::to_string(kept.size()));
  engine::Ref<PlayFabManager> self(this);
  for (const KeptResult& k : kept) {
    // Counted before the call, so an answer delivered from inside CallWithLimit still finds its
    // own count to take off. With two calls answered after the loop, the count goes 2, 1, 0 and
    // the item counts are read again at 0.
    ++keptResendsInFlight_;
    const std::string requestId = k.requestId;
    const std::string functionName = k.functionName;
    CallWithLimit(
        k.functionName, k.args, kKeptResendLimit,
        [self, requestId, functionName](const CloudResult& result) {
          if (Answered(result)) {
            // Needs no living manager: the entry must go even if the manager was destroyed
            // meanwhile, or an answered call would be sent again.
            ForgetResult(requestId);
            engine::Debug::Log("已确认关卡结果 " + functionName);
          } else {
            engine::Debug::LogError("关卡结果 " + functionName + " 没有回答，下次登录再发");
          }
          if (self) self->OnKeptResendAnswered();
        },
        requestId, {}, [self, requestId] {
          // A refusal also ends this call's share of the count; without that the count would stay
          // above 0 and the refresh would not follow.
          ForgetResult(requestId);
          if (self) self->OnKeptResendAnswered();
        });
  }
}

void PlayFabManager::OnKeptResendAnswered() {
  if (keptResendsInFlight_ > 0) --keptResendsInFlight_;
  if (keptResendsInFlight_ == 0) RefreshItemCounts();
}

// The backend's counts replace the local ones: a resent result may have been
// applied before the load read them, or only now.
void PlayFabManager::RefreshItemCounts() {
  engine::Ref<PlayFabManager> self(this);
  ReadUserItems(
      [self](const Json& list) {
        // Looked up when the answer arrives, since the save manager may have gone or been replaced
        // during the call.
        SaveManager* s = SaveManager::me;
        if (!self || !s) return;
        if (list.empty() || !list[0].is_array()) return;
        // Assigns item by item without clearing the map, so an item absent from the answer keeps
        // its local count.
        for (const Json& r : list[0])
          if (const auto record = ItemRecord(r)) s->dic_HaveItems[record->first] = record->second;
      },
      [] {}, "：");
}

// Ends in onList or onFail, with a malformed answer treated as a failure. Neither callback is
// tested before use, and calling an empty std::function throws, so both must be set.
void PlayFabManager::ReadUserItems(std::function<void(const Json& list)> onList, std::function<void()> onFail,
                                   std::string failNote) {
  ExecuteCloudScript(
      "GetUserItems", {{"itemType", "all"}},
      [onList, onFail](const CloudResult& answer) {
        Json list;
        try {
          list = rd::Array(answer);
        } catch (const platform::backend::MalformedAnswer& e) {
          engine::Debug::LogError(std::string("GetUserItems 数据格式错误: ") + e.what());
          onFail();
          return;
        }
        // Stands outside the try block, so an exception thrown by onList itself is not reported as
        // a malformed answer.
        onList(list);
      },
      [onFail, failNote](const BackendError& e) {
        engine::Debug::LogWarning("GetUserItems 失败" + failNote + e.ErrorMessage);
        onFail();
      });
}
