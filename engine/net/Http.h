#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpBodyWriter;

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One HTTP exchange. Its state changes only inside Http::Poll (the frame poll)
// or Http::Pump, on the main thread: code that tests isDone() once a frame,
// and the completed callback, both see a stable request.
class HttpRequest {
 public:
  std::string method = "GET";
  // http(s):// or file:// addresses; a bare absolute path is read as a file.
  std::string url;
  HttpHeaders headers;              // request headers, e.g. {"Range", "bytes=100-"}
  float timeoutSeconds = 0;         // whole exchange; 0 = no limit
  float connectTimeoutSeconds = 0;  // 0 = the library's default
  // Runs once, inside the frame poll, when the request is done (also when
  // aborted); it is released afterwards.
  std::function<void(HttpRequest&)> completed;
  // Large downloads: the body goes to bodySink instead of data(), in large
  // blocks on a writer thread of the transfer's own, so the frame only hands
  // the bytes over. The request is done once the sink has taken every byte; a
  // sink that answers false ends it with the error "body sink failed".
  std::function<bool(std::string_view)> bodySink;
  // Judges the response (code, headers) before its first body byte is kept;
  // false ends the request with a protocol error and no byte kept.
  std::function<bool(const HttpRequest&)> acceptResponse;

  bool isDone() const { return done_; }
  HttpResult result() const { return result_; }
  bool ok() const { return result_ == HttpResult::Success; }
  // The last response's status code, known from its status line on (before its body).
  long responseCode() const { return responseCode_; }
  // Error text for ConnectionError/ProtocolError ("HTTP/1.1 404 Not Found" for the latter).
  const std::string& error() const { return error_; }
  // Body bytes received so far (less those taken); grows while the request runs.
  const std::string& data() const { return data_; }
  // Every body byte received, taken or not.
  std::uint64_t downloadedBytes() const { return received_; }
  // For large downloads written out as they arrive: moves the bytes not yet
  // taken into `into` (replacing its content) and keeps into's old buffer for
  // the next ones, so memory stays at about one frame's worth.
  void TakeReceived(std::string& into);
  // 0..1 once the body length is known, else 0 (1 when done).
  float downloadProgress() const;
  // Last response's header, name compared without case.
  std::optional<std::string> GetResponseHeader(const std::string& name) const;
  const HttpHeaders& responseHeaders() const { return responseHeaders_; }

  // Stops the exchange; the request is done with a connection error
  // "Request aborted" and its callback runs at the next frame poll.
  void Abort();

  ~HttpRequest();

 private:
  friend class Http;
  friend struct HttpClientAccess;
  void* easy_ = nullptr;
  bool started_ = false;
  bool done_ = false;
  bool delivered_ = false;
  HttpResult result_ = HttpResult::InProgress;
  long responseCode_ = 0;
  std::string error_;
  std::string statusLine_;
  std::string data_;
  HttpHeaders responseHeaders_;
  std::uint64_t expectedLength_ = 0;
  std::uint64_t received_ = 0;
  bool streaming_ = false;
  bool paused_ = false;
  bool judged_ = false;
  std::size_t takenThisPoll_ = 0;
  bool refused_ = false;
  std::shared_ptr<HttpBodyWriter> writer_;
  char errorBuffer_[256] = {};
};

// The HTTP client over libcurl's multi interface. It is polled by a persistent
// engine hook at FramePhase::Input, so transfers advance and answers arrive
// once per frame on the main thread; only a body sink's writing runs on a
// thread (HttpBodyWriter).
class Http {
 public:
  static std::shared_ptr<HttpRequest> Get(std::string url, HttpHeaders headers = {});
  static std::shared_ptr<HttpRequest> Head(std::string url, HttpHeaders headers = {});
  // Starts a prepared request (method, url, headers, time-outs, callback).
  static std::shared_ptr<HttpRequest> Send(std::shared_ptr<HttpRequest> request);

  // The frame poll: advances transfers, finishes requests, runs callbacks.
  static void Poll();
  // Advances transfers, waiting up to waitMs for activity, without running
  // callbacks (they wait for the next frame poll). For blocking reads.
  static void Pump(int waitMs);
  static std::size_t ActiveCount();
  // How much of a streamed body (one read with TakeReceived) is held between
  // takes before the transfer waits for the next take.
  static std::size_t streamBufferBytes;
};

}  // namespace engine
