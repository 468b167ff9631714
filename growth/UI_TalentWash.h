#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class UI_TalentBookItem;
class UI_TalentPoint;

// The slot editor: puts an owned book into an empty slot of a hero, or takes
// a slot's book out. The server keeps the slots: the local slot maps change
// only when "TalentWash" answers.
class UI_TalentWash : public engine::Component {
 public:
  inline static UI_TalentWash* me = nullptr;
  // While set, taps on book cells choose a book for this panel.
  bool b_Opening = false;
  // An absent screen reads as closed.
  static bool Opening() { return me && me->b_Opening; }
  // The name term of the slot's book, for the take-out question, and what its
  // OK runs (the take-out request unless a caller sets another).
  std::string selectTalentName;
  std::function<void()> washAction;

  engine::Ref<engine::TextBase> tx_des, tx_nullTip;
  engine::Ref<engine::Button> btn_goWash;
  engine::Ref<engine::Transform> ts_selectLight;
  // Where the book bag sits while the editor uses it.
  engine::Ref<engine::GameObject> bagPoint, obj_bigBG;
  // The chosen book cell; null when none.
  engine::Ref<UI_TalentBookItem> readyWashTalent;
  engine::Vector2 vec4000{4000, 0};
  bool b_isRemove = false;
  // Requests sent in the current burst; from the fourth on a request waits.
  inline static int _heapBuyCount = 0;
  static constexpr int _heapBuyMax = 4;
  static constexpr int _heapMaxTime = 4;
  float _heapTime = 0;
  inline static const std::string StatusKey_Down = "down";

  void CallWashPannel();
  void SelectOneTalentBook(UI_TalentBookItem* book, const std::string& des);
  void BtnGoWash();
  void BtnReadyTalentBackBag();
  // Asks, naming the slot's book, before taking it out.
  void BtnDown();
  // type: nullopt puts the chosen book in, "down" takes the slot's out;
  // heldBy: the hero that wears the chosen book, -1 for none.
  void Ready_Wash(const std::optional<std::string>& type, int heldBy);
  void IFOnlyOneSelectThis();
  void SelectLightIn(engine::Transform* parent);
  void SelectLightOut();
  void ShowEffect();
  // Requests started and not answered yet.
  int requestsInFlight() const { return inFlight_; }

 protected:
  void Awake() override { me = this; }
  void Update() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  // What one request was sent for, captured when it was prepared.
  struct Request {
    int chKey = -1;
    int slotLine = -1;
    std::string book;
    int heldBy = -1;
    int slotID = 0;
    bool remove = false;
    std::string requestId;
    engine::Ref<UI_TalentPoint> slot;
  };
  void Cloud_TalentWash(std::shared_ptr<Request> r);
  void ReSave_TalentWash(std::shared_ptr<Request> r);
  engine::Routine SendRoutine(std::shared_ptr<Request> r);
  void Cloud_TalentWash_OverSet(int key, const Request& r);
  int inFlight_ = 0;
  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    _heapBuyCount = 0;
  });
};
