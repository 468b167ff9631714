/*
 * Reads one or two level rows of a synergy from the job or camp table and writes them to the
 * detail widgets. SetUp must run first, as it resolves the rows and widgets. SetBasic then stores
 * the status that SetDesAndLight uses to choose which level's text is highlighted.
 */
#include "battle/hud/UI_JobMetDesIcon.h"

#include "battle/flow/GameManager.h"
#include "battle/hud/UI_GroupJobMettle.h"
#include "data/JobDataClass.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/LG.h"
#include "ui/UIManager.h"

namespace {
constexpr int kSelectSound = 4;

const JobDataClassObject* GroupTable(bool job) {
  if (!SaveManager::me) return nullptr;
  return (job ? SaveManager::me->dataJobGroupM : SaveManager::me->dataMettleGroupM).get();
}

// Returns a copy of the row, or nothing when the table is missing or the row lies outside it.
std::optional<JobDataClass> Row(bool job, int row) {
  const JobDataClassObject* table = GroupTable(job);
  if (!table || !table->Table || row < 0 || row >= table->Count()) return std::nullopt;
  return (*table)[row];
}

template <class T>
T* Under(engine::Transform* root, const std::string& name) {
  engine::Transform* t = UIManager::GetChild(root, name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void UI_JobMetDesIcon::Start() { SetUp(); }

void UI_JobMetDesIcon::SetUp() {
  // Start, the panel and SetDesAndLight all call this, and whichever comes first does the work.
  if (setUp_) return;
  setUp_ = true;
  inLineList = UIManager::StringToIntList(inLine).value_or(std::vector<int>{});
  // A list of 4 and 5 gives lineMin 4 and lineMax 5; 4 alone leaves lineMax 0, read as no second
  // level. An empty list falls back to row 0.
  lineMin = inLineList.empty() ? 0 : inLineList[0];
  lineMax = inLineList.size() > 1 ? inLineList[1] : 0;
  if (downDetailPannel) {
    lv1Des = Under<engine::TextBase>(downDetailPannel.get(), "lv1Des");
    lv2Des = Under<engine::TextBase>(downDetailPannel.get(), "lv2Des");
    icon = Under<engine::Image>(downDetailPannel.get(), "icon");
    count = Under<engine::TextBase>(downDetailPannel.get(), "count");
  }
  // Only the id that fits iAmJob is written; a missing row gives 0.
  const int first = Row(iAmJob, lineMin) ? Row(iAmJob, lineMin)->idJob1 : 0;
  (iAmJob ? myJobID : myCampID) = first;
}

// Compares the count stored for the synergy's key with the count of this row. For a row that needs
// 3, a stored 3 gives 1 and a stored 6 gives 2; no entry gives 0.
int UI_JobMetDesIcon::SetAwakeStatus(bool job, int row) {
  const auto r = Row(job, row);
  const auto wake = r ? JobGroupType(*r) : std::nullopt;
  if (!wake || !GameManager::gameManager) return 0;
  const auto& map = job ? GameManager::gameManager->idJobIndexDic : GameManager::gameManager->idMettleIndexDic;
  const int* stored = map.Find(wake->key);
  if (!stored) return 0;
  return *stored == wake->count ? 1 : 2;
}

void UI_JobMetDesIcon::SetBasic(int status) {
  awakeInt = status;
  if (auto* own = GetComponent<engine::Image>()) own->color = status > 0 ? engine::Color::white() : engine::Color::gray();
}

void UI_JobMetDesIcon::SetDesAndLight() {
  SetUp();
  // The light is moved here rather than switched on, so one object can mark whichever entry was
  // chosen last.
  if (selecLight) {
    selecLight->transform()->SetParent(transform(), false);
    selecLight->transform()->localPosition = engine::Vector3::zero();
  }
  if (AudioControl::me) AudioControl::me->GoGUIAudioFormChild(kSelectSound);
  if (icon)
    if (auto* own = GetComponent<engine::Image>()) icon->sprite = own->sprite;
  const auto low = Row(iAmJob, lineMin);
  const auto high = lineMax > 0 ? Row(iAmJob, lineMax) : std::nullopt;
  if (lv1Des && low) {
    lv1Des->SetText(LG::St(low->description));
    // Only the level in force is highlighted: at status 2 this line goes grey and the second
    // lights up.
    lv1Des->color = awakeInt == 1 ? colorWhite : colorGray;
  }
  if (lv2Des) {
    // Without a second row the text is emptied, so that wording from an earlier selection can't
    // remain.
    lv2Des->SetText(high ? LG::St(high->description) : std::string());
    lv2Des->color = awakeInt == 2 ? colorWhite : colorGray;
  }
  // Nothing counts the living members of a synergy yet.
  constexpr int kLiving = 0;
  // The size shown comes from the higher level when the entry has one.
  const auto& sized = high ? high : low;
  if (count && sized) count->SetText(std::to_string(kLiving) + "/" + std::to_string(JobGroupSize(*sized)));
}

void UI_JobMetDesIcon::OnPointerDown(engine::PointerEventData&) { SetDesAndLight(); }
