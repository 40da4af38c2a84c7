/*
 * Shows one ship's hardpoints as rows and the mountable classes as columns, with an x where a
 * hardpoint accepts a class. Init has to run first: it numbers the classes, builds the columns and
 * records in columnClass_ which class number each column stands for. LoadBase then adds the rows,
 * and marks compares a column's number with the keys of a hardpoint's classes for both the cell
 * text and the sorting. The numbers are written into the store's own class records.
 */
#include "views/ship_detail_list.h"

#include "model/game_data.h"
#include "views/guarded.h"
#include "views/list_texts.h"

namespace {

constexpr int kClassCategories = 11;
constexpr uint32_t kCountermeasureCategory = 5;

std::string classTitle(const HpTypeRec& type)
{
    const std::string number = formatInt(static_cast<int32_t>(type.class_number));
    switch (type.category) {
    case 1: return "g" + number;
    case 2: return "t" + number;
    case 3: return "missile" + number;
    case 4: return "T";
    case 5: return "CD";
    case 6: return "CM";
    case 7: return "mine";
    case 8: return "thruster";
    case 9: return "shield FR" + number;
    case 10: return "shield LF" + number;
    case 11: return "shield HF" + number;
    }
    return orEmpty(type.name);
}

} // namespace

// The first pass numbers the classes in category order, with category 0 last. The second renumbers
// those that have a class number: if a category's classes 3, 1 and 2 are stored with keys 1, 2 and
// 3, base is 1 and the keys become 3, 1 and 2.
void CFLShipDetailLst::numberClasses()
{
    auto& types = store_.hpTypes;
    uint32_t n = 1;
    for (uint32_t category = 1; category <= kClassCategories; ++category)
        for (HpTypeRec& type : types)
            if (type.category == category)
                type.key = n++;
    for (HpTypeRec& type : types)
        if (type.category == 0)
            type.key = n++;
    // Within a category the columns follow the class numbers, counted from the category's first
    // numbered class.
    for (uint32_t category = 1; category <= kClassCategories; ++category) {
        if (category == kCountermeasureCategory)
            continue;
        bool haveBase = false;
        uint32_t base = 0;
        for (HpTypeRec& type : types) {
            if (type.category != category || type.class_number == 0)
                continue;
            if (!haveBase) {
                base = type.key;
                haveBase = true;
            }
            // Equal class numbers share a key, and gaps in the numbers can leave keys without a
            // class; Init allows for both.
            type.key = base + type.class_number - 1;
        }
    }
}

bool CFLShipDetailLst::Init()
{
    return guarded("CFLShipDetailLst::Init", [&] {
        DeleteAllColumns();
        // columnClass_ runs parallel to the columns, so both are emptied together.
        columnClass_.clear();
        const uint32_t classes = store_.hpTypes.count();
        if (classes)
            numberClasses();
        InsertColumn("Ship Hardpoint \\ Class mountable", Align::Left, 170);
        columnClass_.push_back(0);
        // The first class in stored order of each number, found in one pass: tens of thousands of
        // classes would make a search per number cost the square of their count.
        std::vector<const HpTypeRec*> firstOfNumber(classes + 1, nullptr);
        // Class numbers with gaps can push a key past the count of classes, so the bounds are
        // tested before the key is used as an index.
        for (const HpTypeRec& type : store_.hpTypes)
            if (type.key >= 1 && type.key <= classes && !firstOfNumber[type.key])
                firstOfNumber[type.key] = &type;
        for (uint32_t c = 1; c <= classes; ++c) {
            const HpTypeRec* type = firstOfNumber[c];
            // A number without a class gets no column: with numbers 1 and 3 in use, columnClass_
            // holds 0, 1 and 3.
            if (!type)
                continue;
            std::string title = classTitle(*type);
            const int width = measure_ ? measure_(title) + 10 : 60;
            InsertColumn(std::move(title), Align::Center, width);
            columnClass_.push_back(c);
        }
    });
}

bool CFLShipDetailLst::marks(const ShipHardpointRec& entry, int column) const
{
    const uint32_t number = columnClass_[column];
    for (const HpTypeRec* type : entry.mountable)
        if (type && type->key == number)
            return true;
    return false;
}

bool CFLShipDetailLst::GetColumnText(int column, const void* row, std::string& text)
{
    const auto& entry = *static_cast<const ShipHardpointRec*>(row);
    if (column == Hardpoint)
        text = entry.hardpoint ? orEmpty(entry.hardpoint->name) : "";
    else if (column > Hardpoint && column < columnCount())
        text = marks(entry, column) ? "x" : "";
    return true;
}

int CFLShipDetailLst::Compare(const void* a, const void* b)
{
    const int column = sortColumn();
    // The sort column indexes columnClass_ in marks, so one outside the present columns makes all
    // rows equal.
    if (column < 0 || column >= columnCount())
        return 0;
    if (!sortAscending())
        std::swap(a, b);
    const auto& ea = *static_cast<const ShipHardpointRec*>(a);
    const auto& eb = *static_cast<const ShipHardpointRec*>(b);
    if (column == Hardpoint) {
        std::string ta, tb;
        GetColumnText(Hardpoint, a, ta);
        GetColumnText(Hardpoint, b, tb);
        return ta.compare(tb);
    }
    // Hardpoints that accept the class come first.
    return int(marks(eb, column)) - int(marks(ea, column));
}

// A row is the address of the ship's own hardpoint entry, so the ship must outlive the rows.
// Entries without a hardpoint are skipped, and a null ship leaves the list empty.
bool CFLShipDetailLst::LoadBase(const ShipRec* ship)
{
    return guarded("CFLGoodsLst::LoadBase", [&] {
        DeleteAllItems();
        if (ship)
            for (const ShipHardpointRec& entry : ship->hardpoints)
                if (entry.hardpoint)
                    insertRowAlways(&entry);
        SortItems();
    });
}

void CFLShipDetailLst::fillFor(const SourceRecord& source)
{
    const auto* ship = std::get_if<const ShipRec*>(&source);
    LoadBase(ship ? *ship : nullptr);
}
