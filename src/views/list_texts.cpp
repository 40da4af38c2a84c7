/*
 * Turns record fields into the texts and market answers that several lists share. Names go through
 * displayName, which falls back to the bracketed nickname, and numbers through formatFixed, which
 * does not depend on the locale. The market functions build on listsMarketEntry, so the ships
 * counted as on sale are those whose packages would be listed.
 */
#include "views/list_texts.h"

#include "model/game_data.h"
#include "model/records.h"
#include "views/list_sources.h"

#include <charconv>

bool displayName(INameSource& names, uint32_t id, const char* nickname, std::string& out)
{
    out.clear();
    if (names.loadString(id, out))
        return true;
    out.assign(1, '[');
    out += orEmpty(nickname);
    out += ']';
    return false;
}

std::string formatInt(int32_t value)
{
    return std::to_string(value);
}

std::string formatFloat(const char* format, double value)
{
    // Skips "%." and reads the digits: "%.2f" gives 2 and "%.0f" gives 0.
    int decimals = 0;
    for (const char* c = format + 2; *c >= '0' && *c <= '9'; ++c)
        decimals = decimals * 10 + (*c - '0');
    return formatFixed(value, decimals);
}

std::string formatFixed(double value, int decimals)
{
    char buffer[400]; // the largest double has 309 digits before the point
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A result too long for the buffer gives an empty text, not a truncated number.
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

void ownerText(INameSource& names, const BaseRec& base, std::string& out)
{
    out.clear();
    std::string name;
    if (base.reputation) {
        displayName(names, base.reputation->ids_name, base.reputation->nickname, name);
        out += name;
    }
    // A base with only a second faction shows it with the "*" but without the separator.
    if (base.faction && base.faction != base.reputation) {
        if (base.reputation)
            out += " - ";
        displayName(names, base.faction->ids_name, base.faction->nickname, name);
        out += name;
        out += '*';
    }
}

void systemName(INameSource& names, const BaseRec& base, std::string& out)
{
    out.clear();
    if (base.system)
        displayName(names, base.system->strid_name, base.system->nickname, out);
}

bool listsMarketEntry(const MarketGoodRec& entry)
{
    // An entry whose good is missing is listed too, so callers must still check good for null.
    if (!entry.good || entry.good->kind != KIND_SHIP_PACKAGE)
        return true;
    const auto* package = static_cast<const ShipPackageRec*>(entry.good);
    return package->hull && package->hull->ship && entry.trade_flag == 0;
}

std::unordered_set<const ShipRec*> shipsOnSale(const CGameData& store)
{
    std::unordered_set<const ShipRec*> ships;
    for (const BaseRec& base : store.bases) {
        if (!base.market)
            continue;
        base.market->forEach([&](const EquipmentRec*, MarketGoodRec* entry) {
            // The kind is tested first because listsMarketEntry also accepts other goods; for a
            // package, its true result guarantees the hull and ship used below.
            if (entry->good && entry->good->kind == KIND_SHIP_PACKAGE && listsMarketEntry(*entry))
                ships.insert(static_cast<const ShipPackageRec*>(entry->good)->hull->ship);
        });
    }
    return ships;
}

float marketPrice(const MarketGoodRec& entry)
{
    return entry.good ? entry.good->price * entry.price_modifier : 0;
}

const char* baseSells(const MarketGoodRec& entry)
{
    // Both limits must reach 1: a commodity with stock_min 0 and stock_max 500 gives "no".
    if (entry.good && entry.good->kind == KIND_COMMODITY)
        return entry.stock_min >= 1 && entry.stock_max >= 1 ? "yes" : "no";
    return "yes";
}
