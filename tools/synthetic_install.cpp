// Writes a synthetic game install for benchmarks: synthetic-install SIZE OUT
//
// Size 1 has the proportions of the game's own data (about 7.5 MB of INI text, 250,000 key lines,
// 50 systems, 200 bases, 60 factions, 120 ships, 500 guns with their munitions, 15,000 market
// lines); size n repeats that world n times under other nicknames, as large mods do. Files sit in
// mixed-case folders while freelancer.ini lists them in lower case; a few are in the binary INI
// form; keys the grammars skip pad the sections as they do in real files. Names and infocards go
// to OUT/resources/*.rc, which scripts/bench.sh builds into the install's resource libraries.
// Each unit also has the game's share of loadouts (1,200 for ships, 200 for stations, a dozen
// lines each), 1,000 NPC ships whose guns grow with their level, and the factions that field them.
#include "routes/nickname_hash.h"

#include "bini_encoder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Per unit of size.
constexpr int kSystems = 50;
// Positions in bases_ follow from this number: system i of a unit owns the four entries from i * 4
// on, counted from the unit's first base, and markets() finds a unit's bases the same way.
// system() also reads the second base's faction, so at least two are needed.
constexpr int kBasesPerSystem = 4;
// Sixty is five rounds of the twelve kinds in factions(), so each unit begins with a fresh
// two-letter code. Indices into factions_ are unit * 60 plus the number within the unit.
constexpr int kFactions = 60;
constexpr int kShips = 120;
constexpr int kGuns = 500;
constexpr int kLaunchers = 40; // of the guns: missiles, torpedoes and cruise disruptors
constexpr int kShields = 150;
constexpr int kCommodities = 100;
constexpr int kThrusters = 20;
// Must not exceed kExplosions, as mine n names explosion n without wrapping.
constexpr int kMines = 20;
constexpr int kExplosions = 40;
constexpr int kWeaponTypes = 30;
constexpr int kShieldTypes = 8;
constexpr int kNpcsPerBase = 8;
// Equal to kFactions, so a faction gives one standing to every member of its unit, itself
// included; a higher number would wrap round and repeat some.
constexpr int kRepsPerFaction = 60;
// At least two, as loadouts() divides by this number less one, and no more than kLevels, or two
// loadouts of a ship would share a level and with it a nickname.
constexpr int kLoadoutsPerShip = 10;
// One for each base of a unit, 50 systems of 4 bases; with fewer, system() would let stations
// share them.
constexpr int kSolarLoadouts = 200;
// Five in six of a unit's 120 * 10 = 1,200 ship loadouts, which is what npcShips() keeps.
constexpr int kNpcShips = 1000;
constexpr int kLevels = 19;

// A small xorshift generator. The seeds are fixed, so a run of the same program with the same size
// draws the same numbers. Each draw moves the state on, so an extra draw changes what the rest of
// that unit or file gets.
class Random {
public:
    // The added 1 keeps seed 0 from giving state 0, which xorshift could never leave: shifting and
    // xoring zero yields zero.
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<uint32_t>(state_ >> 11);
    }
    // From 0 to n - 1; n must be above zero, since it is the divisor.
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    // Moves in steps of a millionth of the range; hi itself is not reached, as the fraction ends
    // at 0.999999. loadouts() counts on that to stay within a level.
    double real(double lo, double hi) { return lo + (hi - lo) * (next() % 1000000) / 1000000.0; }

private:
    uint64_t state_;
};

// Formats as printf does, so strings go in through c_str(). A result longer than 511 characters is
// cut; infocard texts are joined with + instead.
std::string fmt(const char* f, auto... args)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, f, args...);
    return buf;
}

// Two letters per number: aa, ab, ... zz.
std::string code(int n) { return {static_cast<char>('a' + n / 26 % 26), static_cast<char>('a' + n % 26)}; }

std::string capitalised(std::string s)
{
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 32);
    return s;
}

// One INI file being written. Mod files (units after the first) indent their keys, as mods do.
class Ini {
public:
    Ini(bool crlf, int indent) : eol_(crlf ? "\r\n" : "\n"), indent_(indent, ' ') {}
    void header(const std::string& name)
    {
        if (!text.empty())
            text += eol_;
        text += "[" + name + "]" + eol_;
    }
    void key(const std::string& k, const std::string& v) { text += indent_ + k + " = " + v + eol_; }
    void bare(const std::string& k) { text += indent_ + k + eol_; }
    void comment(const std::string& c) { text += "; " + c + eol_; }
    std::string text;

private:
    std::string eol_;
    std::string indent_;
};

// Collects the texts of both resource libraries and hands out the ids the INI files refer to them
// by. Ids are given in call order, one per call, so two calls with the same text give two ids.
// Nothing reaches the disk until save().
class Resources {
public:
    // Ids of the first library (names) and the second (infocards).
    uint32_t name(const std::string& text)
    {
        names_ += fmt("  %u, \"%s\"\n", ++lastName_, text.c_str());
        check(lastName_);
        // The library's place in freelancer.ini times 65536, plus the number in the library: the
        // first name gets 65537, the first infocard 131073. freelancerIni() has to list the two
        // libraries in this order.
        return 65536 + lastName_;
    }
    // Title and body are placed in a quoted string of the .rc file as they are, so neither may
    // hold a double quote or a character that has a meaning in the markup, such as an ampersand.
    uint32_t info(const std::string& title, const std::string& body)
    {
        ++lastInfo_;
        check(lastInfo_);
        infos_ += fmt("%u 23\nBEGIN\n  L\"", lastInfo_);
        // The cards take turns in how they begin: the first has an XML declaration, the second
        // nothing, the third a byte order mark, and so on. The doubled quotes are how an .rc
        // string writes one quote.
        if (lastInfo_ % 3 == 0)
            infos_ += "\\xfeff";
        else if (lastInfo_ % 3 == 1)
            infos_ += "<?xml version=\"\"1.0\"\" encoding=\"\"UTF-16\"\"?>";
        infos_ += "<RDL><PUSH/><TEXT>" + title + "</TEXT><PARA/><TEXT>" + body +
                  "</TEXT><PARA/><POP/></RDL>\"\nEND\n\n";
        return 131072 + lastInfo_;
    }
    void save(const fs::path& dir) const
    {
        write(dir / "NameResources.rc", "#pragma code_page(65001)\nLANGUAGE 9, 1\nSTRINGTABLE\nBEGIN\n" + names_ + "END\n");
        write(dir / "InfoCards.rc", "LANGUAGE 9, 1\n\n" + infos_);
    }
    // Binary mode keeps the line endings each Ini chose and leaves encoded data untouched. One
    // test after the write covers a failed open as well, because a stream that did not open
    // refuses the data. A failure ends the program and leaves the files written so far.
    static void write(const fs::path& path, const std::string& data)
    {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << data;
        if (!out) {
            std::cerr << "synthetic-install: cannot write " << path << '\n';
            std::exit(1);
        }
    }

private:
    // A library numbers its texts with 16 bits, and a higher number would run into the ids of the
    // next library. One unit uses 2,160 names and 1,400 infocards, so the names run out first:
    // size 30 needs 64,800, while size 31 would need 66,960 and stops here.
    static void check(uint32_t n)
    {
        if (n > 65535) {
            std::cerr << "synthetic-install: more texts than one library holds; use a smaller size\n";
            std::exit(1);
        }
    }
    std::string names_;
    std::string infos_;
    uint32_t lastName_ = 0;
    uint32_t lastInfo_ = 0;
};

const char* const kBlurb =
    "Built in the yards of the outer colonies and sold wherever credits change hands. "
    "Pilots praise its handling and curse its price.";

// Builds the whole install. Each unit fills lists that its later steps read: ships_, engines_,
// goodsItems_ and their like start again with every unit, while factions_, bases_, shipLoadouts_
// and the file lists grow over all units and feed the files written once at the end.
class Generator {
public:
    Generator(int size, fs::path out) : size_(size), out_(std::move(out)) {}

    void run()
    {
        for (int u = 0; u < size_; ++u)
            unit(u);
        // Apart from the solar archetypes, these need the complete lists of all units. The order
        // matters too: factionProps() reads the ships npcShips() picks, freelancerIni() lists the
        // files saved by the units, and the resources are saved last, when every text has been
        // given its id.
        empathy();
        mbases();
        solarArchetypes();
        npcShips();
        factionProps();
        freelancerIni();
        res_.save(out_ / "resources");
        std::cout << "wrote " << files_ << " INI files, " << bytes_ << " bytes, " << keyLines_
                  << " key lines to " << out_.string() << '\n';
    }

private:
    struct Faction {
        std::string nickname;
    };
    // A base as later steps look it up. The faction is an index into factions_ over all units, not
    // within the unit; the system is the lower-case code, which also names the folder.
    struct Base {
        std::string nickname;
        std::string system;
        int faction;
        int unit;
    };

    // A data file: written under DATA with the folders' case of a real install, listed in lower case.
    void save(const std::string& listed, const Ini& ini, bool binary = false)
    {
        std::string onDisk = "DATA/";
        // Folders get capitals (EQUIPMENT, UNIVERSE/SYSTEMS/Li01), file names keep their case.
        std::size_t start = 0;
        for (std::size_t i = 0; i <= listed.size(); ++i) {
            if (i == listed.size() || listed[i] == '\\') {
                std::string part = listed.substr(start, i - start);
                if (i != listed.size()) {
                    if (part.size() <= 2 || part == "universe" || part == "systems" || part == "equipment" ||
                        part == "missions" || part == "ships")
                        for (char& c : part)
                            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    else
                        part = capitalised(part);
                    onDisk += part + "/";
                } else {
                    // The first letter of the file name becomes a capital too:
                    // universe\systems\aa01\aa01.ini is written to
                    // DATA/UNIVERSE/SYSTEMS/Aa01/Aa01.ini, and equipment\goods.ini to
                    // DATA/EQUIPMENT/Goods.ini.
                    onDisk += capitalised(part);
                }
                start = i + 1;
            }
        }
        // Each equals sign counts as one key line, so values must not hold one for the total to be
        // right. Lines and bytes are those of the INI text, also for a file that is then encoded.
        for (char c : ini.text)
            keyLines_ += c == '=';
        bytes_ += ini.text.size();
        ++files_;
        Resources::write(out_ / onDisk, binary ? encodeBini(ini.text) : ini.text);
    }

    // Odd units end their lines with CR LF, even ones with LF. The indent goes round by unit: 0
    // for unit 0, then 2, 4, 0, 2 and so on.
    Ini newIni(int u) { return Ini(u % 2 == 1, u == 0 ? 0 : (u % 3) * 2); }

    // Each step reads what earlier ones left behind: equipment() draws from the weapon types,
    // universe() from factions and ships, goods() from the equipment lists, markets() from goods
    // and bases, loadouts() from ships and guns. All but loadouts() share one Random, so swapping
    // steps or adding a draw changes the values of the steps after it.
    void unit(int u)
    {
        Random rnd(static_cast<uint64_t>(u) + 1);
        const std::string tag = code(u);
        factions(u, rnd);
        weaponTypes(u, rnd, tag);
        ships(u, rnd, tag);
        equipment(u, rnd, tag);
        universe(u, rnd);
        goods(u, rnd, tag);
        markets(u, rnd);
        loadouts(u, tag);
    }

    // ------------------------------------------------------------------------------- factions

    void factions(int u, Random& rnd)
    {
        static const char* const kKinds[] = {"p", "n", "m", "t", "c", "j", "b", "lsf", "grd", "pol", "min", "x"};
        const std::size_t first = factions_.size();
        for (int i = 0; i < kFactions; ++i) {
            const int g = u * kFactions + i;
            // Twelve factions share a two-letter code: number 0 is aa_p_grp, 13 is ab_n_grp, and
            // 60, the first of the second unit, is af_p_grp. The file is written in a second loop
            // because the standings name factions further down the list.
            factions_.push_back({code(g / 12) + "_" + kKinds[g % 12] + "_grp"});
        }
        Ini ini = newIni(u);
        ini.comment("factions and their standing towards each other");
        for (int i = 0; i < kFactions; ++i) {
            const Faction& f = factions_[first + static_cast<std::size_t>(i)];
            ini.header("Group");
            ini.key("nickname", f.nickname);
            ini.key("ids_name", std::to_string(res_.name(capitalised(f.nickname) + " Guild")));
            ini.key("ids_info", std::to_string(res_.info(capitalised(f.nickname), kBlurb)));
            ini.key("ids_short_name", std::to_string(res_.name(capitalised(f.nickname))));
            for (int r = 0; r < kRepsPerFaction; ++r) {
                // Starts with the faction itself (r is 0), which gets a fixed 0.91, and goes round
                // the unit: for i = 58 the order is 58, 59, 0, 1 and so on.
                const std::string& other = factions_[first + static_cast<std::size_t>((i + r) % kFactions)].nickname;
                ini.key("rep", fmt("%.2f, %s", r == 0 ? 0.91 : rnd.real(-1, 1), other.c_str()));
            }
        }
        if (u == 0) {
            // In every unit the gate from its third system to its fourth is locked.
            ini.header("locked_gates");
            // The gates are written only later, by jumps(), so their names are worked out here.
            // The id is the hash of the nickname, and both places go through gateName(), or the
            // lock would name no gate. For unit 0 this is Aa03_to_Aa04.
            for (int unit = 0; unit < size_; ++unit)
                ini.key("locked_gate", fmt("%u ; %s", nicknameId(gateName(unit * kSystems + 2, unit * kSystems + 3)),
                                           gateName(unit * kSystems + 2, unit * kSystems + 3).c_str()));
        }
        // The first unit takes the plain file name, later ones add their number; the name is kept
        // for freelancerIni(). The other steps of a unit do the same.
        const std::string name = u == 0 ? "initialworld.ini" : fmt("initialworld_%02d.ini", u);
        save(name, ini);
        groupsFiles_.push_back(name);
    }

    void empathy()
    {
        Random rnd(99);
        Ini ini(true, 0);
        ini.comment("how much a faction's standing moves");
        for (std::size_t i = 0; i < factions_.size(); ++i) {
            ini.header("RepChangeEffects");
            ini.key("group", factions_[i].nickname);
            ini.key("event", fmt("object_destruction, %.3f", -rnd.real(0, 0.1)));
            ini.key("event", fmt("random_mission_success, %.3f", rnd.real(0, 0.1)));
            ini.key("event", fmt("random_mission_failure, %.3f", -rnd.real(0, 0.1)));
            ini.key("event", fmt("random_mission_abortion, %.3f", -rnd.real(0, 0.1)));
            // Index of the first faction of the same unit: 75 / 60 * 60 is 60. The remainder below
            // may use the overall i because unitStart is a multiple of 60: faction 75 with r = 50
            // reaches 60 + 125 % 60 = 65. Starting at r = 1 leaves out the faction itself.
            const std::size_t unitStart = i / kFactions * kFactions;
            for (int r = 1; r < kRepsPerFaction; ++r)
                ini.key("empathy_rate", fmt("%s, %.2f", factions_[unitStart + (i + r) % kFactions].nickname.c_str(),
                                            rnd.real(-0.5, 0.5)));
        }
        save("missions\\empathy.ini", ini);
    }

    // -------------------------------------------------------------------------- weapon types

    void weaponTypes(int u, Random& rnd, const std::string& tag)
    {
        Ini ini = newIni(u);
        // Names of this unit only; weaponEquip() picks each munition's type from them.
        weaponTypes_.clear();
        for (int i = 0; i < kWeaponTypes; ++i) {
            weaponTypes_.push_back(fmt("%s_w_type%02d", tag.c_str(), i + 1));
            ini.header("WeaponType");
            ini.key("nickname", weaponTypes_.back());
            // These shield type names are spelled out again in shieldEquip(); the two formats and
            // the count have to agree, or a modifier would apply to no shield.
            for (int s = 0; s < kShieldTypes; ++s)
                ini.key("shield_mod", fmt("%s_shield_type%d, %.2f", tag.c_str(), s + 1, rnd.real(0.5, 2)));
        }
        const std::string name = u == 0 ? "equipment\\weaponmoddb.ini" : fmt("equipment\\weaponmoddb_%02d.ini", u);
        save(name, ini, true);
        weaponModDbFiles_.push_back(name);
    }

    // ---------------------------------------------------------------------------------- ships

    void ships(int u, Random& rnd, const std::string& tag)
    {
        static const char* const kTypes[] = {"FIGHTER", "FREIGHTER", "GUNBOAT", "CRUISER", "TRANSPORT"};
        Ini ini = newIni(u);
        // The list is read for the rest of the unit, and its order matters: entry i goes with
        // engine i and power plant i.
        ships_.clear();
        for (int i = 0; i < kShips; ++i) {
            const std::string nick = fmt("%s_ship%03d", tag.c_str(), i + 1);
            ships_.push_back(nick);
            ini.header("Ship");
            ini.key("ids_name", std::to_string(res_.name(capitalised(nick))));
            ini.key("ids_info", std::to_string(res_.info(capitalised(nick), kBlurb)));
            ini.key("ids_info1", std::to_string(res_.info("Statistics", "Hull, cargo and guns.")));
            ini.key("ids_info2", "66583");
            ini.key("ids_info3", "66584");
            ini.key("ship_class", std::to_string(i % 20));
            ini.key("nickname", nick);
            ini.key("LODranges", "0, 75, 150, 1300");
            ini.key("msg_id_prefix", "gcs_refer_shiparch_" + nick);
            ini.key("mission_property", "can_use_berths");
            ini.key("type", kTypes[i % 5]);
            ini.key("DA_archetype", fmt("ships\\civilian\\%s\\%s.cmp", nick.c_str(), nick.c_str()));
            ini.key("material_library", fmt("ships\\civilian\\%s\\%s.mat", nick.c_str(), nick.c_str()));
            ini.key("material_library", "ships\\civilian\\civ_fighter.mat");
            ini.key("envmap_material", "envmapbasic");
            ini.key("cockpit", "cockpits\\civilian\\li_elite.ini");
            ini.key("pilot_mesh", "generic_pilot");
            // Written by weaponEquip() as a section of its own after the numbered explosions.
            ini.key("explosion_arch", tag + "_explosion_ship");
            ini.key("surface_hit_effects", "0, small_hull_hit_light01, small_hull_hit_light02");
            ini.key("surface_hit_effects", "150, small_hull_hit_medium01, small_hull_hit_medium02");
            ini.key("surface_hit_effects", "300, small_hull_hit_heavy01, small_hull_hit_heavy02");
            ini.key("fuse", "li_elite_fuse, 0, 300");
            ini.key("fuse", "li_elite_fuse_burning, 0, 150");
            ini.key("hit_pts", std::to_string(1000 + rnd.below(20000)));
            ini.key("mass", fmt("%d.000000", 100 + rnd.below(900)));
            ini.key("linear_drag", "1");
            ini.key("steering_torque", fmt("%de3, %de3, %de3", 20 + rnd.below(40), 20 + rnd.below(40), 50));
            ini.key("angular_drag", fmt("%d.5e3, %d.5e3, %de3", 10 + rnd.below(30), 10 + rnd.below(30), 40));
            ini.key("rotation_inertia", "2800, 2800, 800");
            ini.key("nudge_force", fmt("%d.000000", 30000 + rnd.below(30000)));
            ini.key("strafe_force", std::to_string(10000 + rnd.below(20000)));
            ini.key("strafe_power_usage", "1");
            ini.key("bay_door_anim", "Sc_open baydoor");
            ini.key("bay_doors_open_snd", "cargo_doors_open");
            ini.key("bay_doors_close_snd", "cargo_doors_close");
            ini.key("HP_bay_surface", "HpBayDoor01");
            ini.key("HP_bay_external", "HpBayDoor02");
            ini.key("HP_tractor_source", "HpTractor_Source");
            ini.key("num_exhaust_nozzles", "2");
            ini.key("hold_size", std::to_string(20 + rnd.below(200)));
            ini.key("nanobot_limit", std::to_string(10 + rnd.below(50)));
            ini.key("shield_battery_limit", std::to_string(10 + rnd.below(50)));
            ini.key("camera_offset", "8, 32");
            ini.key("camera_angular_acceleration", "0.050000");
            ini.key("camera_horizontal_turn_angle", "21");
            ini.key("camera_vertical_turn_up_angle", "5");
            ini.key("camera_vertical_turn_down_angle", "25");
            ini.key("camera_turn_look_ahead_slerp_amount", "1.000000");
            // Six gun lines, each with a class and two neighbouring hardpoints, so HpWeapon02 to
            // HpWeapon06 take two classes while HpWeapon01 and HpWeapon07 take one. For i = 8 the
            // classes are 9, 10, 1, 2, 3 and 4. The comma at the end leaves an empty last value.
            for (int h = 0; h < 6; ++h)
                ini.key("hp_type", fmt("hp_gun_special_%d, HpWeapon0%d, HpWeapon0%d, ", 1 + (i + h) % 10, 1 + h, 2 + h));
            ini.key("hp_type", fmt("hp_turret_special_%d, HpTurret01", 1 + i % 10));
            ini.key("hp_type", "hp_torpedo_special_1, HpTorpedo01");
            ini.key("hp_type", "hp_mine_dropper, HpMine01");
            ini.key("hp_type", "hp_countermeasure_dropper, HpCM01");
            ini.key("hp_type", fmt("hp_elite_shield_special_%d, HpShield01", 1 + i % 10));
            ini.key("hp_type", "hp_thruster, HpThruster01");
            ini.key("shield_link", "l_elite_shield01, HpMount, HpShield01");
            for (int c = 0; c < 5; ++c) {
                ini.header("CollisionGroup");
                ini.key("obj", fmt("%s_wing%d_lod1", nick.c_str(), c));
                ini.key("parent_impulse", "20");
                ini.key("child_impulse", "80.000000");
                ini.key("debris_type", "debris_normal");
                ini.key("separable", "true");
                ini.key("dmg_hp", fmt("HpWeapon0%d", c + 1));
                ini.key("dmg_obj", fmt("%s_wing%d_dmg", nick.c_str(), c));
                ini.key("group_dmg_hp", "DpConnect");
                ini.key("hit_pts", std::to_string(400 + rnd.below(2000)));
                ini.key("fuse", "li_elite_fuse_wing, 0, 200");
            }
        }
        const std::string name = u == 0 ? "ships\\shiparch.ini" : fmt("ships\\shiparch_%02d.ini", u);
        save(name, ini);
        shipsFiles_.push_back(name);
    }

    // ------------------------------------------------------------------------------ equipment

    void equipment(int u, Random& rnd, const std::string& tag)
    {
        // Several of the steps below append to goodsItems_, so the lists are emptied here, once
        // per unit, and not in the steps. Without it a unit would sell the items of those before
        // it.
        goodsItems_.clear();
        engines_.clear();
        powers_.clear();
        gunDps_.clear();
        weaponEquip(u, rnd, tag);
        shieldEquip(u, rnd, tag);
        engineEquip(u, rnd, tag);
        commodityEquip(u, rnd, tag);
        miscEquip(u, rnd, tag);
    }

    // The listed path of an equipment file: st_equip gives equipment\st_equip.ini for unit 0 and
    // equipment\st_equip_02.ini for unit 2. markets() uses it as well.
    std::string listed(int u, const char* stem) const
    {
        return u == 0 ? fmt("equipment\\%s.ini", stem) : fmt("equipment\\%s_%02d.ini", stem, u);
    }

    // The keys that many equipment sections open with. Each call takes a name, and with info also
    // an infocard, from the limited number a library holds.
    void head(Ini& ini, const std::string& nick, int hp, bool info = true)
    {
        ini.key("nickname", nick);
        ini.key("ids_name", std::to_string(res_.name(capitalised(nick))));
        if (info)
            ini.key("ids_info", std::to_string(res_.info(capitalised(nick), kBlurb)));
        ini.key("hit_pts", std::to_string(hp));
    }

    void weaponEquip(int u, Random& rnd, const std::string& tag)
    {
        Ini ini = newIni(u);
        for (int i = 0; i < kExplosions; ++i) {
            ini.header("Explosion");
            ini.key("nickname", fmt("%s_explosion%02d", tag.c_str(), i + 1));
            ini.key("effect", "li_missile01_impact");
            ini.key("lifetime", "0, 0");
            ini.key("process", "disappear");
            ini.key("strength", std::to_string(100 + rnd.below(5000)));
            ini.key("radius", std::to_string(10 + rnd.below(200)));
            ini.key("hull_damage", std::to_string(200 + rnd.below(3000)));
            ini.key("energy_damage", std::to_string(rnd.below(500)));
            ini.key("impulse", "0");
        }
        ini.header("Explosion");
        ini.key("nickname", tag + "_explosion_ship");
        ini.key("effect", "l_ship_explosion");
        for (int i = 0; i < kLaunchers; ++i) {
            ini.header("Motor");
            ini.key("nickname", fmt("%s_motor%02d", tag.c_str(), i + 1));
            ini.key("lifetime", fmt("%.1f", rnd.real(1, 8)));
            ini.key("accel", std::to_string(100 + rnd.below(300)));
            ini.key("delay", fmt("%.1f", rnd.real(0, 0.5)));
            ini.key("trail_effect", "li_missile01_drive");
            ini.key("trail_effect_player", "li_missile01_drive_player");
        }
        // Each round writes a munition and the gun that fires it. The first 40 are launchers, the
        // other 460 plain guns.
        for (int i = 0; i < kGuns; ++i) {
            const bool launcher = i < kLaunchers;
            // The families take turns by i % 3, and the number runs on across them: aa_torpedo001,
            // aa_missile002, aa_cruise_disruptor003, and from i = 40 aa_gun041.
            const char* family = !launcher ? "gun" : i % 3 == 0 ? "torpedo"
                                                 : i % 3 == 1   ? "missile"
                                                                : "cruise_disruptor";
            const std::string gun = fmt("%s_%s%03d", tag.c_str(), family, i + 1);
            const std::string ammo = gun + "_ammo";
            ini.header("Munition");
            // Only launcher ammunition is sold as an item of its own; a plain gun's munition goes
            // without an infocard, which saves 460 cards a unit.
            head(ini, ammo, 1 + rnd.below(10), launcher);
            ini.key("requires_ammo", launcher ? "true" : "false");
            const int hullDamage = 50 + rnd.below(2000);
            ini.key("hull_damage", std::to_string(hullDamage));
            ini.key("energy_damage", std::to_string(rnd.below(1000)));
            ini.key("weapon_type", weaponTypes_[static_cast<std::size_t>(rnd.below(kWeaponTypes))]);
            ini.key("one_shot_sound", "fire_laser1");
            ini.key("munition_hit_effect", "li_laser_01_impact");
            ini.key("const_effect", "li_laser_01_proj");
            ini.key("lifetime", fmt("%.2f", rnd.real(0.5, 12)));
            ini.key("force_gun_ori", "false");
            ini.key("mass", "1");
            ini.key("volume", "0.000100");
            if (launcher) {
                ini.key("explosion_arch", fmt("%s_explosion%02d", tag.c_str(), 1 + i % kExplosions));
                ini.key("motor", fmt("%s_motor%02d", tag.c_str(), i + 1));
                ini.key("detonation_dist", std::to_string(5 + rnd.below(20)));
                ini.key("seeker", "LOCK");
                ini.key("time_to_lock", "0");
                ini.key("seeker_range", std::to_string(500 + rnd.below(1500)));
                ini.key("seeker_fov_deg", "35");
                ini.key("max_angular_velocity", fmt("%.6f", rnd.real(1, 5)));
                ini.key("cruise_disruptor", i % 3 == 2 ? "true" : "false");
            }
            ini.header("Gun");
            head(ini, gun, 200 + rnd.below(1000));
            ini.key("DA_archetype", fmt("equipment\\models\\weapons\\%s.cmp", gun.c_str()));
            ini.key("material_library", "equipment\\models\\li_equip.mat");
            ini.key("HP_child", "HPConnect");
            ini.key("explosion_resistance", "1.000000");
            ini.key("debris_type", "debris_normal");
            ini.key("parent_impulse", "20");
            ini.key("child_impulse", "80.000000");
            ini.key("volume", "0.000000");
            ini.key("mass", "10");
            ini.key("hp_gun_type", fmt("hp_gun_special_%d", 1 + i % 10));
            ini.key("damage_per_fire", "0");
            ini.key("power_usage", fmt("%.2f", rnd.real(5, 80)));
            // The delay is read back from its text so that the damage per second matches the
            // rounded number in the file: 500 damage at 0.25 seconds gives 2,000. It is at least
            // 0.10, so the division never meets zero.
            const std::string refire = fmt("%.2f", rnd.real(0.1, 2));
            ini.key("refire_delay", refire);
            if (!launcher)
                gunDps_.push_back({gun, hullDamage / std::atof(refire.c_str())});
            ini.key("muzzle_velocity", std::to_string(300 + rnd.below(700)));
            ini.key("toughness", fmt("%.1f", rnd.real(1, 10)));
            ini.key("flash_particle_name", "li_laser_01_flash");
            ini.key("flash_radius", "15");
            ini.key("light_anim", "l_gun01_flash");
            ini.key("projectile_archetype", ammo);
            ini.key("separation_explosion", "sever_debris");
            ini.key("auto_turret", "false");
            ini.key("turn_rate", "90");
            ini.key("lootable", "true");
            ini.key("LODranges", "0, 20, 60, 100");
            // Every second gun is sold, and the ammunition of every launcher, also of those that
            // are not sold themselves. With the mines, shields and thrusters the list comes to 450
            // items a unit.
            if (i % 2 == 0)
                goodsItems_.push_back(gun);
            if (launcher)
                goodsItems_.push_back(ammo);
        }
        for (int i = 0; i < kMines; ++i) {
            const std::string mine = fmt("%s_mine%02d", tag.c_str(), i + 1);
            ini.header("Mine");
            head(ini, mine, 5);
            ini.key("explosion_arch", fmt("%s_explosion%02d", tag.c_str(), 1 + i));
            ini.key("requires_ammo", "true");
            ini.key("detonation_dist", "10");
            ini.key("lifetime", "30");
            ini.key("owner_safe_time", "3");
            ini.key("linear_drag", "0.400000");
            ini.key("seek_dist", "500");
            ini.key("top_speed", "200");
            ini.key("acceleration", "40");
            ini.key("const_effect", "mine_smoke_blue");
            ini.header("MineDropper");
            head(ini, mine + "_dropper", 200);
            ini.key("damage_per_fire", "0");
            ini.key("power_usage", "0");
            ini.key("refire_delay", "1.500000");
            ini.key("muzzle_velocity", "0");
            ini.key("toughness", "2.3");
            ini.key("lootable", "true");
            ini.key("projectile_archetype", mine);
            goodsItems_.push_back(mine);
            goodsItems_.push_back(mine + "_dropper");
        }
        const std::string name = listed(u, "weapon_equip");
        save(name, ini);
        equipmentFiles_.push_back(name);
    }

    void shieldEquip(int u, Random& rnd, const std::string& tag)
    {
        Ini ini = newIni(u);
        for (int i = 0; i < kShields; ++i) {
            const std::string nick = fmt("%s_shield%03d", tag.c_str(), i + 1);
            ini.header("ShieldGenerator");
            head(ini, nick, 500 + rnd.below(2000));
            ini.key("DA_archetype", "equipment\\models\\shields\\li_shield_fighter.cmp");
            ini.key("material_library", "equipment\\models\\li_equip.mat");
            ini.key("HP_child", "HPConnect");
            ini.key("volume", "0.000000");
            ini.key("mass", "10");
            ini.key("regeneration_rate", std::to_string(10 + rnd.below(100)));
            ini.key("max_capacity", std::to_string(500 + rnd.below(5000)));
            ini.key("toughness", fmt("%.1f", rnd.real(1, 10)));
            ini.key("hp_type", fmt("hp_elite_shield_special_%d", 1 + i % 10));
            ini.key("shield_type", fmt("%s_shield_type%d", tag.c_str(), 1 + i % kShieldTypes));
            ini.key("explosion_resistance", "1.000000");
            ini.key("shield_rebuilt_sound", "shield_rebuilt");
            ini.key("shield_collapse_sound", "shield_offline");
            ini.key("shield_collapse_particle", "li_shield_collapse");
            ini.key("offline_rebuild_time", std::to_string(5 + rnd.below(20)));
            ini.key("offline_threshold", "0.150000");
            ini.key("constant_power_draw", std::to_string(rnd.below(50)));
            ini.key("rebuild_power_draw", std::to_string(100 + rnd.below(500)));
            ini.key("lootable", "true");
            ini.key("LODranges", "0, 20, 60, 100");
            // Leaves out each third shield, starting with the first, so 100 of the 150 are sold;
            // loadouts() may still mount the others.
            if (i % 3 != 0)
                goodsItems_.push_back(nick);
        }
        // Thrusters share the shields' file. goods() and loadouts() build their nicknames again
        // from the number, two digits from 01 to 20.
        for (int i = 0; i < kThrusters; ++i) {
            const std::string nick = fmt("%s_thruster%02d", tag.c_str(), i + 1);
            ini.header("Thruster");
            head(ini, nick, 500);
            ini.key("DA_archetype", "equipment\\models\\thrusters\\li_thruster.cmp");
            ini.key("material_library", "equipment\\models\\li_equip.mat");
            ini.key("max_force", std::to_string(50000 + rnd.below(100000)));
            ini.key("power_usage", std::to_string(100 + rnd.below(300)));
            ini.key("particles", "li_thruster_flame");
            ini.key("lootable", "true");
            goodsItems_.push_back(nick);
        }
        const std::string name = listed(u, "st_equip");
        save(name, ini);
        equipmentFiles_.push_back(name);
    }

    void engineEquip(int u, Random& rnd, const std::string& tag)
    {
        Ini ini = newIni(u);
        // An engine and a power plant for each ship, in the order of ships_, as goods() puts entry
        // i of all three lists into one package.
        for (int i = 0; i < kShips; ++i) {
            engines_.push_back(fmt("%s_engine%03d", tag.c_str(), i + 1));
            ini.header("Engine");
            ini.key("nickname", engines_.back());
            ini.key("ids_name", std::to_string(res_.name(capitalised(engines_.back()))));
            ini.key("volume", "0.000000");
            ini.key("mass", "10");
            ini.key("max_force", std::to_string(20000 + rnd.below(60000)));
            ini.key("linear_drag", std::to_string(200 + rnd.below(600)));
            ini.key("power_usage", "0");
            ini.key("cruise_power_usage", "0");
            ini.key("cruise_charge_time", "5");
            ini.key("reverse_fraction", "0.150000");
            ini.key("flame_effect", "li_elite_flame");
            ini.key("trail_effect", "li_elite_engine_trail");
            ini.key("cruise_disrupt_effect", "cruise_disrupt_fx");
            ini.key("character_start_cruise_sound", "engine_li_elite_cruise_start");
            ini.key("outside_cone_attenuation", "0.000000");
            powers_.push_back(fmt("%s_power%03d", tag.c_str(), i + 1));
            ini.header("Power");
            ini.key("nickname", powers_.back());
            ini.key("ids_name", std::to_string(res_.name(capitalised(powers_.back()))));
            ini.key("volume", "0.000000");
            ini.key("mass", "0");
            ini.key("capacity", std::to_string(500 + rnd.below(5000)));
            ini.key("charge_rate", std::to_string(50 + rnd.below(500)));
            ini.key("thrust_capacity", std::to_string(100 + rnd.below(500)));
            ini.key("thrust_charge_rate", std::to_string(10 + rnd.below(100)));
            ini.key("LODranges", "0, 20, 60, 100");
        }
        const std::string name = listed(u, "engine_equip");
        // The game ships this kind of file in the binary form.
        save(name, ini, true);
        equipmentFiles_.push_back(name);
    }

    void commodityEquip(int u, Random& rnd, const std::string& tag)
    {
        Ini ini = newIni(u);
        // Kept apart from goodsItems_: goods() writes these with another category, and they have a
        // market file of their own.
        commodities_.clear();
        for (int i = 0; i < kCommodities; ++i) {
            commodities_.push_back(fmt("%s_commodity%03d", tag.c_str(), i + 1));
            ini.header("Commodity");
            head(ini, commodities_.back(), 10 + rnd.below(100));
            ini.key("units_per_container", "1");
            ini.key("pod_appearance", "commodity_pod");
            ini.key("loot_appearance", "commodity_crate");
            ini.key("decay_per_second", std::to_string(rnd.below(3)));
            ini.key("volume", "1.000000");
            ini.key("lootable", "true");
        }
        const std::string name = listed(u, "select_equip");
        save(name, ini);
        equipmentFiles_.push_back(name);
    }

    // The sections no grammar reads: lights, attachments, scanners, tractors, countermeasures...
    void miscEquip(int u, Random& rnd, const std::string& tag)
    {
        static const char* const kKinds[] = {"Light", "Attachment", "Scanner", "Tractor", "CounterMeasure",
                                             "CounterMeasureDropper", "RepairKit", "ShieldBattery",
                                             "CloakingDevice", "InternalFX", "LootCrate", "Armor"};
        static const char* const kFiles[] = {"light_equip", "prop_equip", "fx_equip", "misc_equip"};
        // Four files of 330 sections in twelve kinds, 1,320 sections in all. The file's stem is
        // part of the nickname, so the same kind and number in two files don't clash.
        for (const char* file : kFiles) {
            Ini ini = newIni(u);
            for (int i = 0; i < 330; ++i)
                miscSection(ini, rnd, kKinds[i % 12], fmt("%s_%s_%s%03d", tag.c_str(), file, kKinds[i % 12], i));
            const std::string name = listed(u, file);
            save(name, ini);
            equipmentFiles_.push_back(name);
        }
    }

    // Writes the same 14 keys whatever the kind, so a unit gets 18,480 lines here that a reader
    // has to pass over.
    void miscSection(Ini& ini, Random& rnd, const char* kind, const std::string& nickname)
    {
        ini.header(kind);
        ini.key("nickname", nickname);
        ini.key("ids_name", "0");
        ini.key("DA_archetype", "equipment\\models\\lights\\li_light_small.cmp");
        ini.key("material_library", "equipment\\models\\li_equip.mat");
        ini.key("inherit", "l_small_white");
        ini.key("bulb_size", fmt("%.2f", rnd.real(0, 2)));
        ini.key("glow_size", fmt("%.2f", rnd.real(0, 20)));
        ini.key("glow_color", "255, 255, 255");
        ini.key("color", "255, 251, 196");
        ini.key("min_color", "0, 0, 0");
        ini.key("avg_delay", "2.000000");
        ini.key("blink_duration", "0.100000");
        ini.key("lootable", "false");
        ini.key("hit_pts", "10");
    }

    // ------------------------------------------------------------------------------- universe

    void universe(int u, Random& rnd)
    {
        Ini ini = newIni(u);
        ini.header("Time");
        ini.key("seconds_per_day", "1800");
        // Where this unit's bases begin. The base sections, the system files and markets() all
        // find bases by position, so nothing else may append to bases_.
        const std::size_t firstBase = bases_.size();
        std::vector<std::string> systems;
        for (int i = 0; i < kSystems; ++i) {
            // Systems are numbered through all units, which keeps their codes apart and lets
            // jumps() link one unit to the next.
            const int g = u * kSystems + i;
            const std::string sys = systemCode(g);
            systems.push_back(sys);
            ini.header("System");
            ini.key("nickname", capitalised(sys));
            ini.key("file", fmt("systems\\%s\\%s.ini", sys.c_str(), sys.c_str()));
            ini.key("pos", fmt("%d, %d", rnd.below(16), rnd.below(16)));
            ini.key("msg_id_prefix", "gcs_refer_system_" + sys);
            ini.key("visit", "0");
            ini.key("strid_name", std::to_string(res_.name(capitalised(sys) + " System")));
            ini.key("ids_info", std::to_string(res_.info(capitalised(sys), kBlurb)));
            ini.key("NavMapScale", "1.360000");
            for (int b = 0; b < kBasesPerSystem; ++b)
                bases_.push_back({fmt("%s_%02d_base", sys.c_str(), b + 1), sys,
                                  u * kFactions + rnd.below(kFactions), u});
        }
        for (std::size_t b = firstBase; b < bases_.size(); ++b) {
            const Base& base = bases_[b];
            ini.header("Base");
            ini.key("nickname", base.nickname);
            ini.key("system", base.system);
            // The id is stored in baseName_ so that the objects in the system file show the same
            // name without using up another text.
            ini.key("strid_name", std::to_string(baseName_[base.nickname] = res_.name(capitalised(base.nickname))));
            ini.key("file", fmt("universe\\systems\\%s\\bases\\%s.ini", base.system.c_str(), base.nickname.c_str()));
            ini.key("BGCS_base_run_by", "W02bF35");
        }
        const std::string name = u == 0 ? "universe\\universe.ini" : fmt("universe\\universe_%02d.ini", u);
        save(name, ini);
        universeFiles_.push_back(name);
        // System files come once all bases of the unit are known. Every tenth system, i = 9, 19
        // and so on, is written in the binary form, five in a unit.
        for (int i = 0; i < kSystems; ++i)
            system(u, rnd, u * kSystems + i, firstBase + static_cast<std::size_t>(i) * kBasesPerSystem, i % 10 == 9);
    }

    // System 0 is aa01, 98 is aa99 and 99 is ab01; the numbers run from 01 to 99.
    static std::string systemCode(int g) { return code(g / 99) + fmt("%02d", g % 99 + 1); }
    // Built alike for both directions, so that a gate can name its partner by swapping the
    // arguments.
    static std::string gateName(int from, int to)
    {
        return capitalised(systemCode(from)) + "_to_" + capitalised(systemCode(to));
    }

    // The jumps out of system g: gates to the systems before and after it (all units make one
    // chain), and a hole from every fifth system three systems on, and back.
    void jumps(Ini& ini, Random& rnd, int g)
    {
        // Counts the systems of all units, so system 49 is joined to system 50 when there is a
        // second unit, and is the end of the chain when there is not.
        const int total = size_ * kSystems;
        auto jump = [&](int to, bool hole) {
            // The object's own nickname and that of its partner in the other system. The goto key
            // names the partner, so each jump written here needs its mirror image when jumps()
            // runs for the other system.
            const std::string name = gateName(g, to) + (hole ? "_hole" : "");
            const std::string back = gateName(to, g) + (hole ? "_hole" : "");
            ini.header("Object");
            ini.key("nickname", name);
            ini.key("ids_name", "260659");
            ini.key("pos", fmt("%d, %d, %d", rnd.below(80000) - 40000, rnd.below(200), rnd.below(80000) - 40000));
            ini.key("archetype", hole ? "jumphole_light" : "jumpgate");
            ini.key("goto", fmt("%s, %s, %s", capitalised(systemCode(to)).c_str(), back.c_str(),
                                hole ? "gate_tunnel_hole" : "gate_tunnel_bretonia"));
        };
        if (g > 0)
            jump(g - 1, false);
        if (g + 1 < total)
            jump(g + 1, false);
        // The holes lead from 0 to 3, 5 to 8 and so on; the test for g % 5 == 3 below writes the
        // way back, and the two must change together. There g - 3 can't be negative, as the lowest
        // such g is 3.
        if (g % 5 == 0 && g + 3 < total)
            jump(g + 3, true);
        if (g % 5 == 3)
            jump(g - 3, true);
    }

    // The archetypes that the objects of system() and jumps() name, each with its type and docking
    // kind; an empty kind leaves out docking_sphere, as for the buoy. An object with a new
    // archetype needs a row here.
    void solarArchetypes()
    {
        Ini ini(false, 0);
        const char* const kSolars[][3] = {{"largestation1", "STATION", "berth"},
                                          {"space_police01", "STATION", "berth"},
                                          {"dock_ring", "DOCKING_RING", "ring"},
                                          {"jumpgate", "JUMP_GATE", "jump"},
                                          {"jumphole_light", "JUMP_HOLE", "jump"},
                                          {"tradelane_ring", "TRADELANE_RING", "tradelane_ring"},
                                          {"nav_buoy", "NON_TARGETABLE", ""}};
        for (const auto& solar : kSolars) {
            ini.header("Solar");
            ini.key("nickname", solar[0]);
            ini.key("type", solar[1]);
            if (*solar[2])
                ini.key("docking_sphere", fmt("%s, HpDockMountA, 100", solar[2]));
        }
        save("solar\\solararch.ini", ini);
    }

    // Writes one system's file. g is its number over all units and firstBase the position of its
    // first base in bases_. Objects, jumps, buoys and zones draw from the unit's Random in turn.
    void system(int u, Random& rnd, int g, std::size_t firstBase, bool binary)
    {
        const std::string sys = systemCode(g);
        Ini ini = newIni(u);
        ini.header("SystemInfo");
        ini.key("name", sys);
        ini.key("space_color", "0, 0, 0");
        ini.key("local_faction", factions_[bases_[firstBase].faction].nickname);
        ini.header("Music");
        ini.key("space", "music_li_space");
        ini.key("danger", "music_li_danger");
        ini.key("battle", "music_li_battle");
        ini.header("Archetype");
        ini.key("ship", ships_[0]);
        ini.key("solar", "planet_earthgrn_4000");
        ini.header("Dust");
        ini.key("spacedust", "Dust");
        ini.header("Background");
        ini.key("basic_stars", "solar\\starsphere\\starsphere_stars_basic.cmp");
        ini.key("complex_stars", "solar\\starsphere\\starsphere_li01_stars.cmp");
        for (int b = 0; b < kBasesPerSystem; ++b) {
            const Base& base = bases_[firstBase + static_cast<std::size_t>(b)];
            const std::string obj = capitalised(sys) + fmt("_%02d", b + 1);
            ini.header("Object");
            ini.key("nickname", obj);
            ini.key("ids_name", std::to_string(baseName_[base.nickname]));
            ini.key("pos", fmt("%d, 0, %d", rnd.below(80000) - 40000, rnd.below(80000) - 40000));
            ini.key("rotate", "0, 30, 0");
            ini.key("archetype", b == 0 ? "largestation1" : "space_police01");
            ini.key("ids_info", std::to_string(res_.info(capitalised(base.nickname), kBlurb)));
            ini.key("base", base.nickname);
            ini.key("dock_with", base.nickname);
            ini.key("reputation", factions_[base.faction].nickname);
            ini.key("behavior", "NOTHING");
            ini.key("difficulty_level", "1");
            // The index is that of the base over all units, brought back to 1 to 200: base 0 and
            // base 200, the first of unit 1, both give 001, under their own unit's code.
            // loadouts() writes these names later in the same unit.
            ini.key("loadout", fmt("%s_solar_loadout%03d", code(u).c_str(), 1 + static_cast<int>(firstBase + static_cast<std::size_t>(b)) % kSolarLoadouts));
            ini.key("pilot", "pilot_solar_hardest");
            ini.header("Object");
            ini.key("nickname", obj + "_dock_ring");
            ini.key("ids_name", std::to_string(baseName_[base.nickname]));
            ini.key("archetype", "dock_ring");
            ini.key("base", base.nickname);
            ini.key("reputation", factions_[base.faction].nickname);
        }
        jumps(ini, rnd, g);
        // Planets, buoys and the many zones of a real system.
        for (int i = 0; i < 60; ++i) {
            ini.header("Object");
            ini.key("nickname", capitalised(sys) + fmt("_buoy_%02d", i));
            ini.key("ids_name", "261161");
            ini.key("pos", fmt("%d, %d, %d", rnd.below(80000) - 40000, rnd.below(200), rnd.below(80000) - 40000));
            ini.key("rotate", fmt("0, %d, 0", rnd.below(360)));
            // Of the 60 objects 15 are buoys and 45 trade lane rings, whatever their nickname
            // says.
            ini.key("archetype", i % 4 == 0 ? "nav_buoy" : "tradelane_ring");
            ini.key("ids_info", "66146");
            ini.key("next_ring", capitalised(sys) + fmt("_buoy_%02d", i + 1));
            ini.key("behavior", "NOTHING");
            ini.key("difficulty_level", "1");
            ini.key("tradelane_space_name", "1");
            ini.key("reputation", factions_[bases_[firstBase].faction].nickname);
        }
        // The largest share of the key lines: 85 zones of 24 keys make 2,040 lines a system and
        // 102,000 a unit.
        for (int i = 0; i < 85; ++i) {
            ini.header("Zone");
            ini.key("nickname", fmt("Zone_%s_%03d", capitalised(sys).c_str(), i));
            ini.key("pos", fmt("%d, %d, %d", rnd.below(80000) - 40000, rnd.below(200), rnd.below(80000) - 40000));
            ini.key("rotate", fmt("0, %d, 0", rnd.below(360)));
            ini.key("shape", i % 2 ? "ELLIPSOID" : "SPHERE");
            ini.key("size", fmt("%d, %d, %d", 1000 + rnd.below(9000), 1000 + rnd.below(9000), 1000 + rnd.below(9000)));
            ini.key("property_flags", std::to_string(rnd.below(100000)));
            ini.key("property_fog_color", "200, 190, 70");
            ini.key("spacedust", "atmosphere_gray");
            ini.key("spacedust_maxparticles", "100");
            ini.key("interference", "0.100000");
            ini.key("sort", "99.500000");
            ini.key("toughness", std::to_string(rnd.below(20)));
            ini.key("density", std::to_string(rnd.below(10)));
            ini.key("repop_time", "30");
            ini.key("max_battle_size", "4");
            ini.key("pop_type", "lawful_patrol");
            ini.key("relief_time", "35");
            ini.key("path_label", fmt("%s_patrol, %d", sys.c_str(), i));
            ini.key("usage", "patrol");
            ini.key("mission_eligible", "true");
            // The order counts: each faction line follows the encounter it goes with. The second
            // takes the faction of the system's second base.
            ini.key("encounter", "patrolp_assault, 10, 0.290000");
            ini.key("faction", fmt("%s, 0.500000", factions_[bases_[firstBase].faction].nickname.c_str()));
            ini.key("encounter", "area_defend, 10, 0.290000");
            ini.key("faction", fmt("%s, 1.000000", factions_[bases_[firstBase + 1].faction].nickname.c_str()));
        }
        save(fmt("universe\\systems\\%s\\%s.ini", sys.c_str(), sys.c_str()), ini, binary);
    }

    void mbases()
    {
        Random rnd(7);
        Ini ini(true, 0);
        ini.comment("who lives on the bases, and who at the bar sells a better standing");
        for (const Base& base : bases_) {
            const std::size_t unitFactions = static_cast<std::size_t>(base.unit) * kFactions;
            auto someFaction = [&] { return factions_[unitFactions + static_cast<std::size_t>(rnd.below(kFactions))].nickname; };
            ini.header("MBase");
            ini.key("nickname", base.nickname);
            ini.key("local_faction", factions_[base.faction].nickname);
            ini.key("diff", "1");
            ini.key("msg_id_prefix", "gcs_refer_base_" + base.nickname);
            ini.header("MVendor");
            ini.key("num_offers", "3, 5");
            // The names are made first because the BaseFaction sections that list the people come
            // before their GF_NPC sections.
            std::vector<std::string> npcs;
            npcs.reserve(kNpcsPerBase);
            for (int n = 0; n < kNpcsPerBase; ++n)
                npcs.push_back(fmt("%s_npc_%02d", base.nickname.c_str(), n));
            for (int f = 0; f < 3; ++f) {
                ini.header("BaseFaction");
                ini.key("faction", f == 0 ? factions_[base.faction].nickname : someFaction());
                ini.key("weight", std::to_string(f == 0 ? 60 : 20));
                ini.key("offers_missions", "true");
                ini.key("mission_type", "DestroyMission, 0.080000, 0.200000, 100");
                // Deals the eight people out to the three factions: 0, 3, 6 to the first, 1, 4, 7
                // to the second, 2 and 5 to the third, so each is listed once.
                for (int n = f; n < kNpcsPerBase; n += 3)
                    ini.key("npc", npcs[static_cast<std::size_t>(n)]);
            }
            for (int n = 0; n < kNpcsPerBase; ++n) {
                ini.header("GF_NPC");
                ini.key("nickname", npcs[static_cast<std::size_t>(n)]);
                ini.key("base_appr", "li_guard_officer_head");
                ini.key("body", "li_male_guard_body");
                ini.key("head", "li_captain_head");
                ini.key("lefthand", "benchmark_male_hand_left");
                ini.key("righthand", "benchmark_male_hand_right");
                ini.key("individual_name", std::to_string(220000 + rnd.below(1000)));
                // The first person belongs to the base's own faction; the others draw one afresh,
                // which need not be the faction that lists them above.
                ini.key("affiliation", n == 0 ? factions_[base.faction].nickname : someFaction());
                ini.key("voice", "rvp101");
                ini.key("room", "bar");
                ini.key("bribe", someFaction() + ", 1200, 1");
                ini.key("bribe", someFaction() + ", 800, 1");
                ini.key("rumor", "base_0_rank, mission_end, 1, 131831");
                ini.key("rumor", "base_0_rank, mission_end, 2, 131832");
                ini.key("know", "132119, 132120, 0, 1");
                ini.key("misn", "DestroyMission, 0.110000, 0.239000");
            }
            for (const char* room : {"Bar", "Deck", "Trader", "Equipment"}) {
                ini.header("MRoom");
                ini.key("nickname", room);
                ini.key("character_density", "4");
                ini.key("fixture", npcs[0] + ", Zs/NPC/Bartender/01/A/Stand, scripts\\vendors\\li_host_fidget.thn, bartender");
            }
        }
        save("missions\\mbases.ini", ini);
    }

    // ---------------------------------------------------------------------------------- goods

    void goods(int u, Random& rnd, const std::string& tag)
    {
        // Takes 790 Good sections a unit: 100 commodities, 450 pieces of equipment, and a hull and
        // a package for each of the 120 ships.
        Ini ini = newIni(u);
        for (const std::string& c : commodities_) {
            ini.header("Good");
            ini.key("nickname", c);
            ini.key("equipment", c);
            ini.key("category", "commodity");
            ini.key("price", std::to_string(10 + rnd.below(2000)));
            ini.key("combinable", "true");
            ini.key("good_sell_price", std::to_string(10 + rnd.below(2000)));
            ini.key("bad_buy_price", "0");
            ini.key("bad_sell_price", "0");
            ini.key("good_buy_price", std::to_string(10 + rnd.below(2000)));
            ini.key("shop_archetype", "equipment\\models\\commodities\\nn_icons\\cargo_crate.3db");
            ini.key("item_icon", "equipment\\models\\commodities\\nn_icons\\cargo_crate.3db");
            ini.key("jump_dist", "0");
        }
        for (const std::string& e : goodsItems_) {
            ini.header("Good");
            ini.key("nickname", e);
            ini.key("equipment", e);
            ini.key("category", "equipment");
            ini.key("price", std::to_string(100 + rnd.below(50000)));
            ini.key("item_icon", "equipment\\models\\commodities\\nn_icons\\EQUIPICON_gun.3db");
            ini.key("combinable", "false");
            ini.key("ids_name", "0");
        }
        // A ship becomes two goods: the hull names the ship and carries the price, and the package
        // names the hull and adds the equipment. markets() offers only the package.
        for (std::size_t i = 0; i < ships_.size(); ++i) {
            const std::string& ship = ships_[i];
            ini.header("Good");
            ini.key("nickname", ship + "_hull");
            ini.key("category", "shiphull");
            ini.key("ship", ship);
            ini.key("price", std::to_string(1000 + rnd.below(500000)));
            ini.key("item_icon", "Equipment\\models\\commodities\\nn_icons\\EQUIPICON_ship.3db");
            ini.key("ids_name", std::to_string(res_.name(capitalised(ship) + " Hull")));
            ini.header("Good");
            ini.key("nickname", ship + "_package");
            ini.key("category", "ship");
            ini.key("hull", ship + "_hull");
            ini.key("addon", engines_[i] + ", internal, 1");
            ini.key("addon", powers_[i] + ", internal, 1");
            ini.key("addon", goodsItems_[i % goodsItems_.size()] + ", HpWeapon01, 1");
            ini.key("addon", goodsItems_[(i + 7) % goodsItems_.size()] + ", HpWeapon02, 1");
            ini.key("addon", fmt("%s_thruster%02d, HpThruster01, 1", tag.c_str(), 1 + static_cast<int>(i) % kThrusters));
            ini.key("addon", "ge_s_scanner_01, internal, 1");
            ini.key("addon", "ge_s_tractor_01, internal, 1");
            ini.key("addon", "ge_s_cm_01, HpCM01, 1");
            ini.key("addon", "ge_s_cm_01_ammo, internal, 10");
            ini.key("addon", "ge_s_repair_01, internal, 10");
        }
        const std::string name = u == 0 ? "equipment\\goods.ini" : fmt("equipment\\goods_%02d.ini", u);
        save(name, ini);
        goodsFiles_.push_back(name);
    }

    // -------------------------------------------------------------------------------- markets

    void markets(int u, Random& rnd)
    {
        // Relies on universe() having appended exactly 200 bases for each unit so far, so unit u
        // owns those from u * 200 on.
        const std::size_t first = static_cast<std::size_t>(u) * kSystems * kBasesPerSystem;
        const std::size_t last = first + kSystems * kBasesPerSystem;
        // 35, 38 and 2 lines for each of 200 bases make the 15,000 market lines of a unit. The
        // pointers lead to the lists of the current unit.
        const struct {
            const char* stem;
            const std::vector<std::string>* goods;
            int perBase;
        } kinds[] = {{"market_commodities", &commodities_, 35},
                     {"market_misc", &goodsItems_, 38},
                     {"market_ships", &ships_, 2}};
        for (const auto& kind : kinds) {
            Ini ini = newIni(u);
            for (std::size_t b = first; b < last; ++b) {
                ini.header("BaseGood");
                ini.key("base", bases_[b].nickname);
                const int n = kind.perBase;
                // Each base sells a run of neighbouring goods from a random start, wrapping at the
                // end of the list. A run is shorter than its list, so no good comes twice at a
                // base within one file.
                const int start = rnd.below(static_cast<int>(kind.goods->size()));
                for (int i = 0; i < n; ++i) {
                    std::string good = (*kind.goods)[static_cast<std::size_t>(start + i) % kind.goods->size()];
                    if (kind.goods == &ships_)
                        good += "_package";
                    ini.key("MarketGood", fmt("%s, %d, %d, %d, %d, %d, %.2f%s", good.c_str(), rnd.below(20),
                                              -1, rnd.below(50), 100 + rnd.below(500), rnd.below(2),
                                              rnd.real(0.5, 2), i % 2 ? ", 1" : ""));
                }
            }
            const std::string name = listed(u, kind.stem);
            save(name, ini);
            marketsFiles_.push_back(name);
        }
    }

    // -------------------------------------------------------------------------------- fleet

    // The ships' loadouts, by level: a loadout of level L mounts guns from the L-th part of the
    // guns ordered by damage per second, more of them on bigger ships, and a power plant.
    void loadouts(int u, const std::string& tag)
    {
        // Its own Random, apart from the one the other steps share, so changes here leave the rest
        // of the unit as it was.
        Random rnd(static_cast<uint64_t>(u) + 1000);
        // A copy is sorted, weakest gun first, so that a position in it can stand for a level.
        std::vector<std::pair<std::string, double>> guns = gunDps_;
        std::sort(guns.begin(), guns.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        Ini ini = newIni(u);
        for (std::size_t i = 0; i < ships_.size(); ++i) {
            for (int l = 0; l < kLoadoutsPerShip; ++l) {
                // Spreads the ten loadouts evenly over the levels: 1 + l * 18 / 9 gives 1, 3, 5
                // and so on to 19.
                const int level = 1 + l * (kLevels - 1) / (kLoadoutsPerShip - 1);
                const std::string nick = fmt("%s_loadout_d%02d", ships_[i].c_str(), level);
                // npcShips() reads these after all units are done, when ships_ holds only the last
                // unit, so ship, level and unit are kept with the nickname.
                shipLoadouts_.push_back({ships_[i], nick, level, u});
                ini.header("Loadout");
                ini.key("nickname", nick);
                ini.key("archetype", ships_[i]);
                ini.key("equip", engines_[i]);
                ini.key("equip", powers_[(i + static_cast<std::size_t>(l) * 7) % powers_.size()]);
                ini.key("equip", "ge_s_scanner_01");
                ini.key("equip", "ge_s_tractor_01");
                // Two to six guns, by the ship's place in the list; ships() gives each ship seven
                // gun hardpoints, so the numbers stay within them.
                const int mounts = 2 + static_cast<int>(i % 5);
                for (int m = 0; m < mounts; ++m) {
                    // Picks a random point inside the level's nineteenth of the list. Of 460 guns
                    // level 1 reaches 0 to 24 and level 19 reaches 435 to 459. The min() holds the
                    // last index even if rounding brought the product up to the size; the list
                    // must not be empty.
                    const double at = (level - 1 + rnd.real(0, 1)) / kLevels;
                    const std::size_t g = std::min(guns.size() - 1, static_cast<std::size_t>(at * guns.size()));
                    ini.key("equip", fmt("%s, HpWeapon%02d", guns[g].first.c_str(), m + 1));
                }
                ini.key("equip", fmt("%s_shield%03d, HpShield01", tag.c_str(), 1 + rnd.below(kShields)));
                ini.key("equip", fmt("%s_thruster%02d, HpThruster01", tag.c_str(), 1 + rnd.below(kThrusters)));
                ini.key("equip", "ge_s_cm_01, HpCM01");
                ini.key("cargo", fmt("ge_s_repair_01, %d", 1 + rnd.below(10)));
                ini.key("cargo", fmt("ge_s_battery_01, %d", 1 + rnd.below(10)));
            }
        }
        std::string name = u == 0 ? "ships\\loadouts.ini" : fmt("ships\\loadouts_%02d.ini", u);
        save(name, ini);
        loadoutsFiles_.push_back(name);
        Ini solar = newIni(u);
        // Numbered 001 to 200, the names system() gave to the stations. Each has one to six
        // turrets, with guns drawn from the whole list and not by level.
        for (int i = 0; i < kSolarLoadouts; ++i) {
            solar.header("Loadout");
            solar.key("nickname", fmt("%s_solar_loadout%03d", tag.c_str(), i + 1));
            solar.key("archetype", "space_police01");
            for (int t = 0; t < 1 + i % 6; ++t)
                solar.key("equip", fmt("%s, HpTurret%02d", guns[static_cast<std::size_t>(rnd.below(static_cast<int>(guns.size())))].first.c_str(), t + 1));
            solar.key("equip", powers_[static_cast<std::size_t>(i) % powers_.size()]);
        }
        name = u == 0 ? "solar\\loadouts_utility.ini" : fmt("solar\\loadouts_utility_%02d.ini", u);
        save(name, solar);
        loadoutsFiles_.push_back(name);
    }

    // One file for every unit, as the game reads only the one.
    void npcShips()
    {
        Random rnd(11);
        Ini ini(true, 0);
        ini.comment("the ships the factions field");
        static const char* const kClasses[] = {"class_fighter", "class_freighter", "class_gunboat"};
        // 1,200 loadouts a unit less each sixth leave exactly the 1,000 that kNpcShips allows, so
        // the limit is met only at the end. If more were kept, it would cut off ships of the last
        // units.
        for (std::size_t n = 0; n < shipLoadouts_.size() && npcShips_.size() < static_cast<std::size_t>(size_) * kNpcShips; ++n) {
            // Most loadouts fly as an NPC ship; one in six is left to missions and encounters.
            if (n % 6 == 5)
                continue;
            const ShipLoadout& loadout = shipLoadouts_[n];
            const std::string nick = fmt("%s_d%d-%d", loadout.loadout.c_str(), loadout.level, loadout.level + 1);
            npcShips_.push_back({nick, loadout.unit});
            ini.header("NPCShipArch");
            ini.key("nickname", nick);
            ini.key("loadout", loadout.loadout);
            ini.key("level", fmt("d%d", loadout.level));
            ini.key("ship_archetype", loadout.ship);
            ini.key("pilot", "pilot_military_med");
            ini.key("state_graph", "FIGHTER");
            ini.key("npc_class", fmt("%s, %s, d%d", rnd.below(2) ? "lawful" : "unlawful", kClasses[n % 3], loadout.level));
        }
        save("missions\\npcships.ini", ini);
    }

    // Each faction fields about seventeen NPC ships of its unit; some are shared by two factions.
    void factionProps()
    {
        Random rnd(13);
        Ini ini(true, 0);
        // Holds pointers into npcShips_, so that list must not grow while this one is in use.
        std::vector<std::vector<const std::string*>> byUnit(static_cast<std::size_t>(size_));
        for (const NpcShip& ship : npcShips_)
            byUnit[static_cast<std::size_t>(ship.unit)].push_back(&ship.nickname);
        for (std::size_t f = 0; f < factions_.size(); ++f) {
            const auto& ships = byUnit[f / kFactions];
            ini.header("FactionProps");
            ini.key("affiliation", factions_[f].nickname);
            ini.key("legality", rnd.below(2) ? "lawful" : "unlawful");
            ini.key("nickname_plurality", "singular");
            // With 1,000 ships a unit the share is 16, and each faction gets 16 + 2 = 18. Faction
            // 0 takes ships 0 to 17 and faction 1 ships 16 to 33, so neighbours share two. The
            // last faction ends at ship 961, and those after it are fielded by none.
            const std::size_t share = ships.size() / kFactions;
            for (std::size_t s = 0; s < share + share / 8 && !ships.empty(); ++s)
                ini.key("npc_ship", *ships[((f % kFactions) * share + s) % ships.size()]);
        }
        save("missions\\faction_prop.ini", ini);
    }

    // Written last of the INI files, since it lists what the units saved, unit 0 first. The files
    // mbases.ini, empathy.ini, npcships.ini and faction_prop.ini have no line here.
    void freelancerIni()
    {
        Ini ini(true, 0);
        ini.header("Freelancer");
        ini.key("data path", "..\\data");
        ini.key("local_server", "rpclocal.dll");
        ini.key("initial_world", "initialworld.ini");
        ini.header("Resources");
        // First and second place go with the ids above 65536 and 131072 that Resources hands out;
        // swapping the lines would exchange names and infocards.
        ini.key("DLL", "nameresources.dll");
        ini.key("DLL", "infocards.dll ; infocards");
        ini.header("Data");
        for (const std::string& f : groupsFiles_)
            ini.key("groups", f);
        for (const std::string& f : universeFiles_)
            ini.key("universe", f);
        ini.key("solar", "solar\\solararch.ini");
        for (const std::string& f : shipsFiles_)
            ini.key("ships", f);
        for (const std::string& f : equipmentFiles_)
            ini.key("equipment", f);
        for (const std::string& f : goodsFiles_)
            ini.key("goods", f);
        for (const std::string& f : weaponModDbFiles_)
            ini.key("weaponmoddb", f);
        for (const std::string& f : marketsFiles_)
            ini.key("markets", f);
        for (const std::string& f : loadoutsFiles_)
            ini.key("loadouts", f);
        // Goes past save(), because it belongs in EXE and not under DATA; it is therefore left out
        // of the totals that run() prints.
        Resources::write(out_ / "EXE" / "freelancer.ini", ini.text);
    }

    int size_;
    fs::path out_;
    Resources res_;
    // From a base's nickname to the id of its name. universe() must fill it before system() reads
    // it, as the lookup there would add a 0 for a base it doesn't know.
    std::map<std::string, uint32_t> baseName_;
    std::vector<Faction> factions_;
    std::vector<Base> bases_;
    std::vector<std::string> weaponTypes_, ships_, goodsItems_, engines_, powers_, commodities_;
    std::vector<std::string> groupsFiles_, universeFiles_, shipsFiles_, equipmentFiles_, goodsFiles_,
        weaponModDbFiles_, marketsFiles_, loadoutsFiles_;
    // The unit's guns (not launchers) with their hull damage per second.
    std::vector<std::pair<std::string, double>> gunDps_;
    // Ties a loadout to its ship, level and unit once later units have refilled ships_.
    struct ShipLoadout {
        std::string ship;
        std::string loadout;
        int level;
        int unit;
    };
    std::vector<ShipLoadout> shipLoadouts_;
    struct NpcShip {
        std::string nickname;
        int unit;
    };
    std::vector<NpcShip> npcShips_;
    std::size_t bytes_ = 0;
    std::size_t keyLines_ = 0;
    int files_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that doesn't start with a number, so that ends here as well.
    if (argc != 3 || std::atoi(argv[1]) < 1) {
        std::cerr << "usage: synthetic-install SIZE OUT   (size 1: a vanilla-sized install)\n";
        return 2;
    }
    const fs::path out = argv[2];
    std::error_code ec;
    // Clears out an earlier run, so that files of a larger size don't stay beside the new ones;
    // whatever else OUT/DATA and OUT/EXE hold goes too. The .rc files have fixed names and are
    // overwritten. With ec, a failure to remove doesn't throw and the run goes on.
    fs::remove_all(out / "DATA", ec);
    fs::remove_all(out / "EXE", ec);
    Generator(std::atoi(argv[1]), out).run();
    return 0;
}
