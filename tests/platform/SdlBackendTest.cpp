// The SDL backend on a private X server (Xvfb): a presented frame reads back unchanged at every scale.
#include "platform/SdlBackend.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTO_TEST_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define KESTO_TEST_ASAN 1
#endif
#ifdef KESTO_TEST_ASAN
#include <sanitizer/lsan_interface.h>
#endif

extern char** environ;

namespace kesto {
namespace {

    // Starts "Xvfb" on a display number it picks itself and points DISPLAY at it; stops it at the end.
    class TXvfb {
    public:
        TXvfb()
        {
            int fds[2];
            if (pipe(fds) != 0) {
                FError = "no pipe for Xvfb";
                return;
            }
            fcntl(fds[0], F_SETFD, FD_CLOEXEC);
            std::string fdText = std::to_string(fds[1]);
            const char* argv[] = { "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1280x1024x24",
                "-nolisten", "tcp", "-noreset", nullptr };
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            int failed = posix_spawnp(&FPid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
            posix_spawn_file_actions_destroy(&actions);
            close(fds[1]);
            if (failed != 0) {
                FPid = -1;
                FError = "Xvfb is not installed (scripts/install-deps.sh installs it)";
            } else {
                ReadDisplay(fds[0]);
            }
            close(fds[0]);
        }
        ~TXvfb()
        {
            if (FPid > 0) {
                kill(FPid, SIGTERM);
                waitpid(FPid, nullptr, 0);
            }
        }
        bool Ok() const { return FError.empty(); }
        const std::string& Error() const { return FError; }

    private:
        void ReadDisplay(int fd)
        {
            std::string number;
            pollfd wait { fd, POLLIN, 0 };
            char ch = 0;
            while (poll(&wait, 1, 10000) == 1 && read(fd, &ch, 1) == 1 && ch != '\n')
                number += ch;
            if (number.empty()) {
                FError = "Xvfb did not start";
                return;
            }
            setenv("DISPLAY", (":" + number).c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            // Without a window manager a full-screen request never resizes the X window, and an
            // OpenGL renderer then keeps drawing at the old size; the software renderer draws at
            // the size SDL reports, so the round trip checks our conversion and scaling.
            setenv("SDL_RENDER_DRIVER", "software", 1);
        }

        pid_t FPid = -1;
        std::string FError;
    };

    TPicture Pattern()
    {
        TPicture picture { kPictureWidth, kPictureHeight,
            std::vector<uint16_t>(size_t { kPictureWidth } * kPictureHeight) };
        for (size_t i = 0; i < picture.Pixels.size(); ++i)
            picture.Pixels[i] = static_cast<uint16_t>((i * 2654435761u >> 7) & 0x7FFF);
        return picture;
    }

    size_t Mismatches(const TPicture& a, const TPicture& b)
    {
        if (a.Pixels.size() != b.Pixels.size())
            return SIZE_MAX;
        size_t count = 0;
        for (size_t i = 0; i < a.Pixels.size(); ++i)
            count += a.Pixels[i] != b.Pixels[i] ? 1 : 0;
        return count;
    }

    // The X server resizes a window some time after the request; the loop presents every frame, so the
    // picture must be right once the window events are in: present, read back, retry after events.
    size_t MismatchesOnceSettled(IBackend& backend, const TPicture& picture)
    {
        size_t mismatches = SIZE_MAX;
        TInputEvent event;
        for (int i = 0; i < 40 && mismatches != 0; ++i) {
            while (backend.PollEvent(event)) { }
            backend.Present(picture);
            mismatches = Mismatches(backend.ReadBackPicture(), picture);
            if (mismatches != 0)
                backend.WaitForEvent(50);
        }
        return mismatches;
    }

    // The system libraries SDL loads (D-Bus, X, the GL driver) keep allocations for the life of the
    // process, or drop them when SDL unloads them; they are not the client's leaks.
    struct TSystemLibraryAllocations {
#ifdef KESTO_TEST_ASAN
        TSystemLibraryAllocations() { __lsan_disable(); }
        ~TSystemLibraryAllocations() { __lsan_enable(); }
#endif
    };

    TEST(TSdlBackend, PresentedFrameReadsBackUnchangedInWindowAndFullScreen)
    {
        if (!HasSdlBackend())
            GTEST_SKIP() << "built without SDL (KESTO_WITH_SDL off)";
        [[maybe_unused]] TSystemLibraryAllocations notOurs;
        TXvfb server;
        if (!server.Ok())
            GTEST_SKIP() << server.Error();
        std::string reason;
        auto backend = CreateSdlBackend([&](std::string_view text) { reason = text; });
        ASSERT_NE(backend, nullptr) << reason;
        TPicture picture = Pattern();

        ASSERT_TRUE(backend->InitializeDisplay({ .WindowScale = 1, .FullScreen = false })) << reason;
        EXPECT_EQ(MismatchesOnceSettled(*backend, picture), 0u) << "1x window";
        EXPECT_GE(backend->InputFd(), 0) << "the X connection, for the loop to wait on with sockets";

        backend->FinalizeDisplay();
        EXPECT_FALSE(backend->CanDraw());
        ASSERT_TRUE(backend->InitializeDisplay({ .WindowScale = 2, .FullScreen = false })) << reason;
        EXPECT_EQ(backend->LastPicture().Pixels, picture.Pixels) << "the picture is kept over the re-make";
        EXPECT_EQ(MismatchesOnceSettled(*backend, picture), 0u) << "2x window";

        backend->FinalizeDisplay();
        ASSERT_TRUE(backend->InitializeDisplay({ .FullScreen = true })) << reason;
        EXPECT_EQ(MismatchesOnceSettled(*backend, picture), 0u) << "desktop full screen, integer scale";
    }

} // namespace
} // namespace kesto
