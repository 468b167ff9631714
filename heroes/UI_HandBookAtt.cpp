/*
 * Fills the summary grid with one text row per table line, spread over time. Start fetches the
 * table and waits kFirstDelay, AwkSet goes on only when both table and grid exist, and AwkSetIE
 * adds the rows one by one while summing the height the grid gets at the end.
 */
#include "heroes/UI_HandBookAtt.h"

#include "content/BundleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/LG.h"

void UI_HandBookAtt::Start() {
  if (BundleManager::me) dataHandbookAtt = BundleManager::me->GetStringStringData("DataHandBookAtt");
  StartCoroutine(LaterAwkSet());
}

engine::Routine UI_HandBookAtt::LaterAwkSet() {
  co_await engine::WaitForSeconds(kFirstDelay);
  AwkSet();
}

void UI_HandBookAtt::AwkSet() {
  if (!dataHandbookAtt || !dataHandbookAtt->Table || !grid) return;
  StartCoroutine(AwkSetIE());
}

engine::Routine UI_HandBookAtt::AwkSetIE() {
  float height = kBaseHeight;
  const int rows = dataHandbookAtt->Count();
  for (int i = 0; i < rows; ++i) {
    const StringStringDataClass row = (*dataHandbookAtt)[i];
    auto* copy = engine::GameObject::Create<engine::RectTransform>("attType" + std::to_string(i), grid->transform());
    const engine::Ref<engine::Text> text = copy->AddComponent<engine::Text>();
    text->SetText(LG::St(row.string0));
    engine::GameObject::Create<engine::RectTransform>("value", copy->transform())
        ->AddComponent<engine::Text>()
        ->SetText(LG::St(row.name));
    // The grid or the new row may be destroyed during this wait, so both are tested again before
    // use.
    co_await engine::WaitForSeconds(kRowWait);
    if (!grid) co_return;
    // Rows 30 and 60 high give 150 + 112 + 142 = 404.
    if (text) height += text->preferredHeight() + kRowGap;
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(grid->transform())) {
    rect->SetSizeDelta({rect->sizeDelta().x, height});
    const engine::Vector3 at = rect->localPosition;
    rect->localPosition = engine::Vector3(at.x, 0, at.z);
  }
}
