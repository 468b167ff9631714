#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetRefs.h"

namespace engine {

// One named call at a clip time.
struct AnimationEvent {
  std::string functionName;
  float time = 0;  // seconds into the clip
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time
};

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// Controller data compiled from the JSON of a RuntimeAnimatorController:
// {
//   "defaultState": "Idle",
//   "parameters": [{"name": "Run", "type": "Bool", "default": false}, {"name": "Attack", "type": "Trigger"}],
//   "clips": [{"name": "attack", "length": 0.8, "loop": false,
//              "events": [{"function": "AttackTime", "time": 0.3, "string": "", "float": 0, "int": 0}]}],
//   "states": [{"name": "Idle", "clip": "idle", "speed": 1},
//              {"name": "Atk", "clip": "atk", "speed": 1, "speedParameter": "CSpeed"},
//              {"name": "Attack", "clip": "attack"},
//              {"name": "Hit", "length": 0.5, "loop": false, "events": [...]}],   (clip given inline)
//   "transitions": [{"from": "Any", "to": "Attack", "trigger": "Attack"},
//                   {"from": "Idle", "to": "Run", "conditions": [{"param": "Run", "mode": "If"}]},
//                   {"from": "Attack", "to": "Idle", "exitTime": 1.0}]
// }
// Condition modes: If, IfNot (bools and triggers), Greater, Less (floats and ints, with
// "threshold"), Equals, NotEqual (ints). Parameters used by conditions but not listed are
// added with the type their condition implies.
struct AnimatorController {
  struct State {
    std::string name;
    int clip = -1;
    float speed = 1;
    // A float parameter the speed is multiplied by (none when empty).
    std::string speedParameter;
    std::string tag;
    // Where Compile found speedParameter among the parameters (-1: none of that type).
    int speedParameterIndex = -1;
  };
  struct Condition {
    enum Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = If;
    std::string param;
    float threshold = 0;
    // Where Compile found param (-1: look it up by name).
    int paramIndex = -1;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised
    bool canTransitionToSelf = true;
  };

  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<State> states;
  std::vector<Transition> transitions;
  int defaultState = 0;

  int StateIndex(const std::string& stateName) const;
  int ParameterIndex(const std::string& paramName) const;

  // Malformed data is logged and gives a controller without states (the animator then idles).
  static std::shared_ptr<const AnimatorController> Compile(const RuntimeAnimatorController& source);
};

}  // namespace engine
