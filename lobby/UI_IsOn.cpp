/*
 * Binds a settings toggle to its effect and to one entry of a stored map from type id to on/off.
 * Start reads the map and Restore puts the value on the toggle. SetIsOn then carries a change
 * through Apply and SaveData, while SetForNow stops after Apply. For kSoundOff, on means that the
 * sound is stopped.
 */
#include "lobby/UI_IsOn.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "lobby/LobbyManager.h"
#include "platform/savestore/SaveStore.h"
#include "state/SaveManager.h"
#include "ui/AudioControl.h"
#include "ui/UIManager.h"

void UI_IsOn::Start() {
  if (platform::SaveStore::KeyExists(kStoreKey)) dic_isOn_Bool = platform::SaveStore::Load<std::map<int, bool>>(kStoreKey);
  // A switch with no stored entry keeps the b_ON it already has.
  if (auto it = dic_isOn_Bool.find(_typeID); it != dic_isOn_Bool.end()) b_ON = it->second;
  if (!LobbyManager::me) {
    // The login scene has only the login mixer.
    if (_typeID == kMasterOff && b_ON) AudioControl::SetMixerVolumeSwitch("MasterVolume", true);
    return;
  }
  toggle = gameObject()->GetComponent<engine::Toggle>();
  Restore();
}

void UI_IsOn::Restore() {
  if (!toggle) return;
  switch (_typeID) {
    case kSoundOff:
    case kMasterOff:
    // Only the toggle is set here; Restore does not touch the audio itself.
    case kMusicOff: toggle->SetIsOn(b_ON); break;
    case kDamageNumbers:
      SaveManager::openBtext = b_ON;
      toggle->SetIsOn(b_ON);
      break;
    case kRotationLock:
      // The lock is asked for again when the device turns, never restored.
      SaveManager::b_autoFlipOFF = false;
      // No notification, so a listener on the toggle cannot store this false over the player's
      // saved value.
      toggle->SetIsOnWithoutNotify(false);
      UIManager::ON_DeviceAutoFlip();
      break;
    case kBuyHeroNoDetail:
      SaveManager::b_buyHeroNotShowDetail = b_ON;
      toggle->SetIsOn(b_ON);
      break;
    default: break;
  }
}

void UI_IsOn::SetIsOn() {
  if (!toggle) return;
  Apply(toggle->isOn());
  SaveData(_typeID);
}

void UI_IsOn::SetForNow(bool on) {
  if (!toggle) return;
  // Set silently and then applied by hand: a listener that led to SetIsOn would store the
  // temporary value.
  toggle->SetIsOnWithoutNotify(on);
  Apply(on);
}

void UI_IsOn::Apply(bool on) {
  switch (_typeID) {
    case kSoundOff:
      if (AudioControl::me) AudioControl::me->BtnSetAudio(on);
      else SaveManager::audioStop = on;
      break;
    case kDamageNumbers:
      SaveManager::openBtext = on;
      engine::PlayerPrefs::SetString("Btext", on ? "ON" : "OFF");
      break;
    case kRotationLock:
      SaveManager::b_autoFlipOFF = on;
      if (on) UIManager::OFF_DeviceAutoFlip();
      else UIManager::ON_DeviceAutoFlip();
      break;
    case kBuyHeroNoDetail: SaveManager::b_buyHeroNotShowDetail = on; break;
    case kMasterOff: AudioControl::SetMixerVolumeSwitch("MasterVolume", on); break;
    case kMusicOff: AudioControl::SetMixerVolumeSwitch("MusicVolume", on); break;
    default: break;
  }
}

void UI_IsOn::SaveData(int typeID) {
  // Other switches' stored entries stay as they are.
  std::map<int, bool> stored;
  // Read again rather than taken from dic_isOn_Bool: each switch has its own copy from its Start,
  // and saving that copy would undo what another switch has stored since.
  if (platform::SaveStore::KeyExists(kStoreKey)) stored = platform::SaveStore::Load<std::map<int, bool>>(kStoreKey);
  stored[typeID] = toggle && toggle->isOn();
  dic_isOn_Bool = stored;
  platform::SaveStore::Save(kStoreKey, stored);
}
