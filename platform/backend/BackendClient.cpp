/*
 * Sends named calls to a transport and runs their callbacks later from the engine's input hook.
 * Call files the callbacks in waiting_ under a fresh id; the reply comes back through Arrive into
 * inbox_, the one queue shared between threads and guarded by inboxMutex_. DeliverDue moves
 * replies to ready_ on the main thread, matches them by id and runs each callback once its frame
 * and time have come. The typed calls only build a body and turn the JSON answer into a result,
 * and login answers also store the session.
 */
#include "platform/backend/BackendClient.h"

#include <openssl/rand.h>

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "platform/backend_local/EmbeddedTransport.h"

namespace platform::backend {

namespace {
// Registration happens during static initialisation; the lambda looks the client up only when it
// is run, so registering does not construct it.
const bool kRegistered = engine::ProcessState::Register([] { BackendClient::Get().Reset(); });

// A missing or non-text member reads as an empty string, and so does a `j` that is not an object,
// since find then returns end().
std::string Str(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
std::optional<std::string> OptStr(const Json& j, const char* object, const char* key) {
  auto it = j.find(object);
  if (it == j.end() || !it->is_object()) return std::nullopt;
  auto v = it->find(key);
  if (v == it->end() || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}
}  // namespace

BackendClient& BackendClient::Get() {
  static BackendClient client;
  return client;
}

BackendClient::BackendClient() {
  (void)kRegistered;
  engine::Engine::Get().AddHook(engine::FramePhase::Input, [this] { DeliverDue(); }, true);
}

void BackendClient::SetTransport(std::unique_ptr<Transport> transport) {
  // Replies carry the generation their call was made in, so raising it makes DeliverDue discard
  // whatever the old transport still sends. The calls dropped here get neither callback.
  ++generation_;
  waiting_.clear();
  ready_.clear();
  {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inbox_.clear();
  }
  // The old transport is destroyed here, after the inbox lock is released, so a reply it delivers
  // while closing can still take the lock.
  transport_ = std::move(transport);
}

Transport& BackendClient::transport() {
  // Built at first use, so a title id set before the first call is the one handed over.
  if (!transport_) transport_ = local::MakeEmbeddedTransport(titleId_);
  return *transport_;
}

std::string BackendClient::NewRequestId() {
  unsigned char bytes[16];
  // RAND_bytes returns 1 on success; on any other result the bytes come from random_device
  // instead.
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    static std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    // High half first: the byte 0x3c is written as "3c", so 16 bytes give 32 digits.
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Only the local session goes: nothing is sent, and calls in flight keep their callbacks.
void BackendClient::ForgetAllCredentials() {
  ticket_.clear();
  playFabId_.clear();
}

void BackendClient::Reset() {
  // With no transport set, the next use of transport() builds the embedded one again.
  SetTransport(nullptr);
  faults_.Clear();
  ForgetAllCredentials();
  titleId_.clear();
}

// ---------------------------------------------------------------- delivery

void BackendClient::Call(const std::string& api, Json body, std::function<void(const Json&)> ok,
                         ErrorCallback err, const std::string& functionName) {
  // Ids are not restarted by Reset or SetTransport, so a late reply cannot match a newer call.
  const std::uint64_t id = nextId_++;
  const std::uint64_t gen = generation_;
  Waiting w;
  w.ok = std::move(ok);
  w.err = std::move(err);
  w.sentFrame = engine::Time::clock().framesSinceStart;
  const double now = engine::Time::clock().unscaledSinceStart;
  w.notBefore = now;

  // A fault is taken by API name and function name, which lets it aim at one cloud script among
  // the many sent as ExecuteCloudScript.
  auto fault = faults_.Take(api, functionName);
  bool send = true;
  if (fault) {
    BackendError lost;
    lost.Error = "ConnectionError";
    lost.ErrorMessage = fault->message;
    switch (fault->kind) {
      case FaultKind::Error:
        send = false;
        // The failure goes through the inbox like a real reply, so the caller still hears of it in
        // a later frame and not inside Call. Arriving before the entry is in waiting_ does no
        // harm, as ids are matched only in DeliverDue.
        Arrive(id, gen, Reply::Fail(lost));
        break;
      case FaultKind::DropRequest:
        send = false;
        // Acts like a timeout: with 2 seconds at time 10.0, the error is held until 12.0 and the
        // backend never sees the request.
        w.notBefore = now + fault->seconds;
        Arrive(id, gen, Reply::Fail(lost));
        break;
      // The request is still sent, so the backend may act on it while the caller is told the
      // connection failed. This is the case in which a resent call can take effect twice.
      case FaultKind::DropAnswer:
        w.dropAnswer = true;
        w.dropSeconds = fault->seconds;
        w.notBefore = now + fault->seconds;
        break;
      case FaultKind::Delay:
        w.notBefore = now + fault->seconds;
        break;
    }
    // The wrapper replaces whatever error the backend gave, so the caller sees the same
    // ConnectionError whether the hidden reply was a success or a failure.
    if (w.dropAnswer) w.err = [err = w.err, lost](const BackendError&) { if (err) err(lost); };
  }
  waiting_.emplace(id, std::move(w));
  if (!send) return;
  // The lambda keeps the id and generation from the time of the call; the transport may run it on
  // another thread, where Arrive touches only the inbox.
  transport().Exchange(api, ticket_, body, [this, id, gen](Reply reply) { Arrive(id, gen, std::move(reply)); });
}

void BackendClient::Arrive(std::uint64_t id, std::uint64_t generation, Reply reply) {
  {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inbox_.push_back({id, generation, std::move(reply)});
  }
  inboxFilled_.notify_all();
}

void BackendClient::WaitForAnswer(std::chrono::milliseconds timeout) {
  // A reply in ready_ counts as in hand even if it is not due yet; the runner has to go on
  // stepping frames for it to become due.
  if (waiting_.empty() || !ready_.empty()) return;
  std::unique_lock<std::mutex> lock(inboxMutex_);
  // wait_for releases the lock while it sleeps, so Arrive can fill the inbox, and the predicate
  // covers a reply that came before the wait began.
  inboxFilled_.wait_for(lock, timeout, [this] { return !inbox_.empty(); });
}

void BackendClient::DeliverDue() {
  {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    // generation_ is compared here, on the main thread, so it needs no lock of its own.
    for (auto& a : inbox_)
      if (a.generation == generation_) ready_.push_back(std::move(a));
    inbox_.clear();
  }
  if (ready_.empty()) return;
  const std::int64_t frame = engine::Time::clock().framesSinceStart;
  const double now = engine::Time::clock().unscaledSinceStart;
  std::deque<Arrived> pending;
  // Working on a swapped-out queue lets replies that are not due go back into ready_ without being
  // met again in this pass.
  pending.swap(ready_);
  const std::uint64_t gen = generation_;
  while (!pending.empty()) {
    Arrived a = std::move(pending.front());
    pending.pop_front();
    // The replies left in `pending` belong to calls that SetTransport has already forgotten.
    if (generation_ != gen) break;  // a callback replaced the transport or reset the client
    auto it = waiting_.find(a.id);
    // No entry means the call was already answered or was dropped, so a second reply to the same
    // id has no effect.
    if (it == waiting_.end()) continue;
    // A call sent in frame 10 is answered in frame 11 at the earliest, even if its reply came at
    // once. Replies held back by a delay may be overtaken by later ones.
    if (it->second.sentFrame >= frame || it->second.notBefore > now) {
      ready_.push_back(std::move(a));
      continue;
    }
    // The entry is moved out and erased before its callback runs, because the callback may make
    // new calls or clear waiting_, and its own function must outlive that.
    Waiting w = std::move(it->second);
    waiting_.erase(it);
    if (a.reply.ok && !w.dropAnswer) {
      engine::detail::Guarded(nullptr, "backend answer", [&] {
        if (w.ok) w.ok(a.reply.data);
      });
    } else {
      engine::detail::Guarded(nullptr, "backend error", [&] {
        if (w.err) w.err(a.reply.error);
      });
    }
  }
  // Anything left after the break finds no entry in waiting_ at the next delivery and is skipped
  // there.
  for (auto& rest : pending) ready_.push_back(std::move(rest));
}

// ---------------------------------------------------------------- typed calls

void BackendClient::LoginAnswered(const Json& data) {
  ticket_ = Str(data, "SessionTicket");
  playFabId_ = Str(data, "PlayFabId");
}

void BackendClient::LoginAnswered(const char* api, const Json& data, const ResultCallback<LoginResult>& ok,
                                  const ErrorCallback& err) {
  // The answer is checked before the session is touched, so a malformed one leaves the earlier
  // ticket and player id in place.
  auto login = LoginResult::FromJson(data);
  if (!login) {
    engine::Debug::LogError(std::string("BackendClient: malformed answer to ") + api);
    if (err) err(BackendError::Malformed(api));
    return;
  }
  // The session is stored before ok runs, so ok can already make calls that carry the new ticket.
  LoginAnswered(data);
  if (ok) ok(*login);
}

namespace {
std::string OrTitle(const std::string& given, const std::string& fallback) { return given.empty() ? fallback : given; }
}  // namespace

void BackendClient::LoginWithCustomID(const LoginWithCustomIDRequest& r, ResultCallback<LoginResult> ok,
                                      ErrorCallback err) {
  Json body = {{"TitleId", OrTitle(r.TitleId, titleId_)}, {"CustomId", r.CustomId}, {"CreateAccount", r.CreateAccount}};
  // err is copied, not moved, because both the answer lambda and Call need it: the first for a
  // malformed answer, the second for a failed call.
  Call("LoginWithCustomID", std::move(body),
       [this, ok, err](const Json& d) { LoginAnswered("LoginWithCustomID", d, ok, err); }, err);
}

void BackendClient::LoginWithEmailAddress(const LoginWithEmailAddressRequest& r, ResultCallback<LoginResult> ok,
                                          ErrorCallback err) {
  Json body = {{"TitleId", OrTitle(r.TitleId, titleId_)}, {"Email", r.Email}, {"Password", r.Password}};
  Call("LoginWithEmailAddress", std::move(body),
       [this, ok, err](const Json& d) { LoginAnswered("LoginWithEmailAddress", d, ok, err); }, err);
}

void BackendClient::LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& r, ResultCallback<LoginResult> ok,
                                           ErrorCallback err) {
  Json body = {{"TitleId", OrTitle(r.TitleId, titleId_)},
               {"ServerAuthCode", r.ServerAuthCode},
               {"CreateAccount", r.CreateAccount}};
  Call("LoginWithGoogleAccount", std::move(body),
       [this, ok, err](const Json& d) { LoginAnswered("LoginWithGoogleAccount", d, ok, err); }, err);
}

void BackendClient::RegisterPlayFabUser(const RegisterPlayFabUserRequest& r,
                                        ResultCallback<RegisterPlayFabUserResult> ok, ErrorCallback err) {
  Json body = {{"TitleId", OrTitle(r.TitleId, titleId_)},
               {"Email", r.Email},
               {"Password", r.Password},
               {"Username", r.Username}};
  Call("RegisterPlayFabUser", std::move(body),
       [this, ok, err](const Json& d) {
         // Capturing by reference works because LoginAnswered runs this callback before it returns
         // and does not keep it. Registering thus signs the player in just as a login does.
         ResultCallback<LoginResult> registered = [&](const LoginResult& login) {
           if (ok) ok(RegisterPlayFabUserResult{login.PlayFabId, login.SessionTicket, Str(d, "Username")});
         };
         LoginAnswered("RegisterPlayFabUser", d, registered, err);
       },
       err);
}

void BackendClient::AddUsernamePassword(const AddUsernamePasswordRequest& r,
                                        ResultCallback<AddUsernamePasswordResult> ok, ErrorCallback err) {
  Json body = {{"Email", r.Email}, {"Password", r.Password}, {"Username", r.Username}};
  Call("AddUsernamePassword", std::move(body),
       [ok](const Json& d) {
         if (ok) ok(AddUsernamePasswordResult{Str(d, "Username")});
       },
       std::move(err));
}

void BackendClient::SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& r,
                                             ResultCallback<SendAccountRecoveryEmailResult> ok, ErrorCallback err) {
  Json body = {{"Email", r.Email}, {"TitleId", OrTitle(r.TitleId, titleId_)}};
  Call("SendAccountRecoveryEmail", std::move(body),
       [ok](const Json&) {
         if (ok) ok(SendAccountRecoveryEmailResult{});
       },
       std::move(err));
}

void BackendClient::GetAccountInfo(const GetAccountInfoRequest& r, ResultCallback<GetAccountInfoResult> ok,
                                   ErrorCallback err) {
  Json body = Json::object();
  if (!r.PlayFabId.empty()) body["PlayFabId"] = r.PlayFabId;
  Call("GetAccountInfo", std::move(body),
       [ok](const Json& d) {
         GetAccountInfoResult out;
         // operator[] on a const Json requires the key to exist, hence the contains check; without
         // AccountInfo the result has empty or unset fields.
         const Json info = d.contains("AccountInfo") ? d["AccountInfo"] : Json::object();
         auto& a = out.AccountInfo;
         a.PlayFabId = Str(info, "PlayFabId");
         a.Username = Str(info, "Username");
         a.Created = Str(info, "Created");
         a.DisplayName = OptStr(info, "TitleInfo", "DisplayName").value_or("");
         a.Email = OptStr(info, "PrivateInfo", "Email");
         a.GoogleId = OptStr(info, "GoogleInfo", "GoogleId");
         a.FacebookId = OptStr(info, "FacebookInfo", "FacebookId");
         a.CustomId = OptStr(info, "CustomIdInfo", "CustomId");
         if (ok) ok(out);
       },
       std::move(err));
}

void BackendClient::LinkGoogleAccount(const LinkGoogleAccountRequest& r, ResultCallback<EmptyResult> ok,
                                      ErrorCallback err) {
  Json body = {{"ServerAuthCode", r.ServerAuthCode}, {"ForceLink", r.ForceLink}};
  Call("LinkGoogleAccount", std::move(body), [ok](const Json&) { if (ok) ok(EmptyResult{}); }, std::move(err));
}

void BackendClient::UnlinkGoogleAccount(ResultCallback<EmptyResult> ok, ErrorCallback err) {
  Call("UnlinkGoogleAccount", Json::object(), [ok](const Json&) { if (ok) ok(EmptyResult{}); }, std::move(err));
}

void BackendClient::UnlinkFacebookAccount(ResultCallback<EmptyResult> ok, ErrorCallback err) {
  Call("UnlinkFacebookAccount", Json::object(), [ok](const Json&) { if (ok) ok(EmptyResult{}); }, std::move(err));
}

void BackendClient::UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& r,
                                               ResultCallback<UpdateUserTitleDisplayNameResult> ok,
                                               ErrorCallback err) {
  Call("UpdateUserTitleDisplayName", Json{{"DisplayName", r.DisplayName}},
       [ok](const Json& d) {
         if (ok) ok(UpdateUserTitleDisplayNameResult{Str(d, "DisplayName")});
       },
       std::move(err));
}

void BackendClient::ExecuteCloudScript(const ExecuteCloudScriptRequest& r,
                                       ResultCallback<ExecuteCloudScriptResult> ok, ErrorCallback err) {
  Json body = {{"FunctionName", r.FunctionName},
               {"FunctionParameter", r.FunctionParameter},
               {"GeneratePlayStreamEvent", r.GeneratePlayStreamEvent}};
  if (!r.RequestId.empty()) body["RequestId"] = r.RequestId;
  // The function name is passed on as the last argument for the fault lookup in Call; the
  // transport gets it only within the body.
  Call("ExecuteCloudScript", std::move(body),
       [ok](const Json& d) {
         ExecuteCloudScriptResult out;
         out.FunctionName = Str(d, "FunctionName");
         // A null result is treated like a missing one: FunctionResult keeps its default.
         if (auto it = d.find("FunctionResult"); it != d.end() && !it->is_null()) out.FunctionResult = *it;
         if (ok) ok(out);
       },
       std::move(err), r.FunctionName);
}

void BackendClient::GetTitleNews(const GetTitleNewsRequest& r, ResultCallback<GetTitleNewsResult> ok,
                                 ErrorCallback err) {
  Call("GetTitleNews", Json{{"Count", r.Count}},
       [ok](const Json& d) {
         GetTitleNewsResult out;
         // A missing or mistyped News gives an empty list and still counts as success.
         if (auto it = d.find("News"); it != d.end() && it->is_array())
           for (const auto& n : *it)
             out.News.push_back({Str(n, "NewsId"), Str(n, "Timestamp"), Str(n, "Title"), Str(n, "Body")});
         if (ok) ok(out);
       },
       std::move(err));
}

}  // namespace platform::backend
