#pragma once
#include <array>

namespace vr::launcher {

// The kinds of form the launcher can start, indexed by choice. Choices 3 and 4 are payout forms
// of other programs: they have no place on the window and no command-line letter, but their
// entries travel through newoldcp.sys unchanged.
struct Choice {
    const char* program; // the built-in program's name, without the platform's executable suffix
    const char* name;    // the kind's name on the window
    char letter;         // the last character of a companion's command line that picks it; 0: none
    int row;             // row on the window from the top; -1: not on the window
    const char* pictogram; // resource of its icon; nullptr: none
};

inline constexpr int choiceCount = 5;

inline constexpr std::array<Choice, choiceCount> choices{{
    {"vrparcela", "普通連票", 'a', 0, ":/launcher/waybill.svg"},
    {"vrparceld", "代金引換連票", 'd', 2, ":/launcher/waybill-cod.svg"},
    {"vrparcelc", "着払連票", 'c', 1, ":/launcher/waybill.svg"},
    {"vrparcelb", "払出票（手数料、振替先払い用）", 0, -1, nullptr},
    {"vrparcele", "払出票（手数料、払出者払い用）", 0, -1, nullptr},
}};

constexpr bool isOnWindow(int choice) {
    return choices[choice].row >= 0;
}

} // namespace vr::launcher
