#pragma once
// A transport that answers every call with one reply: the fuzz input's answer.
#include <functional>
#include <string>
#include <utility>

#include "platform/backend/Transport.h"

namespace fuzz {

class FixedTransport : public platform::backend::Transport {
 public:
  explicit FixedTransport(platform::backend::Reply reply) : reply_(std::move(reply)) {}
  void Exchange(const std::string&, const std::string&, const platform::backend::Json&,
                std::function<void(platform::backend::Reply)> done) override {
    done(reply_);
  }
  const char* Name() const override { return "fixed"; }

 private:
  platform::backend::Reply reply_;
};

}  // namespace fuzz
