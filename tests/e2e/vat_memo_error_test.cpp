// The VAT memorandum on the real program in a real terminal, its VAT file
// missing: the error report with the code and the line that raised it, the
// program stopped, and the keyboard given back to the shell in its ordinary
// mode (a line typed afterwards is echoed and read as a line).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "setup/company_files.h"
#include "store/status_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/road_company.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;
using namespace testing;

TEST(VatMemoErrorReport, AMissingVatFileIsReportedAndTheKeyboardGivenBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    RoadCompany company;
    company.name = "ERROR TEST LTD";
    company.accounts = 10;
    company.customers.clear();
    install_road_company(folder, company);
    std::filesystem::remove(folder.file("VAT"));

    TmuxSession session(folder.path(),
                        built("daybook-run") + " --date 150387 --ledger S vat_memo; echo \"ended $?\"; "
                               "read line; echo \"read [$line]\"");
    ASSERT_TRUE(session.wait_for("ended 2")) << session.capture();
    const std::string screen = session.capture();
    EXPECT_NE(screen.find("PROGRAM ERROR - CODE = 53"), std::string::npos) << screen;
    EXPECT_NE(screen.find("LINE NO "), std::string::npos) << screen;
    EXPECT_NE(screen.find("(platform/host_file.cpp)"), std::string::npos) << screen;
    EXPECT_NE(screen.find("File not found (error 53): VAT"), std::string::npos) << screen;

    session.type("keyboard back");
    ASSERT_TRUE(session.wait_for("keyboard back")) << session.capture();   // echoed as typed
    session.key("Enter");
    EXPECT_TRUE(session.wait_for("read [keyboard back]")) << session.capture();
    EXPECT_FALSE(std::filesystem::exists(folder.file("VAT")));   // never created by the program
}

}  // namespace
}  // namespace daybook
