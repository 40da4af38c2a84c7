/*
 * Places labels greedily beside their marks. Marks with a radius go into one grid and placed
 * labels into another. In rank order, each label tries four positions against both grids, then
 * against the labels alone, and once placed it is never moved. CBoxGrid only narrows the search;
 * LabelBox::overlaps decides.
 */
#include "maps/label_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace {

// Boxes by the cells of a coarse grid they touch, so that a check reads only its neighbours: a
// map of thousands of labels stays fast at every zoom.
class CBoxGrid {
public:
    // No box but the one of id skip overlaps box.
    bool fits(const LabelBox& box, std::size_t skip = kNone) const
    {
        bool free = true;
        forCells(box, [&](long long key) {
            const auto found = cells_.find(key);
            if (found == cells_.end())
                return;
            // A box spanning several cells can be met more than once, which repeats a test but
            // cannot change the answer.
            for (const std::size_t i : found->second)
                free = free && (ids_[i] == skip || !boxes_[i].overlaps(box));
        });
        return free;
    }
    void add(const LabelBox& box, std::size_t id)
    {
        boxes_.push_back(box);
        ids_.push_back(id);
        // Indices are stored rather than pointers, since boxes_ may move its elements as it grows.
        forCells(box, [&](long long key) { cells_[key].push_back(boxes_.size() - 1); });
    }
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

private:
    static constexpr double kCell = 96;
    template <class F> static void forCells(const LabelBox& box, F&& visit)
    {
        // floor keeps the cells even below zero: -10 falls in cell -1, where a plain cast would
        // give 0. A box from 90 to 110 touches cells 0 and 1.
        const auto x0 = static_cast<long long>(std::floor(box.left / kCell));
        const auto x1 = static_cast<long long>(std::floor((box.left + box.width) / kCell));
        const auto y0 = static_cast<long long>(std::floor(box.top / kCell));
        const auto y1 = static_cast<long long>(std::floor((box.top + box.height) / kCell));
        // Cell (1, 2) has the key 2000005. Cells that happened to share a key would only add boxes
        // to test.
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y)
                visit(x * 2000003LL + y);
    }
    std::vector<LabelBox> boxes_;
    std::vector<std::size_t> ids_;
    std::unordered_map<long long, std::vector<std::size_t>> cells_;
};

} // namespace

bool LabelBox::overlaps(const LabelBox& other) const
{
    // The comparisons are strict, so boxes that merely share an edge, one ending at 100 and one
    // starting there, do not overlap.
    return left < other.left + other.width && other.left < left + width && top < other.top + other.height &&
           other.top < top + height;
}

std::vector<std::optional<LabelBox>> placeLabels(std::span<const LabelRequest> labels)
{
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].rank > labels[b].rank; });
    std::vector<std::optional<LabelBox>> placed(labels.size());
    CBoxGrid marks;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelRequest& l = labels[i];
        if (l.radius > 0)
            marks.add({l.x - l.radius, l.y - l.radius, 2 * l.radius, 2 * l.radius}, i);
    }
    CBoxGrid grid;
    for (const std::size_t i : order) {
        const LabelRequest& l = labels[i];
        // For a mark at (100, 100), gap 8 and a label of 40 by 12, the left and top values are
        // (108, 94), (52, 94), (80, 80) and (80, 108).
        const LabelBox candidates[] = {
            {l.x + l.gap, l.y - l.height / 2, l.width, l.height},
            {l.x - l.gap - l.width, l.y - l.height / 2, l.width, l.height},
            {l.x - l.width / 2, l.y - l.gap - l.height, l.width, l.height},
            {l.x - l.width / 2, l.y + l.gap, l.width, l.height},
        };
        const auto chosen = [&]() -> const LabelBox* {
            // Passing i leaves out the label's own mark, which its box may touch.
            for (const LabelBox& box : candidates)
                if (grid.fits(box) && marks.fits(box, i))
                    return &box;
            // On a crowded map a label over another mark still says which mark it names.
            for (const LabelBox& box : candidates)
                if (grid.fits(box))
                    return &box;
            return nullptr;
        }();
        if (chosen) {
            grid.add(*chosen, i);
            placed[i] = *chosen;
        }
    }
    return placed;
}
