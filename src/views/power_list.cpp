/*
 * Lists the power plants as a table. Load passes the store's powers to fillFrom, and the column
 * table supplies titles, alignment and widths. Both columnText and sortValue choose a field by the
 * Column values, so the enum, the table and the two switches have to change together.
 */
#include "views/power_list.h"

#include "model/game_data.h"
#include "views/list_texts.h"

namespace {

using enum CFLPowerLst::Column;

constexpr ColumnDef kColumns[] = {
    textColumn(Name, "Power Plant", Align::Left, 170),
    intColumn(Capacity, "Capacity", Align::Right, 65),
    intColumn(ChargeRate, "Charge Rate", Align::Right, 75),
    intColumn(ThrustCapacity, "Thrust Capacity", Align::Right, 95),
    intColumn(ThrustCharge, "Thrust Charge", Align::Right, 85),
    floatColumn(Price, "Price", Align::Right, 90),
    textColumn(Nickname, "Nickname", Align::Left, 150),
};
// Stops the build when the table and the enum fall out of step, which would put texts under the
// wrong headings.
static_assert(inColumnOrder(kColumns, CFLPowerLst::Nickname));

} // namespace

CFLPowerLst::CFLPowerLst(CGameData& store, INameSource& names) : CFLRecordLst(store, names, kColumns, "CFLPowerLst") {}

bool CFLPowerLst::columnText(int column, const PowerRec& power, std::string& text)
{
    switch (static_cast<Column>(column)) {
    // The name column passes on displayName's own result, while the others reach the return true
    // below.
    case Name: return displayName(names_, power.plant_ids_name, power.nickname, text);
    case Capacity: text = formatInt(power.capacity); break;
    case ChargeRate: text = formatInt(power.charge_rate); break;
    case ThrustCapacity: text = formatInt(static_cast<int32_t>(power.thrust_capacity)); break;
    case ThrustCharge: text = formatInt(static_cast<int32_t>(power.thrust_charge_rate)); break;
    case Price: text = format2(power.price); break;
    case Nickname: text = orEmpty(power.nickname); break;
    }
    return true;
}

double CFLPowerLst::sortValue(int column, const PowerRec& power)
{
    // Name and Nickname have no numeric value, so they fall through to 0.
    switch (column) {
    case Capacity: return power.capacity;
    case ChargeRate: return power.charge_rate;
    case ThrustCapacity: return power.thrust_capacity;
    case ThrustCharge: return power.thrust_charge_rate;
    case Price: return power.price;
    }
    return 0;
}

bool CFLPowerLst::Load()
{
    return guarded("CFLPowerLst::Load", [&] {
        // Has to run before fillFrom, so that the names are there when the rows are filled.
        store_.ensureFleet(); // the plants' own names
        fillFrom(store_.powers);
    });
}

std::optional<std::vector<uint32_t>> CFLPowerLst::rowInfocards(std::size_t row) const
{
    return std::vector<uint32_t>{record(row).plant_ids_info};
}
