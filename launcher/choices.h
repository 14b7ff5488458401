#pragma once
#include "kinds/kind_rows.h"

#include <array>

namespace vr::launcher {

// The kinds of form the launcher can start, indexed by choice, which is the entry's line in the
// program list newoldcp.sys. The waybill kinds come from the kinds' rows; choices 3 and 4 are
// payout forms of other programs: they have no place on the window and no command-line letter,
// but their entries travel through newoldcp.sys unchanged.
struct Choice {
    const char* program; // the built-in program's name, without the platform's executable suffix
    const char* name;    // the kind's name on the window
    char letter;         // the last character of a companion's command line that picks it; 0: none
    int row;             // row on the window from the top; -1: not on the window
    const char* pictogram; // resource of its icon; nullptr: none
};

struct PayoutForm {
    int line;
    Choice choice;
};
inline constexpr PayoutForm payoutForms[] = {
    {3, {"vrparcelb", "払出票（手数料、振替先払い用）", 0, -1, nullptr}},
    {4, {"vrparcele", "払出票（手数料、払出者払い用）", 0, -1, nullptr}},
};

inline constexpr int choiceCount = kindCount + int(std::size(payoutForms));

// Every line taken once: a kind's line that is out of range or taken twice stops the build here.
consteval std::array<Choice, choiceCount> makeChoices() {
    std::array<Choice, choiceCount> list{};
    std::array<bool, choiceCount> taken{};
    const auto place = [&](int line, const Choice& choice) {
        if (line < 0 || line >= choiceCount || taken[line])
            throw "a line of newoldcp.sys is out of range or taken twice";
        taken[line] = true;
        list[line] = choice;
    };
    for (const KindRow& kind : kindRows)
        place(kind.listLine,
              {kind.program, kind.form, kind.letter, kind.launcherRow, kind.pictogram});
    for (const PayoutForm& form : payoutForms)
        place(form.line, form.choice);
    return list;
}

inline constexpr std::array<Choice, choiceCount> choices = makeChoices();

constexpr bool isOnWindow(int choice) {
    return choices[choice].row >= 0;
}

} // namespace vr::launcher
