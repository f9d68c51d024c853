// The STATUS file: one line of text, the 50-character configuration line.
// Read by start-up, data set-up and the tools; written by data set-up,
// start-up's configuration screens and the installation settings. The suite
// reads and writes it under a whole-file lock, and every change is taken in
// as one step of an all-or-nothing update (store/update.h), so a terminal
// starting up sees the old line or the new one, never half of each.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/drives.h"
#include "store/file_access.h"

namespace daybook {

inline constexpr std::size_t kStatusLineLength = 50;
// The file's DOS name: no drive, so it is in the working folder.
inline constexpr std::string_view kStatusFile = "STATUS";

// A line as every reader uses it: cut to 50 characters, or padded on the
// right with "N" to 50.
std::string pad_status_line(const std::string& line);

// Opens STATUS at its host path for sequential input, reads one line and
// pads it. A missing file is run-time error 53 naming STATUS; a file with no
// line at all is error 62 (input past end), as in the run time; an empty line
// reads as 50 "N".
std::string read_status_line(const std::string& host_path);

// Replaces the file with the line (padded or cut to 50 characters) and a
// carriage return and line feed. Takes no lock: for test fixtures.
void write_status_line(const std::string& host_path, const std::string& line);

// STATUS in the working folder as the suite reads it: under its lock, after
// any update a stopped program left half done is completed. Errors as above.
std::string read_status_line(const Drives& drives);

// STATUS opened through the file-access routine as `file_number` and held
// under a whole-file lock, for a change of the configuration line: read the
// line, then, inside an update, replace it. The lock is given back when the
// update ends (or at once, outside one), so no other terminal reads the file
// between the read and the commit.
class StatusFile {
public:
    StatusFile(FileAccess& files, const Drives& drives, int file_number);
    ~StatusFile();
    StatusFile(const StatusFile&) = delete;
    StatusFile& operator=(const StatusFile&) = delete;

    // The line as stored, padded to 50.
    std::string line() const;
    // Inside an update: at its commit the file becomes `line` (padded or cut
    // to 50) and CR LF, copied in from the synced work file STATUS.NEW.
    void replace(const std::string& line);

private:
    FileAccess& files_;
    const Drives& drives_;
    int file_number_;
};

}  // namespace daybook
