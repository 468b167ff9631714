#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "platform/backend/BackendTypes.h"

// The mail box: the title news sent to everybody or to the player's group, the
// selected mail's text and attachments, taking them and deleting mails that are
// done with. Reads and deletions go to the server together when the box closes.
class UI_Mail : public engine::Component {
 public:
  using Json = platform::backend::Json;
  static constexpr const char* kRowBuilder = "social.mailpage";
  static constexpr int kNew = 1, kDone = 0, kDeleted = -1;
  // Fetches retried after the first one fails.
  static constexpr int kFetchRetries = 3;
  static constexpr int kTakeResendLimit = 4;

  inline static UI_Mail* me = nullptr;

  engine::Ref<engine::GameObject> titleGrid, btn_take, btn_isTakeOver, btn_removeMail, obj_selectLight,
      obj_outRedPoint, selectPage;
  engine::Asset<engine::Template> pageCach;
  engine::Ref<engine::TextBase> tx_des, tx_time;
  std::vector<engine::Ref<engine::Transform>> items;
  std::string selectNewsKey;
  // The listed rows by news id.
  std::map<std::string, engine::Ref<engine::GameObject>> dic_newsKey_page;
  engine::OrderedMap<std::string, int> dicSaveReady_newsKey_status;
  bool b_isSaving = false;
  bool iAmOpen = false;
  int _reconnectCount = 0;
  // The fetch gave up after its retries; the next opening fetches again.
  bool fetchFailed = false;
  // The term of the last prompt, as the player read it.
  std::string lastPrompt;
  // The items of the last take, as granted.
  std::vector<std::pair<int, int>> lastTaken;

  // The title and the text of a body in a language: "English", else the first
  // language, when the body has none in it; split at the first "|".
  static std::pair<std::string, std::string> TitleAndText(const Json& body, const std::string& language);
  // The attachments of a body's "get": entries "item=count" joined by "|"; nullopt
  // marks an entry without "=" or count (its slot stays hidden).
  static std::vector<std::optional<std::pair<int, int>>> Attachments(const std::string& get);

  void AwakeGetNews();
  void BtnOpenSet();
  void BtnCloseSet();
  void PageBtnOnClick(engine::GameObject* row, const std::string& id);
  void BtnTakeItems();
  void BtnRemoveMail();
  int StatusOf(const std::string& id) const;

 protected:
  void Awake() override { me = this; }
  void Start() override { AwakeGetNews(); }
  void OnDestroy() override {
    if (me == this) me = nullptr;
  }

 private:
  void NewsError(const platform::backend::BackendError& e);
  engine::Routine OverSetIE(std::vector<platform::backend::TitleNewsItem> news);
  void SetShowDefualt();
  void SetItemShow(const std::string& get);
  void ShowTakeButtom();
  void MarkReadOver(engine::GameObject* row);
  void TakeOverSet(const std::optional<Json>& answer);
  void Cloud_SaveStatsu();
  void Prompt(const std::string& term);
  engine::GameObject* RowChild(engine::GameObject* row, const char* name) const;

  inline static const bool registered_ = engine::ProcessState::Register([] { me = nullptr; });
};
