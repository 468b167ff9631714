/*
 * Builds the task screen and the notice panel on one page canvas, each with its opening button on
 * the canvas outside the panel, where it can be seen while the panel is closed. The task rows come
 * from a template, and the main task card is made from that same template. The notice button calls
 * CallMe on the panel's component, which has been given the local path of its picture beforehand.
 */
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/LobbySceneParts.h"
#include "social/UI_PostManger.h"
#include "social/UI_Task.h"
#include "social/UI_TaskChild.h"

namespace LobbySceneBuilder {

using namespace LobbySceneKit;

namespace {

// The notice picture lives in the download folder; it is fetched at the first opening.
constexpr const char* kNoticePicture = "notice.png";

// Creates the tab and, as its child, the red mark, which goes back through redPoint so that it can
// be set straight into a field of the task component. No click is wired here.
engine::Button* Tab(const char* name, engine::Transform* parent, engine::Ref<engine::GameObject>& redPoint) {
  auto* tab = Widget<engine::Button>(name, parent);
  redPoint = Node("redPoint", tab->transform(), false);
  return tab;
}

void BuildTaskScreen(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_Task", canvas);
  auto* task = panel->AddComponent<UI_Task>();
  engine::Transform* t = panel->transform();
  task->ui_TaskChildCach = engine::Templates::Make("ui_TaskChildCach", UI_TaskChild::kRowBuilder);
  engine::GameObject* card = engine::Templates::Instantiate(task->ui_TaskChildCach, t);
  card->SetName("ui_taskMain");
  // GetComponent has to find the UI_TaskChild that the row template puts on its object, because
  // the next line uses the result without a test. The animator is added to this one card and not
  // to the template.
  task->ui_taskMain = card->GetComponent<UI_TaskChild>();
  task->ui_taskMain->mainBranchAni = card->AddComponent<engine::Animator>();
  task->gridDaily = Node("gridDaily", t)->transform();
  task->gridWeek = Node("gridWeek", t)->transform();
  Tab("btn_mainPage", t, task->redPo_mainPage);
  Tab("btn_branchPage", t, task->redPo_branchPage);
  Tab("btn_dailyPage", t, task->redPo_dailyPage);
  Tab("btn_weekPage", t, task->redPo_weekPage);
  engine::Ref<UI_Task> self(task);
  Widget<engine::Button>("btn_close", t)->onClick.AddPersistentListener([self] {
    if (self) self->BtnCloseSet();
  });
  task->btn_inTask = Widget<engine::Button>("btn_inTask", canvas);
  task->outRedPoint = Node("outRedPoint", task->btn_inTask->transform(), false);
}

void BuildNoticePanel(engine::Transform* canvas) {
  auto* panel = ClosedPanel("UI_PostManger", canvas);
  auto* post = panel->AddComponent<UI_PostManger>();
  post->tx_title = Text("tx_title", panel->transform());
  post->tx_content = Text("tx_content", panel->transform());
  post->im_postTitle = Widget<engine::Image>("im_postTitle", panel->transform());
  // The path is the data folder, a slash and the file name: a folder "/data/app" gives
  // "/data/app/notice.png".
  post->url_image = engine::Application::persistentDataPath() + "/" + kNoticePicture;
  CloseButton("btn_close", panel);
  engine::Ref<UI_PostManger> self(post);
  DoorButton("btn_post", canvas, panel)->onClick.AddPersistentListener([self] {
    if (self) self->CallMe("postContent");
  });
}

}  // namespace

void BuildTasks(engine::Transform* root) {
  engine::Transform* canvas = PageCanvas(root);
  BuildTaskScreen(canvas);
  BuildNoticePanel(canvas);
}

}  // namespace LobbySceneBuilder
