#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backend/PlayFabManager.h"
#include "data/StoreItemDataClass.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "store/UI_StoreHead.h"
#include "store/UI_TimeBox.h"

// The lobby's shop: what a slot press buys through the server, the limits the
// cards show, the random store's refresh and the two funds.
class UI_Store : public engine::Component {
 public:
  using Json = PlayFabManager::Json;
  inline static UI_Store* me = nullptr;
  inline static bool Opening = false;
  inline static bool b_awakeCreatOver = false;
  inline static bool b_vipCard1Active = false;

  static constexpr int _maxTime = 43200;
  static constexpr float kLockSeconds = 30;
  int _heapBuyCount = 0;
  int _heapMaxTime = 4;
  float _heapTime = 0;
  bool lockRefesh = false;
  float _passTime = 0;

  std::vector<engine::Ref<UI_StoreHead>> randomHeadList, oterHeadList;
  engine::Ref<engine::Transform> gridDiamond, gridTchip, gridSmallPack, gridDayPack, gridWeekPack, gridLinkagePack,
      gridChapterPack, gridDiamondPack, mp_firstPay, gridOther, gridMoney, gridSeason;
  std::vector<engine::Ref<UI_StoreHead>> list_linkageHeads;
  engine::Ref<engine::GameObject> mp_setting;
  // Points of the how-to-get panel that hold copies of money rows 1, 4 and diamond rows 1, 2.
  engine::Ref<engine::Transform> getway_moneyStoreHead_point0, getway_moneyStoreHead_point1,
      getway_goldStoreHead_point0, getway_goldStoreHead_point1;
  // Red dots: the talent-box cells under gridTalent and the two ad boxes.
  engine::Ref<engine::Transform> gridTalent;
  engine::Ref<engine::GameObject> redPoin_Parent, myNewGameMask, redPoin_DayFreeOut0, redPoin_DayFreeOut1, cardBox;
  engine::Ref<UI_TimeBox> adBox_1, adBox_2;
  bool b_frmSeasonMode = false;
  std::vector<engine::Ref<engine::Button>> btnReToSeasonModes;
  // Seconds between the build routine's steps.
  static constexpr float kBuildStepSeconds = 0.04f;

  // A weapon line while the weapon bag is full: prompted, not bought.
  bool WeaponBagFull(const StoreItemDataClass& row);
  // The row of a kind's table ("giftPack" for any name outside the six others).
  static std::optional<StoreItemDataClass> GetStoreData(const std::string& kind, int line);
  static std::string BuyFunction(const std::string& kind);
  // A chapter pack opens once its XunHuan layer is cleared (always below 1).
  static bool ChapterPackCanOpen(int giftPackLine);

  // A new card of a kind's line under `parent`: its count, price, title, frame
  // and icon from the row, its buy button pressing it; nullptr without the row.
  UI_StoreHead* CreatHead(int line, const std::string& kind, engine::Transform* parent);
  // A copy of money rows 1, 4 or diamond rows 1, 2 at its how-to-get point,
  // buying the same line as its source card.
  void CopyToGetwayHead(int line, UI_StoreHead& card, bool money);
  // A chapter pack's own picture from the pack bundle.
  static void SetBigMallPackImage(UI_StoreHead& card, int line);
  // Diamond rows 1 and 3 sell hours of idle gold: their amount and title.
  static void GoldStoreHeadSet(UI_StoreHead& card, const StoreItemDataClass& row);
  // The VIP card rows the card slots wait for (logged when missing).
  void AwkVIPCardStore();
  // The diamond lines' cards under gridDiamond, rows 4 and above present but
  // scaled to zero; limited lines show their remains, rows 1 and 3 their hours of idle gold.
  void AwkSetDiamondStore();
  // The Season currency lines' cards under gridSeason, with their remaining limits.
  void AwkSetSeasonStore();
  // The gift packs placed by pack type (diamond-priced ones in gridDiamondPack),
  // their contents and limits; one step of each linkage chain shown.
  void AwkGiftPackStore();
  // The random lines' cards under gridOther, one per item line of the current
  // list (other row types get none); the refresh timer counts from the last draw.
  void RefreshRandom();
  // The money lines' cards under gridMoney, each with its local price and double mark.
  void AwkSetMoneyStore();
  // A real-money, diamond or free price on the card's buy text.
  void HeadChangeToRMB(UI_StoreHead& card, const StoreItemDataClass& row);
  // The fund buttons: hidden once bought, else buying their fund (the growth fund priced locally).
  void ResetBuyJiJinButton();
  // The first-pay panel's three states by "useMoney" and "firstPay": not paid,
  // paid and not claimed (its claim button), claimed (gone 2 s later).
  void CheckFirstPayPackShow(bool purchase);
  engine::Ref<engine::GameObject> btn_goFirstPayPack, btn_frmFirstPayGoToBuyDiamond, obj_firstPackGetOver;
  engine::Ref<engine::Button> btn_firstPackGet, btn_pageGoFirstPayPack;
  engine::Ref<engine::Transform> gridFirstPayPack;
  engine::Ref<engine::Button> btn_buyJiJin, btn_buyTalentUpJiJin;
  static std::string GetLimitPackType(GfitPackType type);
  void LinkagePackAwake(const std::vector<std::string>& chains);
  void LinkagePackShowNext(UI_StoreHead& card);
  void MinusLimitItemShow(UI_StoreHead& card, int count);
  void CallMeSet();
  void CloseMeSet();
  void SetShowLimitItemRemain(UI_StoreHead& card);
  // Presses the buy button of diamond line `line` (a closed shop's cards too).
  void BtnSearchAndOpenStoreHead(int line, int count = 0);
  // The talent-chip cards, one per item line, replacing the ones shown.
  void RefreshTchip();

  // A money card's mark of the triple first purchase, or of an open holiday
  // window ("DiamondDoubledDay": 1 to 1440 whole minutes after a listed time)
  // whose key is not yet counted; the key goes in the card's doubleKeyName.
  static void SetStoreHeadDoubleMark(UI_StoreHead& card, int diamonds);
  // The how-to-get copies of the same money line re-read their mark.
  void GetWayStoreHead_DoubleMarkSet(UI_StoreHead& card, int diamonds);
  void CheckRedPoint();
  void CheckRedPoint_ADBox();
  void BtnSetFrmSeasonMode() { b_frmSeasonMode = true; }
  // Back to the season mode the shop was opened from.
  void ReturnToMode();
  void HideInterneStore();
  void CallWashPop(UI_StoreHead& card, const std::string& kind);
  bool NotBuy();
  void Buy(UI_StoreHead& card, const std::string& kind);

  // The random refresh: free on the timer, or paid with one item 16.
  void RefreshToServer(const std::string& paid, const std::string& kind);
  void RefreshStore_OverSet(const Json& answer, bool paid);
  void BuyJiJin(int type);

  int buysSent = 0;  // purchases sent to the server, for the shop's tests
  std::string lastPrompt;  // the term of the last prompt shown, for the same

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Purchase {
    engine::Ref<UI_StoreHead> card;
    std::string kind, function;
    int line = 0;
    StoreItemDataClass row;
    int count = 1;
  };
  engine::Routine AwakeLocalShowIE();
  engine::Routine Server_Buy(Purchase p);
  void Prompt(const std::string& term, int style);
  engine::Routine LockReferesh();
  void Call(const Purchase& p, const std::string& checks);
  void Server_OverSet(const PlayFabManager::CloudResult& answer, const Purchase& p);
  void OverSet_BuyJiJin(int type);
  // Real money asks the payment stand-in first; `then` gets the check list.
  void Pay(const std::string& productId, std::function<void(const std::string& checks)> then);

  inline static const bool registered_ = engine::ProcessState::Register([] {
    me = nullptr;
    Opening = false;
    b_awakeCreatOver = false;
    b_vipCard1Active = false;
  });
};
