// Icon and sprite getters: each kind of picture has one bundle and one naming pattern,
// the contract between the code and the art bundles.
#include <string>

#include "content/BundleManager.h"
#include "data/RowEnums.h"
#include "data/TankDataClass.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/Selectable.h"
#include "state/SaveManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopRoleDes.h"

namespace {

using engine::text::Lower;

// Loader A: a whole texture made a sprite.
engine::Sprite LoadA(const std::string& bundle, const std::string& asset) {
  // No manager and a failed load end the same way, in a default Sprite. Callers that care about a
  // miss, such as GetRankTypeSprite, test for an empty name.
  if (!BundleManager::me) return {};
  auto s = BundleManager::me->LoadHeadSpriteAB(bundle, asset);
  return s ? *s : engine::Sprite{};
}

// Loader P: a sprite packed into an atlas.
engine::Sprite LoadP(const std::string& bundle, const std::string& asset) {
  if (!BundleManager::me) return {};
  auto s = BundleManager::me->LoadHeadSpriteAB_PackingOver(bundle, asset);
  return s ? *s : engine::Sprite{};
}

// The name is passed on unchanged, so the caller supplies the extension and any lowercasing.
engine::Sprite Markcom(const std::string& asset) { return LoadA(UIManager::kMarkcomBundle, asset); }

// The index is zero-based while the file names count from 1: index 0 is itemBg_Q1.png and index 4
// is itemBg_Q5.png. Both users check for 0 to 4 before they index.
const char* const kItemBg[] = {"itemBg_Q1.png", "itemBg_Q2.png", "itemBg_Q3.png", "itemBg_Q4.png", "itemBg_Q5.png"};

// The three pictures of one hero share a base name without the table's folder prefix.
std::string HeroBase(const std::string& assetName) { return engine::text::RemoveAll(assetName, "UIImage/"); }

// The line indexes the hero table directly and is not checked here, so callers must pass a valid
// row. Without a save manager or a loaded table the result is an empty string.
std::string HeadCathOf(int _tankLine) {
  if (!SaveManager::me || !SaveManager::me->dataTankM) return {};
  return (*SaveManager::me->dataTankM)[_tankLine].headCath;
}

}  // namespace

engine::Sprite UIManager::GetRoleQuality_A_Sprite(int q) { return Markcom("rolea_q" + std::to_string(q) + ".png"); }
engine::Sprite UIManager::GetRoleQualityBGSprite(int q) { return Markcom("roleb_q" + std::to_string(q) + ".png"); }
engine::Sprite UIManager::GetRoleQuality_C_Sprite(int q) { return Markcom("rolec_q" + std::to_string(q) + ".png"); }

engine::Sprite UIManager::GetCampSprite(Camp camp) {
  switch (camp) {
    case Camp::A: return Markcom("campa.png");
    case Camp::B: return Markcom("campb.png");
    case Camp::C: return Markcom("campc.png");
    // Every camp value other than A, B and C shares the picture of the last camp, so a new enum
    // value would silently show campd.png.
    default: return Markcom("campd.png");
  }
}

// Camp B with 3 stars builds "Bar_B_Star3.png", which is lowered to "bar_b_star3.png". As in
// GetCampSprite, any other camp counts as D.
engine::Sprite UIManager::GetCampBarSprite(Camp camp, int _star) {
  const char* letter = camp == Camp::A ? "A" : camp == Camp::B ? "B" : camp == Camp::C ? "C" : "D";
  return Markcom(Lower(std::string("Bar_") + letter + "_Star" + std::to_string(_star) + ".png"));
}

engine::Sprite UIManager::GetSpriteFrmMarkcom(const std::string& pngName) { return Markcom(pngName + ".png"); }

engine::Sprite UIManager::GetRankQiZhiSprite(int _rank) {
  // Ranks above 2 return an empty sprite before any load is tried.
  if (_rank > 2) return {};
  return Markcom("rank_qizhi_" + std::to_string(_rank) + ".png");
}

engine::Sprite UIManager::GetRankTypeSprite(int _type) {
  engine::Sprite s = Markcom("rankType_" + std::to_string(_type) + ".png");
  // An empty name means the first load found nothing, so a type without its own picture falls back
  // to the picture of type 7.
  if (s.name.empty()) s = Markcom("rankType_7.png");
  return s;
}

engine::Sprite UIManager::GetJobSprite(int _jobID) { return Markcom("job_" + std::to_string(_jobID) + ".png"); }
engine::Sprite UIManager::GetJinjiMoWuSprite(int _qID) {
  return Markcom("jinjimomu_Q" + std::to_string(_qID) + ".png");
}

engine::Sprite UIManager::GetQualityBg(ItemQuality quality) {
  const int q = static_cast<int>(quality);
  // This check also keeps the array access below in range.
  if (q < 0 || q > 4) return {};  // Q6_Red has no background
  return Markcom(Lower(kItemBg[q]));
}

// The same lookup as GetQualityBg for callers that hold the quality as a plain number: 0 gives
// itemBg_q1.png, and anything outside 0 to 4 gives an empty sprite.
engine::Sprite UIManager::GetQualityBgFrID(int _qualityID) {
  if (_qualityID < 0 || _qualityID > 4) return {};
  return Markcom(Lower(kItemBg[_qualityID]));
}

// Five qualities share three pictures: 0, 1 and 2 use Q3, 3 uses Q4 and 4 uses Q5.
// GetTalentQualityBG groups them the same way, so change both together.
engine::Sprite UIManager::GetTalentQualityBigBG(int q) {
  if (q < 0 || q > 4) return {};
  return Markcom(Lower(q <= 2 ? "talentA_Q3.png" : q == 3 ? "talentA_Q4.png" : "talentA_Q5.png"));
}

engine::Sprite UIManager::GetTalentQualityBG(int q) {
  if (q < 0 || q > 4) return {};
  return Markcom(Lower(q <= 2 ? "talentB_Q3.png" : q == 3 ? "talentB_Q4.png" : "talentB_Q5.png"));
}

// Stars have four pictures for five qualities: 0 and 1 both use Q2, then the number is q + 1, so 2
// gives Q3 and 4 gives Q5. GetTalentQualitySmallMak follows the same rule.
engine::Sprite UIManager::GetTalentQualityStar(int q) {
  if (q < 0 || q > 4) return {};
  return Markcom(Lower("talentStar_Q" + std::to_string(q <= 1 ? 2 : q + 1) + ".png"));
}

engine::Sprite UIManager::GetTalentQualitySmallMak(int q) {
  if (q < 0 || q > 4) return {};
  return Markcom(Lower("talentBSmall_Q" + std::to_string(q <= 1 ? 2 : q + 1) + ".png"));
}

engine::Sprite UIManager::GetRandomBox(int q) {
  if (q < 0 || q > 2) return {};
  return Markcom(Lower("randombox_Q" + std::to_string(q) + "_ON.png"));
}

engine::Sprite UIManager::GetLevelDifficultBG(int d) {
  // Difficulty is clamped rather than rejected: 1 or less gives picture 0, 2 gives 1, and 3 or
  // more gives 2. Unlike the quality getters, no input is turned away.
  const int k = d <= 1 ? 0 : d == 2 ? 1 : 2;
  return Markcom(Lower("bg_levelTop_hard" + std::to_string(k) + ".png"));
}

engine::Sprite UIManager::DeviceShapeBG(int _shapeID) {
  if (_shapeID < 0 || _shapeID > 2) return {};
  return Markcom(Lower("devBg_" + std::to_string(_shapeID) + ".png"));
}

engine::Sprite UIManager::ReturnRoleDingWeiSprite(DingWei dingWei) {
  switch (dingWei) {
    case DingWei::Damage: return Markcom(Lower("roleMark_damage.png"));
    case DingWei::Defen: return Markcom(Lower("roleMark_defen.png"));
    case DingWei::Heal: return Markcom(Lower("roleMark_heal.png"));
    case DingWei::Contorl: return Markcom(Lower("roleMark_control.png"));
    case DingWei::Summon: return Markcom(Lower("roleMark_summon.png"));
    default: return Markcom(Lower("roleMark_all.png"));
  }
}

engine::Sprite UIManager::GetTraitsSprite(const std::string& iconName) {
  return LoadA("icon/icon_traits", Lower(iconName) + ".png");
}

engine::Sprite UIManager::GetTansferSprite(const std::string& iconPach) {
  // An empty path or "0" means the row has no icon. Returning here keeps such rows from logging
  // the error below, which is for names that were given but did not load.
  if (iconPach.empty() || iconPach == "0") return {};
  engine::Sprite s = LoadA("icon/icon_skill", Lower(iconPach) + ".png");
  if (s.name.empty())
    engine::Debug::LogError("找不到图标，如果表中填写正确那么请确认图片模式是否没有选择sprite2D模式");
  return s;
}

// These four getters use the atlas loader, while the other sprite getters here load whole
// textures. A picture moved in or out of an atlas needs its getter switched too.
engine::Sprite UIManager::GetWeaponSprite(const std::string& a) { return LoadP("icon/icon_weapon", Lower(a) + ".png"); }
engine::Sprite UIManager::GetDeviceSprite(const std::string& a) { return LoadP("icon/icon_dev", Lower(a) + ".png"); }
engine::Sprite UIManager::GetGeniusSprite(const std::string& a) { return LoadP("icon/icon_genius", Lower(a) + ".png"); }
engine::Sprite UIManager::GetDiamondShowSprite(const std::string& a) { return LoadP("lobby/lobby_ui", Lower(a + ".png")); }

// A table value of "UIImage/Hero01" becomes "s_hero01.png" here, "c_hero01.png" in
// GetRoleCardSprite and "hero01.png" in GetRoleSprite, all from the same bundle.
engine::Sprite UIManager::GetRoleSmallSprite(const std::string& a) {
  return LoadA("icon/head_hero", Lower("s_" + HeroBase(a) + ".png"));
}
engine::Sprite UIManager::GetRoleCardSprite(const std::string& a) {
  return LoadA("icon/head_hero", Lower("c_" + HeroBase(a) + ".png"));
}
engine::Sprite UIManager::GetRoleSprite(const std::string& a) {
  return LoadA("icon/head_hero", Lower(HeroBase(a) + ".png"));
}
// The ChKey getters take a row of the hero table instead of a path; HeadCathOf turns the row into
// the path, and the matching path getter does the rest.
engine::Sprite UIManager::GetRoleSprite_ChKey(int line) { return GetRoleSmallSprite(HeadCathOf(line)); }
engine::Sprite UIManager::GetRoleSpriteCard_ChKey(int line) { return GetRoleCardSprite(HeadCathOf(line)); }
engine::Sprite UIManager::GetRoleSpriteBigCard_ChKey(int line) { return GetRoleSprite(HeadCathOf(line)); }

engine::Sprite UIManager::GetMonsterSprite(const std::string& a) {
  return LoadA("icon/head_monster", Lower(engine::text::RemoveAll(a, "UIImage/monsterHead/") + ".png"));
}
engine::Sprite UIManager::GetMiniMapSprite(const std::string& a) {
  return LoadA("icon/icon_minimap", Lower(engine::text::RemoveAll(a, "UIImage/miniMap/") + ".png"));
}

// Id 3 becomes "lordHead_3" and goes through the string overload, which adds the extension and
// lowers the whole name.
engine::Sprite UIManager::GetLordHeadSprite(int id) { return GetLordHeadSprite("lordHead_" + std::to_string(id)); }
engine::Sprite UIManager::GetLordHeadSprite(const std::string& a) { return LoadA("icon/head_lord", Lower(a + ".png")); }

engine::Asset<engine::Texture2D> UIManager::GetMap2D(const std::string& mapName) {
  if (!BundleManager::me) return {};
  return BundleManager::me->LoadHeadTexture2DAB("battle_map", Lower(mapName) + ".jpg");
}

void UIManager::HeroHeadScriptsCanClickDes(engine::Image* head, int _tankLine) {
  if (!head) return;
  // The image must be a raycast target, or the button on it would receive no clicks.
  if (!head->raycastTarget) head->raycastTarget = true;
  auto* button = head->gameObject()->GetComponent<engine::Button>();
  if (!button) button = head->gameObject()->AddComponent<engine::Button>();
  // The same head image may be set up again for another hero. Without this, each setup would add
  // one more listener and a click would also open the earlier heroes.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([_tankLine] {
    // The pop-up is looked up at click time, not at setup, so it may be created after the head or
    // be gone again.
    if (UI_PopRoleDes::me) UI_PopRoleDes::me->CallPopRoleDes(_tankLine);
  });
}
