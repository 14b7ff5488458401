// Every editor kind's tables, checked against each other: a kind is data, and a row that names a
// field or button the kind does not have would only show up as a value silently lost.
#include "core/files/settings_layout.h"
#include "core/kind/editor_kind.h"
#include "core/print/print_layout.h"
#include "kinds/registry.h"
#include "tests/support/kind_cases.h"

#include <gtest/gtest.h>

#include <QSet>

#include <set>

using namespace vr;

namespace {

// Runs once per registry entry and binds the kind from the test parameter. The helpers only test
// whether indexes fall in range of that kind's lists.
class KindTables : public ::testing::TestWithParam<KindEntry> {
protected:
    const EditorKind& kind = GetParam().kind();

    bool isField(int index) const { return index >= 0 && index < kind.fields.size(); }
    // Checks both the group and the button index, so a call with button 0 means the group exists
    // and has at least one button.
    bool isOption(int group, int button) const {
        return group >= 0 && group < kind.optionGroups.size() && button >= 0 &&
               button < kind.optionGroups[group].buttons.size();
    }
    bool isCheck(int group, int box) const {
        return group >= 0 && group < kind.checkGroups.size() && box >= 0 &&
               box < kind.checkGroups[group].buttons.size();
    }
    // Collects the indexes of the fields flagged as shown.
    QSet<int> shownFields() const {
        QSet<int> shown;
        for (int i = 0; i < kind.fields.size(); ++i) {
            if (kind.fields[i].shown)
                shown.insert(i);
        }
        return shown;
    }
};

// Builds the label used in failure messages, for example "field 3".
std::string where(const char* what, int index) {
    return std::string(what) + " " + std::to_string(index);
}

} // namespace

// enterOrder gives, for each field, the field that Enter moves to next; it must have one entry per
// field.
TEST_P(KindTables, EnterGoesRoundExactlyTheShownFieldsOnce) {
    ASSERT_EQ(kind.enterOrder.size(), kind.fields.size());
    const QSet<int> shown = shownFields();
    ASSERT_FALSE(shown.isEmpty());
    // A negative enterStart means Enter starts at field 0.
    const int start = kind.enterStart >= 0 ? kind.enterStart : 0;
    ASSERT_TRUE(shown.contains(start));

    QList<int> visited;
    int at = start;
    // Follows Enter from the start until it comes back. With shown fields {0,2,3} and 0→2, 2→3,
    // 3→0, the visits are 0, 2, 3 and the loop stops back at 0. The size bound is a backstop
    // against endless looping.
    do {
        ASSERT_TRUE(shown.contains(at)) << where("Enter reaches the hidden or missing field", at);
        ASSERT_FALSE(visited.contains(at)) << where("Enter comes back early to field", at);
        visited.append(at);
        at = kind.enterOrder[at];
    } while (at != start && visited.size() <= kind.fields.size());
    // Equality also catches a shown field the cycle skips.
    EXPECT_EQ(QSet<int>(visited.begin(), visited.end()), shown);

    // A hidden field must lead nowhere, marked by -1.
    for (int i = 0; i < kind.fields.size(); ++i) {
        if (!kind.fields[i].shown) {
            EXPECT_EQ(kind.enterOrder[i], -1) << where("a hidden field leads on: field", i);
        }
    }
}

TEST_P(KindTables, RolesNameFieldsOfTheKind) {
    const FieldRoles& roles = kind.roles;
    std::set<int> named;
    // Each role must name an existing field, and inserting the index into named fails if another
    // role already took that field.
    auto field = [&](int index, const char* role) {
        EXPECT_TRUE(isField(index)) << role << " is " << index;
        EXPECT_TRUE(named.insert(index).second) << role << " shares field " << index;
    };
    for (const AddressBlock* block : {&roles.recipient, &roles.sender}) {
        field(block->postalCode, "postal code");
        for (int line : block->addressLines)
            field(line, "address line");
        field(block->name, "name");
        field(block->phone, "phone");
    }
    // Both blocks need the same number of address lines, so the swap can pair them line by line.
    EXPECT_EQ(roles.recipient.addressLines.size(), roles.sender.addressLines.size());
    field(roles.acceptanceDate.year, "acceptance year");
    field(roles.acceptanceDate.month, "acceptance month");
    field(roles.acceptanceDate.day, "acceptance day");
    field(roles.deliveryDate.month, "delivery month");
    field(roles.deliveryDate.day, "delivery day");
    field(roles.itemName, "item name");
    // The time-band group must exist and have at least one button.
    EXPECT_TRUE(isOption(roles.timeBandGroup, 0));

    // The swap pairs every part of one block with the same part of the other, each field once.
    const auto pairs = kind.swapPairs();
    // The pairs are the postal code, the name and the phone, plus one per address line; two
    // address lines give 5.
    EXPECT_EQ(pairs.size(), 3 + roles.recipient.addressLines.size());
    // A saved waybill is named from the recipient's name field.
    EXPECT_EQ(kind.saveNameField(), roles.recipient.name);
}

// Each line of the settings layout must name an existing field or button. Afterwards, every field
// and every button of the kind must be named by at least one line.
TEST_P(KindTables, EveryFieldAndButtonIsStoredAndEveryLineNamesOne) {
    ASSERT_NE(kind.settingsLayout, nullptr);
    QSet<int> storedFields;
    QSet<std::pair<int, int>> storedOptions, storedChecks;
    const QList<SettingsLine>& lines = kind.settingsLayout->lines;
    for (int n = 0; n < lines.size(); ++n) {
        const SettingsLine& line = lines[n];
        const std::string at = where("line", n + 1);
        switch (line.kind) {
        case LineKind::Text:
            EXPECT_TRUE(isField(line.index)) << at;
            storedFields.insert(line.index);
            break;
        case LineKind::Option:
            // The font line is not a group of the kind: it accepts only button 0 or 1 and is kept
            // out of storedOptions.
            if (line.index == OptionFont) {
                EXPECT_TRUE(line.button == 0 || line.button == 1) << at;
            } else {
                EXPECT_TRUE(isOption(line.index, line.button)) << at;
                storedOptions.insert({line.index, line.button});
            }
            break;
        case LineKind::Check:
            EXPECT_TRUE(isCheck(line.index, line.button)) << at;
            storedChecks.insert({line.index, line.button});
            break;
        // Empty, flag, number and printer lines name nothing that is checked here.
        default:
            break;
        }
    }
    for (int i = 0; i < kind.fields.size(); ++i) {
        EXPECT_TRUE(storedFields.contains(i)) << where("not stored: field", i);
    }
    for (int g = 0; g < kind.optionGroups.size(); ++g) {
        for (int b = 0; b < kind.optionGroups[g].buttons.size(); ++b) {
            EXPECT_TRUE(storedOptions.contains({g, b})) << where("not stored: option group", g);
        }
    }
    for (int g = 0; g < kind.checkGroups.size(); ++g) {
        for (int b = 0; b < kind.checkGroups[g].buttons.size(); ++b) {
            EXPECT_TRUE(storedChecks.contains({g, b})) << where("not stored: check group", g);
        }
    }
}

TEST_P(KindTables, EveryPrintRowNamesAFieldOrGroupOfTheKind) {
    ASSERT_NE(kind.printLayout, nullptr);
    ASSERT_FALSE(kind.printLayout->rows.isEmpty());
    for (int n = 0; n < kind.printLayout->rows.size(); ++n) {
        const std::string at = where("print row", n);
        // Each print row is one of several row types, and each type is checked by the members it
        // has.
        std::visit(
            [&](const auto& row) {
                using Row = std::decay_t<decltype(row)>;
                if constexpr (std::is_same_v<Row, CheckMarkRow>) {
                    EXPECT_TRUE(isCheck(row.group, 0)) << at;
                    // QList::value gives an empty group for a bad index, so this size read stays
                    // in range even after the check above fails.
                    EXPECT_LE(row.boxAt.size(), kind.checkGroups.value(row.group).buttons.size())
                        << at;
                } else if constexpr (std::is_same_v<Row, OptionMarkRow>) {
                    EXPECT_TRUE(isOption(row.group, 0)) << at;
                    EXPECT_LE(row.optionAt.size(),
                              kind.optionGroups.value(row.group).buttons.size())
                        << at;
                } else if constexpr (requires { row.fields; }) {
                    EXPECT_FALSE(row.fields.isEmpty()) << at;
                    for (int f : row.fields) {
                        EXPECT_TRUE(isField(f)) << at;
                    }
                } else if constexpr (requires { row.field; }) {
                    EXPECT_TRUE(isField(row.field)) << at;
                }
            },
            kind.printLayout->rows[n]);
    }
}

// Every group and field that a new waybill clears must exist in the kind.
TEST_P(KindTables, GroupsAndImagesTheCommandsNameExist) {
    for (int g : kind.optionGroupsClearedOnNew) {
        EXPECT_TRUE(isOption(g, 0)) << where("new waybill clears option group", g);
    }
    for (int g : kind.checkGroupsClearedOnNew) {
        EXPECT_TRUE(isCheck(g, 0)) << where("new waybill clears check group", g);
    }
    for (int f : kind.fieldsEmptiedLastOnNew) {
        EXPECT_TRUE(isField(f)) << where("new waybill empties", f);
    }

    std::set<int> indexes;
    bool open = false, save = false;
    // Image indexes must be unique. Both the open and the save image must be among the main-window
    // images, and they must differ.
    for (const ImageSpec& image : kind.images) {
        EXPECT_TRUE(indexes.insert(image.index).second) << where("two images", image.index);
        open = open || (image.index == kind.openImage && image.container == Container::MainWindow);
        save = save || (image.index == kind.saveImage && image.container == Container::MainWindow);
    }
    EXPECT_TRUE(open);
    EXPECT_TRUE(save);
    EXPECT_NE(kind.openImage, kind.saveImage);
    // The startup boxes must include AutoDay.
    EXPECT_TRUE(std::find(kind.startupBoxes.begin(), kind.startupBoxes.end(),
                          StartupBox::AutoDay) != kind.startupBoxes.end());
}

TEST_P(KindTables, TheLinksNameFieldsAndImagesOfTheKind) {
    // Each closing line of the text export needs an existing field and a non-empty label.
    for (const LabelledField& line : kind.textExport.closingLines) {
        EXPECT_TRUE(isField(line.field)) << line.label.toStdString();
        EXPECT_FALSE(line.label.isEmpty());
    }
    // The bands the export names are buttons of the time-band group, with the "no wish" after.
    EXPECT_TRUE(isOption(kind.roles.timeBandGroup, kind.textExport.timeBands));
    // The account store is optional; when present, its image must be one of the kind's images and
    // it must have exactly four fields, all existing.
    if (kind.accountStore) {
        bool imageThere = false;
        for (const ImageSpec& image : kind.images)
            imageThere = imageThere || image.index == kind.accountStore->image;
        EXPECT_TRUE(imageThere);
        EXPECT_EQ(kind.accountStore->fields.size(), 4);
        for (int f : kind.accountStore->fields) {
            EXPECT_TRUE(isField(f)) << where("account store", f);
        }
    }
}

TEST_P(KindTables, EverythingOnThePictureLiesInsideIt) {
    // Places are in twips, and the picture must have a positive size.
    const TwipSize size = kind.pictureSize;
    ASSERT_GT(size.width, 0);
    ASSERT_GT(size.height, 0);
    // A rectangle fits when its left and top are not negative and its right and bottom edges stay
    // within the size. With a width of 1000, a rectangle at left 900 fits at width 100 but not at
    // width 101.
    auto inside = [&](const TwipRect& r) {
        return r.left >= 0 && r.top >= 0 && r.left + r.width <= size.width &&
               r.top + r.height <= size.height;
    };
    for (int i = 0; i < kind.fields.size(); ++i) {
        EXPECT_TRUE(inside(kind.fields[i].place)) << where("field", i);
    }
    for (const QList<GroupSpec>* groups : {&kind.optionGroups, &kind.checkGroups}) {
        for (const GroupSpec& group : *groups) {
            EXPECT_TRUE(inside(group.frame)) << group.name.toStdString();
            for (const ButtonSpec& button : group.buttons) {
                // A button's right edge is compared with the frame's width alone, so button places
                // are taken relative to their frame; it may pass that width by up to 15 twips.
                EXPECT_LE(button.place.left + button.place.width, group.frame.width + 15)
                    << group.name.toStdString();
            }
        }
    }
    for (const ImageSpec& image : kind.images) {
        // Only images placed on the waybill picture are held to its bounds; main-window images are
        // not checked.
        if (image.container == Container::WaybillPicture) {
            EXPECT_TRUE(inside(image.place)) << where("image", image.index);
        }
    }
    EXPECT_TRUE(inside(kind.swapButton));
}

// Makes one test instance per registry entry, each named by kindCaseName.
INSTANTIATE_TEST_SUITE_P(EveryKind, KindTables, ::testing::ValuesIn(kindRegistry()), kindCaseName);
