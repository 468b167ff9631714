#include "levels/UI_JinJiMoWu.h"

// Least forms until tickets, the end reward and death boxes reach the map.
void UI_JinJiMoWu::ResetTicket() {}
void UI_JinJiMoWu::BtnCallAddCount() {}
void UI_JinJiMoWu::BuyJinJiCount(int) {}
void UI_JinJiMoWu::BuyOverSet(const std::optional<Json>&, int) {}
void UI_JinJiMoWu::EndSet() {}
void UI_JinJiMoWu::SetRedPoint(bool) {}
void UI_JinJiMoWu::Server_GetEndItem() {}
void UI_JinJiMoWu::Server_GetEndItemOverSet(const std::optional<Json>&) {}
std::string UI_JinJiMoWu::GetRankPosName(int position) {
  return position < 0 ? "1000+" : std::to_string(position + 1);
}
void UI_JinJiMoWu::CheckShowMonsterHeadBox() {}
void UI_JinJiMoWu::Server_GetMonsterDeadBoxReward() {}
void UI_JinJiMoWu::OpenBox_OverSet(const std::optional<Json>&) {}
void UI_JinJiMoWu::BtnOPenSet() {}
void UI_JinJiMoWu::BtnCloseSet() {}
void UI_JinJiMoWu::MusicJinJi(bool) {}
