/*
 * Fills and shades one point of the transfer page for the hero in selectChKey. SetMe loads the
 * point's trigger row and copies the hero's current point into chTyep, and SetMeGray later decides
 * from that copy whether to offer activation. selectChKey therefore has to be set before SetMe,
 * and SetMe has to run before the shading. SetMeLight withdraws the offer flag.
 */
#include "heroes/UI_TansferPoint.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

void UI_TansferPoint::Start() {
  if (canAcMe) return;
  if (engine::Transform* parent = transform()->parent())
    if (engine::Transform* marker = parent->Find("canAcMe")) canAcMe = marker->gameObject();
}

void UI_TansferPoint::SetMe(int line, const std::string& type) {
  myType = type;
  SaveManager* s = SaveManager::me;
  chTyep.reset();
  if (s)
    if (const std::string* id = s->dic_ChKey_tansfer.Find(selectChKey)) chTyep = *id;
  if (line <= 0 || !s || !s->dataSkillTriggerTansfer || line >= s->dataSkillTriggerTansfer->Count()) {
    if (line > 0) engine::Debug::LogError("转职点 " + type + " 找不到技能行 " + std::to_string(line));
    // Zero scale hides the point while its object stays active. A line of 0 or less hides it
    // quietly; a positive line outside the table is also logged.
    transform()->localScale = engine::Vector3(0, 0, 0);
    data.reset();
    return;
  }
  transform()->localScale = engine::Vector3(1, 1, 1);
  data = (*s->dataSkillTriggerTansfer)[line];
  if (im_icon) im_icon->sprite = UIManager::GetTansferSprite(data->icon);
  const int* star = s->dic_ChKey_Star.Find(selectChKey);
  const std::string des = UIManager::GetFixedSkillDes(LG::St(data->tip), *data, star ? *star : 1, nullptr, 0, 0,
                                                      nullptr, 0);
  UI_Description* tip = GetComponent<UI_Description>();
  if (!tip) tip = gameObject()->AddComponent<UI_Description>();
  tip->SetTansferDes(des, this);
}

void UI_TansferPoint::SetMeLight() {
  b_showBtn = false;
  if (UIManager* ui = UIManager::uiManager) {
    ui->SetImageGray(im_icon.get(), false);
    ui->SetImageGray(im_node.get(), false);
  }
}

bool UI_TansferPoint::NotHaveMyLine() const {
  if (myType.empty()) return true;
  if (!chTyep) return false;
  // For a hero at "At2", point "Bt1" yields "Bt", which "At2" does not contain, so the point is on
  // the other branch.
  const std::string branch = myType.substr(0, 2);
  return chTyep->find(branch) == std::string::npos;
}

void UI_TansferPoint::CheckOpenAddImage() {
  if (canAcMe) canAcMe->SetActive(false);
  const int number = myType.size() == 3 ? myType[2] - '0' : 0;
  bool next = false;
  // Without a transfer both branches are still open, so "At1" and "Bt1" are both offered.
  if (!chTyep) {
    next = number == 1;
  } else if (chTyep->size() == 3 && chTyep->compare(0, 2, myType, 0, 2) == 0) {
    // A hero at "At1" gives 1 + 1 = 2, so "At2" is offered; at "At3" the sum is 4, which no point
    // carries.
    next = number == (*chTyep)[2] - '0' + 1;
  }
  b_showBtn = next;
  if (next && canAcMe) canAcMe->SetActive(true);
}

void UI_TansferPoint::SetMeGray() {
  if (NotHaveMyLine()) {
    b_showBtn = false;
    if (canAcMe) canAcMe->SetActive(false);
  } else {
    CheckOpenAddImage();
  }
  if (UIManager* ui = UIManager::uiManager) {
    ui->SetImageGray(im_icon.get(), true);
    ui->SetImageGray(im_node.get(), true);
  }
}
