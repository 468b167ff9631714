#include "battle/hud/SeasonBox.h"

#include <set>
#include <utility>

#include "battle/flow/EnemyOpen.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "battle/flow/SupplyHome.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBarDrag.h"
#include "battle/hud/SeasonBoxGuide.h"
#include "data/RowEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "heroes/UI_TankAttShow.h"
#include "levels/LevelData.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIEffectManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {

constexpr int kSoundBuy = 5, kSoundMerge = 12, kSoundSell = 26;
constexpr int kEffectSell = 1, kEffectMerge = 4;
constexpr const char* kXunHuanBoxLevel = "1|40009";
constexpr const char* kBuffGrid = "buffGrid";
constexpr int kSoldChancePerBar = 8;

std::set<std::pair<int, int>>& MissingRowsLogged() {
  static std::set<std::pair<int, int>> logged;
  return logged;
}

const bool kRegistered = engine::ProcessState::Register([] {
  SeasonBox::b_dragDoing = false;
  SeasonBox::dargingBar = nullptr;
  SeasonBox::targetBar = nullptr;
  SeasonBox::targetTank = nullptr;
  SeasonBox::b_readySell = false;
  SeasonBox::b_equipOrUn = false;
  SeasonBox::b_stopCheckGuide = false;
  SeasonBox::guideCom = nullptr;
  SeasonBox::MergeBarAction = nullptr;
  SeasonBox::EquipAction = nullptr;
  SeasonBox::CheckCampBarGrayAction = nullptr;
  SeasonBox::SellBarAction = nullptr;
  SeasonBox::UNEquipAction = nullptr;
  MissingRowsLogged().clear();
});

engine::Transform* FirstFree(const std::vector<engine::Ref<engine::Transform>>& slots) {
  for (const auto& slot : slots)
    if (slot && slot->childCount() == 0) return slot.get();
  return nullptr;
}

void GuiSound(int child) {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(child);
}

void Prompt(const std::string& text, int kind) {
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(text, kind);
}

bool GuideRunning() { return SeasonBox::guideCom && SeasonBox::guideCom->b_needGuide; }

void DestroyBar(SeasonBar* bar, engine::Transform* under) {
  if (!bar) return;
  bar->transform()->SetParent(under, false);
  engine::Object::Destroy(bar->gameObject());
}

}  // namespace

void SeasonBox::Start() {
  for (auto* btn : {btn_buy.get(), btn_buy_Pt.get()})
    if (btn) btn->onClick.AddListener([this] { Buy(); });
  MergeBarAction = [this] { MergeBar(); };
  SellBarAction = [this](const engine::Vector3& at) { Sell(at); };
  EquipAction = [this] { Equip(); };
  UNEquipAction = [this](int child) { UnEquip(child); };
  CheckCampBarGrayAction = [this] { CheckCampBarGray(); };
  InitMe();
}

void SeasonBox::InitMe() {
  _remainOre = _initRemainOre;
  _buyCount = 0;
  _buyNeedOre = _initNeedOre;
  if (tx_remainOre) tx_remainOre->SetText(std::to_string(_remainOre));
  for (auto* tx : {tx_buyNeedOre.get(), tx_buyNeedOre_Pt.get()})
    if (tx) tx->SetText(std::to_string(_buyNeedOre));
  // In portrait the supply base stands in the shop's column.
  if (UIManager::b_saveFlipIsPortrait && supplyHome_Pt_Parent && SupplyHome::me) {
    SupplyHome::me->transform()->SetParent(supplyHome_Pt_Parent.get(), false);
    SupplyHome::me->transform()->localScale = engine::Vector3(1, 1, 1);
  }
  ClearTankBar();
  if (SaveManager* s = SaveManager::me) s->_seasonRoleAttID = std::vector<int>{};
  BtnGrayCheck();
  GoGuide();
}

void SeasonBox::GoGuide() {
  if (!GameManager::B_IsSeason()) return;
  SeasonBoxGuide* guide = gameObject()->GetComponent<SeasonBoxGuide>();
  guideCom = guide;
  if (!guide) return;
  guide->b_needGuide = !(SaveManager::me && SaveManager::me->B_OverOneSeason());
  if (guide->b_needGuide) {
    guide->ShowMask();
    _checkHandTime = SeasonBoxGuide::kGuideHandTime;
  }
}

void SeasonBox::BtnGrayCheck() {
  const bool can = _remainOre >= _buyNeedOre;
  for (auto* btn : {btn_buy.get(), btn_buy_Pt.get()}) {
    if (!btn) continue;
    btn->SetInteractable(can);
    if (UIManager::uiManager)
      UIManager::uiManager->SetImageGray(btn->gameObject()->GetComponent<engine::Image>(), !can);
  }
}

void SeasonBox::OreChange(int _cost, bool b_minus) {
  const long long next = static_cast<long long>(_remainOre) + (b_minus ? -1LL : 1LL) * _cost;
  _remainOre = static_cast<int>(std::clamp<long long>(next, 0, INT_MAX));
  if (tx_remainOre) tx_remainOre->SetText(std::to_string(_remainOre));
  BtnGrayCheck();
}

void SeasonBox::Buy() {
  engine::Transform* point = FirstFree(GameManager::B_IsSeason() ? points : points_xunHuan);
  if (!point) {
    engine::Debug::Log("已满");
    return;
  }
  // The grey button is not the only way in: a buy below the price is refused.
  if (_remainOre < _buyNeedOre) {
    engine::Debug::Log("ore " + std::to_string(_remainOre) + " below the price " + std::to_string(_buyNeedOre));
    return;
  }
  OreChange(_buyNeedOre, true);
  ++_buyCount;
  _buyNeedOre = _buyCount * _initOneceBuyAdd + _initNeedOre;
  for (auto* tx : {tx_buyNeedOre.get(), tx_buyNeedOre_Pt.get()})
    if (tx) tx->SetText(std::to_string(_buyNeedOre));
  BtnGrayCheck();
  CreatBar(point, _buyNeedOre, false);
  GuiSound(kSoundBuy);
  if (GameManager::gameManager) GameManager::gameManager->StopGuideHandAction();
}

int SeasonBox::SellOre() {
  return dargingBar ? static_cast<int>(static_cast<float>(dargingBar->_buyMeUse) * _sellPer) : 0;
}

SeasonBar* SeasonBox::CreatBossEquip() {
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
  if (GuideRunning())
    if (const int forced = guideCom->GetNewGameBar(); forced >= 0) camp = forced;
  const int* sold = dic_Camp_RemoveInt.Find(camp);
  if (sold && engine::Random::Range(0, 100) < kSoldChancePerBar * *sold) {
    const int other = engine::Random::Range(0, _maxCampCount - 1);
    camp = other >= camp ? other + 1 : other;
  }
  return camp;
}

SeasonBar* SeasonBox::MakeBarObject(engine::Transform* point, int camp, int star) {
  engine::GameObject* obj = barCach ? engine::Templates::Instantiate(barCach, point)
                                    : engine::GameObject::Create<engine::RectTransform>("SeasonBar", point);
  if (!obj) return nullptr;
  SeasonBar* bar = obj->GetComponent<SeasonBar>();
  if (!bar) bar = obj->AddComponent<SeasonBar>();
  if (!obj->GetComponent<SeasonBarDrag>()) obj->AddComponent<SeasonBarDrag>();
  bar->_campID = camp;
  bar->_star = star;
  obj->transform()->localScale = engine::Vector3::one();
  obj->transform()->localPosition = engine::Vector3(0, 0, 0);
  auto* rect = dynamic_cast<engine::RectTransform*>(obj->transform());
  if (rect && barSize.x == 0 && barSize.y == 0) barSize = rect->sizeDelta();
  bar->RefeshShow();
  return bar;
}

SeasonBar* SeasonBox::CreatBar(engine::Transform* point, int buyNeedOre, bool b_frmBoss) {
  const int camp = RandomCampID();
  SeasonBar* bar = MakeBarObject(point, camp, StarOfPrice(buyNeedOre, b_frmBoss));
  if (!bar) return nullptr;
  bar->_buyMeUse = buyNeedOre;
  platform::DOPunchScale(bar->transform(), engine::Vector3(1.3f, 1.3f, 1.3f), 0.5f, 2, 1);
  return bar;
}

SeasonBar* SeasonBox::CreatBar_2(engine::Transform* point, int camp, int star) {
  return MakeBarObject(point, camp, star);
}

std::vector<SeasonBar*> SeasonBox::SlotBars(bool xunHuan) const {
  std::vector<SeasonBar*> out;
  for (const auto& slot : xunHuan ? points_xunHuan : points)
    if (slot && slot->childCount() > 0)
      if (auto* bar = slot->GetChild(0)->gameObject()->GetComponent<SeasonBar>()) out.push_back(bar);
  return out;
}

void SeasonBox::SetDragToTargetBar(SeasonBar* bar) {
  if (targetBar.get() != bar) targetBar = bar;
}

void SeasonBox::MergeBar() {
  SeasonBar* target = targetBar.get();
  SeasonBar* dragged = dargingBar.get();
  if (!target) {
    engine::Debug::Log("dargingBar是NULL 无法合并");
  } else if (dragged && dragged != target && target->_star < _maxStar && target->_campID == dragged->_campID &&
             target->_star == dragged->_star) {
    ++target->_star;
    target->RefeshShow();
    target->_buyMeUse += dragged->_buyMeUse;
    if (UIEffectManager::me) UIEffectManager::me->CallUIEffectFrmChild(kEffectMerge, target->transform(), 1);
    GuiSound(kSoundMerge);
    target->transform()->localScale = engine::Vector3(1.2f, 1.2f, 1.2f);
    platform::DOScale(target->transform(), 1.0f, 0.7f);
    DestroyBar(dragged, transform());
  }
  ResetBarToNULLAndGray();
}

void SeasonBox::Sell(const engine::Vector3& position) {
  if (dargingBar && !targetBar && b_readySell && !GuideRunning()) {
    SeasonBar* bar = dargingBar.get();
    OreChange(SellOre(), false);
    ++dic_Camp_RemoveInt[bar->_campID];
    if (!(position == engine::Vector3(0, 0, 0)) && UIEffectManager::me)
      UIEffectManager::me->CallUIEffectFrmChild(kEffectSell, position, 0.5f);
    GuiSound(kSoundSell);
    DestroyBar(bar, transform());
  }
  ResetBarToNULLAndGray();
}

bool SeasonBox::B_canMergeToEquiped(const TankAI& tankAI, const SeasonBar& bar) {
  for (const auto& own : tankAI.barList)
    if (own && own->_campID == bar._campID && own->_star == bar._star) return true;
  return false;
}

bool SeasonBox::SeasonBarEquipFull(const TankAI& tankAI) {
  return static_cast<int>(tankAI.barList.size()) >= _maxEquipCount;
}

void SeasonBox::Equip() {
  TankAI* tank = targetTank ? targetTank->gameObject()->GetComponent<TankAI>() : nullptr;
  SeasonBar* dragged = dargingBar.get();
  if (tank && dragged) {
    b_equipOrUn = true;
    if (B_canMergeToEquiped(*tank, *dragged) || !SeasonBarEquipFull(*tank)) {
      // Without an hp bar nothing is equipped, so the dragged bar stays.
      if (CreatOrMertoTankBar(tank)) {
        tank->CallBarLevelUpEffect();
        DestroyBar(dragged, transform());
      }
    } else {
      Prompt(UIManager::ReplaceF1(LG::St("L_zuiduozhuangbeif1"), std::to_string(_maxEquipCount)), 3);
    }
  }
  ResetBarToNULLAndGray();
}

engine::Transform* SeasonBox::BuffGrid(TankAI* tankAI) const {
  engine::Transform* hp = tankAI->hpSlider->transform();
  if (engine::Transform* grid = UIManager::GetChild(hp, kBuffGrid)) return grid;
  return engine::GameObject::Create<engine::RectTransform>(kBuffGrid, hp)->transform();
}

bool SeasonBox::CreatOrMertoTankBar(TankAI* tankAI) {
  if (!tankAI->hpSlider) {
    engine::Debug::LogError("tankAI.hpSlider == null");
    return false;
  }
  const SeasonBar& dragged = *dargingBar;
  const int c = dragged._campID, s = dragged._star;
  auto& list = tankAI->barList;
  auto same = std::find_if(list.begin(), list.end(), [&](const auto& b) { return b && b->_campID == c && b->_star == s; });
  if (same != list.end()) {
    ++(*same)->_star;
    (*same)->RefeshShow();
    std::vector<std::size_t> next;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->_campID == c && list[i]->_star == s + 1) next.push_back(i);
    if (next.size() >= 2) {
      ++list[next[0]]->_star;
      list[next[0]]->RefeshShow();
      engine::Object::Destroy(list[next[1]]->gameObject());
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(next[1]));
    }
  } else {
    // Live objects are not cloned: the hero's copy is a fresh bar of the same kind.
    SeasonBar* copy = MakeBarObject(BuffGrid(tankAI), c, s);
    if (!copy) return false;
    copy->_buyMeUse = dragged._buyMeUse;
    copy->b_equip = true;
    copy->SetDes();
    if (auto* drag = copy->gameObject()->GetComponent<SeasonBarDrag>()) drag->SetEnabled(false);
    list.push_back(copy);
  }
  tankAI->GetSetAtt();
  return true;
}

void SeasonBox::UnEquip(int child) {
  GameManager* gm = GameManager::gameManager;
  MapCube* cube = gm ? gm->touchMapCube.get() : nullptr;
  if (!cube) {
    engine::Debug::LogError("touchMap == null");
    return;
  }
  engine::Transform* point = FirstFree(GameManager::B_IsSeason() ? points : points_xunHuan);
  if (!point) {
    Prompt(LG::St("L_tip_bagfull"), 0);
    return;
  }
  TankAI* tank = cube->tankAI.get();
  if (!tank || child < 0 || child >= static_cast<int>(tank->barList.size())) {
    engine::Debug::LogError("no Season bar at index " + std::to_string(child));
    return;
  }
  b_equipOrUn = true;
  SeasonBar* bar = tank->barList[static_cast<std::size_t>(child)].get();
  tank->barList.erase(tank->barList.begin() + child);
  if (bar) {
    bar->transform()->SetParent(point, false);
    bar->b_equip = false;
    bar->SetDes();
    if (auto* drag = bar->gameObject()->GetComponent<SeasonBarDrag>()) drag->SetEnabled(true);
    bar->transform()->localPosition = engine::Vector3(0, 0, 0);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bar->transform())) rect->SetSizeDelta(barSize);
  }
  tank->GetSetAtt();
  if (gm->uI_TankAttShow) gm->uI_TankAttShow->ShowSeasonEquips(tank, false);
}

void SeasonBox::CheckCampBarGray() {
  if (!UIManager::uiManager) return;
  for (SeasonBar* bar : SlotBars()) {
    const bool gray = dargingBar && !(bar->_campID == dargingBar->_campID && bar->_star == dargingBar->_star);
    UIManager::uiManager->SetImageGray(bar->gameObject()->GetComponent<engine::Image>(), gray);
  }
}

void SeasonBox::ResetBarToNULLAndGray() {
  dargingBar = nullptr;
  targetBar = nullptr;
  b_readySell = false;
  CheckCampBarGray();
  GameManager* gm = GameManager::gameManager;
  if (!gm) return;
  gm->StopGuideHandAction();
  if (!GameManager::B_BattleDoingToNextNewLevel()) gm->ShowRoleDragUI();
}

void SeasonBox::ClearTankBar() {
  for (TankAI* tank : GameManager::list_CreatOverTanks) {
    if (!tank) {
      engine::Debug::Log("tankAI == null");
      continue;
    }
    for (auto it = tank->barList.rbegin(); it != tank->barList.rend(); ++it)
      if (*it) engine::Object::Destroy((*it)->gameObject());
    tank->barList.clear();
    tank->GetSetAtt();
  }
}

// ---- XunHuan box ----

bool SeasonBox::B_XunHuanBoxNoActive() {
  return !(SaveManager::me && SaveManager::me->dic_levelOpen.contains(kXunHuanBoxLevel));
}

std::vector<std::pair<int, int>> SeasonBox::ReadBarIDs(const std::string& barID) {
  std::vector<std::pair<int, int>> out;
  std::size_t start = 0;
  while (start <= barID.size()) {
    const std::size_t end = std::min(barID.find('=', start), barID.size());
    const std::string entry = barID.substr(start, end - start);
    start = end + 1;
    const std::size_t bar = entry.find('|');
    auto whole = [](const std::string& t, int& v) {
      if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return false;
      v = std::stoi(t);
      return true;
    };
    int camp = 0, star = 0;
    if (bar == std::string::npos || !whole(entry.substr(0, bar), camp) || !whole(entry.substr(bar + 1), star)) {
      engine::Debug::LogWarning("XunHuan bar entry skipped: \"" + entry + "\"");
      continue;
    }
    out.emplace_back(std::min(camp, _maxCampCount - 1), star);
  }
  return out;
}

void SeasonBox::CreatXunHuanBar() {
  if (B_XunHuanBoxNoActive()) return;
  for (const auto& slot : points_xunHuan)
    if (slot)
      while (slot->childCount() > 0) {
        engine::GameObject* old = slot->GetChild(0)->gameObject();
        old->transform()->SetParent(transform(), false);
        engine::Object::Destroy(old);
      }
  std::string barID;
  const SaveManager* s = SaveManager::me;
  const auto table = LevelData::GetXunHuanDataObject();
  const int line = s ? s->_xunhuanSelectBattleLine + 1 : -1;
  if (table && table->Table && line >= 0 && line < table->Count()) barID = (*table)[line].barID;
  std::vector<std::pair<int, int>> entries;
  if (barID.empty()) {
    for (int i = 0; i < 3; ++i) entries.emplace_back(engine::Random::Range(0, _maxCampCount), 0);
  } else {
    entries = ReadBarIDs(barID);
  }
  for (std::size_t i = 0; i < entries.size() && i < points_xunHuan.size(); ++i)
    if (points_xunHuan[i]) CreatBar_2(points_xunHuan[i].get(), entries[i].first, entries[i].second);
}

void SeasonBox::ShowXunHuanSesoBoxPannel() {
  if (!xunHuanSeasonBox) return;
  xunHuanSeasonBox->SetActive(!B_XunHuanBoxNoActive());
}

void SeasonBox::HideXunHuanSesoBoxPannel() {
  if (xunHuanSeasonBox) xunHuanSeasonBox->SetActive(false);
}

// ---- waves ----

void SeasonBox::Season_WaveOverSet(int _waveOver) {
  if (!GameManager::B_IsSeason()) return;
  if (EnemyOpen::me && EnemyOpen::me->_waveOver < EnemyOpen::me->_waveMax && MapCubeParent::me)
    MapCubeParent::me->ModeShow(_waveOver);
  HealAll();
  if (guideCom) guideCom->GuideStart(_waveOver);
}

void SeasonBox::HealAll() {
  for (TankAI* tank : GameManager::list_CreatOverTanks) {
    if (!tank || tank->B_IAmDead() || tank->b_iAmHideTank) continue;
    if (!tank->myMapCube || !tank->myMapCube->gameObject()->CompareTag(MapCube::kGroundTag)) continue;
    tank->SetDamage(tank->_allhp, true, 0, false);
  }
}

// ---- guide hand ----

void SeasonBox::Update() {
  if (b_stopCheckGuide) return;
  _time += engine::Time::unscaledDeltaTime();
  if (_time > _checkHandTime) {
    _time = 0;
    Guide_Buy();
  }
}

void SeasonBox::Guide_Buy() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || GameManager::_victoryID != 0) return;
  if (_remainOre < _buyNeedOre) {
    Guide_Merge();
    return;
  }
  engine::Button* btn = UIManager::B_ScreenIsPortrait() && btn_buy_Pt ? btn_buy_Pt.get() : btn_buy.get();
  if (btn) gm->ShowGuideHandAction(btn->transform()->position(), 1.5f);
}

void SeasonBox::Guide_Merge() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !campGrid) return;
  const auto bars = campGrid->gameObject()->GetComponentsInChildren<SeasonBar>();
  for (std::size_t i = 0; i < bars.size(); ++i)
    for (std::size_t j = i + 1; j < bars.size(); ++j)
      if (bars[i]->_campID == bars[j]->_campID && bars[i]->_star == bars[j]->_star) {
        gm->ShowGuideHandAction(bars[i]->transform()->position(), bars[j]->transform()->position());
        return;
      }
}

void SeasonBox::Guide_Equip() {
  GameManager* gm = GameManager::gameManager;
  if (!gm || !campGrid) return;
  const auto bars = campGrid->gameObject()->GetComponentsInChildren<SeasonBar>();
  if (bars.empty()) return;
  for (const auto& cube : gm->mapCubeList)
    if (cube && cube->tankAI && cube->tankAI->hpSlider) {
      gm->ShowGuideHandAction(bars[0]->transform()->position(), cube->tankAI->hpSlider->transform()->position());
      return;
    }
}

// ---- equipment rows ----

std::optional<GroupSkillDataClass> SeasonBox::EquipRow(int _campID, int _star) {
  const auto& table = SaveManager::me ? SaveManager::me->dataSeasonAtt_Equip : nullptr;
  if (!table || !table->Table) return std::nullopt;
  for (int i = 0; i < table->Count(); ++i) {
    GroupSkillDataClass row = (*table)[i];
    if (row._typeID == _campID && row._float == static_cast<float>(_star)) return row;
  }
  if (MissingRowsLogged().insert({_campID, _star}).second)
    engine::Debug::LogWarning("no Season equipment row for camp " + std::to_string(_campID) + " star " +
                              std::to_string(_star));
  return std::nullopt;
}
