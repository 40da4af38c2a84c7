/*
 * Joins goods sections to records already in the store and builds the hulls and packages that sell
 * ships. A nickname line selects the existing record that the plain keys then fill; a category
 * line may instead start a hull or package and switch the condition to its keys. A package gets
 * its price and ship through its hull, and the ship is linked back to the package. Names are
 * resolved as they are read, so equipment and ships must be loaded first, and hulls before the
 * packages that name them.
 */
#include "grammars/good_lexer.h"

#include "grammars/value_scanners.h"
#include "model/game_data.h"

const CLexer::Grammar CGoodLexer::kGrammar{&CGoodLexer::match, &CGoodLexer::conditionAfter};

int CGoodLexer::conditionAfter(int rule, int state)
{
    switch (rule) {
    case GoodHeader: return InGood;
    default: return state;
    }
}

void CGoodLexer::action(int rule)
{
    switch (static_cast<Rule>(rule)) {
    case Comment:
        break;
    case GoodHeader:
        // Keys of a good the map does not know are then skipped rather than written to the
        // previous section's record.
        good_ = nullptr;
        break;
    case GoodNickname:
        readNickname();
        break;
    case GoodCategory:
        readCategory();
        break;
    case GoodIdsName:
        if (good_)
            getUIntValue(text, good_->ids_name);
        break;
    case GoodIdsInfo:
        if (good_)
            getUIntValue(text, good_->ids_info);
        break;
    case GoodHitPts:
        if (good_)
            getUIntValue(text, good_->hit_pts);
        break;
    case GoodPrice:
        if (good_)
            getFloatValue(text, good_->price);
        break;
    case GoodSellPrice:
        // The static_cast checks nothing at run time, so the kind test has to come first.
        if (good_ && good_->kind == KIND_COMMODITY)
            getFloatValue(text, static_cast<CommodityRec*>(good_)->good_sell_price);
        break;
    case GoodBuyPrice:
        if (good_ && good_->kind == KIND_COMMODITY)
            getFloatValue(text, static_cast<CommodityRec*>(good_)->good_buy_price);
        break;
    case GoodJumpDist:
        if (good_)
            getUIntValue(text, good_->jump_dist);
        break;
    case GoodLootable:
        if (good_) {
            getWordValue(text, scratch_);
            good_->lootable = scratch_ == "true";
        }
        break;
    case HullShip:
        readHullShip();
        break;
    case HullPrice:
        getFloatValue(text, hull_->price);
        break;
    case HullIdsName:
        getUIntValue(text, hull_->ids_name);
        break;
    case PackageHull:
        readPackageHull();
        break;
    case PackageAddon:
        readAddon();
        break;
    }
}

void CGoodLexer::readNickname()
{
    getWordValue(text, nickname_);
    if (EquipmentRec** found = store_.goods.lookup(nickname_))
        good_ = *found;
}

// A hull or package takes the nickname read before its category line.
void CGoodLexer::readCategory()
{
    getWordValue(text, scratch_);
    if (scratch_ == "shiphull") {
        hull_ = store_.shipHulls.append();
        hull_->kind = KIND_SHIP_HULL;
        hull_->nickname = store_.arena.copyLower(nickname_);
        store_.enterNickname(store_.shipHullMap, hull_, "ship hull");
        // The next condition depends on the category's value, which conditionAfter never sees, so
        // it is set here, after hull_ is assigned, because the hull keys write through that
        // pointer.
        condition = InHull;
    } else if (scratch_ == "ship") {
        package_ = store_.shipPackages.append();
        package_->kind = KIND_SHIP_PACKAGE;
        package_->nickname = store_.arena.copyLower(nickname_);
        store_.enterGood(package_);
        store_.shipPackageMap.set(package_->nickname, package_);
        condition = InPackage;
    } else {
        hull_ = nullptr;
        package_ = nullptr;
    }
}

// Only ships are kept as a hull's ship: the ship later points back at its package.
EquipmentRec* CGoodLexer::findShip(const std::string& nickname) const
{
    EquipmentRec** found = store_.goods.lookup(nickname);
    return found && (*found)->kind == KIND_SHIP ? *found : nullptr;
}

void CGoodLexer::readHullShip()
{
    getWordValue(text, scratch_);
    if (EquipmentRec* ship = findShip(scratch_))
        hull_->ship = static_cast<ShipRec*>(ship);
}

void CGoodLexer::readPackageHull()
{
    getWordValue(text, scratch_);
    if (ShipHullRec** found = store_.shipHullMap.lookup(scratch_)) {
        package_->hull = *found;
    } else if (EquipmentRec* ship = findShip(scratch_)) {
        // A package that names its ship directly gets a hull of its own.
        hull_ = store_.shipHulls.append();
        hull_->kind = KIND_SHIP_HULL;
        hull_->nickname = store_.arena.copy(scratch_);
        hull_->ship = static_cast<ShipRec*>(ship);
        // Entered under the ship's nickname, so a later package naming the same ship finds this
        // hull in the first lookup and shares it.
        store_.shipHullMap.set(hull_->nickname, hull_);
        package_->hull = hull_;
    }
    if (!package_->hull)
        return;
    // The price is copied now: a hull priced at 5000 gives a package of 5000, and a price read for
    // the hull afterwards does not reach the package.
    package_->price = package_->hull->price;
    // When several packages sell one ship, the last one read becomes the ship's package.
    if (package_->hull->ship)
        package_->hull->ship->package = package_;
}

void CGoodLexer::readAddon()
{
    EquipLineRec* line = store_.equipLines.appendTo(package_->lines);
    // The line is appended before its item is known, so one whose item stays null is kept in lines
    // but adds nothing to addons.
    getEquipLine(text, length, store_, *line);
    EquipmentRec* item = line->item;
    if (!item)
        return;
    *store_.addonRefs.appendTo(package_->addons) = item;
    // A later power or engine addon replaces an earlier one here, while addons keeps both.
    if (item->kind == KIND_POWER)
        package_->power = static_cast<PowerRec*>(item);
    else if (item->kind == KIND_ENGINE)
        package_->engine = static_cast<EngineRec*>(item);
}
