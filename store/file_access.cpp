/*
 * Keeps the open files by number and sends each record read or write either straight to the file
 * or through the state of an open update. Inside an update, writes, cuts and replacements are
 * appended in order to a list of changes, while maps of images, sizes, cuts and work files let
 * later reads see the outcome before it is committed. Locks are byte ranges worked out from record
 * numbers. Taking one can trigger recovery, and letting one go waits while an update is open.
 */
#include "store/file_access.h"

#include <algorithm>
#include <stdexcept>

#include "platform/run_time_error.h"
#include "store/checkpoint.h"
#include "store/update_state.h"

namespace daybook {

namespace {
std::string name_without_drive(const std::string& dos_name) {
    return dos_name.size() >= 2 && dos_name[1] == ':' ? dos_name.substr(2) : dos_name;
}
}  // namespace

FileAccess::FileAccess(const Drives& drives) : drives_(drives) {}

FileAccess::~FileAccess() {
    // An update still open here was never committed: it is dropped, and the
    // locks it held back are let go with the files.
    if (update_) {
        for (HeldBackUnlock& u : update_->unlocks) u.file->unlock(u.start, u.length);
    }
}

void FileAccess::recover() { recover_company(drives_); }

void FileAccess::open(int file_number, const std::string& dos_name, std::size_t record_length) {
    if (files_.count(file_number)) throw RunTimeError(kFileAlreadyOpen, "file " + std::to_string(file_number) + " already open");
    // Recovery comes before the file is opened, so its size and content are settled first. A
    // number already in use is refused before that and recovers nothing.
    recover();
    files_.emplace(file_number, RandomFile(drives_.host_path(dos_name), record_length));
    // Recorded after the file is opened, so an open that throws leaves the number in neither map.
    names_[file_number] = name_without_drive(dos_name);
}

void FileAccess::create(int file_number, const std::string& dos_name, std::size_t record_length) {
    if (files_.count(file_number)) throw RunTimeError(kFileAlreadyOpen, "file " + std::to_string(file_number) + " already open");
    files_.emplace(file_number, RandomFile(drives_.host_path(dos_name), record_length, RandomFile::Mode::kCreate));
    names_[file_number] = name_without_drive(dos_name);
}

void FileAccess::create_work_file(int file_number, const std::string& dos_name, std::size_t record_length) {
    if (files_.count(file_number)) throw RunTimeError(kFileAlreadyOpen, "file " + std::to_string(file_number) + " already open");
    files_.emplace(file_number, RandomFile(drives_.host_path(dos_name), record_length, RandomFile::Mode::kCreateWork));
    names_[file_number] = name_without_drive(dos_name);
}

const RandomFile& FileAccess::file(int file_number) const {
    auto it = files_.find(file_number);
    if (it == files_.end()) throw RunTimeError(kBadFileNumber, "file " + std::to_string(file_number));
    return it->second;
}

RandomFile& FileAccess::file(int file_number) {
    auto it = files_.find(file_number);
    if (it == files_.end()) throw RunTimeError(kBadFileNumber, "file " + std::to_string(file_number));
    return it->second;
}

Record FileAccess::read(int file_number, long record_number) const {
    const RandomFile& f = file(file_number);
    // Staged state is keyed by host file and byte offset, not by file number: record 3 of a file
    // with 128-byte records is looked up at offset 256. A record number below 1 skips it and goes
    // to the file's own read.
    if (update_ && record_number >= 1) {
        const HostFile* host = f.host().get();
        const off_t offset = static_cast<off_t>(record_number - 1) * static_cast<off_t>(f.record_length());
        auto it = update_->images.find({host, offset});
        // A staged image wins over a cut or a replacement, because those erase the images they
        // supersede: one still in the map holds the record's latest bytes.
        if (it != update_->images.end()) return update_->changes[it->second].bytes;
        // As the commit will leave it: past a cut, NUL bytes; in a file
        // replaced, the work file's record.
        if (auto cut = update_->cut_at.find(host); cut != update_->cut_at.end() && offset >= cut->second) {
            // Tested before the work file, since a cut still recorded here was made after the
            // replacement: replace_from erases earlier ones.
            return Record(f.record_length(), '\0');
        }
        if (auto work = update_->replaced_by.find(host); work != update_->replaced_by.end()) {
            // Starts as NUL bytes, so whatever the work file does not supply stays NUL.
            Record bytes(f.record_length(), '\0');
            work->second->read_at(offset, bytes.data(), bytes.size());
            return bytes;
        }
    }
    return f.read(record_number);
}

Record FileAccess::read_existing(int file_number, long record_number) const {
    const RandomFile& f = file(file_number);
    const off_t end = static_cast<off_t>(record_number) * static_cast<off_t>(f.record_length());
    off_t size = f.host()->size();
    // The staged size takes the place of the one on disk, so a record appended earlier in this
    // update counts as existing, and one cut off no longer does.
    if (update_) {
        auto it = update_->sizes.find(f.host().get());
        if (it != update_->sizes.end()) size = it->second;
    }
    // The whole record must fit: with 100-byte records in a 450-byte file, record 5 ends at 500
    // and is refused.
    if (record_number < 1 || end > size) {
        throw RunTimeError(kCorruptChain, file_name(file_number) + " record " + std::to_string(record_number));
    }
    return read(file_number, record_number);
}

UpdateState& FileAccess::staging(const char* what) {
    if (!update_) throw std::logic_error(std::string(what) + " outside an update");
    return *update_;
}

void FileAccess::write(int file_number, long record_number, const Record& r) {
    RandomFile& f = file(file_number);
    if (!update_) {
        f.write(record_number, r);
        return;
    }
    if (f.read_whole_held()) throw std::logic_error("a file read whole written inside an update");
    if (record_number < 1) throw RunTimeError(kBadRecordNumber, f.path() + " record " + std::to_string(record_number));
    const std::size_t length = f.record_length();
    Record image = r;
    // An image covers exactly one record: a short one is padded with NUL bytes, a long one is cut.
    image.resize(length, '\0');
    const off_t offset = static_cast<off_t>(record_number - 1) * static_cast<off_t>(length);
    const HostFile* host = f.host().get();
    // The map holds an index into the list of changes. Writing the same record again overwrites
    // the bytes of that change where it stands instead of adding another.
    auto [it, fresh] = update_->images.try_emplace({host, offset}, update_->changes.size());
    if (fresh) update_->changes.push_back({StagedChange::Kind::kImage, f.host(), offset, image});
    else update_->changes[it->second].bytes = image;
    auto size = update_->sizes.find(host);
    if (size == update_->sizes.end()) size = update_->sizes.emplace(host, f.host()->size()).first;
    // Grows the staged size, never shrinks it: with 100-byte records in a 500-byte file, writing
    // record 8 makes it 800.
    size->second = std::max(size->second, offset + static_cast<off_t>(length));
}

void FileAccess::set_record_count(int file_number, long records) {
    UpdateState& state = staging("set_record_count");
    RandomFile& f = file(file_number);
    if (f.read_whole_held()) throw std::logic_error("a file read whole cut inside an update");
    const off_t size = static_cast<off_t>(records) * static_cast<off_t>(f.record_length());
    state.changes.push_back({StagedChange::Kind::kLength, f.host(), size, {}});
    state.sizes[f.host().get()] = size;
    auto [cut, fresh] = state.cut_at.try_emplace(f.host().get(), size);
    // The lowest cut is kept, because extending the file again does not bring old bytes back. Cut
    // to 10 records and then set to 20, record 15 must read as NUL bytes.
    if (!fresh) cut->second = std::min(cut->second, size);
    // Images past the new end are cut off by it: later reads see NUL bytes.
    for (auto it = state.images.begin(); it != state.images.end();) {
        // Forgetting the image also makes a later write of that record a new change, placed after
        // the cut instead of before it. The old change stays in the list, so the other indices
        // remain right.
        it = it->first.first == f.host().get() && it->first.second >= size ? state.images.erase(it) : std::next(it);
    }
}

void FileAccess::replace_from(int file_number, const std::string& work_dos_name) {
    UpdateState& state = staging("replace_from");
    RandomFile& f = file(file_number);
    if (f.read_whole_held()) throw std::logic_error("a file read whole replaced inside an update");
    std::shared_ptr<HostFile> work = HostFile::open(drives_.host_path(work_dos_name), false);
    state.changes.push_back({StagedChange::Kind::kCopy, f.host(), 0, work->resolved_path()});
    // The size is taken now, so the work file must already be filled.
    state.sizes[f.host().get()] = work->size();
    state.cut_at.erase(f.host().get());
    // Holding the work file open here lets read() fetch its records until the commit.
    state.replaced_by[f.host().get()] = work;
    for (auto it = state.images.begin(); it != state.images.end();) {
        // Every image of the file goes, whatever its offset, since the copy overwrites all of
        // them. Later writes are then staged after the copy.
        it = it->first.first == f.host().get() ? state.images.erase(it) : std::next(it);
    }
}

void FileAccess::write_records(int file_number, long first, const std::string& bytes) {
    // These bytes go straight to the file and would bypass the staged images and sizes.
    if (update_) throw std::logic_error("write_records inside an update");
    file(file_number).write_records(first, bytes);
}

void FileAccess::close(int file_number) {
    // A number that is not open is ignored. Changes already staged for the file stay in the
    // update.
    files_.erase(file_number);
    names_.erase(file_number);
}
void FileAccess::close_all() {
    files_.clear();
    names_.clear();
}

long FileAccess::record_count(int file_number) const {
    const RandomFile& f = file(file_number);
    if (update_) {
        auto it = update_->sizes.find(f.host().get());
        if (it != update_->sizes.end()) {
            const auto length = static_cast<off_t>(f.record_length());
            // Rounds up, so a partial last record counts: 250 bytes of 100-byte records give 3,
            // though read_existing refuses record 3.
            return static_cast<long>((it->second + length - 1) / length);
        }
    }
    return f.record_count();
}

std::string FileAccess::file_name(int file_number) const {
    file(file_number);   // error 52 when the number is not open
    return names_.at(file_number);
}

void FileAccess::notify(const std::string& operation, int file_number, long first, long last) {
    if (observer_) observer_->requested({operation, file_number, first, last});
}

void FileAccess::take_lock(int file_number, off_t start, off_t length) {
    // A program that stopped holding this lock may have left its update
    // half written: it is completed before anything is read under the lock.
    if (file(file_number).host()->lock(start, length)) recover();
}

void FileAccess::give_up_lock(int file_number, off_t start, off_t length) {
    const std::shared_ptr<HostFile>& host = file(file_number).host();
    // Inside an update the lock is kept and its release queued. Let go at once, it would allow
    // another terminal at the records while their changes are still only staged.
    if (update_) update_->unlocks.push_back({host, start, length});
    else host->unlock(start, length);
}

void FileAccess::lock_record(int file_number, long first, long last) {
    // The observer is told before the range is checked, so it also sees requests that are then
    // refused.
    notify("LR", file_number, first, last);
    if (first < 1 || last < first) throw RunTimeError(kBadRecordNumber, file_name(file_number) + " record " + std::to_string(first));
    const auto length = static_cast<off_t>(file(file_number).record_length());
    // Records 3 to 4 of 128 bytes lock 256 bytes from offset 256.
    take_lock(file_number, (first - 1) * length, (last - first + 1) * length);
}
void FileAccess::unlock_record(int file_number, long first, long last) {
    notify("UR", file_number, first, last);
    // A bad range is ignored here, where lock_record throws.
    if (first < 1 || last < first) return;
    const auto length = static_cast<off_t>(file(file_number).record_length());
    give_up_lock(file_number, (first - 1) * length, (last - first + 1) * length);
}
std::string_view FileAccess::held_record(int file_number, long record_number) const {
    const RandomFile& f = file(file_number);
    if (!f.read_whole_held() || record_number < 1) return {};
    const std::string_view whole = f.whole_as_read();
    const std::size_t length = f.record_length();
    const std::size_t offset = static_cast<std::size_t>(record_number - 1) * length;
    // Written as a subtraction so that the sum cannot overflow. With 250 bytes held and 100-byte
    // records, record 3 has 50 bytes left and gives an empty view.
    if (offset > whole.size() || length > whole.size() - offset) return {};
    return whole.substr(offset, length);
}

// Records count from 1, and the caller must keep to that, as the range is not checked here.
void FileAccess::hold_record(int file_number, long record) {
    const auto length = static_cast<off_t>(file(file_number).record_length());
    take_lock(file_number, (record - 1) * length, length);
}
void FileAccess::hold_record_unread(int file_number, long record) {
    const auto length = static_cast<off_t>(file(file_number).record_length());
    // Calls the host's lock directly and drops its result, which take_lock would use to decide on
    // recovery.
    file(file_number).host()->lock((record - 1) * length, length);
}
void FileAccess::let_go_record(int file_number, long record) {
    const auto length = static_cast<off_t>(file(file_number).record_length());
    give_up_lock(file_number, (record - 1) * length, length);
}
void FileAccess::lock_file(int file_number) {
    notify("LF", file_number, 0, 0);
    // In a POSIX record lock, length 0 from offset 0 reaches the end of the file however far it
    // grows.
    take_lock(file_number, 0, 0);
}
bool FileAccess::try_lock_file(int file_number) {
    if (!file(file_number).host()->try_lock(0, 0)) return false;
    // Recovers after every successful lock, where take_lock does so only when the lock reports a
    // need. A failed try recovers nothing.
    recover();
    return true;
}
void FileAccess::unlock_file(int file_number) {
    notify("UF", file_number, 0, 0);
    // Must name the same range as lock_file, 0 and 0. Inside an update the whole-file lock also
    // stays until the update ends.
    give_up_lock(file_number, 0, 0);
}

}  // namespace daybook
