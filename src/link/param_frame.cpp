/*
 * Programs the board with a ParamFrame: four field bytes, a pause, then the store byte.
 */
#include "link/param_frame.h"

#include "link/inpout.h"

namespace vudizoda {

void send_parameters(const ParamFrame& frame, Messages& messages, Sleeper& sleeper,
                     const ByteSender& send) {
    messages.show(kSendParametersReady);
    send(frame.dog_switch);
    send(frame.feed_mode);
    send(frame.reset_style);
    send(frame.reset_time);
    // Over the port, the store byte thus comes about 3 s after the time byte: 1 s after that
    // write, this second, then 1 s before its own write.
    sleeper.sleep_ms(1000);
    send(cmd::store);
    messages.show(kSendParametersDone);
}

void send_parameters(const ParamFrame& frame, SerialPort& port, Sleeper& sleeper,
                     Messages& messages) {
    send_parameters(frame, messages, sleeper, [&](std::uint8_t b) { send_byte(port, sleeper, b); });
}

}  // namespace vudizoda
