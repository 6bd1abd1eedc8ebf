#pragma once
// A really full disk, for the save's sake: a forked child sees a tiny file system mounted over a
// folder, and Fill() takes its last free byte, so every later write there fails with ENOSPC.
// The child has its own mount namespace (and, for an ordinary user, its own user namespace), so
// neither the mount nor the filler is seen outside it.
//
//   int code = FullFileSystem::Run(folder, [](FullFileSystem& disk) { ...; disk.Fill(); ...; return 0; });
//   if (code == FullFileSystem::kUnavailable) GTEST_SKIP() << "...";
//
// The child reports through its exit code (gtest assertions there would be lost) and leaves
// with _exit, so nothing of the test framework runs twice.
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

class FullFileSystem {
public:
    // The exit code of a child that could not mount (no rights, no namespaces on this system).
    static constexpr int kUnavailable = 77;

    template <class Child> static int Run(const std::filesystem::path& folder, Child child) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (!Mount(folder))
                ::_exit(kUnavailable);
            FullFileSystem disk(folder);
            ::_exit(child(disk));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Takes every free byte that is left.
    void Fill() {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        static const char block[4096] = {};
        while (fd >= 0 && ::write(fd, block, sizeof block) > 0) {
        }
        while (fd >= 0 && ::write(fd, block, 1) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Gives the room back.
    void Free() { ::unlink(Filler().c_str()); }

private:
    explicit FullFileSystem(std::filesystem::path folder) : _folder(std::move(folder)) {}
    std::filesystem::path Filler() const { return _folder / ".filler"; }

    static bool WriteFile(const char* path, const std::string& text) {
        std::ofstream out(path);
        out << text;
        return static_cast<bool>(out.flush());
    }
    static bool Mount(const std::filesystem::path& folder) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (uid != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return false;
            if (!WriteFile("/proc/self/setgroups", "deny") ||
                !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return false;
        } else if (::unshare(CLONE_NEWNS) != 0) {
            return false;
        }
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("carve-full", folder.c_str(), "tmpfs", 0, "size=16k") == 0;
    }

    std::filesystem::path _folder;
};
