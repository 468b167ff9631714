#pragma once
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <httplib.h>

#include "engine/tests/EngineFixture.h"
#include "platform/backend_local/LocalBackendServer.h"

namespace platform::local {

namespace errors = backend::errors;

// A raw connection, for requests no well-behaved client library would send.
class RawConnection {
 public:
  RawConnection(int port, const char* from = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    timeval tv{10, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~RawConnection() { ::close(fd_); }
  bool connected() const { return connected_; }
  // False once the server closed or reset the connection.
  bool Send(const std::string& data) { return ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size()); }
  // Everything until the server closes (or 10 s pass).
  std::string ReadAll() {
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(n));
    return out;
  }
  // What one read brings.
  std::string ReadSome() {
    char buf[4096];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  }
  // The status code of the answer read so far; 0 when there is none.
  static int Status(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

struct Answer {
  int status = 0;
  backend::Json body;
  std::string message() const { return body.value("errorMessage", std::string()); }
};

class LocalBackendServerFixture : public engine::testing::EngineTest {
 protected:
  void StartServer(HttpServerSettings http = {}, LocalBackendSettings s = {}) {
    s.dataFolder = (root_ / "backend").string();
    s.passwordIterations = 1000;
    server_ = std::make_unique<LocalBackendServer>(s, http);
    port_ = server_->Start("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    server_->WithBackend([](LocalBackend& b) {
      b.clock = [] { return std::int64_t{1714737600}; };
      return 0;
    });
  }
  void TearDown() override {
    server_.reset();
    EngineTest::TearDown();
  }
  void SetClock(std::int64_t t) {
    server_->WithBackend([t](LocalBackend& b) {
      b.clock = [t] { return t; };
      return 0;
    });
  }

  Answer Call(const std::string& api, const backend::Json& body, const std::string& ticket = "") {
    return CallText(api, body.dump(), ticket);
  }
  // `api` may carry a query string.
  Answer CallText(const std::string& api, const std::string& body, const std::string& ticket = "") {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(20, 0);
    httplib::Headers h;
    if (!ticket.empty()) h.emplace("X-Authorization", ticket);
    auto res = c.Post(("/Client/" + api).c_str(), h, body, "application/json");
    Answer a;
    if (!res) return a;
    a.status = res->status;
    a.body = backend::Json::parse(res->body, nullptr, false);
    return a;
  }
  std::string Guest(const std::string& id) {
    return Call("LoginWithCustomID", {{"CustomId", id}, {"CreateAccount", true}}).body["data"]["SessionTicket"];
  }
  std::string Code(const std::string& googleId) {
    return server_->WithBackend([&](LocalBackend& b) { return b.google().IssueCode(googleId, b.clock()); });
  }
  int LogCount(const std::string& fragment) {
    return server_->WithBackend([&](LocalBackend&) { return static_cast<int>(Log().Count(fragment)); });
  }

  std::unique_ptr<LocalBackendServer> server_;
  int port_ = -1;
};

}  // namespace platform::local
