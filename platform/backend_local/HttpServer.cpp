#include "platform/backend_local/HttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/TextUtil.h"

namespace platform::local {

namespace {

using engine::text::Lower;
using Clock = std::chrono::steady_clock;

// Poll slices short enough that Stop is noticed promptly by every worker.
constexpr int kSliceMs = 100;

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return status >= 500 ? "Internal Server Error" : "Error";
  }
}

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > 18) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

enum class ReadResult { Data, Closed, TimedOut, Stopped };

// Appends what the socket has to buf, waiting at most until the deadline.
ReadResult ReadSome(int fd, std::string& buf, Clock::time_point deadline, const std::atomic<bool>& stopping) {
  char chunk[16 * 1024];
  for (;;) {
    if (stopping) return ReadResult::Stopped;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return ReadResult::TimedOut;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left < kSliceMs ? left : kSliceMs));
    if (ready < 0 && errno != EINTR) return ReadResult::Closed;
    if (ready <= 0) continue;
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      buf.append(chunk, static_cast<std::size_t>(n));
      return ReadResult::Data;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return ReadResult::Closed;
  }
}

bool SendAll(int fd, const std::string& data, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t sent = 0;
  while (sent < data.size()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool SendResponse(int fd, const HttpResponse& r, bool keepAlive, int timeoutMs) {
  std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\nContent-Type: " +
                    r.contentType + "\r\nContent-Length: " + std::to_string(r.body.size()) +
                    (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
  out += r.body;
  return SendAll(fd, out, timeoutMs);
}

// The request line and headers of head (without the closing empty line);
// the status of a refusal, or 0.
int ParseHead(const std::string& head, HttpRequest& req, std::string& version) {
  std::size_t lineEnd = head.find("\r\n");
  const std::string line = head.substr(0, lineEnd);
  const std::size_t s1 = line.find(' ');
  const std::size_t s2 = s1 == std::string::npos ? s1 : line.find(' ', s1 + 1);
  if (s2 == std::string::npos || line.find(' ', s2 + 1) != std::string::npos) return 400;
  req.method = line.substr(0, s1);
  req.path = line.substr(s1 + 1, s2 - s1 - 1);
  version = line.substr(s2 + 1);
  if (version != "HTTP/1.1" && version != "HTTP/1.0") return 400;
  while (lineEnd != std::string::npos) {
    const std::size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string h = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const std::size_t colon = h.find(':');
    if (colon == std::string::npos || colon == 0 || h[0] == ' ' || h[0] == '\t') return 400;
    const std::string name = Lower(h.substr(0, colon));
    if (name.find_first_of(" \t") != std::string::npos) return 400;
    req.headers.emplace_back(name, Trim(h.substr(colon + 1)));
  }
  return 0;
}

}  // namespace

std::string HttpRequest::Header(const std::string& lowerName) const {
  for (const auto& [name, value] : headers)
    if (name == lowerName) return value;
  return {};
}

HttpServer::HttpServer(HttpServerSettings settings, Handler handler, Refusal refusal)
    : settings_(std::move(settings)), handler_(std::move(handler)), refusal_(std::move(refusal)) {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Start(const std::string& host, int port) {
  if (listenFd_ >= 0) return -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, settings_.backlog) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  if (fd < 0) return -1;
  sockaddr_storage bound{};
  socklen_t len = sizeof bound;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
  const int boundPort = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                     : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  listenFd_ = fd;
  stopping_ = false;
  for (int i = 0; i < settings_.workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  return boundPort;
}

void HttpServer::Stop() {
  if (listenFd_ < 0) return;
  stopping_ = true;
  // Wakes every worker blocked in accept; the ones serving notice within a poll slice.
  ::shutdown(listenFd_, SHUT_RDWR);
  for (auto& w : workers_) w.join();
  workers_.clear();
  ::close(listenFd_);
  listenFd_ = -1;
}

// Every worker accepts for itself: no hand-over between threads per connection.
void HttpServer::WorkerLoop() {
  while (!stopping_) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC);
    if (fd < 0) {
      if (stopping_) return;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    const int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    char text[INET6_ADDRSTRLEN] = "";
    if (peer.ss_family == AF_INET)
      ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&peer)->sin_addr, text, sizeof text);
    else if (peer.ss_family == AF_INET6)
      ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr, text, sizeof text);
    Serve(fd, text);
    ::close(fd);
  }
}

void HttpServer::Serve(int fd, const std::string& address) {
  std::string buf;
  const auto refuse = [&](int status, const std::string& why) {
    if (!SendResponse(fd, refusal_(status, why, address), false, settings_.writeTimeoutMs)) return;
    // Let the answer reach the client before the close: unread input left at
    // the close would reset the connection and could discard it.
    ::shutdown(fd, SHUT_WR);
    std::string drain;
    const auto until = Clock::now() + std::chrono::milliseconds(200);
    while (drain.size() < 64 * 1024 && ReadSome(fd, drain, until, stopping_) == ReadResult::Data) {
    }
  };
  const auto accepted = Clock::now();
  for (int served = 0; served < settings_.mostRequestsPerConnection; ++served) {
    // The first request must be whole within the time-out from the accept; a
    // later one on a kept-alive connection may idle first, then gets as long.
    const auto idleDeadline = served == 0 ? accepted + std::chrono::milliseconds(settings_.requestTimeoutMs)
                                          : Clock::now() + std::chrono::milliseconds(settings_.keepAliveTimeoutMs);
    while (buf.empty()) {
      if (ReadSome(fd, buf, idleDeadline, stopping_) != ReadResult::Data) return;
    }
    const auto deadline =
        served == 0 ? idleDeadline : Clock::now() + std::chrono::milliseconds(settings_.requestTimeoutMs);

    std::size_t headEnd;
    while ((headEnd = buf.find("\r\n\r\n")) == std::string::npos) {
      if (buf.size() > settings_.mostHeaderBytes) return refuse(431, "headers too long");
      const ReadResult r = ReadSome(fd, buf, deadline, stopping_);
      if (r == ReadResult::TimedOut) return refuse(408, "headers not sent in time");
      if (r != ReadResult::Data) return;
    }
    if (headEnd > settings_.mostHeaderBytes) return refuse(431, "headers too long");

    HttpRequest req;
    req.remoteAddress = address;
    std::string version;
    if (int status = ParseHead(buf.substr(0, headEnd), req, version)) return refuse(status, "malformed request head");
    buf.erase(0, headEnd + 4);

    // Only bodies of a declared length: a chunked body could grow without bound.
    if (!req.Header("transfer-encoding").empty()) return refuse(411, "transfer coding refused");
    std::size_t length = 0;
    bool sawLength = false;
    for (const auto& [name, value] : req.headers) {
      if (name != "content-length") continue;
      if (!AllDigits(value) || (sawLength && std::stoull(value) != length)) return refuse(400, "malformed content length");
      length = static_cast<std::size_t>(std::stoull(value));
      sawLength = true;
    }
    if (length > settings_.mostBodyBytes) return refuse(413, "body over the limit");
    if (Lower(req.Header("expect")) == "100-continue" &&
        !SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n", settings_.writeTimeoutMs))
      return;
    while (buf.size() < length) {
      const ReadResult r = ReadSome(fd, buf, deadline, stopping_);
      if (r == ReadResult::TimedOut) return refuse(408, "body not sent in time");
      if (r != ReadResult::Data) return;
    }
    req.body = buf.substr(0, length);
    buf.erase(0, length);

    const std::string connection = Lower(req.Header("connection"));
    const bool keepAlive = version == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    HttpResponse res;
    try {
      res = handler_(req);
    } catch (const std::exception& e) {
      // Never let one request end the process; the handler logs its own faults.
      return refuse(500, std::string("handler failed: ") + e.what());
    }
    if (!SendResponse(fd, res, keepAlive, settings_.writeTimeoutMs) || !keepAlive) return;
  }
}

}  // namespace platform::local
