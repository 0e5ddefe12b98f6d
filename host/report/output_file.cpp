#include "host/report/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

namespace {

bool fail(std::string* error, const std::string& path, int err) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(err);
    return false;
}

// Writes all of data to fd and closes it; the errno of the first failure, or 0.
int writeAndClose(int fd, const std::string& data) {
    int err = 0;
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += (size_t)n;
    }
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

} // namespace

bool writeWholeFile(const std::string& path, const std::string& data, std::string* error) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return fail(error, path, errno);
        const int err = writeAndClose(fd, data);
        return err ? fail(error, path, err) : true;
    }
    // The temporary file sits next to the target, so the rename stays on one file system.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = path + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(attempt);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(error, path, errno);
    if (exists) ::fchmod(fd, st.st_mode & 07777);
    int err = writeAndClose(fd, data);
    if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return fail(error, path, err);
    }
    return true;
}

} // namespace host
