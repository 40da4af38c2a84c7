#pragma once
#include "model/game_data.h"
#include "views/list_ctrl.h"
#include "views/list_sources.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Names by id, as the resource libraries would give them.
class FakeNames : public INameSource {
public:
    bool loadString(uint32_t id, std::string& out) override;
    std::map<uint32_t, std::string> texts;
};

// Infocards from a fixed answer; remembers the ids it was asked for.
class FakeInfocards : public IInfocardSource {
public:
    std::optional<std::string> loadInfocard(const std::vector<uint32_t>& ids, InfocardStyle) override
    {
        asked = ids;
        return html;
    }
    std::optional<std::string> html;
    std::vector<uint32_t> asked;
};

// A store filled the way the grammars fill it, with names in a fake name source.
class ListStore : public testing::Test {
protected:
    // A new name id with that text; 0 for no name at all.
    uint32_t nameId(std::string_view name);
    const char* text(std::string_view s) { return d.arena.copy(s); }

    FactionRec* faction(std::string_view nickname, std::string_view name = {});
    SystemRec* system(std::string_view nickname, std::string_view name = {});
    BaseRec* base(std::string_view nickname, std::string_view name = {}, SystemRec* system = nullptr,
                  FactionRec* reputation = nullptr, FactionRec* faction = nullptr);
    // An equipment record of one kind, entered in the goods map.
    template <class R> R* good(CKindList<R>& list, uint32_t kind, std::string_view nickname, std::string_view name = {})
    {
        R* r = list.append();
        r->kind = kind;
        r->nickname = d.arena.copyLower(nickname);
        r->ids_name = nameId(name);
        d.goods.set(r->nickname, r);
        return r;
    }
    MarketGoodRec* sell(BaseRec* base, EquipmentRec* good, float priceModifier = 1);
    // A ship with a hull and a package that delivers it.
    ShipPackageRec* package(ShipRec* ship, std::string_view nickname);

    // Blank items shown, whatever the test before left.
    CFLListCtrl::ShowBlankScope showBlank_{true};
    CGameData d;
    FakeNames names;

private:
    uint32_t nextId_ = 65537;
    CChunkList<MarketGoodRec> entries_;
};

// Every cell of a list, row by row.
std::vector<std::vector<std::string>> cells(CFLListCtrl& list);
// One column of a list, top to bottom.
std::vector<std::string> column(CFLListCtrl& list, int column);
std::vector<std::string> titles(const CFLListCtrl& list);
