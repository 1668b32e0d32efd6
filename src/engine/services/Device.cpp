/*
 * Reports the screen size last set, a platform name fixed at compile time and the memory size,
 * which is read once during construction and then served from a field. Non-positive screen sizes
 * are ignored, so the previous pair stays.
 */
#include "engine/services/Device.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

int ReadMemoryMB() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
        // Widening before the multiplication keeps the byte count from overflowing where long is
        // 32 bits: 2097152 pages of 4096 bytes give 8192 MB.
        long long mb = static_cast<long long>(pages) * pageSize / (1024 * 1024);
        return mb > INT_MAX ? INT_MAX : static_cast<int>(mb);
    }
    // Reached when sysconf gives no usable figure; a missing file simply yields no lines, hence 0.
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        long long kilobytes = 0;
        if (fields >> name >> kilobytes && name == "MemTotal:") {
            long long mb = kilobytes / 1024;
            return mb > INT_MAX ? INT_MAX : static_cast<int>(mb);
        }
    }
    return 0;
}

}  // namespace

SystemDeviceInfo::SystemDeviceInfo() : memoryMB_(ReadMemoryMB()) {}

void SystemDeviceInfo::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

std::string SystemDeviceInfo::PlatformName() const {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unknown";
#endif
}

void FixedDeviceInfo::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

}  // namespace engine
