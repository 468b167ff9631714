// The unit's stats from its enemy row, its first-activation set-up, the boss
// announcement and its hp bar.
#include "battle/enemies/EnemyAI.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/UI_HpSlider.h"
#include "data/ListText.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kBattlePool = "battlePool";
// Walking speed is the row's speed with a fixed half added.
constexpr float kSpeedShare = 0.5f;
// Growth per 1.0 of _levelUpPer: 120 percent of the row's hp and, below, 30 percent of its
// defence. Damage does not grow with the level.
constexpr float kHpPerLevelShare = 1.2f;
constexpr float kDefencePerLevelShare = 0.3f;
constexpr float kFirstHaloPulse = 0.45f;
// As long as the warning stays up, so the boss music starts when the warning ends.
constexpr float kBossMusicDelay = 8;
constexpr float kBossWarningLife = 8;
constexpr int kNameLabelChild = 3;
constexpr int kWhiteBarChild = 1;
const engine::Color32 kDeadColor{240, 77, 105, 255};
const engine::Color32 kBuyerColor{240, 160, 95, 255};

// JinJi bonus keys read by the reset.
enum JinJiKey { kJinJiHp = 0, kJinJiBurning = 2, kJinJiCorrosionBleed = 3, kJinJiDamage = 4, kJinJiSpeed = 5,
                // Each key is the index of a row in the JinJi table, as SetJinJiMaPaAttDic fills
                // it. Key 3 raises both the corrosion and the bleed resistance.
                kJinJiSlow = 6, kJinJiCrit = 7 };

// A missing key counts as 0, so the stat sums work without the JinJi table.
float Bonus(const engine::OrderedMap<int, float>& j, int key) {
  const float* v = j.Find(key);
  return v ? *v : 0;
}

// Rows write "0" or leave the text empty where there is no effect or projectile.
bool NoneText(const std::string& s) { return s.empty() || s == "0"; }
}  // namespace

// ---- first activation ----

void EnemyAI::Start() {
  // Enemies and minions share their template's materials: a shader the device
  // lacks is replaced there once, for every copy.
  UIManager::RereshMeshShader_FixOutLine_Shared(gameObject());
  if (model) {
    for (engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) meshRenderers.emplace_back(r);
    for (engine::SkinnedMeshRenderer* r : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
      skinnedMeshRenderers.emplace_back(r);
    myTransform = model->transform();
    _modelScale = model->transform()->localScale;
    // A full skeleton plays the skill animation for skill attacks.
    engine::Transform* bip = UIManager::GetChild(model->transform(), "Bip001");
    b_offOptimizeObj = bip && bip->childCount() > 1;
  }
  if (engine::Transform* s = UIManager::GetChild(transform(), "shadow")) {
    shadow = s;
    s->gameObject()->layer = gameObject()->layer;
  }
}

// ---- reset ----

void EnemyAI::ResetMe(int dataLine) {
  // Stats are written only after the collider is back and the routines and tweens of the last life
  // are stopped, so nothing old can act on the new values. The caller sets level, wave shares,
  // cut, mark and side beforehand.
  RestoreBoxCollider();
  StopMyAllCoroutine();
  KillModelTweens();

  const SaveManager* s = SaveManager::me;
  if (!s || !s->dataEnemyM || !s->dataEnemyM->Table) {
    engine::Debug::LogError("EnemyAI.ResetMe: the enemy table is not loaded");
    return;
  }
  _dataLine = dataLine;
  const EnemyDataClass r = (*s->dataEnemyM)[dataLine];
  receviedData = r;
  atkTarget = r.atkTarget;
  atkMode = r.atkMode;
  // A row value of 0.1 at level 5 gives 0.5, which ApplyRowStats turns into shares of hp and
  // defence.
  _levelUpPer = r._levelUpPer * static_cast<float>(_level);
  if (!NoneText(r.buffEffect) && GameManager::B_BattleDoingToNextNewLevel()) ReuseAlwaysHaloEffect(r.buffEffect);
  ApplyRowStats(r);
  // Melee rows name no projectile ("0"): nothing to look up.
  if (!bullet && !NoneText(r.bulletPrefab)) bullet = UIManager::GetBulletPrefab(r.bulletPrefab);

  // Set before CreatHpSlider, which leaves only a boss's bar visible from the start.
  thisIsBoss = r.isBoss;
  if (thisIsBoss) BossShow();
  b_isSuperBoss = r.isSuperBoss;
  enemyType = r.type;
  CreatHpSlider();
  if (haveGoldEffect) engine::Object::Destroy(haveGoldEffect.get());
  haveGoldEffect = nullptr;
  // The old skill state is cleared before the three skills are read; their ids come from
  // ApplyRowStats above.
  ResetSkillState();
  GetSkill(_skillID1);
  GetSkill(_skillID2);
  GetSkill(_skillID3);
  Play_Audio(awakeAudio.get());
  ForceResetColorText();
  RestColor();
  // Has to follow CreatHpSlider, which calls DeadSetHpSlider and so switches this anchor off.
  if (hpPosition) hpPosition->gameObject()->SetActive(true);

  _checkLife = 0;
  _snatchSupplyHome = 0;
  b_iAmDead = false;
  b_iAmHide = true;
  _autoTime = _triggerTime * 0.5f;
  b_superKuangHuaOver = false;
  rateCutLogged_ = false;
  ResetPresentation();

  // A new object skips the clean-up below. A reused one still carries the targets, debuffs and
  // place of its last life, so these are cleared and it returns to its first waypoint.
  if (firstCreat) {
    // The spawner places a new object itself.
    firstCreat = false;
    return;
  }
  if (shadow) shadow->gameObject()->SetActive(true);
  deBuffList.clear();
  ResetGetPont();
  targetlist.clear();
  listTank.clear();
  ClearAllDebuff();
  _index = 0;
  if (!waypoints.empty()) transform()->SetPosition(waypoints[0]->position());
}

void EnemyAI::ApplyRowStats(const EnemyDataClass& r) {
  const engine::OrderedMap<int, float> j = SetJinJiMaPaAttDic();
  // The cut lowers defence and damage but not hp: 0.2 leaves 80 percent of both.
  const float cut = 1 - _cutDamage;
  // The shares are added together, not multiplied. A row hp of 1000 with wave 0.5, _levelUpPer 0.5
  // and no bonus gives 1000 * (0.5 + 1.6) = 2100.
  _hp = _allhp = r._hp * (_hpUp_frmWave + (1 + kHpPerLevelShare * _levelUpPer) + Bonus(j, kJinJiHp));
  // With the same numbers the share is 0.5 + 0.15 + 1 = 1.65, so a row defence of 100 becomes 165,
  // or 132 after a cut of 0.2.
  const float defenceShare = _defenUp_frmWave + kDefencePerLevelShare * _levelUpPer + 1;
  _defenWL = _saveDefenWL = r._defenWL * defenceShare * cut;
  _defenYS = _saveDefenYS = r._defenYS * defenceShare * cut;
  const float damageShare = _damageUp_frmWave + 1 + Bonus(j, kJinJiDamage);
  _damageWL = _saveDamageWL = r._damageWL * damageShare * cut;
  _damageYS = _saveDamageYS = r._damageYS * damageShare * cut;
  _defenWLPer = r._defenWLPer;
  _defenYSPer = r._defenYSPer;
  _defenDianCiP = r._defenDianCiP;
  _defenReNengP = r._defenReNengP;
  _defenCritP = r._defenCritP + Bonus(j, kJinJiCrit);
  _defenFushiP = r._defenFushiP + Bonus(j, kJinJiCorrosionBleed);
  _defenBurningP = r._defenBurningP + Bonus(j, kJinJiBurning);
  _defenSlowP = r._defenSlowP + Bonus(j, kJinJiSlow);
  _defenBleedP = r._defenBleedP + Bonus(j, kJinJiCorrosionBleed);
  _ratetime = r._rateTime;
  _timhalo = kFirstHaloPulse;
  zhuDamage = r.zhuDamage;
  runMode = r.runMode;
  _hitRate = r._hitRate;
  _range = r._range;
  // A row speed of 2 with a bonus of 0.2 gives 2 * 1.7 = 3.4. _saveSpeed stays as the base that
  // slows are taken from and that is restored when they end.
  _speed = _saveSpeed = r._moveSpeed * (Bonus(j, kJinJiSpeed) + 1 + kSpeedShare);
  _skillID1 = r._skillID1;
  _skillID2 = r._skillID2;
  _skillID3 = r._skillID3;
  _timer = _ratetime;
}

void EnemyAI::ResetPresentation() {
  if (!animator && model) animator = model->GetComponentInChildren<engine::Animator>(true);
  // Undoes what BlockMinus did when the last block broke: the swapped controller here and the
  // shrunken part below.
  if (animator && saveOriginAni) animator->SetController(*saveOriginAni);
  if (changeScaleZero) changeScaleZero->localScale = engine::Vector3::one();
  if (haloEffect && GameManager::B_BattleDoingToNextNewLevel()) haloEffect->SetActive(true);
  if (animator) animator->SetTrigger("Run");
  // A flight or push may have been cut short with the model off its place.
  if (model) model->transform()->localPosition = engine::Vector3::zero();
}

engine::OrderedMap<int, float> EnemyAI::SetJinJiMaPaAttDic() const {
  engine::OrderedMap<int, float> out;
  const SaveManager* s = SaveManager::me;
  if (!s || !s->dataJinJiAtt_Map || !s->dataJinJiAtt_Map->Table || !s->dataJinJiAtt_Map->Table->Rows) return out;
  const auto& rows = *s->dataJinJiAtt_Map->Table->Rows;
  const bool jinji = s->levelMode == LevelMode::JinJi;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool chosen = jinji && static_cast<int>(i) == s->_jinji_sceneType;
    // Every row gets an entry, but only the row of the current scene in JinJi mode has a value.
    // Scene type 4 with the text 0.3 adds 0.3 to the damage share and nothing else.
    out[static_cast<int>(i)] = chosen ? ListText::FloatOr0(rows[i].string0) : 0;
  }
  return out;
}

// The first call with a collider remembers its centre and size, known by both still being zero. If
// the collider is later gone, a new one is built from those values.
void EnemyAI::RestoreBoxCollider() {
  auto* box = GetComponent<engine::BoxCollider>();
  if (!box) {
    box = gameObject()->AddComponent<engine::BoxCollider>();
    box->center = myBoxCenter;
    box->size = myBoxSize;
    DestroyPoolObject(false);
  } else if (myBoxCenter == engine::Vector3::zero() && myBoxSize == engine::Vector3::zero()) {
    myBoxCenter = box->center;
    myBoxSize = box->size;
  }
  box->SetEnabled(true);
  myBox = box;
}

engine::BoxCollider* EnemyAI::MyBox() const {
  // The cached collider is used once a reset has stored it; before that it is looked up.
  if (myBox) return myBox.get();
  return GetComponent<engine::BoxCollider>();
}

void EnemyAI::OnDespawned(platform::SpawnPool& pool) {
  (void)pool;
  // These are the values a spawner hands over before ResetMe. Clearing them here keeps the next
  // user of the pooled object from inheriting a level, wave share, mark or side.
  _cutDamage = 0;
  _nameMark = 0;
  _level = 0;
  _hpUp_frmWave = _damageUp_frmWave = _defenUp_frmWave = 0;
  b_needCheckLifeTime = false;
  iAmEbase = false;
}

// ---- boss announcement ----

void EnemyAI::BossShow() {
  if (iAmEbase) return;
  // The boss effect appears even where no warning is needed; only the warning and the music depend
  // on the check below.
  CreatEffect("Effect/EF_buff_isBOSS", kLastingLife, hpPosition.get(), false);
  if (GameManager::NotNeedBossWarning()) return;
  if (GameManager::gameManager) GameManager::gameManager->CallWarning(LG::St("L_b_weixmogo"), kBossWarningLife, 0);
  // A routine of the unit: death, arrival and reset stop it with the others.
  co_bossMusic_ = StartCoroutine(GoBossMusicIE());
}

engine::Routine EnemyAI::GoBossMusicIE() {
  co_await engine::WaitForSeconds(kBossMusicDelay);
  Play_Audio(awakeAudio.get());
  if (AudioControl::me) AudioControl::me->GoBossMusic();
}

// ---- hp bar ----

void EnemyAI::CreatHpSlider() {
  GameManager* gm = GameManager::gameManager;
  platform::SpawnPool* pool = platform::PoolManager::Get(kBattlePool);
  if (!gm || !gm->hpSlider || !pool) return;
  // A reset without a departure in between must not leave the old bar behind.
  DeadSetHpSlider();
  // The two sides keep their bars under separate parents.
  engine::Transform* box = iAmEbase ? gm->bloodBoxEnemy.get() : gm->bloodBox.get();
  engine::Transform* bar = pool->Spawn(gm->hpSlider, box);
  if (!bar) return;
  auto* ui = bar->GetComponent<UI_HpSlider>();
  if (ui) ui->BloodChangeToReset();
  bar->SetParent(box, false);
  // The bar waits at this spot until HPSliderMoveMe, which acts only on an active bar, places it
  // over the unit.
  bar->SetPosition(gm->moveTo5000);
  if (bar->childCount() > kNameLabelChild) {
    engine::Transform* label = bar->GetChild(kNameLabelChild);
    auto* text = label->GetComponent<engine::Text>();
    const bool shown = _nameMark == 1 || _nameMark == 2;
    // Switched both ways, because a pooled bar may still show the label of its last owner. Only
    // marks 1 and 2 have a text.
    label->gameObject()->SetActive(shown);
    if (shown && text) {
      text->SetText(_nameMark == 1 ? deadMark : buyerMark);
      text->color = _nameMark == 1 ? kDeadColor : kBuyerColor;
    }
  }
  bar->SetAsFirstSibling();
  hpSlider = bar->GetComponent<engine::Slider>();
  // A reused bar still holds its last value, so both bars start again from full.
  if (hpSlider) hpSlider->SetValueWithoutNotify(1);
  whiteSlider = nullptr;
  if (bar->childCount() > kWhiteBarChild) whiteSlider = bar->GetChild(kWhiteBarChild)->GetComponent<engine::Slider>();
  if (whiteSlider) whiteSlider->SetValueWithoutNotify(1);
  if (ui) ui->BloodChangeToReset();
  // A boss's bar stays shown; the others wait for the first hit.
  bar->gameObject()->SetActive(thisIsBoss);
}
