#pragma once
// The digit-grouping option: where numbers are shown with "," between groups
// of three digits. The numbers are those the config options file stores.

enum class DigitGrouping : int {
    AllWindows = 0,     // the entry line and the record, history and variables panes
    EntryLineOnly = 1,  // the entry line only
    Off = 2,
};

constexpr bool GroupsEntryLine(DigitGrouping grouping) { return grouping != DigitGrouping::Off; }
constexpr bool GroupsPanes(DigitGrouping grouping) { return grouping == DigitGrouping::AllWindows; }
