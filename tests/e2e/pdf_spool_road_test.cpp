// A PDF printer's pages after a kill, on the real programs in a real
// terminal.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/road_company.h"
#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

std::set<std::string> files_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The real programs in a real terminal: the sales cash book killed once a
// receipt's list line has been printed; the next cash book completes the
// run, and the receipt's line is on one page of the PDFs.
TEST(PdfSpoolRoad, ARealCashBookKilledAfterAReceiptHasItsListLineInAPdfAndNeverTwiceUnmarked) {
    if (!testing::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    testing::TempFolder folder;
    testing::install_road_company(folder);
    testing::add_road_invoice(folder, 1, "INV001", 115.00, 870302);
    const std::string pdfs = folder.file("pdfs");
    const std::string printer = "DAYBOOK_PRINTER=pdf-per-account:" + pdfs;
    const auto to_reference = [](testing::TmuxSession& session) {
        if (!testing::start_to_ledger_menu(session, 'S') || !session.wait_for(" 2  CASH BOOK")) return false;
        session.type("2");
        session.key("Enter");
        if (!session.wait_for("YOUR PRINTER  MUST")) return false;
        session.key("Enter");
        if (!session.wait_for("POSTING TO BANK OR CASH ACCOUNT (B/C)")) return false;
        session.type("B");
        session.key("Enter");
        if (!session.wait_for("WHICH BANK ACCOUNT ?")) return false;
        session.type("1");
        session.key("Enter");
        if (!session.wait_for("O.K. TO CONTINUE")) return false;
        session.key("Enter");
        return session.wait_for("Reference");
    };
    {
        testing::TmuxSession session(folder.path(), testing::built("startup_config"), printer);
        ASSERT_TRUE(to_reference(session)) << session.capture();
        session.key("Enter");   // the run date
        session.type("CHQ1");
        session.key("Enter");
        session.type("1");
        session.key("Enter");
        ASSERT_TRUE(session.wait_for("ABLE ENGINEERING LTD")) << session.capture();
        session.type("115.00");
        session.key("Enter");
        session.key("Enter");   // no discount
        session.key("Enter");   // nothing skipped
        ASSERT_TRUE(session.wait_for("INV001")) << session.capture();
        session.type("*");
        session.key("Enter");
        ASSERT_TRUE(session.wait_for("Remaining         0.00")) << session.capture();
        session.type("E");
        session.key("Enter");
        ASSERT_TRUE(session.wait_for("Skip ?")) << session.capture();
        // The printer is flushed as the program waits for the next key,
        // just after the screen is drawn: the receipt's list line is then
        // in the spool.
        std::vector<std::string> spools;
        for (int tries = 0; spools.empty() && tries < 500; ++tries) {
            if (std::filesystem::exists(pdfs)) {
                for (const std::string& name : files_in(pdfs)) {
                    if (name.ends_with(".spool") && testing::contains(testing::read_file(pdfs + "/" + name), "CHQ1")) spools.push_back(name);
                }
            }
            if (spools.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_EQ(spools.size(), 1u);
        const std::string pid = spools[0].substr(spools[0].find('.') + 1);
        ASSERT_EQ(::kill(std::stoi(pid), SIGKILL), 0);
        ASSERT_NE(session.wait_for_exit(), -1) << session.capture();
    }
    for (const std::string& name : files_in(pdfs)) EXPECT_FALSE(name.ends_with(".pdf")) << name << ", before the next start";
    {
        testing::TmuxSession session(folder.path(), testing::built("startup_config"), printer);
        ASSERT_TRUE(to_reference(session)) << session.capture();
        session.type("E");   // at the date: the end of the run
        session.key("Enter");
        ASSERT_TRUE(session.wait_for("SALES LEDGER MENU")) << session.capture();
        session.type("E");
        session.key("Enter");
        EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
    }
    // Killed between the line reaching the spool and the run file's printed
    // mark, the next run prints the line again, marked "*": never lost,
    // never twice unmarked.
    int plain = 0;
    int marked = 0;
    for (const std::string& name : files_in(pdfs)) {
        ASSERT_FALSE(name.ends_with(".spool")) << name;
        const testing::CommandResult text = testing::run_command("pdftotext -layout " + testing::shell_quote(pdfs + "/" + name) + " -");
        ASSERT_EQ(text.status, 0) << name;
        std::istringstream in(text.out);
        for (std::string line; std::getline(in, line);) {
            const std::size_t at = line.find("CHQ1");
            if (at == std::string::npos) continue;
            (line.substr(0, at).find('*') != std::string::npos ? marked : plain) += 1;
        }
    }
    EXPECT_EQ(plain, 1) << ::testing::PrintToString(files_in(pdfs));
    EXPECT_LE(marked, 1) << ::testing::PrintToString(files_in(pdfs));
    EXPECT_TRUE(std::filesystem::exists(pdfs + "/other-pages-stopped.pdf")) << ::testing::PrintToString(files_in(pdfs));
}

}  // namespace
}  // namespace daybook
