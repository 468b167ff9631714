/*
 * Reads _tiFloat as an attack count or as a period of seconds, depending on triggerIs.
 */
#include "data/SkillTriggerDataClass.h"

// The cast drops the fraction, so 3.7 gives 3.
int TriggerCountLimit(const SkillTriggerDataClass& t) {
  return t.triggerIs == TriggerIs::atkEvery ? static_cast<int>(t._tiFloat) : kNoTriggerCountLimit;
}

float TriggerTimeCycle(const SkillTriggerDataClass& t) {
  return t.triggerIs == TriggerIs::timeEvery ? t._tiFloat : 0.0f;
}
