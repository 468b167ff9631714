#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"

namespace engine {
class HttpRequest;
}

// The identity-check web request of the age gate: a signed GET of the
// identity number and the name; the answer's birthday gives the age. It sits
// beside the login controller.
class IDCardVerification : public engine::Component {
 public:
  inline static IDCardVerification* me = nullptr;
  // -1 no answer yet, 0 passed, 1 failed.
  inline static int _statusCode = -1;
  inline static int _age = 18;

  // Settings; none is built in and none is ever logged (the key signs, the
  // number and name are the player's identity).
  std::string urlGet;
  std::string signId;
  std::string signKey;
  // The wall clock in UTC for "X-Date"; tests set their own.
  inline static std::function<std::chrono::system_clock::time_point()> utcNow = [] {
    return std::chrono::system_clock::now();
  };

  void GoCheckUseWeb(const std::string& idCard, const std::string& name);
  static std::string HMACSHA1Text(const std::string& EncryptText, const std::string& EncryptKey);
  // Sets _age from the answer's birthday, on the server's last login time.
  void SetAge(const std::string& answer);

  // The age an answer gives on `today`: nullopt unless "result"."res" is "1"
  // and "result"."birthday" is a date on or before today.
  static std::optional<int> ReadAnswer(const std::string& answer, const engine::DateTime& today);
  // Whole years from birth to today.
  static int AgeOn(const engine::DateTime& birthday, const engine::DateTime& today);
  // "Mon, 21 Dec 2026 04:41:50 GMT".
  static std::string Rfc1123(std::chrono::system_clock::time_point t);
  static std::string PercentEncode(const std::string& utf8);
  static std::string Authorization(const std::string& id, const std::string& key, const std::string& xDate);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::DateTime Today();
  std::shared_ptr<engine::HttpRequest> request_;
};
