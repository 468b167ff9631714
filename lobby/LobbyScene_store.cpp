/*
 * Builds the shop and what hangs on it: tab pages with their grids, the first-pay pop-up, ad
 * boxes, the quantity picker, VIP card slots and the hero store node. BuildStore creates UI_Store
 * first, and later steps fill its fields or bind buttons to its methods. Order matters, because
 * some steps read what earlier ones made: the ad boxes need the items tab, and the list of objects
 * to hide needs the first-pay entry and both fund buttons. Panels that belong to other builders,
 * UI_GetWay and the Season pop-up, are linked only if they already exist.
 */
#include "lobby/LobbySceneParts.h"

#include "backend/InterneTestHide.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbySceneKit.h"
#include "store/UI_ChaperPackPageSet.h"
#include "store/UI_HeroStore.h"
#include "store/UI_PopBuy.h"
#include "store/UI_Store.h"
#include "store/UI_StoreExchangeRate.h"
#include "store/UI_StoreLayoutSet.h"
#include "store/UI_TimeBox.h"
#include "store/UI_VipCardBox.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// The first-pay panel, a pop-up of its own: the pack's card is placed in it by its
// type and its contents move to the grid; the lobby's entry and the shop's page
// button open it; the claim button shows once the player has paid.
void BuildFirstPay(UI_Store* store, engine::GameObject* shop, engine::Transform* canvas) {
  auto* panel = ClosedPanel("mp_firstPay", canvas);
  engine::Transform* p = panel->transform();
  store->mp_firstPay = p;
  store->gridFirstPayPack = Node("gridFirstPayPack", p)->transform();
  store->btn_firstPackGet = Placed<engine::Button>("btn_firstPackGet", p, {0, -300}, {300, 100});
  // Hidden together with the "already taken" sign below, so until the shop has decided on a state
  // neither of the two is shown.
  store->btn_firstPackGet->gameObject()->SetActive(false);
  store->obj_firstPackGetOver = Node("obj_firstPackGetOver", p, false);
  // Not paid yet: the way to the shop's diamonds.
  auto* toDiamonds = Placed<engine::Button>("btn_frmFirstPayGoToBuyDiamond", p, {0, -420}, {300, 100});
  store->btn_frmFirstPayGoToBuyDiamond = toDiamonds->gameObject();
  engine::Ref<UI_Store> self(store);
  engine::Ref<engine::GameObject> firstPay(panel), shopPanel(shop);
  // Closes the pop-up, raises the shop above its siblings and then lets the store refresh itself.
  // Without a store or a UIManager it returns before touching anything, so the pop-up is not
  // closed with nothing opened in its place.
  toDiamonds->onClick.AddPersistentListener([self, firstPay, shopPanel] {
    if (!self || !UIManager::uiManager) return;
    if (firstPay) UIManager::uiManager->SetClosePannel(firstPay.get());
    if (shopPanel) UIManager::uiManager->SetOpenPannel_LastSibling(shopPanel.get());
    self->CallMeSet();
  });
  Placed<engine::Button>("btn_close", p, {420, 400}, {80, 80})->onClick.AddPersistentListener([firstPay] {
    if (firstPay && UIManager::uiManager) UIManager::uiManager->SetClosePannel(firstPay.get());
  });
  // The entry stays hidden until the shop has read the player's payments.
  auto* entry = DoorButton("btn_goFirstPayPack", canvas, panel);
  // The dot belongs to the canvas entry alone; the second door, on the shop's page, gets none.
  Node("redPoint", entry->transform(), false);
  store->btn_goFirstPayPack = entry->gameObject();
  // Opens the same pop-up from inside the shop. Its parent is the shop panel, so it is visible
  // only while the shop is.
  store->btn_pageGoFirstPayPack = DoorButton("btn_pageGoFirstPayPack", shop->transform(), panel);
}

}  // namespace

void BuildStore(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  auto* panel = ClosedPanel("UI_Store", canvas);
  auto* store = panel->AddComponent<UI_Store>();
  panel->AddComponent<UI_StoreExchangeRate>();
  engine::Transform* t = panel->transform();
  engine::Ref<UI_Store> self(store);
  Text("tx_title", t)->SetText(LG::St("L_store_title"));
  // The tab panels, laid out for the orientation under one of two grids.
  auto* layout = panel->AddComponent<UI_StoreLayoutSet>();
  engine::Transform* ptFrame = Node("pt_frame", t)->transform();
  engine::Transform* lsFrame = Node("ls_frame", t)->transform();
  // Created with a RectTransform, as are the tabs, because the layout works with sizeDelta values.
  layout->pt_gird = engine::GameObject::Create<engine::RectTransform>("pt_gird", ptFrame)->transform();
  layout->ls_gird = engine::GameObject::Create<engine::RectTransform>("ls_gird", lsFrame)->transform();
  layout->ls_fist_sizeDelta = {360, 900};
  layout->ls_other_sizeDelta = {360, 900};
  layout->pt_fist_sizeDelta = {400, 360};
  layout->pt_other_sizeDelta = {400, 400};
  // Creates a page under ls_gird and records it, so ls_gird must be set before the first call.
  // childs keeps the order of the calls, with tab_items at index 0.
  auto tab = [&](const char* name) {
    engine::Transform* page = engine::GameObject::Create<engine::RectTransform>(name, layout->ls_gird.get())->transform();
    layout->childs.emplace_back(page);
    return page;
  };
  engine::Transform* items = tab("tab_items");
  engine::Transform* chapters = tab("tab_chapterPack");
  engine::Transform* days = tab("tab_dayPack");
  engine::Transform* small = tab("tab_smallPack");
  engine::Transform* money = tab("tab_money");
  store->gridDiamond = Node("gridDiamond", items)->transform();
  store->gridTchip = Node("gridTchip", items)->transform();
  store->gridOther = Node("gridOther", items)->transform();
  store->gridSeason = Node("gridSeason", items)->transform();
  // Placed on the panel and not on the items tab, so it does not go away when another tab is
  // shown.
  Widget<engine::Button>("btn_refresh", t)->onClick.AddPersistentListener([self] {
    if (self) self->RefreshRandom();
  });
  store->gridSmallPack = Node("gridSmallPack", small)->transform();
  store->gridLinkagePack = Node("gridLinkagePack", small)->transform();
  store->gridDiamondPack = Node("gridDiamondPack", small)->transform();
  store->gridDayPack = Node("gridDayPack", days)->transform();
  store->gridWeekPack = Node("gridWeekPack", days)->transform();
  auto* chapterGrid = Node("gridChapterPack", chapters);
  // The paging component sits on the grid node itself, the same node that the store fills through
  // gridChapterPack.
  chapterGrid->AddComponent<UI_ChaperPackPageSet>();
  store->gridChapterPack = chapterGrid->transform();
  BuildFirstPay(store, panel, canvas);
  // How-to-get copies: money lines in the diamonds' box, gold lines in the gold box.
  if (engine::Transform* way = root->Find("UI_GetWay")) {
    // UI_GetWay must stand under root before the store is built, or the four getway fields stay
    // unset. The two boxes are tested separately, so one missing box does not cost the other its
    // points.
    if (engine::Transform* box = way->Find("diamondBox")) {
      store->getway_moneyStoreHead_point0 = Node("getway_moneyStoreHead_point0", box)->transform();
      store->getway_moneyStoreHead_point1 = Node("getway_moneyStoreHead_point1", box)->transform();
    }
    if (engine::Transform* box = way->Find("goldBox")) {
      store->getway_goldStoreHead_point0 = Node("getway_goldStoreHead_point0", box)->transform();
      store->getway_goldStoreHead_point1 = Node("getway_goldStoreHead_point1", box)->transform();
    }
  }
  auto* door = DoorButton("btn_store", canvas, panel);
  door->onClick.AddPersistentListener([self] {
    if (self) self->CallMeSet();
  });
  // A child of the door, outside the closed shop panel, so it can be seen from the lobby.
  store->redPoin_Parent = Node("redPoin_Parent", door->transform(), false);
  // The two ad boxes on the items tab; their dots show on the door and the tab.
  auto adBox = [&](const char* id) {
    // The std::string is needed because two C strings cannot be joined with +. The id serves
    // twice: "ADBox_2" names the node "adBox_ADBox_2" and becomes the box's type.
    auto* go = Node(std::string("adBox_") + id, items);
    auto* box = go->AddComponent<UI_TimeBox>();
    box->myTypeID = id;
    box->tx_titie = Text("tx_titie", go->transform());
    box->tx_detail = Text("tx_detail", go->transform());
    box->tx_canGetCount = Text("tx_canGetCount", go->transform());
    box->btn_buy = Widget<engine::Button>("btn_buy", go->transform());
    box->obj_AD = Node("obj_AD", go->transform(), false);
    box->obj_offMask = Node("obj_offMask", go->transform(), false);
    box->redPoint = Node("redPoint", go->transform(), false);
    return box;
  };
  store->adBox_1 = adBox("ADBox");
  store->adBox_2 = adBox("ADBox_2");
  // The first of the pair is for a player still in the lobby, the second for one already on the
  // items tab.
  store->redPoin_DayFreeOut0 = Node("redPoin_DayFreeOut0", door->transform(), false);
  store->redPoin_DayFreeOut1 = Node("redPoin_DayFreeOut1", items, false);
  CloseButton("btn_close", panel)->onClick.AddPersistentListener([self] {
    if (self) {
      self->CloseMeSet();
      self->ReturnToMode();
    }
  });
  // The Season pop-up's shop button opens the shop; leaving the shop reopens the pop-up.
  auto* lobby = root->gameObject()->GetComponent<LobbyManager>();
  // Needs a LobbyManager whose season pop-up is already set. Otherwise neither button is made and
  // btnReToSeasonModes gets no entry from here.
  if (engine::GameObject* season = lobby ? lobby->lv_seasonPannel.get() : nullptr) {
    engine::Ref<engine::GameObject> seasonPop(season), shop(panel);
    Widget<engine::Button>("btn_seasonStore", season->transform())->onClick.AddPersistentListener([self, seasonPop, shop] {
      if (!self || !UIManager::uiManager) return;
      if (seasonPop) UIManager::uiManager->SetClosePannel(seasonPop.get());
      if (shop) UIManager::uiManager->SetOpenPannel_LastSibling(shop.get());
      // The general opening comes first and the Season call after it, so whatever
      // BtnSetFrmSeasonMode changes is applied to a shop that CallMeSet has already set up.
      self->CallMeSet();
      self->BtnSetFrmSeasonMode();
    });
    auto* back = Widget<engine::Button>("btn_reToSeasonMode", t);
    // Hidden by default, since a player who came through the lobby door has no pop-up to go back
    // to. The store gets it in btnReToSeasonModes and can show it from there.
    back->gameObject()->SetActive(false);
    back->onClick.AddPersistentListener([seasonPop] {
      if (seasonPop && UIManager::uiManager) UIManager::uiManager->SetOpenPannel_LastSibling(seasonPop.get());
    });
    store->btnReToSeasonModes.emplace_back(back);
  }
  auto* tchip = Widget<engine::Button>("btn_refreshTchip", t);
  tchip->onClick.AddPersistentListener([self] {
    if (self) self->RefreshTchip();
  });
  store->gridMoney = Node("gridMoney", money)->transform();
  store->btn_buyJiJin = Widget<engine::Button>("btn_buyJiJin", t);
  Text("tx_price", store->btn_buyJiJin->transform());
  store->btn_buyTalentUpJiJin = Widget<engine::Button>("btn_buyTalentUpJiJin", t);
  // An internal tester pays no real money: the first-pay entry and the funds stay hidden.
  auto* hide = panel->AddComponent<InterneTestHide>();
  // Reads three objects that must exist by now, which is why this stands after BuildFirstPay and
  // both fund buttons. The first is on the canvas and not in the shop, so hiding the shop alone
  // would not cover it.
  hide->hideObjs = {store->btn_goFirstPayPack, engine::Ref<engine::GameObject>(store->btn_buyJiJin->gameObject()),
                    engine::Ref<engine::GameObject>(store->btn_buyTalentUpJiJin->gameObject())};

  // The quantity picker, on top of the shop when a line priced in held items is pressed.
  auto* popPanel = ClosedPanel("UI_PopBuy", canvas);
  // The picker's buy, add, max and minus buttons are handed over unbound; the close button is the
  // one control that gets its listener here.
  auto* pop = popPanel->AddComponent<UI_PopBuy>();
  engine::Transform* p = popPanel->transform();
  pop->tx_name = Text("tx_name", p);
  pop->tx_itemCount = Text("tx_itemCount", p);
  pop->tx_selectCount = Text("tx_selectCount", p);
  pop->tx_needCount = Text("tx_needCount", p);
  pop->im_quality = Widget<engine::Image>("im_quality", p);
  pop->im_head = Widget<engine::Image>("im_head", p);
  pop->im_needItemHead = Widget<engine::Image>("im_needItemHead", p);
  pop->btn_buy = Widget<engine::Button>("btn_buy", p);
  pop->btn_add = Widget<engine::Button>("btn_add", p);
  pop->btn_addMax = Widget<engine::Button>("btn_addMax", p);
  pop->btn_minus = Widget<engine::Button>("btn_minus", p);
  engine::Ref<UI_PopBuy> picker(pop);
  CloseButton("btn_close", popPanel)->onClick.AddPersistentListener([picker] {
    if (picker) picker->CloseSet();
  });

  // This box stands on the canvas beside the shop, while the card slots below are children of the
  // shop. cardHeads is the link between the two.
  auto* box = Node("UI_VipCardBox", canvas)->AddComponent<UI_VipCardBox>();
  box->btn_canGetVipCardItems = Widget<engine::Button>("btn_canGetVipCardItems", box->transform());
  // The three VIP card slots, each reading its row once the shop has the card rows.
  store->cardBox = Node("cardBox", t);
  engine::Transform* cards = store->cardBox->transform();
  for (int line = 0; line < 3; ++line) {
    auto* slot = Node("vipCard_" + std::to_string(line), cards);
    auto* card = slot->AddComponent<UI_StoreHead>();
    // Marks this UI_StoreHead as a card slot, and _myCardLine tells it which row to read. The
    // lines run from 0 to 2 and match both the node name and the index in cardHeads.
    card->IAmCardHead = true;
    card->_myCardLine = line;
    card->tx_count = Text("tx_count", slot->transform());
    card->tx_buy = Text("tx_buy", slot->transform());
    card->tx_remain = Text("tx_remain", slot->transform());
    card->ob_remainBox = Node("ob_remainBox", slot->transform());
    // Inside ob_remainBox, so the days left vanish with the box; tx_remain, a child of the slot,
    // does not.
    card->tx_remainCardDay = Text("tx_remainCardDay", card->ob_remainBox->transform());
    card->btn_buy = Widget<engine::Button>("btn_buy", slot->transform());
    box->cardHeads.emplace_back(card);
  }
  Node("UI_HeroStore", canvas)->AddComponent<UI_HeroStore>();
}

}  // namespace LobbySceneBuilder
