// Tolvan.exe against the simulator, logged in as a user without the proxy servers (80001): the
// console's buttons say what is true for such a user, each by a real click, and nothing runs.
// Picture console-plain-user.png in <build>\test-artifacts.
#include "ConsoleInput.h"
#include "ConsoleTerminalTest.h"
#include "ConsoleWindowResource.h"
#include "RemoteWindows.h"
#include "TerminalProbe.h"

#include <gtest/gtest.h>

#include <string>

using console_test::ClickControl;
using login_test::ProbeState;

namespace {

class ConsolePlainUserScenarioTest : public ConsoleTerminalTest
{
protected:
    ConsolePlainUserScenarioTest() : ConsoleTerminalTest("console-plain-state.txt", "80001", "a123456") {}

    // A click on the console's button brings a box; its text, the box answered with Enter.
    std::string BoxOfButton(HWND console, int id)
    {
        HWND box = NULL;
        EXPECT_TRUE(ClickControl(console, id, [&] { return (box = Box()) != NULL; })) << "no box";
        if (box == NULL)
            return std::string();
        const std::string text = console_test::BoxText(box);
        if (id == IDC_ADMIN_HISTORY)
            login_test::KeepPicture(::GetDesktopWindow(), "console-plain-user.png");
        EXPECT_TRUE(console_test::AnswerBox(box, VK_RETURN));
        return text;
    }
};

TEST_F(ConsolePlainUserScenarioTest, EachButtonSaysWhatIsTrueForAUserWithoutTheProxyServers)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    const HWND console = OpenConsole();
    ASSERT_NE(HWND(NULL), console);
    // The query server is connected: "更新客户列表" used to say that it was not.
    EXPECT_EQ("当前账户没有代理查询服务器，没有客户列表可以更新！", BoxOfButton(console, IDC_ADMIN_REFRESH_CLIENTS));
    // "开始运行" used to show "正在运行" with no client whose fills could reach the console.
    EXPECT_EQ("当前账户没有代理服务器，收不到客户的委托和成交，不能开始补单！", BoxOfButton(console, IDC_ADMIN_START_STOP));
    EXPECT_EQ("未运行", remote::WindowText(::GetDlgItem(console, IDC_ADMIN_STATUS)));
    EXPECT_EQ("开始运行", remote::WindowText(::GetDlgItem(console, IDC_ADMIN_START_STOP)));
    EXPECT_EQ("0", m_probe.State()["console-running"]);
    // "查询历史订单" used to show an empty window without a word.
    EXPECT_EQ("当前账户没有代理服务器，没有客户订单可以查询！", BoxOfButton(console, IDC_ADMIN_HISTORY));
    EXPECT_EQ(HWND(NULL), Find("历史订单查询"));
}

}  // namespace
