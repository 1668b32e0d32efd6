/*
 * Exercises the log, the URL openers and the device information through their public calls. The
 * log and URL tests first set up a scoped capture, then make the calls and check the captured
 * lines. The URL test gives the same addresses to the opener that starts a program and to the one
 * that records, so both must accept and refuse alike.
 */
#include <gtest/gtest.h>

#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/services/OpenUrl.h"

namespace engine {
namespace {

TEST(Log, CaptureSeesMessagesAndOnceKeysRepeatNothing) {
    // A key already used in this process would keep its line out and leave two lines, not three.
    Log::ResetOnceKeys();
    ScopedLogCapture capture;
    Log::Info("loaded");
    Log::Error("broken");
    for (int frame = 0; frame < 3; ++frame) LogOnce("missing-picture", "picture missing");
    auto lines = capture.sink().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[2].message, "picture missing");
    EXPECT_EQ(lines[2].level, LogLevel::Warning);
}

TEST(OpenUrl, OnlyWebAddressesAreOpened) {
    ScopedLogCapture capture;
    SystemUrlOpener opener("true");  // a harmless program stands in for xdg-open
    RecordingUrlOpener recorder;
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "-h", "", "mailto:a@b", "http://a\nb",
                            "https://x.test/$(reboot)"}) {
        SCOPED_TRACE(url);
        // rfind at position 0 compares only the prefix, so just the last of the seven entries
        // should open.
        bool webAddress = std::string_view(url).rfind("https://x.test", 0) == 0;
        EXPECT_EQ(opener.Open(url), webAddress);
        EXPECT_EQ(recorder.Open(url), webAddress);
    }
    EXPECT_TRUE(capture.Contains("refused \"javascript:alert(1)\""));
    EXPECT_TRUE(recorder.Open("HTTP://store.example/app"));
    EXPECT_EQ(recorder.Opened(), (std::vector<std::string>{"https://x.test/$(reboot)", "HTTP://store.example/app"}));

    SystemUrlOpener missing("no-such-program-for-pips");
    // The address itself is acceptable, so the failure comes from starting the program.
    EXPECT_FALSE(missing.Open("https://example.com"));
    EXPECT_TRUE(capture.Contains("cannot start no-such-program-for-pips"));
}

TEST(Device, ReportsMemoryAndTheScreenSizeItIsTold) {
    SystemDeviceInfo device;
    EXPECT_GT(device.SystemMemoryMB(), 0);
    EXPECT_EQ(device.PlatformName(), "Linux");
    device.SetScreenSize(720, 1280);
    device.SetScreenSize(0, -1);  // ignored
    EXPECT_EQ(device.ScreenWidth(), 720);
    EXPECT_EQ(device.ScreenHeight(), 1280);
}

}  // namespace
}  // namespace engine
