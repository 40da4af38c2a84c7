#pragma once

class CGameData;

// Fills the values no INI file holds, once the records of a load are complete: best commodity
// prices over all markets, missile speed, range and launcher type, package prices with their
// addons and ship impulse speeds.
void deriveValues(CGameData& store);
