#include "battle/hud/SeasonBox.h"

#include "battle/flow/GameManager.h"
#include "data/RowEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace {

const bool kRegistered = engine::ProcessState::Register([] { SeasonBox::b_dragDoing = false; });

engine::Transform* FirstFree(const std::vector<engine::Ref<engine::Transform>>& slots) {
  for (const auto& slot : slots)
    if (slot && slot->childCount() == 0) return slot.get();
  return nullptr;
}

}  // namespace

engine::GameObject* SeasonBox::CreatBossEquip() {
  engine::Transform* point = FirstFree(GameManager::B_IsSeason() ? points : points_xunHuan);
  if (!point) {
    engine::Debug::Log("已满");
    return nullptr;
  }
  return CreatBar(point, _buyNeedOre, true);
}

int SeasonBox::StarOfPrice(int buyNeedOre, bool b_frmBoss) {
  const int star = buyNeedOre < 200 ? 0 : buyNeedOre < 500 ? 1 : 2;
  return b_frmBoss ? std::min(star + 1, _maxStar) : star;
}

int SeasonBox::RandomCampID() {
  int camp = engine::Random::Range(0, _maxCampCount);
  const int* sold = dic_Camp_RemoveInt.Find(camp);
  if (sold && engine::Random::Range(0, 100) < 8 * *sold) {
    const int other = engine::Random::Range(0, _maxCampCount - 1);
    camp = other >= camp ? other + 1 : other;
  }
  return camp;
}

engine::GameObject* SeasonBox::CreatBar(engine::Transform* point, int buyNeedOre, bool b_frmBoss) {
  SeasonBar bar;
  bar._campID = RandomCampID();
  bar._star = StarOfPrice(buyNeedOre, b_frmBoss);
  bar._buyMeUse = buyNeedOre;
  engine::GameObject* obj = barCach ? engine::Templates::Instantiate(barCach, point)
                                    : engine::GameObject::Create<engine::RectTransform>("SeasonBar", point);
  if (!obj) return nullptr;
  obj->transform()->localScale = engine::Vector3::one();
  obj->transform()->localPosition = engine::Vector3(0, 0, 0);
  engine::Image* look = obj->GetComponent<engine::Image>();
  if (!look) look = obj->AddComponent<engine::Image>();
  look->sprite = UIManager::GetCampBarSprite(static_cast<Camp>(std::min(bar._campID, 3)), bar._star);
  dic_slotBars[obj->GetInstanceID()] = bar;
  return obj;
}
