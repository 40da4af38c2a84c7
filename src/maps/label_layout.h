#pragma once
#include <optional>
#include <span>
#include <vector>

// Where labels go on a drawn map, in pixels of the drawing: each beside its mark, never over
// another label and, where it can, over no other labelled mark. Labels are taken by rank, the
// higher first (ties in the order given); a label that finds no free place beside its mark is
// left out, so that crowding hides the least important first.

struct LabelRequest {
    double x = 0; // the mark's centre
    double y = 0;
    double width = 0; // the label's text
    double height = 0;
    double gap = 0; // from the mark's centre to the label's near edge
    int rank = 0;
    double radius = 0; // the mark's half size, which other labels keep clear of
};

struct LabelBox {
    double left = 0, top = 0, width = 0, height = 0;
    bool overlaps(const LabelBox& other) const;
};

// One box per request, or nothing for a label left out. Tried in turn: right of the mark, left,
// above, below; the first place over no other mark, else the first over no other label.
std::vector<std::optional<LabelBox>> placeLabels(std::span<const LabelRequest> labels);
