#pragma once
#include "views/list_ctrl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CGameData;
struct ShipRec;
struct ShipHardpointRec;

// A ship's hardpoints against every equipment class of the loaded data: column 0 the hardpoint,
// then one column per class with "x" where the hardpoint can mount it.
class CFLShipDetailLst : public CFLListCtrl {
public:
    // The pixel width of a column title in the header's font.
    using TitleMeasure = std::function<int(const std::string&)>;

    // The first column; the class columns follow it.
    enum Column : int { Hardpoint = NameColumn };

    explicit CFLShipDetailLst(CGameData& store) : store_(store) {}

    // Without a measure every class column is 60 pixels wide.
    void setTitleMeasure(TitleMeasure measure) { measure_ = std::move(measure); }

    // Numbers the classes (each class's key becomes its column's number) and builds the columns.
    bool Init() override;
    bool GetColumnText(int column, const void* row, std::string& text) override;
    int Compare(const void* a, const void* b) override;
    bool LoadBase(const ShipRec* ship);
    void fillFor(const SourceRecord& source) override;

private:
    void numberClasses();
    bool marks(const ShipHardpointRec& entry, int column) const;

    CGameData& store_;
    TitleMeasure measure_;
    std::vector<uint32_t> columnClass_; // the class number each column shows; 0 for Hardpoint
};
