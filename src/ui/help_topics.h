#pragma once
// The numbered help topics: each is an anchor "topic-<number>" on a page of the user manual.
// F1 opens the topic of the focused control: its dynamic property "helpTopic" (an int) when set,
// else the topic its object name or class has below. No Qt here, so the manual's tests read the
// same table.

#include <array>
#include <string>
#include <string_view>

namespace tally {

struct THelpTopic {
    int Number = 0;
    // The manual page holding the anchor, relative to the manual's folder.
    std::string_view Page;
    std::string_view Title;
};

inline constexpr std::array kHelpTopics{
    THelpTopic{100, "tutorial.html", "Tutorial: the first shopping list"},
    THelpTopic{1000, "tape.html", "The tape and its series"},
    THelpTopic{5000, "table.html", "The results table"},
    THelpTopic{7900, "numbers.html", "Decimal places"},
    THelpTopic{8100, "toolbox.html", "The conversion toolbox"},
    THelpTopic{11100, "options.html", "General options: Colors"},
    THelpTopic{11300, "options.html", "General options: Confirmation Messages"},
    THelpTopic{11500, "options.html", "General options: Data Entry"},
    THelpTopic{11700, "options.html", "General options: Miscellaneous"},
    THelpTopic{11900, "options.html", "General options: Tape Screen Font"},
};

inline constexpr int kTutorialTopic = 100;

// Controls known by their object name or class name ("tally::TTapeGrid"), for those that do
// not carry the "helpTopic" property themselves.
struct TControlHelpTopic {
    std::string_view Name;
    int Topic = 0;
};
inline constexpr std::array kControlHelpTopics{
    TControlHelpTopic{"spnDecimals", 7900},
    TControlHelpTopic{"tally::TTapeGrid", 1000},
    TControlHelpTopic{"tally::TResultsTableView", 5000},
};

inline const THelpTopic* FindHelpTopic(int number) {
    for (const THelpTopic& topic : kHelpTopics) {
        if (topic.Number == number) return &topic;
    }
    return nullptr;
}

inline std::string HelpTopicAnchor(int number) { return "topic-" + std::to_string(number); }

}  // namespace tally
