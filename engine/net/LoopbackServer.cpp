/*
 * Serves the files of one folder over HTTP on the loopback address, with byte ranges and with
 * settings that delay, fail or cut answers. One thread accepts connections and starts a worker for
 * each, which answers requests in turn until either side closes. mutex_ guards the request log,
 * the worker list and the open client sockets. The destructor relies on those lists to wake and
 * join the workers.
 */
#include "engine/net/LoopbackServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/Files.h"
#include "engine/core/TextUtil.h"

namespace engine {

namespace {

// send may take only part of the data, so it loops until all is out. MSG_NOSIGNAL turns a closed
// peer into an error return instead of a SIGPIPE that would end the process.
bool SendAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

using engine::text::Lower;

// "a%20b" becomes "a b". A percent sign without two hex digits after it is kept as it is, and so
// is a plus sign.
std::string UrlDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Sleeps in short steps so that stopping the server is never held up.
void Sleep(int ms, const std::atomic<bool>& stopping) {
  // With ms at zero the deadline has already passed, so the loop does not sleep.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!stopping && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
}

}  // namespace

LoopbackServer::LoopbackServer(std::string folder) : folder_(std::move(folder)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname reads it back after the bind.
  addr.sin_port = 0;
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 64);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
  // The flag is set before the shutdown, so that the accept loop ends once it wakes. The socket is
  // closed only after the join, as the loop still uses its number until then.
  stopping_ = true;
  ::shutdown(listenFd_, SHUT_RDWR);
  acceptThread_.join();
  ::close(listenFd_);
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Shutdown wakes workers blocked in recv or send, while closing is left to Serve. The threads
    // are joined after the lock is released, because each worker takes mutex_ on its way out.
    for (int fd : clientFds_) ::shutdown(fd, SHUT_RDWR);
    workers.swap(workers_);
  }
  for (auto& t : workers) t.join();
}

std::string LoopbackServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackServer::AcceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 100 ms limit makes the loop look at stopping_ even when nobody connects.
    if (::poll(&p, 1, 100) <= 0) continue;
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::lock_guard<std::mutex> lock(mutex_);
    // Stopping may have begun since the loop test; then no further worker is started.
    if (stopping_) {
      ::close(fd);
      break;
    }
    clientFds_.push_back(fd);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

// Handles one connection. buf lives across requests, because one recv can bring the end of one
// request head together with the start of the next.
void LoopbackServer::Serve(int fd) {
  std::string buf;
  char chunk[8192];
  bool keepOpen = true;
  while (keepOpen && !stopping_) {
    std::size_t end;
    while ((end = buf.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) {
        keepOpen = false;
        break;
      }
      buf.append(chunk, static_cast<std::size_t>(n));
      if (buf.size() > 64 * 1024) keepOpen = false;
    }
    if (!keepOpen) break;
    std::string head = buf.substr(0, end);
    buf.erase(0, end + 4);

    std::string method, target, range;
    bool clientClose = false;
    {
      std::size_t lineEnd = head.find("\r\n");
      std::string first = head.substr(0, lineEnd);
      // "GET /a HTTP/1.1" splits at its first and last space into "GET" and "/a". With fewer than
      // two spaces the connection is closed without an answer.
      auto s1 = first.find(' '), s2 = first.rfind(' ');
      if (s1 == std::string::npos || s2 == s1) break;
      method = first.substr(0, s1);
      target = first.substr(s1 + 1, s2 - s1 - 1);
      std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
      while (pos < head.size()) {
        std::size_t e = head.find("\r\n", pos);
        if (e == std::string::npos) e = head.size();
        std::string line = head.substr(pos, e - pos);
        pos = e + 2;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = Lower(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        if (name == "range") range = value;
        if (name == "connection" && Lower(value) == "close") clientClose = true;
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Logged before the delay, so a request shows in Requests() while its answer is still held
      // back. A ranged one reads "GET /a bytes=100-".
      requests_.push_back(method + " " + target + (range.empty() ? "" : " " + range));
    }
    Sleep(answerDelayMs_, stopping_);

    std::string path = UrlDecode(target.substr(0, target.find('?')));
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    // Judged after decoding, so "%2e%2e" is seen as "..". A refused path gets size -1 and is
    // answered like a missing file.
    auto local = SafePath::IsSafeRelative(path) ? std::optional<std::string>(Files::Combine(folder_, path))
                                                : std::nullopt;
    std::int64_t size = local ? Files::Length(*local) : -1;
    auto reply = [&](const std::string& status, const std::string& extra, std::int64_t length) {
      std::string h = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(length) +
                      "\r\nAccept-Ranges: bytes\r\n" + extra + (clientClose ? "Connection: close\r\n" : "") + "\r\n";
      return SendAll(fd, h.data(), h.size());
    };
    // Only GETs for files that exist use up a failure; HEAD requests and missing files do not.
    if (method == "GET" && size >= 0 && failGets_ > 0) {
      --failGets_;
      const std::string body = "internal error: the store is down, try again later";
      keepOpen = reply("500 Internal Server Error", "", static_cast<std::int64_t>(body.size())) &&
                 SendAll(fd, body.data(), body.size()) && !clientClose;
      continue;
    }
    if ((method != "GET" && method != "HEAD") || size < 0) {
      // A HEAD for a missing file states the length of this text, 9, but sends no body, as HEAD
      // answers must not have one.
      const std::string body = method == "GET" || method == "HEAD" ? "not found" : "bad method";
      keepOpen = reply(method == "GET" || method == "HEAD" ? "404 Not Found" : "405 Method Not Allowed", "",
                       static_cast<std::int64_t>(body.size())) &&
                 (method == "HEAD" || SendAll(fd, body.data(), body.size())) && !clientClose;
      continue;
    }
    // Both bounds are inclusive. An empty file gives to = -1, which is why the length further down
    // treats size 0 apart.
    std::int64_t from = 0, to = size - 1;
    std::string status = "200 OK", extra;
    if (!range.empty()) {
      // -1 marks a bound that is not given. For a file of 1000 bytes, "bytes=100-" gives 100 to
      // 999, "bytes=100-199" gives those 100 bytes, and "bytes=-50" gives 950 to 999. A range that
      // cannot be read is ignored and the whole file is sent with 200.
      long long a = -1, b = -1;
      bool parsed = false;
      if (range.rfind("bytes=", 0) == 0) {
        std::string bounds = range.substr(6);
        auto dash = bounds.find('-');
        try {
          if (dash != std::string::npos) {
            if (dash > 0) a = std::stoll(bounds.substr(0, dash));
            if (dash + 1 < bounds.size()) b = std::stoll(bounds.substr(dash + 1));
            parsed = a >= 0 || b >= 0;
          }
        } catch (...) {
          parsed = false;
        }
      }
      if (parsed) {
        if (a < 0) {  // suffix form: last b bytes
          from = std::max<std::int64_t>(0, size - b);
        } else {
          from = a;
          if (b >= 0) to = std::min<std::int64_t>(b, size - 1);
        }
        // A client that resumes at byte 1000 of a 1000 byte file ends up here and learns the size
        // from Content-Range.
        if (from >= size || from > to) {
          keepOpen = reply("416 Range Not Satisfiable", "Content-Range: bytes */" + std::to_string(size) + "\r\n", 0) &&
                     !clientClose;
          continue;
        }
        status = "206 Partial Content";
        extra = "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(to) + "/" +
                std::to_string(size) + "\r\n";
      }
    }
    std::int64_t length = size == 0 ? 0 : to - from + 1;
    if (!reply(status, extra, length)) break;
    if (method == "HEAD") {
      keepOpen = !clientClose;
      continue;
    }
    int file = ::open(local->c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) break;
    std::int64_t sent = 0;
    // Read once per body, so a change during the transfer applies from the next one. A negative
    // value means no cut.
    std::int64_t drop = dropAfter_;
    // chunkBytes_ counts only when a chunk delay is set; otherwise blocks of 256 KiB are read.
    std::size_t step = chunkDelayMs_ > 0 ? chunkBytes_.load() : 256 * 1024;
    std::vector<char> data(step);
    bool ok = true;
    while (ok && sent < length && !stopping_) {
      std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(step), length - sent));
      // With chunks of 200 and a cut at 300, the reads are 200, then 100, then 0, which ends the
      // connection short of the stated Content-Length.
      if (drop >= 0) want = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(want), drop - sent));
      if (want == 0) {
        ok = false;  // cut the connection mid-body
        break;
      }
      ssize_t n = ::pread(file, data.data(), want, from + sent);
      // A file that has become shorter gives n = 0. The promised length cannot be met then, so the
      // connection is closed.
      if (n <= 0 || !SendAll(fd, data.data(), static_cast<std::size_t>(n))) {
        ok = false;
        break;
      }
      sent += n;
      if (sent < length) Sleep(chunkDelayMs_, stopping_);
    }
    ::close(file);
    keepOpen = ok && !clientClose;
  }
  {
    // Taken off the list before the close: the system may reuse the number at once, and the
    // destructor would then shut down a socket that is not this one.
    std::lock_guard<std::mutex> lock(mutex_);
    clientFds_.erase(std::remove(clientFds_.begin(), clientFds_.end(), fd), clientFds_.end());
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

}  // namespace engine
