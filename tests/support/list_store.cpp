/*
 * Builds small stores of linked records for list tests and reads the lists back as text. Names go
 * into FakeNames under new ids and the records carry only the ids, so the text has to be fetched
 * through the name source. Records refer to each other by pointer, so a system or faction must
 * exist before the base that uses it, and a base and a good before the sale.
 */
#include "support/list_store.h"

bool FakeNames::loadString(uint32_t id, std::string& out)
{
    const auto it = texts.find(id);
    if (it == texts.end())
        return false;
    out = it->second;
    return true;
}

uint32_t ListStore::nameId(std::string_view name)
{
    // An unnamed record gets id 0 and uses up no number; named ones get 65537, 65538 and so on.
    if (name.empty())
        return 0;
    names.texts[nextId_] = std::string(name);
    return nextId_++;
}

FactionRec* ListStore::faction(std::string_view nickname, std::string_view name)
{
    FactionRec* f = d.factions.append();
    // The count is read after append(), so the first key is 1, not 0.
    f->key = d.factions.count();
    f->nickname = d.arena.copyLower(nickname);
    f->ids_name = nameId(name);
    d.factionMap.set(f->nickname, f);
    return f;
}

SystemRec* ListStore::system(std::string_view nickname, std::string_view name)
{
    SystemRec* s = d.systems.append();
    s->nickname = d.arena.copyLower(nickname);
    s->strid_name = nameId(name);
    d.systemMap.set(s->nickname, s);
    return s;
}

BaseRec* ListStore::base(std::string_view nickname, std::string_view name, SystemRec* system,
                         FactionRec* reputation, FactionRec* faction)
{
    BaseRec* b = d.bases.append();
    b->key = d.bases.count();
    b->nickname = d.arena.copyLower(nickname);
    b->strid_name = nameId(name);
    b->system = system;
    b->reputation = reputation;
    b->faction = faction;
    d.baseMap.set(b->nickname, b);
    return b;
}

MarketGoodRec* ListStore::sell(BaseRec* base, EquipmentRec* good, float priceModifier)
{
    // Entries of all bases share the fixture's one chunk list; entry->base and the map from
    // marketOf() tie an entry to its base.
    MarketGoodRec* entry = d.marketGoods.appendTo(entries_);
    entry->good = good;
    entry->base = base;
    entry->price_modifier = priceModifier;
    entry->stock_min = 1;
    entry->stock_max = 1;
    d.marketOf(*base).set(good, entry);
    return entry;
}

ShipPackageRec* ListStore::package(ShipRec* ship, std::string_view nickname)
{
    // Only the package goes through good() and so into the goods map. The hull is linked by
    // pointer, package to hull to ship, and the ship points back to its package.
    ShipHullRec* hull = d.shipHulls.append();
    hull->kind = KIND_SHIP_HULL;
    hull->nickname = d.arena.copyLower(std::string(nickname) + "_hull");
    hull->ship = ship;
    ShipPackageRec* p = good(d.shipPackages, KIND_SHIP_PACKAGE, nickname);
    p->hull = hull;
    ship->package = p;
    return p;
}

std::vector<std::vector<std::string>> cells(CFLListCtrl& list)
{
    std::vector<std::vector<std::string>> out;
    for (std::size_t row = 0; row < list.rowCount(); ++row) {
        auto& line = out.emplace_back();
        for (int c = 0; c < list.columnCount(); ++c)
            line.push_back(list.cellText(row, c));
    }
    return out;
}

std::vector<std::string> column(CFLListCtrl& list, int c)
{
    std::vector<std::string> out;
    for (std::size_t row = 0; row < list.rowCount(); ++row)
        out.push_back(list.cellText(row, c));
    return out;
}

std::vector<std::string> titles(const CFLListCtrl& list)
{
    std::vector<std::string> out;
    for (const ListColumn& c : list.columns())
        out.push_back(c.title);
    return out;
}
