#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>

class CGameData;
class INameSource;
struct BaseRec;
struct MarketGoodRec;
struct ShipRec;

// Cell texts shared by the lists.

// The text of the name id, else "[" + nickname + "]"; true when the text was found.
bool displayName(INameSource& names, uint32_t id, const char* nickname, std::string& out);

// "%d"; ids are shown as the signed numbers they are handled as.
std::string formatInt(int32_t value);
// A float printed at double precision as a printf format of the form "%.Nf" ("%.2f", "%.4f",
// "%.0f") prints it in the C locale: the lists' texts are the same under every locale.
std::string formatFloat(const char* format, double value);
// The value with a point and this many decimals, in every locale.
std::string formatFixed(double value, int decimals);
inline std::string format2(double value) { return formatFloat("%.2f", value); }
inline const char* yesNo(uint32_t flag) { return flag ? "yes" : "no"; }
inline const char* orEmpty(const char* text) { return text ? text : ""; }

// The base's owner faction, then " - ", the second faction and "*" when that one differs.
void ownerText(INameSource& names, const BaseRec& base, std::string& out);
// The display name of the base's system; empty without a system.
void systemName(INameSource& names, const BaseRec& base, std::string& out);

// Market entries. A ship package is listed only when it has a hull with a ship and the base
// sells it (trade_flag 0); every other good is always listed.
bool listsMarketEntry(const MarketGoodRec& entry);
// The ships a player can buy: those whose package some base sells.
std::unordered_set<const ShipRec*> shipsOnSale(const CGameData& store);
// The good's price at this base.
float marketPrice(const MarketGoodRec& entry);
// Whether the base sells the good: a commodity only with stock, everything else always.
const char* baseSells(const MarketGoodRec& entry);
