// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace kelvorn::test {

// A disk that is full beyond `bytes` for this process, while the object
// lives: every write that would make a file longer than that fails (EFBIG),
// as a write onto a full disk fails with ENOSPC, leaving the file as long as
// the system let it grow. Needs no privilege and no small file system; keep
// the limit around the call under test only, as it holds for every file the
// process writes.
class FullDisk final {
public:
    explicit FullDisk(rlim_t bytes) {
        // Past the limit the system would also send SIGXFSZ, which ends the
        // process; ignored, the write just fails.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace kelvorn::test
