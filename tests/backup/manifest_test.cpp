// The manifest: written and read back the same, and every line it could be
// damaged in refused with the line's number, so that a restore never
// believes a manifest that is cut, altered or names a path outside the
// company.
#include <gtest/gtest.h>

#include <string>

#include "backup/manifest.h"
#include "backup/sha256.h"

namespace daybook {
namespace {

// Covers a drive folder, a path with a space and a file of no bytes. The sizes need not fit the
// digested words, because a manifest is parsed without looking at the files it lists.
Manifest sample() {
    Manifest m;
    m.suite = "v3.25";
    m.company = "TEST TRADING CO";
    m.taken = "2025-01-05 14:30:12";
    m.drives = {{'D', "drive-D"}};
    m.files = {{"STATUS", 52, sha256_hex("status")}, {"drive-D/STRAN", 3200, sha256_hex("stran")},
               {"PDF/statement 12.pdf", 0, sha256_hex("")}};
    return m;
}

// The text with its end line made anew for what comes before it, so that
// only the fault put in is wrong.
std::string resealed(std::string text, std::size_t files) {
    // The last "end " is the one cut at, and the digest covers the text before it. The count is
    // the caller's, so a wrong one can be sealed in under a right digest.
    text = text.substr(0, text.rfind("end "));
    return text + "end " + std::to_string(files) + " " + sha256_hex(text) + "\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Changes the first match only. If there is none, replace throws out_of_range, so a case whose
    // text no longer fits fails and does not test an undamaged manifest.
    return text.replace(text.find(from), from.size(), to);
}

TEST(Manifest, ReadsBackAsWritten) {
    const std::string text = encode_manifest(sample());
    EXPECT_EQ(text.substr(0, text.find("file ")),
              "daybook backup 1\nsuite v3.25\ncompany TEST TRADING CO\ntaken 2025-01-05 14:30:12\ndrive D drive-D\n");
    EXPECT_NE(text.find("\nfile 3200 " + sha256_hex("stran") + " drive-D/STRAN\n"), std::string::npos);
    EXPECT_EQ(parse_manifest(text), sample());
}

// Each case has one fault and names part of the message it must give. Those that are not resealed
// show that the end line notices cuts and changes; the resealed ones carry a right digest, so the
// parser has to find the fault itself.
TEST(Manifest, EveryDamageIsRefusedWithWhatIsWrong) {
    const std::string good = encode_manifest(sample());
    const std::string stran = sha256_hex("stran");
    // Dropping a file line leaves two under a count of 3. The leading space in " drive-D/STRAN"
    // picks the path in its file line, and 64 letters G keep a digest's length so that only its
    // characters are wrong.
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    } cases[] = {
        {"cut before its end line", good.substr(0, good.rfind("end ")), "no end line"},
        {"cut in its last line", good.substr(0, good.size() - 5), "no line end"},
        {"a size altered", replaced(good, "file 3200", "file 3201"), "own checksum"},
        {"a file line dropped", resealed(replaced(good, "file 52 " + sha256_hex("status") + " STATUS\n", ""), 3),
         "count does not match"},
        {"a path up out of the company", resealed(replaced(good, " drive-D/STRAN", " ../STRAN"), 3), "outside the company"},
        {"an absolute path", resealed(replaced(good, " drive-D/STRAN", " /etc/passwd"), 3), "outside the company"},
        {"an empty part", resealed(replaced(good, " drive-D/STRAN", " drive-D//STRAN"), 3), "outside the company"},
        {"a path twice", resealed(replaced(good, " drive-D/STRAN", " STATUS"), 3), "STATUS named twice"},
        {"a digest not hex", resealed(replaced(good, stran, std::string(64, 'G')), 3), "SHA-256"},
        {"a later form", resealed(replaced(good, "daybook backup 1", "daybook backup 2"), 3), "form 2"},
        {"not a manifest", "hello\n", "not a daybook backup"},
        {"a drive folder with a slash", resealed(replaced(good, "drive D drive-D", "drive D a/b"), 3), "drive folder"},
        {"an unknown line", resealed(replaced(good, "suite v3.25", "colour blue"), 3), "unknown line"},
    };
    for (const Case& c : cases) {
        try {
            parse_manifest(c.text);
            ADD_FAILURE() << c.what << ": taken";
        } catch (const ManifestRefused& refused) {
            // The message is compared as well, so a refusal for some other reason does not pass.
            EXPECT_NE(std::string(refused.what()).find(c.said), std::string::npos) << c.what << ": " << refused.what();
        }
    }
}

TEST(Manifest, SafePathsStayInsideTheirFolder) {
    // Dots are refused only when they make up a whole part of the path, so "..x", "x.." and
    // ".hidden" are ordinary names.
    for (const char* safe : {"STATUS", "drive-D/STRAN", "PDF/a b.pdf", "..x", "x..", ".hidden"}) {
        EXPECT_TRUE(is_safe_relative_path(safe)) << safe;
    }
    // A line end is refused because the manifest gives each file one line, and such a name would
    // break it in two.
    for (const char* unsafe : {"", "/STATUS", "..", "../x", "a/../b", "a/./b", "a/", "a//b", "a\nb"}) {
        EXPECT_FALSE(is_safe_relative_path(unsafe)) << unsafe;
    }
}

}  // namespace
}  // namespace daybook
