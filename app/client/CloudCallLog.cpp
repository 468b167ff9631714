/*
 * Passes every exchange to the inner transport and keeps a record of the ExecuteCloudScript ones.
 * Such a call is counted as unanswered before it is sent; its reply lowers the count, joins the
 * answer list and only then reaches the caller's callback. The count and the list share one mutex,
 * since replies may come on another thread.
 */
#include "app/client/CloudCallLog.h"

#include "platform/backend/BackendClient.h"
#include "platform/backend_local/EmbeddedTransport.h"

namespace app {

CloudCallLog::CloudCallLog(std::unique_ptr<platform::backend::Transport> inner) : inner_(std::move(inner)) {}

platform::local::LocalBackend* CloudCallLog::EmbeddedBackend() {
  auto* embedded = dynamic_cast<platform::local::EmbeddedTransport*>(inner_.get());
  return embedded ? &embedded->backend() : nullptr;
}

const char* CloudCallLog::Name() const { return inner_ ? inner_->Name() : "embedded"; }

void CloudCallLog::Exchange(const std::string& api, const std::string& ticket, const Json& body,
                            std::function<void(platform::backend::Reply)> done) {
  // Every exchange can be the one that builds the transport, not only a script call.
  if (!inner_) inner_ = platform::local::MakeEmbeddedTransport(platform::backend::BackendClient::Get().TitleId());
  if (api != "ExecuteCloudScript") {
    inner_->Exchange(api, ticket, body, std::move(done));
    return;
  }
  Answer call;
  call.functionName = body.value("FunctionName", "");
  if (auto it = body.find("FunctionParameter"); it != body.end()) call.parameter = *it;
  {
    // Counted before sending, so a reply that arrives inside the inner Exchange cannot take the
    // count below zero.
    std::lock_guard<std::mutex> lock(mutex_);
    unanswered_[call.functionName] += 1;
  }
  inner_->Exchange(api, ticket, body, [this, call = std::move(call), done = std::move(done)](platform::backend::Reply reply) mutable {
    call.ok = reply.ok;
    if (reply.ok) {
      if (auto it = reply.data.find("FunctionResult"); it != reply.data.end()) call.result = *it;
    } else {
      call.error = reply.error.ErrorMessage.empty() ? reply.error.Error : reply.error.ErrorMessage;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      unanswered_[call.functionName] -= 1;
      answers_.push_back(std::move(call));
    }
    // Runs after the lock is released: the mutex is not recursive, so a callback that calls
    // TakeAnswers or Unanswered would otherwise deadlock.
    done(std::move(reply));
  });
}

std::vector<CloudCallLog::Answer> CloudCallLog::TakeAnswers() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Answer> out;
  out.swap(answers_);
  return out;
}

int CloudCallLog::Unanswered(const std::string& functionName) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = unanswered_.find(functionName);
  return it == unanswered_.end() ? 0 : it->second;
}

}  // namespace app
