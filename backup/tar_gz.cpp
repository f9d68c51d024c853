// Writing and reading a .tar.gz in memory with libarchive.
#include "backup/tar_gz.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace daybook {

namespace {

// Turns a list of members into a gzip-compressed tar held in a string, and such a string back into
// members. Both directions drive a libarchive handle owned by a unique_ptr with one of these
// deleters, so the handle is freed when a failure throws. Writing sends libarchive's output
// through a callback into the result string, and reading walks the headers in order and gathers
// the data of regular files. Failures surface as exceptions carrying libarchive's message: a plain
// runtime_error when writing, TarDamaged when reading.
struct WriterDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ReaderDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryDeleter {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// client is the address of the output string given to archive_write_open2. Returning the full
// length tells libarchive that the whole buffer was taken.
la_ssize_t append_to_string(archive*, void* client, const void* buffer, size_t length) {
    static_cast<std::string*>(client)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

// Names of other characters are kept as their bytes, unconverted (the
// locale may know nothing of them); plain ones need no word of it, which
// some tars would warn of.
bool all_ascii_names(const std::vector<TarMember>& members) {
    for (const TarMember& member : members) {
        for (char c : member.path) {
            // The cast matters where char is signed: a byte such as 0xC3 would otherwise be
            // negative and pass as plain.
            if (static_cast<unsigned char>(c) > 126) return false;
        }
    }
    return true;
}

[[noreturn]] void writer_failed(archive* a) {
    const char* message = archive_error_string(a);
    throw std::runtime_error(std::string("the archive could not be made: ") + (message ? message : "unknown error"));
}

[[noreturn]] void damaged(archive* a) {
    const char* message = archive_error_string(a);
    throw TarDamaged(message ? message : "unreadable archive");
}

}  // namespace

std::string write_tar_gz(const std::vector<TarMember>& members) {
    // Declared before the archive handle so that it outlives it: freeing a handle that is still
    // open can flush more output through the callback into this string.
    std::string out;
    std::unique_ptr<archive, WriterDeleter> a(archive_write_new());
    if (!a) throw std::bad_alloc();
    // The options must be set before the open. A last block of 1 byte means that the end of the
    // output is not padded out to a full block.
    if (archive_write_add_filter_gzip(a.get()) != ARCHIVE_OK || archive_write_set_format_pax_restricted(a.get()) != ARCHIVE_OK ||
        (!all_ascii_names(members) && archive_write_set_format_option(a.get(), "pax", "hdrcharset", "BINARY") != ARCHIVE_OK) ||
        archive_write_set_bytes_in_last_block(a.get(), 1) != ARCHIVE_OK ||
        archive_write_open2(a.get(), &out, nullptr, append_to_string, nullptr, nullptr) != ARCHIVE_OK) {
        writer_failed(a.get());
    }
    std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    for (const TarMember& member : members) {
        archive_entry_clear(entry.get());
        archive_entry_set_pathname(entry.get(), member.path.c_str());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), member.mode & 0777);
        // A tar header precedes its data and states the size, so the size must be set before the
        // header is written.
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(member.bytes.size()));
        archive_entry_set_mtime(entry.get(), static_cast<time_t>(member.modified), 0);
        if (archive_write_header(a.get(), entry.get()) != ARCHIVE_OK) writer_failed(a.get());
        // A write may take less than it was offered, so the loop goes on from done. A result of 0
        // counts as failure, or the loop would not end; an empty member skips the loop.
        for (std::size_t done = 0; done < member.bytes.size();) {
            const la_ssize_t wrote = archive_write_data(a.get(), member.bytes.data() + done, member.bytes.size() - done);
            if (wrote <= 0) writer_failed(a.get());
            done += static_cast<std::size_t>(wrote);
        }
    }
    // Closing writes out the end of the tar and of the gzip stream, so it must come before out is
    // returned.
    if (archive_write_close(a.get()) != ARCHIVE_OK) writer_failed(a.get());
    return out;
}

std::vector<TarMember> read_tar_gz(std::string_view bytes) {
    std::unique_ptr<archive, ReaderDeleter> a(archive_read_new());
    if (!a) throw std::bad_alloc();
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) damaged(a.get());
    std::vector<TarMember> members;
    while (true) {
        archive_entry* entry = nullptr;
        const int next = archive_read_next_header(a.get(), &entry);
        if (next == ARCHIVE_EOF) break;
        // Even a libarchive warning counts as damage here; the end of the archive was dealt with
        // just above.
        if (next != ARCHIVE_OK) damaged(a.get());
        TarMember member;
        // The entry belongs to the reader and is reused for the next header, so the path is copied
        // and the entry is not freed here.
        const char* path = archive_entry_pathname(entry);
        member.path = path ? path : "";
        member.mode = archive_entry_perm(entry) & 0777;
        member.modified = static_cast<std::int64_t>(archive_entry_mtime(entry));
        member.regular = archive_entry_filetype(entry) == AE_IFREG;
        if (member.regular) {
            char buffer[1 << 16];
            while (true) {
                const la_ssize_t got = archive_read_data(a.get(), buffer, sizeof buffer);
                if (got < 0) damaged(a.get());
                if (got == 0) break;
                member.bytes.append(buffer, static_cast<std::size_t>(got));
            }
        }
        members.push_back(std::move(member));
    }
    return members;
}

}  // namespace daybook
