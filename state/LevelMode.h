#pragma once

// Play mode of a battle; the numbers are stored by the backend.
enum class LevelMode { Normal = 0, BossFight = 1, Challenge = 2, ChongTu = 3, PaTa = 4, XunHuan = 5, Season = 6, JinJi = 7 };
