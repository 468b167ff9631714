#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::backend {

using Json = nlohmann::ordered_json;

// Reason → expiry texts, in the order the service sent them.
using ErrorDetailList = std::vector<std::pair<std::string, std::vector<std::string>>>;

// An error answer as the client reads it: the message is what callers compare.
struct BackendError {
  int HttpCode = 0;
  std::string HttpStatus;
  std::string Error;         // short error name ("AccountNotFound", "ConnectionError", ...)
  std::string ErrorMessage;  // the text callers compare against
  ErrorDetailList ErrorDetails;

  // Message followed by one line per detail ("key: value, value").
  std::string GenerateErrorReport() const;

  Json ToJson() const;
  // Never throws: members of the wrong kind read as absent; an answer without a
  // text message gets "Malformed error answer".
  static BackendError FromJson(const Json& j);
  // The error a caller gets for an answer its reader cannot use.
  static BackendError Malformed(const std::string& api);
};

// ---- account calls ----

struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  std::string LastLoginTime;
  // Null unless the answer holds the session ticket and the player id as texts.
  static std::optional<LoginResult> FromJson(const Json& j);
};

struct LoginWithCustomIDRequest {
  std::string CustomId;
  bool CreateAccount = false;
  std::string TitleId;  // empty: the client's configured title id
};

struct LoginWithEmailAddressRequest {
  std::string Email;
  std::string Password;
  std::string TitleId;
};

struct LoginWithGoogleAccountRequest {
  std::string TitleId;
  std::string ServerAuthCode;
  bool CreateAccount = false;
};

struct RegisterPlayFabUserRequest {
  std::string Email;
  std::string Password;
  std::string Username;
  std::string TitleId;
};
struct RegisterPlayFabUserResult {
  std::string PlayFabId;
  std::string SessionTicket;
  std::string Username;
};

struct AddUsernamePasswordRequest {
  std::string Email;
  std::string Password;
  std::string Username;
};
struct AddUsernamePasswordResult {
  std::string Username;
};

struct SendAccountRecoveryEmailRequest {
  std::string Email;
  std::string TitleId;
};
struct SendAccountRecoveryEmailResult {};

struct GetAccountInfoRequest {
  std::string PlayFabId;  // empty: the logged-in player
};
struct UserAccountInfo {
  std::string PlayFabId;
  std::string Username;
  std::string DisplayName;                  // the title display name
  std::optional<std::string> Email;         // private info: the bound e-mail
  std::optional<std::string> GoogleId;      // present when Google is linked
  std::optional<std::string> FacebookId;    // present when Facebook is linked
  std::optional<std::string> CustomId;
  std::string Created;
};
struct GetAccountInfoResult {
  UserAccountInfo AccountInfo;
};

struct LinkGoogleAccountRequest {
  std::string ServerAuthCode;
  bool ForceLink = false;
};
struct EmptyResult {};

struct UpdateUserTitleDisplayNameRequest {
  std::string DisplayName;
};
struct UpdateUserTitleDisplayNameResult {
  std::string DisplayName;
};

// ---- cloud scripts and news ----

struct ExecuteCloudScriptRequest {
  std::string FunctionName;
  Json FunctionParameter = Json::object();
  bool GeneratePlayStreamEvent = false;
  // Same id on a resend of the same call: the service answers it from its first result.
  std::string RequestId;
};
struct ExecuteCloudScriptResult {
  std::string FunctionName;
  std::optional<Json> FunctionResult;  // missing when the function answered nothing
};

struct GetTitleNewsRequest {
  int Count = 10;
};
struct TitleNewsItem {
  std::string NewsId;
  std::string Timestamp;  // "yyyy-MM-dd HH:mm:ss"
  std::string Title;
  std::string Body;
};
struct GetTitleNewsResult {
  std::vector<TitleNewsItem> News;
};

// Error names and messages the service answers and the client compares.
namespace errors {
inline constexpr const char* kUserNotFound = "User not found";
inline constexpr const char* kInvalidEmailOrPassword = "Invalid email address or password";
inline constexpr const char* kTooManyTries = "Too many failed login attempts, try again later";
inline constexpr const char* kEmailNotAvailable = "Email address not available";
inline constexpr const char* kUsernameNotAvailable = "Username not available";
inline constexpr const char* kNameNotAvailable = "Name not available";
inline constexpr const char* kBanned = "The account making this request is currently banned";
inline constexpr const char* kAlreadyLinked = "User already linked to a different account";
inline constexpr const char* kLinkedToOther = "That account is already linked to a different user";
inline constexpr const char* kNotLinked = "Account is not linked";
inline constexpr const char* kInvalidParams = "Invalid input parameters";
inline constexpr const char* kNotAuthenticated = "Must be logged in to call this method";
inline constexpr const char* kInvalidTitle = "Invalid title id";
inline constexpr const char* kInvalidGoogleCode = "Invalid Google server auth code";
inline constexpr const char* kNoFunction = "No function by that name was found";
inline constexpr const char* kBadArguments = "The function's arguments are malformed";
inline constexpr const char* kScriptError = "The function failed";
inline constexpr const char* kUnknownApi = "Unknown API method";
// Connection failures, as the client library reports them.
inline constexpr const char* kCannotConnect = "Cannot connect to destination host";
inline constexpr const char* kFailedToReceive = "Failed to receive data";
}  // namespace errors

}  // namespace platform::backend
