// The real terminal: the built probe program in tmux, typed at like a user.
#include <gtest/gtest.h>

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

TEST(RealTerminal, ProgramStartedFromTheShellEndsAtOnceSilently) {
    TempFolder folder;
    std::string command = "cd " + folder.path() + " && " + std::string(DAYBOOK_BIN_DIR) + "/suite_probe > out.txt 2>&1 < /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.read("out.txt"), "");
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
