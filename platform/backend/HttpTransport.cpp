#include "platform/backend/HttpTransport.h"

#include <httplib.h>

namespace platform::backend {

namespace {
Reply ConnectionFailure(const char* message) {
  BackendError e;
  e.Error = "ConnectionError";
  e.ErrorMessage = message;
  return Reply::Fail(std::move(e));
}
// One call over the wire, its answer read without trusting its shape.
Reply Send(httplib::Client& client, const std::string& api, const std::string& ticket, const std::string& body) {
  httplib::Headers headers;
  if (!ticket.empty()) headers.emplace(HttpTransport::kTicketHeader, ticket);
  auto res = client.Post(("/Client/" + api).c_str(), headers, body, "application/json");
  if (!res)
    return ConnectionFailure(res.error() == httplib::Error::Connection ? errors::kCannotConnect
                                                                       : errors::kFailedToReceive);
  Json j = Json::parse(res->body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return ConnectionFailure(errors::kFailedToReceive);
  if (res->status == 200 && j.contains("data")) return Reply::Ok(j["data"]);
  return Reply::Fail(BackendError::FromJson(j));
}

}  // namespace

HttpTransport::HttpTransport(std::string host, int port, float timeoutSeconds)
    : host_(std::move(host)), port_(port), timeoutSeconds_(timeoutSeconds) {
  worker_ = std::thread([this] { Run(); });
}

HttpTransport::~HttpTransport() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void HttpTransport::Exchange(const std::string& api, const std::string& ticket, const Json& body,
                             std::function<void(Reply)> done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back({api, ticket, body.dump(), std::move(done)});
  }
  wake_.notify_one();
}

void HttpTransport::Run() {
  httplib::Client client(host_, port_);
  const auto secs = static_cast<time_t>(timeoutSeconds_);
  const auto usecs = static_cast<time_t>((timeoutSeconds_ - static_cast<float>(secs)) * 1e6f);
  client.set_connection_timeout(secs, usecs);
  client.set_read_timeout(secs, usecs);
  client.set_write_timeout(secs, usecs);
  // A fresh loopback connection per call: this httplib's keep-alive path adds tens of
  // milliseconds of latency to every call, a new connection costs well under one.
  client.set_keep_alive(false);
  client.set_tcp_nodelay(true);
  while (true) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
      if (stopping_) continue;  // answers are no longer wanted
    }
    Reply reply;
    try {
      reply = Send(client, job.api, job.ticket, job.body);
    } catch (const std::exception&) {
      // Whatever goes wrong here must not end the process from this thread.
      reply = ConnectionFailure(errors::kFailedToReceive);
    } catch (...) {
      reply = ConnectionFailure(errors::kFailedToReceive);
    }
    try {
      if (job.done) job.done(std::move(reply));
    } catch (...) {
      // Handing over only queues the reply; nothing it throws may end the worker.
    }
  }
}

}  // namespace platform::backend
