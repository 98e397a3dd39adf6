#pragma once

namespace vudizoda {

// A write to a closed stderr (the journal restarted, a pipe gone) must fail, not end the
// process: ending it would stop the feeding and have the board reset a healthy PC.
void survive_broken_pipes();

}  // namespace vudizoda
