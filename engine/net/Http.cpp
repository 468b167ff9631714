/*
 * Drives HTTP and file transfers through one libcurl multi handle that all requests share. Start
 * gives a request its easy handle and puts it in active_; Perform moves the transfers on, and curl
 * calls OnHeader and OnBody, which fill the request. An ended transfer goes to finished_, by way
 * of draining_ if a body writer still has bytes to pass on. Only Poll runs the completed
 * callbacks; Pump leaves finished requests queued for it.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>

#include <curl/curl.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/net/HttpBodyWriter.h"

namespace engine {

namespace {

// The sizes are compared first so that std::equal never reads past the end of b. The casts matter
// because tolower is undefined for negative char values.
bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Line ends are cut only at the back, blanks at both ends; a string of nothing but blanks comes
// back empty.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

}  // namespace

// HttpRequest names this struct as a friend, so it has to stay outside the unnamed namespace.
// Through it the Client and the curl callbacks reach the request's private state.
struct HttpClientAccess {
  static void*& Easy(HttpRequest& r) { return r.easy_; }
  static char* ErrorBuffer(HttpRequest& r) { return r.errorBuffer_; }
  static bool& Started(HttpRequest& r) { return r.started_; }
  static void SetCode(HttpRequest& r, long code) { r.responseCode_ = code; }
  // Falls back to a line built from the code when no status line was received.
  static std::string StatusText(HttpRequest& r, long code) {
    if (!r.statusLine_.empty()) return r.statusLine_;
    return "HTTP/1.1 " + std::to_string(code);
  }
  static std::shared_ptr<HttpBodyWriter>& Writer(HttpRequest& r) { return r.writer_; }
  static bool Refused(const HttpRequest& r) { return r.refused_; }
  static bool& Paused(HttpRequest& r) { return r.paused_; }
  static std::size_t& TakenThisPoll(HttpRequest& r) { return r.takenThisPoll_; }
  // The share is tested before a chunk is added, so a poll can pass 1 MiB by up to one chunk.
  // Perform sets the count back to zero.
  static constexpr std::size_t kMostPerPoll = 1u << 20;
  static void Finish(HttpRequest& r, HttpResult result, std::string error) {
    r.done_ = true;
    r.result_ = result;
    r.error_ = std::move(error);
  }
  // Curl's body callback. Any count other than size * n ends the transfer with a write error,
  // while CURL_WRITEFUNC_PAUSE makes curl keep the chunk and deliver it again after the resume.
  // That is why nothing is stored or counted before a pause is returned.
  static std::size_t OnBody(char* p, std::size_t size, std::size_t n, void* user) {
    auto* r = static_cast<HttpRequest*>(user);
    // Asked once per response, as OnHeader clears the flag at each new status line. A response
    // without body bytes never gets here, so acceptResponse is not called for it.
    if (!r->judged_) {
      r->judged_ = true;
      if (r->acceptResponse && !r->acceptResponse(*r)) {
        r->refused_ = true;
        return 0;  // ends the transfer
      }
    }
    if (r->writer_) {
      if (r->writer_->failed()) return 0;
      // Bytes wait in the socket while the writer is behind, and past a
      // poll's share, so that no frame copies a whole burst.
      if (r->writer_->pending() >= Http::streamBufferBytes || r->takenThisPoll_ >= kMostPerPoll) {
        r->paused_ = true;
        return CURL_WRITEFUNC_PAUSE;
      }
      r->writer_->Add(p, size * n);
      r->received_ += size * n;
      r->takenThisPoll_ += size * n;
      return size * n;
    }
    // A streamed body waits in the socket once a frame's worth is buffered, so
    // one poll never drains a whole large file (a long frame and a buffer as
    // large as the file); the next take resumes it.
    if (r->streaming_ && r->data_.size() >= Http::streamBufferBytes) {
      r->paused_ = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    // Reserving on the first chunk saves regrowing the buffer as the body arrives. Stated lengths
    // of 4 GiB and more are not reserved up front.
    if (!r->streaming_ && r->data_.empty() && r->expectedLength_ > 0 && r->expectedLength_ < (std::uint64_t(1) << 32))
      r->data_.reserve(static_cast<std::size_t>(r->expectedLength_));
    r->data_.append(p, size * n);
    r->received_ += size * n;
    return size * n;
  }
  // Curl calls this once per header line, including those of responses that come before the final
  // one, so the state of the earlier response is cleared at each status line.
  static std::size_t OnHeader(char* p, std::size_t size, std::size_t n, void* user) {
    auto* r = static_cast<HttpRequest*>(user);
    std::string line(p, size * n);
    if (line.rfind("HTTP/", 0) == 0) {  // a new response (redirect, 100 Continue)
      r->responseHeaders_.clear();
      r->statusLine_ = Trim(line);
      // The code is known before the body, for callers that judge it as bytes arrive.
      if (auto sp = r->statusLine_.find(' '); sp != std::string::npos) r->responseCode_ = std::atol(r->statusLine_.c_str() + sp + 1);
      r->expectedLength_ = 0;
      r->data_.clear();  // the body of a redirect or a 100 Continue is not ours
      r->judged_ = false;
      r->received_ = 0;
      return size * n;
    }
    auto colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = Trim(line.substr(0, colon));
      std::string value = Trim(line.substr(colon + 1));
      if (SameNoCase(name, "Content-Length")) {
        // stoull throws on text that is no number and on overflow, and an exception must not pass
        // through curl's C code. Zero stands for an unknown length, as downloadProgress expects.
        try {
          r->expectedLength_ = std::stoull(value);
        } catch (...) {
          r->expectedLength_ = 0;
        }
      }
      r->responseHeaders_.emplace_back(std::move(name), std::move(value));
    }
    return size * n;
  }
};

namespace {

class Client {
 public:
  static Client& Get() {
    static Client c;
    return c;
  }

  // Returns the same pointer it was given, null included. started_ is never cleared, so a request
  // object can be sent only once; a second send just logs a warning.
  std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> r) {
    if (!r) return r;
    if (HttpClientAccess::Started(*r)) {
      Debug::LogWarning("HTTP request already sent: " + r->url);
      return r;
    }
    HttpClientAccess::Started(*r) = true;
    std::string url = r->url;
    if (!url.empty() && url.front() == '/') url = "file://" + url;
    CURL* e = curl_easy_init();
    HttpClientAccess::Easy(*r) = e;
    // The writer has to exist before the first body byte, because OnBody chooses between it and
    // data_ by testing this pointer.
    if (r->bodySink) HttpClientAccess::Writer(*r) = std::make_shared<HttpBodyWriter>(r->bodySink);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, r.get());
    // Keeps curl from using signals for its time-outs, which would not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 512L * 1024);  // fewer, larger reads per poll
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a redirect may not lead to a file address.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpClientAccess::OnBody);
    // Curl holds only raw pointers to the request and its error buffer. The shared_ptr in active_
    // keeps them valid until Release has cleaned up the handle.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpClientAccess::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, HttpClientAccess::ErrorBuffer(*r));
    // HEAD needs NOBODY: CUSTOMREQUEST changes only the verb, and curl would go on to wait for a
    // body that never comes.
    if (r->method == "HEAD")
      curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    else if (r->method != "GET")
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r->method.c_str());
    // Seconds become whole milliseconds, so 2.5 gives 2500.
    if (r->timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r->timeoutSeconds * 1000));
    if (r->connectTimeoutSeconds > 0)
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r->connectTimeoutSeconds * 1000));
    curl_slist* list = nullptr;
    // Curl copies each string but not the list, so the list must outlive the transfer. It is kept
    // in Active and freed by Release.
    for (const auto& [k, v] : r->headers) list = curl_slist_append(list, (k + ": " + v).c_str());
    if (list) curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
    active_.push_back({r, list});
    curl_multi_add_handle(multi_, e);
    EnsureHook();
    return r;
  }

  // One step of all transfers: resume or end those with writers, let curl work, then sort the
  // ended ones by outcome. FinishDrained runs on both sides of the curl work, so a writer that
  // catches up meanwhile is noticed in the same step.
  void Perform() {
    // Writers that caught up take bytes again; one whose sink failed ends its transfer.
    for (std::size_t i = 0; i < active_.size();) {
      HttpRequest& r = *active_[i].request;
      auto& writer = HttpClientAccess::Writer(r);
      if (writer && writer->failed()) {
        writer->Stop();
        HttpClientAccess::Finish(r, HttpResult::ConnectionError, "body sink failed");
        // Release erases entry i and the next one moves into its place, so i is not advanced.
        Release(active_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // Cleared before the resume below, since curl may deliver the held chunk from inside
      // curl_easy_pause and that chunk counts towards this poll.
      HttpClientAccess::TakenThisPoll(r) = 0;
      // Resuming at half the limit keeps a transfer from stopping and starting around one value:
      // with 4 MiB it stops at 4 and goes on at 2.
      if (writer && HttpClientAccess::Paused(r) && writer->pending() <= Http::streamBufferBytes / 2) {
        // Cleared first, because OnBody can run inside curl_easy_pause and set it again; clearing
        // it afterwards would lose that pause and the transfer would stay stopped.
        HttpClientAccess::Paused(r) = false;
        curl_easy_pause(static_cast<CURL*>(HttpClientAccess::Easy(r)), CURLPAUSE_CONT);
      }
      ++i;
    }
    FinishDrained();
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      CURL* e = m->easy_handle;
      auto it = std::find_if(active_.begin(), active_.end(),
                             [&](const Active& a) { return HttpClientAccess::Easy(*a.request) == e; });
      if (it == active_.end()) continue;
      HttpRequest& r = *it->request;
      long code = 0;
      curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
      HttpClientAccess::SetCode(r, code);
      // Copied out before Release, because the message does not survive removal of its handle.
      CURLcode rc = m->data.result;
      auto writer = HttpClientAccess::Writer(r);
      // Read once: the writer thread can fail between two reads, and a failure
      // seen late must still end the request as failed (through the draining).
      const bool sinkFailed = writer && writer->failed();
      HttpResult result = HttpResult::Success;
      std::string error;
      // The order matters. A refusal or a failed sink makes OnBody return 0, which curl reports as
      // a write error, so both are tested before rc. The status code comes last: a 404 is a
      // completed transfer for curl, with rc CURLE_OK, and becomes a ProtocolError such as
      // "HTTP/1.1 404 Not Found" only here.
      if (HttpClientAccess::Refused(r)) {
        result = HttpResult::ProtocolError;
        error = "response refused: " + HttpClientAccess::StatusText(r, code);
      } else if (sinkFailed) {
        result = HttpResult::ConnectionError;
        error = "body sink failed";
      } else if (rc != CURLE_OK) {
        result = HttpResult::ConnectionError;
        // Curl does not fill the buffer for every error; the general text for rc stands in when it
        // is empty.
        error = HttpClientAccess::ErrorBuffer(r)[0] ? HttpClientAccess::ErrorBuffer(r) : curl_easy_strerror(rc);
        if (rc == CURLE_OPERATION_TIMEDOUT) error = "Request timeout: " + error;
      } else if (code >= 400) {
        result = HttpResult::ProtocolError;
        error = HttpClientAccess::StatusText(r, code);
      }
      if (writer && !sinkFailed && !HttpClientAccess::Refused(r)) {
        // Done once the writer has taken the rest (a cut body's bytes too, for a resume).
        writer->Flush();
        // The outcome is stored because the request is not done yet. Release is told not to
        // deliver, or the callback would run before the sink had every byte.
        draining_.push_back({it->request, result, std::move(error)});
        Release(it, false);
        continue;
      }
      if (writer) writer->Stop();
      HttpClientAccess::Finish(r, result, std::move(error));
      Release(it);
    }
    FinishDrained();
  }

  // Ends the draining requests whose writers are through. A sink that fails on the last blocks
  // replaces the stored outcome, even a successful one.
  void FinishDrained() {
    for (auto it = draining_.begin(); it != draining_.end();) {
      HttpRequest& r = *it->request;
      auto& writer = HttpClientAccess::Writer(r);
      // Drained first: a drained writer runs its sink no more, so the failure read after it is final.
      const bool drained = writer->drained();
      const bool failed = writer->failed();
      if (!failed && !drained) {
        ++it;
        continue;
      }
      // Nothing is lost here: the writer has either taken every block or dropped them after a
      // failure. The call joins its thread.
      writer->Stop();
      if (failed) HttpClientAccess::Finish(r, HttpResult::ConnectionError, "body sink failed");
      else HttpClientAccess::Finish(r, it->result, it->error);
      finished_.push_back(it->request);
      it = draining_.erase(it);
    }
  }

  // Can return well before waitMs is over, so a caller that blocks on a request has to loop.
  // Writers do not wake curl_multi_poll, hence the short sleep when only they remain.
  void Pump(int waitMs) {
    if (!active_.empty() && waitMs > 0) curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
    // Only writers left: give them a moment to catch up.
    else if (!draining_.empty() && waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Perform();
  }

  void Poll() {
    Perform();
    // Callbacks may start new requests; deliver only those finished so far.
    std::deque<std::shared_ptr<HttpRequest>> due;
    // The swap leaves finished_ empty for requests that end while callbacks run, and the local
    // queue keeps each request alive during its own callback.
    due.swap(finished_);
    for (auto& r : due) {
      if (!r->completed) continue;
      // Taken out so a callback that holds its own request does not keep it alive.
      auto cb = std::move(r->completed);
      // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
      r->completed = nullptr;
      detail::Guarded(nullptr, "HTTP callback", [&] { cb(*r); });
    }
  }

  // With a body sink this blocks the caller until the sink has taken or refused what arrived,
  // since StopAfterDrain joins the thread.
  void Abort(HttpRequest* r) {
    // What arrived is written first (a resume goes on from it); the sink is left alone afterwards.
    if (auto& writer = HttpClientAccess::Writer(*r)) writer->StopAfterDrain();
    // A draining request has lost its curl handle already, so only its outcome is replaced, even
    // if the transfer had succeeded.
    auto d = std::find_if(draining_.begin(), draining_.end(), [&](const Draining& q) { return q.request.get() == r; });
    if (d != draining_.end()) {
      HttpClientAccess::Finish(*r, HttpResult::ConnectionError, "Request aborted");
      finished_.push_back(d->request);
      draining_.erase(d);
      return;
    }
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Active& a) { return a.request.get() == r; });
    // Not started or already finished: the result stays as it is and no callback is queued.
    if (it == active_.end()) return;
    HttpClientAccess::Finish(*r, HttpResult::ConnectionError, "Request aborted");
    Release(it);
  }

  std::size_t ActiveCount() const { return active_.size() + draining_.size(); }

  // Drops all requests without finishing them or running their callbacks. Writers are stopped
  // first so that no sink runs on afterwards. The multi handle and the frame hook stay in place
  // for later requests.
  void Reset() {
    for (auto& a : active_)
      if (auto& writer = HttpClientAccess::Writer(*a.request)) writer->Stop();
    for (auto& d : draining_) HttpClientAccess::Writer(*d.request)->Stop();
    while (!active_.empty()) Release(active_.begin(), false);
    draining_.clear();
    finished_.clear();
  }

 private:
  struct Active {
    std::shared_ptr<HttpRequest> request;
    curl_slist* headers;
  };

  Client() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
  }


  // Takes a transfer out of curl and out of active_, which invalidates iterators into it. The
  // handle leaves the multi before its cleanup, and the header list is freed only after the handle
  // that uses it. Clearing easy_ keeps a later TakeReceived from resuming a dead handle.
  void Release(std::vector<Active>::iterator it, bool deliver = true) {
    auto req = it->request;
    CURL* e = static_cast<CURL*>(HttpClientAccess::Easy(*req));
    curl_multi_remove_handle(multi_, e);
    curl_easy_cleanup(e);
    HttpClientAccess::Easy(*req) = nullptr;
    if (it->headers) curl_slist_free_all(it->headers);
    active_.erase(it);
    if (deliver) finished_.push_back(req);
  }

  // The hook is added with the first request sent, and only once; a second one would poll twice
  // per frame.
  void EnsureHook() {
    if (hooked_) return;
    hooked_ = true;
    Engine::Get().AddHook(FramePhase::Input, [] { Client::Get().Poll(); }, true);
  }

  CURLM* multi_ = nullptr;
  std::vector<Active> active_;
  std::deque<std::shared_ptr<HttpRequest>> finished_;
  // Transfers that have ended whose writers still have bytes to take, with their outcome.
  struct Draining {
    std::shared_ptr<HttpRequest> request;
    HttpResult result;
    std::string error;
  };
  std::vector<Draining> draining_;
  bool hooked_ = false;
};

// The constant exists for its initializer, which registers the reset at program start.
const bool kRegistered = ProcessState::Register([] { Client::Get().Reset(); });

}  // namespace

HttpRequest::~HttpRequest() = default;

void HttpRequest::Abort() { Client::Get().Abort(this); }

// 250 bytes of a stated 1000 give 0.25. The cap covers bodies that turn out longer than their
// Content-Length.
float HttpRequest::downloadProgress() const {
  if (done_) return 1.0f;
  if (expectedLength_ == 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(received_) / static_cast<float>(expectedLength_));
}

// The first call also switches the request to streaming, which makes OnBody start holding to the
// buffer limit.
void HttpRequest::TakeReceived(std::string& into) {
  streaming_ = true;
  into.swap(data_);
  data_.clear();
  // The buffer is emptied before this point because curl may call OnBody from inside
  // curl_easy_pause; with data_ still full it would pause again at once.
  if (paused_ && easy_) {
    paused_ = false;
    curl_easy_pause(static_cast<CURL*>(easy_), CURLPAUSE_CONT);
  }
}

// Of repeated headers, the first one received is returned.
std::optional<std::string> HttpRequest::GetResponseHeader(const std::string& name) const {
  for (const auto& [k, v] : responseHeaders_)
    if (SameNoCase(k, name)) return v;
  return std::nullopt;
}

std::shared_ptr<HttpRequest> Http::Get(std::string url, HttpHeaders headers) {
  auto r = std::make_shared<HttpRequest>();
  r->url = std::move(url);
  r->headers = std::move(headers);
  return Send(r);
}

std::shared_ptr<HttpRequest> Http::Head(std::string url, HttpHeaders headers) {
  auto r = std::make_shared<HttpRequest>();
  r->method = "HEAD";
  r->url = std::move(url);
  r->headers = std::move(headers);
  return Send(r);
}

std::shared_ptr<HttpRequest> Http::Send(std::shared_ptr<HttpRequest> request) {
  return Client::Get().Start(std::move(request));
}

// 4 MiB. It also bounds a body writer's backlog, which pauses the transfer at this size and
// resumes it at half.
std::size_t Http::streamBufferBytes = 4u << 20;

void Http::Poll() { Client::Get().Poll(); }
void Http::Pump(int waitMs) { Client::Get().Pump(waitMs); }
std::size_t Http::ActiveCount() { return Client::Get().ActiveCount(); }

}  // namespace engine
