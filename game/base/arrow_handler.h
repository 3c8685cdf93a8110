#pragma once

#include "game/base/cell_records.h"
#include "platform/scene/component.h"

namespace Pomelo {

/// The column arrow above the board; generation writes its column into the record.
class ArrowHandler : public platform::Component {
 public:
  ArrowColor arrowColor{-1, 0};
};

}  // namespace Pomelo
