// A write of the preferences killed at every step of the atomic write leaves the previous file or
// the new one, whole: a child process writes and SIGKILLs itself at the step, the parent reads.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "engine/services/TempFolder.h"

namespace engine {
namespace {

// A global because the probe is a plain function with nowhere to keep the chosen step. The child
// sets it after the fork, so the parent's copy is untouched.
AtomicWriteStep killAt = AtomicWriteStep::Created;

void KillAtStep(AtomicWriteStep step, const std::filesystem::path&) {
    // SIGKILL cannot be caught, so no destructor or buffer flush gets to tidy up the half-done
    // write.
    if (step == killAt) ::kill(::getpid(), SIGKILL);
}

// The store with `money` in every one of 200 keys, so a torn file would show mixed values.
void Fill(IPreferences& prefs, int money) {
    for (int i = 0; i < 200; ++i) prefs.SetInt("Key_" + std::to_string(i), money);
    prefs.SetString("Story", "Story_" + std::to_string(money));
}

TEST(AtomicWrite, KilledAtEveryStepLeavesThePreviousFileOrTheNewOneWhole) {
    const AtomicWriteStep steps[] = {AtomicWriteStep::Created, AtomicWriteStep::HalfWritten, AtomicWriteStep::Flushed,
                                     AtomicWriteStep::Renamed, AtomicWriteStep::FolderFlushed};
    for (AtomicWriteStep step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        // Each step gets a fresh folder, so what one killed child leaves behind cannot affect the
        // next round.
        testing::TempFolder temp;
        DiskDataFolder folder(temp.path() / "data");
        {
            // The inner scope ends this store before the fork, with the value 1 already saved as
            // the previous file.
            FilePreferences prefs(folder);
            Fill(prefs, 1);
            ASSERT_TRUE(prefs.Save());
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FilePreferences prefs(folder);
            Fill(prefs, 2);
            killAt = step;
            // Installed only in the child, just before the save, so the parent's own writes are
            // never interrupted.
            SetAtomicWriteProbe(KillAtStep);
            (void)prefs.Save();
            ::_exit(3);  // not reached: killed inside the write
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // If the probe never saw the chosen step, the child would exit with 3 instead of dying
        // from the signal, and the test fails here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        FilePreferences reopened(folder);
        // The rename is the point where the new file takes over, so kills at Created, HalfWritten
        // and Flushed must show 1, and at Renamed and FolderFlushed 2. The comparison relies on
        // the enum being declared in that order.
        const int expected = step >= AtomicWriteStep::Renamed ? 2 : 1;
        EXPECT_EQ(reopened.GetString("Story"), "Story_" + std::to_string(expected));
        int whole = 0;
        for (int i = 0; i < 200; ++i) whole += reopened.GetInt("Key_" + std::to_string(i)) == expected ? 1 : 0;
        EXPECT_EQ(whole, 200);
        EXPECT_FALSE(std::filesystem::exists(temp.path() / "data" / "prefs.json.bad-1")) << "the file parsed";
    }
}

TEST(AtomicWrite, TheStepsComeInTheRecipesOrder) {
    // Static so that the lambda below can use it without a capture, and cleared first in case the
    // test runs more than once in a process.
    static std::vector<AtomicWriteStep> seen;
    seen.clear();
    testing::TempFolder temp;
    SetAtomicWriteProbe([](AtomicWriteStep step, const std::filesystem::path&) { seen.push_back(step); });
    ASSERT_TRUE(WriteFileAtomically(temp.path() / "file.txt", "hello"));
    // Takes the probe out again so that writes in later tests are not recorded.
    SetAtomicWriteProbe(nullptr);
    const std::vector<AtomicWriteStep> expected = {AtomicWriteStep::Created, AtomicWriteStep::HalfWritten,
                                                   AtomicWriteStep::Flushed, AtomicWriteStep::Renamed,
                                                   AtomicWriteStep::FolderFlushed};
    EXPECT_EQ(seen, expected);
}

TEST(AtomicWrite, MissingFoldersAreMadeOnTheFirstWrite) {
    testing::TempFolder temp;
    DiskDataFolder folder(temp.path() / "a" / "b");
    ASSERT_TRUE(folder.WriteText("c/file.txt", "x"));
    EXPECT_EQ(folder.ReadText("c/file.txt").value_or(""), "x");
    EXPECT_TRUE(CreateFoldersDurably(temp.path() / "a" / "b" / "d"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "a" / "b" / "d"));
    // The temporary stream closes at the end of the statement, leaving a regular file, and no
    // folder can be made beneath one.
    std::ofstream(temp.path() / "plain") << "x";
    EXPECT_FALSE(CreateFoldersDurably(temp.path() / "plain" / "e"));
}

}  // namespace
}  // namespace engine
