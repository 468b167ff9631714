#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend/Transport.h"

namespace platform::backend {

template <class R>
using ResultCallback = std::function<void(const R&)>;
using ErrorCallback = std::function<void(const BackendError&)>;

// The backend service client the game calls. Every call returns at once; its
// success or error callback runs later on the main thread, inside a frame (the
// engine's input phase) and never in the frame the call was made.
// The default transport is the embedded local backend.
class BackendClient {
 public:
  static BackendClient& Get();

  // ---- settings ----
  void SetTitleId(std::string titleId) { titleId_ = std::move(titleId); }
  const std::string& TitleId() const { return titleId_; }
  // Replaces the transport; answers of the old one still in flight are dropped.
  void SetTransport(std::unique_ptr<Transport> transport);
  Transport& transport();
  FaultInjector& faults() { return faults_; }

  // ---- session ----
  bool IsClientLoggedIn() const { return !ticket_.empty(); }
  const std::string& PlayFabId() const { return playFabId_; }
  void ForgetAllCredentials();

  // ---- account calls ----
  void LoginWithCustomID(const LoginWithCustomIDRequest& r, ResultCallback<LoginResult> ok, ErrorCallback err);
  void LoginWithEmailAddress(const LoginWithEmailAddressRequest& r, ResultCallback<LoginResult> ok, ErrorCallback err);
  void LoginWithGoogleAccount(const LoginWithGoogleAccountRequest& r, ResultCallback<LoginResult> ok, ErrorCallback err);
  void RegisterPlayFabUser(const RegisterPlayFabUserRequest& r, ResultCallback<RegisterPlayFabUserResult> ok,
                           ErrorCallback err);
  void AddUsernamePassword(const AddUsernamePasswordRequest& r, ResultCallback<AddUsernamePasswordResult> ok,
                           ErrorCallback err);
  void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& r,
                                ResultCallback<SendAccountRecoveryEmailResult> ok, ErrorCallback err);
  void GetAccountInfo(const GetAccountInfoRequest& r, ResultCallback<GetAccountInfoResult> ok, ErrorCallback err);
  void LinkGoogleAccount(const LinkGoogleAccountRequest& r, ResultCallback<EmptyResult> ok, ErrorCallback err);
  void UnlinkGoogleAccount(ResultCallback<EmptyResult> ok, ErrorCallback err);
  void UnlinkFacebookAccount(ResultCallback<EmptyResult> ok, ErrorCallback err);
  void UpdateUserTitleDisplayName(const UpdateUserTitleDisplayNameRequest& r,
                                  ResultCallback<UpdateUserTitleDisplayNameResult> ok, ErrorCallback err);

  // ---- cloud scripts and news ----
  void ExecuteCloudScript(const ExecuteCloudScriptRequest& r, ResultCallback<ExecuteCloudScriptResult> ok,
                          ErrorCallback err);
  void GetTitleNews(const GetTitleNewsRequest& r, ResultCallback<GetTitleNewsResult> ok, ErrorCallback err);

  // One call by API name with a JSON body (every typed call goes through here).
  void Call(const std::string& api, Json body, std::function<void(const Json&)> ok, ErrorCallback err,
            const std::string& functionName = {});

  // A fresh random id for a call that may be resent (32 hex digits).
  static std::string NewRequestId();

  // Calls sent whose callbacks have not run yet.
  std::size_t InFlight() const { return waiting_.size(); }
  // For a runner stepping frames faster than a remote service answers: blocks
  // (at most timeout) until an answer is in hand or nothing is in flight.
  void WaitForAnswer(std::chrono::milliseconds timeout);

  // Back to a fresh client: no session, no faults, no calls in flight, default transport.
  void Reset();

 private:
  BackendClient();
  struct Waiting {
    std::function<void(const Json&)> ok;
    ErrorCallback err;
    // Since the engine's start: a battle restarting the clock keeps answers in flight.
    std::int64_t sentFrame = 0;
    double notBefore = 0;  // unscaled time
    bool dropAnswer = false;
    float dropSeconds = 0;
  };
  struct Arrived {
    std::uint64_t id;
    std::uint64_t generation;
    Reply reply;
  };
  void Arrive(std::uint64_t id, std::uint64_t generation, Reply reply);  // any thread
  void DeliverDue();                                                   // main thread, each frame
  void LoginAnswered(const Json& data);
  // Keeps the session of a login answer and hands it on; a malformed one goes to err.
  void LoginAnswered(const char* api, const Json& data, const ResultCallback<LoginResult>& ok,
                     const ErrorCallback& err);

  std::string titleId_;
  std::string ticket_;
  std::string playFabId_;
  std::unique_ptr<Transport> transport_;
  FaultInjector faults_;
  std::map<std::uint64_t, Waiting> waiting_;
  std::deque<Arrived> ready_;  // main thread: arrived, not yet due
  std::uint64_t nextId_ = 1;
  std::uint64_t generation_ = 1;

  std::mutex inboxMutex_;
  std::condition_variable inboxFilled_;
  std::vector<Arrived> inbox_;  // filled by transports on any thread
};

}  // namespace platform::backend
