/*
 * Holds the table of checks and the ones that look at single sections and lines: references,
 * repeated nicknames, market values, prices and names. A caller gets the table from ruleChecks and
 * runs each entry on one shared CheckContext. The checks here walk the files already read, filter
 * by file kind and section name, and append a row per fault to context.rows. They neither read nor
 * remove each other's rows, so each stands alone; the install must be read and the collections
 * filled beforehand.
 */
#include "checks/rule_checks.h"

#include "checks/check_table.h"
#include "grammars/value_scanners.h"
#include "routes/section_reader.h"

#include <array>
#include <charconv>
#include <unordered_set>

namespace {

// Each key of the reference table names what its target must hold.
void checkReferences(CheckContext& context)
{
    // The table's names lowercased once.
    struct Lowered {
        // Points into the reference table, which must outlive this list; only the two names are
        // copied, in lower case.
        const ReferenceCheck* check;
        std::string section, key;
    };
    // Built before the walk because the loops below compare every section with every entry;
    // lowercasing there would repeat the work for each section.
    std::vector<Lowered> table;
    for (const ReferenceCheck& check : referenceChecks())
        table.push_back({&check, lowered(check.section), lowered(check.key)});
    CCheckedInstall& install = context.install;
    for (const IndexedFile& file : install.files()) {
        for (const IndexedSection& section : file.sections) {
            for (const Lowered& entry : table) {
                if (entry.check->file != file.kind || entry.section != section.name)
                    continue;
                // Goes through all keys instead of looking one up, since a key may be written
                // several times in a section and each line needs its own check.
                for (const IndexedKey& key : section.keys) {
                    if (key.name != entry.key)
                        continue;
                    const std::vector<std::string_view> fields = fieldsOf(key.value);
                    const std::size_t field = static_cast<std::size_t>(entry.check->field);
                    // A line with too few values counts as an empty reference: field 2 of a line
                    // with two values is past the end and gives no row.
                    const std::string_view value = field < fields.size() ? fields[field] : std::string_view();
                    if (value.empty())
                        continue;
                    bool held = true;
                    switch (entry.check->target) {
                    // The three file targets differ only in the folder the value is joined to, and
                    // are looked up on disk. Other targets are nicknames or the like and go to the
                    // collections, together with the file that names them.
                    case Target::FileInData: held = install.onDisk(install.dataPath(value)).has_value(); break;
                    case Target::FileInUniverse: held = install.onDisk(install.universePath(value)).has_value(); break;
                    case Target::FileInExe: held = install.onDisk(install.exePath(value)).has_value(); break;
                    default: held = context.collections.holds(entry.check->target, value, file); break;
                    }
                    if (!held)
                        context.rows.push_back(rowAt({&file, &section, &key}, entry.check->severity, missingWords(*entry.check, value)));
                }
            }
        }
    }
}

// One row per definition of a nickname defined again within one kind; the game keeps one of them.
void checkDefinedTwice(CheckContext& context)
{
    constexpr std::size_t kOthersNamed = 3;
    for (const CNicknames* kind : context.collections.kinds()) {
        for (const std::vector<Place>& places : kind->repeated()) {
            // Every definition gets a row of its own, so a nickname defined three times gives
            // three rows, each pointing to the other two.
            for (const Place& place : places) {
                std::string others;
                std::size_t named = 0;
                for (const Place& other : places) {
                    // Compares addresses, not contents, to leave out the definition the row is
                    // about. Testing this first also keeps that definition from raising named.
                    if (&other == &place || named++ == kOthersNamed)
                        continue;
                    others += (others.empty() ? "" : ", ") + other.file->shown + ":" + std::to_string(other.key->line);
                }
                if (places.size() - 1 > kOthersNamed)
                    others += " and " + std::to_string(places.size() - 1 - kOthersNamed) + " more";
                context.rows.push_back(rowAt(place, Severity::Error,
                                             "'" + std::string(place.section->nickname()) + "' is defined " +
                                                 std::to_string(places.size()) + " times among " + kind->words() +
                                                 "; also at " + others));
            }
        }
    }
}

// The loader reads a good and six numbers from a MarketGood line (real files have seven or
// eight values); a line it cannot read loses the good from the market.
void checkMarketValues(CheckContext& context)
{
    // Bounds on the count of values, the good's nickname included: 7 and 8 pass, 6 and 9 are
    // reported.
    constexpr std::size_t kLeast = 7, kMost = 8;
    for (const IndexedFile& file : context.install.files()) {
        if (file.kind != FileKind::Markets)
            continue;
        for (const IndexedSection& section : file.sections) {
            if (section.name != "basegood")
                continue;
            for (const IndexedKey& key : section.keys) {
                if (key.name != "marketgood")
                    continue;
                const std::vector<std::string_view> fields = fieldsOf(key.value);
                std::string problem;
                if (fields.size() < kLeast || fields.size() > kMost) {
                    problem = "MarketGood has " + std::to_string(fields.size()) + " values where the loader expects 7 or 8";
                } else {
                    // Starts at 1 to skip the good's nickname and ends before index 7, so an
                    // eighth value is accepted unread. The loop stops at the first bad value,
                    // which keeps it to one row per line; the message counts from 1, so index 3 is
                    // called value 4.
                    for (std::size_t at = 1; at < kLeast && problem.empty(); ++at) {
                        double number = 0;
                        if (!numberField(fields[at], number))
                            problem = "MarketGood's value " + std::to_string(at + 1) + " ('" + std::string(fields[at]) +
                                      "') is no number";
                    }
                }
                if (!problem.empty())
                    context.rows.push_back(rowAt({&file, &section, &key}, Severity::Error, std::move(problem)));
            }
        }
    }
}

// A commodity's price, and its price at a base (the price times the base's multiplier), make
// trade routes only when they are finite numbers above 0; the routes leave out the others.
void checkPrices(CheckContext& context)
{
    // Nicknames of all commodity goods, lowercased. They are gathered from every goods file before
    // any market line is looked at, so the order of the files does not matter.
    std::unordered_set<std::string> commodities;
    for (const IndexedFile& file : context.install.files()) {
        if (file.kind != FileKind::Goods)
            continue;
        for (const IndexedSection& section : file.sections) {
            const IndexedKey* category = section.name == "good" ? section.key("category") : nullptr;
            if (!category || lowered(category->value) != "commodity")
                continue;
            // Added before the price is tested, so a commodity with a bad price still has its
            // market lines checked.
            commodities.insert(lowered(section.nickname()));
            double number = 0;
            // A price of 0, a negative one or a word gives a row; a good with no price key gives
            // none.
            if (const IndexedKey* price = section.key("price"); price && (!numberField(price->value, number) || number <= 0))
                context.rows.push_back(rowAt({&file, &section, price}, Severity::Warning,
                                             "price '" + std::string(price->value) +
                                                 "' is no finite number above 0: the trade routes leave this commodity out"));
        }
    }
    // Index of the seventh value on the line, counted from 0.
    constexpr std::size_t kMultiplier = 6;
    for (const IndexedFile& file : context.install.files()) {
        if (file.kind != FileKind::Markets)
            continue;
        for (const IndexedSection& section : file.sections) {
            for (const IndexedKey& key : section.keys) {
                if (section.name != "basegood" || key.name != "marketgood")
                    continue;
                // A multiplier that is no number at all is a fault of the market line's own.
                const std::vector<std::string_view> fields = fieldsOf(key.value);
                double multiplier = 0;
                // The size test must come first, as it guards both uses of fields after it. Lines
                // that are too short, sell something other than a commodity or hold no number here
                // are passed over, so a multiplier of 0 or -1 gives a row and 1.5 does not.
                if (fields.size() <= kMultiplier || !commodities.contains(lowered(fields[0])) ||
                    !numberField(fields[kMultiplier], multiplier) || multiplier > 0)
                    continue;
                context.rows.push_back(rowAt({&file, &section, &key}, Severity::Warning,
                                             "MarketGood's price multiplier '" + std::string(fields[kMultiplier]) +
                                                 "' is no finite number above 0: the trade routes leave '" +
                                                 std::string(fields[0]) + "' out at this base"));
            }
        }
    }
}

// The records a player sees by name: ships, commodities, the equipment that goods sell, bases,
// systems and factions. An id of 0 stands for no name and is left alone.
void checkNames(CheckContext& context)
{
    // Lowercased equipment nicknames taken from the goods. Equipment that no good refers to is
    // left out of the check below, whatever its name id.
    std::unordered_set<std::string> sold;
    for (const IndexedFile& file : context.install.files())
        if (file.kind == FileKind::Goods)
            for (const IndexedSection& section : file.sections)
                if (const IndexedKey* equipment = section.name == "good" ? section.key("equipment") : nullptr)
                    sold.insert(lowered(equipment->value));
    struct Named {
        FileKind file;
        const char* section; // null: any section that a good sells
        const char* key;
    };
    // A null section name stands for equipment of other section types; kinds without an entry here
    // are not checked for names.
    constexpr std::array kNamed = {
        Named{FileKind::Ships, "ship", "ids_name"},
        Named{FileKind::Equipment, "commodity", "ids_name"},
        Named{FileKind::Equipment, nullptr, "ids_name"},
        Named{FileKind::Universe, "base", "strid_name"},
        Named{FileKind::Universe, "system", "strid_name"},
        Named{FileKind::Factions, "group", "ids_name"},
    };
    for (const IndexedFile& file : context.install.files()) {
        for (const IndexedSection& section : file.sections) {
            for (const Named& named : kNamed) {
                if (named.file != file.kind)
                    continue;
                // For the null entry, commodity sections are refused because they have an entry of
                // their own; without that, a sold commodity with a missing name would be reported
                // twice.
                if (named.section ? section.name != named.section
                                  : section.name == "commodity" || !sold.contains(lowered(section.nickname())))
                    continue;
                const IndexedKey* key = section.key(named.key);
                // Stays 0 when the key is missing, does not start with a digit or holds a number
                // too large for 32 bits, since from_chars leaves the variable alone on failure.
                // All of these are then skipped like a written 0.
                uint32_t id = 0;
                if (key)
                    std::from_chars(key->value.data(), key->value.data() + key->value.size(), id);
                if (id == 0 || context.hasName(id))
                    continue;
                // key cannot be null here: id is nonzero only if it was read from the key.
                context.rows.push_back(rowAt({&file, &section, key}, Severity::Warning,
                                             std::string(named.key) + " names string " + std::to_string(id) +
                                                 ", which no resource library holds"));
            }
        }
    }
}

// A new check is added by an entry here with a function taking the context. The last four are
// declared in the header and do their work on whole system files.
constexpr RuleCheck kRules[] = {
    {"references", checkReferences},
    {"nicknames defined twice", checkDefinedTwice},
    {"market lines", checkMarketValues},
    {"prices", checkPrices},
    {"names", checkNames},
    {"bases of other systems", checkBaseSystems},
    {"bases nothing docks with", checkUndockedBases},
    {"trade lane loops", checkRingLoops},
    {"jumps", checkJumps},
};

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const RuleCheck> ruleChecks() { return kRules; }
