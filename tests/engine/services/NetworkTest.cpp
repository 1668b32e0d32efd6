/*
 * Checks the parsing of hosts from addresses, the loopback test that decides on them, the network
 * status classes and the picture store. Everything runs in memory except the system status, which
 * asks the machine.
 */
#include <gtest/gtest.h>

#include "engine/services/Network.h"
#include "engine/ui/PictureStore.h"

namespace engine {
namespace {

TEST(Network, HostsOfAddressesAndLoopbackNames) {
    struct Case {
        const char* url;
        const char* host;
        bool loopback;
    };
    // The host comes back in lower case without user, port or path, and an IPv6 address keeps its
    // brackets. All of 127.x.x.x is loopback, not just 127.0.0.1.
    for (const Case& c : {Case{"http://127.0.0.1:9/games-data", "127.0.0.1", true},
                          Case{"https://User@Games.Example:8443/x?y", "games.example", false},
                          Case{"http://[::1]:80/", "[::1]", true}, Case{"http://localhost", "localhost", true},
                          Case{"http://127.9.9.9/", "127.9.9.9", true}, Case{"http://128.0.0.1/", "128.0.0.1", false},
                          Case{"no scheme", "", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HostOfAddress(c.url), c.host);
        EXPECT_EQ(IsLoopbackHost(HostOfAddress(c.url)), c.loopback);
    }
}

TEST(Network, TheSystemHasItsLoopback) {
    // Every machine the tests run on has its loopback interface up; whether any other network
    // is there depends on the machine, so only the loopback answer is asserted.
    EXPECT_TRUE(SystemNetworkStatus().Reachable("127.0.0.1"));
    FixedNetworkStatus none(false);
    EXPECT_FALSE(none.Reachable("127.0.0.1"));
}

TEST(PictureStore, KeepsWellFormedBitmapsAndCountsReplacements) {
    PictureStore store;
    Bitmap one{2, 1, std::vector<std::uint8_t>(8, 0xff)};
    EXPECT_TRUE(store.Set("OurGames/a.png", one));
    // The number is copied, since the next Set replaces the entry it came from.
    const auto first = store.Find("OurGames/a.png")->generation;
    EXPECT_TRUE(store.Set("OurGames/a.png", one));
    EXPECT_NE(store.Find("OurGames/a.png")->generation, first);
    // 2 x 2 pixels need 16 bytes, but only 8 are given.
    EXPECT_FALSE(store.Set("bad", Bitmap{2, 2, std::vector<std::uint8_t>(8)}));
    EXPECT_FALSE(store.Set("empty", Bitmap{}));
    // The replacement added no second entry and the refused bitmaps added none.
    EXPECT_EQ(store.Count(), 1u);
    store.Remove("OurGames/a.png");
    EXPECT_EQ(store.Find("OurGames/a.png"), nullptr);
}

}  // namespace
}  // namespace engine
