/*
 * Caps how far any file of the process may grow while the object lives, by lowering only the soft
 * RLIMIT_FSIZE and ignoring SIGXFSZ; the destructor puts back both the saved limit and the saved
 * handler.
 */
#include "FileSizeLimit.h"

#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &_old);
    _old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _old_handler);
}
