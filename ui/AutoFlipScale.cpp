#include "ui/AutoFlipScale.h"

void AutoFlipScale::SetScale(bool b_portrait) { b_iAmPortrait = b_portrait; }
