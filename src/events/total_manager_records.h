#pragma once
// Message records of the total manager's events: a group or grand total asks which series
// totals it includes. The lists' items are the total lists' own (engine/totals/total_lists.h).

#include <string>
#include <vector>

#include "foundation/mediator.h"

namespace tally {

struct TTapeTotalInfoListItem;
struct TTotalSeriesContentListItem;
using TTapeTotalInfoList = std::vector<TTapeTotalInfoListItem>;
using TTotalSeriesContentList = std::vector<TTotalSeriesContentListItem>;

// "TotalMgr_DetermineTotalSeriesContent": the handler fills Content. Line is the tape line the
// total stands before (-1: none).
class TMedTotalMgr_DetermineTotalSeriesContent_In : public TMedRecord {
public:
    const TTapeTotalInfoList* InfoList = nullptr;
    TTotalSeriesContentList* Content = nullptr;
    int Line = -1;
    std::string DisplayState;
    std::string SeriesType;
};

}  // namespace tally
