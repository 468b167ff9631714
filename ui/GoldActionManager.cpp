/*
 * Launches the reward flights of the UI. Screens call static actions that Awake binds to this
 * instance and OnDestroy empties. A counted gain passes through GetDataAndGoAction to GoAction,
 * which picks a position set, sends out cached pieces and starts a coroutine for the landing
 * effect and sound. Large boxes and cards are fresh copies instead, each moved by a tween and
 * destroyed by its own coroutine. Two busy flags, shared by overlapping gains, decide which
 * position set and piece cache the next gain gets.
 */
#include "ui/GoldActionManager.h"

#include <algorithm>
#include <cmath>

#include "data/ItemDataClass.h"
#include "data/TankDataClass.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/tween/Tween.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/GoldAction.h"
#include "ui/UIManager.h"

namespace {

constexpr float kPortraitBigScale = 2.5f;
constexpr float kEffectPad = 0.32f;
constexpr float kBigFlyTime = 2.0f;
constexpr float kCardNear = 0.45f;
constexpr int kFlySound = 7;
constexpr int kBoxIcon = 14;

// The actions are static and hold state beyond one manager's life, so they are also registered
// here to be emptied with the rest of the process state. A new static action belongs in this list,
// in Awake and in OnDestroy.
const bool kRegistered = engine::ProcessState::Register([] {
  GoldActionManager::Action_ShowCurrency = nullptr;
  GoldActionManager::Action_ShowOnlyOneItem = nullptr;
  GoldActionManager::Action_ShowOnlyOneCard = nullptr;
  GoldActionManager::Action_ShowDIYItem = nullptr;
});

// The cast relies on the object being created with a RectTransform as its transform.
engine::GameObject* UiNode(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(size);
  return go;
}

// Raycasts are turned off so that a picture in flight does not take clicks meant for the controls
// under it.
engine::Image* Picture(engine::GameObject* go, const std::string& sprite) {
  auto* img = go->AddComponent<engine::Image>();
  img->raycastTarget = false;
  img->sprite = engine::Sprite{sprite, sprite, 0, 0};
  return img;
}

// The gold picture sits on the root and is final: GoAction does not replace the icon of pieces
// made from goldObj.
const bool kGold = engine::Templates::Register(GoldActionManager::kGoldBuilder,
                                               [](const engine::Template& t, engine::Transform* parent) {
                                                 auto* go = UiNode(t.name, parent, {60, 60});
                                                 Picture(go, "icon_gold");
                                                 go->AddComponent<GoldAction>();
                                                 return go;
                                               });
// The diamond picture is only a starting value. GoAction finds the Image in the child and gives it
// the icon of the item being shown, so one template serves the other items too.
const bool kPiece = engine::Templates::Register(GoldActionManager::kPieceBuilder,
                                                [](const engine::Template& t, engine::Transform* parent) {
                                                  auto* go = UiNode(t.name, parent, {60, 60});
                                                  Picture(UiNode("icon", go->transform(), {60, 60}), "icon_diamond");
                                                  go->AddComponent<GoldAction>();
                                                  return go;
                                                });
// The sprite is left empty because StartDIYItemActionIE fills it for each flight. There is no
// GoldAction, as that coroutine moves the box itself.
const bool kBox = engine::Templates::Register(GoldActionManager::kBoxBuilder,
                                              [](const engine::Template& t, engine::Transform* parent) {
                                                auto* go = UiNode(t.name, parent, {120, 120});
                                                Picture(go, "");
                                                return go;
                                              });
// The order of the three children matters: StartNextCardActionIE assigns its sprites by child
// index, so qualityA, head and qualityC must stay first, second and third.
const bool kCard = engine::Templates::Register(GoldActionManager::kCardBuilder,
                                               [](const engine::Template& t, engine::Transform* parent) {
                                                 auto* go = UiNode(t.name, parent, {160, 220});
                                                 Picture(UiNode("qualityA", go->transform(), {160, 220}), "");
                                                 Picture(UiNode("head", go->transform(), {140, 200}), "");
                                                 Picture(UiNode("qualityC", go->transform(), {160, 220}), "");
                                                 return go;
                                               });

// Gives an empty name while the item table is not there or for a negative id, so callers can pass
// the result on without checking the save first.
std::string ItemIcon(int itemLine) {
  if (!SaveManager::me || !SaveManager::me->dataItemM || itemLine < 0) return {};
  return (*SaveManager::me->dataItemM)[itemLine].icon.name;
}

void Sound(const std::string& name) {
  if (AudioControl::me) AudioControl::me->GoGUIAudio(name);
}

void SoundNumber(int n) {
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(n);
}

// An unset point counts as the world origin, so a flight can still start in a scene that lacks it.
engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& t) {
  return t ? t->position() : engine::Vector3(0, 0, 0);
}

void RebackTimeScale() {
  if (UIManager::uiManager) UIManager::uiManager->RebackTimeScale();
}

}  // namespace

void GoldActionManager::Awake() {
  // The lambdas capture a Ref and test it on each call, so an action that fires after this manager
  // is destroyed does nothing. With several managers, the last one to run Awake receives the
  // calls.
  engine::Ref<GoldActionManager> self(this);
  Action_ShowCurrency = std::function<void()>([self] {
    if (self) self->ShowCurrencyAction();
  });
  Action_ShowOnlyOneItem = std::function<void(int, int, engine::Vector2)>([self](int id, int n, engine::Vector2 p) {
    if (self) self->ShowOnlyOneItemAction(id, n, p);
  });
  Action_ShowOnlyOneCard = std::function<void(int)>([self](int key) {
    if (self) self->StartNextCardAction(key);
  });
  Action_ShowDIYItem = std::function<void(int, int, engine::Vector2)>([self](int id, int n, engine::Vector2 p) {
    if (self) self->DIYItemAction(id, n, p);
  });
}

// Gold and diamond pieces get the outline fix once, when each is first made.
void GoldActionManager::Start() {
  EnsureTemplates();
  // middlePoint stands for the whole layout: when the scene sets it, no default points are built,
  // so such a scene has to supply the other points, sets and effects as well.
  if (!middlePoint) BuildDefaultLayout();
}

void GoldActionManager::BuildDefaultLayout() {
  auto point = [this](const std::string& name, engine::Vector2 at) {
    engine::GameObject* go = UiNode(name, transform(), {10, 10});
    static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition(at);
    return go->transform();
  };
  middlePoint = point("middlePoint", {0, 0});
  end_goldPoint = point("end_goldPoint", {-800, 500});
  end_diamondPoint = point("end_diamondPoint", {-640, 500});
  end_beerPoint = point("end_beerPoint", {-320, 500});
  end_enemyRandomBoxPoint = point("end_enemyRandomBoxPoint", {700, 300});
  end_boxPoint = point("end_boxPoint", {800, -450});
  // Each set scatters its pieces on a ring; a position's name is its stagger number.
  const char* sets[] = {"pos_gold", "pos_diamond", "pos_other"};
  // The order of lists must match the order of sets, since one index picks both the parent's name
  // and the vector to fill.
  std::vector<engine::Ref<engine::Transform>>* lists[] = {&pos_gold, &pos_diamond, &pos_other};
  for (int set = 0; set < 3; ++set) {
    engine::GameObject* parent = UiNode(sets[set], transform(), {0, 0});
    lists[set]->clear();
    for (int k = 0; k < kMaxPieces; ++k) {
      // Piece k gets an even share of the circle and one of three radii. For k = 5 the angle is a
      // quarter turn and the radius 120 + 40 * 2 = 200, which puts the position at about (0, 200).
      const float a = 6.2831853f * static_cast<float>(k) / kMaxPieces;
      const float r = 120.0f + 40.0f * static_cast<float>(k % 3);
      // GoldAction::ActionMe parses this name back into a number, so it has to stay a plain
      // integer. Position 0 gets no extra delay and higher numbers get more.
      engine::GameObject* go = UiNode(std::to_string(k), parent->transform(), {10, 10});
      static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition({r * std::cos(a), r * std::sin(a)});
      lists[set]->emplace_back(go->transform());
    }
  }
  for (auto* effect : {&effect_gold, &effect_diamond}) {
    engine::GameObject* go = UiNode(effect == &effect_gold ? "effect_gold" : "effect_diamond", transform(), {10, 10});
    // The particle system goes on a child because ON_Effect and OFF_Effect look through the
    // effect's children and not at the effect object itself.
    engine::GameObject::Create<engine::RectTransform>("sparks", go->transform())->AddComponent<engine::ParticleSystem>();
    go->SetActive(false);
    *effect = go->transform();
  }
}

void GoldActionManager::OnDestroy() {
  Action_ShowCurrency = nullptr;
  Action_ShowOnlyOneItem = nullptr;
  Action_ShowOnlyOneCard = nullptr;
  Action_ShowDIYItem = nullptr;
}

// Fills only the templates that are still empty, so those set by the scene are kept. It is called
// again before pieces are made, which lets a flight asked for before Start find its templates.
void GoldActionManager::EnsureTemplates() {
  if (!goldObj) goldObj = engine::Templates::Make("goldObj", kGoldBuilder);
  if (!diamondObj) diamondObj = engine::Templates::Make("diamondObj", kPieceBuilder);
  if (!boxObj) boxObj = engine::Templates::Make("boxObj", kBoxBuilder);
  if (!carObj) carObj = engine::Templates::Make("carObj", kCardBuilder);
}

// The result is null when the chosen point is not set, so callers test it. An id without a case of
// its own goes to the box point.
engine::Transform* GoldActionManager::EndPoint_OneItem(int itemLine) const {
  switch (itemLine) {
    case 1: return end_goldPoint.get();
    case 20: return end_diamondPoint.get();
    case 50: return end_beerPoint.get();
    case 55:
    case 56:
    case 57: return end_enemyRandomBoxPoint.get();
    default: return end_boxPoint.get();
  }
}

engine::Transform* GoldActionManager::StartPoint_OneItem(int) const { return middlePoint.get(); }

void GoldActionManager::ShowOnlyOneItemAction(int itemLine, int _addCount, engine::Vector2) {
  GetDataAndGoAction(itemLine, _addCount);
}

void GoldActionManager::GetDataAndGoAction(int itemLine, int _addCount) {
  // A zero or negative count starts neither a flight nor a sound.
  if (_addCount <= 0) return;
  GoAction(itemLine, _addCount);
  Sound("coin_start");
}

// Returns the piece kept under index k, or makes and keeps a new one when there is none or the
// kept object has been destroyed. Each cache therefore holds at most one piece per position, and
// pieces are reused from flight to flight.
engine::GameObject* GoldActionManager::Piece(engine::OrderedMap<int, engine::Ref<engine::GameObject>>& cache, int k,
                                             const engine::Asset<engine::Template>& tmpl) {
  if (engine::Ref<engine::GameObject>* kept = cache.Find(k); kept && *kept) return kept->get();
  engine::GameObject* piece = engine::Templates::Instantiate(tmpl, transform());
  if (!piece) return nullptr;
  UIManager::RereshMeshShader_PBSOutLine_NoShared(piece);
  // GoAction calls ActionMe on this component without a null check, so a scene template that lacks
  // it gets it here.
  if (!piece->GetComponent<GoldAction>()) piece->AddComponent<GoldAction>();
  cache[k] = piece;
  return piece;
}

void GoldActionManager::GoAction(int itemLine, int _addCount) {
  EnsureTemplates();
  engine::Transform* end = EndPoint_OneItem(itemLine);
  const float ts = engine::Time::timeScale();
  std::vector<engine::Ref<engine::Transform>>* set;
  engine::OrderedMap<int, engine::Ref<engine::GameObject>>* cache;
  const engine::Asset<engine::Template>* tmpl = &diamondObj;
  bool withIcon = true;
  // Gold takes its own set if that is free. Any other item, or gold while its set is busy, takes
  // the diamond set, and pos_other serves when that is busy too. For example, a second gold gain
  // right after the first flies from the diamond set with the item's icon. pos_other has no busy
  // flag, so a further gain there restarts pieces still in the air.
  if (itemLine == 1 && !b_posCoinDoing) {
    set = &pos_gold;
    cache = &dic_saveGold;
    tmpl = &goldObj;
    withIcon = false;
    b_posCoinDoing = true;
    StartCoroutine(FlyOverSetBoolCoin(ts));
  } else if (!b_posDiamondDoing) {
    set = &pos_diamond;
    cache = &dic_saveDiamond;
    b_posDiamondDoing = true;
    StartCoroutine(FlyOverSetBoolDia(ts));
  } else {
    set = &pos_other;
    cache = &dic_saveOthers;
  }
  const std::string icon = withIcon ? ItemIcon(itemLine) : std::string();
  // One piece stands for one unit only up to the cap: a gain of 3 shows 3 pieces, a gain of 500
  // shows 20.
  const int n = std::min(_addCount, kMaxPieces);
  if (static_cast<int>(set->size()) < n)
    engine::Debug::LogError("飞行位置不足：" + std::to_string(set->size()) + " < " + std::to_string(n));
  // The second bound keeps the index inside a set that is too short. The gain then shows fewer
  // pieces after the error is logged.
  for (int k = 0; k < n && k < static_cast<int>(set->size()); ++k) {
    engine::GameObject* piece = Piece(*cache, k, *tmpl);
    if (!piece) continue;
    if (!piece->activeSelf()) piece->SetActive(true);
    // The icon is set on each flight because a cached piece may still show the item of an earlier
    // gain. The kind of template tells nothing about the item here.
    if (withIcon)
      if (auto* img = piece->GetComponentInChildren<engine::Image>(true)) img->sprite = engine::Sprite{icon, icon, 0, 0};
    const float moveTime = engine::Random::Range(_moveTime_min, _moveTime_max);
    const float scaleTime = engine::Random::Range(_scaleTime_min, _scaleTime_max);
    const float startScale = engine::Random::Range(_startScale_min, _startScale_max);
    piece->GetComponent<GoldAction>()->ActionMe(scaleTime, startScale, moveTime, k, PositionOf(middlePoint),
                                                (*set)[static_cast<std::size_t>(k)].get(),
                                                end ? end->position() : engine::Vector3(0, 0, 0), _addWaitTime,
                                                _flyTime);
  }
  // The full count is passed, not the capped one, as it picks the landing sound.
  StartCoroutine(CallEffect(itemLine, _addCount));
}

// Clears any effect still showing, waits for the landing, plays effect and sound, and clears again
// after 2 seconds of game time. At time scale 2 the first wait is (0.4 + 0.32) * 2 = 1.44 game
// seconds, or 0.72 real ones. A count of 1 plays coin_once, 2 to 4 coin_endLittle, and 5 or more
// coin_end.
engine::Routine GoldActionManager::CallEffect(int itemLine, int _count) {
  StopAllEffect();
  co_await engine::WaitForSeconds((_flyTime + kEffectPad) * engine::Time::timeScale());
  ON_Effect(itemLine);
  Sound(_count <= 1 ? "coin_once" : _count <= 4 ? "coin_endLittle" : "coin_end");
  co_await engine::WaitForSeconds(2);
  StopAllEffect();
}

engine::Routine GoldActionManager::FlyOverSetBoolCoin(float ts) {
  co_await engine::WaitForSeconds((_flyTime + kEffectPad) * ts + 1);
  b_posCoinDoing = false;
}

engine::Routine GoldActionManager::FlyOverSetBoolDia(float ts) {
  co_await engine::WaitForSeconds((_flyTime + kEffectPad) * ts + 1);
  b_posDiamondDoing = false;
}

void GoldActionManager::ON_Effect(int item) {
  // Only items 1 and 20 have a landing effect. Any other item just clears what is showing.
  if (item != 1 && item != 20) {
    StopAllEffect();
    return;
  }
  engine::Transform* effect = (item == 1 ? effect_gold : effect_diamond).get();
  if (!effect) return;
  effect->gameObject()->SetActive(true);
  for (engine::Transform* child : effect->children()) {
    auto* ps = child->gameObject()->GetComponent<engine::ParticleSystem>();
    if (!ps) continue;
    ps->main.playOnAwake = true;
    // Looping is switched off so the burst plays once per landing, and a system that is already
    // playing is not started again.
    ps->main.loop = false;
    if (!ps->isPlaying()) ps->Play();
  }
}

// Unlike ON_Effect, this treats any item but 1 as the diamond effect, so the two calls in
// StopAllEffect cover both.
void GoldActionManager::OFF_Effect(int item) {
  engine::Transform* effect = (item == 1 ? effect_gold : effect_diamond).get();
  if (!effect) return;
  for (engine::Transform* child : effect->children()) {
    auto* ps = child->gameObject()->GetComponent<engine::ParticleSystem>();
    if (!ps) continue;
    ps->main.loop = false;
    if (ps->isPlaying()) ps->Stop();
  }
  effect->gameObject()->SetActive(false);
}

void GoldActionManager::StopAllEffect() {
  OFF_Effect(1);
  OFF_Effect(20);
}

// ---- queued gains ----

void GoldActionManager::ShowCurrencyAction() {
  // The two routines are started separately, so queued items do not wait for the box flight.
  StartCoroutine(ShowDelayItems());
  StartCoroutine(ShowDelayBoxes());
}

engine::Routine GoldActionManager::ShowDelayItems() {
  SaveManager* save = SaveManager::me;
  if (!save || save->dic_delayItemShow.empty()) co_return;
  // The loop runs over a copy, so nothing that happens to the saved map while flights start can
  // disturb the iteration. The map is emptied afterwards so that the next call does not show the
  // same gains again.
  const auto snapshot = save->dic_delayItemShow;
  for (const auto& [id, count] : snapshot) GetDataAndGoAction(id, count);
  save->dic_delayItemShow = {};
}

engine::Routine GoldActionManager::ShowDelayBoxes() {
  SaveManager* save = SaveManager::me;
  if (!save || save->dic_delayBoxShow.empty()) co_return;
  // Read before the first wait, because the map may change while the box flies. One box stands for
  // the whole queue, however many entries it has, and several entries only add a second of
  // waiting.
  const bool more = save->dic_delayBoxShow.size() > 1;
  co_await StartDIYItemActionIE(kBoxIcon, {0, 0}, true);
  if (more) co_await engine::WaitForSeconds(1);
  // The singleton is looked up again, since the save manager may have gone during the waits and
  // the earlier pointer would then dangle.
  if (SaveManager::me) SaveManager::me->dic_delayBoxShow = {};
  RebackTimeScale();
}

// ---- single pieces ----

engine::GameObject* GoldActionManager::BigPiece(const engine::Asset<engine::Template>& tmpl) {
  EnsureTemplates();
  engine::GameObject* go = engine::Templates::Instantiate(tmpl, transform());
  if (!go) return nullptr;
  if (!go->activeSelf()) go->SetActive(true);
  const float s = UIManager::b_saveFlipIsPortrait ? kPortraitBigScale : 1.0f;
  go->transform()->localScale = engine::Vector3(s, s, s);
  return go;
}

void GoldActionManager::DIYItemAction(int itemLine, int, engine::Vector2 startPos) {
  StartCoroutine(StartDIYItemActionIE(itemLine, startPos, false));
}

// The flight has no punch of its own: none is set up for the large piece. A queued box
// starts at the manager's own place, silently, and its queue restores the speed.
engine::Routine GoldActionManager::StartDIYItemActionIE(int itemLine, engine::Vector2 startPos, bool queuedBox) {
  const float ts = engine::Time::timeScale();
  // Held through a Ref because the object may be destroyed elsewhere during the wait, which the
  // test after the wait then notices.
  engine::Ref<engine::GameObject> go(BigPiece(boxObj));
  if (!go) co_return;
  if (auto* img = go->GetComponentInChildren<engine::Image>(true)) {
    const std::string icon = ItemIcon(itemLine);
    img->sprite = engine::Sprite{icon, icon, 0, 0};
  }
  if (!queuedBox) SoundNumber(kFlySound);
  // A start position of exactly (0, 0) means that none was given, and the piece then starts at the
  // start point. A queued box uses the local position instead, which places it on the manager.
  if (queuedBox) go->transform()->localPosition = engine::Vector3(0, 0, 0);
  else if (startPos.x != 0 || startPos.y != 0) go->transform()->SetPosition({startPos.x, startPos.y, 0});
  else go->transform()->SetPosition(StartPoint_OneItem(itemLine) ? StartPoint_OneItem(itemLine)->position()
                                                                 : engine::Vector3(0, 0, 0));
  if (engine::Transform* end = EndPoint_OneItem(itemLine))
    platform::DOMove(go->transform(), end->position(), kBigFlyTime);
  // This wait, not the tween, ends the flight. At ts 1 the box disappears after 1 of the tween's 2
  // seconds, at ts 2 after both.
  co_await engine::WaitForSeconds(ts);
  if (go) {
    go->SetActive(false);
    engine::Object::Destroy(go.get());
  }
  if (!queuedBox) RebackTimeScale();
}

void GoldActionManager::StartNextCardAction(int _chKey) { StartCoroutine(StartNextCardActionIE(_chKey)); }

// The card ends near the box point, or when its flight has ended, as the point may have
// moved away meanwhile.
engine::Routine GoldActionManager::StartNextCardActionIE(int _chKey) {
  if (!SaveManager::me || !SaveManager::me->dataTankM) co_return;
  const TankDataClass row = (*SaveManager::me->dataTankM)[_chKey];
  engine::Ref<engine::GameObject> card(BigPiece(carObj));
  if (!card) co_return;
  std::vector<engine::Image*> images;
  // A child without an Image is stored as null and not skipped, so that the indexes keep matching
  // the sprites below.
  for (engine::Transform* child : card->transform()->children())
    images.push_back(child->gameObject()->GetComponent<engine::Image>());
  const int q = static_cast<int>(row.quality);
  const engine::Sprite sprites[] = {UIManager::GetRoleQuality_A_Sprite(q), UIManager::GetRoleSmallSprite(row.headCath),
                                    UIManager::GetRoleQuality_C_Sprite(q)};
  for (std::size_t i = 0; i < images.size() && i < 3; ++i)
    if (images[i]) images[i]->sprite = sprites[i];
  SoundNumber(kFlySound);
  card->transform()->SetPosition({0, 0, 0});
  platform::Tween move;
  if (end_boxPoint) move = platform::DOMove(card->transform(), end_boxPoint->position(), kBigFlyTime);
  platform::DOScale(card->transform(), 0.5f, kBigFlyTime);
  platform::DORotate(card->transform(), {0, 0, 90}, kBigFlyTime);
  // Checks once per frame for one of three ends: the card is destroyed elsewhere, it comes within
  // 0.45 of the box point's current position, or its move tween is over. The tween itself heads
  // for the position the point had at the start.
  while (card) {
    const bool near = end_boxPoint && (card->transform()->position() - end_boxPoint->position()).magnitude() <= kCardNear;
    if (near || !move.IsActive() || move.IsComplete()) break;
    co_await engine::NextFrame{};
  }
  if (card) {
    card->SetActive(false);
    engine::Object::Destroy(card.get());
  }
  // Runs also when the card was destroyed in flight, so the game speed is restored in that case
  // too.
  RebackTimeScale();
}
