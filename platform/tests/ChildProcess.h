// Runs this test program again as a second process of the same device, to
// play the other side of a cross-process test. The child runs one test
// (named by `filter`) with TESS_CHILD_DEVICE set to the device root; that
// test skips itself when the variable is absent. The child reports that it
// is ready by writing one byte to the descriptor in TESS_CHILD_READY_FD.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace tess::testing {

class ChildProcess {
  public:
    ChildProcess(const std::string& filter, const std::filesystem::path& device,
                 const std::vector<std::string>& extra_env = {}) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        ready_fd_ = fds[0];
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        env.push_back("TESS_CHILD_DEVICE=" + device.string());
        env.push_back("TESS_CHILD_READY_FD=" + std::to_string(fds[1]));
        env.insert(env.end(), extra_env.begin(), extra_env.end());
        std::vector<char*> envp;
        for (std::string& s : env)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string arg = "--gtest_filter=" + filter;
        char* argv[] = {exe.data(), arg.data(), nullptr};
        if (::posix_spawn(&pid_, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            pid_ = -1;
        }
        ::close(fds[1]);
    }
    ~ChildProcess() {
        kill();
        if (ready_fd_ >= 0)
            ::close(ready_fd_);
    }

    // Blocks until the child said it is ready; false if it ended first.
    bool wait_ready() {
        char c;
        return pid_ > 0 && ::read(ready_fd_, &c, 1) == 1;
    }
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    // The child's exit code, or -1 when it did not exit normally.
    int wait() {
        if (pid_ <= 0)
            return exit_code_;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exit_code_;
    }

    // In the child: the device root, or empty when not a child.
    static std::string device() {
        const char* d = std::getenv("TESS_CHILD_DEVICE");
        return d != nullptr ? d : "";
    }
    // In the child: tells the parent it is ready.
    static void say_ready() {
        if (const char* fd = std::getenv("TESS_CHILD_READY_FD")) {
            char c = 1;
            (void)!::write(std::atoi(fd), &c, 1);
        }
    }

  private:
    pid_t pid_ = -1;
    int ready_fd_ = -1;
    int exit_code_ = -1;
};

}  // namespace tess::testing
