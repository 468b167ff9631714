/*
 * Builds the shop's cards, carries a purchase from tap to granted goods, and refreshes the random
 * offers. Start builds the catalogue in stages once SaveManager has its data; a card is tied to
 * its row by kind and line, and GetStoreData looks that row up again. A tap goes through
 * CallWashPop, Buy, Server_Buy and Call, with Pay in between for real money, and Server_OverSet
 * then books the result locally. Remaining counts stand both on the cards and in SaveManager and
 * are lowered together. Update ends the buy throttle and times the random refresh.
 */
#include "store/UI_Store.h"

#include <algorithm>

#include "backend/UI_PlayfabFacebookLogin.h"
#include "backend/UI_PlayfabGoogleLogin.h"
#include "data/StoreRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "growth/UI_Talent.h"
#include "growth/UI_TalentBox.h"
#include "heroes/UI_Bag.h"
#include "levels/UI_AutoBattle.h"
#include "heroes/UI_ChBag.h"
#include "platform/backend/AnswerReaders.h"
#include "platform/payment/PaymentService.h"
#include "content/BundleManager.h"
#include "engine/ui/RectTransform.h"
#include "state/ItemManager.h"
#include "state/SaveManager.h"
#include "store/UI_ADBusinessman.h"
#include "store/UI_ChaperPackPageSet.h"
#include "store/UI_PopBuy.h"
#include "store/UI_StoreExchangeRate.h"
#include "store/UI_StoreLayoutSet.h"
#include "store/UI_TimeTextShow.h"
#include "store/UI_VipCardBox.h"
#include "ui/UI_Description.h"
#include "ui/UI_GoldExpPannel.h"
#include "ui/LG.h"
#include "ui/UIManager.h"
#include "ui/UI_GetWay.h"
#include "ui/UI_PopCom.h"

namespace {

using namespace store_rules;
using platform::payment::PaymentService;

// Throttle waits: 1 s, and 2.5 s after two buys without a reset.
constexpr float kShortWait = 1.0f;
constexpr float kLongWait = 2.5f;

namespace rd = platform::backend::read;

// Row records come from the server's title data: numbers may arrive as texts.
int Whole(const UI_Store::Json& r, const char* name) {
  // A missing or unreadable field gives 0, so a row without _buyLimit counts as unlimited and one
  // without _needCount as free.
  const UI_Store::Json* v = r.is_object() ? rd::Member(r, name) : nullptr;
  return v ? rd::Int32(*v).value_or(0) : 0;
}

std::string Text(const UI_Store::Json& r, const char* name) {
  const UI_Store::Json* v = r.is_object() ? rd::Member(r, name) : nullptr;
  return v ? rd::Text(*v).value_or("") : std::string();
}

// A server row record as a store row.
StoreItemDataClass FromRecord(const UI_Store::Json& r) {
  // Fields not read here, such as type, quality and des, keep the defaults of StoreItemDataClass.
  StoreItemDataClass row;
  row.name = Text(r, "name");
  row.playfabID = Text(r, "playfabID");
  row._line = Whole(r, "_line");
  row._count = Whole(r, "_count");
  row._needItem = Whole(r, "_needItem");
  row._needCount = Whole(r, "_needCount");
  row._needUserLv = Whole(r, "_needUserLv");
  row._buyLimit = Whole(r, "_buyLimit");
  // Held to 0 through 8 before the cast, so a 12 from the server becomes 8.
  row.giftPackType = static_cast<GfitPackType>(std::clamp(Whole(r, "giftPackType"), 0, 8));
  row.linkageID = Text(r, "linkageID");
  if (const UI_Store::Json* prop = r.is_object() ? rd::Member(r, "_prop") : nullptr)
    if (const auto p = rd::Number(*prop)) row._prop = static_cast<float>(*p);
  return row;
}

int Held(int item) {
  const int* n = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(item) : nullptr;
  return n ? *n : 0;
}

void WaitMask(bool on) {
  if (UIManager::uiManager) UIManager::uiManager->CallWaitBuyPannle(on, on ? LG::St("L_guanjiabuying") : std::string());
}

// A row priced in real money at 0 is free: it must skip the payment service and go straight to the
// server.
bool RealMoney(const StoreItemDataClass& row) { return row._needItem == kRealMoney && row._needCount > 0; }

}  // namespace

void UI_Store::Prompt(const std::string& term, int style) {
  lastPrompt = term;
  if (UIManager::uiManager) UIManager::uiManager->CallPrompt(LG::St(term), style);
}

void UI_Store::Awake() {
  me = this;
  // Seconds the shop must stay closed before Update clears the count of recent buys.
  _heapMaxTime = 4;
}

void UI_Store::Start() {
  if (btn_goFirstPayPack) btn_goFirstPayPack->SetActive(false);
  if (!SaveManager::me || !SaveManager::me->storeDataGetOver) {
    engine::Debug::Log("没有store数据！");
  } else {
    StartCoroutine(AwakeLocalShowIE());
  }
  ResetBuyJiJinButton();
}

// The catalogue in four steps a little apart rather than in one frame.
engine::Routine UI_Store::AwakeLocalShowIE() {
  AwkSetDiamondStore();
  AwkSetSeasonStore();
  co_await engine::WaitForSeconds(kBuildStepSeconds);
  AwkGiftPackStore();
  co_await engine::WaitForSeconds(kBuildStepSeconds);
  AwkVIPCardStore();
  co_await engine::WaitForSeconds(kBuildStepSeconds);
  AwkSetMoneyStore();
  RefreshTchip();
  if (adBox_1 && adBox_2) {
    adBox_1->Init();
    adBox_2->Init();
    CheckRedPoint_ADBox();
  }
  if (auto* layout = GetComponent<UI_StoreLayoutSet>()) layout->SetMyLayoutAndScale(UIManager::b_saveFlipIsPortrait);
  if (PlayFabManager::b_isInterneTest) HideInterneStore();
  // Set last, so it tells that the cards, the ad boxes and the layout have been through their
  // setup.
  b_awakeCreatOver = true;
}

// Builds one card in code: first its child objects, then the texts, sprites and price of its row.
// The child names matter, as bg_bigMall and tx_title1 are found by name later. Returns null
// without a SaveManager or a row for that kind and line, so callers test the result.
UI_StoreHead* UI_Store::CreatHead(int line, const std::string& kind, engine::Transform* parent) {
  const auto row = GetStoreData(kind, line);
  SaveManager* s = SaveManager::me;
  if (!row || !s) return nullptr;
  // Any kind outside this list counts as a gift pack, the same fallback GetStoreData and
  // BuyFunction use; a new kind must be added in all three.
  const bool pack = kind != "random" && kind != "diamond" && kind != "money" && kind != "tchip" &&
                    kind != "season" && kind != "vipCard";
  const bool chapter = pack && row->giftPackType == GfitPackType::chapterPack;
  const char* name = kind == "money" ? "storeHead_Diamond_" : chapter ? "storeBigMallHead_" : pack ? "storeMallHead_"
                                                                                                   : "storeHead_";
  auto* go = engine::GameObject::Create(name + std::to_string(line), parent ? parent : transform());
  engine::Transform* t = go->transform();
  auto* card = go->AddComponent<UI_StoreHead>();
  auto text = [t](const char* n) { return engine::GameObject::Create(n, t)->AddComponent<engine::Text>(); };
  auto image = [t](const char* n) { return engine::GameObject::Create(n, t)->AddComponent<engine::Image>(); };
  card->tx_title = text("tx_title");
  card->tx_count = text("tx_count");
  card->tx_needCount = text("tx_needCount");
  card->im_needIcon = image("im_needIcon");
  card->tx_buy = text("tx_buy");
  card->tx_buy->gameObject()->SetActive(false);
  card->im_icon = image("im_icon");
  card->im_qualityBG = image("im_qualityBG");
  card->limitBox = engine::GameObject::Create("limitBox", t, false);
  card->tx_remain = engine::GameObject::Create("tx_remain", card->limitBox->transform())->AddComponent<engine::Text>();
  card->ob_offMask = engine::GameObject::Create("ob_offMask", t, false);
  if (kind == "money") {
    card->im_diamondShow = image("im_diamondShow");
    card->ob_doubleMark = engine::GameObject::Create("ob_doubleMark", t, false);
    engine::GameObject::Create("tx_title1", card->ob_doubleMark->transform())->AddComponent<engine::Text>();
  }
  if (pack) {
    constexpr int kPackCells = 4;
    for (int i = 0; i < kPackCells; ++i) {
      auto* cell = engine::GameObject::Create("packItem_" + std::to_string(i), t, false);
      engine::GameObject::Create("im_quality", cell->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create("im_icon", cell->transform())->AddComponent<engine::Image>();
      engine::GameObject::Create("tx_count", cell->transform())->AddComponent<engine::Text>();
      cell->AddComponent<engine::Button>();
      cell->AddComponent<UI_Description>();
      card->packItems.emplace_back(cell);
    }
    // Day, week, month and offer packs show how long they still run.
    if (const GfitPackType type = row->giftPackType; type == GfitPackType::dayPack || type == GfitPackType::weekPack ||
                                                     type == GfitPackType::offer136Pack || type == GfitPackType::monthPack) {
      auto* timer = engine::GameObject::Create("timeBox", t);
      auto* show = timer->AddComponent<UI_TimeTextShow>();
      show->packType = type;
      show->tx_time = engine::GameObject::Create("tx_time", timer->transform())->AddComponent<engine::Text>();
    }
    if (chapter) {
      card->tx_oldPrice = text("tx_oldPrice");
      card->tx_perUp = text("tx_perUp");
      image("bg_bigMall");
      SetBigMallPackImage(*card, line);
    }
  }
  card->btn_buy = engine::GameObject::Create("btn_buy", t)->AddComponent<engine::Button>();
  engine::Ref<UI_Store> self(this);
  engine::Ref<UI_StoreHead> c(card);
  // The kind is read from the card at the press, so typeName may be set further down.
  card->btn_buy->onClick.AddPersistentListener([self, c] {
    if (self && c) self->CallWashPop(*c, c->typeName);
  });

  card->_storItLine = line;
  card->typeName = kind;
  card->tx_count->SetText("x" + std::to_string(row->_count));
  card->_itemCount = row->_count;
  card->gfitPackType = row->giftPackType;
  // A price item outside the item table leaves the item price unset; HeadChangeToRMB supplies the
  // text for cards priced otherwise.
  const bool itemPrice = s->dataItemM && row->_needItem >= 0 && row->_needItem < s->dataItemM->Count();
  if (itemPrice) {
    card->tx_needCount->SetText(std::to_string(row->_needCount));
    card->im_needIcon->sprite.name = (*s->dataItemM)[row->_needItem].icon.name;
  }
  auto* des = go->GetComponent<UI_Description>();
  // _line means a row of a different table for each type: items, weapons or talents. An item takes
  // its quality from the item table, the other two from the shop row.
  if (row->type == StoreItemType::item) {
    card->tx_title->SetText(LG::St(row->name));
    if (s->dataItemM && row->_line >= 0 && row->_line < s->dataItemM->Count()) {
      const auto item = (*s->dataItemM)[row->_line];
      card->im_qualityBG->sprite = UIManager::GetQualityBg(item.quality);
      card->im_icon->sprite.name = item.icon.name;
    }
  } else if (row->type == StoreItemType::weapon) {
    card->im_qualityBG->sprite = UIManager::GetQualityBg(row->quality);
    if (s->dataWeaponM && row->_line >= 0 && row->_line < s->dataWeaponM->Count()) {
      const auto weapon = (*s->dataWeaponM)[row->_line];
      card->tx_title->SetText(LG::St(weapon.name));
      card->im_icon->sprite = UIManager::GetWeaponSprite(weapon.headCath);
    }
  } else {
    card->im_qualityBG->sprite = UIManager::GetQualityBg(row->quality);
    if (s->dataTalent && row->_line >= 0 && row->_line < s->dataTalent->Count()) {
      const auto talent = (*s->dataTalent)[row->_line];
      card->tx_title->SetText(LG::St(talent.name));
      if (UIManager::uiManager) card->tx_title->color = UIManager::uiManager->QualityColor(static_cast<int>(row->quality));
      card->im_icon->sprite.name = talent.icon.name;
      if (des) des->SetTalentDes(row->_line, 1, static_cast<int>(row->quality), 0, std::string(), nullptr);
    }
    // Returns early so that the general description below does not replace the talent's own.
    return card;
  }
  if (des) des->des = LG::St(row->des);
  return card;
}

void UI_Store::SetBigMallPackImage(UI_StoreHead& card, int line) {
  engine::Transform* bg = card.transform()->Find("bg_bigMall");
  auto* image = bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!image || !BundleManager::me) return;
  if (const auto sprite = BundleManager::me->LoadHeadSpriteAB("lobby/once_pack", "bg_bingMall_" + std::to_string(line) + ".png"))
    image->sprite = *sprite;
}

void UI_Store::CopyToGetwayHead(int line, UI_StoreHead& card, bool money) {
  engine::Transform* point = nullptr;
  if (money) point = line == 1 ? getway_moneyStoreHead_point0.get() : line == 4 ? getway_moneyStoreHead_point1.get() : nullptr;
  else point = line == 1 ? getway_goldStoreHead_point0.get() : line == 2 ? getway_goldStoreHead_point1.get() : nullptr;
  if (!point) return;
  UI_StoreHead* copy = CreatHead(line, card.typeName, point);
  if (!copy) return;
  // What the store card shows after its build, the copy shows too.
  copy->_remain = card._remain;
  copy->type = card.type;
  copy->b_isMinutesGold = card.b_isMinutesGold;
  copy->_canGetAllGold = card._canGetAllGold;
  if (card.tx_title && copy->tx_title) copy->tx_title->SetText(card.tx_title->text());
  if (card.tx_count && copy->tx_count) copy->tx_count->SetText(card.tx_count->text());
  if (card.limitBox) copy->limitBox->SetActive(card.limitBox->activeSelf());
  if (card.tx_remain) copy->tx_remain->SetText(card.tx_remain->text());
  if (card.ob_offMask) copy->ob_offMask->SetActive(card.ob_offMask->activeSelf());
  // The price as the card shows it: a money card's is set after its build.
  if (card.tx_buy && copy->tx_buy) {
    copy->tx_buy->gameObject()->SetActive(card.tx_buy->gameObject()->activeSelf());
    copy->tx_buy->SetText(card.tx_buy->text());
  }
  if (card.tx_needCount && copy->tx_needCount)
    copy->tx_needCount->gameObject()->SetActive(card.tx_needCount->gameObject()->activeSelf());
  if (card.im_needIcon && copy->im_needIcon)
    copy->im_needIcon->gameObject()->SetActive(card.im_needIcon->gameObject()->activeSelf());
  // Server_OverSet uses these two to carry a change of the bonus mark from a copy back to its shop
  // card.
  copy->b_iAmInGetWay = true;
  copy->inStoreSameHead = engine::Ref<UI_StoreHead>(&card);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform())) {
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
  }
  copy->transform()->localPosition = engine::Vector3(0, 0, 0);
  copy->transform()->localScale = engine::Vector3(1, 1, 1);
}

void UI_Store::AwkVIPCardStore() {
  if (!SaveManager::me || !SaveManager::me->ArrDataStoreVIPCard.is_array())
    engine::Debug::Log("ArrDataStoreVIPCardArr == null");
}

void UI_Store::AwkSetDiamondStore() {
  SaveManager* s = SaveManager::me;
  if (!gridDiamond || !s || !s->dataStoreDiamondM || !s->dataStoreDiamondM->Table) return;
  for (int k = 0; k < s->dataStoreDiamondM->Count(); ++k) {
    const StoreItemDataClass row = (*s->dataStoreDiamondM)[k];
    UI_StoreHead* card = CreatHead(k, "diamond", gridDiamond.get());
    if (!card) continue;
    // Lines from 4 up are kept at zero size rather than left out, so BtnSearchAndOpenStoreHead can
    // still find and press them.
    if (k >= 4) card->transform()->localScale = engine::Vector3(0, 0, 0);
    if (row._buyLimit > 0) {
      // The limit comes from the table, but what is left comes from the server. Without an entry
      // the card skips the rest of its setup: no limit box, no getway copy and no place in
      // oterHeadList.
      const int* remain = s->dic_DiaLimitStoreLine_Remain ? s->dic_DiaLimitStoreLine_Remain->Find(k) : nullptr;
      if (!remain) {
        engine::Debug::LogWarning(std::to_string(k) + "表中存在但服务器数据中没有该限购类物品，可能前后端表格不一致");
        continue;
      }
      card->limitBox->SetActive(true);
      card->_remain = *remain;
      SetShowLimitItemRemain(*card);
    }
    // Must run before the copy, which takes over the gold amount and the title set here.
    GoldStoreHeadSet(*card, row);
    CopyToGetwayHead(k, *card, false);
    oterHeadList.emplace_back(card);
  }
}

void UI_Store::AwkSetSeasonStore() {
  SaveManager* s = SaveManager::me;
  if (!gridSeason || !s || !s->dataStoreSeasonM || !s->dataStoreSeasonM->Table) return;
  for (int k = 0; k < s->dataStoreSeasonM->Count(); ++k) {
    const StoreItemDataClass row = (*s->dataStoreSeasonM)[k];
    UI_StoreHead* card = CreatHead(k, "season", gridSeason.get());
    if (!card) continue;
    if (row._buyLimit > 0 && card->limitBox) {
      const int* remain = s->dic_SeasonLimitStoreLine_Remain ? s->dic_SeasonLimitStoreLine_Remain->Find(k) : nullptr;
      if (!remain) {
        engine::Debug::LogWarning(std::to_string(k) + " season line is limited in the table but the server holds no remain");
        continue;
      }
      card->limitBox->SetActive(true);
      card->_remain = *remain;
      SetShowLimitItemRemain(*card);
    }
    oterHeadList.emplace_back(card);
  }
}

// Turns a gold line into one worth some hours of income. When GoldHours gives 0 or less, the line
// is not of this sort and the card is left alone.
void UI_Store::GoldStoreHeadSet(UI_StoreHead& card, const StoreItemDataClass& row) {
  const int hours = GoldHours(card._storItLine);
  if (hours <= 0 || !SaveManager::me) return;
  // With _count 1000, 50 gold a minute and 2 hours: 1000 + 50 * 2 * 60 = 7000. The sum is made in
  // 64 bits and cut to INT32_MAX, as _canGetAllGold is an int.
  const long long amount = row._count + static_cast<long long>(SaveManager::me->_NowOneMinutesGold()) * hours * 60;
  card.b_isMinutesGold = true;
  card._canGetAllGold = static_cast<int>(std::min<long long>(amount, INT32_MAX));
  if (card.tx_count) card.tx_count->SetText("x" + UIManager::ToThousand(card._canGetAllGold));
  if (card.tx_title) card.tx_title->SetText(UIManager::ReplaceF1(LG::St("L_f1xiaoshisy"), std::to_string(hours)));
}

void UI_Store::RefreshRandom() {
  SaveManager* s = SaveManager::me;
  if (!s) return;
  // Seconds since the last refresh, less jetLagMinutes turned into seconds: a difference of 7500
  // with 120 minutes gives 300. An empty time starts the count at 0. Update goes on counting from
  // this value.
  _passTime = s->saveRandomStoreLastTime.empty()
                  ? 0
                  : static_cast<float>(s->GetDifferTimeSecond(s->saveRandomStoreLastTime) - s->jetLagMinutes * 60LL);
  if (gridOther) {
    // A copy of the list, so that detaching a child cannot disturb the walk.
    const std::vector<engine::Transform*> old = gridOther->children();
    for (engine::Transform* t : old)
      if (t->gameObject()->activeSelf()) {
        t->SetParent(nullptr);
        engine::Object::Destroy(t->gameObject());
      }
  }
  randomHeadList.clear();
  if (!s->list_RandomStoreLines || !gridOther) return;
  for (int line : *s->list_RandomStoreLines) {
    const auto row = GetStoreData("random", line);
    if (!row || row->type != StoreItemType::item) continue;
    UI_StoreHead* card = CreatHead(line, "random", gridOther.get());
    if (!card) continue;
    card->limitBox->SetActive(true);
    // A random line is sold once: one unit, after which MinusLimitItemShow takes the line off the
    // list.
    card->_remain = 1;
    SetShowLimitItemRemain(*card);
    if (!Opening) card->gameObject()->SetActive(false);
    randomHeadList.emplace_back(card);
  }
}

// Swaps the item price for a text price. The first match decides: free at 0 or less, then diamonds
// with their unit word, then the local currency through UI_StoreExchangeRate, and the bare number
// if that component is absent.
void UI_Store::HeadChangeToRMB(UI_StoreHead& card, const StoreItemDataClass& row) {
  if (card.tx_buy) {
    card.tx_buy->gameObject()->SetActive(true);
    UI_StoreExchangeRate* rate = GetComponent<UI_StoreExchangeRate>();
    std::string price = row._needCount <= 0 ? LG::St("L_free")
                        : row._needItem == kDiamond ? std::to_string(row._needCount) + LG::St("L_zuanshi")
                        : rate ? rate->GetExchangeRatePrice(static_cast<float>(row._needCount))
                               : std::to_string(row._needCount);
    card.tx_buy->SetText(price);
    // For chapter packs two row fields carry other data: _prop is the amount shown as the old
    // price and linkageID the text shown in tx_perUp.
    if (row.giftPackType == GfitPackType::chapterPack && rate && row._needItem == kRealMoney) {
      if (card.tx_oldPrice) card.tx_oldPrice->SetText(rate->GetExchangeRatePrice(row._prop));
      if (card.tx_perUp) card.tx_perUp->SetText(row.linkageID);
    }
  }
  if (card.tx_needCount) card.tx_needCount->gameObject()->SetActive(false);
  if (card.im_needIcon) card.im_needIcon->gameObject()->SetActive(false);
  if (card.limitBox) card.limitBox->SetActive(true);
}

void UI_Store::AwkSetMoneyStore() {
  SaveManager* s = SaveManager::me;
  if (!gridMoney || !s || !s->dataStoreMoneyM || !s->dataStoreMoneyM->Table) return;
  for (int k = 0; k < s->dataStoreMoneyM->Count(); ++k) {
    UI_StoreHead* card = CreatHead(k, "money", gridMoney.get());
    if (!card) continue;
    // The price text must be set before CopyToGetwayHead reads it, and the copy must exist before
    // GetWayStoreHead_DoubleMarkSet looks for it.
    HeadChangeToRMB(*card, (*s->dataStoreMoneyM)[k]);
    oterHeadList.emplace_back(card);
    CopyToGetwayHead(k, *card, true);
    if (card->im_diamondShow) card->im_diamondShow->sprite = UIManager::GetDiamondShowSprite("diamondshow_" + std::to_string(k));
    SetStoreHeadDoubleMark(*card, (*s->dataStoreMoneyM)[k]._count);
    GetWayStoreHead_DoubleMarkSet(*card, (*s->dataStoreMoneyM)[k]._count);
  }
}

// Shows one of three states from two counters. Nothing paid yet: the entry button and the way to
// buy diamonds. Paid but not claimed: the claim button with its red dot. Claimed: the finished
// mark, and the page is removed. purchase is true after a gift pack was bought, and then the page
// is not opened by itself.
void UI_Store::CheckFirstPayPackShow(bool purchase) {
  SaveManager* s = SaveManager::me;
  if (!mp_firstPay || PlayFabManager::b_isInterneTest || !s) return;
  UI_StoreHead* card = nullptr;
  for (engine::Transform* t : mp_firstPay->children())
    if ((card = t->gameObject()->GetComponent<UI_StoreHead>())) break;
  if (card) {
    // The pack's cells move to the first-pay page and the card shrinks to nothing, but it must
    // stay alive, since the claim button buys through it.
    for (auto& icon : card->packItems)
      if (icon && icon->activeSelf() && gridFirstPayPack) {
        icon->transform()->SetParent(gridFirstPayPack.get(), false);
        icon->transform()->localScale = engine::Vector3(1, 1, 1);
      }
    card->transform()->localScale = engine::Vector3(0, 0, 0);
  }
  auto show = [](auto& ref, bool on) {
    if constexpr (std::is_same_v<std::decay_t<decltype(*ref)>, engine::GameObject>) {
      if (ref) ref->SetActive(on);
    } else {
      if (ref) ref->gameObject()->SetActive(on);
    }
  };
  const int* money = s->dic_SaveUse_Count.Find("useMoney");
  if (!money || *money <= 0) {
    show(btn_goFirstPayPack, true);
    show(btn_frmFirstPayGoToBuyDiamond, true);
    show(obj_firstPackGetOver, false);
    return;
  }
  if (btn_goFirstPayPack)
    if (engine::Transform* dot = btn_goFirstPayPack->transform()->Find("redPoint")) dot->gameObject()->SetActive(false);
  show(btn_firstPackGet, false);
  show(obj_firstPackGetOver, false);
  show(btn_frmFirstPayGoToBuyDiamond, false);
  if (const int* claimed = s->dic_SaveUse_Count.Find("firstPay"); claimed && *claimed > 0) {
    show(btn_goFirstPayPack, false);
    show(obj_firstPackGetOver, true);
    if (UIManager::uiManager) UIManager::uiManager->RawBGSetParentToMe();
    engine::Object::Destroy(mp_firstPay->gameObject(), 2.0f);
    return;
  }
  // Leads the player to the page when money has been paid and the pack waits, at the first build
  // as well as after buying diamonds.
  if (!purchase && btn_pageGoFirstPayPack) btn_pageGoFirstPayPack->onClick.Invoke();
  show(btn_goFirstPayPack, true);
  if (card && btn_firstPackGet) {
    if (btn_goFirstPayPack)
      if (engine::Transform* dot = btn_goFirstPayPack->transform()->Find("redPoint")) dot->gameObject()->SetActive(true);
    show(btn_firstPackGet, true);
    // This method runs again after a purchase of a pack, diamonds or a card; without the reset one
    // press would buy several times.
    btn_firstPackGet->onClick.RemoveAllListeners();
    engine::Ref<UI_Store> self(this);
    engine::Ref<UI_StoreHead> c(card);
    btn_firstPackGet->onClick.AddListener([self, c] {
      if (self && c) self->Buy(*c, "giftPack");
    });
  }
}

// Wires fund 0, paid with real money, and fund 1, paid with diamonds. A fund whose counter is
// above 0 was bought already, so its button is hidden. Called again after a fund is granted, which
// is why the listeners are cleared first.
void UI_Store::ResetBuyJiJinButton() {
  SaveManager* s = SaveManager::me;
  auto counted = [s](const char* key) {
    const int* n = s ? s->dic_SaveUse_Count.Find(key) : nullptr;
    return n && *n > 0;
  };
  engine::Ref<UI_Store> self(this);
  const std::pair<engine::Button*, int> funds[] = {{btn_buyJiJin.get(), 0}, {btn_buyTalentUpJiJin.get(), 1}};
  for (const auto& [button, type] : funds) {
    if (!button) continue;
    if (counted(type == 0 ? "buyJiJin" : "buyTalentUpJiJin")) {
      button->gameObject()->SetActive(false);
      continue;
    }
    button->onClick.RemoveAllListeners();
    const int fund = type;
    button->onClick.AddListener([self, fund] {
      if (self) self->BuyJiJin(fund);
    });
    if (type == 0)
      if (auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true))
        if (auto* rate = GetComponent<UI_StoreExchangeRate>())
          text->SetText(rate->GetExchangeRatePrice(static_cast<float>(kGrowthFundPrice)));
  }
}

// Gives the key under which MinusLimitItemShow finds a pack's remaining count in
// dic_GiftPackLimitStoreLine_Remain. Types without a case of their own, such as monthPack and
// chapterPack, share "once".
std::string UI_Store::GetLimitPackType(GfitPackType type) {
  switch (type) {
    case GfitPackType::dayPack: return "day";
    case GfitPackType::weekPack: return "week";
    case GfitPackType::no:
    case GfitPackType::linkagePack: return "NULL";
    default: return "once";
  }
}

void UI_Store::AwkGiftPackStore() {
  SaveManager* s = SaveManager::me;
  if (!s || !s->ArrDataStoreGiftPack.is_array()) {
    engine::Debug::Log("DataStoreGiftPack == null");
    return;
  }
  if (!s->ArrDataPack.is_array()) {
    engine::Debug::Log("ArrDataPack == null");
    return;
  }
  list_linkageHeads.clear();
  std::vector<std::string> chains;
  for (int i = 0; i < static_cast<int>(s->ArrDataStoreGiftPack.size()); ++i) {
    const StoreItemDataClass row = FromRecord(s->ArrDataStoreGiftPack[i]);
    engine::Transform* grid = nullptr;
    switch (row.giftPackType) {
      case GfitPackType::foreverPack:
      case GfitPackType::offer136Pack: grid = gridSmallPack.get(); break;
      case GfitPackType::dayPack: grid = gridDayPack.get(); break;
      case GfitPackType::weekPack: grid = gridWeekPack.get(); break;
      case GfitPackType::firstPayPack: grid = mp_firstPay.get(); break;
      case GfitPackType::linkagePack: grid = gridLinkagePack.get(); break;
      case GfitPackType::chapterPack: grid = gridChapterPack.get(); break;
      default: grid = transform(); break;
    }
    // The currency outranks the type: a pack priced in diamonds goes to the diamond grid, whatever
    // grid its type chose.
    if (row._needItem == kDiamond && gridDiamondPack) grid = gridDiamondPack.get();
    // The loop index is the card's line, the number the server gets as rc_storeItemLine, so a
    // skipped row must not shift it.
    UI_StoreHead* card = CreatHead(i, "giftPack", grid ? grid : transform());
    if (!card) continue;
    if (row.giftPackType == GfitPackType::linkagePack) card->transform()->localScale = engine::Vector3(0, 0, 0);
    if (row.giftPackType == GfitPackType::chapterPack) card->transform()->localPosition = engine::Vector3(0, 0, 0);
    HeadChangeToRMB(*card, row);
    // Here _line points into ArrDataPack, whose id names the pack's contents.
    if (row._line >= 0 && row._line < static_cast<int>(s->ArrDataPack.size()))
      card->SetPackItemShow(Text(s->ArrDataPack[row._line], "id"));
    if (row._buyLimit >= 1) {
      // The remaining counts are grouped by kind, then by line, so each group is searched for this
      // line. The kind found is kept on the card as type.
      bool found = false;
      for (const auto& [kind, remains] : s->dic_GiftPackLimitStoreLine_Remain) {
        const int* remain = remains.Find(i);
        if (!remain) continue;
        found = true;
        if (card->limitBox) card->limitBox->SetActive(true);
        card->_remain = *remain;
        card->type = kind;
        SetShowLimitItemRemain(*card);
        if (row.giftPackType == GfitPackType::linkagePack) {
          // A chain pack joins its chain only with a remaining count from the server and a
          // linkageID that ParseLinkage can read; otherwise it stays at zero size.
          if (const auto step = ParseLinkage(row)) {
            card->linkageType = step->chain;
            card->_linkageID = step->step;
            list_linkageHeads.emplace_back(card);
            if (std::find(chains.begin(), chains.end(), step->chain) == chains.end()) chains.push_back(step->chain);
          }
        }
      }
      if (!found) engine::Debug::LogWarning(std::to_string(i) + "行本地表中存在，但服务器表中没有(属于限购类)，前后端表格不一致!");
    }
    oterHeadList.emplace_back(card);
  }
  // The steps from here on need the cards in their grids with their sold-out masks set, so they
  // come after the loop.
  CheckFirstPayPackShow(false);
  if (gridChapterPack)
    if (auto* pages = gridChapterPack->gameObject()->GetComponent<UI_ChaperPackPageSet>()) pages->AwakeSetShow();
  LinkagePackAwake(chains);
}

// Shows one card per chain, the lowest step with something left: with 0, 1 and 1 left in steps 1
// to 3, step 2 appears. A chain bought to the end shows none.
void UI_Store::LinkagePackAwake(const std::vector<std::string>& chains) {
  for (const std::string& chain : chains) {
    std::vector<UI_StoreHead*> steps;
    for (auto& c : list_linkageHeads)
      if (c && c->linkageType == chain) steps.push_back(c.get());
    std::stable_sort(steps.begin(), steps.end(), [](auto* a, auto* b) { return a->_linkageID < b->_linkageID; });
    for (UI_StoreHead* c : steps)
      if (c->_remain > 0) {
        if (gridLinkagePack) c->transform()->SetParent(gridLinkagePack.get(), false);
        c->transform()->localScale = engine::Vector3(1, 1, 1);
        break;
      }
  }
}

// Replaces a sold-out step with the one numbered one higher in the same chain; step 2 is followed
// by step 3. With no such step the card stays in view under its mask.
void UI_Store::LinkagePackShowNext(UI_StoreHead& card) {
  const auto row = GetStoreData(card.typeName, card._storItLine);
  const auto step = row ? ParseLinkage(*row) : std::nullopt;
  if (!step) return;
  for (auto& next : list_linkageHeads) {
    if (!next || next.get() == &card || next->linkageType != step->chain || next->_linkageID != step->step + 1) continue;
    const int at = card.transform()->GetSiblingIndex();
    card.transform()->localScale = engine::Vector3(0, 0, 0);
    if (gridLinkagePack) {
      next->transform()->SetParent(gridLinkagePack.get(), false);
      next->transform()->SetSiblingIndex(at);
    }
    next->transform()->localScale = engine::Vector3(1, 1, 1);
    card.transform()->SetParent(transform(), false);
    return;
  }
  if (card.ob_offMask) card.ob_offMask->SetActive(true);
}

void UI_Store::OnDestroy() {
  // me may already point to a newer shop, which must not be cleared.
  if (me == this) me = nullptr;
}

// Finds the row of a kind and line in SaveManager and returns it as a copy. Random, diamond,
// money, tchip and season come from typed tables; vipCard and other kinds come from the server's
// records, converted on each call. A negative line, one past the end or missing data gives
// nullopt, which callers must test.
std::optional<StoreItemDataClass> UI_Store::GetStoreData(const std::string& kind, int line) {
  SaveManager* s = SaveManager::me;
  if (!s || line < 0) return std::nullopt;
  if (kind == "vipCard" || (kind != "random" && kind != "diamond" && kind != "money" && kind != "tchip" &&
                            kind != "season")) {
    const Json& rows = kind == "vipCard" ? s->ArrDataStoreVIPCard : s->ArrDataStoreGiftPack;
    if (!rows.is_array() || line >= static_cast<int>(rows.size()) || !rows[line].is_object()) return std::nullopt;
    return FromRecord(rows[line]);
  }
  const auto& table = kind == "random"    ? s->dataStoreM
                      : kind == "diamond" ? s->dataStoreDiamondM
                      : kind == "money"   ? s->dataStoreMoneyM
                      : kind == "tchip"   ? s->dataStoreTalentChipM
                                          : s->dataStoreSeasonM;
  if (!table || !table->Table || line >= table->Count()) return std::nullopt;
  return (*table)[line];
}

bool UI_Store::ChapterPackCanOpen(int giftPackLine) {
  SaveManager* s = SaveManager::me;
  if (!s || !s->ArrDataStoreGiftPack.is_array() || giftPackLine < 0 ||
      giftPackLine >= static_cast<int>(s->ArrDataStoreGiftPack.size()))
    return false;
  // A need below 1 sets no condition. Otherwise the highest layer reached plus kChapterLevelBase
  // must come up to it.
  const int need = Whole(s->ArrDataStoreGiftPack[giftPackLine], "_needUserLv");
  return need < 1 || s->GetNowXHMyMaxLayer() + kChapterLevelBase >= need;
}

std::string UI_Store::BuyFunction(const std::string& kind) {
  if (kind == "random") return "BuyRandomStoreItem";
  if (kind == "diamond") return "BuyDiamondStoreItem";
  if (kind == "money") return "MoneyBuyDiamond";
  if (kind == "tchip") return "BuyTalentChipStoreItem";
  if (kind == "season") return "BuySeasonStoreItem";
  if (kind == "vipCard") return "BuyVIPCard";
  return "MoneyBuyPack";
}

void UI_Store::CallMeSet() {
  UIManager::openWait = false;
  Opening = true;
  for (auto* list : {&randomHeadList, &oterHeadList})
    for (auto& c : *list)
      if (c) c->gameObject()->SetActive(true);
}

void UI_Store::CloseMeSet() {
  Opening = false;
  if (UIManager::uiManager) UIManager::uiManager->SetClosePannel(gameObject());
  for (auto* list : {&randomHeadList, &oterHeadList})
    for (auto& c : *list)
      if (c) c->gameObject()->SetActive(false);
}

void UI_Store::SetShowLimitItemRemain(UI_StoreHead& card) {
  if (card.tx_remain) card.tx_remain->SetText(std::to_string(card._remain));
  if (card._remain <= 0 && card.ob_offMask) card.ob_offMask->SetActive(true);
}

// Presses a card of the diamond grid on behalf of another screen. The count is handed to the
// picker through SettingBuyCount, which has an effect only from 2 up; a count of 0 or less leaves
// the picker at 1.
void UI_Store::BtnSearchAndOpenStoreHead(int line, int count) {
  if (!gridDiamond) return;
  // Cards a closed shop deactivated are searched too: the entry must work from other screens.
  for (engine::Transform* t : gridDiamond->children()) {
    auto* card = t->gameObject()->GetComponent<UI_StoreHead>();
    if (!card || card->_storItLine != line) continue;
    // The preset is for the picker this press opens, if it opens one, and no other.
    if (count > 0) UI_PopBuy::SettingBuyCount = count;
    CallWashPop(*card, card->typeName);
    UI_PopBuy::SettingBuyCount = 0;
    return;
  }
}

void UI_Store::RefreshTchip() {
  SaveManager* s = SaveManager::me;
  if (!gridTchip || !s || !s->dataStoreTalentChipM || !s->dataStoreTalentChipM->Table) return;
  // The set replaces the one shown, however often it is built.
  const std::vector<engine::Transform*> old = gridTchip->children();
  for (engine::Transform* t : old) {
    t->SetParent(nullptr);
    engine::Object::Destroy(t->gameObject());
  }
  for (int i = 0; i < s->dataStoreTalentChipM->Count(); ++i) {
    if ((*s->dataStoreTalentChipM)[i].type != StoreItemType::item && (*s->dataStoreTalentChipM)[i].type != StoreItemType::talent)
      continue;
    if (UI_StoreHead* card = CreatHead(i, "tchip", gridTchip.get())) card->gameObject()->SetActive(true);
  }
}

// Shows the bonus mark on a money card while a bonus is open, and leaves its counter key on the
// card. The first buy of an amount comes first: 500 diamonds use firstBuyDiamond500. Once that is
// counted, a listed DiamondDoubledDay gives a key of its own.
void UI_Store::SetStoreHeadDoubleMark(UI_StoreHead& card, int diamonds) {
  SaveManager* s = SaveManager::me;
  if (card.typeName != "money" || !card.ob_doubleMark || !s) return;
  const std::string base = "firstBuyDiamond" + std::to_string(diamonds);
  auto counted = [s](const std::string& key) {
    const int* n = s->dic_SaveUse_Count.Find(key);
    return n && *n > 0;
  };
  std::string key;
  if (!counted(base)) {
    key = base;
  } else if (s->hasSpecialHoliday.is_object() && s->hasSpecialHoliday.contains("DiamondDoubledDay") &&
             s->hasSpecialHoliday["DiamondDoubledDay"].is_array()) {
    for (const Json& t : s->hasSpecialHoliday["DiamondDoubledDay"]) {
      if (!t.is_string()) continue;
      const std::string listed = SaveManager::JSTimeFixToDashTime(t.get<std::string>());
      const int minutes = s->TwoDifferTimeMinutes(SaveManager::JSTimeFixToDashTime(s->serverNowTime), listed);
      // Only a difference from -kVipClaimMinutes to -1 minutes passes; 0, a positive one or one
      // further below skips the day.
      if (minutes > -1 || minutes < -kVipClaimMinutes) continue;
      // The counter key spells the day with slashes while the time functions get dashes; a changed
      // spelling would make a used bonus look unused.
      std::string slash = listed;
      std::replace(slash.begin(), slash.end(), '-', '/');
      if (!counted(base + "_doubleDay_" + slash)) {
        key = base + "_doubleDay_" + slash;
        break;
      }
    }
  }
  card.ob_doubleMark->SetActive(!key.empty());
  // Server_OverSet counts this key after the purchase, which uses the bonus up. An empty key means
  // no bonus is open.
  card.doubleKeyName = key;
  if (!key.empty())
    if (engine::Transform* title = card.ob_doubleMark->transform()->Find("tx_title1"))
      if (auto* text = title->gameObject()->GetComponent<engine::Text>()) text->SetText("+200%");
}

// True stops the purchase: an anonymous account without a linked e-mail must first log in or link.
// Without the pop-up the answer is still true, only nothing is shown. With it, the player is sent
// to Google or Facebook if that is linked but not the login in use here, else to the settings.
bool UI_Store::NotBuy() {
  PlayFabManager* pf = PlayFabManager::me;
  if (!pf || !pf->anonymousMode || pf->b_emailLinkOver) return false;
  UI_PopCom* pop = UI_PopCom::me;
  if (!pop) return true;
  // The pop-up is shared, so what an earlier caller wired to its button must go first.
  pop->buttonOK.onClick.RemoveAllListeners();
  engine::Ref<UI_Store> self(this);
  if (pf->b_googleLinkOver && engine::PlayerPrefs::GetInt("loginWithGoogle") == 0) {
    pop->buttonOK.onClick.AddListener([] {
      if (UI_PlayfabGoogleLogin::me) UI_PlayfabGoogleLogin::me->GoGoogleLogin();
    });
    pop->buttonOK.onClick.AddListener([pop] { pop->BtnCloseSet(); });
    pop->CallPopCom(UIManager::ReplaceF1(LG::St("L_store_needlink"), "Google"), LG::St("L_dengLu"), std::string());
  } else if (pf->b_facebookLinkOver && engine::PlayerPrefs::GetInt("loginWithFacebook") == 0) {
    pop->buttonOK.onClick.AddListener([] {
      if (UI_PlayfabFacebookLogin::me) UI_PlayfabFacebookLogin::me->GoFacebookLogin();
    });
    pop->buttonOK.onClick.AddListener([pop] { pop->BtnCloseSet(); });
    pop->CallPopCom(UIManager::ReplaceF1(LG::St("L_store_needlink"), "Facebook"), LG::St("L_dengLu"), std::string());
  } else {
    pop->buttonOK.onClick.AddListener([self] {
      if (self && self->mp_setting && UIManager::uiManager)
        UIManager::uiManager->SetOpenPannel_LastSibling(self->mp_setting.get());
    });
    pop->buttonOK.onClick.AddListener([pop] { pop->BtnCloseSet(); });
    pop->CallPopCom(LG::St("L_store_youkeneedlk"), LG::St("L_store_golink"), std::string());
  }
  return true;
}

// Asked at the tap and again in Buy, as the bag may fill while the picker is open.
bool UI_Store::WeaponBagFull(const StoreItemDataClass& row) {
  if (row.type != StoreItemType::weapon || !UI_Bag::ChcekWeaponIsFull()) return false;
  Prompt("L_tip_bagfull", 0);
  return true;
}

// Decides how a tap on a card goes on. Real-money lines and gift packs, even those priced in
// diamonds, go to Buy once NotBuy allows it; lines priced in an item open the picker; free lines,
// and priced ones when there is no picker, are bought at once.
void UI_Store::CallWashPop(UI_StoreHead& card, const std::string& kind) {
  const auto row = GetStoreData(kind, card._storItLine);
  if (!row || WeaponBagFull(*row)) return;
  if (row->_needItem == kRealMoney || kind == "giftPack") {
    if (!NotBuy()) Buy(card, kind);
    return;
  }
  if (row->_needCount > 0) {
    // Only diamonds are checked before the picker. For another item the picker opens and greys its
    // buy button when the stock is too small.
    if (row->_needItem == kDiamond && Held(kDiamond) < row->_needCount) {
      if (UI_GetWay::me) UI_GetWay::me->CallSetMe(kDiamond);
      return;
    }
    if (UI_PopBuy* pop = UI_PopBuy::me; pop && pop->btn_buy) {
      engine::Ref<UI_Store> self(this);
      engine::Ref<UI_StoreHead> c(&card);
      // One picker serves the whole shop; without this the button would also buy the cards opened
      // before.
      pop->btn_buy->onClick.RemoveAllListeners();
      pop->btn_buy->onClick.AddListener([self, c, kind] {
        if (self && c) self->Buy(*c, kind);
      });
      pop->CallPopBuy(row->_needItem, row->_needCount, *row, card);
      return;
    }
  }
  Buy(card, kind);
}

void UI_Store::Buy(UI_StoreHead& card, const std::string& kind) {
  const auto row = GetStoreData(kind, card._storItLine);
  if (!row || WeaponBagFull(*row)) return;
  // Checks the price of a single unit; for larger counts the picker greys its buy button. A price
  // item without an entry in dic_HaveItems passes.
  if (const int* held = SaveManager::me ? SaveManager::me->dic_HaveItems.Find(row->_needItem) : nullptr;
      held && *held < row->_needCount) {
    if (UI_GetWay::me) UI_GetWay::me->CallSetMe(row->_needItem);
    Prompt("L_needitemno", 0);
    return;
  }
  if (UI_PopCom::me && UIManager::uiManager) UIManager::uiManager->SetClosePannel(UI_PopCom::me->gameObject());
  // The mask stays until Server_OverSet takes the answer, or Pay reports a payment not completed.
  WaitMask(true);
  // Kind, line and row are copied, so a random refresh during the waits cannot change what is
  // being bought.
  Purchase p{engine::Ref<UI_StoreHead>(&card), kind, BuyFunction(kind), card._storItLine, *row, 1};
  // The count is the one chosen at the press, whatever the picker shows after the wait.
  p.count = RealMoney(*row) ? 1 : std::max(1, UI_PopBuy::_selectBuyCount);
  StartCoroutine(Server_Buy(std::move(p)));
}

// Waits out the throttle, then sends, with a payment first if one is due. The purchase is taken by
// value, because a reference might not outlive the waits.
engine::Routine UI_Store::Server_Buy(Purchase p) {
  // From a count of 0, the first and second buys wait 1 s and raise it to 1 and 2; the third waits
  // 2.5 s and sets it back to 0.
  if (_heapBuyCount > 1) {
    co_await engine::WaitForSeconds(kLongWait);
    _heapBuyCount = 0;
  } else {
    co_await engine::WaitForSeconds(kShortWait);
    ++_heapBuyCount;
  }
  if (!RealMoney(p.row)) {
    Call(p, "null");
    co_return;
  }
  const Purchase kept = p;
  engine::Ref<UI_Store> self(this);
  Pay(p.row.playfabID, [self, kept](const std::string& checks) {
    if (self) self->Call(kept, checks);
  });
}

// Runs the payment and calls then with the receipt wrapped as a list text. On another outcome then
// is not called. The shop's mask and the fund's openWait are both taken down here, since either
// kind of purchase may have come this way.
void UI_Store::Pay(const std::string& productId, std::function<void(const std::string&)> then) {
  PaymentService& pay = PaymentService::Get();
  pay.playerId = PlayFabManager::playfabID;
  engine::Ref<UI_Store> self(this);
  pay.Purchase(productId, 1, [self, then](PaymentService::Outcome o, const std::string& receipt) {
    if (o != PaymentService::Outcome::Completed) {
      WaitMask(false);
      UIManager::openWait = false;
      if (self) self->Prompt("L_tip_paycancel", 0);
      return;
    }
    then(PlayFabManager::ListText({receipt}));
  });
}

void UI_Store::Call(const Purchase& p, const std::string& checks) {
  if (!PlayFabManager::me) return;
  ++buysSent;
  const Json args = {{"rc_storeItemLine", std::to_string(p.line)},
                     {"rc_checkItemArr", checks},
                     {"rc_buyCount", std::to_string(p.count)}};
  engine::Ref<UI_Store> self(this);
  // Resent as it was, under its request id, with a growing pause: applied once.
  PlayFabManager::me->CallAgain(p.function, args, [self, p](const PlayFabManager::CloudResult& answer) {
    if (self) self->Server_OverSet(answer, p);
    else WaitMask(false);
  });
}

// Books a purchase on this device after the server has granted it. A null answer means no grant:
// the mask goes and nothing else changes. Otherwise the goods are added by kind, then the price is
// taken off, and last the card's remaining count is lowered. It works from p, the purchase as
// pressed, not from what the shop shows now.
void UI_Store::Server_OverSet(const PlayFabManager::CloudResult& answer, const Purchase& p) {
  WaitMask(false);
  SaveManager* s = SaveManager::me;
  if (!answer || answer->is_null() || !s) {
    engine::Debug::Log("失败：返回为null");
    return;
  }
  const long long spent = static_cast<long long>(p.row._needCount) * p.count;
  if (p.row._needItem == kRealMoney) s->SaveUseLocalCount("useMoney", static_cast<int>(spent));
  else if (p.row._needItem == kDiamond) s->SaveUseLocalCount("useDiamond", static_cast<int>(spent));
  if (p.kind == "money" || p.kind == "vipCard") {
    // The diamonds granted, read as 32 bits.
    const auto n = answer->is_number_integer() ? std::optional<long long>(answer->get<long long>())
                   : answer->is_string()       ? std::optional<long long>(std::atoll(answer->get<std::string>().c_str()))
                                               : std::nullopt;
    if (n && *n > 0 && UI_Bag::Ac_AddItem) UI_Bag::Ac_AddItem(kDiamond, static_cast<int>(std::min<long long>(*n, INT32_MAX)));
    if (p.kind == "money" && p.card && !p.card->doubleKeyName.empty()) {
      // Counting the key uses the bonus up. The mark is then worked out again, since a holiday
      // bonus may follow the first-buy one, and the card's twin in the other place is brought in
      // line.
      s->SaveUseLocalCount(p.card->doubleKeyName, 1);
      p.card->doubleKeyName.clear();
      SetStoreHeadDoubleMark(*p.card, p.row._count);
      if (!p.card->b_iAmInGetWay) GetWayStoreHead_DoubleMarkSet(*p.card, p.row._count);
      else if (p.card->inStoreSameHead) SetStoreHeadDoubleMark(*p.card->inStoreSameHead, p.row._count);
    }
    if (p.kind == "vipCard" && p.card) {
      p.card->ActiveThisCard(VipCardDays(p.line));
      if (UI_VipCardBox::Ac_ResetMyStatus) UI_VipCardBox::Ac_ResetMyStatus();
    }
  } else if (p.kind == "tchip") {
    // Every unit is a book.
    for (int u = 0; u < p.count; ++u) UI_Talent::AddTalentBook(p.row._line);
    const std::string title = p.card && p.card->tx_title ? p.card->tx_title->text() : std::string();
    lastPrompt = "L_huodehexin";
    if (UIManager::uiManager)
      UIManager::uiManager->CallPrompt(
          UIManager::ReplaceF1(LG::St("L_huodehexin"), "[" + title + "x" + std::to_string(p.count) + "]]"), 1);
  } else {
    Json record;
    try {
      record = PlayFabManager::jsonStringToHashtable(answer);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("商店回答无法读取：") + e.what());
    }
    if (record.is_object() && UI_Bag::Ac_CreatLocalAndShowMoreTypeItems) UI_Bag::Ac_CreatLocalAndShowMoreTypeItems(record);
    if (p.kind != "giftPack" && UI_AutoBattle::IsCard(p.row._line) && UI_AutoBattle::me) UI_AutoBattle::me->RefreshCount();
  }
  if (p.kind == "giftPack" && p.row.giftPackType == GfitPackType::firstPayPack) {
    if (UI_ChBag::Action_CreatRoleAndShow) UI_ChBag::Action_CreatRoleAndShow(kFirstPayHero);
    // Must be counted before CheckFirstPayPackShow below, which reads firstPay to see that the
    // pack is claimed.
    s->SaveUseLocalCount("firstPay", 1);
    if (UI_ADBusinessman::me) UI_ADBusinessman::me->SetNextType(6);
  }
  // A pack passes true, so the first-pay page is not opened by it. Buying diamonds or a card
  // passes false and may bring the page up.
  if (p.kind == "giftPack") CheckFirstPayPackShow(true);
  else if (p.kind == "money" || p.kind == "vipCard") CheckFirstPayPackShow(false);
  if (UI_PopBuy::me) UI_PopBuy::me->CloseSet();
  if (p.row._needItem != kRealMoney && p.row._needCount > 0)
    s->SetItemToLocal(p.row._needItem, static_cast<int>(spent), false, false);
  if (p.kind == "season" && ItemManager::me && ItemManager::me->goldExpCom) ItemManager::me->goldExpCom->Show_CSeasonStore(true);
  if (p.card && p.kind != "tchip" && p.row.giftPackType != GfitPackType::firstPayPack && p.card->_remain > 0)
    MinusLimitItemShow(*p.card, p.count);
}

// Lowers the count on the card and the one in SaveManager together, 3 less 2 leaving 1, so cards
// built later start from the right number. A random line is struck off the list instead. A chain
// pack that reaches 0 gives way to its next step.
void UI_Store::MinusLimitItemShow(UI_StoreHead& card, int count) {
  SaveManager* s = SaveManager::me;
  card._remain -= count;
  SetShowLimitItemRemain(card);
  if (SaveManager::Dic<int, int>* remains = s->dic_GiftPackLimitStoreLine_Remain.Find(GetLimitPackType(card.gfitPackType)))
    if (int* r = remains->Find(card._storItLine)) *r -= count;
  if (card.typeName == "diamond" && s->dic_DiaLimitStoreLine_Remain) {
    if (int* r = s->dic_DiaLimitStoreLine_Remain->Find(card._storItLine)) *r -= count;
  } else if (card.typeName == "season" && s->dic_SeasonLimitStoreLine_Remain) {
    if (int* r = s->dic_SeasonLimitStoreLine_Remain->Find(card._storItLine)) *r -= count;
  } else if (card.typeName == "random" && s->list_RandomStoreLines) {
    auto& lines = *s->list_RandomStoreLines;
    if (auto it = std::find(lines.begin(), lines.end(), card._storItLine); it != lines.end()) lines.erase(it);
  }
  if (card._remain <= 0 && card.gfitPackType == GfitPackType::linkagePack) LinkagePackShowNext(card);
}

void UI_Store::Update() {
  // Real time: the time scale can be 0.
  const float dt = engine::Time::unscaledDeltaTime();
  // The count of recent buys fades only with the shop closed, after more than _heapMaxTime
  // seconds.
  if (!Opening && _heapBuyCount > 0) {
    _heapTime += dt;
    if (_heapTime > static_cast<float>(_heapMaxTime)) {
      _heapBuyCount = 0;
      _heapTime = 0;
    }
  }
  if (lockRefesh) return;
  _passTime += dt;
  // The clock runs on in a closed shop, but the request waits for it to open. It is set back
  // before sending, so a failed request is tried again after a full _maxTime, not on the next
  // frame.
  if (_passTime > static_cast<float>(_maxTime) && Opening) {
    _passTime = 0;
    engine::Debug::Log("时间到了~~~开始获取数据！！！！！！！！！！");
    RefreshToServer("false", "random");
  }
}

// Asks the server for new random lines. paid is the text "true" or "false", sent on as it is; a
// paid refresh of the random lines needs a ticket in stock. Either sort is refused with a prompt
// while the lock holds.
void UI_Store::RefreshToServer(const std::string& paid, const std::string& kind) {
  const bool isPaid = paid == "true";
  if (isPaid && Held(kind == "random" ? kRefreshTicket : 0) <= 0) {
    Prompt("L_needitemno", 0);
    return;
  }
  if (lockRefesh) {
    Prompt("L_tip_errcaozuopf", 0);
    return;
  }
  if (!PlayFabManager::me) return;
  UIManager::openWait = true;
  engine::Ref<UI_Store> self(this);
  PlayFabManager::ExecuteCloudScript(
      "RefreshStore", Json{{"rc_buyRefresh", paid}, {"rc_type", kind}},
      [self, isPaid](const PlayFabManager::CloudResult& answer) {
        UIManager::openWait = false;
        if (!answer || answer->is_null()) {
          engine::Debug::Log("失败：返回为null");
          return;
        }
        try {
          if (self) self->RefreshStore_OverSet(PlayFabManager::jsonStringToHashtable(answer), isPaid);
        } catch (const std::exception& e) {
          engine::Debug::LogError(std::string("刷新回答无法读取：") + e.what());
        }
      },
      [](const PlayFabManager::BackendError&) {
        UIManager::openWait = false;
        engine::Debug::Log("链接失败！");
      });
}

void UI_Store::RefreshStore_OverSet(const Json& answer, bool paid) {
  SaveManager* s = SaveManager::me;
  if (!s || !answer.is_object()) return;
  const auto time = answer.find("lastTime");
  const auto lines = answer.find("randomStoreItem");
  // Both fields are checked before anything is stored, so a faulty answer leaves the present
  // offers whole.
  if (time == answer.end() || !time->is_string() || lines == answer.end() || !lines->is_array()) {
    engine::Debug::LogError("刷新回答缺少 lastTime 或 randomStoreItem");
    return;
  }
  // Entries that are not whole numbers from 0 to 32767 are dropped and the rest kept: 3, -1 and
  // 40000 leave 3.
  std::vector<int> read;
  for (const Json& l : *lines)
    if (l.is_number_integer() && l.get<long long>() >= 0 && l.get<long long>() <= 32767) read.push_back(l.get<int>());
  std::string t = time->get<std::string>();
  std::replace(t.begin(), t.end(), '/', '-');
  // Time and lines must be stored before RefreshRandom, which builds the cards and sets the clock
  // from them.
  s->saveRandomStoreLastTime = t;
  s->list_RandomStoreLines = read;
  RefreshRandom();
  // A paid refresh costs one ticket and sets no lock; a free one locks for kLockSeconds.
  if (paid) s->SetItemToLocal(kRefreshTicket, 1, false, false);
  else StartCoroutine(LockReferesh());
}

engine::Routine UI_Store::LockReferesh() {
  if (lockRefesh) co_return;
  lockRefesh = true;
  co_await engine::WaitForSeconds(kLockSeconds);
  lockRefesh = false;
}

// Buys fund 0 with real money or fund 1 with diamonds, once each. The local counter refuses a
// second purchase before any payment starts, and for fund 1 the diamonds in stock are checked too.
void UI_Store::BuyJiJin(int type) {
  SaveManager* s = SaveManager::me;
  if (!s || !PlayFabManager::me) return;
  const char* counter = type == 0 ? "buyJiJin" : "buyTalentUpJiJin";
  if (const int* n = s->dic_SaveUse_Count.Find(counter); n && *n > 0) {
    Prompt("L_store_nosamebuy", 0);
    return;
  }
  if (type == 1 && Held(kDiamond) < kTalentFundDiamonds) {
    Prompt("L_tip_no20", 0);
    return;
  }
  UIManager::openWait = true;
  engine::Ref<UI_Store> self(this);
  // Resent as it was, receipt and request id, with a growing pause, as the
  // other real-money buys are: a paid fund whose answer was lost is granted once.
  auto send = [self, type](const std::string& checks) {
    if (!PlayFabManager::me) {
      UIManager::openWait = false;
      return;
    }
    PlayFabManager::me->CallAgain(
        "MoneyBuyJiJin", Json{{"rc_type", std::to_string(type)}, {"rc_checkItemArr", checks}},
        [self, type](const PlayFabManager::CloudResult& answer) {
          UIManager::openWait = false;
          if (answer && !answer->is_null() && self) self->OverSet_BuyJiJin(type);
        });
  };
  // Fund 0 pays first and passes the receipt to send; fund 1 has none and passes "null". send may
  // therefore run long after this method has returned, so it asks for PlayFabManager::me again.
  if (type == 0) Pay(kGrowthFundProduct, send);
  else send("null");
}

// Books the granted fund. The counter must be set before ResetBuyJiJinButton at the end, which
// reads it to hide the button. Diamonds are taken from the local stock; money only raises
// useMoney, which may open the first-pay pack.
void UI_Store::OverSet_BuyJiJin(int type) {
  SaveManager* s = SaveManager::me;
  if (type == 1) {
    s->SaveUseLocalCount("buyTalentUpJiJin", 1);
    s->SaveUseLocalCount("useDiamond", kTalentFundDiamonds);
    s->SetItemToLocal(kDiamond, kTalentFundDiamonds, false, false);
  } else {
    s->SaveUseLocalCount("buyJiJin", 1);
    s->SaveUseLocalCount("useMoney", kGrowthFundMoney);
    CheckFirstPayPackShow(false);
  }
  Prompt("L_store_buyok", 3);
  ResetBuyJiJinButton();
}

// Brings the copies of one money card at both getway points in line with it, matched by line. A
// line without a copy finds none and nothing changes.
void UI_Store::GetWayStoreHead_DoubleMarkSet(UI_StoreHead& card, int diamonds) {
  for (engine::Transform* point : {getway_moneyStoreHead_point0.get(), getway_moneyStoreHead_point1.get()}) {
    if (!point) continue;
    for (engine::Transform* t : point->children())
      if (auto* copy = t->gameObject()->GetComponent<UI_StoreHead>(); copy && copy->_storItLine == card._storItLine)
        SetStoreHeadDoubleMark(*copy, diamonds);
  }
}

void UI_Store::CheckRedPoint() {
  if (!redPoin_Parent) return;
  // Off first, so it is lit again only by a cell that still asks for it. An active new-game mask
  // or a missing grid leaves it off.
  redPoin_Parent->SetActive(false);
  if ((myNewGameMask && myNewGameMask->activeSelf()) || !gridTalent) return;
  for (engine::Transform* t : gridTalent->children())
    if (auto* cell = t->gameObject()->GetComponent<UI_TalentBox>(); cell && cell->redPointShow) {
      redPoin_Parent->SetActive(true);
      return;
    }
}

void UI_Store::CheckRedPoint_ADBox() {
  // Either box is enough to light both dots.
  const bool on = (adBox_1 && adBox_1->RedPointOn()) || (adBox_2 && adBox_2->RedPointOn());
  if (redPoin_DayFreeOut0) redPoin_DayFreeOut0->SetActive(on);
  if (redPoin_DayFreeOut1) redPoin_DayFreeOut1->SetActive(on);
}

// Invokes the listed buttons as if pressed, then clears the flag so that a second call does
// nothing.
void UI_Store::ReturnToMode() {
  if (!b_frmSeasonMode) return;
  for (auto& button : btnReToSeasonModes)
    if (button) button->onClick.Invoke();
  b_frmSeasonMode = false;
}

void UI_Store::HideInterneStore() {
  // The parent of each grid is switched off, so whatever stands beside the grid under it goes too.
  for (engine::Transform* grid : {gridChapterPack.get(), gridDayPack.get(), gridMoney.get(), gridSmallPack.get()})
    if (grid && grid->parent()) grid->parent()->gameObject()->SetActive(false);
  if (cardBox) cardBox->SetActive(false);
}
