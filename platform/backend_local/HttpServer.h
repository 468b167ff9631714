#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace platform::local {

struct HttpRequest {
  std::string method;
  std::string path;  // without the query string
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::vector<std::pair<std::string, std::string>> query;    // the query's parameters, unescaped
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
  std::size_t mostHeaderBytes = 8 * 1024;  // fits the connection buffers below
  std::size_t mostBodyBytes = 1 << 20;
  int requestTimeoutMs = 5000;    // the whole request line, headers and body
  int keepAliveTimeoutMs = 5000;  // waiting for the next request on a connection
  int writeTimeoutMs = 5000;
  int workers = 64;  // threads running the handler, taken only by a request that arrived whole
  int pollers = 4;   // the library's epoll threads, which read and write every connection
  int mostRequestsPerConnection = 1000;
  int mostConnections = 4096;
  int mostConnectionsPerAddress = 32;
  // At most 32 KiB the library takes it from the heap; larger, it maps and unmaps
  // memory per connection, and every unmapping stalls all the server's threads.
  std::size_t connectionMemoryBytes = 32 * 1024;  // the library's buffers of one connection
};

// The HTTP/1.1 front of the backend's JSON calls, on libmicrohttpd's epoll
// threads: an idle or trickling connection costs no worker, only a slot under
// the per-address and total connection limits. Every request must arrive whole
// within its time-out, with a Content-Length body under the limit: chunked and
// other transfer codings are refused, so a slow or hostile client never makes
// the server buffer more than the limit.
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
  // Requests already handed to a worker are answered first.
  void Stop();

  struct Connection;
  struct Exchange;

 private:
  struct Callbacks;  // the library's callbacks
  friend struct Callbacks;

  void WorkerLoop();
  void WatchLoop();

  const HttpServerSettings settings_;
  const Handler handler_;
  const Refusal refusal_;
  MHD_Daemon* daemon_ = nullptr;
  int listenFd_ = -1;

  // Live connections by id, for the time-outs; guarded by connectionsMutex_.
  std::mutex connectionsMutex_;
  std::map<std::uint64_t, Connection*> connections_;
  std::uint64_t nextConnectionId_ = 1;

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<std::pair<MHD_Connection*, Exchange*>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;

  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  bool watchStop_ = false;
  std::thread watcher_;
};

}  // namespace platform::local
