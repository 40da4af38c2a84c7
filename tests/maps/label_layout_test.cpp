// Labels beside their marks, never over one another, the less important left out first.
#include "maps/label_layout.h"

#include <gtest/gtest.h>

TEST(LabelLayout, ALabelTakesTheFirstFreePlaceBesideItsMark)
{
    // Three marks at one point: right, left, above; a fourth goes below; a fifth finds no room.
    const LabelRequest at{100, 100, 40, 10, 5, 0};
    std::vector<LabelRequest> labels(5, at);
    const auto boxes = placeLabels(labels);
    ASSERT_TRUE(boxes[0] && boxes[1] && boxes[2] && boxes[3]);
    EXPECT_DOUBLE_EQ(boxes[0]->left, 105);
    EXPECT_DOUBLE_EQ(boxes[0]->top, 95);
    EXPECT_DOUBLE_EQ(boxes[1]->left, 55);
    EXPECT_DOUBLE_EQ(boxes[2]->top, 85);
    EXPECT_DOUBLE_EQ(boxes[3]->top, 105);
    EXPECT_FALSE(boxes[4]) << "every place beside the mark is taken";
}

TEST(LabelLayout, TheHigherRankKeepsItsPlaceWhateverTheOrder)
{
    // Two marks so close that only one label fits on either side of the pair.
    std::vector<LabelRequest> labels = {
        {100, 100, 200, 10, 5, 1},
        {102, 100, 200, 10, 5, 7},
    };
    for (double gap : {5.0, 300.0}) {
        labels[0].gap = labels[1].gap = gap;
        const auto boxes = placeLabels(labels);
        ASSERT_TRUE(boxes[1]);
        EXPECT_DOUBLE_EQ(boxes[1]->left, 102 + gap) << "the important label goes first, to the right";
        if (boxes[0]) {
            EXPECT_FALSE(boxes[0]->overlaps(*boxes[1]));
        }
    }
}

TEST(LabelLayout, ALabelKeepsClearOfOtherMarksWhereItCan)
{
    // A's label would cover B's mark on the right, so it goes left; B's own goes right.
    const LabelRequest a{100, 100, 40, 10, 7, 1, 4};
    const LabelRequest b{130, 100, 40, 10, 7, 0, 4};
    std::vector<LabelRequest> labels = {a, b};
    auto boxes = placeLabels(labels);
    ASSERT_TRUE(boxes[0] && boxes[1]);
    EXPECT_DOUBLE_EQ(boxes[0]->left, 53);
    EXPECT_DOUBLE_EQ(boxes[1]->left, 137);

    // Marks on all four sides: A's label still shows, in the first place no label holds.
    labels = {a, b, {70, 100, 40, 10, 7, 0, 4}, {100, 88, 40, 10, 7, 0, 4}, {100, 112, 40, 10, 7, 0, 4}};
    boxes = placeLabels(labels);
    ASSERT_TRUE(boxes[0]);
    EXPECT_DOUBLE_EQ(boxes[0]->left, 107);
}

TEST(LabelLayout, NoTwoPlacedLabelsOverlapInACrowd)
{
    // A dense grid of marks with long labels, as a zoomed-out universe gives.
    std::vector<LabelRequest> labels;
    for (int i = 0; i < 400; ++i)
        labels.push_back({(i % 20) * 13.0, (i / 20) * 7.0, 60, 12, 4, i % 3});
    const auto boxes = placeLabels(labels);
    int placed = 0;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        if (!boxes[a])
            continue;
        ++placed;
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            if (boxes[b]) {
                ASSERT_FALSE(boxes[a]->overlaps(*boxes[b])) << a << " and " << b;
            }
    }
    EXPECT_GT(placed, 10);
    EXPECT_LT(placed, 400);
    // Ties keep the order given: the first label of the top rank is always placed.
    EXPECT_TRUE(boxes[2]);
}
