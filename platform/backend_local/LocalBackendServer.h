#pragma once
#include <memory>
#include <string>

#include "platform/backend_local/GroupCommitWriter.h"
#include "platform/backend_local/HttpServer.h"
#include "platform/backend_local/LocalBackend.h"

namespace platform::local {

// The local backend behind HTTP: POST /Client/<API> with a JSON body, the
// session ticket in the X-Authorization header. Connection threads read and
// check requests and do the password work; one writer thread applies the calls
// in group commits, and each answer leaves only once its change is durable.
// GET /release/JJ-GetData-166 answers the JinJi event state, without a ticket.
class LocalBackendServer {
 public:
  explicit LocalBackendServer(LocalBackendSettings settings, HttpServerSettings http = {});
  ~LocalBackendServer();

  // Binds and starts serving; port 0 picks a free one.
  // Returns the bound port, or -1 when binding failed.
  int Start(const std::string& host = "127.0.0.1", int port = 0);
  // Ends serving for good: calls already queued are answered first.
  void Stop();
  int port() const { return port_; }

  // Runs fn with the backend while no call is being applied (operator actions,
  // tests); what fn wrote is durable when this returns.
  template <class F>
  auto WithBackend(F&& fn) {
    struct SyncAfter {
      GroupCommitWriter& writer;
      ~SyncAfter() { writer.SyncNow(); }
    } after{*writer_};
    return writer_->Exclusive(std::forward<F>(fn));
  }

 private:
  HttpResponse Serve(const HttpRequest& req);
  HttpResponse Refused(int status, const std::string& why, const std::string& address);

  std::unique_ptr<LocalBackend> backend_;
  std::unique_ptr<GroupCommitWriter> writer_;
  std::unique_ptr<HttpServer> http_;
  int port_ = -1;
};

}  // namespace platform::local
