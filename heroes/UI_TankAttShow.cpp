/*
 * Works out a hero's attributes and writes them to the panel's texts, bars and skill icons. In the
 * lobby, SetShowTankAtt_Lobby builds the figures from tables and saved progress and measures the
 * bars against dic_attName_Max. In battle, SetShowTankAtt_Battle reads the live unit and colours
 * each figure against the raw values copied when the hero changes. Both set selectChKey before
 * calling SetAllSkillIcon, which uses it to find the hero's transfer.
 */
#include "heroes/UI_TankAttShow.h"

#include <cmath>

#include "battle/flow/GameManager.h"
#include "battle/heroes/TankAI.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBox.h"

#include "content/BundleManager.h"
#include "data/SkillTriggerDataClass.h"
#include "data/WeaponDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TextUtil.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "data/ListText.h"
#include "state/SaveManager.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_Description.h"

namespace {
// The text is static and so outlives any one panel; it has to be emptied with the rest of the
// process state.
const bool kRegistered = engine::ProcessState::Register([] { UI_TankAttShow::saveSkillDes.clear(); });

// Float to int as the panel converts: nearest, ties to even.
int Nearest(float v) { return static_cast<int>(std::nearbyint(v)); }

std::string Num(float v) { return UIManager::FloatToText(v); }
// Scales before cutting to one decimal: 0.125 becomes 12.5 and then gets its sign.
std::string OneDecimalPercent(float v) { return Num(UIManager::FloatFixLast(v * 100, 1)) + "%"; }

void Put(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t) t->SetText(text);
}

// A value's row is the parent of its text.
void ShowRow(const engine::Component* c, bool show) {
  if (!c) return;
  if (engine::Transform* parent = c->transform()->parent()) parent->gameObject()->SetActive(show);
}

void ShowSelf(const engine::Component* c, bool show) {
  if (c) c->gameObject()->SetActive(show);
}

// A missing key reads as 0, which leaves both the sums and the "1 + bonus" factors below
// unchanged.
float At(SaveManager::AttDic& d, const char* key) {
  const float* v = d.Find(key);
  return v ? *v : 0.0f;
}
}  // namespace

// Zero or fewer decimals means the nearest whole number; more than three are treated as three.
float UI_TankAttShow::FloatFixLast(float input, int lastNum) {
  if (lastNum <= 0) return std::nearbyint(input);
  return UIManager::FloatFixLast(input, lastNum == 1 || lastNum == 2 ? lastNum : 3);
}

// Values strictly between 0.98 and 1 read 0.99, so 0.995 does not show as a full 1. Exactly 1
// passes unchanged.
float UI_TankAttShow::Check999(float input) { return input > 0.98f && input < 1 ? 0.99f : input; }

// Weapon types 1 and 3 fire twice per cycle.
float UI_TankAttShow::GetRateTimeLobby(int weaType, float ratetime) {
  // A cycle of 1.2 seconds thus shows as 0.6 for these two types.
  return weaType == 1 || weaType == 3 ? ratetime / 2 : ratetime;
}

// Keeps the largest value seen for an attribute, which is what a full bar stands for. A "ratetime"
// is turned into shots per second first, so that larger means better here as well; SetSliderAtt
// must then be given 1 / time.
void UI_TankAttShow::SaveTankBiggerAttToDic(const std::string& attName, float att) {
  if (attName == "ratetime") att = 1 / att;
  auto it = dic_attName_Max.find(attName);
  if (it == dic_attName_Max.end())
    dic_attName_Max[attName] = att;
  else
    it->second = std::max(it->second, att);
}

// The table text may list several values parted by '|', and the first one counts: "12|15" with a
// factor of 20 offers 240.
void UI_TankAttShow::SaveWeaBiggerAttToDic(const std::string& attName, const std::string& att, float upPer) {
  const std::vector<std::string> parts = ListText::Split(att, '|');
  SaveTankBiggerAttToDic(attName, SaveManager::ParseFloat(parts.empty() ? std::string() : parts.front()) * upPer);
}

// Rebuilds the full marks of the bars from scratch. Table rows hold starting values, so they are
// multiplied to leave room for growth: if the highest hp in the table is 500, a bar is full at
// 3000.
void UI_TankAttShow::ReadyStoreAttSlider() {
  dic_attName_Max.clear();
  SaveManager* s = SaveManager::me;
  if (s && s->dataTankM && s->dataTankM->Table && s->dataTankM->Table->Rows)
    for (const TankDataClass& row : *s->dataTankM->Table->Rows) {
      // Summoned units would otherwise set a mark that no hero's bar is meant to be measured by.
      if (row.iAmSummon) continue;
      SaveTankBiggerAttToDic("hp", row.hp * 6);
      SaveTankBiggerAttToDic("defenWL", row.defenWL * 4);
      SaveTankBiggerAttToDic("defenYS", row.defenYS * 4);
    }
  if (s && s->dataWeaponM && s->dataWeaponM->Table && s->dataWeaponM->Table->Rows)
    for (const WeaponDataClass& row : *s->dataWeaponM->Table->Rows) {
      SaveWeaBiggerAttToDic("damageWL", row.damageWL, 20);
      SaveWeaBiggerAttToDic("damageYS", row.damageYS, 20);
    }
  // Attributes without a table column to scan get fixed marks. The "ratetime" of 1 passes through
  // the same inversion and stays 1, so one shot per second fills the bar.
  for (const auto& [key, v] : std::initializer_list<std::pair<const char*, float>>{
           {"_dodge", 0.5f}, {"_block", 0.8f}, {"upSkillDmg", 1}, {"upSkillZY", 1}, {"downSkillTime", 1},
           {"level", 500}, {"atkMe", 5}, {"ratetime", 1}, {"range", 35}, {"critP", 1}, {"critDamageP", 3},
           {"penetWLP", 0.7f}, {"penetYSP", 0.7f}, {"hitRateP", 1}})
    SaveTankBiggerAttToDic(key, v);
}

// Sets the bar to the share of the full mark: 1500 hp against 3000 gives 0.5. Hidden bars are left
// alone, so rows must be shown or hidden before this is called. An attribute without a mark gives
// an empty bar.
void UI_TankAttShow::SetSliderAtt(engine::Slider* slider, const std::string& attName, float att) const {
  if (!slider || !slider->gameObject()->activeInHierarchy()) return;
  auto it = dic_attName_Max.find(attName);
  slider->SetValue(it != dic_attName_Max.end() ? att / it->second : 0);
}

// Compares the current figure with the raw one and allows 0.2 percent either way, so float noise
// brings no colour. With a raw value of 1000, 998 to 1002 stays normal, 990 turns red and 1010
// green. For "_ratetime" the colours swap, as a shorter time is better.
void UI_TankAttShow::SetBattleAttColor(const std::string& attName, engine::Text* tx, float nowAtt) const {
  if (!tx) return;
  auto it = dicRawData_attName_att.find(attName);
  if (it == dicRawData_attName_att.end()) {
    tx->color = color_normal;
    return;
  }
  const float v = it->second;
  const bool shorterIsBetter = attName == "_ratetime";
  if (nowAtt < v * 0.998f)
    tx->color = shorterIsBetter ? color_green : color_red;
  else if (nowAtt > v * 1.002f)
    tx->color = shorterIsBetter ? color_red : color_green;
  else
    tx->color = color_normal;
}

// Shows a hero as it stands outside battle. Five dictionaries supply the bonuses: W from the
// weapon at the hero's soul level, L from level and quality, S from stars, U from soul and T from
// tech.
void UI_TankAttShow::SetShowTankAtt_Lobby(int tankLine) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->dataTankM || !s->dataWeaponM) return;
  if (tankLine < 0 || tankLine >= s->dataTankM->Count()) {
    engine::Debug::LogError("SetShowTankAtt_Lobby: no hero row " + std::to_string(tankLine));
    return;
  }
  // SetAllSkillIcon at the end looks up the hero's transfer by this key.
  selectChKey = tankLine;
  ReadyStoreAttSlider();
  const TankDataClass row = (*s->dataTankM)[tankLine];
  // A hero row can point at a weapon that is not in the table; reading on would go outside it.
  if (row.weaponLine < 0 || row.weaponLine >= s->dataWeaponM->Count()) {
    engine::Debug::LogError("SetShowTankAtt_Lobby: hero " + std::to_string(tankLine) + " has no weapon row " +
                            std::to_string(row.weaponLine));
    return;
  }
  const int level = s->Get_ChKey_Level(tankLine);
  const int star = s->Get_ChKey_Star(tankLine);
  SaveManager::AttDic W = s->GetNewWeaAttDic(row.weaponLine, s->GetSoulLevel(tankLine));
  SaveManager::AttDic L = s->AWGetLevelUpAtt(row, level, s->GetTankQuality(tankLine));
  SaveManager::AttDic S = s->AWGetStarUpAtt(row, star);
  SaveManager::AttDic U = s->AWGetSoulAtt(row, tankLine);
  SaveManager::AttDic T = s->AWGetTechLevelUpAtt(row);
  _lobby_UpSkillDmg = _lobby_UpSkillZY = _lobby_UpSkillEFP = 0;

  Put(att_roleNameText, LG::St(row.name));
  Put(att_level, std::to_string(level));

  // Flat bonuses are added first, then star and soul shares are summed into one factor: (500 + 100
  // + 50) * (1 + 0.2 + 0.1) = 845. The floor of 10 below holds for the text, while the bar takes
  // the value as computed.
  const int hp = Nearest((row.hp + At(W, "hp") + At(L, "hpUP") + At(T, "hpUP")) * (1 + At(S, "hpUP") + At(U, "hpUP")));
  const std::string hpText = std::to_string(std::max(hp, 10));
  Put(att_hp, hpText);
  Put(c_att_hp, hpText);

  // The halving for types 1 and 3 comes first, and the weapon's "ratetimeP" is then applied to the
  // halved time.
  const float r0 = GetRateTimeLobby((*s->dataWeaponM)[row.weaponLine].typeID, At(W, "ratetime"));
  const float r = GameManager::RateTimeFormula(r0, At(W, "ratetimeP"));
  const std::string rateText = Num(Check999(FloatFixLast(r, 2)));
  Put(att_rateTime, rateText);
  Put(c_att_rateTime, rateText);

  auto damage = [&](const char* key) {
    // Unlike hp, damage has no part from the hero's own row; it starts from the weapon.
    return Nearest((At(W, key) + At(L, key) + At(T, key)) * (1 + At(S, key) + At(U, key)));
  };
  // Both kinds are worked out although one row shows, since both bars are set further down and the
  // hidden one is skipped there.
  const int dw = damage("damageWL"), dy = damage("damageYS");
  // The hero's main damage kind decides which of the two rows is seen. The c_ bars are switched by
  // themselves, besides the rows of their texts.
  const bool elemental = row.zhu == ZhuDamage::YuanSu;
  ShowRow(c_att_damageWL.get(), !elemental);
  ShowRow(att_damageWL.get(), !elemental);
  ShowSelf(c_sl_damageWL.get(), !elemental);
  ShowRow(att_damageYS.get(), elemental);
  ShowRow(c_att_damageYS.get(), elemental);
  ShowSelf(c_sl_damageYS.get(), elemental);
  if (elemental) {
    Put(att_damageYS, std::to_string(std::max(dy, 0)));
    Put(c_att_damageYS, std::to_string(std::max(dy, 0)));
  } else {
    Put(att_damageWL, std::to_string(std::max(dw, 0)));
    Put(c_att_damageWL, std::to_string(std::max(dw, 0)));
  }

  // Heroes placed on the table show range where the others show hp, and their defence box is
  // hidden.
  const bool table = row.place == Place::Table;
  ShowRow(c_att_hp.get(), !table);
  if (box_defenAtts) box_defenAtts->SetActive(!table);
  ShowRow(c_att_range.get(), table);

  // Same pattern as hp, but without a tech bonus. Negative results are shown as they are.
  const int ew = Nearest((row.defenWL + At(L, "defenWLUP") + At(W, "defenWL")) *
                         (1 + At(S, "defenWLUP") + At(U, "defenWLUP")));
  const int ey = Nearest((row.defenYS + At(L, "defenYSUP") + At(W, "defenYS")) *
                         (1 + At(S, "defenYSUP") + At(U, "defenYSUP")));
  Put(att_defenWL, std::to_string(ew));
  Put(att_defenYS, std::to_string(ey));

  // Cut to three decimals before scaling, which leaves one decimal in the percentage: 0.1234
  // becomes 0.123 and reads 12.3%.
  const float crit = FloatFixLast(At(W, "critP"), 3);
  Put(att_crit, Num(crit * 100) + "%");
  // Truncated, not rounded: 175.7 reads 175.
  const float critDamage = At(W, "critDamageP") + 1.5f;
  // The weapon's bonus comes on top of a base of 1.5, so a bonus of 0.25 reads 175%.
  Put(att_critDamageP, std::to_string(static_cast<int>(critDamage * 100)) + "%");

  // The percentage bonus multiplies the weapon's own range: 10 with 0.2 gives 12.
  const float range = FloatFixLast(At(W, "range") * (At(W, "rangeP") + 1), 2);
  Put(att_range, Num(range));
  Put(c_att_range, Num(range));
  const int atkMe = std::max(row.atkMeCount, 0);
  Put(att_atkMeCount, std::to_string(atkMe));
  // Held as a whole percentage and shown without a sign. The bar divides it by 100 again and so
  // follows the rounded figure: 0.123 becomes 12 and then 0.12.
  const auto dodge = static_cast<std::int16_t>(Nearest((row._dodge + At(W, "dodgeP")) * 100));
  Put(att_dodge, std::to_string(dodge));
  Put(att_block, Num(FloatFixLast(At(W, "blockP") * 100, 1)) + "%");
  Put(att_penetWLP, Num(FloatFixLast(At(W, "penetWLP") * 100, 1)) + "%");
  Put(att_penetYSP, Num(FloatFixLast(At(W, "penetYSP") * 100, 1)) + "%");
  Put(att_upSkillDmg, OneDecimalPercent(_lobby_UpSkillDmg));
  Put(att_upSkillZY, OneDecimalPercent(_lobby_UpSkillZY));
  Put(att_downSkillTime, OneDecimalPercent(_lobby_UpSkillEFP));

  // The bars come after all the row switching above, because SetSliderAtt tests whether a bar is
  // visible at that moment.
  SetSliderAtt(sl_hp.get(), "hp", static_cast<float>(hp));
  SetSliderAtt(c_sl_hp.get(), "hp", static_cast<float>(hp));
  // Passed as shots per second to match the stored mark: a time of 1.25 gives 0.8.
  SetSliderAtt(sl_rateTime.get(), "ratetime", 1 / r);
  SetSliderAtt(c_sl_rateTime.get(), "ratetime", 1 / r);
  SetSliderAtt(sl_damageWL.get(), "damageWL", static_cast<float>(dw));
  SetSliderAtt(c_sl_damageWL.get(), "damageWL", static_cast<float>(dw));
  SetSliderAtt(sl_damageYS.get(), "damageYS", static_cast<float>(dy));
  SetSliderAtt(c_sl_damageYS.get(), "damageYS", static_cast<float>(dy));
  SetSliderAtt(sl_defenWL.get(), "defenWL", static_cast<float>(ew));
  SetSliderAtt(sl_defenYS.get(), "defenYS", static_cast<float>(ey));
  SetSliderAtt(sl_crit.get(), "critP", crit);
  SetSliderAtt(sl_critDamageP.get(), "critDamageP", critDamage);
  SetSliderAtt(sl_range.get(), "range", range);
  SetSliderAtt(c_sl_range.get(), "range", range);
  SetSliderAtt(sl_dodge.get(), "_dodge", dodge / 100.0f);
  SetSliderAtt(sl_hitrate.get(), "hitRateP", 1);
  SetSliderAtt(sl_block.get(), "_block", At(W, "blockP"));
  SetSliderAtt(sl_penetWLP.get(), "penetWLP", At(W, "penetWLP"));
  SetSliderAtt(sl_penetYSP.get(), "penetYSP", At(W, "penetYSP"));
  SetSliderAtt(sl_upSkillDmg.get(), "upSkillDmg", _lobby_UpSkillDmg);
  SetSliderAtt(sl_upSkillZY.get(), "upSkillZY", _lobby_UpSkillZY);
  SetSliderAtt(sl_downSkillTime.get(), "downSkillTime", _lobby_UpSkillEFP);
  SetSliderAtt(sl_atkMeCount.get(), "atkMe", static_cast<float>(atkMe));

  // Without a unit the skill text gets no battle bonuses and is put in the lobby's colours.
  SetAllSkillIcon(row, star, nullptr, nullptr);
}

// Finds which table and row describe the hero's skill, then fills both icons from it. The start is
// trigger1_ID in the ordinary table; a transferred hero uses the first entry of its transfer list
// in the transfer table instead.
void UI_TankAttShow::SetAllSkillIcon(const TankDataClass& tankData, int _star, const std::map<int, int>* talentDic,
                                     TankAI* tankAI) {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  std::shared_ptr<SkillTriggerDataClassObject> table = s->dataSkillTriggerM;
  std::string idText = std::to_string(tankData.trigger1_ID);
  if (selectChKey >= 0) {
    if (const std::string* tansfer = s->dic_ChKey_tansfer.Find(selectChKey)) {
      const auto steps = s->GetTansferList(selectChKey, *tansfer);
      if (steps && !steps->empty()) {
        table = s->dataSkillTriggerTansfer;
        idText = steps->front();
      } else {
        // With no list for the transfer, the hero keeps its ordinary skill.
        engine::Debug::LogError("该角色转职过，但该角色对应转职表格中无数据");
      }
    }
  }
  // Spaces go first, so that the comparison with "0" and the parsing below see the bare text.
  std::erase(idText, ' ');
  if (idText == "0") {
    ShowSelf(IconSkill1.get(), false);
    return;
  }
  if (idText.find('=') != std::string::npos) {
    // An '=' in front sends a transfer entry back to the ordinary table: "=12" means row 12 of
    // dataSkillTriggerM. The first character is what gets dropped, so the sign has to stand there.
    idText.erase(0, 1);
    table = s->dataSkillTriggerM;
  }
  const auto id = static_cast<std::int16_t>(SaveManager::ParseInt(idText));
  if (IconSkill1) SetSkillIcon(IconSkill1.get(), table, id, talentDic, _star, tankAI);
  if (IconSkill1_PT) SetSkillIcon(IconSkill1_PT.get(), table, id, talentDic, _star, tankAI);
}

// Shows one skill on one icon: picture, then description. The trigger id is used directly as a row
// index, not searched for.
void UI_TankAttShow::SetSkillIcon(engine::Image* skillIcon, const std::shared_ptr<SkillTriggerDataClassObject>& skillData,
                                  int _triggerID, const std::map<int, int>* talentDic, int _star, TankAI* tankAI) {
  if (!skillIcon || !skillData) return;
  // A trigger id the table lacks would throw in the middle of a battle frame.
  if (!skillData->Table || _triggerID < 0 || _triggerID >= skillData->Count()) {
    engine::Debug::LogError("SetSkillIcon: no skill trigger row " + std::to_string(_triggerID));
    skillIcon->gameObject()->SetActive(false);
    return;
  }
  skillIcon->gameObject()->SetActive(true);
  const SkillTriggerDataClass row = (*skillData)[_triggerID];
  // A name that is empty or "0", or a picture that cannot be loaded, leaves the sprite as it was;
  // the description is still updated.
  if (!row.icon.empty() && row.icon != "0" && BundleManager::me) {
    if (auto sprite = BundleManager::me->LoadHeadSpriteAB("icon/icon_skill", engine::text::Lower(row.icon) + ".png"))
      skillIcon->sprite = *sprite;
  }
  // Skill bonuses come from the live unit; in the lobby there is none and they count as 0.
  const float upDmg = tankAI ? tankAI->_upSkillDmgPDZBF + tankAI->_upSkillDmgP : 0.0f;
  const float upZY = tankAI ? tankAI->_upSkillZY : 0.0f;
  std::string des = UIManager::GetDescriptionWithoutTitle(
      UIManager::GetFixedSkillDes(LG::St(row.description), row, _star, talentDic, upDmg, upZY, tankAI, 0));
  if (!tankAI) des = UIManager::GetDescriptionToLobbyColor(des);
  // One static text serves all panels, so it holds the description set last.
  saveSkillDes = des;
  if (auto* tip = skillIcon->gameObject()->GetComponent<UI_Description>()) tip->des = des;
}

// Refreshes the panel from a unit in battle. Head, stars, talents, raw values and visible rows are
// redone when the hero differs from the last one shown; the figures are read anew on every call.
void UI_TankAttShow::SetShowTankAtt_Battle(const TankDataClass& tankData, TankAI* tankAI) {
  SaveManager* s = SaveManager::me;
  if (!tankAI || !s) return;
  bool changed = false;
  if (tankAI->chKey != selectChKey) {
    selectChKey = tankAI->chKey;
    // Applies the layout last chosen again, so a change of hero does not switch the mode.
    if (b_isMode2)
      InBattle_ToMode2();
    else
      InBattle_ToMode1();
    // A unit's key may have no row in the hero table; such a unit is shown with quality 0 instead
    // of being looked up.
    const bool known = s->dataTankM && s->dataTankM->Table && selectChKey >= 0 && selectChKey < s->dataTankM->Count();
    const int quality = known ? s->GetTankQuality(selectChKey) : 0;
    if (headIcon) headIcon->sprite = UIManager::GetRoleSprite_ChKey(selectChKey);
    if (headQuality) headQuality->sprite = UIManager::GetRoleQualityBGSprite(quality);
    if (headQuality_front) headQuality_front->sprite = UIManager::GetRoleQuality_C_Sprite(quality);
    if (UIManager::uiManager && starParent)
      UIManager::uiManager->ShowRoleStar(s->Get_ChKey_StarChips(selectChKey), quality, starParent.get());
    ShowTalentHead();
    // Emptied first, or an attribute the new unit lacks would be coloured against the former
    // hero's value.
    dicRawData_attName_att.clear();
    for (const auto& [name, v] : tankAI->dicSaveRaw_attName_att) dicRawData_attName_att[name] = v;
    TypeAttAtkHideShow(tankData);
    TypeAttPlaceHideShow(tankData);
    changed = true;
  }
  ShowSeasonEquips(tankAI, changed);
  // Season mode shows level 1 whatever level the hero has been saved with.
  _selectLevel = s->levelMode == LevelMode::Season ? 1 : s->Get_ChKey_Level(selectChKey);
  _selectStar = s->Get_ChKey_Star(selectChKey);
  Put(att_level, std::to_string(_selectLevel));

  const TankAI& u = *tankAI;
  // Writes a figure and colours it by the number behind it. The keys here start with an
  // underscore, as they look into the raw battle values and not into the bar marks.
  auto show = [this](const engine::Ref<engine::Text>& t, const char* key, float colourBy, const std::string& text) {
    Put(t, text);
    SetBattleAttColor(key, t.get(), colourBy);
  };
  const float hp = static_cast<float>(Nearest(u.AllHp()));
  show(att_hp, "_hp", hp, std::to_string(static_cast<int>(hp)));
  const float rate = Check999(FloatFixLast(GameManager::GetRateTime(u), 2));
  show(att_rateTime, "_ratetime", rate, Num(rate));
  // Team-wide bonuses join the unit's own and count for both kinds of damage.
  const float up = u._upDamageP + GameManager::_allTankDamageUp + GameManager::_frmAutoBattleAtkUp;
  // Percentages work on the base and not on the flat addition: a base of 100, an addition of 10
  // and bonuses of 0.2 + 0.1 give 140. The result never goes below 1.
  const float dw = static_cast<float>(std::max(1, Nearest(u._damageWL + u._damageWLAdd + u._damageWL * (up + u._upDamageWLP))));
  show(att_damageWL, "_damageWL", dw, Num(dw));
  const float dy = static_cast<float>(std::max(1, Nearest(u._damageYS + u._damageYSAdd + u._damageYS * (up + u._upDamageYSP))));
  show(att_damageYS, "_damageYS", dy, Num(dy));
  // Here the percentage is a share of the base too, so 50 with 0.2 gives 60; strong reductions
  // stop at 0.
  const int ew = std::max(0, Nearest(u._defenWL + u._defenWL * u._upDefenWLP));
  show(att_defenWL, "_defenWL", static_cast<float>(ew), std::to_string(ew));
  const int ey = std::max(0, Nearest(u._defenYS + u._defenYS * u._upDefenYSP));
  show(att_defenYS, "_defenYS", static_cast<float>(ey), std::to_string(ey));
  // The unit carries no crit multiplier of its own, so the crit shows as gained.
  const float crit = std::max(0.0f, u._crit + u._crit_Get);
  show(att_crit, "_crit", crit, OneDecimalPercent(crit));
  const float critDamage = std::max(0.0f, u._critDamageP + u._critDamageP_Get + u._critDamageP_wzyx);
  show(att_critDamageP, "_critDamageP", critDamage, OneDecimalPercent(critDamage));
  // Range is the radius of the unit's sphere, or 0 when it has none. The colour follows the exact
  // radius, the text one decimal of it.
  const engine::SphereCollider* sphere = u.RangeSphere();
  const float range = std::max(0.0f, sphere ? sphere->radius : 0.0f);
  show(att_range, "_range", range, Num(UIManager::FloatFixLast(range, 1)));
  show(att_atkMeCount, "_attackMeCount", static_cast<float>(u._attackMeCount), std::to_string(u._attackMeCount));
  const float dodge = u._dodge + u._upDodgeP;
  show(att_dodge, "_dodge", dodge, std::to_string(static_cast<std::int16_t>(Nearest(dodge * 100))));
  const float block = std::max(0.0f, u._block + u._upBlockP);
  show(att_block, "_block", block, OneDecimalPercent(block));
  const float skillDmg = u._upSkillDmgPDZBF + u._upSkillDmgP;
  show(att_upSkillDmg, "_upSkillDmg", skillDmg, OneDecimalPercent(skillDmg));
  show(att_upSkillZY, "_upSkillZY", u._upSkillZY, OneDecimalPercent(u._upSkillZY));
  const float skillTime = u._upSkillEFP + u._upSkillEFPJianHua + u._upSkillEFPXiaoLv;
  show(att_downSkillTime, "_upSkillEFP", skillTime, OneDecimalPercent(skillTime));

  SetAllSkillIcon(tankData, _selectStar, nullptr, tankAI);
  ShowGreenPoint(btnLevelUp.get(), u.ts_myLevelMark.get());
}

// Gathers the hero's filled talent slots and packs them to the front: lines -1, 7 and 4 put 7 on
// the first head and 4 on the second, and the third is hidden. At most three heads are used.
void UI_TankAttShow::ShowTalentHead() {
  SaveManager* s = SaveManager::me;
  std::vector<int> lines;
  if (s)
    if (const auto* slots = s->dic_ChKey_TalentIDs.Find(selectChKey))
      for (const auto& [slot, line] : *slots)
        if (line >= 0) lines.push_back(line);
  const bool haveTalents = s && s->dataTalent && s->dataTalent->Table;
  for (std::size_t k = 0; k < talent_heads.size() && k < 3; ++k) {
    engine::GameObject* slot = talent_heads[k].get();
    if (!slot) continue;
    if (k >= lines.size()) {
      // Hidden by scale, so the object stays active and the next hero can bring it back by
      // restoring the scale.
      slot->transform()->localScale = engine::Vector3::zero();
      continue;
    }
    slot->transform()->localScale = engine::Vector3::one();
    if (!haveTalents || lines[k] >= s->dataTalent->Count()) {
      engine::Debug::LogError("ShowTalentHead: no talent row " + std::to_string(lines[k]));
      continue;
    }
    // The picture sits on the second child; a head without one is left as it is.
    if (slot->transform()->childCount() < 2) continue;
    if (auto* icon = slot->transform()->GetChild(1)->gameObject()->GetComponent<engine::Image>())
      icon->sprite = engine::Sprite{(*s->dataTalent)[lines[k]].icon.name};
  }
}

// Shows the level-up badge while the unit's own level mark is on, and in XunHuan mode alone. A
// missing mark or player state hides it.
void UI_TankAttShow::ShowGreenPoint(engine::GameObject* btnLevelUp, const engine::Transform* ts_myLevelMark) {
  if (!btnLevelUp) return;
  engine::Transform* badge = btnLevelUp->transform()->Find("im_levelUp");
  if (!badge) return;
  const bool show = ts_myLevelMark && ts_myLevelMark->gameObject()->activeSelf() && SaveManager::me &&
                    SaveManager::me->levelMode == LevelMode::XunHuan;
  // Touches the object on a change only, as the battle panel calls this at every refresh.
  if (badge->gameObject()->activeSelf() != show) badge->gameObject()->SetActive(show);
}

void UI_TankAttShow::InBattle_ToMode1() { SetBattleLayout(false); }

void UI_TankAttShow::InBattle_ToMode2() { SetBattleLayout(true); }

// Both modes share a single skill box, which moves to the parent of the chosen mode; the
// backgrounds and attribute blocks are separate and just switch places.
void UI_TankAttShow::SetBattleLayout(bool mode2) {
  b_isMode2 = mode2;
  const engine::Ref<engine::Transform>& parent = mode2 ? ts_skillParent_2 : ts_skillParent_1;
  if (ts_battleSkillBox && parent) ts_battleSkillBox->SetParent(parent.get(), false);
  for (auto [go, shown] : {std::pair{&ts_bg_mode1, !mode2}, std::pair{&ts_attMode1, !mode2},
                           std::pair{&ts_bg_mode2, mode2}, std::pair{&ts_attMode2, mode2}})
    if (*go) (*go)->SetActive(shown);
}

// The damage row follows the hero's main kind, as in the lobby. It depends on the hero's row
// alone, so it runs when the hero changes and not at each refresh.
void UI_TankAttShow::TypeAttAtkHideShow(const TankDataClass& tankData) {
  const bool elemental = tankData.zhu == ZhuDamage::YuanSu;
  ShowRow(att_damageYS.get(), elemental);
  ShowRow(att_damageWL.get(), !elemental);
}

// Table heroes show range and the others hp; the defence rows are not touched in battle.
void UI_TankAttShow::TypeAttPlaceHideShow(const TankDataClass& tankData) {
  const bool table = tankData.place == Place::Table;
  ShowRow(att_hp.get(), !table);
  ShowRow(att_range.get(), table);
}

// Redraws up to three equipment slots, in Season and XunHuan modes, after an equipment change or a
// change of hero.
void UI_TankAttShow::ShowSeasonEquips(TankAI* tankAI, bool b_chChange) {
  const SaveManager* s = SaveManager::me;
  if (!tankAI || !s || (s->levelMode != LevelMode::Season && s->levelMode != LevelMode::XunHuan)) return;
  if (!(SeasonBox::b_equipOrUn || b_chChange)) return;
  // Consumes the signal so that the following refreshes skip the work. In other modes the method
  // has already returned and the signal stays raised.
  SeasonBox::b_equipOrUn = false;
  for (std::size_t k = 0; k < seasonEquips.size() && k < 3; ++k) {
    engine::GameObject* slot = seasonEquips[k].get();
    if (!slot) continue;
    SeasonBar* bar = k < tankAI->barList.size() ? tankAI->barList[k].get() : nullptr;
    // A unit with fewer bars than there are slots leaves the rest hidden.
    slot->SetActive(bar != nullptr);
    if (!bar) continue;
    if (engine::Transform* name = slot->transform()->Find("tx_attName"))
      if (auto* text = name->gameObject()->GetComponent<engine::Text>()) {
        // The slot's text is taken from the bar's own description and emptied when it has none, so
        // no text of a former bar remains.
        const auto* tip = bar->gameObject()->GetComponent<UI_Description>();
        text->SetText(tip ? tip->des : std::string());
      }
    if (engine::Transform* picture = slot->transform()->Find("Bar"))
      if (auto* image = picture->gameObject()->GetComponent<engine::Image>())
        if (const auto* look = bar->gameObject()->GetComponent<engine::Image>()) image->sprite = look->sprite;
  }
}
