/*
 * Turns the "firstBattle" member of a scene description into live objects, and dismisses whatever
 * story element is on screen. Build looks up each named cell among the cells already in the scene,
 * hands them to a new NewGameManager, then adds the sounds and, if asked, a dialogue box. The map
 * cells must therefore exist before Build runs. TapThrough works apart from this, through the
 * shared dialogue, tip and card instances.
 */
#include "lobby/FirstBattleScene.h"

#include <string>

#include "battle/flow/MapCube.h"
#include "battle/flow/MapCubeParent.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "lobby/LobbySceneKit.h"
#include "lobby/NewGameManager.h"
#include "lobby/TipAddNewRole.h"
#include "lobby/UI_Dialogue.h"
#include "ui/InfoImageTip.h"
#include "ui/UIManager.h"

namespace FirstBattleScene {
namespace {

using Json = nlohmann::json;
using namespace LobbySceneKit;

// Gives a shared null value for a missing member or a non-object, so callers can hold the
// reference and test it without an exception.
const Json& Member(const Json& j, const char* name) {
  static const Json kNull;
  if (!j.is_object()) return kNull;
  auto it = j.find(name);
  return it == j.end() ? kNull : *it;
}

// Searches the table, ground and NPC groups in that order and returns the first cell that has both
// the name and a MapCube. A same-named object without one does not end the search.
MapCube* FindCell(const std::string& name) {
  engine::GameObject* go = engine::GameObject::Find("MapCubeParent");
  auto* parent = go ? go->GetComponent<MapCubeParent>() : nullptr;
  if (!parent) return nullptr;
  for (engine::Transform* group : {parent->tableMapCubeParent.get(), parent->groundMapCubeParent.get(),
                                   parent->npcMapCubeParent.get()}) {
    if (!group) continue;
    for (engine::Transform* cell : group->children())
      if (cell->gameObject()->name() == name)
        if (auto* cube = cell->gameObject()->GetComponent<MapCube>()) return cube;
  }
  return nullptr;
}

MapCube* Cell(const Json& name, const char* what) {
  if (!name.is_string()) {
    engine::Debug::LogWarning(std::string("scene description: first battle: ") + what + " is not a cell name");
    return nullptr;
  }
  MapCube* cube = FindCell(name.get<std::string>());
  if (!cube) engine::Debug::LogWarning(std::string("scene description: first battle: ") + what + " names no cell: " + name.get<std::string>());
  return cube;
}

// An absent list is silently empty, while a wrong type is logged. Entries that do not resolve are
// left out, so positions can shift: if the second of three names is unknown, the third lands at
// index 1.
std::vector<engine::Ref<MapCube>> Cells(const Json& list, const char* what) {
  std::vector<engine::Ref<MapCube>> out;
  if (list.is_null()) return out;
  if (!list.is_array()) {
    engine::Debug::LogWarning(std::string("scene description: first battle: ") + what + " is not a list of cell names");
    return out;
  }
  for (const Json& name : list)
    if (MapCube* cube = Cell(name, what)) out.emplace_back(cube);
  return out;
}

// The battle's own box: it plays the level's dialogue by itself.
void BuildDialogueBox() {
  auto* root = engine::GameObject::Create("DialogueCanvas");
  engine::Transform* canvas = PageCanvas(root->transform());
  auto* panel = ClosedPanel("ui_Dialogue", canvas);
  auto* box = panel->AddComponent<UI_Dialogue>();
  box->inLobbyCanOpen = false;
  box->ch = Widget<engine::Image>("ch", panel->transform());
  box->des = Text("des", panel->transform());
  box->btn_next = Widget<engine::Button>("btn_next", panel->transform());
}

engine::GameObject* BuildTalkAudio(const engine::Template& tmpl, engine::Transform* parent) {
  auto* root = engine::GameObject::Create(tmpl.name, parent);
  auto* source = root->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  const auto& data = tmpl.data;
  // The key is checked first because reading a missing key from a const JSON object is undefined.
  // Without a usable "audio" string the clip takes the template's name.
  const bool named = data.is_object() && data.contains("audio") && data["audio"].is_string();
  source->clip.name = named ? data["audio"].get<std::string>() : tmpl.name;
  return root;
}

}  // namespace

void Register() {
  // The test makes repeated calls harmless: the builder registered first stays.
  if (!engine::Templates::Has(kTalkAudioBuilder)) engine::Templates::Register(kTalkAudioBuilder, BuildTalkAudio);
}

void Build(const Json& description) {
  const Json& d = Member(description, "firstBattle");
  if (d.is_null()) return;
  if (!d.is_object()) {
    engine::Debug::LogWarning("scene description: first battle: the scene's \"firstBattle\" is not an object; no script");
    return;
  }
  auto* go = engine::GameObject::Create("NewGameManager");
  auto* script = go->AddComponent<NewGameManager>();
  // The target cell is optional, so null is filtered out here; Cell would log it as a bad name.
  if (const Json& target = Member(d, "targetCell"); !target.is_null())
    if (MapCube* cube = Cell(target, "the target cell")) script->targetMapcube = cube;
  script->npc_tableMaps = Cells(Member(d, "tableCells"), "a table cell");
  script->npc_groundMaps = Cells(Member(d, "groundCells"), "a ground cell");
  const Json& run = Member(d, "creatBattleUIOver");
  // The type is tested before get<bool>, which throws on a non-boolean. Anything but a literal
  // true leaves the flag false.
  script->b_creatBattleUI_over = run.is_boolean() && run.get<bool>();
  // The new-game sounds, restarted by index.
  auto* audio = engine::GameObject::Create("AudioOther", go->transform());
  if (const Json& sounds = Member(d, "sounds"); sounds.is_array())
    for (const Json& name : sounds) {
      // A skipped entry creates no child, so the sounds after it take a lower index.
      if (!name.is_string()) continue;
      auto* source = engine::GameObject::Create(name.get<std::string>(), audio->transform())
                         ->AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      source->clip.name = name.get<std::string>();
    }
  const Json& box = Member(d, "dialogueBox");
  if (box.is_boolean() && box.get<bool>()) BuildDialogueBox();
}

bool TapThrough() {
  // One call dismisses one thing at most, with the dialogue first, then the picture tip, then a
  // card.
  if (UI_Dialogue* box = UI_Dialogue::me; box && box->dialoging && !box->desList.empty()) {
    box->BtnNext();
    return true;
  }
  UIManager* hub = UIManager::uiManager;
  if (InfoImageTip* tip = hub ? hub->infoImageTip.get() : nullptr; tip && tip->gameObject()->activeInHierarchy() &&
                                                                    tip->pausedByMe()) {
    tip->BtnNext();
    return true;
  }
  // The card takes its close only after its wait; until then a tap does nothing.
  for (TipAddNewRole* card : TipAddNewRole::Showing()) {
    // Only the first showing card is handled, and the call reports true even while that card has
    // no close button.
    if (card->btn_close) card->btn_close->onClick.Invoke();
    return true;
  }
  return false;
}

}  // namespace FirstBattleScene
