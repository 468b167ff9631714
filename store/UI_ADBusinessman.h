#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "data/ADBusinessDeal.h"
#include "data/SkillDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The travelling merchant of the loop battle: every 150 s of battle a visit
// with one offer (an item, gold or a buff for a video, or a price for the
// player's boss items), open over the paused battle for at most 60 s.
class UI_ADBusinessman : public engine::Component {
 public:
  inline static UI_ADBusinessman* me = nullptr;
  // The level whose clear unlocks the merchant.
  static constexpr const char* kUnlockLevel = "1|40022";

  std::vector<SkillDataClass> DataADBusiness;
  engine::Ref<engine::Slider> timeSlider;
  engine::Ref<engine::GameObject> obj_itemBox, obj_buffBox, obj_PurchaseBox;
  engine::Ref<engine::GameObject> obj_titeleBox_1, obj_tipBG_ad, obj_3dBag_ad;
  engine::Ref<engine::GameObject> obj_titeleBox_2, obj_tipBG_pu, obj_3dBag_pu;
  engine::Ref<engine::Image> im_icon, im_buff, im_bossItem, im_purchaseItem;
  engine::Ref<engine::Text> tx_count, tx_buffPer, tx_des, tx_purchaseItemNeedCount, tx_purchaseBuyCount;
  engine::Ref<engine::Button> btn_lookAD, btn_saleBossItem;
  engine::Ref<engine::GameObject> audio_robot, audio_open;

  int _specifyLine = 0;
  bool b_isActive = false;
  bool b_isOpen = false;
  bool b_readyOver = false;
  static constexpr float _maxTime = 150;
  float _time = 0;
  static constexpr int _maxCloseTime = 60;
  float _timClose = 0;
  float _timActiveCheck = 0;
  int _saveCanGetGold = 0;
  int _thisBossItem = 0, _PurchaseBuyCount = 0;
  int _PurchaseNeedItemLine = 0, _PurchaseItemCount = 0;
  // The line shown now; -1 while closed.
  int _nowLine = -1;

  // What an accepted visit was sent for; the answer grants this, whatever a
  // later visit shows meanwhile.
  struct Offer {
    int line = -1;
    int gold = 0;
    int bossItem = 0, bossCount = 0;
    int payItem = 0, payCount = 0;
  };
  // Called with each granted offer (the runner prints them).
  inline static std::function<void(const Offer&)> Ac_Granted;

  bool IAmOpen() const { return b_isOpen; }
  // Asks the server for the visit when every condition holds; it opens with the
  // server's offer, or not at all when the server has no visit due.
  void CallMe();
  void SetNextType(int line);
  void BtnCloseSet();
  void AudioGo(int id);
  // The offer of a visit answer {"line", "gold", "bossItem", "bossCount",
  // "payItem", "payCount"}; nullopt (logged) for "0" or an unreadable answer.
  static std::optional<Offer> ReadOffer(const PlayFabManager::CloudResult& answer);
  // Opens over the battle with the server's offer.
  void OpenWith(const Offer& offer);
  void BtnLookAD();
  void BtnSaleBossItem();
  void Accept(const Offer& offer);
  void Grant(const Offer& offer);

 protected:
  void Awake() override { me = this; }
  void Start() override { CheckActive(); }
  void Update() override;
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void CheckActive();
  bool CanOpen() const;
  void ShowLine(int line);
  void ShowSections(bool purchase);
  Offer Current() const;
  void Buff(int type);
};
