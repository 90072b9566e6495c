#pragma once
// Message records of the document's own events.

#include "foundation/mediator.h"

namespace tally {

class TCalculator;

// The answer of "FileObj_GetCalcObjectByTapeId".
class TMedFileObj_CalculatorObject_Out : public TMedRecord {
public:
    TCalculator* Tape = nullptr;
};

}  // namespace tally
