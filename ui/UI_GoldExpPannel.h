#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "platform/tween/TweenAnimation.h"
#include "ui/PopWidgets.h"

// The currency bar of the lobby screens: each screen picks the slots it shows; the item
// refresh keeps the counts current, in K/M form. Every slot is the parent object of its
// count text.
class UI_GoldExpPannel : public engine::Component {
 public:
  PopText tx_gold, tx_diamond, tx_exp, tx_technology, tx_suiPian, tx_talentTicket, tx_pijiu50, tx_pijiu51;
  // The copy of item 50's count shown in battle; updated with tx_pijiu50, never shown or hidden here.
  PopText tx_pijiu50InBattle;
  PopText tx_diy1, tx_diy2, tx_diy3;
  engine::Ref<engine::Image> im_diy1, im_diy2, im_diy3;
  engine::Ref<platform::TweenAnimation> dotAni;
  // Gold, diamond, exp, 50, 51, custom 1 to 3, technology, 7, talent ticket.
  std::vector<engine::Ref<engine::GameObject>> textObjs;

  // A plain layout of the eleven slots, for a bar that the scene gave none.
  void BuildDefaultWidgets();

  void Show_Gold_Diamond(bool b_silbTop);
  void Show_Gold_Diamond_Technology(bool b_silbTop);
  void Show_Exp(bool b_silbTop);
  void Show_Gold(bool b_silbTop);
  void Show_Exp_Gold(bool b_silbTop);
  void Show_Pijiu_Diamond(bool b_silbTop);
  void Show_Pijiu51_Diamond(bool b_silbTop);
  void Show_SuiPian_Gold(bool b_silbTop);
  void Show_TalentTicket(bool b_silbTop);
  void Show_CSeasonStore(bool b_silbTop);
  // Custom slots for the ids given (0: no item in slots 2 and 3).
  void Show_SetDIY(int _itemLine1, int _itemLine2, int _itemLine3);
  void Show_SetDIYNoneANI(int _itemLine1, int _itemLine2, int _itemLine3);

  // Texts from the local item counts: item 1 refreshes gold only, any other value every fixed slot.
  void LocalResetGoldExpShow(int _showItem);
  // Texts from the server's item records ({"item", "count"}).
  void ResetHasGoldExp(const nlohmann::ordered_json& saveHaveItemHash);

  void AllActiveFalse();
  void ActionAni();
  void SetSlib(bool b_silbTop);

 protected:
  void Start() override;

 private:
  void CollectSlots();
  void ShowSlots(std::initializer_list<PopText*> texts);
  void Choose(std::initializer_list<PopText*> texts, bool b_silbTop);
  void SetDIY(int l1, int l2, int l3, bool animated);
  PopText* SlotOf(int itemId);
};
