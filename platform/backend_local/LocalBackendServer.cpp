#include "platform/backend_local/LocalBackendServer.h"

#include "engine/core/Log.h"
#include "platform/backend_local/RequestBody.h"
#include "platform/backend_local/scripts/JinJiEvent.h"

namespace platform::local {

namespace {

constexpr const char* kTicketHeader = "x-authorization";
constexpr const char* kApiPrefix = "/Client/";

bool ApiName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// The service's numbers of the errors this backend answers with, for its
// clients that read `errorCode`; errors without a known number go without.
int ServiceErrorCode(const std::string& error) {
  static const std::pair<const char*, int> kCodes[] = {
      {"InvalidParams", 1000},       {"AccountNotFound", 1001},          {"AccountBanned", 1002},
      {"InvalidTitleId", 1004},      {"EmailAddressNotAvailable", 1006}, {"UsernameNotAvailable", 1009},
      {"AccountAlreadyLinked", 1011}, {"LinkedAccountAlreadyClaimed", 1012}, {"AccountNotLinked", 1014},
      {"InvalidGoogleToken", 1026},  {"NameNotAvailable", 1058},         {"InvalidRequest", 1071},
      {"ServiceUnavailable", 1123},
  };
  for (const auto& [name, code] : kCodes)
    if (error == name) return code;
  return 0;
}

std::string ErrorBody(const backend::BackendError& e) {
  backend::Json j = e.ToJson();
  if (const int code = ServiceErrorCode(e.Error)) j["errorCode"] = code;
  // Stored texts are not all known to be UTF-8: a bad byte is replaced, not thrown over.
  return j.dump(-1, ' ', false, backend::Json::error_handler_t::replace);
}

HttpResponse ErrorResponse(int status, const char* statusName, const char* error, const char* message) {
  backend::BackendError e;
  e.HttpCode = status;
  e.HttpStatus = statusName;
  e.Error = error;
  e.ErrorMessage = message;
  return HttpResponse{status, ErrorBody(e)};
}

}  // namespace

LocalBackendServer::LocalBackendServer(LocalBackendSettings settings, HttpServerSettings http)
    : backend_(std::make_unique<LocalBackend>(std::move(settings))),
      writer_(std::make_unique<GroupCommitWriter>(*backend_)),
      http_(std::make_unique<HttpServer>(
          std::move(http), [this](const HttpRequest& req) { return Serve(req); },
          [this](int status, const std::string& why, const std::string& address) {
            return Refused(status, why, address);
          })) {}

LocalBackendServer::~LocalBackendServer() { Stop(); }

int LocalBackendServer::Start(const std::string& host, int port) {
  if (port_ >= 0) return port_;
  port_ = http_->Start(host, port);
  return port_;
}

void LocalBackendServer::Stop() {
  // Connection threads first: they may wait on the writer for an answer.
  http_->Stop();
  writer_->Stop();
  port_ = -1;
}

HttpResponse LocalBackendServer::Serve(const HttpRequest& req) {
  // The JinJi event state is public and read-only: no ticket.
  if (req.method == "GET" && req.path == jinji::kEventPath) {
    const auto body = writer_->Exclusive([](LocalBackend& b) { return jinji::EventBody(b); });
    return body ? HttpResponse{200, *body} : ErrorResponse(404, "NotFound", "NotFound", "No JinJi event");
  }
  const std::string api = req.path.rfind(kApiPrefix, 0) == 0 ? req.path.substr(std::string(kApiPrefix).size()) : "";
  if (req.method != "POST" || !ApiName(api))
    return ErrorResponse(404, "NotFound", "APINotFound", backend::errors::kUnknownApi);
  BackendCall call{api, req.Header(kTicketHeader), {}, req.remoteAddress};
  PreparedCall prepared;
  if (auto body = ParseRequestBody(req.body)) {
    call.body = std::move(*body);
    // Stored passwords and sessions are read between batches; the hashing runs on this thread.
    prepared = backend_->Prepare(
        std::move(call),
        [this](const std::string& email) {
          return writer_->Exclusive([&](LocalBackend& b) { return b.StoredPasswordOf(email); });
        },
        [this](const std::string& ticket) {
          return writer_->Exclusive([&](LocalBackend& b) { return b.PlayerOfSession(ticket); });
        });
  } else {
    prepared = LocalBackend::Unreadable(std::move(call));
  }
  const backend::Reply reply = writer_->Submit(std::move(prepared));
  // Stored texts are not all known to be UTF-8: a bad byte is replaced, not thrown over.
  constexpr auto kReplace = backend::Json::error_handler_t::replace;
  if (reply.ok)
    return HttpResponse{200, backend::Json{{"code", 200}, {"status", "OK"}, {"data", reply.data}}.dump(-1, ' ', false, kReplace)};
  return HttpResponse{reply.error.HttpCode > 0 ? reply.error.HttpCode : 500, ErrorBody(reply.error)};
}

HttpResponse LocalBackendServer::Refused(int status, const std::string& why, const std::string& address) {
  // The log is written by the writer's side only.
  writer_->Exclusive([&](LocalBackend&) {
    engine::Debug::LogWarning("backend: request from " + address + " refused: " + std::to_string(status) + " " + why);
    return 0;
  });
  if (status >= 500) return ErrorResponse(status, "InternalServerError", "InternalServerError", "Internal server error");
  return ErrorResponse(status, status == 408 ? "RequestTimeout" : status == 413 ? "PayloadTooLarge" : "BadRequest",
                       "InvalidRequest", backend::errors::kInvalidParams);
}

}  // namespace platform::local
