// Every grammar over arbitrary text. The first byte picks one grammar, or all of them in load
// order over the same text followed by the derived values and a cache round trip. Each runs twice,
// matching alone and on the tokens found ahead (whole or stopped short), and both stores must be
// the same.
#include "grammars/empathy_lexer.h"
#include "grammars/equipment_lexer.h"
#include "grammars/faction_prop_lexer.h"
#include "grammars/freelancer_ini_lexer.h"
#include "grammars/good_lexer.h"
#include "grammars/group_lexer.h"
#include "grammars/loadout_lexer.h"
#include "grammars/market_lexer.h"
#include "grammars/mbase_lexer.h"
#include "grammars/mbase_scratch.h"
#include "grammars/npc_ship_lexer.h"
#include "grammars/ship_lexer.h"
#include "grammars/system_lexer.h"
#include "grammars/universe_lexer.h"
#include "grammars/weapon_type_lexer.h"
#include "loading/derive_fleet.h"
#include "loading/derive_values.h"
#include "model/cache_file.h"
#include "model/fleet_cache.h"
#include "model/game_data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

bool gAhead = false; // the run on tokens found ahead

void run(CLexer& lexer, const std::string& text)
{
    std::string copy = text; // the scanner terminates tokens in place
    std::vector<CLexer::Token> tokens;
    if (gAhead && CLexer::tokenize(lexer.grammar(), text, tokens) && text.size() % 2 && !tokens.empty()) {
        // Stopped short after the middle token, as when the parser catches up with the thread.
        const CLexer::Token middle = tokens[tokens.size() / 2];
        tokens.resize(tokens.size() / 2 + 1);
        tokens.push_back({middle.stop, middle.stop, 0, middle.after});
    }
    lexer.create();
    lexer.attach(copy, gAhead ? &tokens : nullptr);
    while (lexer.lex() > 0) {
    }
}

void runFreelancerIni(const std::string& text)
{
    std::vector<std::string> lists[8];
    std::vector<ResourceDll> dlls;
    CFreelancerIniLexer::Targets t;
    t.groups = &lists[0];
    t.universe = &lists[1];
    t.ships = &lists[2];
    t.equipment = &lists[3];
    t.goods = &lists[4];
    t.weaponModDb = &lists[5];
    t.markets = &lists[6];
    t.loadouts = &lists[7];
    t.dlls = &dlls;
    CFreelancerIniLexer lexer(t);
    run(lexer, text);
}

void runAll(CGameData& d, const std::string& text)
{
    runFreelancerIni(text);
    {
        CGroupLexer g(d);
        run(g, text);
    }
    {
        CEmpathyLexer g(d);
        run(g, text);
    }
    CMBaseScratch scratch;
    {
        CUniverseLexer universe(d);
        run(universe, text);
        {
            CSystemLexer g(d);
            run(g, text);
        }
        {
            CMBaseLexer g(d, scratch);
            run(g, text);
        }
    }
    scratch.release();
    {
        CWeaponTypeLexer g(d);
        run(g, text);
    }
    {
        CShipLexer g(d);
        run(g, text);
    }
    {
        CEquipmentLexer g(d);
        run(g, text);
        g.resolveLinks();
    }
    {
        CGoodLexer g(d);
        run(g, text);
    }
    {
        CMarketLexer g(d);
        run(g, text);
    }
    {
        CLoadoutLexer g(d);
        run(g, text);
    }
    {
        CNpcShipLexer g(d);
        run(g, text);
    }
    {
        CFactionPropLexer g(d);
        run(g, text);
    }
    deriveValues(d);
    deriveFleet(d);

    const std::string bytes = cache::write(d, {});
    static CGameData restored;
    restored.clear();
    std::vector<ResourceDll> dlls;
    if (cache::read(bytes, restored, dlls) != cache::ReadResult::Ok)
        __builtin_trap(); // what we wrote must read back
    deriveValues(restored);
    cache::resolveKeys(restored);
    const std::string fleet = fleet_cache::write(d, 1);
    if (!fleet_cache::check(fleet, restored, 1) || !fleet_cache::read(fleet, restored, 1) ||
        fleet_cache::write(restored, 1) != fleet)
        __builtin_trap(); // the fleet file reads back to what was written
}

void runOne(unsigned which, CGameData& store, const std::string& text)
{
    store.clear();
    CMBaseScratch scratch;
    switch (which) {
    case 0: runFreelancerIni(text); break;
    case 1: {
        CGroupLexer g(store);
        run(g, text);
        break;
    }
    case 2: {
        CEmpathyLexer g(store);
        run(g, text);
        break;
    }
    case 3: {
        CUniverseLexer g(store);
        run(g, text);
        break;
    }
    case 4: {
        CSystemLexer g(store);
        run(g, text);
        break;
    }
    case 5: {
        CMBaseLexer g(store, scratch);
        run(g, text);
        break;
    }
    case 6: {
        CWeaponTypeLexer g(store);
        run(g, text);
        break;
    }
    case 7: {
        CShipLexer g(store);
        run(g, text);
        break;
    }
    case 8: {
        CEquipmentLexer g(store);
        run(g, text);
        g.resolveLinks();
        break;
    }
    case 9: {
        CGoodLexer g(store);
        run(g, text);
        break;
    }
    case 10: {
        CMarketLexer g(store);
        run(g, text);
        break;
    }
    case 11: {
        CLoadoutLexer g(store);
        run(g, text);
        break;
    }
    case 12: {
        CNpcShipLexer g(store);
        run(g, text);
        break;
    }
    case 13: {
        CFactionPropLexer g(store);
        run(g, text);
        break;
    }
    default: runAll(store, text); break;
    }
    scratch.release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static CGameData alone;
    static CGameData ahead;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const unsigned which = data[0] % 15;
    gAhead = false;
    runOne(which, alone, text);
    gAhead = true;
    runOne(which, ahead, text);
    if (cache::write(alone, {}) != cache::write(ahead, {}) || fleet_cache::write(alone, 0) != fleet_cache::write(ahead, 0))
        __builtin_trap(); // the tokens found ahead changed what the grammar did
    return 0;
}
