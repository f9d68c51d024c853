// A compressed tar (POSIX pax, gzip) made and read in memory through
// libarchive: the form of a backup's archive, which `tar xzf` and every
// archive manager open. Names are kept as their bytes.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace daybook {

struct TarMember {
    std::string path;              // "COMPANY-20250105-143012/books/STRAN"
    std::string bytes;
    mode_t mode = 0644;            // permission bits
    std::int64_t modified = 0;     // seconds since 1970
    bool regular = true;           // read back: false for a folder, a link or a device
};

// The archive could not be read to its end: cut, damaged, or not an
// archive at all. The message is libarchive's.
class TarDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string write_tar_gz(const std::vector<TarMember>& members);
// Every member in order, with the bytes of the regular ones.
std::vector<TarMember> read_tar_gz(std::string_view archive);

}  // namespace daybook
