/*
 * Stands in for the backend by answering each call at once from queues filled by the test. Cloud
 * scripts are queued by function name and other APIs by API name, in the same map. An answer is
 * delivered inside Exchange, before it returns.
 */
#pragma once
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/backend/Transport.h"

namespace backend_testing {

// Answers cloud scripts from a script: per function, the next scripted reply
// (a result, or an error); "1" once the script runs out. Records every body.
class ScriptedTransport : public platform::backend::Transport {
 public:
  using Json = platform::backend::Json;
  using Step = std::variant<Json, platform::backend::BackendError>;

  void Exchange(const std::string& api, const std::string&, const Json& body,
                std::function<void(platform::backend::Reply)> done) override {
    if (api != "ExecuteCloudScript") {
      // Other APIs answer their scripted reply data, else an empty object.
      apiSent.push_back(api);
      auto it = script.find(api);
      // Looked up with find, so asking for an unscripted API adds no empty queue to the map.
      if (it == script.end() || it->second.empty()) {
        done(platform::backend::Reply::Ok(Json::object()));
        return;
      }
      Step step = std::move(it->second.front());
      it->second.pop_front();
      if (auto* e = std::get_if<platform::backend::BackendError>(&step)) done(platform::backend::Reply::Fail(*e));
      else done(platform::backend::Reply::Ok(std::get<Json>(std::move(step))));
      return;
    }
    const std::string name = body.value("FunctionName", "");
    sent.emplace_back(name, body);
    auto& steps = script[name];
    Step step = Json("1");
    if (!steps.empty()) {
      // The step leaves the queue before the callback runs, so a resend made from inside that
      // callback gets the next scripted step and not the same one again.
      step = std::move(steps.front());
      steps.pop_front();
    }
    if (auto* e = std::get_if<platform::backend::BackendError>(&step)) {
      done(platform::backend::Reply::Fail(*e));
      return;
    }
    Json data = {{"FunctionName", name}};
    const Json& result = std::get<Json>(step);
    // A null result leaves the field out altogether, which lets a test script a call that succeeds
    // without returning a value.
    if (!result.is_null()) data["FunctionResult"] = result;
    done(platform::backend::Reply::Ok(std::move(data)));
  }
  const char* Name() const override { return "scripted"; }

  // Carries a connection error and sets no HTTP status, unlike Refused, which is a 400 answer from
  // the service.
  static platform::backend::BackendError Lost() {
    platform::backend::BackendError e;
    e.Error = "ConnectionError";
    e.ErrorMessage = "lost";
    return e;
  }
  static platform::backend::BackendError Refused() {
    platform::backend::BackendError e;
    e.HttpCode = 400;
    e.Error = "CloudScriptArgumentError";
    e.ErrorMessage = "refused";
    return e;
  }
  void Fail(const std::string& function, int times) {
    // Failures join the end of the queue: Fail("X", 2) followed by Answer("X", r) gives two lost
    // calls and then r.
    for (int i = 0; i < times; ++i) script[function].push_back(Lost());
  }
  void Answer(const std::string& function, Json result) { script[function].push_back(std::move(result)); }

  // The bodies sent to that function, in order.
  std::vector<Json> Of(const std::string& function) const {
    std::vector<Json> out;
    for (const auto& [name, body] : sent)
      if (name == function) out.push_back(body);
    return out;
  }
  std::string Arg(const std::string& function, std::size_t i, const std::string& arg) const {
    const auto bodies = Of(function);
    // Marker texts replace a missing call or argument, so a failed comparison shows which of the
    // two was absent instead of reading out of range.
    if (i >= bodies.size()) return "<not sent>";
    return bodies[i]["FunctionParameter"].value(arg, "<none>");
  }

  std::map<std::string, std::deque<Step>> script;
  std::vector<std::pair<std::string, Json>> sent;
  // The other APIs called, in order.
  std::vector<std::string> apiSent;
};

}  // namespace backend_testing
