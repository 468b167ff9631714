#include "platform/backend_local/LocalBackendServer.h"

#include <httplib.h>

namespace platform::local {

namespace {
constexpr const char* kTicketHeader = "X-Authorization";
constexpr std::size_t kMaxBody = 1 << 20;
}  // namespace

LocalBackendServer::LocalBackendServer(LocalBackendSettings settings)
    : backend_(std::make_unique<LocalBackend>(std::move(settings))), server_(std::make_unique<httplib::Server>()) {
  server_->set_payload_max_length(kMaxBody);
  server_->set_tcp_nodelay(true);
  server_->Post(R"(/Client/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string api = req.matches[1];
    const std::string ticket = req.get_header_value(kTicketHeader);
    Json body = Json::parse(req.body, nullptr, false);
    backend::Reply reply;
    if (body.is_discarded()) {
      backend::BackendError e;
      e.HttpCode = 400;
      e.HttpStatus = "BadRequest";
      e.Error = "InvalidRequest";
      e.ErrorMessage = backend::errors::kInvalidParams;
      reply = backend::Reply::Fail(e);
    } else {
      std::lock_guard<std::mutex> lock(mutex_);
      reply = backend_->Handle(api, ticket, body);
    }
    if (reply.ok) {
      res.status = 200;
      res.set_content(Json{{"code", 200}, {"status", "OK"}, {"data", reply.data}}.dump(), "application/json");
    } else {
      res.status = reply.error.HttpCode > 0 ? reply.error.HttpCode : 500;
      res.set_content(reply.error.ToJson().dump(), "application/json");
    }
  });
}

LocalBackendServer::~LocalBackendServer() { Stop(); }

int LocalBackendServer::Start(const std::string& host, int port) {
  if (thread_.joinable()) return port_;
  port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ < 0) return -1;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return port_;
}

void LocalBackendServer::Stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

}  // namespace platform::local
