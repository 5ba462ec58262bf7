#pragma once

#include <string>

#include "console/FatalStop.h"
#include "data/DataStream.h"

namespace zz {

// The message of the fatal stop that the next read makes, or "no fatal stop".
inline std::string fatalMessage(DataStream& stream) {
  try {
    stream.readItem();
  } catch (const FatalStop& stop) {
    return stop.message();
  }
  return "no fatal stop";
}

}  // namespace zz
