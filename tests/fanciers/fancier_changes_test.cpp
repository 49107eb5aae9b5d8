// The boxes of a window that shows a fancier, after another window saved him: a box left
// as it was given takes the stored text, a typed one keeps the typing, and is in conflict
// only when the save stored something else there than both the old text and the typing.
#include "fanciers/fancier_changes.h"

#include <gtest/gtest.h>

using namespace vt;

TEST(FollowStoredBoxes, EachBoxTakesTheStoredTextUnlessTyped) {
    struct Case {
        const char* what;
        QString atLoad, shown, stored, expected;
        bool conflict;
    };
    const Case cases[] = {
        {"untouched, saved otherwise", "LILLE", "LILLE", "ROUBAIX", "ROUBAIX", false},
        {"untouched, saved the same", "LILLE", "LILLE", "LILLE", "LILLE", false},
        {"typed, saved the same", "LILLE", "HEM", "LILLE", "HEM", false},
        {"typed, saved otherwise", "LILLE", "HEM", "ROUBAIX", "HEM", true},
        {"typed as it was saved", "LILLE", "ROUBAIX", "ROUBAIX", "ROUBAIX", false},
        {"emptied, saved otherwise", "LILLE", "", "ROUBAIX", "", true},
    };
    for (const Case& c : cases) {
        // The case's box between two untouched boxes that follow the save.
        const FollowedBoxes f =
            followStoredBoxes({"A", c.atLoad, "B"}, {"A", c.shown, "B"}, {"A2", c.stored, "B"});
        EXPECT_EQ(f.texts, (QStringList{"A2", c.expected, "B"})) << c.what;
        EXPECT_EQ(f.conflicts, c.conflict ? QList<int>{1} : QList<int>{}) << c.what;
        // Non to the question: a box in conflict takes the stored text.
        EXPECT_EQ(f.settled(false), (QStringList{"A2", c.conflict ? c.stored : c.expected, "B"}))
            << c.what;
        EXPECT_EQ(f.settled(true), f.texts) << c.what;
    }
}
