#pragma once
// The visible page of the visible document as the print and print preview commands print it.

#include "output/print_source.h"

namespace tally {

class TStMediator;

// What the print and print preview commands print: the visible tape or table of the visible
// document, as "FileMgr_GetVisibleDocPrintParams" on the application bus answers, with that
// bus for the footer's file name. Without an answer the source has no page layout and prints
// nothing.
TPrintSource VisiblePrintSource(const TStMediator& applicationBus);

}  // namespace tally
