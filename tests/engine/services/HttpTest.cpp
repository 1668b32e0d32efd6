#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/services/Http.h"
#include "engine/services/TempFolder.h"

// POSIX leaves this declaration to the program; the spawned server gets the test's environment
// through it.
extern char** environ;

namespace engine {
namespace {

using namespace std::chrono_literals;

// A socket listening on a free loopback port. Connections complete (the kernel accepts them
// into the backlog) but nothing ever answers.
struct ListeningSocket {
    // -1 means closed, which lets Close run twice without closing a descriptor number that has
    // since been reused.
    int fd = -1;
    int port = 0;
    // With `listen` false the socket is only bound: it holds a port number, but connections to it
    // are refused.
    explicit ListeningSocket(bool listen) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel to pick a free port; getsockname then reads back which one it
        // chose.
        address.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        if (listen) ::listen(fd, 4);
    }
    ~ListeningSocket() { Close(); }
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// The probe closes its socket on return, so the caller can bind the port, but nothing reserves it.
int FreePort() {
    ListeningSocket probe(false);
    return probe.port;
}

// True once a TCP handshake succeeds, which needs a listening socket but no HTTP exchange.
bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Polls like the frame loop does until the request finishes or `limit` passes.
bool PollUntilDone(IHttpClient& client, const HttpRequest& request, std::chrono::milliseconds limit) {
    // The steady clock keeps the deadline right when the system time is changed during a test.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request.Done() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    return request.Done();
}

class HttpAgainstLocalServer : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so all its tests share one
    // server process.
    static void SetUpTestSuite() {
        folder_ = new testing::TempFolder();
        std::ofstream(folder_->path() / "version.txt") << "17\n";
        std::ofstream bytes(folder_->path() / "pic.bin", std::ios::binary);
        for (int b = 0; b < 256; ++b) bytes.put(static_cast<char>(b));
        // Closed here to flush the bytes to disk before the server can be asked for them.
        bytes.close();

        port_ = FreePort();
        std::string portText = std::to_string(port_);
        std::string directory = folder_->path().string();
        std::vector<std::string> args = {"python3", "-m", "http.server", portText, "--bind", "127.0.0.1",
                                         "--directory", directory};
        // These pointers lead into the strings of `args`, which must stay alive and unchanged
        // until the spawn. The list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output and error go to /dev/null, so the server's request log does not mix with
        // the test output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawnp searches PATH and returns an error number instead of setting a process id.
        // 0 in `server_` stands for no server.
        if (posix_spawnp(&server_, "python3", &actions, nullptr, argv.data(), environ) != 0) server_ = 0;
        posix_spawn_file_actions_destroy(&actions);

        // Python needs a moment before it listens, so the port is tried every 20 ms for up to 15
        // seconds. Running out of time is not reported here; SetUp checks again.
        auto deadline = std::chrono::steady_clock::now() + 15s;
        while (server_ != 0 && !Accepts(port_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
    }

    static void TearDownTestSuite() {
        if (server_ != 0) {
            ::kill(server_, SIGTERM);
            // waitpid collects the ended process, which would otherwise stay as a zombie until the
            // test program exits.
            int status = 0;
            ::waitpid(server_, &status, 0);
        }
        server_ = 0;
        delete folder_;
        folder_ = nullptr;
    }

    // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing server gives this
    // message and not a row of confusing request errors.
    void SetUp() override { ASSERT_TRUE(server_ != 0 && Accepts(port_)) << "the local test server did not start"; }

    static std::string Address(const std::string& file) {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + file;
    }

    // Static because the suite's set-up and tear-down run without a fixture object.
    static inline testing::TempFolder* folder_ = nullptr;
    static inline pid_t server_ = 0;
    static inline int port_ = 0;
    // Not static: each test gets a new fixture object and with it a client with no requests left
    // over.
    CurlHttpClient client;
};

TEST_F(HttpAgainstLocalServer, FetchesTextAndBytes) {
    auto text = client.Get(Address("version.txt"), 5.0);
    auto bytes = client.Get(Address("pic.bin"), 5.0);
    // Get returns before the transfers finish, so both requests are still active here.
    EXPECT_EQ(client.ActiveCount(), 2u);
    ASSERT_TRUE(PollUntilDone(client, *text, 10s));
    // Polling for the first request also advances the second, so this may already be done.
    ASSERT_TRUE(PollUntilDone(client, *bytes, 10s));

    EXPECT_TRUE(text->Succeeded()) << text->Error();
    EXPECT_EQ(text->ResponseCode(), 200);
    EXPECT_EQ(text->Text(), "17\n");
    EXPECT_TRUE(text->Error().empty());

    ASSERT_TRUE(bytes->Succeeded()) << bytes->Error();
    std::vector<std::uint8_t> expected;
    for (int b = 0; b < 256; ++b) expected.push_back(static_cast<std::uint8_t>(b));
    EXPECT_EQ(bytes->Bytes(), expected);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpAgainstLocalServer, MissingFileIsAProtocolError) {
    auto request = client.Get(Address("catalog.txt"), 5.0);
    ASSERT_TRUE(PollUntilDone(client, *request, 10s));
    EXPECT_FALSE(request->Succeeded());
    EXPECT_EQ(request->Outcome(), HttpOutcome::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_EQ(request->Error(), "HTTP 404");
}

TEST_F(HttpAgainstLocalServer, LargerAnswerThanAllowedIsADataProcessingError) {
    // The file has 256 bytes, so a client that allows 100 cannot deliver it; no partial text may
    // be left either.
    CurlHttpClient small(100);
    auto request = small.Get(Address("pic.bin"), 5.0);
    ASSERT_TRUE(PollUntilDone(small, *request, 10s));
    EXPECT_EQ(request->Outcome(), HttpOutcome::DataProcessingError);
    EXPECT_TRUE(request->Text().empty());

    // One request may ask for less than the client allows, never for more.
    auto limited = client.Get(Address("pic.bin"), 5.0, 255);
    // Asks for 1000 bytes, but the client's own 100 still applies and the 256-byte file fails.
    auto roomy = small.Get(Address("pic.bin"), 5.0, 1000);
    ASSERT_TRUE(PollUntilDone(client, *limited, 10s));
    ASSERT_TRUE(PollUntilDone(small, *roomy, 10s));
    EXPECT_EQ(limited->Outcome(), HttpOutcome::DataProcessingError);
    EXPECT_EQ(limited->Error(), "answer larger than 255 bytes");
    EXPECT_EQ(roomy->Outcome(), HttpOutcome::DataProcessingError);
    // The limit is inclusive: 256 bytes pass a limit of 256, while 255 above was one too few.
    auto exact = client.Get(Address("pic.bin"), 5.0, 256);
    ASSERT_TRUE(PollUntilDone(client, *exact, 10s));
    EXPECT_TRUE(exact->Succeeded()) << exact->Error();
}

TEST(Http, RefusedPortIsAConnectionError) {
    CurlHttpClient client;
    // The probe socket is already closed, so nothing listens on the port and the kernel refuses at
    // once.
    auto request = client.Get("http://127.0.0.1:" + std::to_string(FreePort()) + "/version.txt", 5.0);
    ASSERT_TRUE(PollUntilDone(client, *request, 10s));
    EXPECT_EQ(request->Outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    // The first letter is left out so that both "Connect" and "connect" match.
    EXPECT_NE(request->Error().find("onnect"), std::string::npos) << request->Error();
}

TEST(Http, ServerThatNeverAnswersTimesOut) {
    ListeningSocket silent(true);
    CurlHttpClient client;
    // The kernel completes the connection from the backlog, so the 0.3 seconds run out while
    // waiting for an answer, not while connecting.
    auto request = client.Get("http://127.0.0.1:" + std::to_string(silent.port) + "/", 0.3);
    ASSERT_TRUE(PollUntilDone(client, *request, 10s));
    EXPECT_EQ(request->Outcome(), HttpOutcome::ConnectionError);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
}

TEST(Http, OnlyWebAddressesAreFetched) {
    CurlHttpClient client;
    // Covers other schemes, an empty address, a missing host, a space in the host and a missing
    // scheme.
    for (const char* url : {"file:///etc/passwd", "ftp://example.com/x", "gopher://a", "", "http://", "http://a b/",
                            "localhost/x"}) {
        SCOPED_TRACE(url);
        auto request = client.Get(url, 1.0);
        // No Poll has run yet, so the refusal must happen inside Get itself.
        ASSERT_TRUE(request->Done()) << "refused before returning";
        EXPECT_EQ(request->Outcome(), HttpOutcome::ConnectionError);
        EXPECT_NE(request->Error().find("only http and https"), std::string::npos) << request->Error();
    }
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(Http, DestroyingTheClientFailsUnfinishedRequests) {
    ListeningSocket silent(true);
    // Declared outside the block so that the request outlives its client and can be inspected
    // afterwards.
    std::shared_ptr<HttpRequest> request;
    {
        CurlHttpClient client;
        // The 30-second timeout is far longer than the test, so only the client's destruction can
        // end the request.
        request = client.Get("http://127.0.0.1:" + std::to_string(silent.port) + "/", 30.0);
        client.Poll();
    }
    EXPECT_TRUE(request->Done());
    EXPECT_EQ(request->Outcome(), HttpOutcome::ConnectionError);
}

// An address with no scripted response acts as an unreachable server, and status 410 becomes a
// protocol error, like the real client's 404.
TEST(ScriptedHttp, AnswersOnTheNextPoll) {
    ScriptedHttpClient client;
    client.SetResponse("https://games.example/version.txt", "3");
    client.SetResponse("https://games.example/gone", "", 410);
    auto found = client.Get("https://games.example/version.txt", 5);
    auto gone = client.Get("https://games.example/gone", 5);
    auto unknown = client.Get("https://games.example/other", 5);
    EXPECT_FALSE(found->Done());
    client.Poll();
    EXPECT_EQ(found->Text(), "3");
    EXPECT_EQ(gone->Outcome(), HttpOutcome::ProtocolError);
    EXPECT_EQ(unknown->Outcome(), HttpOutcome::ConnectionError);
}

}  // namespace
}  // namespace engine
