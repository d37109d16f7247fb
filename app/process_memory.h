#pragma once

namespace app {

// The memory the process holds now and the most it held, in KiB (0 where the system does not
// say).
struct ProcessMemory {
    long residentKiB = 0;
    long peakKiB = 0;
};
ProcessMemory ReadProcessMemory();

}  // namespace app
