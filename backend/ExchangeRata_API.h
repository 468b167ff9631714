#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class HttpRequest;
}

// Operator tool: fetches the exchange rates against HKD from the rate service
// and uploads the answer unchanged with "SetExchangeRate". Its login replaces
// the session, so it belongs to an operator's own scene, never the player's.
class ExchangeRata_API : public engine::Component {
 public:
  engine::Ref<engine::TextBase> tx_time;
  engine::Ref<engine::TextBase> tx_btnName;
  std::string ExchangeRataSaveTime = "ExchangeRataSaveTime";
  // A JSON file {"endpoint": "https://...", "accessKey": "<24 hex digits>"}:
  // the key is a secret of the operator's, kept out of the source and the log.
  std::string settingsFile;
  // A service that hangs must not hold the tool for ever.
  float fetchSeconds = 15;

  // The button's action.
  void RefreshRate();
  // Starts the fetch; false when it could not start.
  bool Import();
  void LoadServer_upDataToSerVer(const std::string& json);
  void UpData(const std::string& json);

  // The service's answer, as the tool forwards it: "result" "success" and a
  // "conversion_rates" object.
  static bool IsRatesAnswer(const std::string& text);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Fetched(engine::HttpRequest& request);
  std::shared_ptr<engine::HttpRequest> fetch_;
};
