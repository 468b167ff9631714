#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::local {

struct HttpRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  std::string remoteAddress;

  // The first header of that (lower-case) name; empty when absent.
  std::string Header(const std::string& lowerName) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
};

struct HttpServerSettings {
  int backlog = 1024;
  std::size_t mostHeaderBytes = 16 * 1024;
  std::size_t mostBodyBytes = 1 << 20;
  int requestTimeoutMs = 5000;    // the whole request line, headers and body
  int keepAliveTimeoutMs = 5000;  // waiting for the next request on a connection
  int writeTimeoutMs = 5000;
  int workers = 64;
  int mostRequestsPerConnection = 1000;
};

// A small HTTP/1.1 server for the backend's JSON calls. Every request must
// arrive whole within its time-out, with a Content-Length body under the
// limit: chunked and other transfer codings are refused, so a slow or hostile
// client holds a worker only for a few seconds and never makes it buffer more
// than the limit.
class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  // The answer to a request refused before it reached the handler (status 400,
  // 408, 411, 413 or 431), and a note for the log.
  using Refusal = std::function<HttpResponse(int status, const std::string& why, const std::string& remoteAddress)>;

  HttpServer(HttpServerSettings settings, Handler handler, Refusal refusal);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds, listens and starts serving; port 0 picks a free one. The bound port, or -1.
  int Start(const std::string& host, int port);
  void Stop();

 private:
  void WorkerLoop();
  void Serve(int fd, const std::string& address);

  const HttpServerSettings settings_;
  const Handler handler_;
  const Refusal refusal_;
  int listenFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace platform::local
