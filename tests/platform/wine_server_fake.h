#pragma once
#include <filesystem>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// A child process that stands in for a running Wine server: it holds the write lock of a lock
// file (as the server holds its "lock"), or works in a folder (as the server works in its
// folder), until the object dies.
class FakeWineServer {
public:
    enum Role { HoldLock,
                WorkIn };

    FakeWineServer(Role role, const std::filesystem::path& path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            bool ok;
            if (role == HoldLock) {
                const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
                struct flock lock = {};
                lock.l_type = F_WRLCK;
                lock.l_whence = SEEK_SET;
                ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
            } else {
                ok = ::chdir(path.c_str()) == 0;
            }
            const char answer = ok ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = 'n';
        started_ = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~FakeWineServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    FakeWineServer(const FakeWineServer&) = delete;
    FakeWineServer& operator=(const FakeWineServer&) = delete;

    bool started() const { return started_; }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};
