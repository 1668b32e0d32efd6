// Facts about the device the game runs on: screen size (told by the front end), memory size
// (the presentation picks its colour grading by it) and a platform name.
#pragma once

#include <string>

namespace engine {

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    // Screen size in pixels, as last told by the front end.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Called by the front end when the window is created or resized.
    virtual void SetScreenSize(int width, int height) = 0;
    // Installed memory in megabytes; 0 when unknown.
    virtual int SystemMemoryMB() const = 0;
    // "Linux", "Windows", "macOS", "Android", ... for logs and platform checks.
    virtual std::string PlatformName() const = 0;
};

// The real device: memory read once from the system at construction.
class SystemDeviceInfo final : public IDeviceInfo {
public:
    SystemDeviceInfo();
    SystemDeviceInfo(const SystemDeviceInfo&) = delete;
    SystemDeviceInfo& operator=(const SystemDeviceInfo&) = delete;

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetScreenSize(int width, int height) override;
    int SystemMemoryMB() const override { return memoryMB_; }
    std::string PlatformName() const override;

private:
    int width_ = 1080;
    int height_ = 1920;
    int memoryMB_ = 0;
};

// A device whose every fact is set by hand, for tests.
class FixedDeviceInfo final : public IDeviceInfo {
public:
    FixedDeviceInfo(int width = 1080, int height = 1920, int memoryMB = 4096, std::string platform = "Test")
        : width_(width), height_(height), memoryMB_(memoryMB), platform_(std::move(platform)) {}

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetScreenSize(int width, int height) override;
    int SystemMemoryMB() const override { return memoryMB_; }
    void SetSystemMemoryMB(int memoryMB) { memoryMB_ = memoryMB; }
    std::string PlatformName() const override { return platform_; }

private:
    int width_;
    int height_;
    int memoryMB_;
    std::string platform_;
};

}  // namespace engine
