/*
 * Turns a controller's JSON into an AnimatorController whose parts refer to each other by index.
 * Compile wraps the work: it turns away data that is not an object and catches exceptions, while
 * Build fills parameters, clips, states and transitions in that order, because states look up
 * clips and transitions look up states. Parameters that only conditions mention are added on the
 * way, so names become indices in a last pass over the finished list. The small readers give a
 * default for a missing or wrongly typed key, so one odd value does not cost the whole controller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using json = nlohmann::json;

std::string Str(const json& j, const char* key, const std::string& def = "") {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}
// A number that fits a float; anything else (1e300, a text) reads as def.
float Num(const json& j, const char* key, float def) {
  auto it = j.find(key);
  return it == j.end() ? def : json_number::Float(*it).value_or(def);
}
// A whole number cut toward zero, as the engine converts; def when it does not fit an int.
int WholeNumber(const json& v, int def) {
  if (v.is_number_integer()) return json_number::Int(v).value_or(def);
  if (!v.is_number()) return def;
  const double d = std::trunc(v.get<double>());
  // The range is tested before the cast because casting a double that does not fit an int is
  // undefined. -2.9 gives -2, while 1e300 gives def.
  return std::isfinite(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()
             ? static_cast<int>(d)
             : def;
}
bool Bool(const json& j, const char* key, bool def) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

// Serves both the clip list and states with an inline clip, where j is the state's own object and
// fallbackName the state's name.
AnimationClip ReadClip(const json& j, const std::string& fallbackName) {
  AnimationClip c;
  c.name = Str(j, "name", fallbackName);
  // Must be read before the events: their times are clamped to it, and the lower limit of 0 keeps
  // the clamp's range valid. In a clip of 2 s, an event at 3 s moves to 2 s.
  c.length = std::max(0.0f, Num(j, "length", 1));
  c.loop = Bool(j, "loop", false);
  if (auto ev = j.find("events"); ev != j.end() && ev->is_array())
    for (const json& e : *ev) {
      if (!e.is_object()) continue;
      AnimationEvent a;
      a.functionName = Str(e, "function");
      a.time = std::clamp(Num(e, "time", 0), 0.0f, c.length);
      a.stringParameter = Str(e, "string");
      a.floatParameter = Num(e, "float", 0);
      if (auto i = e.find("int"); i != e.end()) a.intParameter = WholeNumber(*i, 0);
      if (!a.functionName.empty()) c.events.push_back(a);
    }
  // The sort is stable, so events sharing a time keep their order from the JSON.
  std::stable_sort(c.events.begin(), c.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return c;
}

// Any other text, misspelt types included, reads as Trigger.
AnimatorControllerParameterType TypeOf(const std::string& s) {
  if (s == "Float") return AnimatorControllerParameterType::Float;
  if (s == "Int") return AnimatorControllerParameterType::Int;
  if (s == "Bool") return AnimatorControllerParameterType::Bool;
  return AnimatorControllerParameterType::Trigger;
}

void Build(AnimatorController& c, const json& d) {
  if (auto ps = d.find("parameters"); ps != d.end() && ps->is_array())
    for (const json& p : *ps) {
      if (!p.is_object() || Str(p, "name").empty()) continue;
      AnimatorControllerParameter a;
      a.name = Str(p, "name");
      a.type = TypeOf(Str(p, "type", "Trigger"));
      // The kind of JSON value decides which defaults are filled, not the declared type: 2.7 sets
      // defaultFloat to 2.7 and defaultInt to 2, and leaves defaultBool false.
      if (auto def = p.find("default"); def != p.end()) {
        if (def->is_boolean()) a.defaultBool = def->get<bool>();
        if (def->is_number()) {
          a.defaultFloat = Num(p, "default", 0);
          a.defaultInt = WholeNumber(*def, 0);
        }
      }
      // The first entry with a name wins; later duplicates are dropped, which keeps indices by
      // name unambiguous.
      if (c.ParameterIndex(a.name) < 0) c.parameters.push_back(a);
    }
  if (auto cs = d.find("clips"); cs != d.end() && cs->is_array())
    for (const json& j : *cs)
      if (j.is_object()) c.clips.push_back(ReadClip(j, "clip"));
  if (auto ss = d.find("states"); ss != d.end() && ss->is_array())
    for (const json& j : *ss) {
      if (!j.is_object() || Str(j, "name").empty()) continue;
      AnimatorController::State s;
      s.name = Str(j, "name");
      s.speed = Num(j, "speed", 1);
      s.speedParameter = Str(j, "speedParameter");
      s.tag = Str(j, "tag");
      std::string clip = Str(j, "clip");
      if (!clip.empty()) {
        // The scan runs to the end, so among clips of the same name the last one is taken. Clips
        // that earlier states gave inline are already in the list and can match too.
        for (std::size_t i = 0; i < c.clips.size(); ++i)
          if (c.clips[i].name == clip) s.clip = static_cast<int>(i);
        // The state is kept without a clip (-1), so transitions that name it still resolve.
        if (s.clip < 0) Debug::LogWarning("Animator controller '" + c.name + "': state '" + s.name + "' names missing clip '" + clip + "'");
      } else if (j.contains("length")) {
        c.clips.push_back(ReadClip(j, s.name));
        s.clip = static_cast<int>(c.clips.size()) - 1;
      }
      c.states.push_back(s);
    }
  // Leaves defaultState at 0 and also guards the use of states[0] in the next statement.
  if (c.states.empty()) return;
  // An unknown name gives -1, which max turns into the first state.
  c.defaultState = std::max(0, c.StateIndex(Str(d, "defaultState", c.states[0].name)));
  // A parameter that exists already keeps its type; the type passed in counts only for a new one.
  auto addParam = [&](const std::string& name, AnimatorControllerParameterType t) {
    if (c.ParameterIndex(name) < 0) c.parameters.push_back({name, t});
  };
  if (auto ts = d.find("transitions"); ts != d.end() && ts->is_array())
    for (const json& j : *ts) {
      if (!j.is_object()) continue;
      AnimatorController::Transition t;
      std::string from = Str(j, "from", "Any");
      t.from = from == "Any" ? -1 : c.StateIndex(from);
      t.to = c.StateIndex(Str(j, "to"));
      // For t.from, -1 stands for both "Any" and a name not found, so the text has to tell them
      // apart.
      if ((from != "Any" && t.from < 0) || t.to < 0) {
        Debug::LogWarning("Animator controller '" + c.name + "': transition " + from + " -> " + Str(j, "to") + " skipped");
        continue;
      }
      // The key's presence alone turns the exit time on; a value that is no usable number then
      // reads as 1.
      if (j.contains("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = Num(j, "exitTime", 1);
      }
      t.canTransitionToSelf = Bool(j, "canTransitionToSelf", true);
      // Shorthand for an If condition on a trigger; it comes ahead of the listed conditions.
      if (std::string trig = Str(j, "trigger"); !trig.empty()) {
        t.conditions.push_back({AnimatorController::Condition::If, trig, 0});
        addParam(trig, AnimatorControllerParameterType::Trigger);
      }
      if (auto conds = j.find("conditions"); conds != j.end() && conds->is_array())
        for (const json& cj : *conds) {
          AnimatorController::Condition cond;
          cond.param = Str(cj, "param");
          // Entries that are not objects are dropped here as well, since find on them gives end
          // and the name reads as empty.
          if (cond.param.empty()) continue;
          std::string mode = Str(cj, "mode", "If");
          using C = AnimatorController::Condition;
          cond.mode = mode == "IfNot" ? C::IfNot : mode == "Greater" ? C::Greater : mode == "Less" ? C::Less
                    : mode == "Equals" ? C::Equals : mode == "NotEqual" ? C::NotEqual : C::If;
          cond.threshold = Num(cj, "threshold", 0);
          bool numeric = cond.mode != C::If && cond.mode != C::IfNot;
          // Equals and NotEqual imply Int, Greater and Less imply Float, If and IfNot imply Bool.
          // A name declared as Trigger stays a Trigger.
          addParam(cond.param, numeric ? (cond.mode == C::Equals || cond.mode == C::NotEqual
                                              ? AnimatorControllerParameterType::Int
                                              : AnimatorControllerParameterType::Float)
                                       : AnimatorControllerParameterType::Bool);
          t.conditions.push_back(cond);
        }
      c.transitions.push_back(t);
    }
  // Names resolved once here: an animator tests its transitions every frame.
  for (auto& t : c.transitions)
    for (auto& cond : t.conditions) cond.paramIndex = c.ParameterIndex(cond.param);
  // Runs after the transitions because a Greater or Less condition may have just added the
  // parameter. One of another type leaves the index at -1.
  for (auto& s : c.states) {
    const int i = s.speedParameter.empty() ? -1 : c.ParameterIndex(s.speedParameter);
    if (i >= 0 && c.parameters[static_cast<std::size_t>(i)].type == AnimatorControllerParameterType::Float)
      s.speedParameterIndex = i;
  }
}
}  // namespace

// A linear search that gives the first match, or -1 for an unknown name.
int AnimatorController::StateIndex(const std::string& n) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::ParameterIndex(const std::string& n) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// The result is not null even on failure, so callers tell a failed compile by its empty state
// list.
std::shared_ptr<const AnimatorController> AnimatorController::Compile(const RuntimeAnimatorController& src) {
  auto c = std::make_shared<AnimatorController>();
  c->name = src.name;
  if (!src.data.is_object()) {
    Debug::LogError("Animator controller '" + src.name + "' has no usable data");
    return c;
  }
  try {
    // Build writes straight into *c, so an exception can leave it half filled; the handler
    // therefore replaces it with an empty controller.
    Build(*c, src.data);
  } catch (const std::exception& e) {
    Debug::LogError("Animator controller '" + src.name + "' is malformed: " + e.what());
    *c = AnimatorController{};
    // The reset cleared the name as well, so it is set again.
    c->name = src.name;
  }
  return c;
}

}  // namespace engine
