/*
 * Serves HTTP over libmicrohttpd: polling threads read and write the sockets, worker threads run
 * the handler, and a watcher thread enforces the deadlines. A request starts in OnRequestLine, is
 * checked and gathered over repeated calls of OnRequest, then is suspended and queued for
 * WorkerLoop. The worker fills in the answer and resumes the connection, which makes the library
 * call OnRequest once more to send it; OnCompleted then frees the Exchange. The three kinds of
 * thread share the connection map and its phases under connectionsMutex_, and the job queue under
 * jobsMutex_. Stop takes these parts down in a fixed order so that accepted work is answered
 * first.
 */
#include "platform/backend_local/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "engine/core/TextUtil.h"

namespace platform::local {

namespace {

using engine::text::Lower;
using Clock = std::chrono::steady_clock;

// How often the time-outs are looked at: well inside any time-out a client gets.
constexpr auto kWatchSlice = std::chrono::milliseconds(25);

// The cap of 18 digits lets callers use std::stoull without an overflow: the largest text
// accepted, eighteen nines, is below 2^63. Signs, spaces and empty text are refused as well.
bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > 18) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A null peer or an address family other than IPv4 and IPv6 gives an empty string.
std::string AddressText(const sockaddr* peer) {
  char text[INET6_ADDRSTRLEN] = "";
  if (peer && peer->sa_family == AF_INET)
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(peer)->sin_addr, text, sizeof text);
  else if (peer && peer->sa_family == AF_INET6)
    ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(peer)->sin6_addr, text, sizeof text);
  return text;
}

}  // namespace

// One client connection, from its accept to its close.
struct HttpServer::Connection {
  // A request handed to a worker passes through the phases in this order and ends back in Waiting;
  // a refused one goes from Reading straight to Answering. WatchLoop decides by the phase whether
  // a late connection gets a 408, is just shut down or is left alone.
  enum class Phase {
    Waiting,  // for the first byte of the next request (or of the first one)
    Reading,  // its request line came; the rest has not
    Busy,     // with a worker
    Answering,  // its answer on the way out
  };
  // Lets WatchLoop find the connection again after releasing the lock; a kept pointer might be
  // dangling by then, and a descriptor number can be reused.
  std::uint64_t id = 0;
  // The library owns the descriptor, so the code here shuts it down but leaves closing it to the
  // library.
  int fd = -1;
  std::string address;
  Phase phase = Phase::Waiting;
  // Set once the head has passed its checks; it selects which reason a 408 carries.
  bool inBody = false;
  Clock::time_point deadline;
  // Requests completed on this connection. Zero tells OnRequestLine to keep the deadline that was
  // set at the accept.
  int served = 0;
  bool cut = false;  // timed out: closed without being served further
};

// One request and its answer.
struct HttpServer::Exchange {
  // Created in OnRequestLine and deleted in OnCompleted. While the connection is suspended, the
  // worker holding the job is the one that touches it.
  HttpRequest request;
  std::size_t length = 0;
  // Still false in OnCompleted when the library turned the request down before calling OnRequest.
  bool headChecked = false;
  // Once set, the next OnRequest call sends the answer instead of reading more input.
  bool answered = false;
  bool closeAfter = false;
  HttpResponse answer;
};

// These functions run on the library's polling threads, so they must not block for long. Where
// they take a cls argument for the server, it is the HttpServer passed in Start.
struct HttpServer::Callbacks {
  static Connection* Of(MHD_Connection* c) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<Connection*>(info->socket_context) : nullptr;
  }

  // The Connection is reachable both from the map and from the library's socket context. It is
  // added and removed under connectionsMutex_, so a thread that finds it in the map may use it for
  // as long as it holds that lock.
  static void OnConnection(void* cls, MHD_Connection* c, void** socketContext, MHD_ConnectionNotificationCode code) {
    auto& self = *static_cast<HttpServer*>(cls);
    std::lock_guard<std::mutex> lock(self.connectionsMutex_);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      auto* conn = new Connection;
      conn->id = self.nextConnectionId_++;
      if (const auto* fd = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD)) conn->fd = fd->connect_fd;
      if (const auto* peer = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
        conn->address = AddressText(peer->client_addr);
      // The first request must be whole within the time-out from the accept.
      conn->deadline = Clock::now() + std::chrono::milliseconds(self.settings_.requestTimeoutMs);
      self.connections_[conn->id] = conn;
      *socketContext = conn;
    } else if (auto* conn = static_cast<Connection*>(*socketContext)) {
      self.connections_.erase(conn->id);
      delete conn;
      *socketContext = nullptr;
    }
  }

  // The returned Exchange becomes the request's context, which OnRequest and OnCompleted receive
  // as *context.
  static void* OnRequestLine(void* cls, const char*, MHD_Connection* c) {
    auto& self = *static_cast<HttpServer*>(cls);
    if (Connection* conn = Of(c)) {
      std::lock_guard<std::mutex> lock(self.connectionsMutex_);
      // A later request on a kept-alive connection gets as long as the first, from its first line.
      if (conn->served > 0) conn->deadline = Clock::now() + std::chrono::milliseconds(self.settings_.requestTimeoutMs);
      conn->phase = Connection::Phase::Reading;
      conn->inBody = false;
    }
    return new Exchange;
  }

  static void OnCompleted(void* cls, MHD_Connection* c, void** context, MHD_RequestTerminationCode) {
    auto& self = *static_cast<HttpServer*>(cls);
    auto* ex = static_cast<Exchange*>(*context);
    Connection* conn = Of(c);
    // A head the library refused itself (after its request line) is logged as ours are.
    if (ex && !ex->headChecked) {
      // OnRequest never saw this request, so the status comes from the library. The refusal
      // callback is called for its log note alone; its response is dropped because the library has
      // already sent one.
      const auto* sent = MHD_get_connection_info(c, MHD_CONNECTION_INFO_HTTP_STATUS);
      if (sent && sent->http_status >= 400) {
        const int status = static_cast<int>(sent->http_status);
        self.refusal_(status, status == 431 ? "headers too long" : "malformed request head", conn ? conn->address : "");
      }
    }
    delete ex;
    *context = nullptr;
    if (conn) {
      std::lock_guard<std::mutex> lock(self.connectionsMutex_);
      // The connection now counts as idle, and the keep-alive time-out replaces the request or
      // write deadline until the next request line arrives.
      ++conn->served;
      conn->phase = Connection::Phase::Waiting;
      conn->deadline = Clock::now() + std::chrono::milliseconds(self.settings_.keepAliveTimeoutMs);
    }
  }

  // The raw path: a path is matched as it was sent, never after unescaping.
  static size_t KeepRaw(void*, MHD_Connection*, char* s) { return std::strlen(s); }

  // Names are stored in lower case because Header and CheckHead compare them exactly. Repeated
  // headers are kept as separate entries, which the content length check relies on. MHD_YES asks
  // for the next header.
  static MHD_Result CollectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    static_cast<HttpRequest*>(cls)->headers.emplace_back(Lower(key ? key : ""), value ? value : "");
    return MHD_YES;
  }

  static MHD_Result CollectArgument(void* cls, MHD_ValueKind, const char* key, const char* value) {
    static_cast<HttpRequest*>(cls)->query.emplace_back(key ? key : "", value ? value : "");
    return MHD_YES;
  }

  // Sends ex.answer. The body is copied into the library's response, so the Exchange need not
  // outlive the sending. Returning MHD_NO makes the library close the connection.
  static MHD_Result Queue(HttpServer& self, MHD_Connection* c, Exchange& ex) {
    const HttpResponse& r = ex.answer;
    MHD_Response* out =
        MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!out) return MHD_NO;
    MHD_add_response_header(out, "Content-Type", r.contentType.c_str());
    bool last = ex.closeAfter;
    if (Connection* conn = Of(c)) {
      std::lock_guard<std::mutex> lock(self.connectionsMutex_);
      conn->phase = Connection::Phase::Answering;
      conn->deadline = Clock::now() + std::chrono::milliseconds(self.settings_.writeTimeoutMs);
      // served counts finished requests, so this one is added: with a limit of 1000, the request
      // that finds served at 999 is the last.
      last = last || conn->served + 1 >= self.settings_.mostRequestsPerConnection;
    }
    // The client learns that this is the connection's last answer.
    if (last) MHD_add_response_header(out, "Connection", "close");
    const MHD_Result queued = MHD_queue_response(c, static_cast<unsigned>(r.status), out);
    // Drops this function's own reference; a queued response holds another until it has been sent.
    MHD_destroy_response(out);
    return queued;
  }

  // Answers on the polling thread without using a worker. The connection closes afterwards, since
  // the rest of the refused request may still be on its way.
  static MHD_Result Refuse(HttpServer& self, MHD_Connection* c, Exchange& ex, int status, const std::string& why) {
    ex.answer = self.refusal_(status, why, ex.request.remoteAddress);
    ex.answered = true;
    ex.closeAfter = true;
    return Queue(self, c, ex);
  }

  // The status of a refusal of the request's head, or 0.
  static int CheckHead(const HttpServer& self, MHD_Connection* c, Exchange& ex, std::string& why) {
    const HttpRequest& req = ex.request;
    if (const auto* size = MHD_get_connection_info(c, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
        size && size->header_size > self.settings_.mostHeaderBytes) {
      why = "headers too long";
      return 431;
    }
    // Only bodies of a declared length: a chunked body could grow without bound.
    if (!req.Header("transfer-encoding").empty()) {
      why = "transfer coding refused";
      return 411;
    }
    bool sawLength = false;
    // Looks at each content-length header, not just the first. Two headers saying 10 pass, while
    // 10 and 12 give a 400, because the end of the body would be ambiguous. Without the header the
    // length stays 0, and OnRequest then refuses the first body byte.
    for (const auto& [name, value] : req.headers) {
      if (name != "content-length") continue;
      if (!AllDigits(value) || (sawLength && std::stoull(value) != ex.length)) {
        why = "malformed content length";
        return 400;
      }
      ex.length = static_cast<std::size_t>(std::stoull(value));
      sawLength = true;
    }
    // A body of exactly mostBodyBytes passes. Checking the declared length here refuses a larger
    // one before any of it is stored.
    if (ex.length > self.settings_.mostBodyBytes) {
      why = "body over the limit";
      return 413;
    }
    return 0;
  }

  // Called several times for one request: first with the head alone, then for each piece of the
  // body, then with *size at 0 when the body is complete, and again after a worker resumes the
  // connection. answered and headChecked tell these calls apart.
  static MHD_Result OnRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char* version,
                              const char* data, size_t* size, void** context) {
    auto& self = *static_cast<HttpServer*>(cls);
    auto* ex = static_cast<Exchange*>(*context);
    // Covers a request that arrives without the context OnRequestLine normally supplies.
    if (!ex) *context = ex = new Exchange;
    Connection* conn = Of(c);
    if (ex->answered) return Queue(self, c, *ex);
    if (!ex->headChecked) {
      ex->headChecked = true;
      HttpRequest& req = ex->request;
      req.method = method ? method : "";
      req.path = url ? url : "";
      req.remoteAddress = conn ? conn->address : "";
      MHD_get_connection_values(c, MHD_HEADER_KIND, &CollectHeader, &req);
      MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, &CollectArgument, &req);
      const std::string v = version ? version : "";
      if (v != "HTTP/1.1" && v != "HTTP/1.0") return Refuse(self, c, *ex, 400, "malformed request head");
      std::string why;
      if (const int status = CheckHead(self, c, *ex, why)) return Refuse(self, c, *ex, status, why);
      if (conn) {
        std::lock_guard<std::mutex> lock(self.connectionsMutex_);
        // The watcher has already timed this connection out, so nothing further may be served on
        // it.
        if (conn->cut) return MHD_NO;
        conn->inBody = true;
      }
      return MHD_YES;  // the library answers an Expect: 100-continue now
    }
    if (*size > 0) {
      // Keeps the stored body within the declared length: with 10 declared and 8 stored, a piece
      // of 3 bytes is refused since 11 exceeds 10.
      if (ex->request.body.size() + *size > ex->length) return Refuse(self, c, *ex, 400, "malformed content length");
      // Setting *size to 0 afterwards tells the library that the whole piece was consumed;
      // otherwise it would offer the remainder again.
      ex->request.body.append(data, *size);
      *size = 0;
      return MHD_YES;
    }
    if (conn) {
      // Testing cut and entering Busy under one lock settles the race with the watcher: either it
      // cut the connection first and the request is dropped, or it sees Busy and leaves the
      // connection alone.
      std::lock_guard<std::mutex> lock(self.connectionsMutex_);
      if (conn->cut) return MHD_NO;
      conn->phase = Connection::Phase::Busy;
    }
    // The whole request is in: a worker takes it, and the connection waits unpolled for its answer.
    std::lock_guard<std::mutex> lock(self.jobsMutex_);
    // The workers may already have left, so a job queued now might never be answered and its
    // connection would stay suspended.
    if (self.stopping_) return MHD_NO;
    // Suspending and queueing happen under jobsMutex_, so no worker can take the job and resume
    // the connection before it is suspended.
    MHD_suspend_connection(c);
    self.jobs_.emplace_back(c, ex);
    self.jobsReady_.notify_one();
    return MHD_YES;
  }
};

std::string HttpRequest::Header(const std::string& lowerName) const {
  for (const auto& [name, value] : headers)
    if (name == lowerName) return value;
  return {};
}

HttpServer::HttpServer(HttpServerSettings settings, Handler handler, Refusal refusal)
    : settings_(std::move(settings)), handler_(std::move(handler)), refusal_(std::move(refusal)) {}

// Does nothing more if the server was never started or is already stopped, as Stop returns at once
// without a listening socket.
HttpServer::~HttpServer() { Stop(); }

// Opens the socket itself instead of leaving that to the library, so that the bound port can be
// read back. A server that is already running, a host that does not resolve and an address that
// cannot be bound all give -1.
int HttpServer::Start(const std::string& host, int port) {
  if (daemon_) return -1;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  // Takes the first resolved address that can be both bound and listened on; a failed one is
  // closed and fd returns to -1 so that the loop goes on.
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    // Non-blocking, because several pollers can wake for one new connection, and those that find
    // it already accepted must not hang.
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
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
  // With port 0 the system picks the port, so the number has to be asked of the socket.
  sockaddr_storage bound{};
  socklen_t len = sizeof bound;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
  const int boundPort = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                     : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);

  // Reset before the threads start, since they read these flags at once and an earlier Stop leaves
  // both true.
  stopping_ = false;
  watchStop_ = false;
  // The workers and the watcher run before the daemon, so the first connection already finds its
  // deadlines watched and its request served.
  for (int i = 0; i < settings_.workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  watcher_ = std::thread([this] { WatchLoop(); });
  // The library's own idle time-out only backs up the watcher's exact ones.
  const int longestMs = settings_.requestTimeoutMs + settings_.keepAliveTimeoutMs + settings_.writeTimeoutMs;
  // The port argument of 0 has no effect because a listening socket is passed in. The library's
  // time-out is in whole seconds, rounded up past the sum: three time-outs of 5000 ms give 15000 /
  // 1000 + 1 = 16.
  daemon_ = MHD_start_daemon(
      MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr, &Callbacks::OnRequest, this,
      MHD_OPTION_LISTEN_SOCKET, fd, MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(settings_.pollers),
      MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(settings_.mostConnections),
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(settings_.mostConnectionsPerAddress),
      MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(longestMs / 1000 + 1),
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, settings_.connectionMemoryBytes,
      MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::OnConnection, this,
      MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::OnCompleted, this,
      MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::OnRequestLine, this,
      MHD_OPTION_UNESCAPE_CALLBACK, &Callbacks::KeepRaw, this,
      MHD_OPTION_END);
  // Set before the check of daemon_, because Stop returns early without it and would leave the
  // threads running and the socket open.
  listenFd_ = fd;
  if (!daemon_) {
    Stop();
    return -1;
  }
  return boundPort;
}

// The order matters: accepting ends, the workers empty the queue, their answers drain, and only
// then do the watcher and the daemon stop. Must not be called from a worker, which would wait for
// itself.
void HttpServer::Stop() {
  if (listenFd_ < 0) return;
  // Quiescing also hands the listening socket back to the caller, which is why it is closed at the
  // end here.
  if (daemon_) MHD_quiesce_daemon(daemon_);  // no new connections
  {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    // Changed under the lock so that a worker which has just found nothing to do cannot miss the
    // wake-up.
    stopping_ = true;
  }
  jobsReady_.notify_all();
  for (auto& w : workers_) w.join();
  workers_.clear();
  // Answers the workers handed back go out before the connections close.
  const auto until = Clock::now() + std::chrono::milliseconds(settings_.writeTimeoutMs);
  // Waits at most writeTimeoutMs. Busy counts too, because a resumed connection keeps that phase
  // until the library calls Queue for it. The watcher still runs and cuts off clients that do not
  // take their answer.
  for (bool busy = true; busy && Clock::now() < until;) {
    {
      std::lock_guard<std::mutex> lock(connectionsMutex_);
      busy = false;
      for (const auto& [id, conn] : connections_)
        busy = busy || conn->phase == Connection::Phase::Busy || conn->phase == Connection::Phase::Answering;
    }
    if (busy) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  {
    std::lock_guard<std::mutex> lock(watchMutex_);
    watchStop_ = true;
  }
  watchWake_.notify_all();
  if (watcher_.joinable()) watcher_.join();
  // The library requires suspended connections to be resumed before it stops; the joined workers
  // have done that for each queued job.
  if (daemon_) MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  ::close(listenFd_);
  // Makes a second Stop a no-op, and together with the cleared daemon_ allows another Start.
  listenFd_ = -1;
}

void HttpServer::WorkerLoop() {
  for (;;) {
    std::pair<MHD_Connection*, Exchange*> job;
    {
      std::unique_lock<std::mutex> lock(jobsMutex_);
      jobsReady_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // An empty queue after the wait means stopping_ is set. Testing the queue rather than the
      // flag makes workers finish the waiting jobs before they leave.
      if (jobs_.empty()) return;
      job = jobs_.front();
      jobs_.pop_front();
    }
    Exchange& ex = *job.second;
    try {
      // Runs without a lock, so handlers run in parallel, up to the number of workers.
      ex.answer = handler_(ex.request);
    } catch (const std::exception& e) {
      // Never let one request end the process; the handler logs its own faults.
      ex.answer = refusal_(500, std::string("handler failed: ") + e.what(), ex.request.remoteAddress);
      ex.closeAfter = true;
    }
    // Must come before the resume, which lets a polling thread call OnRequest at once. After the
    // resume the Exchange may already be deleted, so it is not touched again.
    ex.answered = true;
    MHD_resume_connection(job.first);
  }
}

// Cuts off connections past their time-out. One whose request was under way
// gets a 408 first; one that sent nothing, idled after an answer or does not
// take its answer is closed. A request with a worker has no time-out here.
void HttpServer::WatchLoop() {
  // Copies of what the 408 needs, since the Connection may be gone once the lock is released.
  struct Late {
    std::uint64_t id;
    std::string address;
    const char* why;
  };
  std::unique_lock<std::mutex> wait(watchMutex_);
  // wait_for returns the predicate's value: false after a slice passes, which runs another scan,
  // and true once Stop sets the flag. A connection is thus cut about one slice after its deadline
  // at the latest, unless a scan takes longer.
  while (!watchWake_.wait_for(wait, kWatchSlice, [&] { return watchStop_; })) {
    std::vector<Late> late;
    {
      std::lock_guard<std::mutex> lock(connectionsMutex_);
      const auto now = Clock::now();
      for (auto& [id, conn] : connections_) {
        if (conn->cut || conn->phase == Connection::Phase::Busy || now < conn->deadline) continue;
        // Keeps later scans from handling the connection again and makes OnRequest drop whatever
        // still arrives on it.
        conn->cut = true;
        if (conn->phase == Connection::Phase::Reading)
          late.push_back({id, conn->address, conn->inBody ? "body not sent in time" : "headers not sent in time"});
        else
          ::shutdown(conn->fd, SHUT_RDWR);  // the library sees the end and closes it
      }
    }
    for (const Late& l : late) {
      // Called without connectionsMutex_, so a slow refusal callback does not hold up the polling
      // threads.
      const HttpResponse r = refusal_(408, l.why, l.address);
      // Written by hand and sent straight to the socket, because the library can queue an answer
      // only from within a request callback.
      const std::string out = "HTTP/1.1 408 Request Timeout\r\nContent-Type: " + r.contentType +
                              "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" +
                              r.body;
      // The lock keeps the Connection alive during the send. MSG_DONTWAIT stops a full socket
      // buffer from blocking while it is held, and MSG_NOSIGNAL prevents a SIGPIPE if the client
      // has left.
      std::lock_guard<std::mutex> lock(connectionsMutex_);
      auto it = connections_.find(l.id);
      if (it == connections_.end()) continue;
      // Nothing else writes to a connection that is still reading its request.
      (void)::send(it->second->fd, out.data(), out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      ::shutdown(it->second->fd, SHUT_RDWR);
    }
  }
}

}  // namespace platform::local
