/*
 * Bridges HTTP worker threads and the main thread: Serve queues a shared job and sleeps on the
 * condition variable, and AnswerWaiting, run by the engine's input-phase hook, fills the queued
 * jobs with one common body and wakes their threads. The mutex guards the queue, the job fields
 * and the stop flag. Stop reverses Start and leaves the object ready to be started again.
 */
#include "platform/backend_local/JinJiEventServer.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/backend_local/scripts/JinJiEvent.h"

namespace platform::local {

namespace {
HttpResponse Plain(int status, const char* text) { return HttpResponse{status, text, "text/plain"}; }
}  // namespace

JinJiEventServer::JinJiEventServer(LocalBackend& backend, int answerTimeoutMs)
    : backend_(backend), answerTimeoutMs_(answerTimeoutMs) {}

JinJiEventServer::~JinJiEventServer() { Stop(); }

int JinJiEventServer::Start(int port) {
  if (port_ >= 0) return port_;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = false;
  }
  HttpServerSettings settings;
  settings.workers = 4;
  settings.pollers = 1;
  http_ = std::make_unique<HttpServer>(
      settings, [this](const HttpRequest& req) { return Serve(req); },
      [](int status, const std::string&, const std::string&) { return Plain(status, "Refused"); });
  port_ = http_->Start("127.0.0.1", port);
  if (port_ < 0) {
    http_.reset();
    return -1;
  }
  hook_ = engine::Engine::Get().AddHook(engine::FramePhase::Input, [this] { AnswerWaiting(); }, true);
  return port_;
}

void JinJiEventServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set and announced before the server is stopped, so that handlers blocked in Serve return at
    // once instead of sitting out their timeout.
    stopping_ = true;
  }
  answered_.notify_all();
  if (http_) http_->Stop();
  http_.reset();
  if (hook_) engine::Engine::Get().RemoveHook(hook_);
  hook_ = 0;
  port_ = -1;
}

std::string JinJiEventServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

HttpResponse JinJiEventServer::Serve(const HttpRequest& req) {
  if (req.method != "GET" || req.path != jinji::kEventPath) return Plain(404, "Not found");
  // Shared, because a request that times out returns while its job is still queued; the queue
  // keeps it alive until a frame takes it.
  auto job = std::make_shared<Job>();
  std::unique_lock<std::mutex> lock(mutex_);
  if (stopping_) return Plain(503, "Stopping");
  waiting_.push_back(job);
  answered_.wait_for(lock, std::chrono::milliseconds(answerTimeoutMs_), [&] { return job->done || stopping_; });
  if (!job->done) return Plain(503, "No frame answered");
  if (!job->body) return Plain(404, "No JinJi event");
  return HttpResponse{200, *job->body};
}

void JinJiEventServer::AnswerWaiting() {
  std::deque<std::shared_ptr<Job>> jobs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the whole queue keeps the lock short: the body is built without it, and requests
    // arriving meanwhile wait for the next frame.
    jobs.swap(waiting_);
  }
  if (jobs.empty()) return;
  std::optional<std::string> body;
  try {
    body = jinji::EventBody(backend_);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("backend: the JinJi event state cannot be read: ") + e.what());
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& job : jobs) job->done = true, job->body = body;
  }
  answered_.notify_all();
}

}  // namespace platform::local
