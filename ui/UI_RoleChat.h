#pragma once
#include <string>
#include <vector>

#include "data/RoleChatDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class TextBase;
class Transform;
}

// One speech bubble next to a hero, in battle or over a lobby head; one shows
// at a time. Its draws come from a source of its own, so a bubble never moves
// a battle's random sequence.
class UI_RoleChat : public engine::Component {
 public:
  inline static UI_RoleChat* me = nullptr;
  static constexpr std::uint32_t kChatSeed = 0x0B0B1E;

  engine::Ref<engine::TextBase> des;
  engine::Ref<engine::Animator> animator;
  float _timr = 0;
  float _lifeTime = 1;
  bool b_startchat = false;
  bool b_inLobby = false;
  engine::Vector3 v3InLobby{30, 196, 0};
  float wait = 0.5f;
  float _randomPerUP = 0;
  engine::RandomSource chatRandom{kChatSeed};

  void CallRoleChat(const std::vector<RoleChatDataClass>& table, RoleChatTrigger trigger, const engine::Vector2& pos);
  void CallTipsChat(const std::string& text, const engine::Vector2& pos, float life);
  void CallLobbyTipsChat(const std::string& text, engine::Transform* head, float life);
  void CallLobbyRoleChat(int heroRow, engine::Transform* head, float life);

  bool closing() const { return closing_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OpenChat(const engine::Vector2& pos, const std::string& text);
  void OpenLocalChat(const engine::Vector3& pos, const std::string& text);
  void Animate(const char* trigger);
  engine::Routine Close();
  void PlayHi();
  engine::RoutineHandle closeRoutine_;
  bool closing_ = false;
};
