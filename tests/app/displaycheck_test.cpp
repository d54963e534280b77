// Displays that take the connection and never answer, and those that answer, refuse or
// close it, on sockets of the test's own.
#include "app/displaycheck.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A listening socket; what it does with a connection is the test's choice.
enum class Behaviour { Silent, Answer, Close };

class FakeDisplay {
public:
    // The abstract socket of an X display of a free number, or a socket at path.
    explicit FakeDisplay(Behaviour behaviour, const std::string &path = {})
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        for (number_ = 4000 + ::getpid() % 1000; path.empty() && number_ < 6000; ++number_) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (::access(name.c_str(), F_OK) != 0 &&
                ::bind(fd_, reinterpret_cast<sockaddr *>(&address), length) == 0) {
                break;
            }
        }
        if (!path.empty()) {
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            ::bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address);
        }
        ::listen(fd_, 8);
        if (behaviour != Behaviour::Silent) {
            server_ = std::thread([this, behaviour] {
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) {
                    return;
                }
                if (behaviour == Behaviour::Answer) {
                    char request[12];
                    if (::recv(client, request, sizeof request, MSG_WAITALL) > 0) {
                        const char refusal[8] = {0, 0, 11, 0, 0, 0, 0, 0};
                        ::send(client, refusal, sizeof refusal, MSG_NOSIGNAL);
                    }
                }
                ::close(client);
            });
        }
    }
    ~FakeDisplay() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (server_.joinable()) {
            server_.join();
        }
    }
    std::string Name() const { return ":" + std::to_string(number_); }

private:
    int fd_;
    int number_ = 0;
    std::thread server_;
};

// The environment of one check, restored afterwards.
class DisplayCheck : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR",
              "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP"}) {
            const char *value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto &[name, value] : saved_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }
    // The check's answer and how long it took.
    std::optional<QString> Check(const QStringList &arguments, std::chrono::milliseconds patience,
                                 std::chrono::milliseconds &took) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<QString> message =
            SilentDisplayMessage(QStringList{"morix"} + arguments, patience);
        took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        return message;
    }

private:
    std::vector<std::pair<const char *, std::optional<std::string>>> saved_;
};

TEST_F(DisplayCheck, AnXDisplayThatNeverAnswersIsNamedOnceThePatienceIsOver) {
    const FakeDisplay display(Behaviour::Silent);
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    std::chrono::milliseconds took{};
    for (const QStringList &arguments :
         {QStringList{}, QStringList{"-platform", "xcb"}, QStringList{"-setup"}}) {
        const std::optional<QString> message = Check(arguments, 300ms, took);
        ASSERT_TRUE(message.has_value()) << arguments.join(' ').toStdString();
        EXPECT_EQ(*message, QStringLiteral("morix: displej „%1“ neodpovídá; hra potřebuje grafické "
                                           "prostředí.\n")
                                .arg(QString::fromStdString(display.Name())));
        EXPECT_GE(took, 300ms);
        EXPECT_LT(took, 10s); // only a hang is caught here
    }
    // A platform of no display server needs no answer.
    EXPECT_FALSE(Check({"-platform", "offscreen"}, 300ms, took).has_value());
}

TEST_F(DisplayCheck, DisplaysThatAnswerCloseOrAreMissingAreLeftToTheToolkit) {
    std::chrono::milliseconds took{};
    for (const Behaviour behaviour : {Behaviour::Answer, Behaviour::Close}) {
        const FakeDisplay display(behaviour);
        ::setenv("DISPLAY", display.Name().c_str(), 1);
        EXPECT_FALSE(Check({}, 5s, took).has_value());
        EXPECT_LT(took, 5s);
    }
    ::setenv("DISPLAY", ":5999", 1); // nobody there
    EXPECT_FALSE(Check({}, 5s, took).has_value());
    EXPECT_LT(took, 5s);
}

TEST_F(DisplayCheck, AWaylandCompositorThatNeverAnswersIsNamedToo) {
    TempFolder folder;
    const std::string socket = folder / "wayland-7";
    std::chrono::milliseconds took{};
    {
        const FakeDisplay silent(Behaviour::Silent, socket);
        ::setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        ::setenv("WAYLAND_DISPLAY", "wayland-7", 1);
        const std::optional<QString> message = Check({"-platform", "wayland"}, 300ms, took);
        ASSERT_TRUE(message.has_value());
        EXPECT_TRUE(message->contains(QStringLiteral("„wayland-7“ neodpovídá")));
        // The session's default, Wayland first, asks it too.
        ::setenv("XDG_SESSION_TYPE", "wayland", 1);
        EXPECT_TRUE(Check({}, 300ms, took).has_value());
        // GNOME's is the toolkit's exception: X there, which nobody serves here.
        ::setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
        EXPECT_FALSE(Check({}, 300ms, took).has_value());
    }
    ::unlink(socket.c_str());
    const FakeDisplay answering(Behaviour::Answer, socket);
    ::setenv("WAYLAND_DISPLAY", socket.c_str(), 1); // a full path
    EXPECT_FALSE(Check({"-platform", "wayland"}, 5s, took).has_value());
}

// The program itself, started against a display that never answers: it waits the whole of
// its patience before it tells the player so in Czech and ends with status 1.
TEST_F(DisplayCheck, TheProgramWaitsItsWholePatienceForADisplayThatNeverAnswers) {
    const FakeDisplay display(Behaviour::Silent);
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    int told[2];
    ASSERT_EQ(::pipe2(told, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, told[1], STDERR_FILENO);
    char program[] = MORIX_PROGRAM;
    char *const arguments[] = {program, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(told[1]);
    ASSERT_EQ(spawned, 0);
    // Its message, read until it ends; a program that still waits after 30 s is stopped.
    std::string message;
    std::optional<std::chrono::steady_clock::time_point> toldAt;
    pollfd reading{told[0], POLLIN, 0};
    char buffer[512];
    while (::poll(&reading, 1, 30000) > 0) {
        const ssize_t n = ::read(told[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        if (!toldAt) {
            toldAt = std::chrono::steady_clock::now();
        }
        message.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(told[0]);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > 30s) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << "still waiting for the display after 30 s";
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_TRUE(toldAt.has_value()) << "nothing said";
    EXPECT_GE(*toldAt - start, DisplayPatience);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(message.find("„" + display.Name() + "“ neodpovídá"), std::string::npos) << message;
}

TEST(DisplayPatience, IsFiveSeconds) {
    EXPECT_EQ(DisplayPatience, 5s);
}

} // namespace
