/*
 * Opens the two configured terms pages when their buttons are pressed.
 */
#include "backend/UI_TiaoKuan.h"

#include "engine/core/Application.h"

void UI_TiaoKuan::GoTiaoKuan() { engine::Application::OpenURL(termsUrl); }
void UI_TiaoKuan::GoYinSi() { engine::Application::OpenURL(privacyUrl); }
