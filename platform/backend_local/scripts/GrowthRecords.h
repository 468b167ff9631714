#pragma once
#include "platform/backend/BackendTypes.h"

namespace platform::local {
struct CloudContext;
}

namespace platform::local::growth {

using Json = backend::Json;

// The talent boxes' day-data members ("Q1TimeTalentBox", "Q3TimeTalentBox",
// "TXTalentBox") as the day load sends them; a box never claimed has no member.
Json TalentBoxDayMembers(CloudContext& ctx);
// The taken genius lines kept with the account state; an empty array when none.
Json GeniusLines(CloudContext& ctx);

}  // namespace platform::local::growth
