// The real lobby server on a disk that is full: a report is answered "not stored yet" and changes
// nothing, and the same report is stored once there is room again. The disk is a small tmpfs mounted
// in a mount namespace of the test's own, so nothing outside the test sees it.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/ProtocolExtensions.h"
#include "support/ScriptedClient.h"
#include "support/ServerProcess.h"

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// A tmpfs of `size` at `folder`, in a private mount namespace of this process (and its children).
std::string MountSmallDisk(const std::string& folder, const char* size) {
    if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("making mounts private: ") + std::strerror(errno);
    const std::string options = std::string("size=") + size;
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string("mount tmpfs: ") + std::strerror(errno);
    return {};
}

// Writes `path` until the disk has no room left.
void FillDisk(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
}

struct Answer {
    uint8_t outcome = 255;
    int32_t points = 0;
};

// One lobby visit as the game makes it after a match: version check, the report, the rank record.
Answer Visit(uint16_t port, int32_t serial, int32_t& played) {
    ScriptedClient lobby;
    Answer answer;
    EXPECT_TRUE(lobby.Connect(port));
    lobby.Send(PROTOCOL::PROGRAM_VER_REQ, int16_t{4096});
    EXPECT_TRUE(lobby.Next(PROTOCOL::PROGRAM_VER_REQ));
    lobby.Send(PROTOCOL::END_GAME_REQ, serial, std::string("Ari"), int32_t{-10});
    lobby.Send(PROTOCOL::MY_RANK_REQ, serial);
    if (const auto result = lobby.Next(static_cast<PROTOCOL>(protocol_ext::kEndGameResult))) {
        auto reader = result->Reader();
        reader.pop_int16();
        answer.outcome = reader.pop_byte();
        answer.points = reader.pop_int32();
    }
    played = -1;
    if (const auto record = lobby.Next(PROTOCOL::MY_RANK_REQ)) {
        auto reader = record->Reader();
        reader.pop_int32();
        reader.pop_int32();
        played = reader.pop_int32();
    }
    return answer;
}

TEST(ServerFullDisk, AReportOnAFullDiskIsAnsweredAndStoredOnceThereIsRoom) {
    ScratchFolder disk;
    const std::string failure = MountSmallDisk(disk.path(), "4m");
    if (!failure.empty()) GTEST_SKIP() << "no private tmpfs here (" << failure << ")";
    // Its own folder is gone from view once the tmpfs is over it; the tmpfs goes with the namespace.
    const std::string db = disk.path() + "/server.db";
    {
        // Defeats may come 50 ms apart at this pace.
        ServerProcess server({"--lobby-only", "--pace", "100"}, {"NINEFOLD_DB=" + db});
        ASSERT_TRUE(server.started()) << server.Log();
        ScriptedClient registering;
        const int32_t serial = registering.RegisterAtLobby(server.lobby_port());
        ASSERT_GT(serial, 0);

        const std::string filler = disk.path() + "/filler";
        FillDisk(filler);
        std::this_thread::sleep_for(100ms);
        int32_t played = -1;
        const Answer full = Visit(server.lobby_port(), serial, played);
        EXPECT_EQ(full.outcome, static_cast<uint8_t>(protocol_ext::EndGameOutcome::NotStoredYet))
            << server.Log();
        EXPECT_EQ(full.points, -10);
        EXPECT_EQ(played, 0);
        EXPECT_TRUE(server.WaitForLog("storage failed", 1s)) << server.Log();

        std::filesystem::remove(filler);
        const Answer room = Visit(server.lobby_port(), serial, played);
        EXPECT_EQ(room.outcome, static_cast<uint8_t>(protocol_ext::EndGameOutcome::Stored)) << server.Log();
        EXPECT_EQ(played, 1);
        EXPECT_EQ(server.Stop(), 0) << server.Log();
    }
    umount2(disk.path().c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace testing_support
