// Reading and writing the configuration line of the STATUS file.
#include "store/status_file.h"

#include "platform/random_file.h"
#include "platform/run_time_error.h"
#include "platform/sequential_file.h"

namespace daybook {

std::string pad_status_line(const std::string& line) {
    std::string padded = line.substr(0, kStatusLineLength);
    padded.resize(kStatusLineLength, 'N');
    return padded;
}

std::string read_status_line(const std::string& host_path) {
    // The file is named STATUS whatever its host path looks like.
    if (!host_file_exists(host_path)) throw RunTimeError(kFileNotFound, "STATUS");
    SequentialReader reader(host_path);
    // An empty file is "Input past end" (62), as reading a line of it is in the run time.
    return pad_status_line(reader.read_line());
}

void write_status_line(const std::string& host_path, const std::string& line) {
    SequentialWriter writer(host_path);
    writer.write_line(pad_status_line(line));
    writer.close();
}

}  // namespace daybook
