#pragma once
#include <csignal>
#include <sys/resource.h>

// Makes every write of this process past max bytes into a file fail (EFBIG) while it lives: a
// real write failure that works for root too, where a read-only folder would not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t max)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = max;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = SIG_DFL;
};
