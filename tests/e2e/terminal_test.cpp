// The real terminal: the built probe program in tmux, typed at like a user.
#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/shell_command.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tmux_session.h"

namespace daybook {
namespace {

using testing::TempFolder;
using testing::TmuxSession;

const std::string kProbe = std::string(DAYBOOK_BIN_DIR) + "/terminal_probe";

TEST(RealTerminal, FieldTakesBackspaceRefusesArrowsAndBoxesShowAsLines) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    TmuxSession session(folder.path(), kProbe);
    ASSERT_TRUE(session.wait_for("ENTER TEXT - ")) << session.capture();
    EXPECT_NE(session.capture().find("╔═════════════╗"), std::string::npos) << session.capture();
    EXPECT_NE(session.capture().find("║ TYPE A WORD ║"), std::string::npos);
    session.type("QQ");
    session.key("Escape");    // a lone ESC starts the field again
    ASSERT_TRUE(session.wait_for("ENTER TEXT - __________")) << session.capture();
    session.key("C-c");       // an ordinary key, refused by the field
    session.type("ABX");
    session.key("BSpace");
    session.key("Up");        // refused with the bell, stores nothing
    session.key("F1");
    session.type("C");
    session.key("Enter");
    ASSERT_TRUE(session.wait_for("YOU TYPED [ABC]")) << session.capture();
    session.key("C-c");       // an ordinary key: it ends the probe's last wait, not the suite
    EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
}

TEST(RealTerminal, KeyboardIsGivenBackWhenTheSuiteIsTerminated) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TempFolder folder;
    // A name of this test's own, so that only this probe is signalled.
    const std::string name = "probe-" + std::to_string(::getpid());
    ASSERT_EQ(::symlink(kProbe.c_str(), folder.file(name).c_str()), 0);
    TmuxSession session(folder.path(), "./" + name + "; stty -a | tr ' ' '\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '");
    ASSERT_TRUE(session.wait_for("ENTER TEXT - ")) << session.capture();
    // By process name, which only the probe itself carries.
    ASSERT_EQ(std::system(("pkill -TERM -x " + name).c_str()), 0);
    ASSERT_TRUE(session.wait_for("icanon echo")) << session.capture();
    EXPECT_EQ(session.capture().find("-icanon"), std::string::npos) << session.capture();
}

TEST(RealTerminal, ProgramStartedFromTheShellEndsAtOnceSilently) {
    // Every program but the two that start the suite needs the common area.
    for (const char* program : {"suite_probe", "ledger_entry", "maintenance_menu", "account_create",
                                "account_amend", "account_display", "account_delete", "account_list"}) {
        TempFolder folder;
        std::string command = "cd " + folder.path() + " && " + std::string(DAYBOOK_BIN_DIR) + "/" + program +
                              " > out.txt 2>&1 < /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << program;
        EXPECT_EQ(folder.read("out.txt"), "") << program;
        // No file touched: the folder holds only the captured output.
        EXPECT_EQ(testing::run_command("ls -A " + folder.path()).out, "out.txt\n") << program;
    }
}

TEST(RealTerminal, EndOfPipedKeysEndsTheSuiteWithStatusThree) {
    TempFolder folder;
    std::string command = "cd " + folder.path() + " && printf 'AB' | " + kProbe + " > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(folder.read("err.txt"), "\ninput ended\n");
}

}  // namespace
}  // namespace daybook
