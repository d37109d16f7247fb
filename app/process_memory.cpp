/*
 * Reads the process's memory figures line by line from Linux's /proc/self/status; where that
 * cannot be opened, the loop reads nothing and both figures stay 0.
 */
#include "app/process_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace app {

ProcessMemory ReadProcessMemory() {
    ProcessMemory memory;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        fields >> key >> value;
        if (key == "VmRSS:") {
            memory.residentKiB = value;
        } else if (key == "VmHWM:") {
            memory.peakKiB = value;
        }
    }
    return memory;
}

}  // namespace app
