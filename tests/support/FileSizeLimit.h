#pragma once

#include <sys/resource.h>

// While it lives, no file of the process may grow beyond the given size: writes past it fail
// (EFBIG) as they would on a full disk, also for root. The signal such a write raises is ignored.
//
//     {
//         FileSizeLimit full(16);
//         QVERIFY(!store.flush());
//     }
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _old{};
    void (*_old_handler)(int) = nullptr;
};
