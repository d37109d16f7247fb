/*
 * Turns the target rate and the time a frame took into the sleep left before the next one.
 */
#include "engine/desktop/frame_pacer.h"

namespace engine::desktop {

double FramePacer::WaitSeconds(int targetFrameRate, bool vsync, double frameSeconds) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : kDefaultRate;
    double interval = 1.0 / static_cast<double>(rate);
    if (vsync) {
        // At a target of 60 the interval shrinks from 16.67 ms to about 14.49 ms.
        interval /= kVsyncSlack;
    }
    // Written as a negated comparison so that NaN gives no wait either.
    if (!(frameSeconds >= 0.0) || frameSeconds >= interval) {
        return 0.0;
    }
    return interval - frameSeconds;
}

}  // namespace engine::desktop
