// The demo scene's Season shop: six Season slots, three XunHuan box slots,
// both layouts' buy buttons and texts, the sell zone, the drag picture, the
// bar template, the camp bonus texts and the first-time guide with its masks,
// tip points and bubble (headless battles follow it as its player does).
#include <string>

#include "battle/hud/SeasBarSell.h"
#include "battle/hud/SeasonBar.h"
#include "battle/hud/SeasonBarDrag.h"
#include "battle/hud/SeasonBox.h"
#include "battle/hud/SeasonBoxGuide.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/UI_Description.h"

namespace {

constexpr const char* kBarBuilder = "ui.seasonbar";
constexpr int kSeasonSlots = 6, kXunHuanSlots = 3;
const engine::Vector2 kBarSize{120, 120};

engine::GameObject* Ui(const std::string& name, engine::Transform* parent, bool active = true) {
  return engine::GameObject::Create<engine::RectTransform>(name, parent, active);
}

engine::Text* UiText(const std::string& name, engine::Transform* parent) {
  return Ui(name, parent)->AddComponent<engine::Text>();
}

engine::Button* UiButton(const std::string& name, engine::Transform* parent) {
  auto* go = Ui(name, parent);
  go->AddComponent<engine::Image>();
  return go->AddComponent<engine::Button>();
}

engine::GameObject* BuildBar(const engine::Template& tmpl, engine::Transform* parent) {
  auto* go = Ui(tmpl.name, parent);
  go->tag = SeasonBarDrag::kBarTag;
  static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta(kBarSize);
  go->AddComponent<engine::Image>();
  go->AddComponent<SeasonBar>();
  go->AddComponent<SeasonBarDrag>();
  go->AddComponent<UI_Description>();
  Ui("markMax", go->transform(), false)->AddComponent<engine::Image>()->raycastTarget = false;
  return go;
}

// The first-time guide: masks over the buy buttons and the slots (shown while it
// runs), its tip points at x 0 (the bubble closes only there) and the bubble.
void BuildGuide(SeasonBox* box) {
  engine::Transform* root = box->transform();
  auto* guide = box->gameObject()->AddComponent<SeasonBoxGuide>();
  auto mask = [](const char* name, engine::Transform* over) {
    auto* go = Ui(name, over, false);
    go->AddComponent<engine::Image>()->raycastTarget = false;
    return go;
  };
  guide->obj_boxMask_Buy = mask("obj_boxMask_Buy", box->btn_buy->transform());
  guide->obj_boxMask_Buy_Pt = mask("obj_boxMask_Buy_Pt", box->btn_buy_Pt->transform());
  guide->obj_boxMask_Merge = mask("obj_boxMask_Merge", box->campGrid.get());
  auto point = [root](const char* name, float y) {
    auto* go = Ui(name, root);
    static_cast<engine::RectTransform*>(go->transform())->SetAnchoredPosition({0, y});
    return go->transform();
  };
  guide->point_roleSelect = point("point_roleSelect", 200);
  guide->point_roleSelect_Pt = point("point_roleSelect_Pt", 400);
  guide->point_buy_Ls = point("point_buy_Ls", -200);
  guide->point_buy_Pt = point("point_buy_Pt", -400);
  auto* tip = Ui("mp_tip", root);
  static_cast<engine::RectTransform*>(tip->transform())->SetAnchoredPosition({8000, 0});
  UiText("tx_tip", tip->transform());
  guide->mp_tip = tip->transform();
}

}  // namespace

void SeasonBox::BuildLayout(SeasonBox* box) {
  if (!engine::Templates::Has(kBarBuilder)) engine::Templates::Register(kBarBuilder, BuildBar);
  engine::Transform* root = box->transform();
  box->barCach = engine::Templates::Make("barCach", kBarBuilder);
  box->tx_remainOre = UiText("tx_remainOre", root);
  box->btn_buy = UiButton("btn_buy", root);
  box->tx_buyNeedOre = UiText("tx_buyNeedOre", box->btn_buy->transform());
  box->btn_buy_Pt = UiButton("btn_buy_Pt", root);
  box->tx_buyNeedOre_Pt = UiText("tx_buyNeedOre_Pt", box->btn_buy_Pt->transform());
  box->campGrid = Ui("campGrid", root)->transform();
  for (int i = 0; i < kSeasonSlots; ++i) box->points.push_back(Ui("point_" + std::to_string(i), box->campGrid.get())->transform());
  // The XunHuan box stands beside the shop, not in it: in the XunHuan loop the shop is parked off screen.
  box->xunHuanSeasonBox = Ui("xunHuanSeasonBox", root->parent() ? root->parent() : root, false);
  for (int i = 0; i < kXunHuanSlots; ++i)
    box->points_xunHuan.push_back(Ui("point_" + std::to_string(i), box->xunHuanSeasonBox->transform())->transform());
  auto* sell = Ui("SeasBarSell", root);
  sell->AddComponent<engine::Image>();
  sell->AddComponent<SeasBarSell>();
  UiText("tx_sell", sell->transform());
  box->dragCach = Ui("dragCach", root);
  box->dragCach->AddComponent<engine::Image>()->raycastTarget = false;
  box->dragCach->transform()->localScale = engine::Vector3(0, 0, 0);
  auto* percents = Ui("campPercents", root);
  auto* inPanel = Ui("campPercents_inMp", root);
  for (int camp = 0; camp < _maxCampCount; ++camp) {
    box->tx_percents.push_back(UiText("tx_percent_" + std::to_string(camp), percents->transform()));
    box->tx_percents_inMp.push_back(UiText("tx_percent_" + std::to_string(camp), inPanel->transform()));
  }
  box->supplyHome_Pt_Parent = Ui("supplyHome_Pt_Parent", root)->transform();
  BuildGuide(box);
}
