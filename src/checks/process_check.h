#pragma once

#include <memory>
#include <string_view>

#include "base/result.h"

namespace vudizoda {

// Whether every process of a given image name runs and responds.
class ProcessCheck {
public:
    virtual ~ProcessCheck() = default;
    // true: at least one process of that name runs and none of them is found not responding.
    // false: none runs, one does not respond, the name is empty or holds a single quote.
    // A failure: the processes could not be listed, so nothing was learnt of the program.
    virtual Result<bool> responding(std::string_view name) = 0;
};

std::unique_ptr<ProcessCheck> make_system_process_check();

}  // namespace vudizoda
