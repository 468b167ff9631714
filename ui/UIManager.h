#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class AutoFlipScale;
class InfoImageTip;
class WaveDataClassObject;
class UI_NewGameMask;
class UI_Description;
class UI_IsOn;
class UI_PtLsSetting;
class TankAI;
struct SkillTriggerDataClass;
enum class DingWei : std::int32_t;
enum class Camp : std::int32_t;
enum class ItemQuality : std::int32_t;

// The UI hub of a scene: canvases, panels and the lobby back stack, prompts, masks,
// blur and the UI time scale, and the shared splitters and formatters. The component
// created last is `uiManager`.
class UIManager : public engine::Component {
 public:
  UIManager();

  // ---- static state ----
  static UIManager* uiManager;
  // Default canvas: battleTopCanvas when assigned, else staticCanvas.
  static engine::Ref<engine::Canvas> canvas;
  static bool b_canSaveDic;
  static bool b_descpriOpen;
  static bool toServing;
  static bool openWait;
  static bool b_canClosBuyWait;
  static bool b_saveFlipIsPortrait;
  static bool b_ptlsSettingIsOpen;
  static bool b_ptlsSettingTargetIsPt;

  // ---- scene references (set by the scene, never written here) ----
  engine::Ref<engine::Canvas> staticCanvas, battleTopCanvas, trendCanvas, falseCanvas, bgCanvas, topCanvas;
  engine::Ref<engine::GameObject> main;
  std::vector<engine::Ref<engine::GameObject>> mainClosePannels;
  engine::Ref<engine::GameObject> dialoguePannel, descriptionPannel, big_normalBG;
  engine::Ref<engine::Button> btn_closeDescrip;
  std::shared_ptr<engine::Material> imageGrayMaterial, imageGrayBlueMaterial;
  engine::Sprite sp_star0, sp_star1, sp_star2;
  engine::Ref<UI_IsOn> ison_autoFilip;

  // A prompt is a copy of this template. The stock one is built by kPromptBuilder.
  engine::Asset<engine::Template> promptPanel;
  static constexpr const char* kPromptBuilder = "UIPrompt";
  engine::Ref<engine::GameObject> promptGridPanel, popLong, maskCanvas, black, waitPannle, waitBuyPannle;
  engine::Ref<InfoImageTip> infoImageTip;
  engine::Ref<engine::Camera> Camera_Blure;
  engine::Ref<engine::RawImage> rawBG, rawBG_inCanvasBG;

  // ---- instance state ----
  std::vector<engine::Ref<engine::Transform>> list_setOpen;  // the back stack, oldest first
  std::vector<engine::Ref<AutoFlipScale>> autoFlipList;
  std::vector<engine::Ref<UI_NewGameMask>> newGameMaskList;
  engine::Ref<UI_Description> selectDescription;
  engine::Vector2 vector8000{8000, 0};
  float wait1Frame = 0.016f, wait2Frame = 0.03f;
  bool waitIsNull = false;
  bool prGridRuning = false;
  bool b_blacking = false;
  engine::RoutineHandle cor_promptGridAni;
  engine::RoutineHandle cor_idleShowBlur;

  // ---- panels ----
  void SetOpenPannel(engine::GameObject* pannel);
  void SetOpenPannel_LastSibling(engine::GameObject* pannel);
  void SetOpenPannelSetSibling(engine::GameObject* pannel, int _siblingIndex);
  void SetOpenPannel_LastSibling_ShowBlur(engine::GameObject* pannel);
  void SetActiveGoodTrue99(engine::GameObject* pannel, int _siblingIndex);
  void SetClosePannel(engine::GameObject* pannel);
  void SetActiveGoodFalse(engine::GameObject* pannel);
  void SetChildOpenPannel(engine::GameObject* pannel);
  void SetChildOpenPannel_NoAniAuido(engine::GameObject* pannel);
  void SetChildOpenPannel_ShowBlur(engine::GameObject* pannel);
  void SetChildClosePannel(engine::GameObject* pannel);
  void SetActiveGoodTrue(engine::GameObject* pannel, float _duration);
  void SetActiveChildGoodTrue99(engine::GameObject* pannel, bool b_OFFAniAudio);
  void SetActiveChildGoodFalse(engine::GameObject* pannel);
  void ActiveTrue(engine::GameObject* pannel);
  void ActiveFalse(engine::GameObject* pannel);
  void AutoActive(engine::GameObject* pannel);
  void RestGrid(engine::GameObject* pannel);
  void RestGridForceY(engine::GameObject* pannel);
  void SetAllPannelClose();
  void ResetBGImage();
  void HideMainPannel();
  void ShowMainPannel();
  void HideMainUIAndCamera();
  void ShowMainUIAndCamera();
  void ToDicOpen(engine::GameObject* pannel);
  void ToDicClose(engine::GameObject* pannel);

  // ---- shared utilities ----
  static engine::Transform* GetChild(engine::Transform* parent, const std::string& name);
  void SetImageGray(engine::Image* image, bool goGray);
  void SetImageGrayBlue(engine::Image* image, bool goGray);
  void SetTextOrHpSliderScale(engine::Transform* tex, float _scale);
  static void TweenAnimActive(engine::Transform* ts);
  // Drops null entries; lists of numbers stay as they are.
  template <class T>
  static void UpdateList(std::vector<T>& list);

  // ---- prompts, pop-up calls ----
  void CallPrompt(const std::string& content, int aniID);
  static void CallOverPop(const std::string& des, const std::string& btnName);
  void CallLongDesPop(int _dataLine);
  // The paged picture tip whose pages a tip template of the info bundles holds.
  void CallInfoImageTip(const std::string& cach, int _id, const std::string& clickActionName);
  static void CallTipInUpBillborad(const std::vector<std::string>& contentList);
  static void CallTipInUpBillborad(const std::string& content);
  static void ReadyTipBillborad(const std::string& content, int _guideID);
  void CloseDescription();

  // ---- masks ----
  void CallWaitPannle(bool wait);
  void CallWaitBuyPannle(bool wait, const std::string& des);
  void ForceCloseWaitBuy();
  void WaitBuyCanFalse();
  void ShowCanvasFreezeMask();
  void HideCanvasFreezeMask();
  void ShowCanvasBlackMask();
  void HideCanvasBlackMask();

  // ---- blur and time scale ----
  void ShowBlur(engine::GameObject* pannel);
  void ShowBlur_InCanvasBG();
  void RawBGSetParentToMe();
  void ClearBlur();
  void UITimeScale();
  void RebackTimeScale();
  void ForceRebackTimeScale();
  bool B_UIIsOpen() const;

  // ---- portrait and landscape (UIManager_orientation.cpp) ----
  static constexpr int kFlipWatchEveryFrames = 5;
  engine::Ref<UI_PtLsSetting> Mp_ptLsSetting;
  // Height not below width (a square screen too).
  static bool B_ScreenIsPortrait();
  bool B_PtLsIsChange() const;
  void CheckScreenFlipIsON();
  void ForceGoFilp(bool b_goPt);
  void GoFlip(bool b_nowFlip);
  static void OFF_DeviceAutoFlip();
  static void ON_DeviceAutoFlip();
  // An unreadable system setting is logged once and counts as off.
  bool DeviceAutoRotationIsOn();
  void CallPtLsSettingCheck();
  engine::Routine YieldReturnToFlip();

  // ---- pointer tests ----
  static bool b_TouchUI();
  static bool IsPointerOverUIObject();
  static bool B_Click();

  // ---- formatting and parsing ----
  static constexpr char STRING_SEPARATOR = '|';
  static constexpr int Thousand = 1000;
  static constexpr int Million = 1000000;
  static constexpr const char* THOSAND_K = "K";
  static constexpr const char* THOSAND_M = "M";
  static constexpr const char* titleSeparator = "<br><#B5D1FF><size=85%>";
  static constexpr const char* lobbyIconColor = "E1EDFF";

  static engine::Color32 color_white, color_red, color_green, color_gray, color_yellow, color_layerBtn,
      color_lvBtnGray, color_normal;

  // Splitters: none (with an error line) for an empty text, except where noted.
  static std::optional<std::vector<int>> StringToIntList(const std::string& str);
  static std::optional<std::vector<std::string>> StringToStringList(const std::string& str);
  static std::optional<std::vector<std::string>> StringEqualToStringList(const std::string& str);
  static std::optional<std::vector<std::string>> StringTwoPointToStringList(const std::string& str);
  static std::optional<std::vector<std::string>> String__ToStringList(const std::string& str);
  // An empty text logs and still gives one empty entry.
  static std::vector<std::string> StringSSToStringList(const std::string& str);
  static std::vector<std::string> PathStringToPathStringList(const std::string& str);

  static std::string ToThousand(std::int64_t _value);
  static float FloatFixLast(float input, int lastNum);
  static std::string GetRealTime(float _inputSecond);
  static std::string GetRealTime_NoSecond(float _inputSecond);
  static std::string checkOO(int _a);
  // Shortest text that reads back as the same float, as the game shows numbers.
  static std::string FloatToText(float v);

  // Coloured display name of a Challenge or XunHuan level identifier; nullopt for any other.
  static std::optional<std::string> LevelName(const std::string& inputLevelID);
  static std::string ReplaceF1(const std::string& des, const std::string& newZF);
  static std::string ReplaceF2(const std::string& des, const std::string& newZF);
  static std::string ReplaceF3(const std::string& des, const std::string& newZF);
  static std::string TweenReplace(const std::string& des, const std::string& startZF, const std::string& endZF,
                                  const std::string& newZF);
  static std::string GetDescriptionWithoutTitle(const std::string& description);
  static std::string GetDescriptionToLobbyColor(const std::string& description);

  static bool B_IsNumber(const std::string& inputSring);
  bool isPowerOfTwo(int n) const;
  static std::vector<int> GetRandomInt(std::vector<int>& list, int _getCount);

  engine::Color32 QualityColor(int _qualityID) const;
  static std::string QualityColorString(int _quality);
  static engine::Color32 GetQualityTextColor32(int _quality);
  static engine::Color32 GetQualityFrontNameColor32(int _quality);
  static engine::Color32 ReturnRoleDingWeiTextColor(DingWei dingWei);
  static std::string ReturnRoleDingWeiText(DingWei dingWei);
  engine::Color32 ItemEnouthColor(int itemLine, int _needCount) const;
  static std::string QualityName(int chKey);
  static std::string ReturnTargetText(int _weaLine);
  static std::string ReturnAtkModeText(int _weaLine);

  // ---- hero stars and skill texts (UIManager_stars.cpp) ----
  // The star rule of data/HeroStar.h.
  static int GetChStar(int allChip, int qualityID);
  static int NextLevelNeedChip(int nextStar, int qualityID);
  static int NextStarUpNeed(int allChip, int qualityID);
  static int RemainChChip(int allChip, int qualityID);
  // Icon count and tier sprite of a star row: stars 1-3 tier 0, 4-6 tier 1, 7 and more tier 2.
  std::map<int, engine::Sprite> GetShowStarAndSprite(int allChips, int qualityID) const;
  // Switches the first three children of the row on (with the tier sprite) or off.
  void ShowRoleStar(int allChips, int qualityID, engine::Transform* starParent) const;
  void ShowTargetStar(int showStar, int qID, engine::Transform* starParent) const;
  engine::Sprite StarTierSprite(int tier) const;
  // Fills "[f3]" from the trigger and "[f1]"/"[f2]" from its passives; the first passive
  // giving a value wins, and a star-grown passive ends the filling.
  static std::string GetFixedSkillDes(const std::string& skillDes, const SkillTriggerDataClass& skillTrData, int star,
                                      const std::map<int, int>* talentDic, float upDmg, float upZY,
                                      const TankAI* tankAI, float lobby_upTriSkillPer);

  // ---- icon getters (UIManager_icons.cpp) ----
  // Each builds its asset name by a fixed pattern and loads it from its bundle through
  // the bundle manager; a sprite with an empty name is none.
  static constexpr const char* kMarkcomBundle = "icon/icon_markcom";
  static engine::Sprite GetRoleQuality_A_Sprite(int _quality);
  static engine::Sprite GetRoleQualityBGSprite(int _quality);
  static engine::Sprite GetRoleQuality_C_Sprite(int _quality);
  static engine::Sprite GetCampSprite(Camp camp);
  static engine::Sprite GetCampBarSprite(Camp camp, int _star);
  static engine::Sprite GetSpriteFrmMarkcom(const std::string& pngName);
  static engine::Sprite GetRankQiZhiSprite(int _rank);
  static engine::Sprite GetRankTypeSprite(int _type);
  static engine::Sprite GetJobSprite(int _jobID);
  static engine::Sprite GetJinjiMoWuSprite(int _qID);
  static engine::Sprite GetQualityBg(ItemQuality quality);
  static engine::Sprite GetQualityBgFrID(int _qualityID);
  static engine::Sprite GetTalentQualityBigBG(int _quality);
  static engine::Sprite GetTalentQualityBG(int _quality);
  static engine::Sprite GetTalentQualityStar(int _quality);
  static engine::Sprite GetTalentQualitySmallMak(int _quality);
  static engine::Sprite GetRandomBox(int _quality);
  static engine::Sprite GetLevelDifficultBG(int _difficult);
  static engine::Sprite DeviceShapeBG(int _shapeID);
  static engine::Sprite ReturnRoleDingWeiSprite(DingWei dingWei);
  static engine::Sprite GetTraitsSprite(const std::string& iconName);
  static engine::Sprite GetTansferSprite(const std::string& iconPach);
  static engine::Sprite GetWeaponSprite(const std::string& assetName);
  static engine::Sprite GetDeviceSprite(const std::string& assetName);
  static engine::Sprite GetGeniusSprite(const std::string& assetName);
  static engine::Sprite GetDiamondShowSprite(const std::string& assetName);
  static engine::Sprite GetRoleSmallSprite(const std::string& assetName);
  static engine::Sprite GetRoleCardSprite(const std::string& assetName);
  static engine::Sprite GetRoleSprite(const std::string& assetName);
  static engine::Sprite GetRoleSprite_ChKey(int _tankLine);
  static engine::Sprite GetRoleSpriteCard_ChKey(int _tankLine);
  static engine::Sprite GetRoleSpriteBigCard_ChKey(int _tankLine);
  static engine::Sprite GetMonsterSprite(const std::string& assetName);
  static engine::Sprite GetMiniMapSprite(const std::string& assetName);
  static engine::Sprite GetLordHeadSprite(int id);
  static engine::Sprite GetLordHeadSprite(const std::string& assetName);
  static engine::Asset<engine::Texture2D> GetMap2D(const std::string& mapName);
  // A tap on the head opens the hero card of that row; a later call replaces the hero.
  static void HeroHeadScriptsCanClickDes(engine::Image* head, int _tankLine);
  // Outline-shader fallback: a model shader the device cannot run (and that is
  // not "Unlit") becomes a toon shader of the built-in resources, cached by name.
  static std::map<std::string, std::shared_ptr<engine::Shader>> dic_shader;
  static std::shared_ptr<engine::Shader> GetToon_LegacyPBSOutLine();
  static std::shared_ptr<engine::Shader> GetSshader_FixOutLine();
  static void SetMaterial_PBSOutLine(const std::shared_ptr<engine::Material>& material);
  static void SetMaterial_FixOutLine(const std::shared_ptr<engine::Material>& material);
  // On the own material of every mesh and then every skinned mesh renderer below.
  static void RereshMeshShader_PBSOutLine_NoShared(engine::GameObject* model);
  static void RereshMeshShader_FixOutLine_NoShared(engine::GameObject* model);
  // The same on the shared materials, for templates and pooled units.
  static void RereshMeshShader_FixOutLine_Shared(engine::GameObject* model);
  // The shader of a built-in material resource; null (logged once) when it does not load.
  static std::shared_ptr<engine::Shader> GetResourceMtShader(const std::string& path);
  static constexpr const char* kOutlineShaderPath = "Shader/StandardPBSOutline";
  static constexpr const char* kFixOutlineShaderPath = "Shader/EditOutLineShader";

  // ---- battle templates (UIManager_templates.cpp) ----
  // Templates by the names tables and units carry; remembered in the maps of
  // GameManager where the game keeps them. Summons and pooled effects are
  // instances taken from the pool "battlePool".
  static engine::Asset<engine::Template> GetBattleEffectPrefab(const std::string& abName);
  static std::shared_ptr<WaveDataClassObject> GetLevelWaveData(const std::string& pathAssetName);
  static engine::Asset<engine::Template> GetRolePrefab(const std::string& roleName);
  static engine::GameObject* GetPoolSumonPrefab(const std::string& path, const std::string& prefabName,
                                                const engine::Vector3& pos, int _layer, int _poolCount);
  static engine::GameObject* GetPoolEffectPrefab(const engine::Asset<engine::Template>& poolPrefab,
                                                 const engine::Vector3& pos, float _life, int _poolCount, int _limit,
                                                 int _layer);
  static engine::Asset<engine::Template> GetMonsterPrefab(const std::string& roleName);
  static engine::Asset<engine::Template> GetBulletPrefab(const std::string& abName);
  static engine::Asset<engine::Template> GetWeaPrefab(const std::string& weaName);
  // The hit effect of a bullet template (its data's "hitEffectName"), taken
  // when the bullet template was first loaded; null for none.
  static engine::Asset<engine::Template> BulletHitEffect(const engine::Template& bullet);
  static void SetObjectLayer(engine::GameObject* obj, int _layer);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Transform* ReturnButtonOf(engine::GameObject* pannel) const;
  engine::Transform* TopCanvasTransform() const;
  engine::Transform* BattleOrStatic() const;
  void PlayOpening(engine::GameObject* pannel);
  void StopOpening(engine::GameObject* pannel);
  void ApplyLayout(engine::GameObject* pannel);

  engine::Routine IdleSetOver();
  engine::Routine ShowBlurThenOpen(engine::Ref<engine::GameObject> pannel, bool topLevel);
  engine::Routine IdleShowBlur(bool inCanvasBG);
  engine::Routine PromptGridAni();
  engine::Routine WaitBuyHide();
  engine::Routine BlackIn();
  engine::Routine BlackOut();

  bool rotationUnreadableLogged_ = false;
  bool ptLsLoadFailedLogged_ = false;
};

template <class T>
void UIManager::UpdateList(std::vector<T>& list) {
  if constexpr (std::is_arithmetic_v<T>) {
    return;
  } else if constexpr (std::is_pointer_v<T>) {
    std::erase(list, nullptr);
  } else {
    // Handles that read null, and empty optionals; a destroyed engine object still
    // referenced by a plain pointer counts as present.
    std::erase_if(list, [](const T& v) { return !static_cast<bool>(v); });
  }
}
